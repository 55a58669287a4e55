#include "tables/OrderLineGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <limits>

#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "session/session.h"

using namespace orbisk;

namespace {
const QString kTotalName = QStringLiteral("txtOrderLinesTotal");
}

void show_text_list(QComboBox* box, QAbstractItemModel* model)
{
    if (!box)
        return;
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    if (QLineEdit* e = box->lineEdit())
        e->setCompleter(nullptr);
    box->setModel(model ? model : new QStandardItemModel(0, 1, box));
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void OrderLineGrid::set_shared_lists(SharedTextList* codes, SharedTextList* names, const QStringList& code_items,
                                     const QStringList& name_items)
{
    if (code_items == codes->stringList() && name_items == names->stringList())
        return;
    QList<QPair<QComboBox*, QString>> shown;
    for (int k = 0; k <= last_row(); ++k)
        for (Column c : {Code, Name})
            if (auto* b = qobject_cast<QComboBox*>(box(c, k)); b && (b->model() == codes || b->model() == names))
                shown << qMakePair(b, b->currentText());
    codes->setStringList(code_items);
    names->setStringList(name_items);
    for (const auto& [b, text] : shown) {
        const QSignalBlocker block(b);
        b->setCurrentIndex(-1);
        b->setEditText(text);
    }
}

LineGrid::Layout OrderLineGrid::make_layout(const QRect& main, const QRect& viewport, const QRect& scrollbar, int inner_width,
                                        const QList<OrderColumn>& columns, int caption_top)
{
    Layout s;
    s.main = main;
    s.viewport = viewport;
    s.scrollbar = scrollbar;
    s.inner = QRect(0, 0, inner_width, 360);
    s.frame_margin = 0;
    s.frame_top_at_row0 = false;
    for (auto& c : s.columns)
        c.present = false;
    for (const OrderColumn& c : columns) {
        const bool enabled = c.column != SrNo && c.column != Amt;
        s.columns[c.column] = ColumnLayout{true, QRect(c.left, 0, c.width, c.height), true, enabled, enabled, false};
        // The captions stand in the grid area, over their columns of the viewport.
        s.captions << Caption{c.caption_name, c.caption,
                              QRect(viewport.x() + (c.caption_left >= 0 ? c.caption_left : c.left), caption_top,
                                    c.width, 300),
                              true, false};
    }
    // The total is the header's box; the grid keeps its own sum out of sight.
    s.totals = {{kTotalName, Amt, 0, 0}};
    s.total_label = QRect(0, 0, 0, 0);
    s.totals_top = 0;
    s.totals_height = 0;
    // Both look-ups as typed, over every company's items, bringing the rate.
    s.code_lookup = LookupRule{false, true, false, true};
    s.name_lookup = LookupRule{false, true, false, true};
    s.trim_name_for_new_row = false;
    s.max_rows = std::numeric_limits<int>::max();
    return s;
}

LineGrid::Layout OrderLineGrid::ticket_layout()
{
    Layout s = make_layout(QRect(0, 2160, 13575, 5595), QRect(120, 600, 13455, 5040), QRect(13080, 0, 375, 5040), 13095,
                       {{SrNo, QStringLiteral("lblSrNo"), QStringLiteral("Sr.No"), 120, 615},
                        {Name, QStringLiteral("lblProdName"), QStringLiteral("Product Name"), 960, 3375},
                        {Code, QStringLiteral("lblProdCode"), QStringLiteral("Product Code"), 4440, 2295},
                        {Qty, QStringLiteral("lblQty"), QStringLiteral("Qty"), 6960, 1815},
                        {Rate, QStringLiteral("lblRate"), QStringLiteral("Rate"), 8880, 1935},
                        {Amt, QStringLiteral("lblAmt"), QStringLiteral("Amount"), 10920, 2055}});
    s.names.arrays[Code] = QStringLiteral("cmbProductCode");
    return s;
}

OrderLineGrid::OrderLineGrid(QWidget* window, Layout layout)
    : LineGrid(window, std::move(layout)), items_(new ItemListModel(ItemListModel::Scope::AllCompanies, this)),
      codes_(new data::PagedModel(this, ItemListModel::kPage))
{
    codes_->set_shared(true);  // every row shows it: a box emptying its list leaves it alone
    codes_->set_columns({{QString(), QStringLiteral("ProdCode"), {}}});
    codes_->on_error([this](const data::DbError& e) { report_failure(e); });
    // The header's box shows the total; a grid with totals of its own shows them.
    if (QLineEdit* t = total_box(Amt); t && t->objectName() == kTotalName) {
        lblTotal->hide();
        t->hide();
    }
}

bool OrderLineGrid::counts(int n) const
{
    if (text(Name, n).isEmpty())
        return false;
    return !text(Code, n).isEmpty() || holds_stored_line(n);
}

void OrderLineGrid::mark_stored(int n, bool stored)
{
    if (n < 0)
        return;
    if (n >= int(stored_rows_.size()))
        stored_rows_.resize(n + 1, 0);
    stored_rows_[n] = stored ? 1 : 0;
}

void OrderLineGrid::clear_row0()
{
    mark_stored(0, false);
    if (auto* b = qobject_cast<QComboBox*>(box(Code, 0)); b && b->model() == codes_)
        show_code_list(b, nullptr);
    LineGrid::clear_row0();
}

QString OrderLineGrid::total_text() const
{
    // Each partial sum passes through the 15-digit text form, as it would through the box.
    QString sum = QStringLiteral("0");
    double read = 0;
    for (int k = 0; k <= last_row(); ++k) {
        if (!counts(k))
            continue;
        sum = ui::num_str(read + number(Amt, k));
        read = ui::val(sum);
    }
    return sum;
}

DocumentStore::Lines OrderLineGrid::stored_lines() const
{
    DocumentStore::Lines lines;
    lines.columns = {QStringLiteral("ProdSrNo"), QStringLiteral("ProdName"), QStringLiteral("ProdCode"),
                     QStringLiteral("ProdQty"),  QStringLiteral("ProdRate"), QStringLiteral("ProdAmt")};
    for (int k = 0; k <= last_row(); ++k)
        if (counts(k))
            lines.rows << QVariantList{text(SrNo, k), text(Name, k), text(Code, k),
                                       number(Qty, k), number(Rate, k), number(Amt, k)};
    return lines;
}

double OrderLineGrid::total() const { return ui::val(total_text()); }

void OrderLineGrid::after_totals()
{
    // Whatever the grid summed last, the header shows the sum of every counted row as the
    // boxes now hold them.
    if (total_box_ && !filling())
        total_box_->setText(total_text());
}

void OrderLineGrid::fill_row(int n, const data::Recordset& line)
{
    auto number = [&line](const char* column) {
        const QVariant v = line.field(QString::fromLatin1(column));
        return v.isValid() && !v.isNull() ? ui::num_str(v.toDouble()) : QString();
    };
    mark_stored(n, true);
    set_text(SrNo, n, line.text(QStringLiteral("ProdSrNo")));
    set_text(Name, n, line.text(QStringLiteral("ProdName")));
    set_text(Code, n, line.text(QStringLiteral("ProdCode")));
    set_text(Qty, n, number("ProdQty"));
    set_text(Rate, n, number("ProdRate"));
    // The stored amount replaces the one the quantity and rate give.
    set_text(Amt, n, number("ProdAmt"));
}

void OrderLineGrid::fill_done()
{
    if (refresh_pending_) {
        refresh_pending_ = false;
        try {
            refresh_lists();
        } catch (const data::DbError& e) {
            report_failure(e);
        }
    }
    // The rows were written without their change events: the total is summed once, over
    // every counted row.
    calc_totals();
}

void OrderLineGrid::refresh_lists()
{
    items_->refresh(db_connection, company_code);
    read_codes();
}

void OrderLineGrid::read_codes()
{
    // The boxes that show the codes keep their texts.
    QList<QPair<QComboBox*, QString>> shown;
    for (int k = 0; k <= last_row(); ++k)
        if (auto* b = qobject_cast<QComboBox*>(box(Code, k)); b && b->model() == codes_)
            shown << qMakePair(b, b->currentText());
    codes_->open(db_connection, QStringLiteral("select ProdCode, ProdENum from CustomerProductList order by ProdCode"),
                 {}, QStringLiteral("ProdENum"), true);
    for (const auto& [b, text] : shown) {
        const QSignalBlocker block(b);
        b->setCurrentIndex(-1);
        b->setEditText(text);
    }
}

void OrderLineGrid::show_code_list(QComboBox* box, QAbstractItemModel* model)
{
    if (!box)
        return;
    QLineEdit* edit = box->lineEdit();
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    // setModel hands the box's completer the model: the shared completer stays out of it.
    if (edit)
        edit->setCompleter(nullptr);
    box->setModel(model ? model : new QStandardItemModel(0, 1, box));
    box->setCurrentIndex(-1);
    box->setEditText(text);
    // A typed code completes from the items' codes.
    if (edit && model)
        edit->setCompleter(ui::item_completer(items_, 0));
}

void OrderLineGrid::show_lists(int n, bool refresh)
{
    if (refresh)
        refresh_lists();
    show_item_list(qobject_cast<QComboBox*>(box(Name, n)), items_, 1);
    show_code_list(qobject_cast<QComboBox*>(box(Code, n)), codes_);
}

void OrderLineGrid::drop_lists(int n)
{
    show_item_list(qobject_cast<QComboBox*>(box(Name, n)), nullptr, 1);
    show_code_list(qobject_cast<QComboBox*>(box(Code, n)), nullptr);
}

void OrderLineGrid::fill_lists(int n)
{
    // A new row offers every item; while a document is being filled the items are read
    // again once, when the rows are written.
    mark_stored(n, false);  // a new row
    if (filling())
        refresh_pending_ = true;
    show_lists(n, !filling());
    set_text(Code, n, QString());
    set_text(Name, n, QString());
}

void OrderLineGrid::qty_lost_focus(int n)
{
    if (text(Qty, n) == QStringLiteral("0")) {
        ui::msg_box(QStringLiteral("Qty Can not be zero"));
        focus_box(Qty, n);
    }
}

void OrderLineGrid::rate_lost_focus(int n)
{
    if (text(Rate, n).isEmpty()) {
        ui::msg_box(QStringLiteral("Product Rate can not be null"));
        focus_box(Rate, n);
    } else if (n < last_row()) {
        focus_box(Name, n + 1);
    }
}
