#include "masters/DialogViewProducts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>

#include "masters/frmCustomerProductList.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using ui::rect_twips;

namespace {
// Every query of the window reads these four columns, the code first.
const QString kColumns = QStringLiteral("select ProdCode, ProdName, ProdType, MRP from CustomerProductList");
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

    DataGrid1 = new QTableWidget(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(rect_twips(120, 660, 11160, 6720));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setDefaultSectionSize(ui::px(300));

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
    rs_.open(query, db_connection, params, data::CursorType::Static, data::LockType::BatchOptimistic);
    DataGrid1->clear();
    DataGrid1->setColumnCount(rs_.field_count());
    QStringList headers;
    for (int i = 0; i < rs_.field_count(); ++i)
        headers << rs_.field_name(i);
    DataGrid1->setHorizontalHeaderLabels(headers);
    DataGrid1->setRowCount(rs_.record_count());
    int row = 0;
    for (rs_.move_first(); !rs_.eof(); rs_.move_next(), ++row)
        for (int c = 0; c < rs_.field_count(); ++c) {
            const QVariant v = rs_.field(c);
            QString text = v.toString();
            if (v.isValid() && c == 3) {
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (ok)
                    text = ui::num_str(d);
            }
            DataGrid1->setItem(row, c, new QTableWidgetItem(text));
        }
    if (DataGrid1->columnCount() == 4) {
        DataGrid1->setColumnWidth(0, ui::px(2400));
        DataGrid1->setColumnWidth(1, ui::px(4800));
        DataGrid1->setColumnWidth(2, ui::px(2100));
    }
    if (row > 0)
        DataGrid1->setCurrentCell(0, 0);
}

void DialogViewProducts::txtSearch_Change()
{
    const QString pattern = QLatin1Char('%') + txtSearch->text() + QLatin1Char('%');
    // Both alternatives stay within the company.
    FillGrid(kColumns + QStringLiteral(" where CompanyCode = ? and (ProdName like ? or ProdCode like ?) order by ProdName"),
             {company_code, pattern, pattern});
}

void DialogViewProducts::txtBarcodeSearch_KeyPress()
{
    FillGrid(kColumns + QStringLiteral(" where CompanyCode = ? and ProdCode = ?"),
             {company_code, txtBarcodeSearch->text().trimmed()});
}

void DialogViewProducts::DataGrid1_DblClick()
{
    const int row = DataGrid1->currentRow();
    QTableWidgetItem* cell = row >= 0 ? DataGrid1->item(row, 0) : nullptr;
    const QString code = cell ? cell->text().trimmed() : QString();
    if (code.isEmpty()) {
        ui::msg_box(QStringLiteral("data is not selected"));
        return;
    }
    auto* items = ui::show_window_as<frmCustomerProductList>(QStringLiteral("frmCustomerProductList"));
    if (items)
        items->fill_data(QStringLiteral("select * from CustomerProductList where CompanyCode = ? and ProdCode = ?"),
                         {company_code, code});
    ui::unload(this);
}
