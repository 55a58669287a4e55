// The kitchen order ticket window and its list: tickets typed on the order grid, numbered in
// one series, saved, brought back from the list, changed, deleted and printed; the grid's
// checks, totals and scrolling; a write the database refuses.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include "lists.h"
#include "orders_support.h"
#include "platform/ui/registry.h"
#include "rows.h"
#include "session/session.h"
#include "tables/FrmPurchaseOrder.h"
#include "tables/OrderLineGrid.h"

using namespace orbisk;
using namespace orders_test;
using test::child;

namespace {

// Drives the ticket window through its own widgets against a test database and compares what the
// boxes, the message log and the tables PO_Header_Tbl and PO_Details_Tbl hold afterwards. Tickets
// come in two ways: typed with start_ticket and line_by_name, or written straight into the tables
// with add_ticket and add_line and then shown with RetriveData. The tests share the pointer w, set
// in init, so a test that closes and reopens the window has to set w again before it looks up
// controls. The message log is shared too, and is cleared wherever only the next step's messages
// count.
const QString kWindow = QStringLiteral("FrmPurchaseOrder");
const QString kList = QStringLiteral("Dialog_PORetrive");
const QString kSaved = QStringLiteral("Purchase Order Entry Done succussfully");
const QString kUpdated = QStringLiteral("Sales Entry Updated succussfully");
const QString kAskDelete = QStringLiteral("Are you sure  you want to delete Sales Entry ");
const QString kDeleted = QStringLiteral(" Data deleted successfully");

// Writes a header straight into the table, without the window, and returns its key, which add_line
// and RetriveData take. The key is not po_no: the number is what the user sees, the key links
// header and lines.
qint64 add_ticket(int po_no, const QString& customer = "ANIL", const QString& company = "TOLO",
                  const QString& reg = QString())
{
    // Names and values pair up by position. The amount 999 fits no lines used here, so a total
    // such as 130 read later must have been worked out from the lines and not taken from this
    // header.
    return test::insert(QStringLiteral("PO_Header_Tbl"),
                        {"CompanyCode", "RegisterName", "CustName", "PoAmount", "PoNo", "PoDate"},
                        {company, reg, customer, 999, po_no, QDate(2026, 4, 2)});
}

// Stores one line under a header key. The amount is worked out here, so quantity 2 at rate 50 is
// stored with 100. The header's PoAmount is not touched.
void add_line(qint64 key, const QString& sr, const QString& name, const QString& code, double qty, double rate)
{
    test::insert(QStringLiteral("PO_Details_Tbl"), {"POENum", "ProdSrNo", "ProdName", "ProdCode", "ProdQty", "ProdRate", "ProdAmt"},
                 {key, sr, name, code, qty, rate, qty * rate});
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for the slot of the same name. The helpers above the slots section are not slots, so they are
// not run by themselves. init and cleanup surround each test, and each data row as well, so no
// ticket is left over from one row to the next.
class TestOrdersTicket : public QObject, test::Controls<FrmPurchaseOrder> {
    Q_OBJECT

    void start_ticket(const QString& customer = "ANIL")
    {
        // Both frames are disabled while the window only browses, so Add has to come before
        // anything is typed.
        test::click(button("cmdAdd"));
        test::type(c("cmbCustName"), customer);
    }
    // A line typed by its name: the look-up brings the code and the rate, then the quantity.
    void line_by_name(int row, const QString& name, const QString& qty)
    {
        // Row n + 1 comes into being when the quantity of a named last row is entered, so rows
        // have to be typed in order from 0.
        test::type(combo("cmbProdName", row), name);
        test::type(box("txtProdQty", row), qty);
        // Ends with the focus in the rate box. A test that moves on from there leaves a filled
        // rate, which sends the focus to the next row's name whatever control was asked for.
        test::focus(box("txtProdRate", row));
    }
    // Takes the newest ticket to be the one with the highest key. With no ticket at all max()
    // gives null, which reads as 0.
    qint64 saved_key() { return test::scalar("select max(POENum) from PO_Header_Tbl").toLongLong(); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        // The order counts: the tables are emptied first, then the session is signed in and the
        // master data stored, and only then is the window opened, so that its lists find the
        // customers and items.
        test::reset_database();
        test::sign_in();
        test::add_customer("ANIL");
        // BINA and CHEESE belong to XYZ while tickets are saved for TOLO, so a list that kept to
        // one company would lose them and fail the list checks.
        test::add_customer("BINA", "XYZ");
        add_item("A1", "APPLE", 50);
        add_item("B2", "BREAD", 20);
        add_item("C3", "CHEESE", 12.5, "XYZ");
        w = test::open_as<FrmPurchaseOrder>(kWindow);
        // When this fails, Qt Test skips the test itself, so no test body runs with a null w.
        QVERIFY(w);
        // Many tests compare the whole message log, so whatever opening the window left in it has
        // to go.
        test::messages().clear();
    }
    void cleanup()
    {
        // Runs after a failed test as well. A test that stops halfway therefore cannot leave a
        // window open, or a table still refusing writes, for the next one.
        test::close_windows();
        test::allow_all();
    }

    // ------------------------------------------------------------------ opening

    void opens_browsing_with_one_row()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("K.O.T"));
        QCOMPARE(shown_buttons(w), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive", "cmdSearch",
                                                 "cmdPrint"}));
        QVERIFY(!c("Frame1")->isEnabled());
        QVERIFY(!c("frame_out_prod")->isEnabled());
        QCOMPARE(box("txtProdSrNo", 0)->text(), QStringLiteral("1"));
        QVERIFY(c<QComboBox>("cmbProductCode(0)"));
        // A single row fits in the view, so there is nothing to scroll. The step of 360 is the
        // height of one row in twips, the unit the long-ticket test counts in.
        QCOMPARE(c<QScrollBar>("ProdScrollbar")->maximum(), 0);
        QCOMPARE(c<QScrollBar>("ProdScrollbar")->singleStep(), 360);
        QVERIFY(!c("txtPoNo")->isEnabled());
        QVERIFY(!c("txtPOAmount")->isEnabled());
        // isVisibleTo asks whether the control would show if w were shown, so the answer does not
        // depend on w being on screen.
        QVERIFY(!c("cmbPoReg")->isVisibleTo(w));
        QVERIFY(!c("txtEntryNo")->isVisibleTo(w));
        // every item of every company, the names in name order, the codes in code order
        QCOMPARE(items(combo("cmbProdName", 0)), (QStringList{"APPLE", "BREAD", "CHEESE"}));
        QCOMPARE(items(combo("cmbProductCode", 0)), (QStringList{"A1", "B2", "C3"}));
        // The look-up throws when no control has the name, so the exception is the proof that
        // these columns do not exist in row 0.
        for (const char* hidden : {"txtProdDisPer", "txtProdTaxVal", "txtNarration"})
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, c(el(hidden, 0)));
    }

    void the_codes_are_listed_in_code_order()
    {
        // The window from init was opened before these two items existed, so it is closed and
        // opened again to list them.
        test::close_windows();
        add_item("0Z", "ZUCCHINI", 8);
        add_item("B1", "BUN", 4);
        w = test::open_as<FrmPurchaseOrder>(kWindow);
        // The two lists hold the same five items in different orders: ZUCCHINI is last by name
        // while its code 0Z is first. A position in one list therefore says nothing about the
        // other.
        const QStringList names{"APPLE", "BREAD", "BUN", "CHEESE", "ZUCCHINI"};
        const QStringList codes{"0Z", "A1", "B1", "B2", "C3"};
        QCOMPARE(items(combo("cmbProdName", 0)), names);
        QCOMPARE(items(c<QComboBox>("cmbProductCode(0)")), codes);
        // A new row, and row 0 after leaving the customer box, offer the same.
        start_ticket();
        test::focus(box("txtProdQty", 0));
        QCOMPARE(items(combo("cmbProdName", 0)), names);
        QCOMPARE(items(c<QComboBox>("cmbProductCode(0)")), codes);
        line_by_name(0, "BUN", "2");
        QCOMPARE(c<QComboBox>("cmbProductCode(0)")->currentText(), QStringLiteral("B1"));
        test::focus(box("txtProdQty", 0));
        QCOMPARE(items(combo("cmbProdName", 1)), names);
        QCOMPARE(items(c<QComboBox>("cmbProductCode(1)")), codes);
        // Picking a code from the list brings its item.
        auto* code1 = c<QComboBox>("cmbProductCode(1)");
        // 0Z stands at position 0 of the codes. Were that position used in the list of names, the
        // row would get APPLE at 50 instead of ZUCCHINI at 8.
        test::choose(code1, "0Z");
        test::focus(box("txtProdQty", 1));
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QStringLiteral("ZUCCHINI"));
        QCOMPARE(box("txtProdRate", 1)->text(), QStringLiteral("8"));
    }

    void the_hidden_menu_entry_opens_it()
    {
        // Without this the window from init would still be loaded, and the last check would pass
        // even if the menu entry did nothing. w is not used again in this test.
        test::close_windows();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* entry = child<QAction>(mdi, "mnuKOT");
        // Hidden, so Qt reports it disabled; the window is registered, so it opens.
        QVERIFY(!entry->isVisible());
        test::trigger(entry);
        QVERIFY(qobject_cast<FrmPurchaseOrder*>(ui::loaded_window(kWindow)));
    }

    // ------------------------------------------------------------------ numbering

    void add_numbers_in_one_series_data()
    {
        // The numbers are those of tickets already stored; expected is the text the number box
        // shows after Add.
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no ticket") << QList<int>{} << "1";
        QTest::newRow("1 to 7, several companies and registers") << QList<int>{1, 2, 3, 4, 5, 6, 7} << "8";
    }
    void add_numbers_in_one_series()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, expected);
        // Spreads the tickets: odd numbers go to TOLO and even ones to XYZ, and 3 and 6 carry a
        // register while the others have none. The next number still follows on from all seven and
        // is 8.
        for (int n : numbers)
            add_ticket(n, "ANIL", n % 2 ? "TOLO" : "XYZ", n % 3 ? QString() : QStringLiteral("PO Register 2013-14"));
        test::click(button("cmdAdd"));
        QCOMPARE(c<QLineEdit>("txtPoNo")->text(), expected);
        // The number is given as soon as Add is pressed and cannot be typed over, which is why
        // entry starts at the customer.
        QVERIFY(!c("txtPoNo")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), c("cmbCustName"));
        QCOMPARE(shown_buttons(w), (QStringList{"cmdSave", "cmdCancel", "cmdClose", "cmdRetrive", "cmdSearch", "cmdPrint"}));
    }

    // ------------------------------------------------------------------ a ticket's life

    void a_ticket_is_saved_reopened_updated_and_deleted()
    {
        // The steps build on each other: the key and lines saved in the first part are reopened,
        // changed and deleted in the later ones.
        start_ticket();
        w->dtpPoDate->setDate(QDate(2026, 5, 6));
        // The look-up brings code A1 and rate 50, so quantity 2 makes the amount 100.
        line_by_name(0, "APPLE", "2");
        QCOMPARE(c<QComboBox>("cmbProductCode(0)")->currentText(), QStringLiteral("A1"));
        QCOMPARE(box("txtProdRate", 0)->text(), QStringLiteral("50"));
        QCOMPARE(box("txtProdAmt", 0)->text(), QStringLiteral("100"));
        // leaving a filled rate goes to the next row's name
        test::focus(c("cmbCustName"));
        QCOMPARE(QApplication::focusWidget(), combo("cmbProdName", 1));
        line_by_name(1, "CHEESE", "3");  // another company's item
        // 2 x 50 for APPLE and 3 x 12.5 for CHEESE: 100 + 37.5 = 137.5.
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("137.5"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        const qint64 key = saved_key();
        // Saving puts the new key into the entry number box, which is hidden from the user. It is
        // the same key that links the stored lines to the header.
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString::number(key));
        const auto h = test::rows("select CompanyCode, RegisterName, CustName, PoAmount, PoNo, PoDate from PO_Header_Tbl");
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0][0].toString(), QStringLiteral("TOLO"));
        QVERIFY(!h[0][1].isNull());  // an empty register is stored as an empty text
        QCOMPARE(h[0][1].toString(), QString());
        QCOMPARE(h[0][2].toString(), QStringLiteral("ANIL"));
        QCOMPARE(h[0][3].toDouble(), 137.5);
        QCOMPARE(h[0][4].toInt(), 1);
        QCOMPARE(data::to_date(h[0][5]), QDate(2026, 5, 6));
        // Each stored line reads as serial number, name, code, quantity, rate and amount, joined
        // by bars. The empty third row that the grid added is not among them.
        QCOMPARE(stored_lines("PO_Details_Tbl", "POENum", key),
                 (QStringList{"1|APPLE|A1|2|50|100", "2|CHEESE|C3|3|12.5|37.5"}));
        QCOMPARE(shown_buttons(w), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive", "cmdSearch",
                                                 "cmdPrint"}));

        // reopened from the list
        test::click(button("cmdRetrive"));
        // Opening the list closes the ticket window, so w must not be used from here until it is
        // set again below.
        QVERIFY(!ui::loaded_window(kWindow));
        QWidget* list = ui::loaded_window(kList);
        QVERIFY(list);
        auto* view = child<QTreeView>(list, "ListView1");
        QCOMPARE(test::headings(view), (QStringList{"Entry No", "Doc No", "Bill No", "Supplier Name"}));
        // With no column given the texts are those of the first column, Entry No, which holds the
        // key and not the ticket number.
        QCOMPARE(test::list_texts(view), QStringList{QString::number(key)});
        QCOMPARE(test::cell_text(view, 0, 2), QString());
        QCOMPARE(test::cell_text(view, 0, 3), QStringLiteral("ANIL"));
        // Cleared before the double-click because showing a ticket puts its key up as a message,
        // and that message is checked next.
        test::messages().clear();
        test::dbl_click_row(view, 0);
        QVERIFY(!ui::loaded_window(kList));
        // The list opens a new ticket window, and the control look-ups go through w, so w has to
        // point at the new one.
        w = qobject_cast<FrmPurchaseOrder*>(ui::loaded_window(kWindow));
        QVERIFY(w);
        QCOMPARE(test::messages().texts(), QStringList{QString::number(key)});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(c<QLineEdit>("txtPoNo")->text(), QStringLiteral("1"));
        QCOMPARE(c<QComboBox>("cmbCustName")->currentText(), QStringLiteral("ANIL"));
        QCOMPARE(w->dtpPoDate->date(), QDate(2026, 5, 6));
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QStringLiteral("CHEESE"));
        QCOMPARE(box("txtProdAmt", 1)->text(), QStringLiteral("37.5"));
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("137.5"));
        QVERIFY(!c("Frame1")->isEnabled());

        // changed: the customer stays, a quantity changes, a row is added
        test::messages().clear();
        test::click(button("cmdEdit"));
        // A ticket being edited keeps its customer: the box is locked while the grid can be
        // changed.
        QVERIFY(!c("cmbCustName")->isEnabled());
        QCOMPARE(shown_buttons(w), (QStringList{"cmdUpdate", "cmdCancel", "cmdClose", "cmdRetrive", "cmdSearch", "cmdPrint"}));
        test::retype(box("txtProdQty", 0), "4");
        test::focus(box("txtProdQty", 1));  // row 1 is the last with a name: row 2 comes
        line_by_name(2, "BREAD", "1");
        // 4 x 50 + 3 x 12.5 + 1 x 20 = 200 + 37.5 + 20 = 257.5.
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("257.5"));
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(stored_lines("PO_Details_Tbl", "POENum", key),
                 (QStringList{"1|APPLE|A1|4|50|200", "2|CHEESE|C3|3|12.5|37.5", "3|BREAD|B2|1|20|20"}));
        QCOMPARE(test::scalar("select PoAmount from PO_Header_Tbl").toDouble(), 257.5);
        // The update changes the existing header under the same key. A second header would mean
        // that it had been saved as a new ticket.
        QCOMPARE(count("PO_Header_Tbl"), 1);

        // deleted after the question
        test::messages().clear();
        // The question is asked during the click, so its answer has to be waiting beforehand.
        test::messages().answer(true);
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().texts(), (QStringList{kAskDelete, kDeleted}));
        QCOMPARE(test::messages().seen[0].icon, ui::Icon::Question);
        QCOMPARE(count("PO_Header_Tbl"), 0);
        // The lines have to go with the header. Any that stayed would belong to a key without a
        // ticket.
        QCOMPARE(count("PO_Details_Tbl"), 0);
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString());
        QVERIFY(!c("Frame1")->isEnabled());
    }

    void a_typed_customer_is_stored_as_typed_data()
    {
        // AN begins the stored name ANIL, and "an" does so only when case is ignored. Both would
        // turn into ANIL if the box completed or matched what was typed.
        QTest::addColumn<QString>("typed");
        QTest::newRow("the beginning of a customer") << "AN";
        QTest::newRow("in small letters") << "an";
        QTest::newRow("a customer whole") << "ANIL";
    }
    void a_typed_customer_is_stored_as_typed()
    {
        QFETCH(QString, typed);
        start_ticket(typed);
        // The focus leaves the customer box here, so a completion made on leaving would show in
        // the check that follows.
        test::focus(combo("cmbProdName", 0));
        QCOMPARE(c<QComboBox>("cmbCustName")->currentText(), typed);
        // The list still offers both customers, so the typed text does not narrow it.
        QCOMPARE(items(c<QComboBox>("cmbCustName")), (QStringList{"ANIL", "BINA"}));
        line_by_name(0, "APPLE", "1");
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::scalar("select CustName from PO_Header_Tbl").toString(), typed);
    }

    void a_reopened_ticket_is_updated_whole_data()
    {
        QTest::addColumn<QVariant>("no_name");  // the name of the line stored without one
        // A default QVariant is stored as null, while the other row stores a text of length zero.
        // The database keeps the two apart, and the update has to cope with both.
        QTest::newRow("an empty name") << QVariant(QStringLiteral(""));
        QTest::newRow("no name at all") << QVariant();
    }
    void a_reopened_ticket_is_updated_whole()
    {
        QFETCH(QVariant, no_name);
        const qint64 key = add_ticket(1);
        // The second ticket is there only to be left alone. An update that rewrote lines without
        // looking at the key would disturb it.
        const qint64 other = add_ticket(2);
        add_line(key, "1", "APPLE", "A1", 2, 50);
        // Written without add_line because that takes a QString for the name and here the name may
        // be null.
        test::insert(QStringLiteral("PO_Details_Tbl"), {"POENum", "ProdSrNo", "ProdName", "ProdCode", "ProdQty", "ProdRate", "ProdAmt"},
                     {key, "2", no_name, "B2", 1, 20, 20});  // a code without a name: not shown
        add_line(key, "3", "LOOSE TEA", "", 3, 10);           // a name without a code: shown
        add_line(other, "1", "BREAD", "B2", 1, 20);
        w->RetriveData(QString::number(key));
        // Three lines are stored and two are shown. A reopened ticket also gets no empty last row
        // until someone edits it.
        QCOMPARE(w->grid()->row_count(), 2);
        QCOMPARE(combo("cmbProdName", 0)->currentText(), QStringLiteral("APPLE"));
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QStringLiteral("LOOSE TEA"));
        QCOMPARE(c<QComboBox>("cmbProductCode(1)")->currentText(), QString());
        // The shown row keeps its stored serial number 3 although it is the second row on screen,
        // so numbers are not dealt out again on reopening.
        QCOMPARE(box("txtProdSrNo", 1)->text(), QStringLiteral("3"));
        // The amount of the lines shown.
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("130"));

        // No box is changed between Edit and Update, so a difference in the stored lines could
        // come only from the update itself.
        test::click(button("cmdEdit"));
        test::messages().clear();
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        // Every line still there: the one not shown untouched, the shown ones written again.
        QStringList lines = stored_lines("PO_Details_Tbl", "POENum", key);
        QCOMPARE(lines, (QStringList{"2|" + no_name.toString() + "|B2|1|20|20", "1|APPLE|A1|2|50|100", "3|LOOSE TEA||3|10|30"}));
        // A null name and an empty one both read as an empty text in the list above, so only this
        // count shows that a null stayed null.
        QCOMPARE(test::scalar("select count(*) from PO_Details_Tbl where POENum = ? and ProdName is null", {key}).toInt(),
                 no_name.isNull() ? 1 : 0);
        // The 999 stored by add_ticket gives way to 2 x 50 + 3 x 10 = 130. The 20 of the line not
        // shown is not added in.
        QCOMPARE(test::scalar("select PoAmount from PO_Header_Tbl where POENum = ?", {key}).toDouble(), 130.0);
        QCOMPARE(stored_lines("PO_Details_Tbl", "POENum", other), QStringList{"1|BREAD|B2|1|20|20"});

        // A new ticket after it: a row typed with a name and no code is not stored.
        start_ticket();
        // HOME MADE is no stored item, so the look-up leaves the code empty. That differs from
        // LOOSE TEA above, which was already stored without a code and is written back on update.
        test::type(combo("cmbProdName", 0), "HOME MADE");
        test::type(box("txtProdQty", 0), "1");
        test::type(box("txtProdRate", 0), "5");
        test::focus(c("cmbCustName"));
        test::messages().clear();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        // The save still reports success: the header is stored, with no lines under it.
        QCOMPARE(stored_lines("PO_Details_Tbl", "POENum", saved_key()), QStringList{});
    }

    void a_ticket_without_lines_is_deleted()
    {
        // Deleting must not depend on finding lines, so a header that stands alone gets the same
        // question and the same closing message.
        const qint64 key = add_ticket(3);
        w->RetriveData(QString::number(key));
        test::messages().clear();
        test::messages().answer(true);
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().texts(), (QStringList{kAskDelete, kDeleted}));
        QCOMPARE(count("PO_Header_Tbl"), 0);
    }

    // ------------------------------------------------------------------ checks

    void checks_show_their_messages_data()
    {
        // how picks the branch that brings the message about. The icon travels as an int and is
        // compared as one.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("save without customer") << "save" << "Select Supplier From Supplier List" << int(ui::Icon::None);
        QTest::newRow("update without number") << "no number" << "PO Number Can Not Blank" << int(ui::Icon::Information);
        QTest::newRow("update without customer") << "no customer" << "Select Customer From Customer List"
                                                 << int(ui::Icon::None);
        QTest::newRow("edit with nothing shown") << "edit" << "Select Data  To Edit" << int(ui::Icon::Information);
        QTest::newRow("delete with nothing shown") << "delete" << "Select Data  To Delete" << int(ui::Icon::Information);
        QTest::newRow("a key without a ticket") << "gone" << "Data Not Found" << int(ui::Icon::Information);
    }
    void checks_show_their_messages()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Holds the message of the check itself. Branches that show a ticket first put its key in
        // front, because RetriveData reports the key before anything else happens.
        QStringList expected{message};
        if (how == "save") {
            test::click(button("cmdAdd"));
            test::click(button("cmdSave"));
            QCOMPARE(QApplication::focusWidget(), c("cmbCustName"));
        } else if (how == "no number" || how == "no customer") {
            // a ticket stored by an older program without a number, or without a customer
            const qint64 key = how == "no number" ? test::insert("PO_Header_Tbl", {"CompanyCode", "CustName"}, {"TOLO", "ANIL"})
                                                  : test::insert("PO_Header_Tbl", {"CompanyCode", "PoNo"}, {"TOLO", 4});
            w->RetriveData(QString::number(key));
            test::click(button("cmdEdit"));
            test::click(button("cmdUpdate"));
            expected.prepend(QString::number(key));
        } else if (how == "edit") {
            test::click(button("cmdEdit"));
            QVERIFY(!c("cmbCustName")->isEnabled());
        } else if (how == "delete") {
            test::click(button("cmdDelete"));
        } else {
            // No ticket is stored in this case, so key 77 finds nothing. The key is still reported
            // before the message that the data was not found.
            w->RetriveData(QStringLiteral("77"));
            expected.prepend(QStringLiteral("77"));
        }
        QCOMPARE(test::messages().texts(), expected);
        QCOMPARE(int(test::messages().last_icon()), icon);
        QCOMPARE(count("PO_Details_Tbl"), 0);
        // The two update cases store a header of their own, so the count of headers is checked
        // only for the refused save.
        if (how == "save")
            QCOMPARE(count("PO_Header_Tbl"), 0);
    }

    void the_grid_checks_quantity_and_rate_data()
    {
        // An empty message means that none is expected. The two boxes differ: a quantity of 0 is
        // reported and an empty one is not, while for the rate it is the other way round.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity 0") << "txtProdQty" << "0" << "Qty Can not be zero";
        QTest::newRow("quantity 0.0") << "txtProdQty" << "0.0" << "";
        QTest::newRow("quantity empty") << "txtProdQty" << "" << "";
        QTest::newRow("rate empty") << "txtProdRate" << "" << "Product Rate can not be null";
        QTest::newRow("rate 0") << "txtProdRate" << "0" << "";
        QTest::newRow("a letter") << "txtProdQty" << "2x" << "Enter number";
    }
    void the_grid_checks_quantity_and_rate()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        start_ticket();
        // The fetched variable box hides the helper of the same name inside this function, so the
        // control is looked up by its full indexed name, such as txtProdQty(0).
        auto* b = c<QLineEdit>(box + "(0)");
        test::type(b, text);
        // Asks for the customer box to make the focus leave b, which is when the grid checks it.
        // After a refused value the focus has to be back in b.
        test::focus(c("cmbCustName"));
        QCOMPARE(test::messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (message != "Enter number" && !message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), b);
    }

    void a_row_is_worked_out_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("2 x 12.5") << "2" << "12.5" << "25";
        // In binary floating point 3 x 0.1 comes out slightly above 0.3. The box has to show 0.3
        // without that tail.
        QTest::newRow("3 x 0.1") << "3" << "0.1" << "0.3";
        QTest::newRow("no quantity") << "" << "7" << "0";
        // The text is read up to the second point, so 1.2.3 counts as 1.2 and gives 12 at a rate
        // of 10.
        QTest::newRow("two points") << "1.2.3" << "10" << "12";
    }
    void a_row_is_worked_out()
    {
        QFETCH(QString, qty);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        start_ticket();
        // The rate goes in before the quantity, and the amount is read without leaving the
        // quantity box. No item is named, so the amount does not depend on one.
        test::type(box("txtProdRate", 0), rate);
        test::type(box("txtProdQty", 0), qty);
        QCOMPARE(box("txtProdAmt", 0)->text(), amount);
    }

    void rows_are_added_by_a_named_last_row()
    {
        start_ticket();
        // Entering the quantity box is what adds a row, and only when the last row has a name. Row
        // 0 has none yet.
        test::focus(box("txtProdQty", 0));
        QCOMPARE(w->lines()->row_count(), 1);  // no name: no row
        test::type(combo("cmbProdName", 0), "UNKNOWN");
        test::focus(box("txtProdQty", 0));
        QCOMPARE(w->lines()->row_count(), 2);
        QCOMPARE(QApplication::focusWidget(), box("txtProdQty", 0));
        QCOMPARE(box("txtProdSrNo", 1)->text(), QStringLiteral("2"));
        QCOMPARE(items(combo("cmbProdName", 1)), (QStringList{"APPLE", "BREAD", "CHEESE"}));
        // Goes out and back in to show that a second visit adds nothing: the last row is now row
        // 1, and that one has no name.
        test::focus(box("txtProdRate", 0));
        test::focus(box("txtProdQty", 0));
        QCOMPARE(w->lines()->row_count(), 2);
        // a name that is no item changes neither code nor rate, and the row is not counted
        QCOMPARE(c<QComboBox>("cmbProductCode(0)")->currentText(), QString());
        test::type(box("txtProdRate", 0), "5");
        test::type(box("txtProdQty", 0), "2");
        QCOMPARE(box("txtProdAmt", 0)->text(), QStringLiteral("10"));
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("0"));
    }

    void the_total_sums_every_counted_row()
    {
        start_ticket();
        line_by_name(0, "APPLE", "0.2");   // 10
        line_by_name(1, "BREAD", "1");     // 20
        // APPLE stands in two rows on purpose. They are summed as separate lines, 0.2 x 50 = 10
        // and 0.6 x 50 = 30, and not merged into one.
        line_by_name(2, "APPLE", "0.6");   // 30
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("60"));
        // 0.25 x 20 = 5 replaces the 20 of the middle row: 10 + 5 + 30 = 45. The next change turns
        // the 10 of row 0 into 50, which gives 85.
        test::retype(box("txtProdQty", 1), "0.25");  // 5
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("45"));
        test::retype(box("txtProdQty", 0), "1");     // 50
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QStringLiteral("85"));
        test::click(button("cmdSave"));
        QCOMPARE(test::scalar("select PoAmount from PO_Header_Tbl").toDouble(), 85.0);
        // The header's amount and the sum of the stored lines are worked out separately, so both
        // are compared with 85.
        QCOMPARE(test::scalar("select sum(ProdAmt) from PO_Details_Tbl").toDouble(), 85.0);
    }

    void the_customer_box_keeps_row_0()
    {
        start_ticket();
        line_by_name(0, "APPLE", "2");
        // BINA belongs to another company than ANIL. Changing the customer and leaving the box
        // must not empty or reload the item already picked in row 0.
        test::retype(c("cmbCustName"), "BINA");
        test::focus(box("txtProdQty", 0));
        QCOMPARE(combo("cmbProdName", 0)->currentText(), QStringLiteral("APPLE"));
        QCOMPARE(c<QComboBox>("cmbProductCode(0)")->currentText(), QStringLiteral("A1"));
        test::click(button("cmdSave"));
        QCOMPARE(stored_lines("PO_Details_Tbl", "POENum", saved_key()), QStringList{"1|APPLE|A1|2|50|100"});
    }

    // ------------------------------------------------------------------ a long ticket

    void the_grid_scrolls_to_the_last_of_many_rows()
    {
        // Enough rows to push the scroll range beyond 32767, the largest signed 16-bit number:
        // (121 - 14) x 360 = 38520.
        const int rows = 120;
        start_ticket();
        for (int r = 0; r < rows; ++r) {
            // Row r exists by now because entering the quantity of row r - 1 added it.
            test::type(combo("cmbProdName", r), "BREAD");
            test::type(box("txtProdQty", r), "1");
        }
        auto* bar = c<QScrollBar>("ProdScrollbar");
        // rows + 1 rows (the empty last one), 14 in view, 360 twips each
        QCOMPARE(bar->maximum(), (rows + 1 - 14) * 360);
        QVERIFY(bar->maximum() > 32767);
        // The bar stands at its end without being moved by the test, so the grid itself scrolls to
        // each new row.
        QCOMPARE(bar->value(), bar->maximum());
        QWidget* out = c("frame_out_prod");
        // Index 120 is the empty 121st row, the one the last quantity added.
        QWidget* last = box("txtProdQty", rows);
        // The position is taken relative to the frame that clips the rows. The box is fully in
        // view only if its top is not above the frame and its bottom is not below it.
        const int top = last->mapTo(out, QPoint(0, 0)).y();
        QVERIFY2(top >= 0 && top + last->height() <= out->height(), qPrintable(QString::number(top)));
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QString::number(rows * 20));
        test::click(button("cmdSave"));
        const qint64 key = saved_key();
        // The empty last row is not stored, so exactly 120 lines are written.
        QCOMPARE(count("PO_Details_Tbl"), rows);
        // brought back whole, the last line in view
        test::close_windows();
        w = test::open_as<FrmPurchaseOrder>(kWindow);
        w->RetriveData(QString::number(key));
        // Brought back, the ticket has 120 rows and no empty one after them, so the bar's value
        // below is (120 - 14) x 360 = 38160, one row less than while typing.
        QCOMPARE(w->lines()->row_count(), rows);
        QCOMPARE(box("txtProdSrNo", rows - 1)->text(), QString::number(rows));
        QCOMPARE(c<QLineEdit>("txtPOAmount")->text(), QString::number(rows * 20));
        bar = c<QScrollBar>("ProdScrollbar");
        QCOMPARE(bar->value(), (rows - 14) * 360);
    }

    // ------------------------------------------------------------------ failures

    void a_refused_save_keeps_the_ticket()
    {
        // Only the lines are refused; the header by itself could be stored. Finding no header
        // afterwards shows that header and lines are saved together or not at all.
        test::refuse("PO_Details_Tbl", "insert");
        start_ticket();
        line_by_name(0, "APPLE", "2");
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().startsWith("Nothing was saved"), qPrintable(test::messages().last()));
        QCOMPARE(count("PO_Header_Tbl"), 0);
        // The window stays in adding mode with its row intact and no key shown, so the same ticket
        // can be saved again without typing.
        QCOMPARE(w->mode(), DocumentForm::Mode::Adding);
        QCOMPARE(combo("cmbProdName", 0)->currentText(), QStringLiteral("APPLE"));
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString());
        // Writes are allowed again, and the second click has to store the ticket from what is
        // still on screen.
        test::allow_all();
        test::messages().clear();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(count("PO_Details_Tbl"), 1);
    }

    void an_update_of_a_vanished_ticket_writes_nothing()
    {
        const qint64 key = add_ticket(5);
        add_line(key, "1", "APPLE", "A1", 1, 50);
        w->RetriveData(QString::number(key));
        test::click(button("cmdEdit"));
        // Takes the header away behind the open window, as another user could, and leaves its line
        // in the table.
        test::execute("delete from PO_Header_Tbl");
        test::messages().clear();
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().startsWith("Nothing was changed"), qPrintable(test::messages().last()));
        QCOMPARE(w->mode(), DocumentForm::Mode::Editing);
        // An update normally removes the shown lines and writes them again. The old line still
        // being there shows that nothing was removed for a ticket whose header is gone.
        QCOMPARE(stored_lines("PO_Details_Tbl", "POENum", key), QStringList{"1|APPLE|A1|1|50|50"});
    }

    // ------------------------------------------------------------------ the list

    void the_list_shows_the_companys_tickets()
    {
        const qint64 mine = add_ticket(1, "ANIL");
        // A ticket of XYZ, which must not be listed while TOLO is the signed-in company.
        add_ticket(2, "BINA", "XYZ");
        // Number 0 is what an empty number box is read as, so this ticket is the one the search
        // further down finds.
        const qint64 zero = add_ticket(0, "ZERO");
        auto* list = test::open(kList);
        auto* view = child<QTreeView>(list, "ListView1");
        QCOMPARE(list->windowTitle(), QStringLiteral("Dialog Caption"));
        QCOMPARE(test::list_texts(view), (QStringList{QString::number(mine), QString::number(zero)}));
        // leaving the empty number box looks for number 0
        test::focus(child(list, "cmbPoNo"));
        test::focus(child(list, "cmbPoRegister"));
        QCOMPARE(test::list_texts(view), QStringList{QString::number(zero)});
        test::click(child<QPushButton>(list, "cmdShowAll"));
        QCOMPARE(test::list_texts(view).size(), 2);
        QCOMPARE(child<QComboBox>(list, "cmbPoRegister")->count(), 0);
    }

    // ------------------------------------------------------------------ print

    void print_launches_the_tickets_designer_report()
    {
        add_company();
        // Nothing on show: the command finds no ticket.
        test::messages().clear();
        test::click(button("cmdPrint"));
        QCOMPARE(test::messages().texts(), QStringList{"No  record found"});
        QVERIFY(!ui::loaded_window(QStringLiteral("rptPODetails")));
        // A ticket whose customer has no master row still prints.
        const qint64 stranger = add_ticket(2, "NOBODY");
        w->RetriveData(QString::number(stranger));
        // Drops the key that RetriveData reported, so that the empty log below speaks for the
        // print command alone.
        test::messages().clear();
        test::click(button("cmdPrint"));
        QVERIFY2(test::messages().texts().isEmpty(), qPrintable(test::messages().texts().join(" | ")));
        QVERIFY(ui::loaded_window(QStringLiteral("rptPODetails")));
    }
};

// Supplies main() with the application object that widgets need. The class is declared in this
// source file, so the generated moc code is included below; without it the slots could not be
// found or linked.
QTEST_MAIN(TestOrdersTicket)
#include "test_orders_ticket.moc"
