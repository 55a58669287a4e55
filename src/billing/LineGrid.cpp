#include "billing/LineGrid.h"
#include "billing/statements.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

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

// The one place where the grid's twips become pixels.
void place(QWidget* w, const QRect& twips)
{
    w->setGeometry(ui::rect_twips(twips.x(), twips.y(), twips.width(), twips.height()));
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

}  // namespace

std::optional<ItemRow> find_item_by_code(const QString& code, bool company_only)
{
    return find_item(QStringLiteral("ProdCode"), code, company_only);
}

std::optional<ItemRow> find_item_by_name(const QString& name, bool company_only)
{
    return find_item(QStringLiteral("ProdName"), name, company_only);
}

// ------------------------------------------------------------------------------------ spec

LineGrid::Spec LineGrid::sales_spec()
{
    Spec s;
    auto col = [&](Column c, QRect r, bool shown, bool en0, bool enN, bool on_window = false) {
        s.columns[c] = ColumnSpec{true, r, shown, en0, enN, on_window};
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

LineGrid::LineGrid(QWidget* window, Spec spec) : QObject(window), window_(window), spec_(std::move(spec))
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

QWidget* LineGrid::parent_for(Column c) const { return spec_.columns[c].on_window ? window_ : frame_in_prod; }

void LineGrid::build()
{
    frame_main_prod = new QFrame(window_);
    frame_main_prod->setObjectName(QStringLiteral("frame_main_prod"));
    frame_main_prod->setFrameShape(QFrame::Box);
    place(frame_main_prod, spec_.main);

    frame_out_prod = new QFrame(frame_main_prod);
    frame_out_prod->setObjectName(QStringLiteral("frame_out_prod"));
    frame_out_prod->setFrameShape(QFrame::NoFrame);
    place(frame_out_prod, spec_.viewport);

    frame_in_prod = new QFrame(frame_out_prod);
    frame_in_prod->setObjectName(QStringLiteral("frame_in_prod"));
    frame_in_prod->setFrameShape(QFrame::NoFrame);
    inner_top_ = spec_.inner.y();
    inner_height_ = spec_.inner.height();
    apply_inner_frame();

    ProdScrollbar = new QScrollBar(Qt::Vertical, frame_out_prod);
    ProdScrollbar->setObjectName(QStringLiteral("ProdScrollbar"));
    place(ProdScrollbar, spec_.scrollbar);
    ProdScrollbar->setPageStep(spec_.large_change);
    ProdScrollbar->setRange(0, 0);
    ProdScrollbar->raise();

    for (const Caption& c : spec_.captions) {
        auto* l = new QLabel(c.text, c.on_window ? window_ : frame_main_prod);
        l->setObjectName(c.name);
        place(l, c.twips);
        l->setVisible(c.shown);
    }

    for (int i = 0; i < kColumns; ++i) {
        const auto c = Column(i);
        const ColumnSpec& cs = spec_.columns[i];
        if (!cs.present)
            continue;
        QWidget* w;
        if (is_combo(c)) {
            auto* cb = new QComboBox(parent_for(c));
            cb->setEditable(true);
            cb->setInsertPolicy(QComboBox::NoInsert);
            combo_array(c)->set_element0(QString::fromLatin1(kArrayNames[i]), cb);
            w = cb;
        } else {
            auto* e = new QLineEdit(parent_for(c));
            text_array(c)->set_element0(QString::fromLatin1(kArrayNames[i]), e);
            w = e;
        }
        place(w, cs.row0);
        w->setVisible(cs.shown);
        w->setEnabled(cs.enabled_row0);
    }

    lblTotal = new QLabel(QStringLiteral("Total"), frame_main_prod);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    place(lblTotal, spec_.total_label);
    for (const Total& t : spec_.totals) {
        auto* e = new QLineEdit(frame_main_prod);
        e->setObjectName(t.name);
        e->setEnabled(false);
        place(e, QRect(t.left, spec_.totals_top, t.width, spec_.totals_height));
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
    cmbProdCode.on_lost_focus(guard([this](int i) { code_lost_focus(i); }));
    cmbProdName.on_lost_focus(guard([this](int i) { name_lost_focus(i); }));
    txtProdQty.on_got_focus(guard([this](int i) { qty_got_focus(i); }));
    txtProdQty.on_lost_focus(guard([this](int i) { qty_lost_focus(i); }));
    txtProdRate.on_lost_focus(guard([this](int i) { rate_lost_focus(i); }));
    txtNarration.on_lost_focus(guard([this](int i) { narration_lost_focus(i); }));
    for (Column c : {Qty, Rate, DisPer, DisVal, TaxPer, TaxVal})
        text_array(c)->on_change(guard([this](int i) { calc_line(i); }));
    for (Column c : {Qty, Rate, Amt, DisPer, DisVal, TaxPer, TaxVal}) {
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
    place(frame_in_prod, QRect(spec_.inner.x(), inner_top_, spec_.inner.width(), inner_height_));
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
    return spec_.columns[SrNo].present ? txtProdSrNo.count() : cmbProdCode.count();
}

QWidget* LineGrid::box(Column c, int row) const
{
    if (is_combo(c))
        return (*combo_array(c))[row];
    return (*text_array(c))[row];
}

QString LineGrid::text(Column c, int row) const
{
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
    for (int i = 0; i < spec_.totals.size(); ++i)
        if (spec_.totals[i].column == c)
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
    inner_height_ = h + spec_.frame_margin;
    inner_top_ = spec_.frame_top_at_row0 ? spec_.columns[SrNo].row0.y() : 0;
    apply_inner_frame();
}

void LineGrid::place_row(int n)
{
    const int h = row_height_twips();
    const int top = spec_.columns[SrNo].row0.y() + h * n;  // under row n - 1
    for (int i = 0; i < kColumns; ++i) {
        const ColumnSpec& cs = spec_.columns[i];
        QWidget* w = box(Column(i), n);
        if (!w)
            continue;
        place(w, QRect(cs.row0.x(), top, cs.row0.width(), cs.row0.height()));
        w->setEnabled(cs.enabled_added);
        w->setVisible(cs.shown);
    }
}

bool LineGrid::add_row(int n)
{
    if (n != row_count() || n <= 0 || n >= kMaxRows)
        return false;
    const int h = row_height_twips();
    // The inner frame holds n rows, its margin and the new row.
    inner_height_ = h * n + spec_.frame_margin + h;
    apply_inner_frame();
    if (inner_height_ > spec_.viewport.height()) {
        ProdScrollbar->setMaximum(ProdScrollbar->maximum() + h);
        ProdScrollbar->setValue(ProdScrollbar->maximum());
    }
    for (int i = 0; i < kColumns; ++i) {
        const auto c = Column(i);
        if (!spec_.columns[i].present)
            continue;
        if (is_combo(c))
            combo_array(c)->load(n);
        else
            text_array(c)->load(n);
        if (c == Name || (c == Code && !spec_.columns[Name].present))
            fill_lists(n);
    }
    place_row(n);
    set_text(SrNo, n, QString::number(n + 1));
    for (Column c : {Qty, Rate, Amt, DisPer, DisVal, TaxPer, TaxVal, Narration})
        set_text(c, n, QString());
    return true;
}

void LineGrid::fill_lists(int n)
{
    for (Column c : {Code, Name})
        if (QComboBox* b = (*combo_array(c))[n]) {
            b->clear();
            b->setEditText(QString());
        }
}

void LineGrid::clear_rows()
{
    const int last = row_count() - 1;
    const bool was = destroying_;
    destroying_ = true;
    for (int k = last; k >= 1; --k)
        for (int i = 0; i < kColumns; ++i) {
            const auto c = Column(i);
            if (is_combo(c))
                combo_array(c)->unload(k);
            else
                text_array(c)->unload(k);
        }
    destroying_ = was;
}

void LineGrid::clear_row0()
{
    set_text(SrNo, 0, QString());
    for (Column c : {Code, Name})
        if (QComboBox* b = (*combo_array(c))[0]) {
            b->clear();
            set_text(c, 0, QString());
        }
    for (Column c : {Qty, Rate, DisVal, DisPer, TaxVal, TaxPer, Amt, Narration})
        set_text(c, 0, QString());
}

void LineGrid::fill_row(int n, const data::Recordset& line)
{
    const QVariant qty = line.field(QStringLiteral("ProdQty"));
    const QVariant rate = line.field(QStringLiteral("ProdRate"));
    const QVariant dis = line.field(QStringLiteral("ProdDisVal"));
    const QVariant tax = line.field(QStringLiteral("ProdTaxVal"));
    const double q = qty.toDouble(), r = rate.toDouble(), dv = dis.toDouble(), tv = tax.toDouble();
    set_text(SrNo, n, line.text(QStringLiteral("ProdSrNo")));
    set_text(Code, n, line.text(QStringLiteral("ProdCode")));
    set_text(Name, n, line.text(QStringLiteral("ProdName")));
    set_text(Qty, n, number_text(qty));
    set_text(Rate, n, number_text(rate));
    set_text(DisVal, n, number_text(dis));
    // num_str writes "0" for a division by zero.
    set_text(DisPer, n, num_str(dv * 100 / (q * r)));
    set_text(TaxVal, n, number_text(tax));
    set_text(TaxPer, n, num_str(tv * 100 / (q * r - dv)));
    set_text(Amt, n, number_text(line.field(QStringLiteral("ProdAmt"))));
    set_text(Narration, n, line.text(QStringLiteral("Narration")));
}

// ------------------------------------------------------------------------------------ arithmetic

void LineGrid::calc_line(int n)
{
    if (!box(Amt, n))
        return;
    auto v = [this, n](Column c) { return number(c, n); };
    set_text(Amt, n, QStringLiteral("0"));
    set_text(Amt, n, num_str(v(Qty) * v(Rate) - v(DisVal) + v(TaxVal)));
    set_text(DisVal, n, num_str(v(Qty) * v(Rate) * v(DisPer) / 100));
    set_text(TaxVal, n, num_str((v(Qty) * v(Rate) - v(DisVal)) * v(TaxPer) / 100));
    calc_totals();
}

bool LineGrid::counts(int n) const
{
    return !text(Code, n).isEmpty() && number(Qty, n) != 0 && number(Rate, n) != 0;
}

void LineGrid::calc_totals()
{
    for (QLineEdit* t : total_boxes_)
        t->setText(QStringLiteral("0"));
    const int last = last_row();
    for (int k = 0; k <= last; ++k) {
        if (!counts(k))
            continue;
        // Each partial sum passes through the box's text.
        for (int i = 0; i < spec_.totals.size(); ++i)
            total_boxes_[i]->setText(num_str(val(total_boxes_[i]->text()) + number(spec_.totals[i].column, k)));
    }
    after_totals();
}

void LineGrid::after_totals()
{
    if (bill_amount_) {
        QLineEdit* amt = total_box(Amt);
        const double total = amt ? val(amt->text()) : 0;
        bill_amount_->setText(num_str(total - (discount_ ? val(discount_->text()) : 0)));
    }
    if (balance_ && bill_amount_)
        balance_->setText(num_str(val(bill_amount_->text()) - (advance_ ? val(advance_->text()) : 0)));
}

// ------------------------------------------------------------------------------------ events

bool LineGrid::row_is_filled(int n) const
{
    const QString name = text(Name, n);
    return !(spec_.trim_name_for_new_row ? name.trimmed() : name).isEmpty();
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

void LineGrid::code_lost_focus(int n)
{
    const LookupRule& rule = spec_.code_lookup;
    const QString typed = text(Code, n);
    if (rule.skip_blank && typed.trimmed().isEmpty())
        return;
    try {
        const auto item = find_item_by_code(rule.trim ? typed.trimmed() : typed, rule.company_only);
        if (!item)
            return;
        set_text(Name, n, item->name);
        if (rule.fill_rate)
            set_text(Rate, n, number_text(item->mrp));
    } catch (const data::DbError& e) {
        report_failure(e);
    }
}

void LineGrid::name_lost_focus(int n)
{
    const LookupRule& rule = spec_.name_lookup;
    const QString typed = text(Name, n);
    if (rule.skip_blank && typed.trimmed().isEmpty())
        return;
    try {
        const auto item = find_item_by_name(rule.trim ? typed.trimmed() : typed, rule.company_only);
        if (!item)
            return;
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
