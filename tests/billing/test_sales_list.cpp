// The sales bill list: filling, finding a bill by number, handing it to the bill window.
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>
#include <algorithm>

#include "billing/Dialog_SalesRetrive.h"
#include "billing/frmSales.h"
#include "fixture.h"
#include "lists.h"
#include "platform/data/paged_model.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// Stores a bill with one line, 5 at 10 making the header's 50, and returns the key of the header
// row. That key is the entry number on screen and is separate from the bill number passed in; many
// tests make the two differ to tell them apart.
qint64 add_bill(int doc_no, const QString& company = QStringLiteral("TOLO"),
                const QString& reg = QStringLiteral("Sales Register"), const QString& customer = QStringLiteral("CounterSales"))
{
    const qint64 e = test::insert(QStringLiteral("Sales_Header_Tbl"),
                                  {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                                   QStringLiteral("CustName"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                                   QStringLiteral("PaymentMode"), QStringLiteral("SalesEDate"), QStringLiteral("ChallanDate")},
                                  {company, reg, doc_no, customer, QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)), 50.0,
                                   QStringLiteral("Cash"), QDate(2026, 3, 5), QDate(2026, 3, 5)});
    // Stored after the header because the line carries the header's key.
    test::insert(QStringLiteral("Sales_Details_Tbl"),
                 {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                  QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdAmt")},
                 {e, QStringLiteral("1"), QStringLiteral("B1"), QStringLiteral("TEA"), 5.0, 10.0, 50.0});
    return e;
}

}  // namespace

// Checks the sales bill list from filling to handing a bill over. Each test stores its bills
// before opening the list, then picks one by number or by double click and looks at the bill
// window that appears. Picking a bill closes the list and loads the bill window, so the helpers
// ask the window registry each time rather than keep pointers. The longer tests store more bills
// than one page holds, to check order and completeness where pages join.
class TestSalesList : public QObject {
    Q_OBJECT

    Dialog_SalesRetrive* open_list() { return test::open_as<Dialog_SalesRetrive>(QStringLiteral("Dialog_SalesRetrive")); }
    QTreeView* view(QWidget* w) { return child<QTreeView>(w, QStringLiteral("ListView1")); }
    QComboBox* numbers(QWidget* w) { return child<QComboBox>(w, QStringLiteral("cmbDocNo")); }
    // Gives null while no bill window is loaded, which the tests use to show that nothing was
    // opened.
    frmSales* bill_window() { return ui::loaded_window_as<frmSales>(QStringLiteral("frmSales")); }
    bool list_open() { return ui::loaded_window(QStringLiteral("Dialog_SalesRetrive")) != nullptr; }
    // Looks inside the bill window, so the tests first verify that bill_window() is not null.
    QString entry_on_screen() { return child<QLineEdit>(bill_window(), QStringLiteral("txtEntryNo"))->text(); }

private slots:
    // The date check further down expects the day first, with 5 March shown as 05/03/2026.
    void initTestCase() { test::init_test_process_uk(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }
    void cleanup() { test::close_windows(); }

    void the_window_as_it_opens()
    {
        auto* w = open_list();
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales List"));
        QVERIFY(w->isMaximized());
        QCOMPARE(child<QPushButton>(w, QStringLiteral("cmdView"))->text(), QStringLiteral("View &Bill"));
        QCOMPARE(child<QPushButton>(w, QStringLiteral("cmdShowAll"))->text(), QStringLiteral("Show &All"));
        auto* reg = child<QComboBox>(w, QStringLiteral("cmbSalesRegister"));
        // The register box is filled with two entries although it stays hidden, so its contents
        // are checked separately from its visibility.
        QVERIFY(!reg->isVisible());
        QCOMPARE(reg->count(), 2);
        QCOMPARE(reg->itemText(1), QStringLiteral("Non-Chargable"));
        QCOMPARE(test::headings(view(w)).value(0), QStringLiteral("Entry No"));
        QCOMPARE(test::headings(view(w)).value(1), QStringLiteral("Bill No"));
        QCOMPARE(test::headings(view(w)).value(2), QStringLiteral("Bill Date"));
        // An empty table: an empty list and an empty number box.
        QCOMPARE(test::rows_read(view(w)), 0);
        QCOMPARE(numbers(w)->count(), 0);
        QCOMPARE(QApplication::focusWidget(), view(w));
    }

    // The list shows the bills of both companies, while the number box offers 5, 7 and 9 and
    // leaves out the 2 of ZZZ. Bill 7 is offered although it sits in another register, so company
    // alone decides.
    void every_company_is_listed_but_only_ours_is_offered()
    {
        add_bill(5);
        add_bill(2, QStringLiteral("ZZZ"));
        add_bill(9);
        add_bill(7, QStringLiteral("TOLO"), QStringLiteral("Non-Chargable"));
        auto* w = open_list();
        QCOMPARE(test::list_texts(view(w), 1), (QStringList{"5", "2", "9", "7"}));  // the database's order
        QCOMPARE(test::list_texts(view(w), 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(test::cell_text(view(w), 0, 2), QStringLiteral("05/03/2026 10:15:30"));
        QStringList offered;
        for (int i = 0; i < numbers(w)->count(); ++i)
            offered << numbers(w)->itemText(i);
        QCOMPARE(offered, (QStringList{"5", "7", "9"}));

        test::click(child<QPushButton>(w, QStringLiteral("cmdShowAll")));
        // Show All changes the order from entry to bill number and keeps the other company's bill
        // in the list.
        QCOMPARE(test::list_texts(view(w), 1), (QStringList{"2", "5", "7", "9"}));
    }

    // Blanks around the number and leading zeros are accepted, but the rest must be a whole
    // number: 12abc and 12.5 are not cut down to 12.
    void view_bill_finds_by_number_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain") << "12" << true;
        QTest::newRow("leading zeros") << "0012" << true;
        QTest::newRow("blanks around") << "  12 " << true;
        QTest::newRow("letters after") << "12abc" << false;
        QTest::newRow("a fraction") << "12.5" << false;
        QTest::newRow("no bill") << "99" << false;
        QTest::newRow("empty") << "" << false;
    }
    void view_bill_finds_by_number()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        add_bill(3);
        // Bill 12 belongs to the other company, so the number box does not offer it, yet typing
        // its number must find it.
        const qint64 twelve = add_bill(12, QStringLiteral("ZZZ"));
        auto* w = open_list();
        // Bill 3 is made the current row so that the button is seen to go by the number box and
        // not by the selection. With an empty box it must report nothing found even though a row
        // is selected.
        view(w)->setCurrentIndex(view(w)->model()->index(0, 0));
        if (!typed.isEmpty())
            test::type(numbers(w), typed);
        // Leaving the number box narrows nothing.
        test::focus(view(w));
        QCOMPARE(test::rows_read(view(w)), 2);
        test::click(child<QPushButton>(w, QStringLiteral("cmdView")));
        if (found) {
            QVERIFY(test::messages().seen.isEmpty());
            QVERIFY(!list_open());
            QVERIFY(bill_window());
            // The key is 2 and the bill number 12, so checking both boxes shows that the right
            // bill was loaded and neither value stands in for the other.
            QCOMPARE(entry_on_screen(), QString::number(twelve));
            QCOMPARE(child<QLineEdit>(bill_window(), QStringLiteral("txtDocNo"))->text(), QStringLiteral("12"));
        } else {
            QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Data Not Found")});
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
            QVERIFY(list_open());
            QVERIFY(!bill_window());
            // A failed search changes nothing: the list keeps its rows and its current row, and
            // the box keeps the typed text for the cashier to correct.
            QCOMPARE(test::rows_read(view(w)), 2);
            QCOMPARE(view(w)->currentIndex().row(), 0);
            QCOMPARE(numbers(w)->currentText(), typed);
        }
    }

    void double_click_opens_the_bill_in_the_bill_window()
    {
        add_bill(3);
        const qint64 e = add_bill(4, QStringLiteral("TOLO"), QStringLiteral("Sales Register"), QStringLiteral("RAVI"));
        auto* w = open_list();
        // The second row is clicked, so opening whatever comes first in the list would fail the
        // checks on entry number and customer.
        test::dbl_click_row(view(w), 1);
        QVERIFY(!list_open());
        QVERIFY(bill_window());
        QCOMPARE(entry_on_screen(), QString::number(e));
        QCOMPARE(child<QComboBox>(bill_window(), QStringLiteral("cmbCustName"))->currentText(), QStringLiteral("RAVI"));
        QVERIFY(child<QPushButton>(bill_window(), QStringLiteral("cmdEdit"))->isVisible());  // browse mode
    }

    void double_click_on_an_empty_list_does_nothing()
    {
        auto* w = open_list();
        QTest::mouseDClick(view(w)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        test::settle();
        test::click(child<QPushButton>(w, QStringLiteral("cmdView")));
        // The single message comes from View Bill. A second one would mean that the double click
        // on the empty list had also reported something.
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Data Not Found")});
        QVERIFY(list_open());
        QVERIFY(!bill_window());
    }

    // A shop's list is longer than one page: opening reads the first page only, and the
    // rest comes as the list scrolls, every bill once, in the list's order.
    void a_long_list_scrolls_to_its_last_bill_and_opens_it()
    {
        const int n = 450;
        QList<qint64> keys;
        // As 7 and 450 share no factor, the numbers are 1 to 450, each once: the bills run 1, 8,
        // 15 and so on, and the 66th wraps round to 6. Companies alternate, so ours gets the even
        // numbers, 225 in all.
        for (int i = 0; i < n; ++i)  // numbers in another order than the keys
            keys << add_bill((i * 7) % n + 1, i % 2 ? QStringLiteral("TOLO") : QStringLiteral("ZZZ"));
        auto* w = open_list();
        auto* rows = qobject_cast<data::PagedModel*>(view(w)->model());
        QVERIFY(rows);
        // If the page size ever grows to 450 or more, this fails instead of letting the test pass
        // without crossing a page.
        QVERIFY(n > rows->page_rows());
        QVERIFY(test::rows_read(view(w)) < n);
        QCOMPARE(test::scroll_to_end(view(w)), n);
        // The list runs in entry order, so the bill stored last must stand in the last row
        // whatever its number.
        QCOMPARE(test::cell_text(view(w), n - 1, 0), QString::number(keys.last()));
        QStringList all = test::list_texts(view(w), 0);
        all.removeDuplicates();
        // With 450 rows in the list, 450 different keys mean that no bill was read twice or lost
        // where two pages meet.
        QCOMPARE(all.size(), n);

        // The number box offers our company's numbers, ascending, a page at a time too.
        auto* offered = numbers(w);
        QVERIFY(offered->count() < n / 2 + 1);
        QStringList mine;
        for (int i = 1; i < n; i += 2)
            mine << QString::number((i * 7) % n + 1);
        // Sorted by value, because as text 10 would come before 2.
        std::sort(mine.begin(), mine.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(test::list_texts(offered->view(), 0), mine);

        // This row was not among those read at opening, so the double click has to work on a row
        // that came with scrolling.
        test::dbl_click_row(view(w), n - 1);
        QVERIFY(!list_open());
        QVERIFY(bill_window());
        QCOMPARE(entry_on_screen(), QString::number(keys.last()));
    }

    // Show All orders by number over pages, bills without a number included once each.
    void show_all_keeps_the_number_order_over_pages()
    {
        // Each number from 1 to 215 occurs twice, once in each register, so a page can end between
        // two bills of the same number. Order by number alone would not settle which of them comes
        // next.
        const int n = 430;
        for (int i = 0; i < n; ++i)
            add_bill((i * 7) % 215 + 1, QStringLiteral("TOLO"), i < 215 ? QStringLiteral("Sales Register")
                                                                       : QStringLiteral("Non-Chargable"));
        const qint64 a = add_bill(1, QStringLiteral("TOLO"), QStringLiteral("Counter"));
        const qint64 b = add_bill(2, QStringLiteral("TOLO"), QStringLiteral("Counter"));
        // add_bill takes a number for every bill, so these two are stored with one and lose it
        // afterwards. That makes 432 rows, 430 of them numbered.
        test::execute(QStringLiteral("update Sales_Header_Tbl set DocNo = null where SalesENum in (?, ?)"), {a, b});
        auto* w = open_list();
        test::click(child<QPushButton>(w, QStringLiteral("cmdShowAll")));
        QVERIFY(test::rows_read(view(w)) < n);
        QCOMPARE(test::scroll_to_end(view(w)), n + 2);
        const QStringList keys = test::list_texts(view(w), 0);
        // Compared by key and not by number, since numbers repeat and two are missing while each
        // key stands for one bill.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), n + 2);
        QStringList numbers = test::list_texts(view(w), 1);
        // Bills without a number show an empty text, which would read as 0 in the comparison
        // below. Where they stand in the order is left open.
        numbers.removeAll(QString());
        QCOMPARE(numbers.size(), n);
        for (int i = 1; i < numbers.size(); ++i)
            QVERIFY2(numbers[i - 1].toInt() <= numbers[i].toInt(), qPrintable(numbers[i]));
        QCOMPARE(numbers.first(), QStringLiteral("1"));
        QCOMPARE(numbers.last(), QStringLiteral("215"));
    }

    // The bill window's Retrive opens the list and closes itself; the bill picked comes
    // back in a bill window opened afresh.
    void the_bill_window_round_trip()
    {
        const qint64 e = add_bill(8);
        auto* bill = test::open_as<frmSales>(QStringLiteral("frmSales"));
        test::click(child<QPushButton>(bill, QStringLiteral("cmdRetrive")));
        // Retrive has closed the window by now, so the pointer held in bill must not be used
        // again; the bill window is looked up anew below.
        QVERIFY(!bill_window());
        auto* w = ui::loaded_window(QStringLiteral("Dialog_SalesRetrive"));
        QVERIFY(w);
        test::dbl_click_row(view(w), 0);
        QVERIFY(bill_window());
        // The reopened window must show the bill picked in the list, not the blank state in which
        // it was first opened.
        QCOMPARE(entry_on_screen(), QString::number(e));
        QVERIFY(!list_open());
    }
};

QTEST_MAIN(TestSalesList)
#include "test_sales_list.moc"
