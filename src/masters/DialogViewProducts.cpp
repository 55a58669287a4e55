/*
 * Lists the company's items in a paged grid and opens the chosen one in the item form. Typing in
 * either search box builds a new where clause on the shared column list and passes it to FillGrid,
 * which reopens the one model; the latest search therefore replaces the one before, and the two
 * boxes do not combine. A double-click reads the code from the current row, passes it to
 * frmCustomerProductList and unloads this window.
 */
#include "masters/DialogViewProducts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

#include "masters/frmCustomerProductList.h"
#include "platform/data/list_sql.h"
#include "platform/data/paged_model.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using ui::rect_twips;

namespace {
// Every query of the window reads these four columns, the code first, and the item's key,
// by which the grid reads on as it scrolls.
const QString kColumns = QStringLiteral("select ProdCode, ProdName, ProdType, MRP, ProdENum from CustomerProductList");
}  // namespace

DialogViewProducts::DialogViewProducts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DialogViewProducts"));
    setWindowTitle(QStringLiteral("Product List"));
    resize(ui::px(11400), ui::px(7500));

    Label1 = new QLabel(QStringLiteral("Search description "), this);
    Label1->setGeometry(rect_twips(120, 160, 1800, 375));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(rect_twips(1920, 120, 4200, 405));
    Label1->setBuddy(txtSearch);
    Label2 = new QLabel(QStringLiteral("Barcode"), this);
    Label2->setGeometry(rect_twips(6480, 160, 900, 375));
    txtBarcodeSearch = new QLineEdit(this);
    txtBarcodeSearch->setObjectName(QStringLiteral("txtBarcodeSearch"));
    txtBarcodeSearch->setGeometry(rect_twips(7440, 120, 3600, 405));
    Label2->setBuddy(txtBarcodeSearch);

    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(rect_twips(120, 660, 11160, 6720));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setDefaultSectionSize(ui::px(300));
    items_ = new data::PagedModel(this, kPageRows);
    auto text = [](const QVariant& v) { return v.isValid() ? v.toString() : QString(); };
    // The fifth selected column, ProdENum, is left out here because it serves only as the paging
    // key. MRP is blank for NULL, a formatted number when it converts, and the raw text otherwise.
    items_->set_columns({{QStringLiteral("ProdCode"), QStringLiteral("ProdCode"), text},
                         {QStringLiteral("ProdName"), QStringLiteral("ProdName"), text},
                         {QStringLiteral("ProdType"), QStringLiteral("ProdType"), text},
                         {QStringLiteral("MRP"), QStringLiteral("MRP"), [](const QVariant& v) {
                              bool ok = false;
                              const double d = v.toDouble(&ok);
                              return !v.isValid() ? QString() : ok ? ui::num_str(d) : v.toString();
                          }}});
    // Later pages are read while the grid scrolls, outside guarded, so the model needs its own way
    // to report a failure.
    items_->on_error([](const data::DbError& e) { ui::msg_box(e.text(), ui::Icon::Critical); });
    DataGrid1->setModel(items_);
    DataGrid1->setColumnWidth(0, ui::px(2400));
    DataGrid1->setColumnWidth(1, ui::px(4800));
    DataGrid1->setColumnWidth(2, ui::px(2100));

    ui::on_change(txtSearch, [this] { guarded([this] { txtSearch_Change(); }); });
    // Before the key changes the box: a scanner's closing Enter lists the scanned item.
    ui::on_key_press(txtBarcodeSearch, [this](int&) { guarded([this] { txtBarcodeSearch_KeyPress(); }); });
    ui::on_dbl_click(DataGrid1->viewport(), [this] { guarded([this] { DataGrid1_DblClick(); }); });

    guarded([this] { load(); });
}

bool DialogViewProducts::guarded(const std::function<void()>& step) { return guard_.run(step); }

void DialogViewProducts::load()
{
    // Top-left corner of the main window's client area; the registry makes the frame after
    // this, so the place is taken again when the window shows.
    move(0, 0);
    FillGrid(kColumns + QStringLiteral(" where CompanyCode = ?"), {company_code});
}

void DialogViewProducts::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show places the window; placed_ keeps a later show from undoing a move by the
    // user.
    if (!placed_) {
        placed_ = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->move(0, 0);
        else if (isWindow())
            move(0, 0);
    }
}

void DialogViewProducts::FillGrid(const QString& query, const QVariantList& params)
{
    // The first page now, the rest as the grid scrolls; the query's order is kept.
    items_->open(db_connection, query, params, QStringLiteral("ProdENum"), true);
    // Making the first row current gives DataGrid1_DblClick a valid index. An empty result has no
    // row to choose, which that handler answers with its message.
    if (items_->rowCount() > 0)
        DataGrid1->setCurrentIndex(items_->index(0, 0));
}

void DialogViewProducts::txtSearch_Change()
{
    // Both alternatives stay within the company; the typed text matches itself.
    const QString typed = txtSearch->text();
    // Once "soap" is found to be held by few items, typing on to "soap b" passes "soap" along and
    // the count can be skipped. A text held by many clears the memory, so the next search counts
    // again.
    const data::Condition holds = data::item_name_or_code_contains(*db_connection, company_code, typed, held_by_few_);
    held_by_few_ = holds.few ? typed : QString();
    FillGrid(kColumns + QStringLiteral(" where ") + holds.text + QStringLiteral(" order by ") + holds.order, holds.params);
}

// Runs on a key press with the text as it stood before that key. A scanner sending 4, 7, Enter
// queries for the empty text, then 4, then 47, so the last query holds the whole code. The match
// is exact after trimming.
void DialogViewProducts::txtBarcodeSearch_KeyPress()
{
    FillGrid(kColumns + QStringLiteral(" where CompanyCode = ? and ProdCode = ?"),
             {company_code, txtBarcodeSearch->text().trimmed()});
}

void DialogViewProducts::DataGrid1_DblClick()
{
    // -1 marks no current row and leads to an empty code, so a missing selection and a blank code
    // end in the same message.
    const int row = DataGrid1->currentIndex().isValid() ? DataGrid1->currentIndex().row() : -1;
    const QString code = row >= 0 ? items_->index(row, 0).data().toString().trimmed() : QString();
    if (code.isEmpty()) {
        ui::msg_box(QStringLiteral("data is not selected"));
        return;
    }
    auto* items = ui::show_window_as<frmCustomerProductList>(QStringLiteral("frmCustomerProductList"));
    if (items)
        items->fill_data(QStringLiteral("select * from CustomerProductList where CompanyCode = ? and ProdCode = ?"),
                         {company_code, code});
    // Comes last: the code was copied out of the model before, and nothing here touches the window
    // once it is unloaded.
    ui::unload(this);
}
