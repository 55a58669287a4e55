// The data step: the only part of the engine that talks to the database. It binds the
// definition's placeholders, runs the lookups and the data tree's queries on the report's
// reading connection and builds the band stream that the layout walks.
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "platform/report/report_internal.h"
#include "platform/ui/numbers.h"

namespace orbisk::report {

using namespace detail;

namespace {

// Turns the ":name" placeholders of a definition's SQL into "?" marks and collects the
// values they stand for, in order. Quoted text, quoted names, comments and "::" casts
// are left alone. A placeholder is ":Parameter", ":Parameter+Nd" / ":Parameter-Nd" (a date
// parameter moved by N days) or ":Member.Column" (a column of a parent row).
struct BoundSql {
    QString sql;
    QVariantList values;
};

BoundSql bind_placeholders(const QString& sql, const std::function<QVariant(const QString& a, const QString& b, int days)>& resolve)
{
    BoundSql out;
    const int n = sql.size();
    auto ident_start = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto ident_char = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            out.sql += QStringLiteral("::");
            i += 2;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && ident_start(sql[i + 1])) {
            int j = i + 1;
            while (j < n && ident_char(sql[j]))
                ++j;
            QString a = sql.mid(i + 1, j - i - 1), b;
            if (j + 1 < n && sql[j] == QLatin1Char('.') && ident_start(sql[j + 1])) {
                int k = j + 1;
                while (k < n && ident_char(sql[k]))
                    ++k;
                b = sql.mid(j + 1, k - j - 1);
                j = k;
            }
            int days = 0;
            static const QRegularExpression offset(QStringLiteral("^([+-])([0-9]+)d(?![A-Za-z0-9_])"));
            const auto m = offset.match(QStringView(sql).mid(j));
            if (b.isEmpty() && m.hasMatch()) {
                days = m.captured(2).toInt() * (m.captured(1) == QLatin1String("-") ? -1 : 1);
                j += int(m.capturedLength(0));
            }
            out.values << resolve(a, b, days);
            out.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

Table read_table(const QString& name, const BoundSql& q, const data::ConnectionPtr& conn)
{
    data::Recordset rs;
    rs.open(q.sql, conn, q.values, data::CursorType::ForwardOnly, data::LockType::ReadOnly);
    Table t;
    t.name = name;
    for (int i = 0; i < rs.field_count(); ++i)
        t.cols_lower << rs.field_name(i).toLower();
    for (; !rs.eof(); rs.move_next()) {
        QVariantList row;
        for (int i = 0; i < rs.field_count(); ++i)
            row << rs.field(i);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// A value read as the kind its column is declared: the SQLite driver takes a computed
// column's type from its first row, so a column that starts with a literal 0 would read
// 40.75 as 40 unless its query casts it; what the driver gives as text or a whole number
// is made a decimal number here.
QVariant as_kind(const QVariant& v, ColumnKind kind)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::Decimal: {
        if (is_number(v))
            return QVariant(v.toDouble());
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(d) : v;
    }
    case ColumnKind::Text: return QVariant(v.toString());
    case ColumnKind::Date: {
        const QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
        return dt.isValid() ? QVariant(dt.date()) : v;
    }
    case ColumnKind::DateTime: {
        const QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
        return dt.isValid() ? QVariant(dt) : v;
    }
    }
    return v;
}

// Reads the declared columns of a table as their kinds. A declared column the query does not
// give is a mistake of the definition. (A child level that ran for no parent row has no
// columns at all and nothing to check.)
void apply_kinds(Table& t, const ColumnKinds& kinds, const QString& file, const QString& owner)
{
    if (kinds.empty() || t.cols_lower.isEmpty())
        return;
    for (const auto& [name, kind] : kinds) {
        const int c = t.col(name);
        if (c < 0)
            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 declares the column \"%3\", which its query does not give.")
                                  .arg(file, owner, name));
        for (QVariantList& row : t.rows)
            row[c] = as_kind(row[c], kind);
    }
}

}  // namespace

QString detail::key_text(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\x01null");
    if (is_number(v))
        return ui::num_str(v.toDouble());
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return ui::num_str(d);
    return v.toString().toLower();
}

namespace {

QVariant bind_value(const QVariant& v, ParameterField::Type t)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (t) {
    case ParameterField::Type::Number: {
        const double d = v.toDouble();
        // Whole numbers bind as integers, so key columns are compared without conversion.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    case ParameterField::Type::Date: return QVariant(v.toDate());
    case ParameterField::Type::DateTime: return QVariant(v.toDateTime());
    case ParameterField::Type::Text: return QVariant(v.toString());
    }
    return v;
}

}  // namespace

QVariant Report::param_value(const QString& name, int days)
{
    ParameterField* p = nullptr;
    for (ParameterField& f : params_.fields_)
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            p = &f;
    if (!p)
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: its query names \":%2\", which is no parameter of it.")
                              .arg(file_name_, name));
    if (!p->has_current_value() && !p->optional())
        throw ReportError(QStringLiteral("The report \"%1\" needs a value for its parameter \"%2\".").arg(file_name_, p->name()));
    QVariant v = bind_value(p->current_value(), p->type());
    if (days != 0) {
        if (p->type() == ParameterField::Type::Date && v.isValid())
            v = v.toDate().addDays(days);
        else if (p->type() == ParameterField::Type::DateTime && v.isValid())
            v = v.toDateTime().addDays(days);
        else if (p->type() != ParameterField::Type::Date && p->type() != ParameterField::Type::DateTime)
            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \":%2%3%4d\" moves a parameter that is not a date.")
                                  .arg(file_name_, name, days > 0 ? QStringLiteral("+") : QStringLiteral("-"))
                                  .arg(std::abs(days)));
    }
    return v;
}

// A database failure as the report tells it.
[[noreturn]] static void report_refused(const QString& file, const data::DbError& e)
{
    if (e.kind() == data::DbError::Kind::WriteRefused)
        throw ReportError(QStringLiteral("The report \"%1\" was refused: a report may only read the data, and its "
                                         "definition would change it. Nothing was changed.\n%2")
                              .arg(file, e.text()));
    throw ReportError(QStringLiteral("The report \"%1\" could not read its data:\n%2").arg(file, e.text()));
}

// Reads the rows of a related child level: all of them (no keys given), or those whose
// related column holds one of the keys (the rows of a batch of parents). Each key read is
// remembered, with the rows it matched, so that a parent's key is read once.
void Report::read_related(Layout& lay, Feed& feed, int lv, const QVariantList& keys, bool columns_only)
{
    const DataMember& m = def_->levels[size_t(lv)];
    BoundSql q = bind_placeholders(m.sql, [&](const QString& a, const QString& b, int days) -> QVariant {
        if (b.isEmpty())
            return param_value(a, days);
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the query of \"%2\" names \":%3.%4\", "
                                         "which is no column of a parent row it runs for.")
                              .arg(file_name_, m.name, a, b));
    });
    if (columns_only) {
        q.sql = QStringLiteral("select * from (%1) R where 1 = 0").arg(q.sql);
    } else if (!keys.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < keys.size(); ++i)
            marks << QStringLiteral("?");
        q.sql = QStringLiteral("select * from (%1) R where R.%2 in (%3)").arg(q.sql, m.relate.front().second, marks.join(QLatin1Char(',')));
        q.values += keys;
    }
    Table part = read_table(m.name, q, feed.conn);
    apply_kinds(part, m.columns, file_name_, QStringLiteral("the data member \"%1\"").arg(m.name));
    Table& t = lay.levels[size_t(lv)];
    if (t.cols_lower.isEmpty())
        t.cols_lower = part.cols_lower;
    auto& by_key = feed.by_key[size_t(lv)];
    for (const QVariant& k : keys)
        by_key[key_text(k) + QLatin1Char('\x02')];
    for (auto& row : part.rows) {
        QString k;
        for (const auto& [pc, cc] : m.relate) {
            const int c = t.col(cc);
            k += (c < 0 ? QString() : key_text(row[c])) + QLatin1Char('\x02');
        }
        by_key[k].push_back(int(t.rows.size()));
        t.rows.push_back(std::move(row));
        feed.ancestors[size_t(lv)].emplace_back();
    }
}

void Report::load_data()
{
    auto lay = std::make_unique<Layout>();
    const Definition& def = *def_;
    data::ConnectionPtr conn;
    if (!given_rows_)
        for (const DataMember& m : def.levels)
            if (m.sql.isEmpty())
                throw ReportError(QStringLiteral("The report \"%1\" lays out the rows of \"%2\", which it does not read itself: "
                                                 "it is shown from that command.")
                                      .arg(file_name_, m.name));
    if ((!def.levels.empty() && !given_rows_) || !def.lookups.empty()) {
        conn = reading_connection();
        if (!conn)
            throw ReportError(QStringLiteral("The report \"%1\" has no database connection to read its data from.").arg(file_name_));
    }
    const int depth = given_rows_ ? 0 : int(def.levels.size());
    auto feed = std::make_shared<Feed>();
    feed->conn = conn;
    feed->children.resize(size_t(depth));
    feed->ancestors.resize(size_t(depth));
    feed->by_key.resize(size_t(depth));
    feed->relate_cols.resize(size_t(depth));
    lay->levels.resize(size_t(depth));
    for (int lv = 0; lv < depth; ++lv)
        lay->levels[size_t(lv)].name = def.levels[size_t(lv)].name;

    try {
        // A report only reads: every query runs alone, in one unit on a connection where the
        // database takes no write.
        if (conn)
            feed->unit.emplace(conn);
        // Lookups: single-row queries over the parameters (the company heading and the like).
        for (const Lookup& l : def.lookups) {
            const BoundSql q = bind_placeholders(l.sql, [&](const QString& a, const QString& b, int days) {
                if (!b.isEmpty())
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the lookup \"%2\" names \":%3.%4\"; a lookup takes parameters only.")
                                          .arg(file_name_, l.name, a, b));
                return param_value(a, days);
            });
            Table t = read_table(l.name, q, conn);
            if (t.rows.size() > 1)
                t.rows.resize(1);
            apply_kinds(t, l.columns, file_name_, QStringLiteral("the lookup \"%1\"").arg(l.name));
            lay->lookups.push_back(std::move(t));
        }
        if (depth > 0) {
            // A child that relates its rows to its parent's by columns reads once, all of them,
            // unless it can read its rows with each batch of its parents (below).
            feed->by_batch.assign(size_t(depth), -1);
            for (int lv = 1; lv < depth; ++lv) {
                const DataMember& m = def.levels[size_t(lv)];
                if (m.relate.empty())
                    continue;
                if (lv == 1 && m.relate.size() == 1) {
                    feed->by_batch[1] = 0;
                    continue;
                }
                read_related(*lay, *feed, lv, {});
            }
            // The root level: its query stays open and is read a batch at a time.
            const DataMember& root = def.levels[0];
            const BoundSql q = bind_placeholders(root.sql, [&](const QString& a, const QString& b, int days) -> QVariant {
                if (b.isEmpty())
                    return param_value(a, days);
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the query of \"%2\" names \":%3.%4\", "
                                                 "which is no column of a parent row it runs for.")
                                      .arg(file_name_, root.name, a, b));
            });
            feed->root.open(q.sql, conn, q.values);
            Table& t = lay->levels[0];
            for (const QString& c : feed->root.columns())
                t.cols_lower << c.toLower();
            apply_kinds(t, root.columns, file_name_, QStringLiteral("the data member \"%1\"").arg(root.name));
            feed->more = true;
        }
    } catch (const data::DbError& e) {
        report_refused(file_name_, e);
    }
    if (!feed->more)
        feed->unit.reset();
    if (given_rows_) {
        lay->levels = given_rows_->levels;
        lay->stream = given_rows_->stream;
        feed->more = given_rows_->feed && given_rows_->feed->more;
    }
    lay->feed = feed;
    const bool have_rows = !lay->stream.empty();
    layout_ = std::move(lay);
    // Over another report's rows, those it has read already come first: it reads on only when
    // the layout gets past them.
    if (!have_rows)
        read_more();
}

bool Report::read_more()
{
    if (!layout_ || !layout_->feed || !layout_->feed->more)
        return false;
    if (!given_rows_)
        return read_more_of(*layout_);
    // Over another report's rows: that report reads on, and its new rows are copied.
    Layout& lay = *layout_;
    const Layout& from = *given_rows_;
    lay.feed->more = rows_source_->read_more_of(*given_rows_);
    for (size_t i = 0; i < lay.levels.size() && i < from.levels.size(); ++i) {
        Table& t = lay.levels[i];
        const Table& f = from.levels[i];
        if (t.cols_lower.isEmpty())
            t.cols_lower = f.cols_lower;
        t.rows.insert(t.rows.end(), f.rows.begin() + qsizetype(std::min(t.rows.size(), f.rows.size())), f.rows.end());
    }
    lay.stream.insert(lay.stream.end(), from.stream.begin() + qsizetype(std::min(lay.stream.size(), from.stream.size())), from.stream.end());
    return lay.feed->more;
}

bool Report::has_rows()
{
    if (!layout_)
        load_data();
    while (layout_->stream.empty() && read_more()) {
    }
    return !layout_->levels.empty() && !layout_->levels[0].rows.empty();
}

int Report::rows_read() const { return layout_ && !layout_->levels.empty() ? int(layout_->levels[0].rows.size()) : 0; }

bool Report::read_more_of(Layout& lay)
{
    if (!lay.feed || !lay.feed->more)
        return false;
    Feed& feed = *lay.feed;
    const Definition& def = *def_;
    const int depth = int(lay.levels.size());
    try {
        std::optional<data::ReadOnlyUnit> reading;
        if (feed.conn && depth > 1)
            reading.emplace(feed.conn);
        Table& root = lay.levels[0];
        const size_t from = root.rows.size();
        feed.more = feed.root.read(root.rows, kRowsPerRead);
        const DataMember& rm = def.levels[0];
        for (const auto& [name, kind] : rm.columns) {
            const int c = root.col(name);
            for (size_t r = from; r < root.rows.size(); ++r)
                root.rows[r][c] = as_kind(root.rows[r][c], kind);
        }
        feed.ancestors[0].resize(root.rows.size());

        // Each new row of a level brings its child rows: a child's query runs once per parent
        // row when it names the parent's columns (":Member.Column"); related rows are matched.
        std::function<void(int, int)> add_children = [&](int lv, int pr) {
            if (lv >= depth)
                return;
            const DataMember& m = def.levels[size_t(lv)];
            const Table& parent = lay.levels[size_t(lv - 1)];
            Table& t = lay.levels[size_t(lv)];
            auto& kids = feed.children[size_t(lv)];
            auto& anc = feed.ancestors[size_t(lv)];
            if (int(kids.size()) <= pr)
                kids.resize(size_t(pr + 1));
            std::vector<int> chain = feed.ancestors[size_t(lv - 1)][size_t(pr)];
            chain.push_back(pr);
            if (!m.relate.empty()) {
                auto& cols = feed.relate_cols[size_t(lv)];
                if (cols.empty())
                    for (const auto& [pc, cc] : m.relate) {
                        const int a = parent.col(pc), b = t.col(cc);
                        if (a < 0 || b < 0)
                            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \"%2\" relates \"%3\" to \"%4\", "
                                                             "and one of them is not in the data.")
                                                  .arg(file_name_, m.name, pc, cc));
                        cols.emplace_back(a, b);
                    }
                QString k;
                for (const auto& [a, b] : cols)
                    k += key_text(parent.rows[size_t(pr)][a]) + QLatin1Char('\x02');
                const auto it = feed.by_key[size_t(lv)].find(k);
                if (it == feed.by_key[size_t(lv)].end())
                    return;
                kids[size_t(pr)] = it->second;
                for (int r : it->second)
                    if (anc[size_t(r)].empty())
                        anc[size_t(r)] = chain;
                // Rows related to several parents are read once; their own children come with
                // the first.
                for (int r : it->second)
                    if (lv + 1 < depth && feed.done_rows.insert({lv, r}).second)
                        add_children(lv + 1, r);
                return;
            }
            auto resolve = [&](const QString& a, const QString& b, int days) -> QVariant {
                if (b.isEmpty())
                    return param_value(a, days);
                for (int up = 0; up < lv; ++up)
                    if (def.levels[size_t(up)].name.compare(a, Qt::CaseInsensitive) == 0) {
                        const Table& pt = lay.levels[size_t(up)];
                        const int c = pt.col(b);
                        if (c < 0)
                            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \"%2\" has no column \"%3\".")
                                                  .arg(file_name_, a, b));
                        return pt.rows[size_t(chain[size_t(up)])][c];
                    }
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the query of \"%2\" names \":%3.%4\", "
                                                 "which is no column of a parent row it runs for.")
                                      .arg(file_name_, m.name, a, b));
            };
            Table part = read_table(m.name, bind_placeholders(m.sql, resolve), feed.conn);
            apply_kinds(part, m.columns, file_name_, QStringLiteral("the data member \"%1\"").arg(m.name));
            if (t.cols_lower.isEmpty())
                t.cols_lower = part.cols_lower;
            for (auto& row : part.rows) {
                const int r = int(t.rows.size());
                kids[size_t(pr)].push_back(r);
                t.rows.push_back(std::move(row));
                anc.push_back(chain);
                add_children(lv + 1, r);
            }
        };
        // The band stream, depth first along the tree: a row for every row of the deepest
        // level, and one for a parent without child rows.
        std::function<void(int, int, StreamRow&)> walk = [&](int lv, int row, StreamRow& cur) {
            cur[size_t(lv)] = row;
            if (lv + 1 >= depth) {
                lay.stream.push_back(cur);
                return;
            }
            const auto& all = feed.children[size_t(lv + 1)];
            if (row >= int(all.size()) || all[size_t(row)].empty()) {
                StreamRow r = cur;
                for (int k = lv + 1; k < depth; ++k)
                    r[size_t(k)] = -1;
                lay.stream.push_back(r);
                return;
            }
            for (int k : all[size_t(row)])
                walk(lv + 1, k, cur);
        };
        // A child read with its parents' batches: the keys of the new parents not read yet.
        if (depth > 1 && feed.by_batch[1] >= 0 && from < root.rows.size()) {
            const QString& pc = def.levels[1].relate.front().first;
            const int c = root.col(pc);
            if (c < 0)
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \"%2\" relates \"%3\" to \"%4\", "
                                                 "and one of them is not in the data.")
                                      .arg(file_name_, def.levels[1].name, pc, def.levels[1].relate.front().second));
            auto whole = [](const QVariant& v) {
                return v.isValid() && !v.isNull() && is_number(v) && v.toDouble() == std::floor(v.toDouble()) && std::fabs(v.toDouble()) < 9e15;
            };
            if (feed.by_batch[1] == 0) {
                // Decided on the first rows: whole numbers are matched as the database compares
                // them; any other key is matched in memory over all the child's rows.
                bool all_whole = true;
                for (size_t r = from; r < root.rows.size() && all_whole; ++r)
                    all_whole = whole(root.rows[r][c]);
                feed.by_batch[1] = all_whole ? 1 : -1;
                if (!all_whole)
                    read_related(lay, feed, 1, {});
            }
            if (feed.by_batch[1] == 1) {
                QVariantList keys;
                std::set<QString> asked;
                for (size_t r = from; r < root.rows.size(); ++r) {
                    const QVariant& v = root.rows[r][c];
                    const QString k = key_text(v) + QLatin1Char('\x02');
                    if (feed.by_key[1].count(k) || !asked.insert(k).second)
                        continue;
                    keys << (whole(v) ? QVariant(qlonglong(v.toDouble())) : v);
                    if (keys.size() == kRowsPerRead) {
                        read_related(lay, feed, 1, keys);
                        keys.clear();
                    }
                }
                if (!keys.isEmpty())
                    read_related(lay, feed, 1, keys);
            }
        }
        StreamRow cur(size_t(depth), -1);
        for (size_t r = from; r < root.rows.size(); ++r) {
            add_children(1, int(r));
            walk(0, int(r), cur);
        }
    } catch (const data::DbError& e) {
        feed.more = false;
        report_refused(file_name_, e);
    }
    if (!feed.more) {
        feed.root.close();
        // The unit goes on while the related child rows below are read, then ends.
        struct EndUnit {
            Feed& f;
            ~EndUnit() { f.unit.reset(); }
        } end_unit{feed};
        // A child read with its parents that had none still names its columns.
        if (depth > 1 && feed.by_batch[1] >= 0 && lay.levels[1].cols_lower.isEmpty()) {
            try {
                read_related(lay, feed, 1, {}, true);
            } catch (const data::DbError& e) {
                report_refused(file_name_, e);
            }
        }
    }
    return feed.more;
}

void Report::read_all()
{
    if (!layout_)
        load_data();
    while (read_more()) {
    }
}

}  // namespace orbisk::report
