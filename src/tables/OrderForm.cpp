#include "tables/OrderForm.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "tables/OrderLineGrid.h"
#include "tables/order_print.h"

using namespace orbisk;

OrderForm::OrderForm(Setup setup, QString report, QWidget* parent, GridFactory grid_factory)
    : DocumentForm(std::move(setup), parent, std::move(grid_factory)), report_(std::move(report))
{
}

OrderLineGrid* OrderForm::lines() const { return static_cast<OrderLineGrid*>(grid()); }

bool OrderForm::event(QEvent* e)
{
    keep_top_left(e);
    return DocumentForm::event(e);
}

DocumentStore::Lines OrderForm::line_values() const { return lines()->stored_lines(); }

void OrderForm::add_order_buttons()
{
    cmdSearch = new QPushButton(QStringLiteral("Sea&rch"), Frame2);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame2);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    ui::on_click(cmdPrint, [this] { guarded([this] { cmdPrint_Click(); }); });
    // Close, Retrive, Search (no action) and Print stand in one row after the mode buttons.
    place(cmdClose, 5400, 240, 1695, 495);
    place(cmdRetrive, 7080, 240, 1695, 495);
    place(cmdSearch, 8760, 240, 1695, 495);
    place(cmdPrint, 10440, 240, 1695, 495);
    setTabOrder(cmdCancel, cmdClose);
    setTabOrder(cmdClose, cmdRetrive);
    setTabOrder(cmdRetrive, cmdSearch);
    setTabOrder(cmdSearch, cmdPrint);
}

void OrderForm::fill_row0_lists()
{
    lines()->show_lists(0, true);
    grid()->set_text(LineGrid::Name, 0, QString());
    grid()->set_text(LineGrid::Code, 0, QString());
}

QString OrderForm::non_null(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

void OrderForm::RetriveData(const QString& entry_no)
{
    ui::msg_box(entry_no);
    DocumentForm::RetriveData(entry_no);
}

void OrderForm::cmdPrint_Click()
{
    // The data environment's launch sequence: the shared connection afresh, the command run
    // with the entry number, "No  record found" when it gives no row, else the designer.
    print_order_document(report_, txtEntryNo->text());
}
