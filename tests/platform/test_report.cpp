// The report engine: definitions, parameters, data, banded layout, PDF output, viewer.
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "session/session.h"

using namespace orbisk;
using test::pdf_text;
using report::ReportError;

namespace {

// Adds a bill header and returns its key, which the lines and the SalesENum parameter then use.
// The amount is stored as given and not worked out from the lines, so a test that checks totals
// has to pass a matching one.
qint64 add_bill(const QString& company, int doc_no, const QString& customer, const QDateTime& when, double amount,
                const QString& mode = QStringLiteral("Cash"))
{
    return test::insert(QStringLiteral("Sales_Header_Tbl"),
                        {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                         QStringLiteral("CustName"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                         QStringLiteral("PaymentMode"), QStringLiteral("Discount")},
                        {company, QStringLiteral("Sales Register"), doc_no, customer, when, amount, mode, 0.0});
}

// Adds one line to the bill with the key entry. Its amount is worked out here as qty * rate + tax,
// so 3 at 25 with 7.5 tax is stored as 82.5; the discount is always zero.
void add_line(qint64 entry, int sr, const QString& code, const QString& name, double qty, double rate, double tax = 0)
{
    test::insert(QStringLiteral("Sales_Details_Tbl"),
                 {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                  QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdDisVal"),
                  QStringLiteral("ProdTaxVal"), QStringLiteral("ProdAmt")},
                 {entry, QString::number(sr), code, name, qty, rate, 0.0, tax, qty * rate + tax});
}

}  // namespace

// Takes report definitions through their whole life: opened by the shared Application, given
// parameter values, filled from the database or from rows in memory, laid out, then read back as
// texts, a PDF or a viewer page. open() loads the program's own reports and open_text() small ones
// written for a single test. Problems in a definition surface on opening where the text alone
// shows them, and otherwise when the data is first read. Before each test init() empties the
// database, signs in and sends printing to out.pdf in the temporary folder.
class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    report::Application app;

    report::ReportPtr open(const QString& file) { return app.open_report(report::report_path(file)); }

    // A definition of the test's own, written into the temporary folder.
    report::ReportPtr open_text(const QString& name, const QByteArray& json)
    {
        // Truncating lets the rows of a table-driven test write to the same name one after another
        // without leftovers from a longer text.
        QFile f(tmp.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(json);
        // Closed before opening the report so that the buffered bytes are in the file when it is
        // read.
        f.close();
        return app.open_report(tmp.filePath(name));
    }

private slots:
    void initTestCase()
    {
        test::init_test_process();
        test::use_source_reports();
    }
    void init()
    {
        test::reset_database();
        test::sign_in();
        // The target belongs to the process and not to a report. Setting it each time undoes a
        // test that chose another, such as the one without a printer.
        report::set_print_target(report::PrintTarget::pdf_file(tmp.filePath(QStringLiteral("out.pdf"))));
    }

    void invoice_prints_the_bill_with_every_line_and_the_total()
    {
        // The bill carries only the customer's name; the address on the paper has to be looked up
        // in this record.
        test::insert(QStringLiteral("CustomerTbl"),
                     {QStringLiteral("CustName"), QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("CompanyCode")},
                     {QStringLiteral("RAVI TRADERS"), QStringLiteral("7 Station Road"), QStringLiteral("Pune"), QStringLiteral("TOLO")});
        // A second bill with its own line, there to show that the entry number limits both the
        // header and the lines.
        const qint64 other = add_bill(QStringLiteral("TOLO"), 11, QStringLiteral("SOMEONE ELSE"), QDateTime(QDate(2026, 3, 4), QTime(9, 0)), 99);
        add_line(other, 1, QStringLiteral("X1"), QStringLiteral("NOT ON THIS BILL"), 1, 99);
        const qint64 e = add_bill(QStringLiteral("TOLO"), 12, QStringLiteral("RAVI TRADERS"), QDateTime(QDate(2026, 3, 5), QTime(10, 15)), 262.5);
        add_line(e, 1, QStringLiteral("8901"), QStringLiteral("MASALA DOSA"), 2, 60);
        add_line(e, 2, QStringLiteral("8902"), QStringLiteral("FILTER COFFEE"), 3, 25, 7.5);
        add_line(e, 3, QStringLiteral("8903"), QStringLiteral("IDLI PLATE"), 1, 60);

        test::set_shop_profile({{QStringLiteral("Companyname"), QStringLiteral("Kamat Lunch Home")},
                                {QStringLiteral("CompanyAddress"), QStringLiteral("3 Tilak Road, Pune 411002")},
                                {QStringLiteral("PhoneNo"), QStringLiteral("020 2445 1187")},
                                {QStringLiteral("VatNo"), QStringLiteral("27AAB1187V")}});

        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        // Positions start at 1, and 1 is SalesENum here. It takes a number, so the key is passed
        // as a double.
        rpt->parameter_fields().item(1).add_current_value(double(e));
        // print_jobs() is a running count that earlier tests may have raised, so only the
        // difference means anything.
        const int before = report::print_jobs();
        rpt->print_out();
        QCOMPARE(report::print_jobs(), before + 1);

        const QString text = pdf_text(tmp.filePath(QStringLiteral("out.pdf")));
        // Among these, 120.00 is 2 * 60 and 82.50 is 3 * 25 + 7.5; with the third line's 60 they
        // make the 262.50 of the bill. The date is printed day first.
        for (const char* s : {"Tax Invoice", "Kamat Lunch Home", "3 Tilak Road, Pune 411002", "020 2445 1187", "RAVI TRADERS",
                              "7 Station Road", "Invoice No", "05/03/2026", "MASALA DOSA", "FILTER COFFEE", "IDLI PLATE",
                              "8901", "120.00", "82.50", "Invoice Amount", "262.50", "27AAB1187V", "Page 1 of 1"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // The number is matched beside its caption, since 12 alone would also be found inside
        // 120.00.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Invoice No\\s+12\\b"))));
        QVERIFY(!text.contains(QLatin1String("NOT ON THIS BILL")));
        QVERIFY(!text.contains(QLatin1String("SOMEONE ELSE")));
    }

    void an_invoice_without_a_shop_profile_prints_no_shop()
    {
        const qint64 e = add_bill(QStringLiteral("TOLO"), 3, QStringLiteral("RAVI TRADERS"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), 60);
        add_line(e, 1, QStringLiteral("8901"), QStringLiteral("MASALA DOSA"), 1, 60);
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        rpt->parameter_fields().item(1).add_current_value(double(e));
        rpt->print_out();
        const QString text = pdf_text(tmp.filePath(QStringLiteral("out.pdf")));
        QVERIFY(text.contains(QLatin1String("MASALA DOSA")));
        // Above the customer only the captions of the shop's lines, with nothing filled in.
        QString head = text.left(text.indexOf(QLatin1String("To,")));
        // Once the fixed captions are taken out, anything still standing above the customer would
        // be shop data that nobody entered.
        for (const char* caption : {"Tax Invoice", "Phone No:", "Mobile No:", "Fax No:", "Email Id:", "Web Site:"})
            head.remove(QLatin1String(caption));
        QCOMPARE(head.simplified(), QString());
        // and no tax numbers beside their captions.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("VAT No\\s+Sub Total"))));
        // The next caption follows after nothing but blanks, so no number was printed between the
        // two.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("CST Tin No\\s+Tax Total"))));
    }

    // A bill of sixty lines runs onto a second page, which says whose invoice it continues:
    // its number, date and customer, and the column heads over the lines; the first page says
    // it goes on. The total stands once, on the last page.
    void a_long_bill_runs_over_pages_with_its_total_on_the_last()
    {
        // The amount of 120 matches the sixty lines added below, each one piece at a rate of 2.
        const qint64 e = add_bill(QStringLiteral("TOLO"), 5, QStringLiteral("RAVI TRADERS"), QDateTime(QDate(2026, 3, 5), QTime(11, 0)), 120);
        for (int i = 1; i <= 60; ++i)
            add_line(e, i, QStringLiteral("C%1").arg(i), QStringLiteral("ITEM NUMBER %1").arg(i), 1, 2);
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        rpt->parameter_fields().get_item_by_name(QStringLiteral("SalesENum")).add_current_value(double(e));
        QCOMPARE(rpt->page_count(), 2);
        // The bill is the record counted here; its sixty lines hang below it and do not add to the
        // number.
        QCOMPARE(rpt->record_count(), 1);
        // The texts of both pages come in one list in page order, so a count of one shows that the
        // total is not repeated, and its later index shows that it follows the last line.
        const QStringList texts = rpt->page_texts();
        QVERIFY(texts.contains(QStringLiteral("ITEM NUMBER 60")));
        QCOMPARE(texts.count(QStringLiteral("Invoice Amount")), 1);
        QVERIFY(texts.indexOf(QStringLiteral("Invoice Amount")) > texts.indexOf(QStringLiteral("ITEM NUMBER 60")));

        const QString pdf = tmp.filePath(QStringLiteral("long.pdf"));
        rpt->export_pdf(pdf);
        // The exported file is read page by page because the single list above does not tell on
        // which page a text stands.
        const QString first = test::pdf_page_text(pdf, 1), second = test::pdf_page_text(pdf, 2);
        // The blank after the 1 matters: without it ITEM NUMBER 10 would match too.
        QVERIFY2(first.contains(QLatin1String("ITEM NUMBER 1 ")) && !first.contains(QLatin1String("ITEM NUMBER 60")), qPrintable(first));
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("Page 1 of 2\\s+continued"))), qPrintable(first));
        QVERIFY2(!first.contains(QLatin1String("Invoice Amount")), qPrintable(first));
        for (const char* s : {"Tax Invoice (continued)", "RAVI TRADERS", "05/03/2026", "Description", "Product Code", "Qty", "Rate", "Amount",
                              "ITEM NUMBER 60", "Invoice Amount", "Page 2 of 2"})
            QVERIFY2(second.contains(QLatin1String(s)), qPrintable(QStringLiteral("%1 not on page 2:\n%2").arg(QLatin1String(s), second)));
        QVERIFY2(second.contains(QRegularExpression(QStringLiteral("Invoice No\\s+5\\b"))), qPrintable(second));
        // The last page must not promise another one. Its heading "Tax Invoice (continued)" does
        // not trip the first check, because a bracket and not a line end follows the word.
        QVERIFY2(!second.contains(QLatin1String("continued\n")) && !second.contains(QRegularExpression(QStringLiteral("of 2\\s+continued"))),
                 qPrintable(second));
        // The column heads stand above the first line of the page.
        QVERIFY(second.indexOf(QLatin1String("Description")) < second.indexOf(QLatin1String("ITEM NUMBER")));
    }

    void parameters_by_name_and_by_position()
    {
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        // This is a reference into the report, so rpt has to stay alive as long as it is used.
        auto& fields = rpt->parameter_fields();
        QCOMPARE(fields.count(), 2);
        QCOMPARE(fields.item(1).name(), QStringLiteral("SalesENum"));
        QCOMPARE(fields.item(2).name(), QStringLiteral("CompanyCode"));
        // Comparing addresses shows that name and position lead to the same parameter object, and
        // that upper and lower case make no difference.
        QCOMPARE(&fields.get_item_by_name(QStringLiteral("companycode")), &fields.item(2));

        // A numeric parameter takes text as well, with the blanks around it dropped, and holds it
        // as a number.
        fields.item(1).add_current_value(QStringLiteral(" 12 "));
        QCOMPARE(fields.get_item_by_name(QStringLiteral("SalesENum")).current_value().toDouble(), 12.0);
        fields.get_item_by_name(QStringLiteral("SalesENum")).add_current_value(7);
        QCOMPARE(fields.item(1).current_value().toDouble(), 7.0);  // a later value replaces the earlier one
        // Setting the first parameter twice has not touched the second, which is still without a
        // value.
        QVERIFY(!fields.item(2).has_current_value());

        try {
            // With positions counted from 1, 3 is the first one past the end of two parameters.
            // The QFAIL after it is reached only if nothing was thrown.
            fields.item(3);
            QFAIL("no third parameter");
        } catch (const ReportError& e) {
            QCOMPARE(e.text(), QStringLiteral("The report \"rptInvoice.rpt\" has no parameter 3; it has 2."));
        }
        try {
            fields.get_item_by_name(QStringLiteral("EntryNo"));
            QFAIL("no such parameter");
        } catch (const ReportError& e) {
            QCOMPARE(e.text(), QStringLiteral("The report \"rptInvoice.rpt\" has no parameter named \"EntryNo\"."));
        }
        try {
            // The whole text has to be a number here. val() would take the 12 and ignore the rest,
            // which in a parameter would quietly print the wrong bill.
            fields.item(1).add_current_value(QStringLiteral("12abc"));
            QFAIL("not a number");
        } catch (const ReportError& e) {
            QCOMPARE(e.text(), QStringLiteral("The value \"12abc\" does not suit the parameter \"SalesENum\" of the report "
                                              "\"rptInvoice.rpt\", which takes a number."));
        }
    }

    void a_required_parameter_without_value_is_refused()
    {
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        try {
            // The report opens without the value, and the lack of it is noticed only on printing.
            // The other parameter, CompanyCode, may stay empty, as the tests that print an invoice
            // show.
            rpt->print_out();
            QFAIL("printed without an entry number");
        } catch (const ReportError& e) {
            QCOMPARE(e.text(), QStringLiteral("The report \"rptInvoice.rpt\" needs a value for its parameter \"SalesENum\"."));
        }
    }

    void missing_file_and_missing_printer()
    {
        try {
            open(QStringLiteral("rptNothing.rpt"));
            QFAIL("opened a missing file");
        } catch (const ReportError& e) {
            // Only the start is compared, because the folder named after it differs from machine
            // to machine.
            QVERIFY2(e.text().startsWith(QStringLiteral("The report file \"rptNothing.rpt\" is not in the reports folder ")), qPrintable(e.text()));
        }
        report::set_print_target(report::PrintTarget::no_printer());
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        // With the required value in place, the lack of a printer is the one thing left to
        // complain about.
        rpt->parameter_fields().item(1).add_current_value(1);
        const int before = report::print_jobs();
        try {
            rpt->print_out();
            QFAIL("printed without a printer");
        } catch (const ReportError& e) {
            QCOMPARE(e.text(), QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
        }
        // An attempt that failed must not count as a print job.
        QCOMPARE(report::print_jobs(), before);
    }

    void unreadable_definitions_say_why_data()
    {
        // json is the complete definition file; why is a piece of the message that names the
        // actual mistake.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        // The text breaks off after the colon, so the parser fails and the message gives the
        // position it had reached.
        QTest::newRow("not json") << QByteArray("{ \"format\": ") << QStringLiteral("at character");
        QTest::newRow("no format") << QByteArray("{}") << QStringLiteral("it does not say \"format\": \"orbisk-report 1\"");
        QTest::newRow("bad control") << QByteArray(R"({"format":"orbisk-report 1","sections":{"detail":{"height":100,"controls":[{"type":"picture","at":[0,0,1,1]}]}}})")
                                     << QStringLiteral("the unknown type \"picture\"");
        QTest::newRow("bad parameter") << QByteArray(R"({"format":"orbisk-report 1","parameters":[{"name":"A","type":"money"}]})")
                                       << QStringLiteral("the unknown type \"money\"");
        // A misspelt key is refused, named, rather than taken as its default.
        QTest::newRow("misspelt key of the definition") << QByteArray(R"({"format":"orbisk-report 1","fromat":"x"})")
                                                        << QStringLiteral("the definition has the unknown key \"fromat\"");
        QTest::newRow("misspelt key of a control") << QByteArray(R"({"format":"orbisk-report 1","sections":{"detail":{"height":100,
            "controls":[{"type":"label","name":"lblTotal","text":"x","aling":"right","at":[0,0,1,1]}]}}})")
                                                   << QStringLiteral("the control \"lblTotal\" in the detail has the unknown key \"aling\"");
        // The message calls the section "the page header" rather than pageHeader, so the reader is
        // told in words where to look.
        QTest::newRow("misspelt key of a section") << QByteArray(R"({"format":"orbisk-report 1","sections":{"pageHeader":{"heigth":100}}})")
                                                   << QStringLiteral("the page header has the unknown key \"heigth\"");
        QTest::newRow("misspelt key of a group") << QByteArray(R"({"format":"orbisk-report 1","groups":[{"field":"A","heder":{}}]})")
                                                 << QStringLiteral("the group on A has the unknown key \"heder\"");
        QTest::newRow("misspelt key of a parameter") << QByteArray(R"({"format":"orbisk-report 1","parameters":[{"name":"A","defualt":1}]})")
                                                     << QStringLiteral("the parameter \"A\" has the unknown key \"defualt\"");
        QTest::newRow("misspelt key of the data") << QByteArray(R"({"format":"orbisk-report 1","data":{"name":"D","sql":"select 1","chld":{}}})")
                                                  << QStringLiteral("the data member \"D\" has the unknown key \"chld\"");
        // This control has no name to be quoted, so the match starts after the place where the
        // message says which control it is.
        QTest::newRow("a value the key does not take") << QByteArray(R"({"format":"orbisk-report 1","sections":{"detail":{"height":100,
            "controls":[{"type":"field","field":"A","format":"fixd","at":[0,0,1,1]}]}}})")
                                                       << QStringLiteral("has \"format\": \"fixd\", which is not one of");
        QTest::newRow("a column of no kind") << QByteArray(R"({"format":"orbisk-report 1","data":{"name":"D","sql":"select 1","columns":{"A":"money"}}})")
                                             << QStringLiteral("declares the column \"A\" as \"money\"");
        // The format text has to match exactly. A definition in another version is refused before
        // its contents are used, and the message gives both the version found and the one
        // understood.
        QTest::newRow("another format version") << QByteArray(R"({"format":"orbisk-report 7"})")
                                                << QStringLiteral("it is written in the format \"orbisk-report 7\", and this program reads \"orbisk-report 1\"");
    }
    void unreadable_definitions_say_why()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        try {
            // Every one of these mistakes has to be found on opening, with no parameter set and no
            // query run.
            open_text(QStringLiteral("bad.rpt"), json);
            QFAIL("a bad definition opened");
        } catch (const ReportError& e) {
            // The opening words are common to all the rows; the next check looks for the reason
            // that belongs to this one.
            QVERIFY2(e.text().startsWith(QStringLiteral("The report file \"bad.rpt\" cannot be used: ")), qPrintable(e.text()));
            QVERIFY2(e.text().contains(why), qPrintable(e.text()));
        }
    }

    // Mistakes that show once the query has run: a field or a declared column it does not give.
    void names_the_query_does_not_give_are_refused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        // The query needs no table and gives the single column Amt, so the control's Amount has
        // nothing to match.
        QTest::newRow("field") << QByteArray(R"({"format":"orbisk-report 1","data":{"name":"D","sql":"select 1 as Amt"},
            "sections":{"detail":{"height":200,"controls":[{"type":"field","name":"txtAmount","field":"Amount","at":[0,0,900,200]}]}}})")
                               << QStringLiteral("the control \"txtAmount\" names \"Amount\", which its data does not hold");
        // A field of a lookup is written with the lookup's name in front. The name has to be
        // checked even where the report has no main data at all.
        QTest::newRow("field of a lookup") << QByteArray(R"({"format":"orbisk-report 1","lookups":[{"name":"L","sql":"select 1 as Amt"}],
            "sections":{"reportHeader":{"height":200,"controls":[{"type":"field","name":"txtL","field":"L.Amount","at":[0,0,900,200]}]}}})")
                                           << QStringLiteral("the control \"txtL\" names \"L.Amount\", which its data does not hold");
        // No control uses the column and there are no sections, so the declaration itself has to
        // be compared with what the query gives.
        QTest::newRow("declared column") << QByteArray(R"({"format":"orbisk-report 1","data":{"name":"D","sql":"select 1 as Amt","columns":{"Amount":"decimal"}}})")
                                         << QStringLiteral("the data member \"D\" declares the column \"Amount\", which its query does not give");
    }
    void names_the_query_does_not_give_are_refused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        // Opening stands outside the try because it has to succeed: which columns a query gives is
        // not known until it has run.
        auto rpt = open_text(QStringLiteral("names.rpt"), json);
        try {
            // Asking for the texts runs the query and lays out the pages, and this is where the
            // wrong name is met.
            rpt->page_texts();
            QFAIL("a definition with a wrong name was laid out");
        } catch (const ReportError& e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("The report file \"names.rpt\" cannot be used: ")), qPrintable(e.text()));
            QVERIFY2(e.text().contains(why), qPrintable(e.text()));
        }
    }

    // A column declared decimal reads as a decimal number, whatever form the driver gave it.
    void declared_columns_read_as_their_kind()
    {
        // Txt comes from the query as text and Whole as an integer, and both are declared decimal;
        // Amt is already a floating number and is left undeclared.
        auto rpt = open_text(QStringLiteral("kinds.rpt"), R"({"format":"orbisk-report 1",
            "data":{"name":"D","sql":"select cast(40.75 as double precision) as Amt, '12.50' as Txt, 7 as Whole","columns":{"Txt":"decimal","Whole":"decimal"}},
            "sections":{"detail":{"height":200,"controls":[{"type":"field","field":"Amt","at":[0,0,900,200]},
                {"type":"field","field":"Txt","at":[1000,0,900,200]},{"type":"field","field":"Whole","format":"fixed","at":[2000,0,900,200]}]},
                "reportFooter":{"height":200,"controls":[{"type":"sum","field":"Txt","format":"fixed","at":[0,0,900,200]}]}}})");
        // The plain format drops the last zero of 12.50, while fixed writes two places, turning 7
        // into 7.00. The last text is the footer's sum over Txt, which could not be added up as
        // text.
        QCOMPARE(rpt->page_texts(), (QStringList{"40.75", "12.5", "7.00", "12.50"}));
        const report::TableRows rows = rpt->member_rows(QStringLiteral("D"));
        // Index 1 is Txt. The value itself has to have become a double, not just its printed form.
        QCOMPARE(rows.rows.at(0).at(1).metaType().id(), int(QMetaType::Double));
    }

    void a_failing_query_is_reported_with_the_database_text()
    {
        auto rpt = open_text(QStringLiteral("broken.rpt"), R"({"format":"orbisk-report 1",
            "data":{"name":"D","sql":"select NoSuchColumn from Sales_Header_Tbl"},
            "sections":{"detail":{"height":200,"controls":[{"type":"field","field":"NoSuchColumn","at":[0,0,900,200]}]}}})");
        try {
            // The wrong column is one the report cannot know about, so it opens normally and fails
            // only here, when the query is sent.
            rpt->export_pdf(tmp.filePath(QStringLiteral("broken.pdf")));
            QFAIL("a failing query printed");
        } catch (const ReportError& e) {
            // The rest of the message is the database's own wording, so only the first line is
            // fixed.
            QVERIFY2(e.text().startsWith(QStringLiteral("The report \"broken.rpt\" could not read its data:\n")), qPrintable(e.text()));
        }
    }

    // Groups by a column with their sums and counts, a date range moved by a day, lookups,
    // and a text parameter that reaches the query bound, quotes and all.
    void groups_sums_and_bound_parameters()
    {
        // Pasted into the query text, this name would end the string early and start a statement
        // of its own.
        test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName"), QStringLiteral("City"), QStringLiteral("CompanyCode")},
                     {QStringLiteral("O'BRIEN'; drop table CustomerTbl; --"), QStringLiteral("Goa"), QStringLiteral("TOLO")});
        // The bills sit around the edges of 5 March. Number 1 falls on the 3rd, 2 on the first
        // moment of the 5th, 4 on its last second and 5 on the first moment of the 6th, while 6 is
        // another company's. For the 5th that leaves 2, 3 and 4.
        add_bill(QStringLiteral("TOLO"), 1, QStringLiteral("A"), QDateTime(QDate(2026, 3, 3), QTime(23, 0)), 10, QStringLiteral("Cash"));
        add_bill(QStringLiteral("TOLO"), 2, QStringLiteral("B"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), 20, QStringLiteral("Card"));
        add_bill(QStringLiteral("TOLO"), 3, QStringLiteral("C"), QDateTime(QDate(2026, 3, 5), QTime(9, 30)), 30, QStringLiteral("Cash"));
        add_bill(QStringLiteral("TOLO"), 4, QStringLiteral("D"), QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)), 40, QStringLiteral("Cash"));
        add_bill(QStringLiteral("TOLO"), 5, QStringLiteral("E"), QDateTime(QDate(2026, 3, 6), QTime(0, 0)), 50, QStringLiteral("Cash"));
        add_bill(QStringLiteral("ZZZ"), 6, QStringLiteral("F"), QDateTime(QDate(2026, 3, 5), QTime(12, 0)), 60, QStringLiteral("Cash"));

        // In the query, :Day+1d stands for the day after the parameter. Comparing with "before the
        // next day" takes in a bill at 23:59:59 and leaves out one at midnight. The query sorts by
        // PaymentMode so that the bills of a group stand together.
        auto rpt = open_text(QStringLiteral("groups.rpt"), R"({"format":"orbisk-report 1",
            "parameters":[{"name":"Company","type":"text"},{"name":"Day","type":"date"},{"name":"Who","type":"text"}],
            "lookups":[{"name":"Cust","sql":"select City from CustomerTbl where CustName = :Who"}],
            "data":{"name":"Bills","sql":"select PaymentMode, DocNo, BillAmt from Sales_Header_Tbl where CompanyCode = :Company and BillDate >= :Day and BillDate < :Day+1d order by PaymentMode, DocNo"},
            "groups":[{"field":"PaymentMode",
                "header":{"height":200,"controls":[{"type":"field","field":"PaymentMode","at":[0,0,2000,200]}]},
                "footer":{"height":200,"controls":[{"type":"label","text":"subtotal","at":[0,0,900,200]},
                    {"type":"sum","field":"BillAmt","at":[1000,0,900,200]},{"type":"count","data":"Bills","at":[2000,0,900,200],"format":"number"}]}}],
            "sections":{
                "reportHeader":{"height":200,"controls":[{"type":"field","field":"Cust.City","at":[0,0,2000,200]}]},
                "detail":{"height":200,"controls":[{"type":"field","field":"DocNo","at":[0,0,900,200]}]},
                "reportFooter":{"height":200,"controls":[{"type":"label","text":"grand","at":[0,0,900,200]},{"type":"sum","field":"Bills.BillAmt","at":[1000,0,900,200]}]}}})");
        rpt->parameter_fields().item(1).add_current_value(QStringLiteral("TOLO"));
        // A date parameter keeps the day and drops the time. If 10:15 were used, bills 2 and 3
        // from earlier that day would be missing.
        rpt->parameter_fields().item(2).add_current_value(QDateTime(QDate(2026, 3, 5), QTime(10, 15)));
        rpt->parameter_fields().item(3).add_current_value(QStringLiteral("O'BRIEN'; drop table CustomerTbl; --"));
        // Goa is the lookup's city. Card then holds bill 2 with a sum of 20 over one row, and Cash
        // holds bills 3 and 4 with 30 + 40 = 70 over two rows. Sums and counts start again with
        // each group, and the last sum covers all three bills.
        QCOMPARE(rpt->page_texts(), (QStringList{QStringLiteral("Goa"), QStringLiteral("Card"), QStringLiteral("2"),
                                                 QStringLiteral("subtotal"), QStringLiteral("20"), QStringLiteral("1"),
                                                 QStringLiteral("Cash"), QStringLiteral("3"), QStringLiteral("4"),
                                                 QStringLiteral("subtotal"), QStringLiteral("70"), QStringLiteral("2"),
                                                 QStringLiteral("grand"), QStringLiteral("90")}));
        // The table is still there with its one row, so the name arrived as a value and was not
        // run as part of the query.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(), 1);

        // A new value makes the report read again.
        rpt->parameter_fields().item(2).add_current_value(QDate(2026, 3, 3));
        // On the 3rd there is only bill 1 with its amount of 10, a text that none of the earlier
        // output contained.
        QVERIFY(rpt->page_texts().contains(QStringLiteral("10")));
    }

    // The layout over rows handed to it, without a database: a ledger that starts from the
    // opening balance, keeps a running balance row by row, totals each month's group, and
    // repeats its page header with "page N of M" on every page.
    void layout_over_rows_in_memory()
    {
        // Each page is 1200 high with margins of 200 at top and bottom, so 800 remain: the page
        // header and three more bands of 200. Both queries are mere placeholders, since
        // use_tables() supplies the rows below.
        auto rpt = open_text(QStringLiteral("ledger.rpt"), R"({"format":"orbisk-report 1",
            "page":{"size":{"width":6000,"height":1200},"margins":{"top":200,"bottom":200,"left":200,"right":200}},
            "parameters":[],
            "lookups":[{"name":"Party","sql":"select 1"}],
            "data":{"name":"Moves","sql":"select 1"},
            "groups":[{"field":"Month","footer":{"height":200,"controls":[
                {"type":"label","text":"month","at":[0,0,900,200]},{"type":"sum","field":"Debit","at":[1000,0,900,200]},
                {"type":"sum","field":"Credit","at":[2000,0,900,200]}]}}],
            "sections":{
                "pageHeader":{"height":200,"controls":[{"type":"label","text":"head %p of %P","at":[0,0,3000,200]}]},
                "opening":{"height":200,"controls":[{"type":"label","text":"opening","at":[0,0,900,200]},
                    {"type":"running","field":"Debit","less":"Credit","start":"Party.OpBal","at":[1000,0,900,200]}]},
                "detail":{"height":200,"controls":[{"type":"field","field":"Doc","at":[0,0,900,200]},
                    {"type":"running","name":"bal","field":"Debit","less":"Credit","start":"Party.OpBal","at":[1000,0,900,200]}]},
                "reportFooter":{"height":200,"controls":[{"type":"label","text":"closing","at":[0,0,900,200]},
                    {"type":"running","field":"Debit","less":"Credit","start":"Party.OpBal","at":[1000,0,900,200]}]}}})");
        // The column is spelt CREDIT here and Credit in the definition; they must be matched
        // without regard to case.
        report::TableRows moves{QStringLiteral("Moves"), {QStringLiteral("Month"), QStringLiteral("Doc"), QStringLiteral("Debit"), QStringLiteral("CREDIT")}, {}};
        // The last row gives its debit as the text 20 and no credit at all, which have to count as
        // 20 and 0.
        const QList<QVariantList> rows = {{1, QStringLiteral("B1"), 100.0, 0.0}, {1, QStringLiteral("R1"), 0.0, 30.0},
                                          {2, QStringLiteral("B2"), 50.5, 0.0}, {2, QStringLiteral("P1"), QStringLiteral("20"), QVariant()}};
        for (const QVariantList& r : rows)
            moves.rows.push_back(r);
        // The second argument fills the lookup Party, whose OpBal of 10 is where each running
        // balance starts.
        rpt->use_tables(moves, {{QStringLiteral("Party"), {QStringLiteral("OpBal")}, {{QVariant(10.0)}}}});
        const QStringList texts = rpt->page_texts();
        // Page heads fall wherever a page happens to end, so they are taken out here and checked
        // by themselves below.
        const QStringList body = QStringList(texts).filter(QRegularExpression(QStringLiteral("^(?!head )")));
        // The balance goes 10 + 100 = 110, - 30 = 80, + 50.5 = 130.5, + 20 = 150.5. It runs on
        // across the months, while the month sums start again: 100 and 30, then 50.5 + 20 = 70.5
        // and 0. The closing line shows the last balance without adding anything to it.
        QCOMPARE(body, (QStringList{QStringLiteral("opening"), QStringLiteral("10"),
                                    QStringLiteral("B1"), QStringLiteral("110"), QStringLiteral("R1"), QStringLiteral("80"),
                                    QStringLiteral("month"), QStringLiteral("100"), QStringLiteral("30"),
                                    QStringLiteral("B2"), QStringLiteral("130.5"), QStringLiteral("P1"), QStringLiteral("150.5"),
                                    QStringLiteral("month"), QStringLiteral("70.5"), QStringLiteral("0"),
                                    QStringLiteral("closing"), QStringLiteral("150.5")}));
        const int pages = rpt->page_count();
        // The opening, four rows, two month totals and the closing line are eight bands. At three
        // to a page they need at least three pages.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QStringList heads;
        // The first page already names the last one, so the page count has to be settled before
        // the heads are written.
        for (int i = 1; i <= pages; ++i)
            heads << QStringLiteral("head %1 of %2").arg(i).arg(pages);
        QCOMPARE(QStringList(texts).filter(QStringLiteral("head ")), heads);

        // No rows: the headings and the opening balance, nothing else.
        rpt->use_tables({QStringLiteral("Moves"), moves.columns, {}}, {{QStringLiteral("Party"), {QStringLiteral("OpBal")}, {{QVariant(10.0)}}}});
        // Without rows no month begins, so no month total is printed, and the closing balance is
        // simply the opening 10.
        QCOMPARE(rpt->page_texts(), (QStringList{QStringLiteral("head 1 of 1"), QStringLiteral("opening"), QStringLiteral("10"),
                                                 QStringLiteral("closing"), QStringLiteral("10")}));
    }

    // A long layout or export tells the progress handler how far it is, and stops with a
    // cancellation when the handler says so.
    void long_steps_show_progress_and_can_be_cancelled()
    {
        auto rpt = open_text(QStringLiteral("long.rpt"), R"({"format":"orbisk-report 1",
            "data":{"name":"Rows","sql":"select 1"},
            "sections":{"detail":{"height":200,"controls":[{"type":"field","field":"N","at":[0,0,900,200]}]},
                        "reportFooter":{"height":200,"controls":[{"type":"sum","field":"N","at":[0,0,900,200]}]}}})");
        report::TableRows rows{QStringLiteral("Rows"), {QStringLiteral("N")}, {}};
        // Six times the 500 rows between two progress calls, so the handler can stop the layout
        // well before its end.
        for (int i = 1; i <= 3000; ++i)
            rows.rows.push_back({i});
        QStringList heard;
        // The handler applies to the whole process and not just to this report. What it returns
        // decides whether the work goes on: false stops it.
        report::set_progress_handler([&](const QString& step, int done, int total) {
            heard << QStringLiteral("%1 %2/%3").arg(step).arg(done).arg(total);
            return !(step.startsWith(QLatin1String("Laying")) && done == 1000);
        });
        rpt->use_tables(rows);
        try {
            rpt->prepare();
            QFAIL("the layout went on after the cancel");
        } catch (const ReportError& e) {
            // Stopping arrives as a ReportError too; cancelled() is what tells it from a real
            // failure.
            QVERIFY(e.cancelled());
        }
        // Progress is told at the start and then every 500 rows. Nothing follows the 1000 at which
        // the handler said stop, so the layout ended right there.
        QCOMPARE(heard, (QStringList{"Laying out the report 0/3000", "Laying out the report 500/3000", "Laying out the report 1000/3000"}));

        heard.clear();
        bool cancel_export = true;
        // This handler lets the layout finish and stops the export at page 20, but only while
        // cancel_export is set; it holds the flag by reference, so changing it later takes effect.
        report::set_progress_handler([&](const QString& step, int done, int total) {
            heard << QStringLiteral("%1 %2/%3").arg(step).arg(done).arg(total);
            return !(cancel_export && step.startsWith(QLatin1String("Writing")) && done == 20);
        });
        // The rows are handed over again after the stopped layout, so the pages are built from the
        // first row.
        rpt->use_tables(rows);
        const int pages = rpt->prepare();
        QVERIFY(heard.contains(QStringLiteral("Laying out the report 3000/3000")));
        // The sum of 1 to 3000 is 3000 * 3001 / 2 = 4501500, which shows that every row was
        // counted once and none was left over from the stopped run.
        QVERIFY(rpt->page_texts().contains(QStringLiteral("4501500")));
        try {
            rpt->export_pdf(tmp.filePath(QStringLiteral("long.pdf")));
            QFAIL("the export went on after the cancel");
        } catch (const ReportError& e) {
            QVERIFY(e.cancelled());
        }
        // The page count comes from prepare(), so the total the export announces has to agree with
        // it.
        QVERIFY(heard.contains(QStringLiteral("Writing the PDF file 20/%1").arg(pages)));
        cancel_export = false;
        // The same report can be exported again to the same file after a stopped export, without
        // preparing it anew.
        rpt->export_pdf(tmp.filePath(QStringLiteral("long.pdf")));
        QVERIFY(heard.contains(QStringLiteral("Writing the PDF file %1/%1").arg(pages)));
        // The handler refers to local variables of this test, so it has to be removed before they
        // go out of scope.
        report::set_progress_handler(nullptr);
    }

    void data_is_read_afresh_after_discard()
    {
        const qint64 e = add_bill(QStringLiteral("TOLO"), 8, QStringLiteral("CounterSales"), QDateTime::currentDateTime(), 10);
        add_line(e, 1, QStringLiteral("A1"), QStringLiteral("FIRST LINE"), 1, 10);
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        rpt->parameter_fields().item(1).add_current_value(double(e));
        QVERIFY(rpt->page_texts().contains(QStringLiteral("FIRST LINE")));
        // This line goes in after the report has read its data. The report keeps what it has and
        // must not mix in newer rows by itself.
        add_line(e, 2, QStringLiteral("A2"), QStringLiteral("SECOND LINE"), 1, 10);
        QVERIFY(!rpt->page_texts().contains(QStringLiteral("SECOND LINE")));  // as read before
        // Discarding drops the rows but not the parameter value, so the same bill is read again,
        // now with both lines.
        rpt->discard_saved_data();
        QVERIFY(rpt->page_texts().contains(QStringLiteral("SECOND LINE")));

        // An entry number no bill carries gives an invoice without rows.
        rpt->parameter_fields().item(1).add_current_value(double(e + 100));
        // The new value alone makes the report read again, without a discard. A key that finds no
        // bill is not an error: the record count is 0 and the old line is gone.
        QCOMPARE(rpt->record_count(), 0);
        QVERIFY(!rpt->page_texts().contains(QStringLiteral("FIRST LINE")));
    }

    void viewer_shows_the_report_at_its_zoom()
    {
        const qint64 e = add_bill(QStringLiteral("TOLO"), 9, QStringLiteral("CounterSales"), QDateTime::currentDateTime(), 10);
        add_line(e, 1, QStringLiteral("A1"), QStringLiteral("ONE"), 1, 10);
        report::ReportViewer viewer;
        viewer.resize(800, 600);
        viewer.show();
        try {
            // Nothing has been given to the viewer yet, so printing has to be refused with a
            // message.
            viewer.print_report();
            QFAIL("printed an empty viewer");
        } catch (const ReportError& err) {
            QCOMPARE(err.text(), QStringLiteral("There is no report to print. Show a report first."));
        }
        auto rpt = open(QStringLiteral("rptInvoice.rpt"));
        rpt->parameter_fields().item(1).add_current_value(double(e));
        viewer.set_report_source(rpt);
        viewer.zoom(75);
        // The zoom was set before this call and has to survive it, as the next check shows.
        viewer.view_report();
        QCOMPARE(viewer.zoom_percent(), 75);
        QCOMPARE(viewer.page_count(), 1);
        // The preview counts 1.0 as full size, so 75 percent is 0.75; the small tolerance allows
        // for rounding in the division.
        QVERIFY(qAbs(viewer.preview()->zoomFactor() - 0.75) < 1e-9);
        // The viewer prints to the common print target, so the page lands in the out.pdf set by
        // init().
        viewer.print_report();
        QVERIFY(pdf_text(tmp.filePath(QStringLiteral("out.pdf"))).contains(QLatin1String("ONE")));
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
