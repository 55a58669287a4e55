#include "billing/LineGrid.h"
#include "billing/statements.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVarLengthArray>
#include <QWidget>

#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using ui::num_str;
using ui::val;

namespace {

const char* const kArrayNames[LineGrid::kColumns] = {
    "txtProdSrNo", "cmbProdCode", "cmbProdName", "txtProdQty",   "txtProdRate", "txtProdDisPer",
    "txtProdDisVal", "txtProdTaxPer", "txtProdTaxVal", "txtProdAmt", "txtNarration"};

bool is_combo(LineGrid::Column c) { return c == LineGrid::Code || c == LineGrid::Name; }

// The one place where the grid's twips become pixels. A widget that stands there already
// (a reused row's box, the frame of a bill as long as the last) is left alone.
void place(QWidget* w, const QRect& twips)
{
    const QRect r = ui::rect_twips(twips.x(), twips.y(), twips.width(), twips.height());
    if (w->geometry() != r || !w->testAttribute(Qt::WA_Moved) || !w->testAttribute(Qt::WA_Resized))
        w->setGeometry(r);
}

std::optional<ItemRow> find_item(const QString& column, const QString& value, bool company_only)
{
    QString sql = QStringLiteral("select ProdCode, ProdName, MRP from CustomerProductList where %1 = ?").arg(column);
    QVariantList params{value};
    if (company_only) {
        sql += QStringLiteral(" and CompanyCode = ?");
        params << company_code;
    }
    const auto found = billing_sql::rows(sql, params, 1);
    if (found.isEmpty())
        return std::nullopt;
    return ItemRow{found[0][0].toString(), found[0][1].toString(), found[0][2]};
}

QString number_text(const QVariant& v) { return v.isValid() ? num_str(v.toDouble()) : QString(); }

// A box that shows the text already is not written again (it raises no change event either way).
void show_text(QLineEdit* e, const QString& t)
{
    if (e->text() != t)
        e->setText(t);
}

}  // namespace

std::optional<ItemRow> find_item_by_code(const QString& code, bool company_only)
{
    return find_item(QStringLiteral("ProdCode"), code, company_only);
}

std::optional<ItemRow> find_item_by_name(const QString& name, bool company_only)
{
    return find_item(QStringLiteral("ProdName"), name, company_only);
}

// ------------------------------------------------------------------------------------ item lists

void show_item_list(QComboBox* box, ItemListModel* items, int column)
{
    ui::show_list(box, items, column, ui::item_completer(items, column));
}

// ------------------------------------------------------------------------------------ layout

LineGrid::Layout LineGrid::sales_layout()
{
    Layout s;
    auto col = [&](Column c, QRect r, bool shown, bool en0, bool enN, bool on_window = false) {
        s.columns[c] = ColumnLayout{true, r, shown, en0, enN, on_window};
    };
    col(SrNo, {240, 120, 735, 360}, true, false, false);
    col(Code, {1080, 120, 3240, 360}, true, true, true);
    col(Name, {4320, 120, 4575, 360}, true, true, true);
    col(Qty, {9120, 120, 1215, 360}, true, true, true);
    col(Rate, {10440, 120, 1815, 360}, true, true, true);
    col(Amt, {12360, 120, 1815, 360}, true, false, false);
    col(DisPer, {8880, 0, 855, 420}, false, true, true);
    col(DisVal, {9720, 0, 1095, 360}, false, true, false);
    col(TaxPer, {240, 9600, 735, 375}, false, true, false, true);
    col(TaxVal, {960, 9600, 975, 375}, false, true, true, true);
    col(Narration, {10800, 120, 4335, 420}, false, true, true);
    // Captions stand above the viewport, over their columns (viewport left 120, frame left -240).
    auto cap = [&](const char* name, const char* text, int left, int width, bool shown = true) {
        s.captions << Caption{QString::fromLatin1(name), QString::fromLatin1(text), QRect(left, 360, width, 240), shown, false};
    };
    cap("lblSrNo", "Sr.No", 120, 735);
    cap("lblBarCode", "Bar Code", 960, 3255);
    cap("lblProdName", "Prod. Name", 4200, 4575);
    cap("lblQty", "Qty", 9000, 1215);
    cap("lblRate", "Rate", 10320, 1815);
    cap("lblAmt", "Amt", 12240, 1815);
    cap("lblDis", "Dis% |  Value", 8760, 1935, false);
    cap("lblNarration", "Narration", 10680, 4335, false);
    s.captions << Caption{QStringLiteral("lblTax"), QStringLiteral("Tax %| Value"), QRect(240, 9360, 1695, 240), false, true};
    s.totals = {
        {QStringLiteral("txttotalProdQty"), Qty, 6000, 1095},
        {QStringLiteral("txtTotalProdRate"), Rate, 7200, 1695},
        {QStringLiteral("txtTotalDis"), DisVal, 9000, 1455},
        {QStringLiteral("txtTotalProdAmt"), Amt, 10560, 1815},
    };
    return s;
}

// ------------------------------------------------------------------------------------ build

LineGrid::LineGrid(QWidget* window, Layout layout) : QObject(window), window_(window), layout_(std::move(layout))
{
    build();
    wire();
}

LineGrid::~LineGrid() { destroying_ = true; }

ui::ControlArray<QLineEdit>* LineGrid::text_array(Column c)
{
    switch (c) {
    case SrNo: return &txtProdSrNo;
    case Qty: return &txtProdQty;
    case Rate: return &txtProdRate;
    case DisPer: return &txtProdDisPer;
    case DisVal: return &txtProdDisVal;
    case TaxPer: return &txtProdTaxPer;
    case TaxVal: return &txtProdTaxVal;
    case Amt: return &txtProdAmt;
    case Narration: return &txtNarration;
    default: return nullptr;
    }
}
const ui::ControlArray<QLineEdit>* LineGrid::text_array(Column c) const { return const_cast<LineGrid*>(this)->text_array(c); }
ui::ControlArray<QComboBox>* LineGrid::combo_array(Column c)
{
    return c == Code ? &cmbProdCode : c == Name ? &cmbProdName : nullptr;
}
const ui::ControlArray<QComboBox>* LineGrid::combo_array(Column c) const { return const_cast<LineGrid*>(this)->combo_array(c); }

QWidget* LineGrid::parent_for(Column c) const { return layout_.columns[c].on_window ? window_ : frame_in_prod; }

QString LineGrid::array_name(int column) const
{
    const QString& own = layout_.names.arrays[column];
    return own.isEmpty() ? QString::fromLatin1(kArrayNames[column]) : own;
}

void LineGrid::build()
{
    auto name = [](const QString& own, const char* standard) { return own.isEmpty() ? QString::fromLatin1(standard) : own; };
    frame_main_prod = new QFrame(window_);
    frame_main_prod->setObjectName(name(layout_.names.main, "frame_main_prod"));
    frame_main_prod->setFrameShape(QFrame::Box);
    place(frame_main_prod, layout_.main);

    frame_out_prod = new QFrame(frame_main_prod);
    frame_out_prod->setObjectName(name(layout_.names.viewport, "frame_out_prod"));
    frame_out_prod->setFrameShape(QFrame::NoFrame);
    place(frame_out_prod, layout_.viewport);

    frame_in_prod = new QFrame(frame_out_prod);
    frame_in_prod->setObjectName(name(layout_.names.inner, "frame_in_prod"));
    frame_in_prod->setFrameShape(QFrame::NoFrame);
    // Opaque, and its rows stay where they are when it grows: a row added at the foot moves
    // the rows on screen up by copying them, and only the new row is painted.
    frame_in_prod->setAutoFillBackground(true);
    frame_in_prod->setAttribute(Qt::WA_StaticContents);
    inner_top_ = layout_.inner.y();
    inner_height_ = layout_.inner.height();
    apply_inner_frame();

    ProdScrollbar = new QScrollBar(Qt::Vertical, frame_out_prod);
    ProdScrollbar->setObjectName(name(layout_.names.scrollbar, "ProdScrollbar"));
    place(ProdScrollbar, layout_.scrollbar);
    ProdScrollbar->setPageStep(layout_.large_change);
    ProdScrollbar->setRange(0, 0);
    ProdScrollbar->raise();

    for (const Caption& c : layout_.captions) {
        auto* l = new QLabel(c.text, c.on_window ? window_ : frame_main_prod);
        l->setObjectName(c.name);
        place(l, c.twips);
        l->setVisible(c.shown);
    }

    for (int i = 0; i < kColumns; ++i) {
        const auto c = Column(i);
        const ColumnLayout& cs = layout_.columns[i];
        if (!cs.present)
            continue;
        QWidget* w;
        if (is_combo(c)) {
            auto* cb = new QComboBox(parent_for(c));
            cb->setEditable(true);
            cb->setInsertPolicy(QComboBox::NoInsert);
            combo_array(c)->set_element0(array_name(i), cb);
            // Rows come and go with every bill: removed rows' boxes are kept for the next.
            combo_array(c)->set_keep_unloaded(true);
            w = cb;
        } else {
            auto* e = new QLineEdit(parent_for(c));
            text_array(c)->set_element0(array_name(i), e);
            text_array(c)->set_keep_unloaded(true);
            w = e;
        }
        place(w, cs.row0);
        w->setVisible(cs.shown);
        w->setEnabled(cs.enabled_row0);
    }

    lblTotal = new QLabel(QStringLiteral("Total"), frame_main_prod);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    place(lblTotal, layout_.total_label);
    for (const Total& t : layout_.totals) {
        auto* e = new QLineEdit(frame_main_prod);
        e->setObjectName(t.name);
        e->setEnabled(false);
        place(e, QRect(t.left, layout_.totals_top, t.width, layout_.totals_height));
        total_boxes_ << e;
    }
}

void LineGrid::wire()
{
    // Every handler is ignored while rows are being destroyed or the window closes; a
    // database failure inside one is reported, never thrown into the event loop.
    auto guard = [this](auto f) {
        return [this, f](int i) {
            if (destroying_)
                return;
            try {
                f(i);
            } catch (const data::DbError& e) {
                report_failure(e);
            }
        };
    };
    // Before the computations: a change in a row makes the totals sum that row again.
    for (int i = 0; i < kColumns; ++i) {
        if (is_combo(Column(i)))
            combo_array(Column(i))->on_change([this](int n) { rows_changed_from(n); });
        else
            text_array(Column(i))->on_change([this](int n) { rows_changed_from(n); });
    }
    cmbProdCode.on_lost_focus(guard([this](int i) { code_lost_focus(i); }));
    cmbProdName.on_lost_focus(guard([this](int i) { name_lost_focus(i); }));
    txtProdQty.on_got_focus(guard([this](int i) { qty_got_focus(i); }));
    txtProdQty.on_lost_focus(guard([this](int i) { qty_lost_focus(i); }));
    txtProdRate.on_lost_focus(guard([this](int i) { rate_lost_focus(i); }));
    txtNarration.on_lost_focus(guard([this](int i) { narration_lost_focus(i); }));
    for (Column c : {Qty, Rate, DisPer, DisVal, TaxPer, TaxVal})
        text_array(c)->on_change(guard([this](int i) { line_changed(i); }));
    for (Column c : {Qty, Rate, Amt, DisPer, DisVal, TaxPer, TaxVal}) {
        if (!layout_.number_keys_only)
            break;
        text_array(c)->on_key_press([](int, int& key) { decimal_key_filter(key); });
        // Pasted or dropped text passes the same filter.
        text_array(c)->on_insert([](int, int& key) { decimal_key_filter(key); });
    }
    connect(ProdScrollbar, &QScrollBar::valueChanged, this, [this](int value) {
        inner_top_ = -value;
        apply_inner_frame();
    });
}

void LineGrid::apply_inner_frame()
{
    place(frame_in_prod, QRect(layout_.inner.x(), inner_top_, layout_.inner.width(), inner_height_));
}

void LineGrid::set_header_boxes(QLineEdit* bill_amount, QLineEdit* discount, QLineEdit* advance, QLineEdit* balance)
{
    bill_amount_ = bill_amount;
    discount_ = discount;
    advance_ = advance;
    balance_ = balance;
}

// ------------------------------------------------------------------------------------ access

int LineGrid::row_count() const
{
    return layout_.columns[SrNo].present ? txtProdSrNo.count() : cmbProdCode.count();
}

QWidget* LineGrid::box(Column c, int row) const
{
    if (is_combo(c))
        return (*combo_array(c))[row];
    return (*text_array(c))[row];
}

QString LineGrid::text(Column c, int row) const
{
    if (filling_ && row >= 0 && row < int(staged_.size()) && staged_[row].set[c])
        return staged_[row].text[c];
    if (is_combo(c)) {
        QComboBox* b = (*combo_array(c))[row];
        return b ? b->currentText() : QString();
    }
    QLineEdit* e = (*text_array(c))[row];
    return e ? e->text() : QString();
}

double LineGrid::number(Column c, int row) const { return val(text(c, row)); }

void LineGrid::set_text(Column c, int row, const QString& t)
{
    if (filling_) {
        if (box(c, row) && text(c, row) != t)
            stage(c, row, t);
        return;
    }
    if (is_combo(c)) {
        QComboBox* b = (*combo_array(c))[row];
        if (b && b->currentText() != t)
            b->setEditText(t);
        return;
    }
    QLineEdit* e = (*text_array(c))[row];
    if (e && e->text() != t)
        e->setText(t);
}

QLineEdit* LineGrid::total_box(Column c) const
{
    for (int i = 0; i < layout_.totals.size(); ++i)
        if (layout_.totals[i].column == c)
            return total_boxes_[i];
    return nullptr;
}

bool LineGrid::focus_box(Column c, int row)
{
    QWidget* w = box(c, row);
    if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return false;
    w->setFocus(Qt::OtherFocusReason);
    return true;
}

// ------------------------------------------------------------------------------------ rows

void LineGrid::setup()
{
    const int h = row_height_twips();
    ProdScrollbar->setRange(0, 0);
    ProdScrollbar->setSingleStep(h);
    inner_height_ = h + layout_.frame_margin;
    inner_top_ = layout_.frame_top_at_row0 ? layout_.columns[SrNo].row0.y() : 0;
    apply_inner_frame();
}

void LineGrid::place_row(int n)
{
    const int h = row_height_twips();
    const int top = layout_.columns[SrNo].row0.y() + h * n;  // under row n - 1
    for (int i = 0; i < kColumns; ++i) {
        const ColumnLayout& cs = layout_.columns[i];
        QWidget* w = box(Column(i), n);
        if (!w)
            continue;
        place(w, QRect(cs.row0.x(), top, cs.row0.width(), cs.row0.height()));
        // A box taken over from a removed row keeps a state it has already.
        if (w->testAttribute(Qt::WA_ForceDisabled) == cs.enabled_added || w->isEnabled() != cs.enabled_added)
            w->setEnabled(cs.enabled_added);
        w->setVisible(cs.shown);
    }
}

bool LineGrid::add_row(int n)
{
    if (n != row_count() || n <= 0 || n >= layout_.max_rows)
        return false;
    const int h = row_height_twips();
    // The inner frame holds n rows, its margin and the new row.
    inner_height_ = h * n + layout_.frame_margin + h;
    if (filling_) {
        // The frame and the scroll bar take the filled rows' size once, at the end.
        frame_pending_ = true;
        if (inner_height_ > layout_.viewport.height())
            scroll_pending_ += h;
    } else {
        apply_inner_frame();
        if (inner_height_ > layout_.viewport.height()) {
            ProdScrollbar->setMaximum(ProdScrollbar->maximum() + h);
            ProdScrollbar->setValue(ProdScrollbar->maximum());
        }
    }
    {
        // A row's boxes may be those of a row removed before, whose handlers are still
        // bound: copying row 0 into them is no change of the user's.
        struct Quiet {
            bool& flag;
            bool was;
            explicit Quiet(bool& f) : flag(f), was(f) { flag = true; }
            ~Quiet() { flag = was; }
        } quiet(destroying_);
        for (int i = 0; i < kColumns; ++i) {
            const auto c = Column(i);
            if (!layout_.columns[i].present)
                continue;
            // While filling, the copy of row 0's texts is staged below and the lists are
            // refilled by fill_lists: the boxes are written once, at the end. place_row
            // gives each box its enabled state.
            if (is_combo(c))
                combo_array(c)->load(n, false, false);  // fill_lists gives it its list and text
            else
                text_array(c)->load(n, !filling_, false);
        }
    }
    if (filling_)
        for (int i = 0; i < kColumns; ++i)
            if (layout_.columns[i].present && !is_combo(Column(i)))
                stage(Column(i), n, text(Column(i), 0));  // the copy of row 0, as it now stands
    for (int i = 0; i < kColumns; ++i) {
        const auto c = Column(i);
        if (layout_.columns[i].present && (c == Name || (c == Code && !layout_.columns[Name].present)))
            fill_lists(n);
    }
    rows_changed_from(n);
    place_row(n);
    set_text(SrNo, n, QString::number(n + 1));
    write_row(n, {{Qty, {}}, {Rate, {}}, {Amt, {}}, {DisPer, {}}, {DisVal, {}}, {TaxPer, {}}, {TaxVal, {}}, {Narration, {}}});
    return true;
}

void LineGrid::fill_lists(int n)
{
    for (Column c : {Code, Name})
        if (QComboBox* b = (*combo_array(c))[n]) {
            if (filling_) {
                // The emptied text is staged like the row's other texts: a box taken over
                // from a row removed before is written once, with the text it ends with.
                if (b->count() > 0)
                    b->clear();
                set_text(c, n, QString());
                continue;
            }
            b->clear();
            b->setEditText(QString());
        }
}

void LineGrid::fill_item_lists(int n, ItemListModel* items)
{
    if (filling())
        deferred_items_ = items;
    else
        items->refresh(db_connection, company_code);
    for (Column c : {Code, Name}) {
        show_item_list(qobject_cast<QComboBox*>(box(c, n)), items, c == Code ? 0 : 1);
        set_text(c, n, QString());  // filling a list empties its text
    }
}

void LineGrid::refresh_deferred_items()
{
    ItemListModel* items = deferred_items_;
    if (!items)
        return;
    deferred_items_ = nullptr;
    try {
        items->refresh(db_connection, company_code);
    } catch (const orbisk::data::DbError& e) {
        report_failure(e);
    }
}

void LineGrid::clear_rows()
{
    rows_changed_from(1);
    if (staged_.size() > 1)
        staged_.resize(1);
    const int last = row_count() - 1;
    const bool was = destroying_;
    destroying_ = true;
    QWidget* focus = QApplication::focusWidget();  // moves only when a box is hidden
    for (int k = last; k >= 1; --k)
        for (int i = 0; i < kColumns; ++i) {
            const auto c = Column(i);
            // While filling, the rows' boxes stay shown for the rows filled again right away
            // (the focus does not stay in a row that goes).
            QWidget* w = box(c, k);
            const bool hide = !filling_ || (w && focus && (w == focus || w->isAncestorOf(focus)));
            if (is_combo(c))
                combo_array(c)->unload(k, hide);
            else
                text_array(c)->unload(k, hide);
            if (hide)
                focus = QApplication::focusWidget();
        }
    destroying_ = was;
}

void LineGrid::clear_row0()
{
    if (!filling_)
        keep_stored_amount_ = false;
    set_text(SrNo, 0, QString());
    for (Column c : {Code, Name})
        if (QComboBox* b = (*combo_array(c))[0]) {
            show_item_list(b, nullptr, c == Code ? 0 : 1);
            set_text(c, 0, QString());
        }
    write_row(0, {{Qty, {}}, {Rate, {}}, {DisVal, {}}, {DisPer, {}}, {TaxVal, {}}, {TaxPer, {}}, {Amt, {}}, {Narration, {}}});
}

void LineGrid::fill_row(int n, const data::Recordset& line)
{
    const QVariant qty = line.field(QStringLiteral("ProdQty"));
    const QVariant rate = line.field(QStringLiteral("ProdRate"));
    const QVariant dis = line.field(QStringLiteral("ProdDisVal"));
    const QVariant tax = line.field(QStringLiteral("ProdTaxVal"));
    const double q = qty.toDouble(), r = rate.toDouble(), dv = dis.toDouble(), tv = tax.toDouble();
    // num_str writes "0" for a division by zero.
    write_row(n, {{SrNo, line.text(QStringLiteral("ProdSrNo"))},
                  {Code, line.text(QStringLiteral("ProdCode"))},
                  {Name, line.text(QStringLiteral("ProdName"))},
                  {Qty, number_text(qty)},
                  {Rate, number_text(rate)},
                  {DisVal, number_text(dis)},
                  {DisPer, num_str(dv * 100 / (q * r))},
                  {TaxVal, number_text(tax)},
                  {TaxPer, num_str(tv * 100 / (q * r - dv))},
                  {Amt, number_text(line.field(QStringLiteral("ProdAmt")))},
                  {Narration, line.text(QStringLiteral("Narration"))}});
}

// ------------------------------------------------------------------------------------ filling

// A row's texts, and the line computation worked out on them exactly as the boxes' change
// events run it: a write that changes the text of a quantity, rate, discount or tax box runs
// the computation again, nested.
struct LineGrid::RowTexts {
    std::array<QString, kColumns> text;
    std::array<double, kColumns> value{};  // each text read as a number
    std::array<bool, kColumns> present{};
    bool computed = false;  // a computation ran
    QString amount;         // the amount as the last computation left it

    RowTexts(const LineGrid& g, int n)
    {
        for (int i = 0; i < kColumns; ++i) {
            present[i] = g.box(Column(i), n) != nullptr;
            if (present[i])
                text[i] = g.text(Column(i), n);
            value[i] = val(text[i]);
        }
    }
    static bool computes(Column c) { return c == Qty || c == Rate || c == DisPer || c == DisVal || c == TaxPer || c == TaxVal; }
    double number(Column c) const { return value[c]; }
    void set(Column c, const QString& t)
    {
        if (!present[c] || text[c] == t)
            return;
        text[c] = t;
        value[c] = val(t);
        if (computes(c))
            compute();
    }
    void compute()
    {
        if (!present[Amt])
            return;
        set(Amt, QStringLiteral("0"));
        set(Amt, num_str(number(Qty) * number(Rate) - number(DisVal) + number(TaxVal)));
        set(DisVal, num_str(number(Qty) * number(Rate) * number(DisPer) / 100));
        set(TaxVal, num_str((number(Qty) * number(Rate) - number(DisVal)) * number(TaxPer) / 100));
        computed = true;
        amount = text[Amt];  // the totals were summed here
    }
};

void LineGrid::write_row(int n, const QList<QPair<Column, QString>>& writes)
{
    if (!filling_) {
        for (const auto& [c, t] : writes)
            set_text(c, n, t);
        return;
    }
    RowTexts row(*this, n);
    const std::array<QString, kColumns> before = row.text;
    for (const auto& [c, t] : writes)
        row.set(c, t);
    // As set_text would while filling (the change events find the grid filling).
    stage_row(n, row, before);
}

void LineGrid::fill_computation(int n)
{
    RowTexts row(*this, n);
    const std::array<QString, kColumns> before = row.text;
    row.compute();
    stage_row(n, row, before);
}

void LineGrid::stage_row(int n, const RowTexts& row, const std::array<QString, kColumns>& before)
{
    for (int i = 0; i < kColumns; ++i)
        if (row.present[i] && row.text[i] != before[i])
            stage(Column(i), n, row.text[i]);
    if (row.computed) {
        fill_pending_ = true;
        fill_row_ = n;
        fill_amount_ = row.amount;
    }
}

void LineGrid::stage(Column c, int row, const QString& t)
{
    if (row < 0)
        return;
    if (row >= int(staged_.size()))
        staged_.resize(row + 1);
    staged_[row].text[c] = t;
    staged_[row].set[c] = true;
}

void LineGrid::flush_staged()
{
    std::vector<Staged> rows;
    rows.swap(staged_);  // text() reads the boxes again from here on
    const int saved = filling_;
    filling_ = 0;
    const bool was = destroying_;
    destroying_ = true;  // the fill has worked the computations out already
    for (int r = 0; r < int(rows.size()) && r < row_count(); ++r)
        for (int i = 0; i < kColumns; ++i)
            if (rows[r].set[i])
                set_text(Column(i), r, rows[r].text[i]);
    destroying_ = was;
    filling_ = saved;
}

void LineGrid::begin_fill()
{
    if (filling_++ == 0) {
        fill_pending_ = false;
        fill_row_ = -1;
        fill_amount_.clear();
    }
}

void LineGrid::end_fill(bool keep_stored_amount)
{
    if (filling_ == 0)
        return;
    if (filling_ > 1) {
        --filling_;
        return;
    }
    const bool was = destroying_;
    destroying_ = true;  // the rows not used again go: no handler of theirs runs
    // Before the texts are written: a box that goes is not among those waiting to be painted.
    for (int i = 0; i < kColumns; ++i) {
        if (is_combo(Column(i)))
            combo_array(Column(i))->hide_unloaded();
        else
            text_array(Column(i))->hide_unloaded();
    }
    destroying_ = was;
    if (frame_pending_) {
        frame_pending_ = false;
        apply_inner_frame();
    }
    if (scroll_pending_ > 0) {
        ProdScrollbar->setMaximum(ProdScrollbar->maximum() + scroll_pending_);
        scroll_pending_ = 0;
        ProdScrollbar->setValue(ProdScrollbar->maximum());
    }
    flush_staged();
    filling_ = 0;
    rows_changed_from(0);
    fill_done();
    keep_stored_amount_ = keep_stored_amount;
    if (fill_pending_) {
        fill_pending_ = false;
        // Rows after the last computation's row were not touched since; that row's amount may
        // have been written after it (a stored line's amount), so the totals read it as it was.
        write_totals(fill_row_ <= last_row() ? fill_row_ : -1, fill_amount_);
    }
}

void LineGrid::line_changed(int n)
{
    if (filling_)
        return;  // the fill has worked the computation out on the row's texts
    keep_stored_amount_ = false;
    calc_line(n);
}

void LineGrid::header_changed()
{
    if (!filling_)
        keep_stored_amount_ = false;
    calc_line(last_row());
}

// ------------------------------------------------------------------------------------ arithmetic

void LineGrid::calc_line(int n)
{
    if (!box(Amt, n))
        return;
    if (filling_) {
        fill_computation(n);
        return;
    }
    auto v = [this, n](Column c) { return number(c, n); };
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(calc_depth_);
    set_text(Amt, n, QStringLiteral("0"));
    set_text(Amt, n, num_str(v(Qty) * v(Rate) - v(DisVal) + v(TaxVal)));
    set_text(DisVal, n, num_str(v(Qty) * v(Rate) * v(DisPer) / 100));
    set_text(TaxVal, n, num_str((v(Qty) * v(Rate) - v(DisVal)) * v(TaxPer) / 100));
    // A nested pass's totals would be summed again by the pass around it, from the same boxes.
    if (calc_depth_ == 1)
        calc_totals();
}

bool LineGrid::counts(int n) const
{
    return !text(Code, n).isEmpty() && number(Qty, n) != 0 && number(Rate, n) != 0;
}

void LineGrid::calc_totals()
{
    const int m = std::min<int>(int(layout_.totals.size()), 8);
    const int last = last_row();
    if (int(partial_.size()) < last + 1)
        partial_.resize(std::max(last + 1, kRowsReserved));
    int k = std::clamp(totals_valid_, 0, last + 1);
    Partial sum;
    if (k > 0) {
        sum = partial_[k - 1];
    } else {
        for (int i = 0; i < m; ++i)
            sum.text[i] = QStringLiteral("0");
    }
    // Each partial sum passes through the 15-digit text form, as it would through the box.
    for (; k <= last; ++k) {
        if (in_totals(k))
            for (int i = 0; i < m; ++i) {
                sum.text[i] = num_str(sum.read[i] + number(layout_.totals[i].column, k));
                sum.read[i] = val(sum.text[i]);
            }
        partial_[k] = sum;
    }
    totals_valid_ = last + 1;
    for (int i = 0; i < m; ++i)
        show_text(total_boxes_[i], sum.text[i]);
    after_totals();
}

void LineGrid::write_totals(int amount_row, const QString& amount_text)
{
    const int m = int(layout_.totals.size());
    // Each partial sum passes through the 15-digit text form, as it would through the box.
    QVarLengthArray<QString, 8> sums(m);
    QVarLengthArray<double, 8> read(m);
    for (int i = 0; i < m; ++i) {
        sums[i] = QStringLiteral("0");
        read[i] = 0;
    }
    const int last = last_row();
    for (int k = 0; k <= last; ++k) {
        if (!in_totals(k))
            continue;
        for (int i = 0; i < m; ++i) {
            const Column c = layout_.totals[i].column;
            const double x = (k == amount_row && c == Amt) ? val(amount_text) : number(c, k);
            sums[i] = num_str(read[i] + x);
            read[i] = val(sums[i]);
        }
    }
    for (int i = 0; i < m; ++i)
        show_text(total_boxes_[i], sums[i]);
    totals_valid_ = 0;
    after_totals();
}

void LineGrid::after_totals()
{
    if (bill_amount_ && !keep_stored_amount_) {
        QLineEdit* amt = total_box(Amt);
        const double total = amt ? val(amt->text()) : 0;
        show_text(bill_amount_, num_str(total - (discount_ ? val(discount_->text()) : 0)));
    }
    if (balance_ && bill_amount_)
        show_text(balance_, num_str(val(bill_amount_->text()) - (advance_ ? val(advance_->text()) : 0)));
}

// ------------------------------------------------------------------------------------ events

bool LineGrid::row_is_filled(int n) const
{
    const QString name = text(Name, n);
    return !(layout_.trim_name_for_new_row ? name.trimmed() : name).isEmpty();
}

void LineGrid::qty_got_focus(int n)
{
    if (n == last_row() && row_is_filled(n))
        add_row(n + 1);
}

void LineGrid::report_failure(const data::DbError& e)
{
    ui::msg_box(QStringLiteral("The database \"Zol_DB\" could not be read:\n") + e.text(), ui::Icon::Critical);
}

void LineGrid::code_lost_focus(int n) { fill_from_item(n, Code); }

void LineGrid::name_lost_focus(int n) { fill_from_item(n, Name); }

void LineGrid::fill_from_item(int n, Column from)
{
    const bool by_code = from == Code;
    const LookupRule& rule = by_code ? layout_.code_lookup : layout_.name_lookup;
    const QString typed = text(from, n);
    if (rule.skip_blank && typed.trimmed().isEmpty())
        return;
    try {
        const QString key = rule.trim ? typed.trimmed() : typed;
        const auto item = by_code ? find_item_by_code(key, rule.company_only) : find_item_by_name(key, rule.company_only);
        if (!item)
            return;
        if (by_code)
            set_text(Name, n, item->name);
        else
            set_text(Code, n, item->code);
        if (rule.fill_rate)
            set_text(Rate, n, number_text(item->mrp));
    } catch (const data::DbError& e) {
        report_failure(e);
    }
}

void LineGrid::rate_lost_focus(int n)
{
    if (n >= last_row())
        return;
    if (text(Code, n).isEmpty())
        focus_box(Code, n);
    else if (!text(Name, n).isEmpty())
        focus_box(Code, n + 1);  // a failure to move there is ignored
    else
        focus_box(Name, n);
}

void LineGrid::narration_lost_focus(int n)
{
    focus_box(Code, n < last_row() ? n + 1 : 0);
}
