// Invoice print and preview: the direct print, the invoice window and its own Print.
#include <QDir>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "billing/frmCryInvoice.h"
#include "billing/invoice_print.h"
#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "sales_support.h"
#include "ui_driver.h"

using namespace orbisk;
using test::pdf_text;
using test::child;

namespace {

// A stored bill of one line; returns its entry key.
qint64 add_bill(int doc_no, const QString& customer, const QString& item, double qty, double rate,
                const QString& company = QStringLiteral("TOLO"))
{
    // The line's amount and the bill amount are both qty x rate, with no discount or tax, so the
    // figures expected on paper follow from the arguments: 2 x 60 prints as 120.00. The date is
    // fixed, which keeps the printed text the same on any day.
    const qint64 e = test::insert(QStringLiteral("Sales_Header_Tbl"),
                                  {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                                   QStringLiteral("CustName"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                                   QStringLiteral("PaymentMode")},
                                  {company, QStringLiteral("Sales Register"), doc_no, customer,
                                   QDateTime(QDate(2026, 3, 5), QTime(10, 0)), qty * rate, QStringLiteral("Cash")});
    // The line is tied to its header by the key just returned, so the header has to be inserted
    // first.
    test::insert(QStringLiteral("Sales_Details_Tbl"),
                 {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                  QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdDisVal"), QStringLiteral("ProdTaxVal"),
                  QStringLiteral("ProdAmt")},
                 {e, QStringLiteral("1"), QStringLiteral("B1"), item, qty, rate, 0.0, 0.0, qty * rate});
    return e;
}

}  // namespace

// Follows a bill from the tables to paper by two routes: print_invoice sends it straight to the
// print target, preview_invoice shows it in the invoice window, whose own button can then print
// it. The target is a PDF file, so printed text is read back with pdf_text, while shown text comes
// from the viewer's report. Report folder and print target are global settings that one test
// changes, hence init sets both again before each test.
class TestInvoice : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Each print in this class goes to this one path, so a test reads the file right after the
    // print it checks. The folder goes away with the test object.
    QString pdf() const { return tmp.filePath(QStringLiteral("invoice.pdf")); }
    // Kept so that the usual folder can be put back after a test has pointed the report code
    // elsewhere.
    const QString reports = test::source_reports();

    // Looks for a window already loaded and gives null when there is none, which is how the tests
    // prove that nothing was shown.
    frmCryInvoice* invoice_window() { return ui::loaded_window_as<frmCryInvoice>(QStringLiteral("frmCryInvoice")); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        report::set_report_folder(reports);
        report::set_print_target(report::PrintTarget::pdf_file(pdf()));
        // A file left by an earlier test would let a print that wrote nothing pass, so it is
        // removed first.
        QFile::remove(pdf());
    }
    void cleanup() { test::close_windows(); }

    void direct_print_prints_the_bill_on_the_printer()
    {
        const qint64 e = add_bill(12, QStringLiteral("RAVI TRADERS"), QStringLiteral("MASALA DOSA"), 2, 60);
        // The job counter is not set back between tests, so the tests compare it with its value
        // just before the call.
        const int jobs = report::print_jobs();
        print_invoice(QString::number(e));
        QCOMPARE(report::print_jobs(), jobs + 1);
        QVERIFY(test::messages().seen.isEmpty());
        const QString text = pdf_text(pdf());
        // QVERIFY2 names the missing text in the failure, which a bare QVERIFY in a loop would
        // not.
        for (const char* s : {"RAVI TRADERS", "MASALA DOSA", "120.00"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QVERIFY(!invoice_window());  // nothing shown
    }

    void a_bill_not_saved_is_refused_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("print") << false;
        QTest::newRow("preview") << true;
    }
    void a_bill_not_saved_is_refused()
    {
        QFETCH(bool, preview);
        const int jobs = report::print_jobs();
        // An empty key stands for a bill without an entry number. Both routes have to stop before
        // doing anything: one message without an icon, no print job and no window.
        preview ? preview_invoice(QString()) : print_invoice(QString());
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Please Retrive Date To Print Invoice")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(report::print_jobs(), jobs);
        QVERIFY(!invoice_window());
    }

    void preview_shows_the_bill_at_zoom_75()
    {
        const qint64 e = add_bill(12, QStringLiteral("RAVI TRADERS"), QStringLiteral("MASALA DOSA"), 2, 60);
        preview_invoice(QString::number(e));
        // The new window's state and layout are read after pending events have had their turn.
        test::settle();
        frmCryInvoice* w = invoice_window();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Invoice"));
        QVERIFY(w->isMaximized());
        auto* viewer = child<report::ReportViewer>(w, QStringLiteral("CrystalActiveXReportViewer1"));
        QCOMPARE(viewer->zoom_percent(), 75);
        // The viewer's own percentage and the factor of the Qt preview widget are checked
        // separately, since the first could be right while the pages are drawn at another size.
        QVERIFY(qAbs(viewer->preview()->zoomFactor() - 0.75) < 1e-9);
        QCOMPARE(viewer->page_count(), 1);
        auto rpt = viewer->report_source();
        // The report picks its bill by entry key and company. The key is compared as a number, so
        // it does not matter whether the parameter holds an integer or a double.
        QCOMPARE(rpt->parameter_fields().get_item_by_name(QStringLiteral("SalesENum")).current_value().toDouble(), double(e));
        QCOMPARE(rpt->parameter_fields().get_item_by_name(QStringLiteral("CompanyCode")).current_value().toString(),
                 QStringLiteral("TOLO"));
        QVERIFY(rpt->page_texts().contains(QStringLiteral("MASALA DOSA")));
        QVERIFY(test::messages().seen.isEmpty());

        // The viewer keeps zoom 75 and the Print button stays in reach after a resize.
        viewer->zoom(100);
        // The window is maximised at this point; it goes back to its normal state first so that
        // the new size takes effect.
        w->setWindowState(Qt::WindowNoState);
        w->resize(700, 500);
        test::settle();
        // The zoom was put to 100 just before, so 75 here shows that the resize set it again and
        // not that it was never touched.
        QCOMPARE(viewer->zoom_percent(), 75);
        auto* print = child<QPushButton>(w, QStringLiteral("cmdPrint"));
        // The button has to lie wholly inside the smaller window and must not be covered by the
        // viewer.
        QVERIFY(w->rect().contains(print->geometry()));
        QVERIFY(!viewer->geometry().intersects(print->geometry()));
    }

    void a_second_preview_reuses_the_window_with_the_second_bill()
    {
        const qint64 a = add_bill(1, QStringLiteral("FIRST CUSTOMER"), QStringLiteral("TEA"), 1, 10);
        const qint64 b = add_bill(2, QStringLiteral("SECOND CUSTOMER"), QStringLiteral("COFFEE"), 1, 20);
        preview_invoice(QString::number(a));
        frmCryInvoice* first = invoice_window();
        preview_invoice(QString::number(b));
        // Compares pointers: the second preview has to fill the same window object, not close it
        // and open another.
        QCOMPARE(invoice_window(), first);
        const QStringList texts = first->CrystalActiveXReportViewer1->report_source()->page_texts();
        // page_texts() is a list, so contains() asks for an element equal to the whole name. In
        // the PDF checks the text is one string and a part of it is enough.
        QVERIFY(texts.contains(QStringLiteral("SECOND CUSTOMER")));
        QVERIFY(!texts.contains(QStringLiteral("FIRST CUSTOMER")));
    }

    void preview_in_the_main_window_is_a_maximised_child()
    {
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QVERIFY(mdi);
        preview_invoice(QString::number(add_bill(3, QStringLiteral("X"), QStringLiteral("TEA"), 1, 10)));
        test::settle();
        // QMdiArea wraps a child window in a QMdiSubWindow, which becomes its parent. A preview
        // opened as a window of its own would give null here.
        auto* sub = qobject_cast<QMdiSubWindow*>(invoice_window()->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
    }

    // The window's own Print prints the invoice it shows, as it stands in the database now.
    void window_print_prints_the_invoice_on_screen()
    {
        const qint64 a = add_bill(1, QStringLiteral("FIRST CUSTOMER"), QStringLiteral("TEA"), 1, 10);
        // This bill is never shown; it is there so that a print that ignored the key would put its
        // customer on paper.
        add_bill(2, QStringLiteral("SECOND CUSTOMER"), QStringLiteral("COFFEE"), 1, 20);
        preview_invoice(QString::number(a));
        // The name changes after the preview was built. Printing the pages already in memory would
        // still say TEA, so GREEN TEA on paper proves a new read.
        test::execute(QStringLiteral("update Sales_Details_Tbl set ProdName = ? where SalesENum = ?"), {QStringLiteral("GREEN TEA"), a});
        test::click(child<QPushButton>(invoice_window(), QStringLiteral("cmdPrint")));
        const QString text = pdf_text(pdf());
        QVERIFY(text.contains(QLatin1String("FIRST CUSTOMER")));
        QVERIFY(text.contains(QLatin1String("GREEN TEA")));
        QVERIFY(!text.contains(QLatin1String("SECOND CUSTOMER")));
        // The viewer must show the new name too, so that screen and paper agree after printing.
        QVERIFY(invoice_window()->CrystalActiveXReportViewer1->report_source()->page_texts().contains(QStringLiteral("GREEN TEA")));
        QVERIFY(test::messages().seen.isEmpty());
    }

    // From the bill window: a bill typed and saved prints and previews with what was stored.
    void the_bill_window_prints_and_previews_its_bill()
    {
        // The prices give the figures looked for below: 2 x 25 = 50.00 for the bread, 3 x 30.5 =
        // 91.50 for the milk, 141.50 together.
        sales::add_item(QStringLiteral("8901"), QStringLiteral("BREAD"), 25);
        sales::add_item(QStringLiteral("8902"), QStringLiteral("MILK"), 30.5);
        frmSales* w = sales::open();
        test::click(sales::button(w, "cmdAdd"));
        sales::type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        // The first line is entered by its code and this one by its name, so both ways of finding
        // an item reach the stored bill.
        sales::type_line(w, 1, QStringLiteral("MILK"), QStringLiteral("3"), true);
        test::click(sales::button(w, "cmdSave"));
        const QString entry = sales::edit(w, "txtEntryNo")->text();
        QVERIFY(!entry.isEmpty());
        // Drops what saving said, so that the empty list at the end speaks for printing and
        // previewing alone.
        test::messages().clear();

        test::click(sales::button(w, "cmdDirectPrint"));
        const QString text = pdf_text(pdf());
        for (const char* s : {"BREAD", "MILK", "50.00", "91.50", "141.50", "CounterSales"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // The gap between label and number depends on how the PDF text is laid out, so any run of
        // spaces will do. The closing \b keeps document number 1 from matching 12.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Invoice No\\s+%1\\b").arg(sales::edit(w, "txtDocNo")->text()))));

        test::click(sales::button(w, "cmdPrint"));
        frmCryInvoice* inv = invoice_window();
        QVERIFY(inv);
        auto rpt = inv->CrystalActiveXReportViewer1->report_source();
        // The preview must have been given the key of the bill on screen, read from the entry box
        // right after the save.
        QCOMPARE(rpt->parameter_fields().item(1).current_value().toString(), entry);
        QVERIFY(rpt->page_texts().contains(QStringLiteral("141.50")));
        QVERIFY(test::messages().seen.isEmpty());
        // Printing and previewing must not store the bill again, so there is still one header.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl")).toInt(), 1);
    }

    void print_with_no_invoice_on_screen_says_so()
    {
        // Opened directly and not through preview_invoice, so the viewer has no report when Print
        // is clicked.
        auto* w = test::open_as<frmCryInvoice>(QStringLiteral("frmCryInvoice"));
        const int jobs = report::print_jobs();
        test::click(child<QPushButton>(w, QStringLiteral("cmdPrint")));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("There is no report to print. Show a report first.")});
        QCOMPARE(report::print_jobs(), jobs);
    }

    void failures_are_shown_and_the_window_stays_usable()
    {
        const qint64 a = add_bill(1, QStringLiteral("FIRST CUSTOMER"), QStringLiteral("TEA"), 1, 10);
        preview_invoice(QString::number(a));
        frmCryInvoice* w = invoice_window();

        // No printer: the window's Print and the direct print say so; nothing is lost.
        report::set_print_target(report::PrintTarget::no_printer());
        test::click(child<QPushButton>(w, QStringLiteral("cmdPrint")));
        print_invoice(QString::number(a));
        // One message from the window's button and one from the direct print, with the same text,
        // hence a list of two equal strings.
        QCOMPARE(test::messages().texts(),
                 QStringList(2, QStringLiteral("No default printer is set up on this workstation. Set one up and print again.")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);

        // No report file: the preview keeps the invoice it showed.
        test::messages().clear();
        // No folder of this name is made in the temporary directory, so the report file cannot be
        // found there.
        report::set_report_folder(tmp.filePath(QStringLiteral("empty")));
        const qint64 b = add_bill(2, QStringLiteral("SECOND CUSTOMER"), QStringLiteral("COFFEE"), 1, 20);
        preview_invoice(QString::number(b));
        QCOMPARE(test::messages().count(), 1);
        // The start of the message is enough, as the rest may name a folder that changes with each
        // run.
        QVERIFY2(test::messages().last().startsWith(QStringLiteral("The report file \"rptInvoice.rpt\" is not in the reports folder")),
                 qPrintable(test::messages().last()));
        QCOMPARE(invoice_window(), w);
        // The failed preview must leave the old report in place instead of emptying the viewer or
        // showing half of the second bill.
        QVERIFY(w->CrystalActiveXReportViewer1->report_source()->page_texts().contains(QStringLiteral("FIRST CUSTOMER")));

        // Once the file is back, the same window previews and prints again.
        report::set_report_folder(reports);
        // The print target is still set to no printer from the first part, so it has to be put
        // back along with the folder.
        report::set_print_target(report::PrintTarget::pdf_file(pdf()));
        preview_invoice(QString::number(b));
        test::click(child<QPushButton>(w, QStringLiteral("cmdPrint")));
        QVERIFY(pdf_text(pdf()).contains(QLatin1String("SECOND CUSTOMER")));
        // Still the one message about the missing file: the preview and print after it added none.
        QCOMPARE(test::messages().count(), 1);
        // Both bills are still in the table, so none of the failures touched the stored data.
        QCOMPARE(test::rows(QStringLiteral("select SalesENum from Sales_Header_Tbl order by SalesENum")).size(), 2);
    }
};

QTEST_MAIN(TestInvoice)
#include "test_invoice.moc"
