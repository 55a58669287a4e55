// The day close: the question, the cash summary print and the open day written.
#include <QLocale>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::pdf_text;
using test::child;

namespace {

// Writes a row straight into the sales header, with no sale made through the windows. The
// customer's name carries the number, so bill 2 can be found in the printed text as "CUSTOMER 2".
void add_bill(const QString& company, int doc_no, const QDateTime& when, double amount, const QString& mode)
{
    test::insert(QStringLiteral("Sales_Header_Tbl"),
                 {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"), QStringLiteral("CustName"),
                  QStringLiteral("BillDate"), QStringLiteral("BillAmt"), QStringLiteral("PaymentMode")},
                 {company, QStringLiteral("Sales Register"), doc_no, QStringLiteral("CUSTOMER %1").arg(doc_no), when, amount, mode});
}

// The open day before each case. It is far from today, so a day that was written can be told from
// one left alone.
const QDate kPast(2025, 1, 1);

}  // namespace

// Each case puts bills into a fresh database, sets the answer to the question where it matters,
// closes the day from the menu and then reads the messages, the PDF and OpenDayTbl. The expected
// closing day comes from the bills, not from the clock or from kPast; the new open day is today.
class TestCloseDay : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString pdf() const { return tmp.filePath(QStringLiteral("summary.pdf")); }

    // Goes through the main window's own menu entry, so the cases also show that the signed-in
    // user can reach it. The sign-in in init() must come first.
    void close_day_from_the_menu()
    {
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        auto* entry = child<QAction>(mdi, QStringLiteral("mnuCloseDay"));
        QVERIFY(entry->isEnabled());
        test::trigger(entry);
    }
    // Meant for a table with one row; the case with two rows reads them in key order itself.
    QDate open_day() { return data::to_date(test::scalar(QStringLiteral("select OpenDay from OpenDayTbl"))); }

    // The last bill, on 5 March at 10:15:30, gives the day to close and the time in the messages.
    // That day has 120.50 + 30 = 150.50 in cash and 80 by card; the 500 of 3 March lies outside it
    // and must not be counted.
    void two_days_of_bills()
    {
        add_bill(QStringLiteral("TOLO"), 1, QDateTime(QDate(2026, 3, 3), QTime(18, 0)), 500, QStringLiteral("Cash"));
        add_bill(QStringLiteral("TOLO"), 2, QDateTime(QDate(2026, 3, 5), QTime(9, 5)), 120.5, QStringLiteral("Cash"));
        add_bill(QStringLiteral("TOLO"), 3, QDateTime(QDate(2026, 3, 5), QTime(9, 40)), 80, QStringLiteral("Card"));
        add_bill(QStringLiteral("TOLO"), 4, QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)), 30, QStringLiteral("Cash"));
    }

private slots:
    void initTestCase()
    {
        // The expected texts write 5 March as 05/03/2026, which depends on the locale this set-up
        // gives the process.
        test::init_test_process_uk();
        test::use_source_reports();
    }
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::execute(QStringLiteral("update OpenDayTbl set OpenDay = ?"), {kPast});
        // Set again for each case, because one of them switches to having no printer.
        report::set_print_target(report::PrintTarget::pdf_file(pdf()));
        // Without this, a case could read the PDF that an earlier one printed.
        QFile::remove(pdf());
    }
    void cleanup() { test::close_windows(); }

    void no_answer_prints_nothing_and_still_opens_today()
    {
        two_days_of_bills();
        // The counter may already stand above 0 from other cases, so it is compared with its value
        // before the close.
        const int jobs = report::print_jobs();
        // The answer has to be in place before the menu entry fires, as the question comes up
        // while the entry is being handled.
        test::messages().answer(false);
        close_day_from_the_menu();

        const auto& seen = test::messages().seen;
        // First the question, then the notice with both days. Declining the print skips neither
        // the notice nor the new open day.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].text, QStringLiteral("05/03/2026 10:15:30Day Closed....Do you want Summery report"));
        QVERIFY(seen[0].question);
        QCOMPARE(seen[0].icon, ui::Icon::None);
        QCOMPARE(seen[1].text, QStringLiteral("Closing Day 05/03/2026 10:15:30  Open Day ") +
                                   QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QVERIFY(!seen[1].question);
        QCOMPARE(seen[1].icon, ui::Icon::None);
        QCOMPARE(report::print_jobs(), jobs);
        QCOMPARE(open_day(), QDate::currentDate());
    }

    void yes_prints_the_cash_summary_of_the_closed_day()
    {
        two_days_of_bills();
        // A bill of another company on the same day. The summary covers it too: 120.50 + 80 + 30 +
        // 7 = 237.50. At 8:00 it is earlier than bill 4, so the closing time in the messages stays
        // 10:15:30.
        add_bill(QStringLiteral("ZZZ"), 9, QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 7, QStringLiteral("Credit"));
        test::set_shop_profile({{QStringLiteral("Companyname"), QStringLiteral("Kamat Lunch Home")},
                                {QStringLiteral("CompanyAddress"), QStringLiteral("3 Tilak Road, Pune 411002")},
                                {QStringLiteral("PhoneNo"), QStringLiteral("020 2445 1187")}});
        test::messages().answer(true);
        close_day_from_the_menu();

        QCOMPARE(test::messages().count(), 2);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Closing Day 05/03/2026 10:15:30  Open Day ")));
        const QString text = pdf_text(pdf());
        for (const char* s : {"Kamat Lunch Home", "3 Tilak Road, Pune 411002", "Cash Summary", "05/03/2026", "CUSTOMER 2", "CUSTOMER 3", "CUSTOMER 4",
                              "CUSTOMER 9", "Total", "237.50", "Cash in the drawer"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QVERIFY(!text.contains(QLatin1String("CUSTOMER 1 ")));  // the bill of the 3rd
        // A second check on the bill of 3 March, by its amount: it must be in no line and in no
        // sum.
        QVERIFY(!text.contains(QLatin1String("500.00")));
        // One total per payment mode: Card 80, Cash 150.50, Credit 7.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+Card\\s+80\\.00"))));
        // The space between the words is matched loosely, since the gaps in text taken from a PDF
        // follow the layout.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+Cash\\s+150\\.50"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+Credit\\s+7\\.00"))));
        // The drawer: the day's cash bills and nothing else moved cash.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Cash bills\\s+150\\.50"))));
        // Equal to the cash bills because the case enters no other movement of cash.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Net cash\\s+150\\.50"))));
        QCOMPARE(open_day(), QDate::currentDate());
    }

    void a_failed_print_is_reported_and_the_day_still_opens()
    {
        two_days_of_bills();
        report::set_print_target(report::PrintTarget::no_printer());
        test::messages().answer(true);
        close_day_from_the_menu();
        // Message 1 stands between the question (0) and the closing notice. value() gives an empty
        // text when there are fewer messages, so the comparison fails instead of reading past the
        // end.
        QCOMPARE(test::messages().texts().value(1),
                 QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Closing Day ")));
        QCOMPARE(open_day(), QDate::currentDate());
    }

    void no_bill_at_all_writes_no_day()
    {
        // With no bill there is no closing day to work out. The whole list is compared, so neither
        // the question nor the closing notice may appear, and the open day keeps the value from
        // init().
        close_day_from_the_menu();
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("There is no sales bill yet, so there is no day to close.")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(open_day(), kPast);
    }

    void only_the_first_open_day_row_changes()
    {
        two_days_of_bills();
        // The second row holds 2 January 2025, which differs both from today and from the first
        // row, so a write to the wrong row or to both shows.
        test::insert(QStringLiteral("OpenDayTbl"), {QStringLiteral("OpenDay")}, {kPast.addDays(1)});
        close_day_from_the_menu();
        const auto rows = test::rows(QStringLiteral("select OpenDay from OpenDayTbl order by OpenDayENum"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(data::to_date(rows[0][0]), QDate::currentDate());
        QCOMPARE(data::to_date(rows[1][0]), kPast.addDays(1));
    }

    void without_an_open_day_row_the_messages_show_and_nothing_is_written()
    {
        two_days_of_bills();
        test::execute(QStringLiteral("delete from OpenDayTbl"));
        close_day_from_the_menu();
        QCOMPARE(test::messages().count(), 2);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Closing Day ")));
        // The close updates a row that exists and does not insert a missing one.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from OpenDayTbl")).toInt(), 0);
    }
};

QTEST_MAIN(TestCloseDay)
#include "test_closeday.moc"
