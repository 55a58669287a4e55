// The layout: places the bands of a definition on pages over the tables handed to it
// (read by the data step, or given in memory), with groups, totals and page numbers.
#include <QDate>
#include <QFontMetricsF>
#include <map>
#include <set>

#include "platform/report/report_internal.h"
#include "platform/ui/numbers.h"
#include "platform/data/data.h"

namespace orbisk::report {

using namespace detail;

namespace detail {

// Whether a band adds up rows (a sum or a count), so that it needs the rows of its whole range.
bool adds_up(const Section& s)
{
    for (const Control& c : s.controls)
        if (c.kind == Control::Kind::Sum || c.kind == Control::Kind::Count)
            return true;
    return false;
}

// Everything the layout pass needs while it places bands.
struct Placer {
    Placer(const Definition& d, Layout& l, const QString& f, ParameterFields& p) : def(d), lay(l), file(f), params(p) {}
    const Definition& def;
    Layout& lay;
    const QString& file;
    ParameterFields& params;
    double paper_w = 0, paper_h = 0;
    double y = 0;
    bool band_on_page = false;
    bool break_pending = false;
    int current = -1;  // the stream row the page sections read
    QString today;
    // The groups under way (outermost first): their rows, for the header repeated at the
    // top of each page they run onto.
    struct OpenGroup {
        int group, from, to;
    };
    std::vector<OpenGroup> open_groups;
    // Whether the band being built prints the controls marked "continued" (a page the
    // report goes on from, or a header repeated on the page it goes on to).
    bool continued_now = false;

    int level_of(const QString& member) const
    {
        for (size_t i = 0; i < def.levels.size(); ++i)
            if (def.levels[i].name.compare(member, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    int lookup_of(const QString& member) const
    {
        for (size_t i = 0; i < def.lookups.size(); ++i)
            if (def.lookups[i].name.compare(member, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Finds where a field's column lives: the named member, or (unnamed) the deepest
    // level that has the column, then the lookups.
    void resolve(const QString& member, const QString& column, int& level, int& lookup, int& col, const QString& what) const
    {
        level = lookup = col = -1;
        if (!member.isEmpty()) {
            level = level_of(member);
            if (level >= 0) {
                col = lay.levels[size_t(level)].col(column);
            } else {
                lookup = lookup_of(member);
                if (lookup < 0)
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 names \"%3\", which is no data member or lookup of it.")
                                          .arg(file, what, member));
                col = lay.lookups[size_t(lookup)].col(column);
            }
            if (col < 0 && !(level >= 0 && lay.levels[size_t(level)].cols_lower.isEmpty()))
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 names \"%3.%4\", which its data does not hold.")
                                      .arg(file, what, member, column));
            return;
        }
        for (int lv = int(lay.levels.size()) - 1; lv >= 0; --lv) {
            const int c = lay.levels[size_t(lv)].col(column);
            if (c >= 0) {
                level = lv;
                col = c;
                return;
            }
        }
        for (size_t i = 0; i < lay.lookups.size(); ++i) {
            const int c = lay.lookups[i].col(column);
            if (c >= 0) {
                lookup = int(i);
                col = c;
                return;
            }
        }
        // A level that read nothing has no columns: its fields print empty.
        for (const Table& t : lay.levels)
            if (t.cols_lower.isEmpty())
                return;
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 names \"%3\", which its data does not hold.")
                              .arg(file, what, column));
    }

    void resolve_section(Section& s)
    {
        for (Control& c : s.controls) {
            c.qfont = c.font.font();
            if ((c.kind == Control::Kind::Field && c.param.isEmpty()) || c.kind == Control::Kind::Sum)
                resolve(c.member, c.column, c.level, c.lookup, c.col,
                        QStringLiteral("the control \"%1\"").arg(c.name.isEmpty() ? c.column : c.name));
            else if (c.kind == Control::Kind::Running) {
                const QString what = QStringLiteral("the running total \"%1\"").arg(c.name.isEmpty() ? c.column : c.name);
                if (!c.column.isEmpty())
                    resolve(c.member, c.column, c.level, c.lookup, c.col, what);
                if (!c.less_column.isEmpty())
                    resolve(c.less_member, c.less_column, c.less_level, c.less_lookup, c.less_col, what);
                if (!c.start_column.isEmpty())
                    resolve(c.start_member, c.start_column, c.start_level, c.start_lookup, c.start_col, what);
                if (c.lookup >= 0 || c.less_lookup >= 0)
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 runs over a lookup; it takes the columns of a data member.")
                                          .arg(file, what));
            } else if (c.kind == Control::Kind::Count) {
                c.level = c.member.isEmpty() ? int(lay.levels.size()) - 1 : level_of(c.member);
                if (c.level < 0)
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the count \"%2\" names no data member of it.")
                                          .arg(file, c.name));
            } else if (!c.param.isEmpty())
                params.get_item_by_name(c.param);
        }
    }

    QVariant value_at(int level, int lookup, int col, int stream_row) const
    {
        if (col < 0)
            return {};
        if (lookup >= 0) {
            const Table& t = lay.lookups[size_t(lookup)];
            return t.rows.empty() ? QVariant() : t.rows[0][col];
        }
        if (level < 0 || stream_row < 0 || stream_row >= int(lay.stream.size()))
            return {};
        const int r = lay.stream[size_t(stream_row)][size_t(level)];
        if (r < 0)
            return {};
        return lay.levels[size_t(level)].rows[size_t(r)][col];
    }

    double sum(const Control& c, int from, int to) const
    {
        if (c.lookup >= 0)
            return value_at(-1, c.lookup, c.col, 0).toDouble();
        double total = 0;
        std::set<int> seen;
        for (int i = from; i < to; ++i) {
            const int r = lay.stream[size_t(i)][size_t(c.level)];
            if (r < 0 || !seen.insert(r).second)
                continue;
            const QVariant v = lay.levels[size_t(c.level)].rows[size_t(r)][c.col];
            total += is_number(v) ? v.toDouble() : ui::val(v.toString());
        }
        return total;
    }

    // A running total: the start value, plus "field" less "less" of every row of the
    // member from the first row up to this one (each member row once). Bands are placed in
    // stream order, so each control keeps how far it has added.
    struct Running {
        int upto = -1;
        int last = -1;
        double total = 0;
    };
    mutable std::map<const Control*, Running> running_;

    static double number_of(const QVariant& v) { return is_number(v) ? v.toDouble() : ui::val(v.toString()); }

    double running(const Control& c, int row) const
    {
        const double start = c.start_col >= 0 ? number_of(value_at(c.start_level, c.start_lookup, c.start_col, 0)) : c.start_number;
        const int level = c.col >= 0 ? c.level : c.less_level;
        if (row < 0 || level < 0)
            return start;
        Running& st = running_[&c];
        if (row < st.upto) {
            st = Running{};
        }
        for (int i = st.upto + 1; i <= row && i < int(lay.stream.size()); ++i) {
            const int r = lay.stream[size_t(i)][size_t(level)];
            if (r < 0 || r == st.last)
                continue;
            st.last = r;
            if (c.col >= 0)
                st.total += number_of(value_at(c.level, -1, c.col, i));
            if (c.less_col >= 0)
                st.total -= number_of(value_at(c.less_level, -1, c.less_col, i));
        }
        st.upto = std::max(st.upto, row);
        return start + st.total;
    }

    int count(const Control& c, int from, int to) const
    {
        std::set<int> seen;
        for (int i = from; i < to; ++i) {
            const int r = lay.stream[size_t(i)][size_t(c.level)];
            if (r >= 0)
                seen.insert(r);
        }
        return int(seen.size());
    }

    static QString format_value(const Control& c, const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return {};
        const QString f = c.format;
        auto as_number = [&]() -> std::pair<bool, double> {
            if (is_number(v))
                return {true, v.toDouble()};
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            return {ok, d};
        };
        if (f == QLatin1String("number") || f == QLatin1String("fixed") ||
            (f.isEmpty() && is_number(v))) {
            const auto [ok, d] = as_number();
            if (!ok)
                return v.toString();
            if (c.blank_when_zero && d == 0)
                return {};
            if (f == QLatin1String("fixed"))
                return QString::number(d, 'f', c.decimals);
            return ui::num_str(d);
        }
        if (f == QLatin1String("date") || f == QLatin1String("datetime") ||
            (f.isEmpty() && (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime))) {
            QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
            if (!dt.isValid())
                return v.toString();
            const bool with_time = f == QLatin1String("datetime") ||
                                   (f.isEmpty() && v.metaType().id() == QMetaType::QDateTime && dt.time() != QTime(0, 0));
            if (!c.pattern.isEmpty())
                return dt.toString(c.pattern);
            return with_time ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        }
        return v.toString();
    }

    QString label_text(const QString& text, int page) const
    {
        QString t = text;
        t.replace(QLatin1String("%p"), QString::number(page));
        t.replace(QLatin1String("%P"), kTotalPagesMarker);
        t.replace(QLatin1String("%d"), today);
        return t;
    }

    // Builds the items of one band at its own origin and returns its height.
    double build_band(const Section& s, int row, int from, int to, std::vector<Item>& items) const
    {
        const int page = int(lay.pages.size());
        double grow = 0;
        for (const Control& c : s.controls) {
            if (c.continued && !continued_now)
                continue;
            Item it;
            it.r = c.at;
            it.color = c.color;
            switch (c.kind) {
            case Control::Kind::Line:
                it.kind = Item::Kind::Line;
                it.width = c.line_width;
                break;
            case Control::Kind::Box:
                it.kind = Item::Kind::Box;
                it.width = c.line_width;
                it.rounded = c.rounded;
                it.fill = c.fill;
                break;
            default: {
                it.kind = Item::Kind::Text;
                it.font = c.qfont;
                it.flags = int(c.align) | Qt::AlignTop | (c.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
                switch (c.kind) {
                case Control::Kind::Label: it.text = label_text(c.text, page); break;
                case Control::Kind::Field:
                    if (!c.param.isEmpty())
                        it.text = format_value(c, const_cast<ParameterFields&>(params).get_item_by_name(c.param).current_value());
                    else
                        it.text = format_value(c, value_at(c.level, c.lookup, c.col, row));
                    break;
                case Control::Kind::Sum: it.text = format_value(c, sum(c, from, to)); break;
                case Control::Kind::Count: it.text = format_value(c, count(c, from, to)); break;
                case Control::Kind::Running: it.text = format_value(c, running(c, row)); break;
                default: break;
                }
                it.total_pages = it.text.contains(kTotalPagesMarker);
                if (c.grow && !it.text.isEmpty()) {
                    const QFontMetricsF fm(it.font);
                    const double need = fm.boundingRect(QRectF(0, 0, c.at.width(), 1e7), it.flags, it.text).height();
                    if (need > c.at.height()) {
                        grow = std::max(grow, need - c.at.height());
                        it.r.setHeight(need);
                    }
                }
                break;
            }
            }
            items.push_back(it);
        }
        return s.height + grow;
    }

    double body_bottom() const
    {
        return paper_h - def.margin_bottom - (def.page_footer.present ? def.page_footer.height : 0);
    }

    void put(std::vector<Item>& items, double at_y)
    {
        for (Item& it : items) {
            it.r.translate(def.margin_left, at_y);
            lay.pages.back().items.push_back(std::move(it));
        }
    }

    void start_page()
    {
        lay.pages.emplace_back();
        y = def.margin_top;
        band_on_page = false;
        if (lay.pages.size() == 1 && def.report_header.present) {
            std::vector<Item> items;
            const double h = build_band(def.report_header, current < 0 ? 0 : current, 0, int(lay.stream.size()), items);
            put(items, y);
            y += h;
            if (def.report_header.page_break_after) {
                finish_page();
                lay.pages.emplace_back();
                y = def.margin_top;
            }
        }
        if (def.page_header.present) {
            std::vector<Item> items;
            const double h = build_band(def.page_header, current < 0 ? 0 : current, 0, int(lay.stream.size()), items);
            put(items, y);
            y += h;
        }
    }

    // goes_on: the page ends inside the report's run of bands (a band did not fit), not at
    // a page break or at the end.
    void finish_page(bool goes_on = false)
    {
        if (!def.page_footer.present)
            return;
        std::vector<Item> items;
        continued_now = goes_on;
        build_band(def.page_footer, current < 0 ? 0 : current, 0, int(lay.stream.size()), items);
        continued_now = false;
        put(items, paper_h - def.margin_bottom - def.page_footer.height);
    }

    // At the top of a new page: the repeated header of every group still under way, so the
    // page says what it belongs to (an invoice's number and customer, the column heads).
    void repeat_group_headers()
    {
        for (const OpenGroup& og : open_groups) {
            const Section& rh = def.groups[size_t(og.group)].repeat_header;
            if (!rh.present)
                continue;
            std::vector<Item> items;
            continued_now = true;
            const double h = build_band(rh, og.from, og.from, og.to, items);
            continued_now = false;
            put(items, y);
            y += h;
        }
    }

    void new_page(bool goes_on)
    {
        finish_page(goes_on);
        start_page();
        repeat_group_headers();
    }

    void band(const Section& s, int row, int from, int to)
    {
        if (!s.present)
            return;
        if (break_pending) {
            new_page(false);
            break_pending = false;
        }
        current = row;
        std::vector<Item> items;
        double h = build_band(s, row, from, to, items);
        if (band_on_page && y + h > body_bottom()) {
            new_page(true);
            items.clear();
            h = build_band(s, row, from, to, items);  // page numbers of the new page
        }
        put(items, y);
        y += h;
        band_on_page = true;
        if (s.page_break_after)
            break_pending = true;
    }
};

// The layout under way, kept between the calls that ask for more pages.
struct Flow {
    Flow(const Definition& d, Layout& l, const QString& file, ParameterFields& params) : p(d, l, file, params) {}
    Placer p;
    int next = 0;             // the stream row laid out next
    std::vector<int> starts;  // the first row of each group under way
    std::vector<int> break_at;  // the outermost group starting anew at a row (-1: not known yet)
    int detail_level = -1;
    bool header_ranges = false;  // a group's header adds up its group's rows
    std::function<QString(int, int)> key;
};

}  // namespace detail

namespace {

constexpr int kProgressRows = 500;

// The outermost group that starts anew at a row (G when none does).
int break_at(Flow& f, const Definition& def, int row)
{
    const int G = int(def.groups.size());
    if (row == 0)
        return 0;
    int& b = f.break_at[size_t(row)];
    if (b < 0) {
        b = G;
        for (int g = 0; g < G; ++g)
            if (f.key(g, row) != f.key(g, row - 1)) {
                b = g;
                break;
            }
    }
    return b;
}

}  // namespace

// Begins the layout: fields find their columns, the first page starts.
void Report::begin_layout()
{
    Definition& def = *def_;
    // Fields find the columns of a child level once one of its queries has run; a band that
    // adds up the whole report at its top needs every row first.
    auto columns_unknown = [this] {
        for (const Table& t : layout_->levels)
            if (t.cols_lower.isEmpty())
                return true;
        return false;
    };
    while (columns_unknown() && read_more()) {
    }
    if (adds_up(def.report_header) || adds_up(def.page_header) || adds_up(def.page_footer) || adds_up(def.opening))
        read_all();
    Layout& lay = *layout_;
    lay.pages.clear();
    auto flow = std::make_shared<Flow>(def, lay, file_name_, params_);
    Placer& p = flow->p;
    const QSizeF paper = paper_twips();
    p.paper_w = paper.width();
    p.paper_h = paper.height();
    p.today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // Fields find their columns now that the data's columns are known.
    for (Section* s : {&def.report_header, &def.page_header, &def.opening, &def.detail, &def.page_footer, &def.report_footer})
        p.resolve_section(*s);
    for (Group& g : def.groups) {
        p.resolve_section(g.header);
        p.resolve_section(g.repeat_header);
        p.resolve_section(g.footer);
        if (!g.member.isEmpty()) {
            g.level = p.level_of(g.member);
            if (g.level < 0)
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: a group names \"%2\", which is no data member of it.")
                                      .arg(file_name_, g.member));
        } else {
            p.resolve(g.field_member, g.field_column, g.field_level, g.field_lookup, g.field_col,
                      QStringLiteral("the group on \"%1\"").arg(g.field_column));
        }
        flow->header_ranges = flow->header_ranges || adds_up(g.header) || adds_up(g.repeat_header);
    }
    flow->detail_level = def.detail_member.isEmpty() ? -1 : p.level_of(def.detail_member);
    flow->key = [&def, &lay, &p](int g, int row) -> QString {
        const Group& gr = def.groups[size_t(g)];
        if (gr.level >= 0)
            return QString::number(lay.stream[size_t(row)][size_t(gr.level)]);
        const QVariant v = p.value_at(gr.field_level, gr.field_lookup, gr.field_col, row);
        if (gr.by_day) {
            const QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
            if (dt.isValid())
                return dt.date().toString(Qt::ISODate);
        }
        return key_text(v);
    };
    flow->break_at.assign(lay.stream.size(), -1);
    flow->starts.assign(def.groups.size(), 0);
    lay.flow = flow;
    const int n = int(lay.stream.size());
    p.start_page();
    p.band(def.opening, -1, 0, n);
}

int Report::lay_out(int pages_wanted)
{
    if (!layout_)
        load_data();
    Layout& lay = *layout_;
    if (lay.laid_out)
        return int(lay.pages.size());
    if (!lay.flow)
        begin_layout();
    Flow& f = *lay.flow;
    Placer& p = f.p;
    const Definition& def = *def_;
    const int G = int(def.groups.size());
    // Whether the stream holds a row, reading on when the rows read so far end before it.
    auto has_row = [&](int row) {
        while (row >= int(lay.stream.size()) && read_more()) {
        }
        if (f.break_at.size() < lay.stream.size())
            f.break_at.resize(lay.stream.size(), -1);
        return row < int(lay.stream.size());
    };
    auto group_end = [&](int g, int start) {
        int j = start + 1;
        while (has_row(j) && break_at(f, def, j) > g)
            ++j;
        return j;
    };
    // A page is laid out once the next one has begun (or the report has ended).
    auto enough = [&] { return pages_wanted >= 0 && int(lay.pages.size()) > pages_wanted; };

    const QString step = QStringLiteral("Laying out the report");
    auto known = [&] { return std::max(int(lay.stream.size()), f.next + 1); };
    // Long steps only: the whole report, or many pages at once, over many rows.
    const bool more_to_read = lay.feed && lay.feed->more;
    const bool told = !enough() && (pages_wanted < 0 || pages_wanted - int(lay.pages.size()) > 10) &&
                      (more_to_read || int(lay.stream.size()) - f.next > kProgressRows);
    if (told)
        progress(step, f.next, known());
    // Each row's bands are placed whole before the next row, and the progress handler is
    // asked only between rows: a cancelled layout goes on from there the next time.
    try {
        for (; !enough() && has_row(f.next); ++f.next) {
            const int i = f.next;
            if (told && i > 0 && i % kProgressRows == 0)
                progress(step, i, known());
            const int b = break_at(f, def, i);
            if (i > 0)
                for (int g = G - 1; g >= b; --g) {
                    p.band(def.groups[size_t(g)].footer, i - 1, f.starts[size_t(g)], i);
                    p.open_groups.pop_back();
                }
            for (int g = b; g < G; ++g) {
                f.starts[size_t(g)] = i;
                // Only a header that adds up its group needs to know where the group ends.
                const int end = f.header_ranges ? group_end(g, i) : i + 1;
                p.band(def.groups[size_t(g)].header, i, i, end);
                p.open_groups.push_back({g, i, end});
            }
            if (f.detail_level < 0 || lay.stream[size_t(i)][size_t(f.detail_level)] >= 0)
                p.band(def.detail, i, i, i + 1);
        }
    } catch (const ReportError& e) {
        // A failure to read on closes the progress window (a cancel has closed it already).
        if (told && !e.cancelled() && settings().progress)
            settings().progress(step, 1, 1);
        throw;
    }
    const int n = int(lay.stream.size());
    if (f.next < n || enough()) {
        if (told && settings().progress)
            settings().progress(step, n, n);  // the step is over for now: the handler closes its window
        return int(lay.pages.size());
    }
    if (n > 0)
        for (int g = G - 1; g >= 0; --g) {
            p.band(def.groups[size_t(g)].footer, n - 1, f.starts[size_t(g)], n);
            p.open_groups.pop_back();
        }
    p.break_pending = false;
    p.band(def.report_footer, n > 0 ? n - 1 : -1, 0, n);
    p.finish_page();

    const QString total = QString::number(lay.pages.size());
    for (Page& pg : lay.pages)
        for (Item& it : pg.items)
            if (it.total_pages) {
                it.text.replace(kTotalPagesMarker, total);
                it.total_pages = false;
            }
    lay.laid_out = true;
    lay.flow.reset();
    if (told)
        progress(step, n, n);
    return int(lay.pages.size());
}

int Report::prepare() { return lay_out(-1); }

QSizeF Report::paper_twips() const
{
    const QSizeF pts = def_->page_size.size(QPageSize::Point);
    QSizeF twips(pts.width() * 20, pts.height() * 20);
    if (def_->orientation == QPageLayout::Landscape)
        twips.transpose();
    return twips;
}

int Report::lay_out_to(int page) { return lay_out(std::max(1, page)); }

bool Report::laid_out_whole() const { return layout_ && layout_->laid_out; }

int Report::pages_laid_out() const { return layout_ ? int(layout_->pages.size()) : 0; }

QString Report::total_pages_text() const
{
    const int n = pages_laid_out();
    return laid_out_whole() ? QString::number(n) : QStringLiteral("%1+").arg(n);
}

void Report::use_tables(const TableRows& rows, const std::vector<TableRows>& lookups)
{
    const Definition& def = *def_;
    if (def.levels.size() != 1 || def.levels[0].name.compare(rows.name, Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("The report \"%1\" takes rows for one data member, and \"%2\" is not it.").arg(file_name_, rows.name));
    auto table = [](const TableRows& t) {
        Table out;
        out.name = t.name;
        for (const QString& c : t.columns)
            out.cols_lower << c.toLower();
        out.rows = t.rows;
        return out;
    };
    auto lay = std::make_unique<Layout>();
    lay->levels.push_back(table(rows));
    for (const Lookup& l : def.lookups) {
        Table t;
        t.name = l.name;
        for (const TableRows& given : lookups)
            if (given.name.compare(l.name, Qt::CaseInsensitive) == 0)
                t = table(given);
        if (t.rows.size() > 1)
            t.rows.resize(1);
        lay->lookups.push_back(std::move(t));
    }
    for (int r = 0; r < int(rows.rows.size()); ++r)
        lay->stream.push_back(StreamRow{r});
    layout_ = std::move(lay);
}

int Report::page_count() { return prepare(); }

int Report::record_count()
{
    read_all();
    return layout_->levels.empty() ? 0 : int(layout_->levels[0].rows.size());
}

QStringList Report::page_texts()
{
    prepare();
    QStringList out;
    for (const Page& pg : layout_->pages)
        for (const Item& it : pg.items)
            if (it.kind == Item::Kind::Text && !it.text.isEmpty())
                out << it.text;
    return out;
}

}  // namespace orbisk::report
