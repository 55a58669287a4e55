// Long reports in the viewer: it lays out only the pages it shows and those the user pages
// to, and what it shows page by page is what the whole report laid out at once gives (day
// groups, totals, a ledger's running balance). Last Page, Export and a cancelled layout.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

constexpr int kBills = 2400;

// kBills bills over twelve days; every third one on credit to RAVI, the others cash or card
// to other customers. Each bill has one line.
void add_bills()
{
    const QString when = test::is_postgres()
                             ? QStringLiteral("timestamp '2026-03-01 09:00' + (i % 12) * interval '1 day' + i * interval '1 second'")
                             : QStringLiteral("datetime('2026-03-01 09:00:00', '+' || (i % 12) || ' days', '+' || i || ' seconds')");
    test::execute(QStringLiteral(
                      "insert into Sales_Header_Tbl (CompanyCode, RegisterName, DocNo, CustName, BillDate, BillAmt, PaymentMode, Discount) "
                      "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                      "select 'TOLO', 'Sales Register', i, case i % 3 when 0 then 'RAVI' else 'CUSTOMER ' || (i % 7) end, %2, "
                      "10.25 + (i % 50), case i % 3 when 0 then 'Credit' when 1 then 'Cash' else 'Card' end, 0 from n")
                      .arg(kBills)
                      .arg(when));
    test::execute(QStringLiteral(
        "insert into Sales_Details_Tbl (SalesENum, ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, ProdDisVal, ProdTaxVal, ProdAmt) "
        "select SalesENum, '1', 'P' || (DocNo % 2), 'PRODUCT ' || (DocNo % 2), 1, BillAmt, 0, 0, BillAmt from Sales_Header_Tbl"));
}

report::ReportPtr open_report(const QString& file, const QList<QPair<QString, QVariant>>& params)
{
    report::Application app;
    auto rpt = app.open_report(report::report_path(file));
    for (const auto& [name, value] : params)
        rpt->parameter_fields().get_item_by_name(name).add_current_value(value);
    return rpt;
}

using Params = QList<QPair<QString, QVariant>>;

}  // namespace

class TestReportPaging : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    Params params_of(const QString& file)
    {
        const QString from = QStringLiteral("2026-03-01"), to = QStringLiteral("2026-03-31");
        if (file == QLatin1String("CustomerLedger.rpt"))
            return {{"CustName", "RAVI"}, {"CompanyCode", "TOLO"}, {"FromDate", from}, {"ToDate", to}};
        if (file == QLatin1String("rptPaymentModeWiseReport.rpt"))
            return {{"CompanyCode", "TOLO"}, {"FromBillDate", from}, {"ToBillDate", to}, {"PaymentMode", "Cash"}};
        if (file == QLatin1String("rptSalesProductWiseReport.rpt"))
            return {{"CompanyCode", "TOLO"}, {"ProdCode", ""}, {"ProdName", "PRODUCT 1"}, {"ProdType", ""}, {"FromBillDate", from}, {"ToBillDate", to}};
        return {{"CompanyCode", "TOLO"}, {"FromBillDate", from}, {"ToBillDate", to}};
    }

    // A viewer on screen showing the report.
    std::unique_ptr<report::ReportViewer> show(const report::ReportPtr& rpt)
    {
        auto viewer = std::make_unique<report::ReportViewer>();
        viewer->resize(900, 700);
        viewer->show();
        viewer->set_report_source(rpt);
        viewer->zoom(75);
        viewer->view_report();
        test::settle();
        return viewer;
    }

    QString caption(report::ReportViewer* viewer) { return child<QLabel>(viewer, QStringLiteral("lblPage"))->text(); }

private slots:
    void initTestCase()
    {
        test::init_test_process();
        test::reset_database();
        test::sign_in();
        add_bills();
    }

    void init() { test::messages().clear(); }
    void cleanup() { report::set_progress_handler(nullptr); }

    void reports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("sales register") << "rptDateWiseSales.rpt";
        QTest::newRow("payment mode") << "rptPaymentModeWiseReport.rpt";
        QTest::newRow("product wise") << "rptSalesProductWiseReport.rpt";
        QTest::newRow("customer ledger") << "CustomerLedger.rpt";
    }

    // The viewer opens with its first pages laid out and says the report goes on; paged to
    // the end key by key it shows every page a whole run gives, word for word.
    void paged_is_what_a_whole_run_gives_data() { reports_data(); }
    void paged_is_what_a_whole_run_gives()
    {
        QFETCH(QString, file);
        auto rpt = open_report(file, params_of(file));
        auto viewer = show(rpt);
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY(!viewer->page_count_final());
        const int first = viewer->page_count();
        QVERIFY2(first >= 2, qPrintable(QString::number(first)));
        QCOMPARE(caption(viewer.get()), QStringLiteral("page 1 of %1+").arg(first));
        QVERIFY(!rpt->laid_out_whole());

        for (int step = 0; step < 1000 && !(viewer->page_count_final() && viewer->current_page() == viewer->page_count()); ++step)
            test::press(viewer->preview(), Qt::Key_PageDown);
        QVERIFY(viewer->page_count_final());
        const int pages = viewer->page_count();
        QVERIFY2(pages > first, qPrintable(QString::number(pages)));
        QCOMPARE(viewer->current_page(), pages);
        QCOMPARE(caption(viewer.get()), QStringLiteral("page %1 of %1").arg(pages));

        auto whole = open_report(file, params_of(file));
        QCOMPARE(whole->prepare(), pages);
        QCOMPARE(rpt->page_texts(), whole->page_texts());
    }

    // Export from the first page writes every page with the report's real total; the viewer
    // then knows it too.
    void export_reads_the_whole_report()
    {
        const QString file = QStringLiteral("rptDateWiseSales.rpt");
        auto rpt = open_report(file, params_of(file));
        auto viewer = show(rpt);
        QVERIFY(!viewer->page_count_final());
        const QString path = tmp.filePath(QStringLiteral("register.pdf"));
        report::set_save_file_chooser([&](QWidget*, const QString&) { return path; });
        QVERIFY(viewer->export_pdf());
        report::set_save_file_chooser({});
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The report \"%1\" was saved as \"%2\".").arg(rpt->title(), path)});
        auto whole = open_report(file, params_of(file));
        const int pages = whole->prepare();
        QVERIFY(viewer->page_count_final());
        QCOMPARE(viewer->page_count(), pages);
        QCOMPARE(caption(viewer.get()), QStringLiteral("page 1 of %1").arg(pages));
        const QStringList printed = test::pdf_text(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), pages);
        QVERIFY(printed.last().contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    // Last Page lays out the rest behind the progress window; its Cancel leaves the viewer
    // where it was, with no message, and the next Last Page goes on to the end.
    void last_page_can_be_cancelled()
    {
        const QString file = QStringLiteral("rptDateWiseSales.rpt");
        auto rpt = open_report(file, params_of(file));
        auto viewer = show(rpt);
        const int first = viewer->page_count();
        bool cancel = true;
        QStringList heard;
        report::set_progress_handler([&](const QString& step, int done, int total) {
            heard << step;
            return !(cancel && done > 0 && done < total);
        });
        test::trigger(child<QAction>(viewer.get(), QStringLiteral("actLastPage")));
        QVERIFY(heard.contains(QStringLiteral("Laying out the report")));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(viewer->current_page(), 1);
        QVERIFY(!viewer->page_count_final());
        QVERIFY(viewer->page_count() >= first);

        cancel = false;
        test::trigger(child<QAction>(viewer.get(), QStringLiteral("actLastPage")));
        QVERIFY(viewer->page_count_final());
        QCOMPARE(viewer->current_page(), viewer->page_count());
        auto whole = open_report(file, params_of(file));
        QCOMPARE(whole->prepare(), viewer->page_count());
        QCOMPARE(rpt->page_texts(), whole->page_texts());
    }

    // While a long report shows its first page (its query still open), the other windows
    // save as ever, on the program's connection and on another; the report goes on to its
    // end with the rows as they were when it ran.
    void saving_goes_on_while_a_report_is_open()
    {
        const QString file = QStringLiteral("rptDateWiseSales.rpt");
        auto before = open_report(file, params_of(file));
        const QStringList texts = before->page_texts();
        auto rpt = open_report(file, params_of(file));
        auto viewer = show(rpt);
        QVERIFY(!viewer->page_count_final());

        const QList<QVariant> bill{QStringLiteral("TOLO"), QStringLiteral("Sales Register"), 90001, QStringLiteral("LATE"),
                                   QDateTime(QDate(2026, 3, 5), QTime(12, 0)), 99.5, QStringLiteral("Cash"), 0.0};
        const QStringList cols{QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                               QStringLiteral("CustName"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                               QStringLiteral("PaymentMode"), QStringLiteral("Discount")};
        {
            data::Transaction tx(db_connection);
            db_connection->insert(QStringLiteral("Sales_Header_Tbl"), cols, bill);
            tx.commit();
        }
        QList<QVariant> other = bill;
        other[2] = 90002;
        test::insert(QStringLiteral("Sales_Header_Tbl"), cols, other);
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl where DocNo in (90001, 90002)")).toInt(), 2);

        test::trigger(child<QAction>(viewer.get(), QStringLiteral("actLastPage")));
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY(viewer->page_count_final());
        QCOMPARE(rpt->page_texts(), texts);
        test::execute(QStringLiteral("delete from Sales_Header_Tbl where DocNo in (90001, 90002)"));
    }

    // The report's connection ends while its query is still being read: paging on says the
    // rows could not be read, instead of ending the report early, and what was shown stays.
    void a_lost_connection_mid_report_is_told()
    {
        const QString file = QStringLiteral("rptDateWiseSales.rpt");
        auto rpt = open_report(file, params_of(file));
        auto viewer = show(rpt);
        const int first = viewer->page_count();
        QVERIFY(!viewer->page_count_final());
        rpt->reading_connection()->close_now();
        test::trigger(child<QAction>(viewer.get(), QStringLiteral("actLastPage")));
        const QStringList seen = test::messages().texts();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.front().startsWith(QStringLiteral("The report \"rptDateWiseSales.rpt\" could not read its data:")), qPrintable(seen.front()));
        QVERIFY(!viewer->page_count_final());
        QVERIFY(viewer->page_count() >= first);
        QCOMPARE(viewer->current_page(), 1);
    }

    // A report's queries run without the statement limit meant for saves (the user's Cancel
    // bounds them), while a wait for a lock stays bounded; the program's other statements
    // keep the limit.
    void report_queries_have_no_statement_limit()
    {
        if (!test::is_postgres())
            QSKIP("the statement limit is the server's");
        report::Application app;
        auto rpt = app.open_definition(QStringLiteral("limits.rpt"), R"({"format":"orbisk-report 1",
            "data":{"name":"Limits","sql":"select current_setting('statement_timeout') as S, current_setting('lock_timeout') as L"},
            "sections":{"detail":{"height":200,"controls":[{"type":"field","field":"S","at":[0,0,900,200]},
                                                          {"type":"field","field":"L","at":[1000,0,900,200]}]}}})");
        QCOMPARE(rpt->page_texts(), (QStringList{QStringLiteral("0"), QStringLiteral("%1s").arg(data::kLockWaitMs / 1000)}));
        QCOMPARE(db_connection->scalar(QStringLiteral("select current_setting('statement_timeout')")).toString(),
                 QStringLiteral("%1s").arg(data::kLockWaitMs / 1000));
    }
};

QTEST_MAIN(TestReportPaging)
#include "test_report_paging.moc"
