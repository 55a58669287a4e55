// The table order window: a table's order from its first line to its bill, the checks in
// their order, the totals with a header discount, and the write paths that must lose
// nothing (a refused write, another workstation's change, two waiters on one table).
#include <QDateTimeEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "pdf.h"
#include "platform/report/report.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "tables_support.h"
#include "workstation.h"

using namespace orbisk;
using namespace tables;
using Mode = DocumentForm::Mode;

namespace {

// The message texts are compared whole with what the window shows, so their spelling is part of
// the expectation. Correcting a word here alone breaks the comparisons that use it.
const QString kNewTable = QStringLiteral("New Table");
const QString kSaved = QStringLiteral("Purchase Entry Done succussfully");
const QString kUpdated = QStringLiteral("Updated Successfully");
const QString kPrintQuestion = QStringLiteral("Bill is Genrated...Do want to take Print");
const QString kNotClosed = QStringLiteral("order is not Closed...close manually");
const QString kDuplicate = QStringLiteral(
    "Invoice Number Already Exist. To Save Invoice either delete old invoice or change the current invoice number");

// The buttons a state shows, by object name. QStringList compares in order, so each list must keep
// the order in which shown_buttons() returns the names. kIdle is the state on opening, after
// RetriveData and after a delete; kIdleLater is the state after a save, an update or a cancel, and
// differs only in having no cmdDelete.
const QStringList kIdle = {"cmdViewTable", "cmdDelete", "cmdClose", "cmdDirectPrint", "cmdRetrive"};
const QStringList kIdleLater = {"cmdViewTable", "cmdClose", "cmdDirectPrint", "cmdRetrive"};
const QStringList kNew = {"cmdSave", "cmdCancel", "cmdClose", "cmdDirectPrint", "cmdRetrive"};
const QStringList kEditing = {"cmdUpdate", "cmdCancel", "cmdClose", "cmdDirectPrint", "cmdRetrive"};

// The other waiter's till: the table order window in its main window.
void open_table_window(test::Workstation& o)
{
    // MDIForm1 goes first, because the table window is to open inside it, as it does for the
    // window under test in open_from_main_window().
    o.run({QStringLiteral("open"), QStringLiteral("MDIForm1")});
    o.run({QStringLiteral("open"), QStringLiteral("frmTable")});
}
// Sends one command to the other till and waits for its reply. A control name is prefixed with its
// window: "type", "txtProdQty(0)", "1" goes out as type, frmTable, txtProdQty(0), 1, while "tab"
// goes out alone.
QStringList other(test::Workstation& o, const QString& cmd, const QString& control = {}, const QString& text = {})
{
    QStringList c{cmd};
    if (!control.isEmpty())
        c << QStringLiteral("frmTable") << control;
    // The test is isNull(), not isEmpty(): an omitted text adds no word, but an empty, non-null
    // string is still sent, which is how a field would be typed blank.
    if (!text.isNull())
        c << text;
    return o.run(c);
}
// "&Table", the table's name, Tab: the messages of the pick.
QStringList other_picks(test::Workstation& o, const QString& table)
{
    // The table list is disabled while the window is idle, so the button has to be clicked before
    // a name can be typed into it.
    other(o, QStringLiteral("click"), QStringLiteral("cmdViewTable"));
    other(o, QStringLiteral("retype"), QStringLiteral("cmbPoNo"), table);
    // Leaving the field is what makes the pick, so only the reply to Tab is searched for messages;
    // the replies to the two commands before it are dropped.
    return test::Workstation::messages_of(other(o, QStringLiteral("tab")));
}
// Fills row n at the other till, rows counted from 0. The quantity field is focused by name, so
// the line comes out the same wherever Tab leads from the item code. The closing Tabs leave the
// quantity, so that its value is taken into the line.
void other_types_line(test::Workstation& o, int n, const QString& item, const QString& quantity)
{
    other(o, QStringLiteral("type"), QStringLiteral("cmbProdCode(%1)").arg(n), item);
    other(o, QStringLiteral("tab"));
    other(o, QStringLiteral("focus"), QStringLiteral("txtProdQty(%1)").arg(n));
    other(o, QStringLiteral("type"), QStringLiteral("txtProdQty(%1)").arg(n), quantity);
    other(o, QStringLiteral("tab"));
    other(o, QStringLiteral("tab"));
}
QString other_text(test::Workstation& o, const QString& control)
{
    return test::Workstation::value_of(other(o, QStringLiteral("text"), control));
}

}  // namespace

// Each test function, and each data row of one, starts from init(): an emptied database with two
// tables and three items, nobody else's orders, and a freshly opened idle window in w. The message
// log is shared by the whole process, so a test clears it just before the action whose messages it
// compares. Expected answers and refusals are set before the click as well, since the window asks
// and writes during the click.
class TestTableOrder : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Set anew by init() for each test. The test never deletes it: cleanup() closes the windows,
    // and cmdRetrive unloads this one earlier, after which the pointer must not be used.
    frmTable* w = nullptr;
    // One path for whatever is printed, a bill or the day close. init() removes the file of the
    // test before, so text found in it was printed by the running test.
    QString pdf() const { return tmp.filePath(QStringLiteral("bill.pdf")); }

    // The window as the main window's hidden "&New Table" button opens it.
    frmTable* open_from_main_window()
    {
        // Goes through the real button rather than creating the window directly, so the connection
        // from the main window is exercised by every test.
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        auto* b = child<QPushButton>(mdi, QStringLiteral("cmdNewTable"));
        // QAbstractButton::click() works on a hidden button as long as it is enabled, which this
        // one needs.
        b->click();
        test::settle();
        // The lookup comes after settling, when the window has had the chance to load. If it is
        // not there the result is null, and the QVERIFY in init() stops the test before w is used.
        auto* t = ui::loaded_window_as<frmTable>(QStringLiteral("frmTable"));
        // Drops whatever was shown while opening, so a test can compare the whole log from its
        // first action on.
        test::messages().clear();
        return t;
    }
    // A new order of two lines on table T1: 2 x MASALA DOSA at 60 and 1 x IDLI at 30.
    void new_order_of_two_lines()
    {
        // A failed QCOMPARE in here marks the test as failed but returns only from this helper;
        // the calling test runs on. The order is left unsaved, with a bill amount of 2 x 60 + 1 x
        // 30 = 150.
        pick_table(w, QStringLiteral("T1"));
        QCOMPARE(test::messages().texts(), QStringList{kNewTable});
        test::messages().clear();
        type_line(w, 0, QStringLiteral("M1"), QStringLiteral("2"));
        type_line(w, 1, QStringLiteral("M2"), QStringLiteral("1"));
    }
    // The highest key, which is the order just saved as long as nothing was stored after it. With
    // no header at all, max() gives NULL and the result is 0.
    qint64 stored_key() { return test::scalar(QStringLiteral("select max(SalesENum) from Sales_Header_Tbl")).toLongLong(); }
    // Table T1 picked and an M2 line typed; with `stored`, T1 has an open order (number 3, one
    // line M1) that the pick brings back and the M2 line comes after. Returns that order's key.
    qint64 order_on_t1(bool stored)
    {
        // Stays 0 for a new order, which has no key before it is saved. Callers use the result
        // only in the stored case.
        qint64 key = 0;
        if (stored) {
            // Stored before the pick, because the pick is what looks for an open order of the
            // table. Done the other way round, the window would be adding a new order.
            key = store_order(3, QStringLiteral("T1"), QStringLiteral("Open"));
            store_line(key, QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 1, 60);
        }
        pick_table(w, QStringLiteral("T1"));
        // Row 0 already holds the stored M1 line in the stored case, so the new line goes to row
        // 1. It is not saved: the window is left in Editing or Adding with one line the database
        // does not have.
        type_line(w, stored ? 1 : 0, QStringLiteral("M2"), QStringLiteral("2"));
        return key;
    }

private slots:
    // Runs once for the whole process, before the first init().
    void initTestCase()
    {
        test::init_test_process();
        test::use_source_reports();
    }
    void init()
    {
        // The order matters: the database is emptied first, then the user signs in and the tables
        // and items are written, and only then is the window opened, whose table list must show T1
        // and T2.
        test::reset_database();
        test::sign_in();
        for (const char* t : {"T1", "T2"})
            test::add_row(QStringLiteral("tableTbl"), {{QStringLiteral("TableName"), QString::fromLatin1(t)},
                                                       {QStringLiteral("CompanyCode"), QStringLiteral("TOLO")}});
        test::add_item(QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 60);
        test::add_item(QStringLiteral("M2"), QStringLiteral("IDLI"), 30);
        // An item of another company than the tables' TOLO. The first test counts three items in
        // the list, so a list limited to the own company would show up as 2.
        test::add_item(QStringLiteral("M3"), QStringLiteral("COFFEE"), 100, QStringLiteral("ZZZ"));
        // Sends print jobs to a file, so no printer is needed and the printed text can be read
        // back.
        report::set_print_target(report::PrintTarget::pdf_file(pdf()));
        QFile::remove(pdf());
        w = open_from_main_window();
        QVERIFY(w);
    }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test too, so a refusal set by test::refuse() is
        // lifted even when the test returned before its own allow_all(). Otherwise the next tests
        // could not store lines.
        test::allow_all();
        test::close_windows();
    }

    // ------------------------------------------------------------------ an order's life

    void the_window_opens_idle_from_the_hidden_button()
    {
        // Hidden, yet the window was opened through it in init(): it is the click from code that
        // counts, not a visible button.
        QVERIFY(!child<QPushButton>(ui::loaded_window(QStringLiteral("MDIForm1")), QStringLiteral("cmdNewTable"))->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Table Sales"));
        QCOMPARE(shown_buttons(w), kIdle);
        // The update button is labelled "&Save", so the tests tell cmdSave and cmdUpdate apart by
        // object name and never by caption.
        QCOMPARE(button(w, "cmdUpdate")->text(), QStringLiteral("&Save"));
        QVERIFY(!combo(w, "cmbPoNo")->isEnabled());
        QCOMPARE(combo(w, "cmbPoNo")->count(), 2);
        QVERIFY(!w->grid()->frame_main_prod->isEnabled());
        QVERIFY(!child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
        // "ShowAdvance" shows the advanced frame exactly while it is ticked.
        test::click(child<QCheckBox>(w, QStringLiteral("chkShowAdv")));
        QVERIFY(child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
        test::click(child<QCheckBox>(w, QStringLiteral("chkShowAdv")));
        QVERIFY(!child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
    }

    // Follows one order through all its states: new, saved, picked again, updated, billed, and the
    // table free for the next one. Each step relies on what the one before left in the window and
    // the database, so the blocks can't be reordered.
    void an_order_is_opened_saved_added_to_billed_and_printed()
    {
        store_order(4, QString(), QString());  // a counter bill: the series is shared
        pick_table(w, QStringLiteral("T1"));
        QCOMPARE(test::messages().texts(), QStringList{kNewTable});
        test::messages().clear();
        QCOMPARE(shown_buttons(w), kNew);
        // One more than the highest stored number, 4, although that bill belongs to no table.
        QCOMPARE(edit(w, "txtDocNo")->text(), QStringLiteral("5"));
        QCOMPARE(combo(w, "cmbCustName")->currentText(), QStringLiteral("WALK INN"));
        QCOMPARE(combo(w, "cmbPaymentMode")->currentText(), QStringLiteral("Cash"));
        QCOMPARE(combo(w, "cmbTableStatus")->currentText(), QStringLiteral("Open"));
        QCOMPARE(combo(w, "cmbSalesReg")->currentText(), QStringLiteral("Sales Register"));
        QCOMPARE(combo(w, "cmbSalesReg")->count(), 1);
        QCOMPARE(combo(w, "cmbPoNo")->currentText(), QStringLiteral("T1"));
        // Once picked, the table is fixed: the list is disabled again, so the order can't be moved
        // to another table while it is typed.
        QVERIFY(!combo(w, "cmbPoNo")->isEnabled());
        QCOMPARE(edit(w, "txtProdSrNo(0)")->text(), QStringLiteral("1"));
        QVERIFY(code(w, 0)->hasFocus());
        // Every row offers the items of every company from the one shared list.
        QCOMPARE(code(w, 0)->model()->rowCount(), 3);

        type_line(w, 0, QStringLiteral("M1"), QStringLiteral("2"));
        type_line(w, 1, QStringLiteral("M2"), QStringLiteral("1"));
        QCOMPARE(name(w, 0)->currentText(), QStringLiteral("MASALA DOSA"));
        QCOMPARE(amt(w, 0)->text(), QStringLiteral("120"));
        // Compares pointers, so it proves that the rows share one model object and not merely
        // equal contents. Codes and names are each checked against row 0 of their own column.
        QCOMPARE(code(w, 1)->model(), code(w, 0)->model());
        QCOMPARE(name(w, 2)->model(), name(w, 0)->model());
        // 2 x 60 + 1 x 30 = 150. Without a header discount the bill amount equals the sum of the
        // lines.
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("150"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("150"));
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(shown_buttons(w), kIdleLater);
        const qint64 key = stored_key();
        // The key stays in the window after saving, although the buttons are back to idle.
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(key));
        // The header is read by its key, because the counter bill stored at the start is in the
        // same table. The table's name is kept in SONo.
        const auto h = test::rows(QStringLiteral("select SONo, TableStatus, DocNo, RegisterName, CustName, PaymentMode, "
                                                 "BillAmt, CompanyCode from Sales_Header_Tbl where SalesENum = ?"),
                                  {key});
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0][0].toString(), QStringLiteral("T1"));
        QCOMPARE(h[0][1].toString(), QStringLiteral("Open"));
        QCOMPARE(h[0][2].toInt(), 5);
        QCOMPARE(h[0][3].toString(), QStringLiteral("Sales Register"));
        QCOMPARE(h[0][4].toString(), QStringLiteral("WALK INN"));
        QCOMPARE(h[0][5].toString(), QStringLiteral("Cash"));
        QCOMPARE(h[0][6].toDouble(), 150.0);
        QCOMPARE(h[0][7].toString(), QStringLiteral("TOLO"));
        // Each string is one stored line: line number, item code, item name, quantity, rate and
        // amount, so 2 x 60 reads "2|60|120".
        QCOMPARE(stored_lines(key), (QStringList{"1|M1|MASALA DOSA|2|60|120", "2|M2|IDLI|1|30|30"}));

        // The same table again: its open order, for editing, the focus below its lines.
        test::messages().clear();
        // Typed in lower case on purpose of the check: "t1" has to find the open order of T1 and
        // not start a new one, so no New Table message may appear.
        pick_table(w, QStringLiteral("t1"));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(shown_buttons(w), kEditing);
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(key));
        // Two stored lines and one empty row for the next.
        QCOMPARE(w->grid()->row_count(), 3);
        QVERIFY(qty(w, 1)->hasFocus());
        QCOMPARE(code(w, 2)->model(), code(w, 0)->model());
        type_line(w, 2, QStringLiteral("M1"), QStringLiteral("1"));
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        // The counter bill and this order: an update changes the stored header and adds no second
        // one.
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 2);
        QCOMPARE(stored_lines(key).size(), 3);
        // 150 from the first save plus the new line of 1 x 60.
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl where SalesENum = ?"), {key}).toDouble(),
                 210.0);
        QCOMPARE(test::scalar(QStringLiteral("select DocNo from Sales_Header_Tbl where SalesENum = ?"), {key}).toInt(), 5);
        QCOMPARE(shown_buttons(w), kIdleLater);

        // The bill: closed, then the invoice printed.
        test::messages().clear();
        // Set before the click, because the question is asked and answered while the click is
        // still being handled.
        test::messages().answer(true);
        // The job counter runs on from test to test, so the count before the click is kept and the
        // difference is compared.
        const int jobs = report::print_jobs();
        test::click(button(w, "cmdDirectPrint"));
        QCOMPARE(test::messages().texts(), QStringList{kPrintQuestion});
        QVERIFY(test::messages().seen.first().question);
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        // Read from the database as well as from the window below: a status changed only on screen
        // would let the next pick bring the billed order back.
        QCOMPARE(test::scalar(QStringLiteral("select TableStatus from Sales_Header_Tbl where SalesENum = ?"), {key}).toString(),
                 QStringLiteral("Closed"));
        QCOMPARE(combo(w, "cmbTableStatus")->currentText(), QStringLiteral("Closed"));
        QCOMPARE(report::print_jobs(), jobs + 1);
        // "210.00" is the total after the update, so finding it shows that the bill was printed
        // from the order as last saved and not from its first state with 150.
        const QString text = test::pdf_text(pdf());
        for (const char* s : {"MASALA DOSA", "IDLI", "210.00"})
            QVERIFY2(text.contains(QLatin1String(s)), s);

        // A closed order is never picked again: the table starts a new one, numbered on.
        test::messages().clear();
        pick_table(w, QStringLiteral("T1"));
        QCOMPARE(test::messages().texts(), QStringList{kNewTable});
        // The highest number is now 5, this table's own closed order, so 6 follows. One empty row
        // shows that none of the closed order's lines were carried over.
        QCOMPARE(edit(w, "txtDocNo")->text(), QStringLiteral("6"));
        QCOMPARE(w->grid()->row_count(), 1);
        QCOMPARE(code(w, 0)->currentText(), QString());
    }

    // The answer decides about the paper only. The order is closed either way, so a No must not
    // leave the table with an open order.
    void no_answer_to_the_print_question_prints_nothing()
    {
        new_order_of_two_lines();
        test::click(button(w, "cmdSave"));
        test::messages().clear();
        test::messages().answer(false);
        const int jobs = report::print_jobs();
        test::click(button(w, "cmdDirectPrint"));
        QCOMPARE(test::messages().texts(), QStringList{kPrintQuestion});
        QCOMPARE(report::print_jobs(), jobs);
        // No where clause is needed: the database was empty before this test, so the saved order
        // is the only header.
        QCOMPARE(test::scalar(QStringLiteral("select TableStatus from Sales_Header_Tbl")).toString(), QStringLiteral("Closed"));
    }

    // A line is typed and cancelled first, so the pick with an empty name also shows that nothing
    // of the cancelled order comes back: the grid has its one empty row and the list is disabled
    // again.
    void an_empty_table_text_shows_a_message_and_writes_nothing()
    {
        pick_table(w, QStringLiteral("T2"));
        type_line(w, 0, QStringLiteral("M1"), QStringLiteral("1"));
        test::click(button(w, "cmdCancel"));
        QCOMPARE(shown_buttons(w), kIdleLater);
        test::messages().clear();
        pick_table(w, QString());
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Select table number")});
        QVERIFY(!combo(w, "cmbPoNo")->isEnabled());
        QCOMPARE(w->grid()->row_count(), 1);
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
    }

    // ------------------------------------------------------------------ checks

    void the_checks_come_in_their_order_data()
    {
        // "blank" names the fields to empty before the save. Each row expects exactly one message,
        // the one of the first check that fails.
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The icon travels as its int value, which needs no meta-type registration of its own to
        // be a data column.
        const int info = int(ui::Icon::Information), none = int(ui::Icon::None);
        // Listed in the order of the checks. all.mid(n) leaves the first n fields filled and
        // blanks the rest, so the message must come from field n. Example: all.mid(2) blanks
        // register, customer, status and table, and only the register may be reported, which
        // proves that its check comes before the other three. A new check belongs at its place in
        // this list.
        const QStringList all = {"txtDocNo", "cmbPaymentMode", "cmbSalesReg", "cmbCustName", "cmbTableStatus", "cmbPoNo"};
        QTest::newRow("save: all blank") << false << all << "Document Number Can Not Blank" << info;
        QTest::newRow("save: payment") << false << all.mid(1) << "Select Payment Mode" << none;
        QTest::newRow("save: register") << false << all.mid(2) << "Select Purchase Register" << none;
        QTest::newRow("save: customer") << false << all.mid(3) << "Select Customer" << none;
        QTest::newRow("save: status") << false << all.mid(4) << "Select TableStatus" << none;
        QTest::newRow("save: table") << false << all.mid(5) << "Select table number" << none;
        QTest::newRow("update: all blank") << true << all << "Document Number Can Not Blank" << info;
        // The payment mode is blank here as well, but an update goes on to the register. The save
        // row with the same fields stops at the payment mode.
        QTest::newRow("update: no payment test") << true << all.mid(1) << "Select Purchase Register" << none;
        QTest::newRow("update: customer") << true << all.mid(3) << "Select Customer" << none;
        QTest::newRow("update: status") << true << all.mid(4) << "Select TableStatus" << none;
        QTest::newRow("update: table") << true << all.mid(5) << "Select table number" << none;
    }
    void the_checks_come_in_their_order()
    {
        QFETCH(bool, updating);
        QFETCH(QStringList, blank);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Leaves the window in Editing or Adding with a line typed, so the blanked field is the
        // one reason for the refusal.
        const qint64 key = order_on_t1(updating);
        test::messages().clear();
        // The customer and the table hold editable text, which is cleared as text; the other lists
        // are blanked by selecting no entry. Setting the values from code also works on the table
        // list, which is disabled once a table is picked.
        for (const QString& b : blank) {
            if (b == QLatin1String("txtDocNo"))
                edit(w, "txtDocNo")->clear();
            else if (b == QLatin1String("cmbCustName") || b == QLatin1String("cmbPoNo"))
                combo(w, qPrintable(b))->setEditText(QString());
            else
                combo(w, qPrintable(b))->setCurrentIndex(-1);
        }
        test::click(button(w, updating ? "cmdUpdate" : "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(int(test::messages().last_icon()), icon);
        // A failed check must leave the mode alone, so the user can fill the field and press the
        // same button again.
        QCOMPARE(w->mode(), updating ? Mode::Editing : Mode::Adding);
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), updating ? 1 : 0);
        if (updating)
            QCOMPARE(stored_lines(key), QStringList{"1|M1|MASALA DOSA|1|60|60"});
    }

    void a_number_already_used_is_refused_with_the_duplicate_message_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::newRow("save") << false;
        QTest::newRow("update") << true;
    }
    // The proposed number taken by a counter bill in the meantime: the unique (register,
    // number) index covers table orders, and its refusal reads as the duplicate message.
    void a_number_already_used_is_refused_with_the_duplicate_message()
    {
        QFETCH(bool, updating);
        order_on_t1(updating);
        // With nothing stored, a new order is offered number 1, so the counter bill takes 1. The
        // stored order has number 3; there the bill takes 8 and the order is then renumbered to 8
        // below, which collides in the same way.
        store_order(updating ? 8 : 1, QString(), QString());
        if (updating)
            edit(w, "txtDocNo")->setText(QStringLiteral("8"));
        test::messages().clear();
        test::click(button(w, updating ? "cmdUpdate" : "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kDuplicate});
        // For an update the two headers are the order and the counter bill; for a save the counter
        // bill is the only one. The details count shows that no lines were left behind by the
        // refused write.
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), updating ? 2 : 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), updating ? 1 : 0);
        QCOMPARE(w->mode(), updating ? Mode::Editing : Mode::Adding);
    }

    // With 9 as the highest stored number a proposal would read 10. Passing through the register
    // field must leave the 7 of the reopened order, or saving it would silently renumber a bill.
    void the_number_is_proposed_only_while_adding()
    {
        const qint64 key = store_order(7, QStringLiteral("T1"), QStringLiteral("Open"));
        store_line(key, QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 1, 60);
        store_order(9, QString(), QString());
        pick_table(w, QStringLiteral("T1"));
        test::click(child<QCheckBox>(w, QStringLiteral("chkShowAdv")));
        test::focus(combo(w, "cmbSalesReg"));
        test::focus(edit(w, "txtHDiscount"));
        QCOMPARE(edit(w, "txtDocNo")->text(), QStringLiteral("7"));
    }

    // ------------------------------------------------------------------ totals

    void the_totals_count_every_stored_line_and_take_the_header_discount()
    {
        // Added after the window was opened but before the table is picked, and still found when
        // its code is typed.
        test::add_item(QStringLiteral("H1"), QStringLiteral("THALI"), 100);
        pick_table(w, QStringLiteral("T1"));
        // The same item on two lines stays two lines: 2 x 100 + 3 x 100 = 500 with a quantity of
        // 5. They are neither merged in the totals nor when stored.
        type_line(w, 0, QStringLiteral("H1"), QStringLiteral("2"));
        type_line(w, 1, QStringLiteral("H1"), QStringLiteral("3"));
        // A line without a menu code: neither counted nor stored.
        test::type(qty(w, 2), QStringLiteral("4"));
        // 4 x 10 would raise the totals to 540 and 9 if this row were counted.
        test::type(rate(w, 2), QStringLiteral("10"));
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("500"));
        QCOMPARE(edit(w, "txttotalProdQty")->text(), QStringLiteral("5"));
        // A change in the first line sums every line again, not the lines above it only.
        test::retype(qty(w, 0), QStringLiteral("3"));
        // 3 x 100 + 3 x 100 = 600. A sum that stopped at the changed row would give 300.
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("600"));
        test::retype(qty(w, 0), QStringLiteral("2"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("500"));

        test::click(child<QCheckBox>(w, QStringLiteral("chkShowAdv")));
        // The two discount fields fill each other when left. Here 10 percent of 500 gives an
        // amount of 50 and a bill of 450; below, a typed amount of 100 gives 20 percent and a bill
        // of 400. The focus moves are needed, since the test reads the other field after the typed
        // one is left.
        test::type(edit(w, "txtDicPer"), QStringLiteral("10"));
        test::focus(edit(w, "txtHDiscount"));
        QCOMPARE(edit(w, "txtHDiscount")->text(), QStringLiteral("50"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("450"));
        test::retype(edit(w, "txtHDiscount"), QStringLiteral("100"));
        test::focus(edit(w, "txtDicPer"));
        QCOMPARE(edit(w, "txtDicPer")->text(), QStringLiteral("20"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("400"));
        test::messages().clear();
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        const qint64 key = stored_key();
        // The bill is stored after the discount, 500 - 100, and the discount next to it, while the
        // lines keep their full amounts.
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl")).toDouble(), 400.0);
        QCOMPARE(test::scalar(QStringLiteral("select HDiscount from Sales_Header_Tbl")).toDouble(), 100.0);
        QCOMPARE(stored_lines(key), (QStringList{"1|H1|THALI|2|100|200", "2|H1|THALI|3|100|300"}));
    }

    void the_totals_count_every_row_with_a_code_data()
    {
        QTest::addColumn<QString>("quantity");  // of a second M1 line, whose rate is typed
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("total_qty");
        QTest::addColumn<QString>("total_rate");
        QTest::addColumn<QString>("total_amt");
        // The first line is always 2 x 30, so it gives quantity 2, rate 30 and amount 60 to each
        // total. With 3 x 60 added that makes 5, 90 and 60 + 180 = 240.
        QTest::newRow("quantity and rate") << "3" << "60" << "5" << "90" << "240";
        // A blank field counts as 0 but does not drop its row: without a quantity the rate of 60
        // is still in the rate total of 90, and without a rate the quantity of 3 is still in the
        // total of 5. Only the amount stays at 60 in these rows.
        QTest::newRow("no quantity") << "" << "60" << "2" << "90" << "60";
        QTest::newRow("quantity 0") << "0" << "60" << "2" << "90" << "60";
        QTest::newRow("no rate") << "3" << "" << "5" << "30" << "60";
    }
    void the_totals_count_every_row_with_a_code()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, rate);
        QFETCH(QString, total_qty);
        QFETCH(QString, total_rate);
        QFETCH(QString, total_amt);
        pick_table(w, QStringLiteral("T1"));
        type_line(w, 0, QStringLiteral("M2"), QStringLiteral("2"));  // 2 x 30
        // The code is typed and left first, because that fills in the item's own rate. Quantity
        // and rate are then overwritten with the row's values, including blank ones.
        test::type(code(w, 1), QStringLiteral("M1"));
        tab();
        test::retype(qty(w, 1), quantity);
        // Qualified, because the fetched string named rate hides the function of that name in this
        // test.
        test::retype(tables::rate(w, 1), rate);
        // A row without a code is not summed.
        test::focus(qty(w, 1));
        // 7 and 9 would be visible in the totals if a row without a code were summed.
        test::type(qty(w, 2), QStringLiteral("7"));
        test::type(tables::rate(w, 2), QStringLiteral("9"));
        QCOMPARE(edit(w, "txttotalProdQty")->text(), total_qty);
        QCOMPARE(edit(w, "txtTotalProdRate")->text(), total_rate);
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), total_amt);
        QCOMPARE(edit(w, "txtBillAmt")->text(), total_amt);
    }

    void a_reopened_order_follows_its_shown_lines()
    {
        // Stored with a bill amount its lines do not give, and a line without a code.
        const qint64 key = store_order(3, QStringLiteral("T1"), QStringLiteral("Open"),
                                       QDateTime(QDate(2026, 5, 4), QTime(13, 45)), 999);
        store_line(key, QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 1, 60);
        store_line(key, QStringLiteral("2"), QString(), QStringLiteral("EXTRA CHUTNEY"), 2, 5);
        store_line(key, QStringLiteral("3"), QStringLiteral("M2"), QStringLiteral("IDLI"), 2, 30);
        pick_table(w, QStringLiteral("T1"));
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(key));
        // Row 1 shows the third stored line: the line without a code takes no row in the grid. Its
        // quantity of 2 and amount of 10 are missing from the totals too, which read 3 and 120.
        QCOMPARE(name(w, 1)->currentText(), QStringLiteral("IDLI"));
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("120"));
        QCOMPARE(edit(w, "txttotalProdQty")->text(), QStringLiteral("3"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("120"));
        test::messages().clear();
        // Nothing was edited, yet the update replaces the stored 999 by the amount of the shown
        // lines.
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl where SalesENum = ?"), {key}).toDouble(),
                 120.0);
        // The line not shown is still the order's, as it was stored.
        QCOMPARE(stored_lines(key), (QStringList{"2||EXTRA CHUTNEY|2|5|10", "1|M1|MASALA DOSA|1|60|60", "3|M2|IDLI|2|30|60"}));
    }

    // The bill amount is not held at 0. It starts at 120 - 20 = 100, and when the only counted
    // line loses its code, 0 - 20 is shown as -20.
    void with_no_counted_line_the_bill_is_minus_the_discount()
    {
        pick_table(w, QStringLiteral("T1"));
        type_line(w, 0, QStringLiteral("M1"), QStringLiteral("2"));
        test::click(child<QCheckBox>(w, QStringLiteral("chkShowAdv")));
        test::type(edit(w, "txtHDiscount"), QStringLiteral("20"));
        test::focus(edit(w, "txtDicPer"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("100"));
        test::retype(code(w, 0), QString());
        test::retype(qty(w, 0), QStringLiteral("3"));
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("0"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("-20"));
    }

    // ------------------------------------------------------------------ nothing is lost

    void a_refused_save_keeps_the_order_on_screen()
    {
        new_order_of_two_lines();
        // Only the lines are refused, not the header. An empty header table afterwards therefore
        // shows that header and lines are written as one unit.
        test::refuse(QStringLiteral("Sales_Details_Tbl"), QStringLiteral("insert"));
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Nothing was saved")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        // The window is still adding and has no key, so it does not take the order for a stored
        // one.
        QCOMPARE(shown_buttons(w), kNew);
        QCOMPARE(code(w, 1)->currentText(), QStringLiteral("M2"));
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString());
        // With the refusal lifted, the same screen can be saved without typing anything again.
        // That is the point of keeping the order shown.
        test::allow_all();
        test::messages().clear();
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(stored_lines(stored_key()).size(), 2);
    }

    // The same refusal for an update. The stored line M1 must still be there, so whatever the
    // update did before its insert failed has to be undone with it. The typed M2 line stays on
    // screen only.
    void a_refused_update_keeps_the_stored_order()
    {
        const qint64 key = order_on_t1(true);
        test::refuse(QStringLiteral("Sales_Details_Tbl"), QStringLiteral("insert"));
        test::messages().clear();
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(stored_lines(key), QStringList{"1|M1|MASALA DOSA|1|60|60"});
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(code(w, 1)->currentText(), QStringLiteral("M2"));
    }

    void an_order_changed_at_another_workstation_is_not_overwritten()
    {
        const qint64 key = order_on_t1(true);
        // The other waiter's till adds to the same order meanwhile.
        store_line(key, QStringLiteral("2"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 4, 60);
        test::messages().clear();
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().contains(QStringLiteral("changed at another workstation")));
        // Both ways of losing something are excluded: the other waiter's line is not removed, and
        // the M2 line from here is not added to an order its user has not seen in full.
        QCOMPARE(stored_lines(key), (QStringList{"1|M1|MASALA DOSA|1|60|60", "2|M1|MASALA DOSA|4|60|240"}));
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(code(w, 1)->currentText(), QStringLiteral("M2"));
        // Opened again, the order shows both; now the update goes through.
        test::click(button(w, "cmdCancel"));
        pick_table(w, QStringLiteral("T1"));
        // The two stored lines and the empty row, so the new line goes to row 2. The M2 line typed
        // before the cancel is gone and has to be typed again.
        QCOMPARE(w->grid()->row_count(), 3);
        type_line(w, 2, QStringLiteral("M2"), QStringLiteral("2"));
        test::messages().clear();
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        QCOMPARE(stored_lines(key).size(), 3);
    }

    // An update must find its header. If it does not, it may neither create a new one nor store
    // lines under a key that no longer exists, which is why both tables are counted.
    void an_order_deleted_meanwhile_is_not_written_again()
    {
        order_on_t1(true);
        test::execute(QStringLiteral("delete from Sales_Details_Tbl"));
        test::execute(QStringLiteral("delete from Sales_Header_Tbl"));
        test::messages().clear();
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().contains(QStringLiteral("no longer stored")));
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(shown_buttons(w), kEditing);
    }

    void a_second_open_order_for_one_table_is_refused()
    {
        pick_table(w, QStringLiteral("T1"));
        type_line(w, 0, QStringLiteral("M1"), QStringLiteral("1"));
        // Another waiter opened the same table and saved first.
        store_order(7, QStringLiteral("T1"), QStringLiteral("Open"));
        test::messages().clear();
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().count(), 1);
        // The message names the bill number, so the waiter can tell which order the table already
        // has.
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Table T1 already has an open order (Bill No 7)")));
        // The one header is the other waiter's. The window stays in Adding, so the typed line is
        // not lost.
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        QCOMPARE(w->mode(), Mode::Adding);
    }

    // ------------------------------------------------------------------ two workstations at once

    void two_waiters_saving_one_table_at_once_store_one_order_data()
    {
        QTest::addColumn<bool>("different_numbers");
        QTest::newRow("the same bill number proposed") << false;
        QTest::newRow("different bill numbers proposed") << true;
    }
    // Two tills race to save a new order for T1, and in each round exactly one may win. The loser
    // must be told about the open order, naming the winner's bill, even when both were offered the
    // same number and the duplicate message would fit as well.
    void two_waiters_saving_one_table_at_once_store_one_order()
    {
        QFETCH(bool, different_numbers);
        test::Workstation o;
        QVERIFY(o.started());
        open_table_window(o);
        for (int round = 0; round < 12; ++round) {
            // Each round starts without any order, so both picks start a new one. The other till
            // stays open through all rounds.
            test::execute(QStringLiteral("delete from Sales_Details_Tbl"));
            test::execute(QStringLiteral("delete from Sales_Header_Tbl"));
            QCOMPARE(other_picks(o, QStringLiteral("T1")), QStringList{kNewTable});
            other_types_line(o, 0, QStringLiteral("M1"), QStringLiteral("1"));
            const QString theirs = other_text(o, QStringLiteral("txtDocNo"));
            // A counter bill saved between the two picks gives the second waiter another number.
            if (different_numbers)
                store_order(theirs.toInt() + 3, QString(), QString());
            test::messages().clear();
            pick_table(w, QStringLiteral("T1"));
            type_line(w, 0, QStringLiteral("M2"), QStringLiteral("2"));
            const QString mine = edit(w, "txtDocNo")->text();
            // Checks the set-up itself: if the numbers were not as the data row says, the round
            // would test the other case unnoticed.
            QCOMPARE(mine != theirs, different_numbers);
            test::messages().clear();
            // Both press Save at once; the earlier's round alternates.
            if (round % 2 == 0) {
                // send() does not wait for the reply, unlike run(), so the other till can be
                // saving while this window's click is handled. In the odd rounds this window
                // clicks first and the command follows.
                o.send({QStringLiteral("click"), QStringLiteral("frmTable"), QStringLiteral("cmdSave")});
                test::click(button(w, "cmdSave"));
            } else {
                const QString save = QStringLiteral("click\tfrmTable\tcmdSave");
                test::click(button(w, "cmdSave"));
                o.send(save.split(QLatin1Char('\t')));
            }
            // The reply is fetched before the database is read. Until it is there, the other till
            // may still be writing.
            const QStringList their_messages = test::Workstation::messages_of(o.answer());
            const QStringList my_messages = test::messages().texts();
            // Restricted to T1, because the counter bill is in the same table when the numbers
            // differ.
            QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl where SONo = 'T1' and TableStatus = 'Open'")).toInt(), 1);
            // A till has won when its only message is the one for a saved order. If this one did
            // not win, the other must have; if neither did, the test fails and prints the messages
            // of both.
            const bool i_won = my_messages == QStringList{kSaved};
            const QString winner = i_won ? mine : theirs;
            const QStringList& lost = i_won ? their_messages : my_messages;
            QVERIFY2(i_won || their_messages == QStringList{kSaved}, qPrintable((my_messages + their_messages).join(" | ")));
            QCOMPARE(lost.size(), 1);
            QVERIFY2(lost.first().startsWith(QStringLiteral("Table T1 already has an open order (Bill No %1)").arg(winner)),
                     qPrintable(lost.first()));
            // The stored order is the winner's and not a mix of the two.
            QCOMPARE(test::scalar(QStringLiteral("select DocNo from Sales_Header_Tbl where SONo = 'T1'")).toString(), winner);
            // Both back to idle for the next round.
            if (w->mode() != Mode::Browse)
                test::click(button(w, "cmdCancel"));
            other(o, QStringLiteral("click"), QStringLiteral("cmdCancel"));
        }
    }

    // While one till shows its refusal, the other's save goes through: no box stands inside
    // a unit of changes.
    void another_till_saves_while_an_order_changed_meanwhile_is_refused()
    {
        test::Workstation o;
        QVERIFY(o.started());
        open_table_window(o);
        // This window picks the order while it has one line; the line stored next is what makes
        // its later update out of date.
        const qint64 key = order_on_t1(true);
        store_line(key, QStringLiteral("2"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 4, 60);
        // The other till opens the order as it now is and adds a line.
        QVERIFY(other_picks(o, QStringLiteral("T1")).isEmpty());
        // Row 2, because this till sees two stored lines. Its view is up to date, so its update
        // has no reason to be refused.
        other_types_line(o, 2, QStringLiteral("M2"), QStringLiteral("3"));
        QStringList theirs;
        test::messages().clear();
        // Called while the message is being shown, in the middle of the click below. The other
        // till's update runs to its end in there, so if the box were shown with changes still
        // pending, that update would meet them. The text is tested so that no other message sets
        // it off.
        test::messages().on_message = [&](const ui::Message& m) {
            if (m.text.contains(QStringLiteral("changed at another workstation")))
                theirs = test::Workstation::messages_of(other(o, QStringLiteral("click"), QStringLiteral("cmdUpdate")));
        };
        test::click(button(w, "cmdUpdate"));
        // The handler refers to local variables of this test, so it must be taken out before the
        // function returns.
        test::messages().on_message = nullptr;
        QCOMPARE(test::messages().count(), 1);
        QCOMPARE(theirs, QStringList{kUpdated});
        // The two lines stored before and the other till's M2 line. This window's own M2 line was
        // refused and is only on its screen.
        QCOMPARE(stored_lines(key).size(), 3);
        QCOMPARE(w->mode(), Mode::Editing);
    }

    // The same for a new order refused because its table already has one. The other till saves for
    // T2, which is free, so nothing but changes still pending here could hold it up.
    void another_till_saves_while_a_second_open_order_is_refused()
    {
        test::Workstation o;
        QVERIFY(o.started());
        open_table_window(o);
        pick_table(w, QStringLiteral("T1"));
        type_line(w, 0, QStringLiteral("M1"), QStringLiteral("1"));
        store_order(7, QStringLiteral("T1"), QStringLiteral("Open"));
        QCOMPARE(other_picks(o, QStringLiteral("T2")), QStringList{kNewTable});
        other_types_line(o, 0, QStringLiteral("M2"), QStringLiteral("1"));
        QStringList theirs;
        test::messages().clear();
        test::messages().on_message = [&](const ui::Message& m) {
            if (m.text.contains(QStringLiteral("already has an open order")))
                theirs = test::Workstation::messages_of(other(o, QStringLiteral("click"), QStringLiteral("cmdSave")));
        };
        test::click(button(w, "cmdSave"));
        test::messages().on_message = nullptr;
        QCOMPARE(test::messages().count(), 1);
        QCOMPARE(theirs, QStringList{kSaved});
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl where SONo = 'T2'")).toInt(), 1);
        QCOMPARE(w->mode(), Mode::Adding);
    }

    // ------------------------------------------------------------------ the bill

    void an_unsaved_order_is_neither_closed_nor_printed_data()
    {
        // The two cases are refused with different messages: a new order is not stored at all,
        // while a stored one has a line that the bill would leave out.
        QTest::addColumn<bool>("stored");
        QTest::newRow("new order") << false;
        QTest::newRow("stored order with new lines") << true;
    }
    void an_unsaved_order_is_neither_closed_nor_printed()
    {
        QFETCH(bool, stored);
        order_on_t1(stored);
        test::messages().clear();
        // Yes is prepared although no question is expected. Should one appear, it would be
        // accepted, and the job count below would show the print.
        test::messages().answer(true);
        const int jobs = report::print_jobs();
        test::click(button(w, "cmdDirectPrint"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(!test::messages().seen.first().question);
        if (stored)
            QVERIFY(test::messages().last().contains(QStringLiteral("not saved")));
        else
            QCOMPARE(test::messages().last(), kNotClosed);
        QCOMPARE(report::print_jobs(), jobs);
        // Checks that the refusal came before the order was closed; a closed order would not be
        // picked again, and its unsaved line could not be added.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl where TableStatus = 'Closed'")).toInt(), 0);
        QCOMPARE(w->mode(), stored ? Mode::Editing : Mode::Adding);
        QCOMPARE(code(w, stored ? 1 : 0)->currentText(), QStringLiteral("M2"));
    }

    // The counterpart of the unsaved case: the window is in Editing here too, but nothing was
    // typed, so the order is billed without saving it first. What blocks the bill is an unsaved
    // change, not the mode.
    void a_stored_order_picked_and_unchanged_is_billed()
    {
        const qint64 key = store_order(3, QStringLiteral("T1"), QStringLiteral("Open"));
        store_line(key, QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 1, 60);
        pick_table(w, QStringLiteral("T1"));
        test::messages().clear();
        test::messages().answer(false);
        test::click(button(w, "cmdDirectPrint"));
        QCOMPARE(test::messages().texts(), QStringList{kPrintQuestion});
        QCOMPARE(test::scalar(QStringLiteral("select TableStatus from Sales_Header_Tbl")).toString(), QStringLiteral("Closed"));
    }

    void the_hidden_preview_shows_the_stored_order()
    {
        new_order_of_two_lines();
        test::click(button(w, "cmdSave"));
        test::messages().clear();
        // cmdPrint is in none of the button lists above, so it is clicked from code like the
        // hidden button of the main window.
        button(w, "cmdPrint")->click();
        test::settle();
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY(ui::loaded_window(QStringLiteral("frmCryInvoice")));
    }

    // ------------------------------------------------------------------ delete, cancel, retrieve

    void an_order_without_lines_can_be_deleted()
    {
        // A header without lines. Deleting must not depend on finding lines to remove.
        const qint64 key = store_order(3, QStringLiteral("T2"), QStringLiteral("Open"));
        // Loads an order by its key, passed as text, without picking a table. Afterwards the
        // window is idle and offers cmdDelete, which the state after a save does not.
        w->RetriveData(QString::number(key));
        QCOMPARE(shown_buttons(w), kIdle);
        test::messages().answer(true);
        test::click(button(w, "cmdDelete"));
        // The doubled, leading and trailing spaces belong to the expected texts.
        QCOMPARE(test::messages().texts(), (QStringList{"Are you sure  you want to delete Purchase Entry ",
                                                        " Data deleted successfully"}));
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString());
        QCOMPARE(shown_buttons(w), kIdle);
    }

    void delete_removes_the_lines_and_the_header()
    {
        const qint64 key = store_order(3, QStringLiteral("T2"), QStringLiteral("Open"));
        store_line(key, QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 1, 60);
        w->RetriveData(QString::number(key));
        // No answer was prepared, so the question counts as refused. The stored order stays, but
        // the window is cleared, which the next click relies on.
        test::click(button(w, "cmdDelete"));  // No
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        test::messages().answer(true);
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().last(), QStringLiteral("Select Data  To Delete"));  // cleared by the first
        // The refused delete emptied the window, so the order has to be loaded again before it can
        // be deleted.
        w->RetriveData(QString::number(key));
        test::messages().clear();
        test::messages().answer(true);
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().last(), QStringLiteral(" Data deleted successfully"));
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
        // The line count matters as much as the header's: lines left under a deleted header would
        // belong to no order.
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
    }

    void retrive_shows_the_list_and_unloads_the_window()
    {
        store_order(3, QStringLiteral("T2"), QStringLiteral("Open"));
        test::click(button(w, "cmdRetrive"));
        // The window closes itself from its own button, so the check waits until pending events
        // are handled. From here on w must not be used.
        test::settle();
        QVERIFY(!ui::loaded_window(QStringLiteral("frmTable")));
        QVERIFY(ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
    }

    // ------------------------------------------------------------------ the day close

    void the_day_close_summary_leaves_out_open_orders()
    {
        // The amounts are chosen so that each possible sum is different: the counter bill and the
        // closed order give 11 + 22 = 33, the open order alone 44, and all three 77. Finding 33.00
        // without 44.00 or 77.00 shows that just the open order was left out.
        store_order(1, QString(), QString(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)), 11);
        store_order(2, QStringLiteral("T1"), QStringLiteral("Closed"), QDateTime(QDate(2026, 3, 5), QTime(9, 30)), 22);
        store_order(3, QStringLiteral("T2"), QStringLiteral("Open"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 44);
        // Prepared before the action runs, as the day close may ask before it prints.
        test::messages().answer(true);
        QVERIFY(ui::run_action(QStringLiteral("close_day")));
        const QString text = test::pdf_text(pdf());
        QVERIFY2(text.contains(QLatin1String("33.00")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("44.00")));
        QVERIFY(!text.contains(QLatin1String("77.00")));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// file has to be included after it.
ORBISK_TEST_MAIN(TestTableOrder)
#include "test_table_order.moc"
