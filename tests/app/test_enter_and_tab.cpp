// Enter and Tab as the cashier uses them: Enter signs in from either box of the sign-in,
// presses the focused button and opens the current row of a list; a number box keeps its own
// answer to Enter. Tab and Shift+Tab leave a date box, whose day, month and year are reached
// with the arrow keys or by typing them through.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "platform/ui/registry.h"
#include "rows.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// A key pressed where the focus is, as the keyboard sends it.
void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The key goes to the focused widget, not to one the test names, so a test must place the
    // focus first. QVERIFY returns from this helper alone: with no focus the failure is recorded
    // and the calling test runs on.
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, Qt::Key(k), mods);
    test::settle();
}

// Gives a readable name even with no focus, so a failed comparison shows "(none)" rather than
// crashing on a null widget.
QString focus_name()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

// Stores a cash bill of 50.0 with a fixed date; the bills differ in number and customer alone. No
// entry number is given here, so it follows from the order of the calls after a reset.
void add_bill(int doc_no, const QString& customer)
{
    test::insert(QStringLiteral("Sales_Header_Tbl"),
                 {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                  QStringLiteral("CustName"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                  QStringLiteral("PaymentMode"), QStringLiteral("SalesEDate"), QStringLiteral("ChallanDate")},
                 {QStringLiteral("TOLO"), QStringLiteral("Sales Register"), doc_no, customer,
                  QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)), 50.0, QStringLiteral("Cash"), QDate(2026, 3, 5),
                  QDate(2026, 3, 5)});
}

}  // namespace

// Each test opens its window, puts the focus on one control, sends a key through key() and then
// looks at the outcome: which windows are loaded, which messages were recorded, or where the focus
// went.
class TestEnterAndTab : public QObject {
    Q_OBJECT

    QMainWindow* open_main()
    {
        test::sign_in();
        return test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
    }

private slots:
    // The last test types 25122027 as day, month and year, so the process needs date boxes that
    // show the day first.
    void initTestCase() { test::init_test_process_uk(); }
    void init()
    {
        // Runs before each data row too, so entry numbers and lists start afresh. The handler that
        // does nothing keeps a window's request to end the program from having any effect on the
        // test run.
        test::reset_database();
        ui::set_end_program_handler([](int) {});
    }
    // Runs after a failed test as well. A window left open would still be found by loaded_window()
    // in the next test and spoil its result.
    void cleanup() { test::close_windows(); }

    void enter_in_the_sign_in_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("enter");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");  // empty: signed in
        // Two boxes, two keys and three passwords (right, empty, wrong) make 12 rows. Key_Return
        // is the main keyboard's key and Key_Enter the keypad's; Qt reports them as different
        // keys, so each needs its own row.
        for (const char* box : {"txtUserCode", "txtPassword"})
            for (const auto& [k, key_name] : {std::pair{int(Qt::Key_Return), "Return"}, {int(Qt::Key_Enter), "Enter"}}) {
                QTest::addRow("%s %s signs in", key_name, box) << box << k << "s3cret" << "";
                QTest::addRow("%s %s without a password", key_name, box) << box << k << "" << "Please Enter Password";
                QTest::addRow("%s %s with a wrong password", key_name, box)
                    << box << k << "wrong" << "Please Enter Valid User Code & Password";
            }
    }
    void enter_in_the_sign_in()
    {
        QFETCH(QString, box);
        QFETCH(int, enter);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // Starts from an empty session, so that user_code can only be "anita" below if this
        // sign-in set it.
        set_session({}, {}, {});
        test::add_user(QStringLiteral("anita"), QStringLiteral("s3cret"), QStringLiteral("Admin"));
        QWidget* login = test::open(QStringLiteral("frmLogin"));
        test::type(child(login, QStringLiteral("txtUserCode")), QStringLiteral("anita"));
        test::type(child(login, QStringLiteral("txtPassword")), password);
        // Both boxes are filled before the focus goes to the one under test. The txtUserCode rows
        // thus press Enter there with the password already typed.
        test::focus(child(login, box));
        // A real keypad Enter carries the keypad modifier and Return carries none; the test sends
        // them the same way.
        key(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (message.isEmpty()) {
            QVERIFY(test::messages().seen.isEmpty());
            QVERIFY(ui::loaded_window(QStringLiteral("MDIForm1")));
            QCOMPARE(user_code, QStringLiteral("anita"));
        } else {
            // The whole list of messages is compared, so a second message after the expected one
            // fails the row too.
            QCOMPARE(test::messages().texts(), QStringList{message});
            QVERIFY(!ui::loaded_window(QStringLiteral("MDIForm1")));
        }
    }

    void enter_on_a_button_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("enter");
        QTest::addColumn<QString>("shown");  // a button that shows once it is pressed
        for (const auto& [k, key_name] : {std::pair{int(Qt::Key_Return), "Return"}, {int(Qt::Key_Enter), "Enter"}}) {
            QTest::addRow("%s on the customer's Add", key_name) << "frmCustomer" << "cmdAdd" << k << "cmdSave";
            QTest::addRow("%s on the item type's Add", key_name) << "frmProductType" << "cmdAdd" << k << "cmdSave";
            QTest::addRow("%s on the receipt's Add", key_name) << "frmReceipt" << "cmdAdd" << k << "cmdSave";
        }
    }
    void enter_on_a_button()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, enter);
        QFETCH(QString, shown);
        open_main();
        QWidget* w = test::open(window);
        auto* b = child<QPushButton>(w, button);
        b->setFocus(Qt::TabFocusReason);
        test::settle();
        // key() presses whatever has the focus, so this makes sure it is the button before the
        // press is judged.
        QCOMPARE(focus_name(), button);
        // A count rather than a flag: a press that is ignored gives 0 and one answered twice gives
        // 2, and both fail.
        int clicks = 0;
        connect(b, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        key(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clicks, 1);
        // The click alone does not prove that the window acted; the Save button on show does.
        QVERIFY(child<QPushButton>(w, shown)->isVisible());
    }

    void enter_on_a_list_row_data()
    {
        QTest::addColumn<int>("enter");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // As a double-click on the row: the sales list hands its bill to the bill window.
    void enter_on_a_list_row()
    {
        QFETCH(int, enter);
        open_main();
        add_bill(3, QStringLiteral("ANU"));
        add_bill(4, QStringLiteral("RAVI"));
        QWidget* list = test::open(QStringLiteral("Dialog_SalesRetrive"));
        auto* view = child<QTreeView>(list, QStringLiteral("ListView1"));
        // Both bills must have been read before a row is chosen, or index(1, 0) would not be
        // valid.
        QCOMPARE(test::rows_read(view), 2);
        test::focus(view);
        // Row 1 is the second bill, number 4 for RAVI. Choosing the second row shows that Enter
        // takes the current row and not just the first.
        view->setCurrentIndex(view->model()->index(1, 0));
        key(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // The list is no longer loaded once it has handed over its bill, so neither list nor view
        // may be used after this.
        QVERIFY(!ui::loaded_window(QStringLiteral("Dialog_SalesRetrive")));
        QWidget* bill = ui::loaded_window(QStringLiteral("frmSales"));
        QVERIFY(bill);
        // The entry number is 2, for the second bill stored since the reset, and not the document
        // number 4 given to add_bill.
        QCOMPARE(child<QLineEdit>(bill, QStringLiteral("txtEntryNo"))->text(), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(bill, QStringLiteral("cmbCustName"))->currentText(), QStringLiteral("RAVI"));
    }

    // The product list hands the current item to the item master.
    void enter_on_a_product_row()
    {
        open_main();
        test::add_item(QStringLiteral("C1"), QStringLiteral("TEA"), 10.0);
        test::add_item(QStringLiteral("C3"), QStringLiteral("BREAD ROLL"), 25.5);
        QWidget* list = test::open(QStringLiteral("DialogViewProducts"));
        auto* grid = child<QTableView>(list, QStringLiteral("DataGrid1"));
        QCOMPARE(test::rows_read(grid), 2);
        // The row is looked up by its code in column 0, so the test does not depend on the order
        // of the list; indexOf gives -1 when the code is missing.
        const int row = test::list_texts(grid, 0).indexOf(QStringLiteral("C3"));
        QVERIFY(row >= 0);
        test::focus(grid);
        // The current cell is in column 1 while the code stands in column 0, so the item has to
        // come from the row and not from the cell's own text.
        grid->setCurrentIndex(grid->model()->index(row, 1));
        key(Qt::Key_Return);
        QVERIFY(!ui::loaded_window(QStringLiteral("DialogViewProducts")));
        QWidget* items = ui::loaded_window(QStringLiteral("frmCustomerProductList"));
        QVERIFY(items);
        QCOMPARE(child<QLineEdit>(items, QStringLiteral("txtProdCode"))->text(), QStringLiteral("C3"));
    }

    // The open list of a drop-down picks the entry Enter is pressed on, and closes.
    void enter_in_an_open_drop_down_picks_its_entry()
    {
        open_main();
        QWidget* w = test::open(QStringLiteral("frmpaymentmodewise"));
        auto* modes = child<QComboBox>(w, QStringLiteral("cmbPaymentMode"));
        test::focus(modes);
        // Fixes the starting entry, so that one Down leads to the second one, "Credit".
        modes->setCurrentIndex(0);
        modes->showPopup();
        test::settle();
        QVERIFY(modes->view()->isVisible());
        // The open list may take the focus a little later. Without this wait key() could send Down
        // and Return to the combo box instead of its list.
        QTRY_VERIFY(QApplication::focusWidget() == modes->view());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QVERIFY(!modes->view()->isVisible());
        QCOMPARE(modes->currentText(), QStringLiteral("Credit"));
    }

    // A number box's key filter answers Enter itself: "Enter number", and nothing is pressed.
    void a_number_box_keeps_its_answer_to_enter()
    {
        open_main();
        QWidget* w = test::open(QStringLiteral("frmEmployee"));
        test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
        auto* salary = child<QLineEdit>(w, QStringLiteral("txtSalary"));
        test::type(salary, QStringLiteral("12"));
        // Drops what was recorded while the window was opened and filled, so the comparison below
        // sees the answer to Enter alone.
        test::messages().clear();
        key(Qt::Key_Return);
        QCOMPARE(test::messages().texts(), QStringList{"Enter number"});
        QCOMPARE(salary->text(), QStringLiteral("12"));
        QVERIFY(child<QPushButton>(w, QStringLiteral("cmdSave"))->isVisible());  // still adding
    }

    void tab_leaves_a_date_box_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("reached");  // empty: any control outside the box
        // Each case names the way out and, where it is known, the control that should be reached;
        // the two register rows go through the same pair of boxes in opposite directions.
        QTest::newRow("sales register, Tab from the first date") << "frmDateWiseSales" << "dtpFromBillDate" << true
                                                                 << "dtpToBillDate";
        QTest::newRow("sales register, Shift+Tab from the second date")
            << "frmDateWiseSales" << "dtpToBillDate" << false << "dtpFromBillDate";
        QTest::newRow("petty cash report, Tab") << "frmCryPettyCashRep" << "dtpFromDate" << true << "dtpBillToDate";
        QTest::newRow("receipt, Tab") << "frmReceipt" << "dtpVoucherDate" << true << "";
        QTest::newRow("receipt, Shift+Tab") << "frmReceipt" << "dtpVoucherDate" << false << "";
    }
    void tab_leaves_a_date_box()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(bool, forward);
        QFETCH(QString, reached);
        open_main();
        QWidget* w = test::open(window);
        // A window without an Add button, or with it hidden, is tested in the state it opens in.
        if (auto* add = w->findChild<QPushButton*>(QStringLiteral("cmdAdd")); add && add->isVisible())
            test::click(add);  // the entry boxes take input while adding
        auto* date = child<QDateEdit>(w, box);
        QVERIFY(date->isEnabled());
        test::focus(date);
        QCOMPARE(QApplication::focusWidget(), date);
        // From the section furthest from the way out.
        date->setCurrentSection(forward ? QDateTimeEdit::DaySection : QDateTimeEdit::YearSection);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the shift modifier still
        // set; Key_Tab with shift would not be what the keyboard sends.
        key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        // Focus on a child of the date box, such as its inner editor, would still be inside it, so
        // a different widget is not enough. The window test after it catches a focus that left the
        // window altogether.
        QVERIFY2(now != date && !date->isAncestorOf(now), qPrintable(focus_name()));
        QVERIFY(w->isAncestorOf(now));
        if (!reached.isEmpty())
            QCOMPARE(focus_name(), reached);
    }

    // Day, month and year: by the arrow keys, or typed through in one go.
    void a_date_is_keyed_without_tab()
    {
        open_main();
        QWidget* w = test::open(QStringLiteral("frmDateWiseSales"));
        auto* date = child<QDateEdit>(w, QStringLiteral("dtpFromBillDate"));
        date->setDate(QDate(2026, 3, 5));
        test::focus(date);
        // Up steps the section the cursor is in: from 5 March the day goes to 6.
        date->setCurrentSection(QDateTimeEdit::DaySection);
        key(Qt::Key_Up);
        QCOMPARE(date->date(), QDate(2026, 3, 6));
        // Three steps to the right carry the cursor out of the day, over the separator and into
        // the month. Up then turns 6 March into 6 April.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Right);
        key(Qt::Key_Up);
        QCOMPARE(date->date(), QDate(2026, 4, 6));
        date->setCurrentSection(QDateTimeEdit::DaySection);
        // Selects the old day so that the first digit typed replaces it. As each section is full
        // the box moves on by itself: 25, then 12, then 2027.
        date->setSelectedSection(QDateTimeEdit::DaySection);
        for (const QChar c : QStringLiteral("25122027"))
            QTest::keyClick(date, c.toLatin1());
        test::settle();
        QCOMPARE(date->date(), QDate(2027, 12, 25));
        // Filling the last section must not push the focus on to the next control.
        QCOMPARE(QApplication::focusWidget(), date);
    }
};

// The test class is declared in this source file, so the code moc generates for it has to be
// included below.
QTEST_MAIN(TestEnterAndTab)
#include "test_enter_and_tab.moc"
