// The table order list: which orders it shows, the pick by table, by bill number and by a
// double-click, each handing the order to the table order window.
#include <QMainWindow>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

#include "lists.h"
#include "platform/ui/registry.h"
#include "tables/Dialog_RetriveTbl.h"
#include "tables_support.h"

using namespace orbisk;
using namespace tables;

// Opens the table order list over six stored orders and checks which rows it shows and which order
// each way of picking hands on. Orders are written straight into the tables, and the list is then
// opened through the main window by open_list, so init has to store them first. A successful pick
// closes the list and opens the order window, after which the member list must not be used; a
// failed one reports a message and leaves the list open. The tests tell the two apart by asking
// which windows are loaded.
class TestTableList : public QObject {
    Q_OBJECT

    Dialog_RetriveTbl* list = nullptr;
    // Keys of the stored orders, set anew by init. They are what txtEntryNo shows, while the bill
    // numbers 1 to 6 are separate and appear in txtDocNo.
    qint64 t2_open = 0, t1_open = 0, t1_closed = 0, counter = 0, t1_newer = 0;

    // The list as the main window's hidden "&Open Table" button opens it.
    Dialog_RetriveTbl* open_list()
    {
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // Calls click() on the button itself, because a hidden button gets no mouse events.
        child<QPushButton>(mdi, QStringLiteral("cmdOrder"))->click();
        test::settle();
        // Messages from opening the windows are dropped, so a test that expects an empty log sees
        // only its own steps.
        test::messages().clear();
        return ui::loaded_window_as<Dialog_RetriveTbl>(QStringLiteral("Dialog_RetriveTbl"));
    }
    QTreeView* view() { return child<QTreeView>(list, QStringLiteral("ListView1")); }
    // Gives null while no order window is loaded, and the failure tests rely on that.
    frmTable* order_window() { return ui::loaded_window_as<frmTable>(QStringLiteral("frmTable")); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::add_item(QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 60);
        // The orders cover the cases: T2 has one open, T1 has one closed and two open, T3 has only
        // a closed one, and bill 3 is a counter bill without table or status.
        t2_open = store_order(1, QStringLiteral("T2"), QStringLiteral("Open"));
        // Only this order has a line, 2 x 60 = 120, which the double-click test finds again in the
        // order window.
        store_line(t2_open, QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("MASALA DOSA"), 2, 60);
        t1_closed = store_order(2, QStringLiteral("T1"), QStringLiteral("Closed"));
        counter = store_order(3, QString(), QString());
        t1_open = store_order(4, QStringLiteral("T1"), QStringLiteral("Open"));
        t1_newer = store_order(5, QStringLiteral("T1"), QStringLiteral("Open"));
        store_order(6, QStringLiteral("T3"), QStringLiteral("Closed"));
        list = open_list();
        QVERIFY(list);
    }
    void cleanup() { test::close_windows(); }

    void it_opens_with_the_open_orders_by_table()
    {
        QCOMPARE(list->windowTitle(), QStringLiteral("Dialog Caption"));
        QCOMPARE(test::headings(view()), (QStringList{"Entry No", "Table No", "Bill No", "Bill Date"}));
        QVERIFY(child<QRadioButton>(list, QStringLiteral("OptTableOpenStatus"))->isChecked());
        // Column 1 is the table number. T1 appears twice because bills 4 and 5 are both open; its
        // closed bill 2 is left out.
        QCOMPARE(test::list_texts(view(), 1), (QStringList{"T1", "T1", "T2"}));
        // Looks only at the bill number of the third row, T2. The two T1 rows tie on the table
        // number, so their order is not relied on.
        QCOMPARE(test::list_texts(view(), 2).mid(2), QStringList{"1"});
        // Only the tables that have an open order are offered.
        QComboBox* tables = combo(list, "cmbTableNo");
        // T1 is offered once despite its two open orders, and T3 not at all.
        QCOMPARE(tables->count(), 2);
        QCOMPARE(tables->itemText(0), QStringLiteral("T1"));
        QCOMPARE(tables->itemText(1), QStringLiteral("T2"));
        QVERIFY(!combo(list, "cmbSalesRegister")->isVisible());
    }

    void the_options_and_show_all_choose_the_rows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("texts");
        // Counter bills have no table: an empty cell, first or last by engine.
        QTest::newRow("All Table") << "optAllStatus" << 1 << QStringList{"T1", "T1", "T1", "T2", "T3"};
        // Show All goes by bill number and includes the counter bill, so column 2 is compared here
        // and not the table.
        QTest::newRow("Show All") << "cmdShowAll" << 2 << QStringList{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("Open Table again") << "OptTableOpenStatus" << 1 << QStringList{"T1", "T1", "T2"};
    }
    void the_options_and_show_all_choose_the_rows()
    {
        QFETCH(QString, control);
        QFETCH(int, column);
        QFETCH(QStringList, texts);
        if (control != QLatin1String("OptTableOpenStatus"))
            test::click(child<QAbstractButton>(list, control));
        else {
            // The open orders are already chosen when the list opens, so clicking that option
            // alone would prove nothing. Going through All Table first makes it bring the rows
            // back.
            test::click(child<QAbstractButton>(list, QStringLiteral("optAllStatus")));
            test::click(child<QAbstractButton>(list, control));
        }
        QStringList shown = test::list_texts(view(), column);
        if (control == QLatin1String("optAllStatus")) {
            // The counter bill has no table, and databases differ on whether such a value sorts
            // first or last. It has to stand at one end, and is then removed so that one expected
            // list serves both.
            QVERIFY(shown.first().isEmpty() || shown.last().isEmpty());
            shown.removeAll(QString());
        }
        QCOMPARE(shown, texts);
        QVERIFY(test::messages().seen.isEmpty());
    }

    void view_table_opens_the_tables_latest_open_order()
    {
        // Typed in small letters although the table is stored as T1, so the look-up must ignore
        // case. Of the open bills 4 and 5 it has to take 5, the newer.
        test::type(combo(list, "cmbTableNo"), QStringLiteral("t1"));
        test::click(button(list, "cmdViewTable"));
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY(!ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
        frmTable* w = order_window();
        QVERIFY(w);
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(t1_newer));
        QCOMPARE(edit(w, "txtDocNo")->text(), QStringLiteral("5"));
    }

    void view_table_without_an_open_order_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        // T3 exists but has no open order, so it counts as not found. An empty box gets its own
        // message instead.
        QTest::newRow("only closed orders") << "T3" << "Data Not Found";
        QTest::newRow("no table") << "" << "Select table number";
    }
    void view_table_without_an_open_order()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        // Sets the text directly, which also allows a table that the box does not offer, such as
        // T3.
        combo(list, "cmbTableNo")->setEditText(table);
        test::click(button(list, "cmdViewTable"));
        QCOMPARE(test::messages().texts(), QStringList{message});
        QVERIFY(ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
        QVERIFY(!order_window());
    }

    void a_typed_table_is_looked_up_as_typed()
    {
        // "T" is no table, though "T1" and "T2" begin with it.
        test::type(combo(list, "cmbTableNo"), QStringLiteral("T"));
        // The box must not complete T to T1; otherwise the button would open an order nobody asked
        // for.
        QCOMPARE(combo(list, "cmbTableNo")->currentText(), QStringLiteral("T"));
        test::click(button(list, "cmdViewTable"));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Data Not Found")});
        QVERIFY(!order_window());
    }

    void view_bill_opens_any_bill_by_number_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("found");  // 0: none
        QTest::newRow("a counter bill") << "3" << 3;
        QTest::newRow("a table order") << " 1 " << 1;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("unused number") << "99" << 0;
        // Digits are read up to the first character that does not belong to the number, so 4x
        // means bill 4. With x4 nothing has been read when the letter comes, so no bill is found.
        QTest::newRow("a number and letters") << "4x" << 4;
        QTest::newRow("a number, a blank and a word") << " 5 bills" << 5;
        QTest::newRow("a whole number with a point") << "4.0" << 4;
        // A fraction is not cut or rounded to a bill: 4.5 finds nothing although 4 and 5 both
        // exist, while 4.0 is the whole number 4.
        QTest::newRow("a fraction") << "4.5" << 0;
        // Too large for a 32-bit number, whose limit is 2147483647. It has to end as not found and
        // not wrap round to some other bill.
        QTest::newRow("beyond any bill number") << "99999999999" << 0;
        QTest::newRow("letters before the number") << "x4" << 0;
    }
    void view_bill_opens_any_bill_by_number()
    {
        QFETCH(QString, number);
        QFETCH(int, found);
        combo(list, "cmbDocNo")->setEditText(number);
        test::click(button(list, "cmdView"));
        // A number that finds no bill leaves the list open for another try, and the rest of the
        // test applies only to bills that were found.
        if (!found) {
            QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Data Not Found")});
            QVERIFY(ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
            return;
        }
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY(!ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
        QCOMPARE(edit(order_window(), "txtDocNo")->text(), QString::number(found));
    }

    void a_double_click_opens_the_row_in_the_order_window()
    {
        // Row 2 is the third row. Both T1 orders sort before T2, so this is the T2 order whichever
        // of them comes first.
        test::dbl_click_row(view(), 2);  // T2
        QVERIFY(!ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
        frmTable* w = order_window();
        QVERIFY(w);
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(t2_open));
        QCOMPARE(combo(w, "cmbPoNo")->currentText(), QStringLiteral("T2"));
        QCOMPARE(amt(w, 0)->text(), QStringLiteral("120"));
        // The window that the list opened is idle: picking the table edits the order.
        QCOMPARE(shown_buttons(w), (QStringList{"cmdViewTable", "cmdDelete", "cmdClose", "cmdDirectPrint", "cmdRetrive"}));
    }

    void a_double_click_on_an_empty_list_does_nothing()
    {
        // Changes the table behind the open list. The rows on show are not renewed by that, so the
        // options are switched to All Table and back to make the list read again.
        test::execute(QStringLiteral("update Sales_Header_Tbl set TableStatus = 'Closed'"));
        test::click(child<QAbstractButton>(list, QStringLiteral("optAllStatus")));
        test::click(child<QAbstractButton>(list, QStringLiteral("OptTableOpenStatus")));
        QCOMPARE(test::list_texts(view()).size(), 0);
        // Aimed at the viewport, where an item view receives its mouse events, and at a point near
        // the top left, since there is no row to aim at.
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        test::settle();
        QVERIFY(ui::loaded_window(QStringLiteral("Dialog_RetriveTbl")));
        QVERIFY(!order_window());
    }
};

QTEST_MAIN(TestTableList)
#include "test_table_list.moc"
