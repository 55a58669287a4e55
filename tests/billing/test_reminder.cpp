// The reminder window: bills due for delivery in a span, customers whose birthday falls in
// a span, and opening a listed bill in the bill window.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSet>
#include <QtTest>

#include "billing/DialogReminder.h"
#include "fixture.h"
#include "lists.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

const QString kReminder = QStringLiteral("DialogReminder");

// The delivery value goes into ChallanDate, which the grid shows as "Delivery Date". It is a
// QVariant so that a test can pass a plain date or a date with a time. The amounts agree with each
// other: 150.5 less the advance of 50 leaves 100.5.
qint64 add_bill(int doc_no, const QVariant& delivery, const QDateTime& bill_date, const QString& company = "TOLO",
                const QString& customer = "RAVI")
{
    return test::insert(QStringLiteral("Sales_Header_Tbl"),
                        {"CompanyCode", "RegisterName", "DocNo", "ChallanDate", "BillDate", "CustName", "BillAmt",
                         "Advance", "Balance", "PaymentMode"},
                        {company, "Sales Register", doc_no, delivery, bill_date, customer, 150.5, 50, 100.5, "Cash"});
}

// The mail entry is built from the lower-cased name, so each customer's row can be told apart by
// it. An invalid QDate may be passed for a customer without a birthday.
void add_customer(const QString& name, const QDate& born, const QString& company = "TOLO")
{
    test::insert(QStringLiteral("CustomerTbl"), {"CustName", "BirthDate", "MobileNo", "PhoneNo", "EmailId", "CompanyCode"},
                 {name, born, "98450", "2345", name.toLower() + "@mail.in", company});
}

QStringList column(QTableView* g, int c) { return test::list_texts(g, c); }

QStringList captions(QTableView* g) { return test::headings(g); }

// Formats a date by the system locale, as the grid is expected to, so the comparisons do not
// depend on the regional settings of the machine.
QString shown_date(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

}  // namespace

// init opens the window on a database without bills or customers. A test adds its rows afterwards
// and then calls view_work or view_birthdays, whose click on View fills the grid; adding rows
// alone changes nothing on screen. Messages are collected in test::messages() and checked there.
class TestReminder : public QObject {
    Q_OBJECT

    QWidget* w = nullptr;
    // DataGrid1 lists the bills of the work tab, DataGrid2 the customers of the birthday tab.
    QTableView* grid1() { return child<QTableView>(w, "DataGrid1"); }
    QTableView* grid2() { return child<QTableView>(w, "DataGrid2"); }

    // The dates are passed on as given, so a test can ask for a reversed span. It may be called
    // again in the same test to replace the span.
    void view_work(const QDate& from, const QDate& to)
    {
        child<QDateEdit>(w, "dtpFromWDate")->setDate(from);
        child<QDateEdit>(w, "dtpToWDate")->setDate(to);
        test::click(child<QPushButton>(w, "cmdViewWork"));
    }
    // The birthday tab has to come to the front first, because the widgets of a hidden tab page
    // cannot be clicked.
    void view_birthdays(const QDate& from, const QDate& to)
    {
        child<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
        child<QDateEdit>(w, "dtpFromBDate")->setDate(from);
        child<QDateEdit>(w, "dtpToBDate")->setDate(to);
        test::click(child<QPushButton>(w, "cmdViewBirthDy"));
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        w = test::open(kReminder);
    }
    void cleanup() { test::close_windows(); }

    void opens_on_the_work_tab_with_the_layout_dates()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Reminder"));
        auto* tabs = child<QTabWidget>(w, "SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Work Reminder"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("BirthDay Reminder"));
        // All four boxes start at one fixed date and not at today's, so what the window shows on
        // opening does not depend on the day the test runs.
        for (const char* n : {"dtpFromWDate", "dtpToWDate", "dtpFromBDate", "dtpToBDate"})
            QCOMPARE(child<QDateEdit>(w, n)->date(), QDate(2014, 12, 24));
        QCOMPARE(child<QPushButton>(w, "cmdViewWork")->text(), QStringLiteral("&View"));
        QCOMPARE(child<QPushButton>(w, "Command1")->text(), QStringLiteral("Close"));
        QCOMPARE(child<QPushButton>(w, "cmdViewBirthDy")->text(), QStringLiteral("&View"));
        QCOMPARE(child<QPushButton>(w, "cmdClose_2")->text(), QStringLiteral("Close"));
    }

    void the_hidden_menu_entry_opens_it()
    {
        // The window from init has to go, so that the one found later is certain to come from the
        // menu entry.
        test::close_windows();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* entry = child<QAction>(mdi, "mnuReminder");
        QVERIFY(!entry->isVisible());
        QVERIFY(ui::has_window(kReminder));
        // The entry is not visible in the menu, so its action is triggered directly.
        test::trigger(entry);
        QWidget* opened = ui::loaded_window(kReminder);
        QVERIFY(opened);
        // a borderless child of the main window at its laid-out place
        auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
        // The layout position is in twips and px converts it to pixels. At 15 twips to the pixel,
        // for example, 2715 gives 181 and 3315 gives 221.
        QCOMPARE(sub->pos(), QPoint(ui::px(2715), ui::px(3315)));
    }

    void work_span_includes_both_bound_days_in_order()
    {
        // Delivery dates around 1 to 5 April; bill dates order the bills within a day.
        add_bill(1, QDate(2026, 3, 31), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        // Bills 2 and 4 share a delivery day and a bill day. Number 2 is entered first but billed
        // at 18:30, number 4 at 8:15, so 4 must be listed before 2.
        const qint64 late = add_bill(2, QDate(2026, 4, 3), QDateTime(QDate(2026, 3, 20), QTime(18, 30)));
        const qint64 first = add_bill(3, QDate(2026, 4, 1), QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        const qint64 early = add_bill(4, QDate(2026, 4, 3), QDateTime(QDate(2026, 3, 20), QTime(8, 15)));
        // The time of 17:45 on the last day matters: a comparison with midnight at the start of 5
        // April would lose this bill. Its early bill date, 2 March, also shows that the delivery
        // date sorts first.
        const qint64 last = add_bill(5, QDateTime(QDate(2026, 4, 5), QTime(17, 45)), QDateTime(QDate(2026, 3, 2), {}));
        // Bills 1 and 6 lie one day outside the span on either side.
        add_bill(6, QDate(2026, 4, 6), QDateTime(QDate(2026, 3, 1), {}));
        // 4 March is 3 April with day and month exchanged, so this bill would slip in if the two
        // were mixed up in the query.
        add_bill(7, QDate(2026, 3, 4), QDateTime(QDate(2026, 3, 1), {}));
        // Inside the span, but it belongs to another company.
        add_bill(8, QDate(2026, 4, 2), QDateTime(QDate(2026, 3, 1), {}), "XYZ");

        view_work(QDate(2026, 4, 1), QDate(2026, 4, 5));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(captions(grid1()), (QStringList{"SalesEnum", "Delivery Date", "billdate", "CustName", "docno", "BillAmt",
                                                 "Advance", "Balance"}));
        QCOMPARE(column(grid1(), 0), (QStringList{QString::number(first), QString::number(early), QString::number(late),
                                                  QString::number(last)}));
        // The document numbers in list order: 3 on 1 April, then 4 and 2 on 3 April, then 5 on 5
        // April.
        QCOMPARE(column(grid1(), 4), (QStringList{"3", "4", "2", "5"}));
        QCOMPARE(test::cell_text(grid1(), 0, 1), shown_date(QDate(2026, 4, 1)));
        QCOMPARE(test::cell_text(grid1(), 0, 3), QStringLiteral("RAVI"));
        QCOMPARE(test::cell_text(grid1(), 0, 5), QStringLiteral("150.5"));
        QCOMPARE(test::cell_text(grid1(), 0, 6), QStringLiteral("50"));
        QCOMPARE(test::cell_text(grid1(), 0, 7), QStringLiteral("100.5"));
        // The grid is for reading only; no key or click may start an edit in a cell.
        QVERIFY(grid1()->editTriggers() == QAbstractItemView::NoEditTriggers);
    }

    // A busy day holds more bills than one page: the grid reads on as it scrolls, in the
    // order of delivery date and bill date throughout, every bill once.
    void a_long_day_reads_on_in_order()
    {
        const int n = 430;
        // Odd and even bills alternate between the two delivery days, 215 on each. The minutes
        // repeat after 60 bills, so bills 1 and 61 both have 1 April and 8:00. Such ties leave the
        // order to the entry number, and a page break among them could repeat or skip a bill if
        // the order were not complete.
        for (int i = 0; i < n; ++i)
            add_bill(i + 1, QDate(2026, 4, 1 + i % 2), QDateTime(QDate(2026, 3, 1), QTime(8, (i * 7) % 60)));
        view_work(QDate(2026, 4, 1), QDate(2026, 4, 2));
        // Fewer rows than bills before scrolling shows that the grid really reads in pages;
        // without this the rest would prove little.
        QVERIFY(test::rows_read(grid1()) < n);
        QCOMPARE(test::scroll_to_end(grid1()), n);
        const QStringList keys = column(grid1(), 0);
        // The expected order is read from the table itself, with the entry number as the last sort
        // key to settle equal dates. No company condition is needed, as all the bills here belong
        // to the same one.
        QStringList expected;
        for (const QVariantList& r :
             test::rows(QStringLiteral("select SalesENum from Sales_Header_Tbl order by ChallanDate, BillDate, SalesENum")))
            expected << QString::number(r.value(0).toLongLong());
        QCOMPARE(keys, expected);
        QCOMPARE(test::cell_text(grid1(), 0, 1), shown_date(QDate(2026, 4, 1)));
        QCOMPARE(test::cell_text(grid1(), n - 1, 1), shown_date(QDate(2026, 4, 2)));
    }

    void an_empty_or_reversed_span_says_no_record_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("no bill in span") << QDate(2026, 5, 1) << QDate(2026, 5, 31);
        // The bill of 3 April lies between these two dates, so it would be found if the window
        // quietly exchanged the bounds.
        QTest::newRow("from after to") << QDate(2026, 4, 5) << QDate(2026, 4, 1);
    }
    void an_empty_or_reversed_span_says_no_record()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        add_bill(1, QDate(2026, 4, 3), QDateTime(QDate(2026, 4, 1), {}));
        // A first view with one hit fills the grid, so the check for no rows further down shows
        // that the old result was removed. It gives no message, which is why exactly one is
        // expected afterwards.
        view_work(QDate(2026, 4, 1), QDate(2026, 4, 5));
        QCOMPARE(test::rows_read(grid1()), 1);
        view_work(from, to);
        QCOMPARE(test::messages().texts(), QStringList{"No Record Found"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(test::rows_read(grid1()), 0);
        // The headings stay in place when there are no rows.
        QCOMPARE(captions(grid1()).value(1), QStringLiteral("Delivery Date"));
    }

    // The year of birth plays no part: a customer is listed when the day and month come up within
    // the span, both bounds included. Expected names are in list order, so each case checks the
    // sorting as well as the selection.
    void birthdays_match_day_and_month_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("listed");
        // Customers: ASHA 5 May 1980, BALU 31 Dec 1975, CHITRA 2 Jan 1990, DEV 29 Feb 1988,
        // EMMA 28 Feb 1991, FARAH 6 May 2001, GITA 1 Jan 1960, HARI 30 Dec 1995.
        QTest::newRow("this year's 5 May") << QDate(2026, 5, 1) << QDate(2026, 5, 5) << QStringList{"ASHA"};
        // From and to on the same day is a valid span of one day.
        QTest::newRow("one day, the birthday") << QDate(2027, 5, 6) << QDate(2027, 5, 6) << QStringList{"FARAH"};
        // ASHA's 5 May is one day before this span, so only FARAH remains.
        QTest::newRow("a day before") << QDate(2026, 5, 6) << QDate(2026, 5, 10) << QStringList{"FARAH"};
        // Across a year end the days of the old year come first, whatever the birth years.
        QTest::newRow("across the year end") << QDate(2026, 12, 28) << QDate(2027, 1, 3)
                                             << QStringList{"HARI", "BALU", "GITA", "CHITRA"};
        // Both bounds are birthdays and lie in different years; HARI on 30 December and CHITRA on
        // 2 January just miss.
        QTest::newRow("year end, new year part") << QDate(2026, 12, 31) << QDate(2027, 1, 1)
                                                 << QStringList{"BALU", "GITA"};
        QTest::newRow("within a month, by day") << QDate(2026, 5, 1) << QDate(2026, 5, 31)
                                                << QStringList{"ASHA", "FARAH"};
        // 2027 has no 29 February, so DEV counts on the 28th. That puts him on the same day as
        // EMMA, and the name decides their order.
        QTest::newRow("28 Feb without a 29th") << QDate(2027, 2, 28) << QDate(2027, 2, 28)
                                               << QStringList{"DEV", "EMMA"};
        // 2028 has a 29 February, so DEV keeps his own day, and EMMA's 28th is outside.
        QTest::newRow("29 Feb in a leap year") << QDate(2028, 2, 29) << QDate(2028, 3, 1) << QStringList{"DEV"};
        // In the order the days fall in the span; DEV's 29 February is the 28th in 2027.
        QTest::newRow("a whole year") << QDate(2026, 3, 1) << QDate(2027, 2, 28)
                                      << QStringList{"ASHA", "FARAH", "HARI", "BALU", "GITA", "CHITRA", "DEV", "EMMA"};
    }
    void birthdays_match_day_and_month()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, listed);
        add_customer("ASHA", QDate(1980, 5, 5));
        add_customer("BALU", QDate(1975, 12, 31));
        add_customer("CHITRA", QDate(1990, 1, 2));
        add_customer("DEV", QDate(1988, 2, 29));
        add_customer("EMMA", QDate(1991, 2, 28));
        add_customer("FARAH", QDate(2001, 5, 6));
        add_customer("GITA", QDate(1960, 1, 1));
        add_customer("HARI", QDate(1995, 12, 30));
        // Has the same birthday as ASHA but another company, so this name would show up in each
        // case that lists ASHA if the company were not checked.
        add_customer("OTHERS", QDate(1980, 5, 5), "XYZ");
        // A customer without a birth date must neither be listed nor cause a message, whatever the
        // span.
        add_customer("NODATE", QDate());
        view_birthdays(from, to);
        QVERIFY2(test::messages().seen.isEmpty(), qPrintable(test::messages().last()));
        QCOMPARE(column(grid2(), 1), listed);  // by the day in the span, then name
    }

    void birthday_grid_shows_the_contact_columns()
    {
        // Entered against the alphabet on purpose of the check below: with equal birthdays the
        // name decides, so AMAR takes row 0 and ASHA is read from row 1.
        add_customer("ASHA", QDate(1980, 5, 5));
        add_customer("AMAR", QDate(1980, 5, 5));
        view_birthdays(QDate(2026, 5, 5), QDate(2026, 5, 5));
        QCOMPARE(captions(grid2()), (QStringList{"BirthDate", "CustName", "MobileNo", "PhoneNo", "EmailId"}));
        QCOMPARE(column(grid2(), 1), (QStringList{"AMAR", "ASHA"}));
        // The column shows the stored date with the year of birth, not the birthday's date within
        // the span.
        QCOMPARE(test::cell_text(grid2(), 1, 0), shown_date(QDate(1980, 5, 5)));
        QCOMPARE(test::cell_text(grid2(), 1, 2), QStringLiteral("98450"));
        QCOMPARE(test::cell_text(grid2(), 1, 3), QStringLiteral("2345"));
        QCOMPARE(test::cell_text(grid2(), 1, 4), QStringLiteral("asha@mail.in"));
    }

    void no_birthday_in_span_says_no_record_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("none in span") << true << QDate(2026, 6, 1) << QDate(2026, 6, 30);
        // ASHA's 5 May lies between the two dates, so a span taken the other way round would find
        // her.
        QTest::newRow("from after to") << true << QDate(2026, 5, 6) << QDate(2026, 5, 4);
        // A whole year would match any birthday, so here the empty table alone is the reason for
        // the message.
        QTest::newRow("no customers") << false << QDate(2026, 1, 1) << QDate(2026, 12, 31);
    }
    void no_birthday_in_span_says_no_record()
    {
        QFETCH(bool, customers);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // With customers present, the grid is filled by a successful view first, so that its
        // clearing can be seen. Without them it is empty from the start and only the message
        // matters.
        if (customers) {
            add_customer("ASHA", QDate(1980, 5, 5));
            view_birthdays(QDate(2026, 5, 5), QDate(2026, 5, 5));
            QCOMPARE(test::rows_read(grid2()), 1);
        }
        view_birthdays(from, to);
        QCOMPARE(test::messages().texts(), QStringList{"No Record Found"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(test::rows_read(grid2()), 0);
    }

    void close_buttons_close_the_window_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::newRow("work tab") << 0 << "Command1";
        QTest::newRow("birthday tab") << 1 << "cmdClose_2";
    }
    void close_buttons_close_the_window()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        // Each tab has its own close button, and the tab must be in front before its button can be
        // clicked.
        child<QTabWidget>(w, "SSTab1")->setCurrentIndex(tab);
        test::click(child<QPushButton>(w, button));
        QVERIFY(!ui::loaded_window(kReminder));
    }

    void double_click_opens_the_bill_in_the_bill_window_data()
    {
        QTest::addColumn<bool>("bill_window_open");
        QTest::newRow("bill window closed") << false;
        QTest::newRow("bill window open") << true;
    }
    // The same bill must open whether the bill window has to be created or is already there. In
    // both cases the reminder closes.
    void double_click_opens_the_bill_in_the_bill_window()
    {
        QFETCH(bool, bill_window_open);
        add_bill(1, QDate(2026, 4, 2), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        // Delivered a day after the other bill, so it takes row 1. Opening the second row shows
        // that the clicked bill is used and not simply the first one.
        const qint64 key = add_bill(2, QDate(2026, 4, 3), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        for (int i = 1; i <= 3; ++i)
            test::insert("Sales_Details_Tbl", {"SalesENum", "ProdSrNo", "ProdCode", "ProdName", "ProdQty", "ProdRate",
                                               "ProdDisVal", "ProdTaxVal", "ProdAmt", "Narration"},
                         {key, QString::number(i), "C" + QString::number(i), "ITEM", i, 10, 0, 0, i * 10, ""});
        if (bill_window_open) {
            test::open(QStringLiteral("frmSales"));
            // w is set again so that the helpers work on the window this call returns.
            w = test::open(kReminder);
        }
        view_work(QDate(2026, 4, 1), QDate(2026, 4, 5));
        QCOMPARE(test::rows_read(grid1()), 2);
        // Column 3 is the customer name: a double click anywhere in the row should do, not just on
        // the entry number. visualRect gives viewport coordinates, which is why the clicks are
        // sent to the viewport.
        const QRect cell = grid1()->visualRect(grid1()->model()->index(1, 3));
        // The single click makes the cell current before the double click follows, as with a real
        // mouse.
        QTest::mouseClick(grid1()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid1()->viewport(), Qt::LeftButton, {}, cell.center());
        test::settle();
        QVERIFY(!ui::loaded_window(kReminder));
        QWidget* bill = ui::loaded_window(QStringLiteral("frmSales"));
        QVERIFY(bill);
        QCOMPARE(child<QLineEdit>(bill, "txtEntryNo")->text(), QString::number(key));
        QCOMPARE(child<QLineEdit>(bill, "txtDocNo")->text(), QStringLiteral("2"));
        // Product rows in the bill window count from 0 while the codes count from 1, so row 0
        // holds C1 and row 2 holds C3.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(child<QComboBox>(bill, QStringLiteral("cmbProdCode(%1)").arg(i))->currentText(),
                     "C" + QString::number(i + 1));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void double_click_on_an_empty_grid_does_nothing()
    {
        // No view has been run, so the grid has no rows and the point hits empty space. The window
        // must stay open and no bill window may appear.
        QTest::mouseDClick(grid1()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        test::settle();
        QVERIFY(ui::loaded_window(kReminder));
        QVERIFY(!ui::loaded_window(QStringLiteral("frmSales")));
    }
};

QTEST_MAIN(TestReminder)
#include "test_reminder.moc"
