/*
 * Adds to the document pattern what the order windows have in common: shared messages and table
 * rules, the Search and Print buttons, and access to the grid as an OrderLineGrid. A window passes
 * the result of shared_setup to the constructor, then calls add_order_buttons and fill_row0_lists
 * at its own moments. Stored lines come from the grid through line_values, while printing works
 * from the entry number alone.
 */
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

DocumentForm::Setup OrderForm::shared_setup(QString name, DocumentStore::Tables tables, LineGrid::Layout grid,
                                           QString saved, QString delete_failed, QString list_window)
{
    Setup s;
    s.name = std::move(name);
    s.tables = std::move(tables);
    // Both order windows keep their lines under this column name, the same one that OrderLineGrid
    // reads and writes.
    s.tables.shown_line_column = QStringLiteral("ProdName");
    s.tables.keep_unshown_lines = true;
    s.grid = std::move(grid);
    s.texts.saved = std::move(saved);
    s.texts.updated = QStringLiteral("Sales Entry Updated succussfully");
    s.texts.updated_icon = ui::Icon::Information;
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to delete Sales Entry ");
    s.texts.deleted = QStringLiteral(" Data deleted successfully");
    s.texts.delete_failed = std::move(delete_failed);
    s.texts.select_edit = QStringLiteral("Select Data  To Edit");
    s.texts.select_delete = QStringLiteral("Select Data  To Delete");
    s.texts.not_found = QStringLiteral("Data Not Found");
    s.unique_numbers = false;  // the user may repeat a number
    s.list_window = std::move(list_window);
    return s;
}

// The cast is unchecked and relies on the factory given to the constructor having built an
// OrderLineGrid.
OrderLineGrid* OrderForm::lines() const { return static_cast<OrderLineGrid*>(grid()); }

bool OrderForm::event(QEvent* e)
{
    keep_top_left(e);
    return DocumentForm::event(e);
}

// Rows that the grid does not count are left out: a row needs a name, and also a code unless it
// came from a stored line.
DocumentStore::Lines OrderForm::line_values() const { return lines()->stored_lines(); }

void OrderForm::add_order_buttons()
{
    // The ampersand marks the shortcut letter: Alt+R here, Alt+P for Print.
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
    // Each call links one pair, so the calls have to follow the chain from Cancel to Print in this
    // order.
    setTabOrder(cmdCancel, cmdClose);
    setTabOrder(cmdClose, cmdRetrive);
    setTabOrder(cmdRetrive, cmdSearch);
    setTabOrder(cmdSearch, cmdPrint);
}

void OrderForm::fill_row0_lists()
{
    // Reads the items again. The code box keeps its text when its list is replaced, so the two
    // boxes are emptied explicitly afterwards.
    lines()->show_lists(0, true);
    grid()->set_text(LineGrid::Name, 0, QString());
    grid()->set_text(LineGrid::Code, 0, QString());
}

// A default QString is null, whereas "" is empty but not null. Null becomes "", and other texts
// pass through unchanged.
QString OrderForm::non_null(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

void OrderForm::RetriveData(const QString& entry_no)
{
    // Comes before the retrieve, so the number is shown even when no such order is then found.
    ui::msg_box(entry_no);
    DocumentForm::RetriveData(entry_no);
}

// Only the report name and the entry number are handed over; changes on screen that are not yet
// saved are not passed along.
void OrderForm::cmdPrint_Click()
{
    // The data environment's launch sequence: the shared connection afresh, the command run
    // with the entry number, "No  record found" when it gives no row, else the designer.
    print_order_document(report_, txtEntryNo->text());
}
