// The report windows of the Reports menu: each window's lists, its report over a small shop
// of two companies (bills, purchases, receipts, payments and petty cash on two days, paid in
// cash and on credit), the failures the user is told about, the viewer's size, and the menu
// entries that open them.
#include <QComboBox>
#include <QDateEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/MDIForm1.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

const QDate kDay1(2026, 3, 4);
const QDate kDay2(2026, 3, 5);
const QString kTolo = QStringLiteral("TOLO");
const QString kOther = QStringLiteral("ZZZ");

qint64 bill(const QString& company, int no, const QString& customer, const QDateTime& when, double amount, const QString& mode,
            const QString& status = QString())
{
    return test::insert(QStringLiteral("Sales_Header_Tbl"),
                        {"CompanyCode", "RegisterName", "DocNo", "CustName", "BillDate", "BillAmt", "PaymentMode", "TableStatus"},
                        {company, QStringLiteral("Sales Register"), no, customer, when, amount, mode,
                         status.isEmpty() ? QVariant() : QVariant(status)});
}

void line(qint64 bill_key, int sr, const QString& code, const QString& name, double qty, double rate)
{
    test::insert(QStringLiteral("Sales_Details_Tbl"), {"SalesENum", "ProdSrNo", "ProdCode", "ProdName", "ProdQty", "ProdRate", "ProdAmt"},
                 {bill_key, QString::number(sr), code, name, qty, rate, qty * rate});
}

void purchase(const QString& company, int no, const QString& supplier, const QString& bill_no, const QDate& day, double amount)
{
    test::insert(QStringLiteral("Purchase_Header_Tbl"), {"CompanyCode", "RegisterName", "DocNo", "SuppName", "BillNo", "BillDate", "BillAmt"},
                 {company, QStringLiteral("Purchase Register"), no, supplier, bill_no, day, amount});
}

// A receipt (or, with payment true, a payment) voucher, against a bill when bill_no is given.
void voucher(bool payment, const QString& company, int no, const QString& party, const QDate& day, double amount,
             const QString& bill_no = QString())
{
    const QString head = payment ? QStringLiteral("PYHeaderTbl") : QStringLiteral("REHeaderTbl");
    const qint64 key = test::insert(head, {"CompanyCode", "RegisterName", "VoucherNo", "VoucherDate", "CustomerName", "ReceivedAmount"},
                                    {company, payment ? QStringLiteral("Payment") : QStringLiteral("Receipt"), no, day, party, amount});
    if (!bill_no.isEmpty())
        test::insert(payment ? QStringLiteral("PYDetailsTbl") : QStringLiteral("REDetailsTbl"),
                     {"RETrackNo", "BillNo", "PaymentAmt", "CompanyCode"}, {key, bill_no, amount, company});
}

void petty(const QString& company, int no, const QString& reg, const QDate& day, const QString& ledger, double amount)
{
    test::insert(QStringLiteral("PettyCashTbl"), {"CompanyCode", "Register", "DocNo", "PCDate", "Ledger", "Amount"},
                 {company, reg, no, day, ledger, amount});
}

// The shop: two companies, two days (4 and 5 March), cash and credit.
void seed()
{
    test::set_shop_profile({{QStringLiteral("Companyname"), QStringLiteral("GOOD FOOD CAFE")},
                            {QStringLiteral("CompanyAddress"), QStringLiteral("4 Market Road")},
                            {QStringLiteral("PhoneNo"), QStringLiteral("020 5550 1234")}});
    for (const auto& [company, name, op] : std::vector<std::tuple<QString, QString, double>>{
             {kTolo, "RAVI TRADERS", 1000}, {kTolo, "ASHA", 0}, {kTolo, "ASHA", 0}, {kOther, "ZOE", 0}})
        test::insert(QStringLiteral("CustomerTbl"), {"CompanyCode", "CustName", "OpBal"}, {company, name, op});
    for (const auto& [company, name, op] : std::vector<std::tuple<QString, QString, double>>{
             {kTolo, "MILK DAIRY", 500}, {kTolo, "VEG MART", 0}, {kTolo, "VEG MART", 0}, {kOther, "ZED SUPPLY", 0}})
        test::insert(QStringLiteral("SupplierTbl"), {"CompanyCode", "SuppName", "OpBal"}, {company, name, op});
    for (const auto& [company, code, name, type] : std::vector<std::tuple<QString, QString, QString, QString>>{
             {kTolo, "D01", "MASALA DOSA", "TIFFIN"}, {kTolo, "I01", "IDLI", "TIFFIN"}, {kTolo, "C01", "COFFEE", "BEVERAGE"},
             {kOther, "Z01", "ZED ITEM", "OTHER"}})
        test::insert(QStringLiteral("CustomerProductList"), {"CompanyCode", "ProdCode", "ProdName", "ProdType", "MRP"},
                     {company, code, name, type, 10.0});
    test::insert(QStringLiteral("ProductTbl"), {"CompanyCode", "ProdCode", "ProdName", "Narration"}, {kTolo, "P-1", "BRAKE PAD", "MILK DAIRY"});
    test::insert(QStringLiteral("ProductTbl"), {"CompanyCode", "ProdCode", "ProdName", "Narration"}, {kOther, "Z-1", "ZED PART", "ZED SUPPLY"});

    bill(kTolo, 101, "RAVI TRADERS", QDateTime(kDay1, QTime(10, 0)), 111, "Cash");
    const qint64 b102 = bill(kTolo, 102, "RAVI TRADERS", QDateTime(kDay2, QTime(9, 0)), 222, "Credit");
    line(b102, 1, "D01", "MASALA DOSA", 2, 60);
    line(b102, 2, "I01", "IDLI", 3, 34);
    const qint64 b103 = bill(kTolo, 103, "ASHA", QDateTime(kDay2, QTime(23, 30)), 333, "Cash");  // late on the last day: in
    line(b103, 1, "D01", "MASALA DOSA", 1, 60);
    line(b103, 2, "C01", "COFFEE", 7, 39);
    const qint64 b104 = bill(kTolo, 104, "RAVI TRADERS", QDateTime(kDay2, QTime(12, 0)), 444, "Cash", "Open");  // a table still open
    line(b104, 1, "D01", "MASALA DOSA", 50, 8.88);
    bill(kTolo, 105, "RAVI TRADERS", QDateTime(kDay2.addDays(1), QTime(0, 0)), 5050, "Credit");  // the next day
    const qint64 b106 = bill(kOther, 106, "RAVI TRADERS", QDateTime(kDay2, QTime(11, 0)), 6060, "Credit");
    line(b106, 1, "D01", "MASALA DOSA", 70, 86.57);

    purchase(kTolo, 1, "MILK DAIRY", "M-1", kDay1, 710);
    purchase(kTolo, 2, "MILK DAIRY", "M-2", kDay2, 820);
    purchase(kTolo, 3, "VEG MART", "V-1", kDay2, 930);
    purchase(kOther, 4, "ZED SUPPLY", "Z-9", kDay2, 990);

    voucher(false, kTolo, 1, "RAVI TRADERS", kDay1, 50);           // on account
    voucher(false, kTolo, 2, "RAVI TRADERS", kDay2, 100, "102");   // against bill 102
    voucher(false, kOther, 3, "RAVI TRADERS", kDay2, 77);
    voucher(true, kTolo, 1, "MILK DAIRY", kDay1, 200, "M-1");
    voucher(true, kTolo, 2, "MILK DAIRY", kDay2, 300);             // on account
    voucher(true, kOther, 3, "ZED SUPPLY", kDay2, 99);

    petty(kTolo, 1, "Cash Receipt", kDay1, "CAPITAL", 1000);
    petty(kTolo, 1, "Cash Payment", kDay2, "TEA", 150);
    petty(kTolo, 2, "Cash Receipt", kDay2, "SCRAP", 40);
    petty(kOther, 1, "Cash Payment", kDay2, "ZED TEA", 60);
}

// Whether the text holds the figure or word as a whole token.
bool has(const QString& text, const QString& token)
{
    return text.contains(QRegularExpression(QStringLiteral("(?<![\\w.])%1(?![\\w])").arg(QRegularExpression::escape(token))));
}

using Inputs = QList<QPair<QString, QString>>;  // control name, value (dates yyyy-MM-dd)
Inputs span(const QDate& from, const QDate& to, const QString& from_box = QStringLiteral("dtpFromBillDate"),
            const QString& to_box = QStringLiteral("dtpToBillDate"))
{
    return {{from_box, from.toString(Qt::ISODate)}, {to_box, to.toString(Qt::ISODate)}};
}

const QStringList kReportWindows = {
    "frmCryCustomerProductReport", "frmCrySupplierProductReport", "frmCoveringLetter", "frmDateWiseSales", "frmpaymentmodewise",
    "frmcryDateWisePurchase", "frmCrySupplierWisePurchase", "frmCryProductWiseSales", "frmCryCustOutStanding",
    "frmCrySupplierWiseOutStanding", "frmOnAccount", "frmCryPettyCashRep", "frmCustomerLedger", "frmSupplierLedger",
    "frmPaymentModeWiseSales", "frmSalesProductWiseAll", "frmCryMenuType"};
const QStringList kShownAtLoad = {"frmCryCustomerProductReport", "frmCrySupplierProductReport", "frmOnAccount"};

}  // namespace

Q_DECLARE_METATYPE(Inputs)

class TestReports : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    static report::ReportViewer* viewer(QWidget* w) { return child<report::ReportViewer>(w, QStringLiteral("CrystalActiveXReportViewer1")); }

    void set_inputs(QWidget* w, const Inputs& inputs)
    {
        for (const auto& [name, value] : inputs) {
            if (auto* d = w->findChild<QDateEdit*>(name)) {
                d->setDate(QDate::fromString(value, Qt::ISODate));
            } else {
                auto* c = child<QComboBox>(w, name);
                if (c->isEditable())
                    c->setEditText(value);
                else
                    c->setCurrentIndex(c->findText(value));
            }
        }
    }

    // The window's report as the viewer holds it, written as PDF and read back.
    QString shown_text(QWidget* w)
    {
        const report::ReportPtr r = viewer(w)->report_source();
        if (!r)
            return QStringLiteral("(no report shown)");
        const QString path = tmp.filePath(w->objectName() + QStringLiteral(".pdf"));
        QFile::remove(path);
        r->export_pdf(path);
        return test::pdf_text(path);
    }

    QString view(const QString& window, const Inputs& inputs)
    {
        QWidget* w = test::open(window);
        set_inputs(w, inputs);
        if (!kShownAtLoad.contains(window))
            test::click(child<QPushButton>(w, QStringLiteral("cmdView")));
        return shown_text(w);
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
        test::use_source_reports();
        report::set_print_target(report::PrintTarget::pdf_file(tmp.filePath(QStringLiteral("printed.pdf"))));
        test::allow_names_twice();  // the shop's rows hold a customer's name twice, as an older database may
        seed();
        test::messages().clear();
    }
    void cleanup() { test::close_windows(); }

    void each_report_lists_its_rows_and_totals_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QStringList>("out");
        const Inputs day2 = span(kDay2, kDay2);
        QTest::newRow("sales register") << "frmDateWiseSales" << day2
            << QStringList{"Sales Register", "GOOD FOOD CAFE", "05/03/2026", "102", "103", "222.00", "333.00", "555.00", "Page 1 of 1"}
            << QStringList{"111.00", "444.00", "5050.00", "6060.00"};
        QTest::newRow("sales register over two days") << "frmDateWiseSales" << span(kDay1, kDay2)
            << QStringList{"111.00", "222.00", "333.00", "666.00", "04/03/2026"} << QStringList{"444.00", "5050.00"};
        QTest::newRow("payment mode credit") << "frmpaymentmodewise" << day2 + Inputs{{"cmbPaymentMode", "Credit"}}
            << QStringList{"222.00", "Credit"} << QStringList{"333.00", "6060.00", "5050.00"};
        QTest::newRow("payment mode cash") << "frmpaymentmodewise" << day2 + Inputs{{"cmbPaymentMode", "Cash"}}
            << QStringList{"333.00"} << QStringList{"222.00", "444.00", "111.00"};
        QTest::newRow("purchases by date") << "frmcryDateWisePurchase" << day2
            << QStringList{"Purchase Report", "M-2", "V-1", "820.00", "930.00", "1750.00"} << QStringList{"710.00", "990.00", "Z-9"};
        QTest::newRow("purchases of one supplier") << "frmCrySupplierWisePurchase" << day2 + Inputs{{"cmbSupplierName", "MILK DAIRY"}}
            << QStringList{"M-2", "820.00"} << QStringList{"930.00", "710.00", "990.00"};
        QTest::newRow("product by name") << "frmCryProductWiseSales"
            << day2 + Inputs{{"cmbProdCode", ""}, {"cmbProdName", "MASALA DOSA"}, {"cmbProdType", ""}}
            << QStringList{"MASALA DOSA", "120.00", "60.00", "180.00", "3"} << QStringList{"IDLI", "COFFEE", "50", "70", "444.00"};
        QTest::newRow("product by type") << "frmCryProductWiseSales"
            << day2 + Inputs{{"cmbProdCode", ""}, {"cmbProdName", ""}, {"cmbProdType", "TIFFIN"}}
            << QStringList{"MASALA DOSA", "IDLI", "102.00", "282.00"} << QStringList{"COFFEE", "273.00"};
        QTest::newRow("every product") << "frmSalesProductWiseAll" << day2
            << QStringList{"MASALA DOSA", "IDLI", "COFFEE", "180.00", "102.00", "273.00", "555.00", "7"} << QStringList{"53", "ZED ITEM"};
        QTest::newRow("product types") << "frmCryMenuType" << day2
            << QStringList{"TIFFIN", "BEVERAGE", "282.00", "273.00", "555.00"} << QStringList{"OTHER", "53"};
        QTest::newRow("customer outstanding") << "frmCryCustOutStanding"
            << span(kDay1, kDay2, "dtpFromDate", "dtpBillToDate") + Inputs{{"cmbCustomerName", "RAVI TRADERS"}}
            << QStringList{"102", "222.00", "100.00", "122.00"} << QStringList{"111.00", "5050.00", "6060.00"};
        QTest::newRow("supplier outstanding") << "frmCrySupplierWiseOutStanding" << Inputs{{"cmbCustomerName", "MILK DAIRY"}}
            << QStringList{"M-1", "M-2", "710.00", "200.00", "510.00", "820.00", "500.00", "300.00", "1530.00"}
            << QStringList{"930.00", "990.00", "1830.00"};
        QTest::newRow("on account") << "frmOnAccount" << Inputs{}
            << QStringList{"Receipts", "Payments", "50.00", "300.00"} << QStringList{"77.00", "99.00", "100.00", "200.00"};
        QTest::newRow("petty cash") << "frmCryPettyCashRep" << span(kDay2, kDay2, "dtpFromDate", "dtpBillToDate")
            << QStringList{"Opening Balance", "1000.00", "TEA", "150.00", "850.00", "SCRAP", "40.00", "890.00", "Closing Balance"}
            << QStringList{"CAPITAL", "ZED TEA", "60.00"};
        QTest::newRow("customer ledger") << "frmCustomerLedger" << day2 + Inputs{{"cmbCustomerName", "RAVI TRADERS"}}
            << QStringList{"Opening Balance", "950.00", "Receipt", "100.00", "Bill", "222.00", "1072.00"}
            << QStringList{"5050.00", "6060.00", "77.00", "444.00", "111.00"};
        QTest::newRow("supplier ledger") << "frmSupplierLedger" << day2 + Inputs{{"cmbCustomerName", "MILK DAIRY"}}
            << QStringList{"Opening Balance", "1010.00", "Purchase", "820.00", "1830.00", "Payment", "300.00", "1530.00"}
            << QStringList{"710.00", "930.00", "99.00"};
        QTest::newRow("day close summary") << "frmPaymentModeWiseSales" << day2
            << QStringList{"222.00", "333.00", "555.00"} << QStringList{"444.00", "6060.00", "111.00"};
        QTest::newRow("covering letter") << "frmCoveringLetter" << day2 + Inputs{{"cmbCustomerName", "RAVI TRADERS"}}
            << QStringList{"Dear Sir,", "RAVI TRADERS", "102", "222.00", "GOOD FOOD CAFE"} << QStringList{"444.00", "111.00", "333.00"};
        QTest::newRow("items") << "frmCryCustomerProductReport" << Inputs{}
            << QStringList{"MASALA DOSA", "IDLI", "COFFEE", "TIFFIN", "BEVERAGE"} << QStringList{"ZED ITEM"};
        QTest::newRow("supplier products") << "frmCrySupplierProductReport" << Inputs{}
            << QStringList{"BRAKE PAD", "MILK DAIRY"} << QStringList{"ZED PART"};
    }
    void each_report_lists_its_rows_and_totals()
    {
        QFETCH(QString, window);
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, in);
        QFETCH(QStringList, out);
        const QString text = view(window, inputs);
        QVERIFY2(test::messages().seen.isEmpty(), qPrintable(test::messages().texts().join(QLatin1Char('\n'))));
        for (const QString& t : in)
            QVERIFY2(has(text, t), qPrintable(QStringLiteral("%1 missing in:\n%2").arg(t, text)));
        for (const QString& t : out)
            QVERIFY2(!has(text, t), qPrintable(QStringLiteral("%1 shown in:\n%2").arg(t, text)));
    }

    // An empty name, an empty payment mode, a reversed span: the headings and no rows,
    // never a message.
    void no_rows_without_a_message_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QString>("heading");
        QTest::newRow("reversed span") << "frmDateWiseSales" << span(kDay2, kDay1) << "Sales Register";
        QTest::newRow("no payment mode") << "frmpaymentmodewise" << span(kDay1, kDay2) << "Sales Register - Payment Mode Wise";
        QTest::newRow("no customer") << "frmCustomerLedger" << span(kDay1, kDay2) + Inputs{{"cmbCustomerName", ""}} << "Customer Ledger";
        QTest::newRow("unknown supplier") << "frmSupplierLedger" << span(kDay1, kDay2) + Inputs{{"cmbCustomerName", "NOBODY"}} << "Supplier Ledger";
        QTest::newRow("no product") << "frmCryProductWiseSales" << span(kDay1, kDay2) << "Product Wise Sales Report";
        QTest::newRow("reversed petty cash") << "frmCryPettyCashRep" << span(kDay2, kDay1, "dtpFromDate", "dtpBillToDate") << "Petty Cash Report";
    }
    void no_rows_without_a_message()
    {
        QFETCH(QString, window);
        QFETCH(Inputs, inputs);
        QFETCH(QString, heading);
        const QString text = view(window, inputs);
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY2(text.contains(heading), qPrintable(text));
        for (const char* amount : {"111.00", "222.00", "333.00", "710.00", "820.00", "150.00"})
            QVERIFY2(!has(text, QString::fromLatin1(amount)), qPrintable(text));
    }

    void lists_hold_the_company_names_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        const QStringList customers = {"ASHA", "RAVI TRADERS"}, suppliers = {"MILK DAIRY", "VEG MART"};
        QTest::newRow("covering letter") << "frmCoveringLetter" << "cmbCustomerName" << customers;
        QTest::newRow("customer ledger") << "frmCustomerLedger" << "cmbCustomerName" << customers;
        QTest::newRow("customer outstanding") << "frmCryCustOutStanding" << "cmbCustomerName" << QStringList{"ASHA", "ASHA", "RAVI TRADERS"};
        QTest::newRow("supplier purchases") << "frmCrySupplierWisePurchase" << "cmbSupplierName" << suppliers;
        QTest::newRow("supplier ledger") << "frmSupplierLedger" << "cmbCustomerName" << suppliers;
        QTest::newRow("supplier outstanding") << "frmCrySupplierWiseOutStanding" << "cmbCustomerName"
                                              << QStringList{"MILK DAIRY", "VEG MART", "VEG MART"};
        QTest::newRow("codes") << "frmCryProductWiseSales" << "cmbProdCode" << QStringList{"C01", "D01", "I01"};
        QTest::newRow("names") << "frmCryProductWiseSales" << "cmbProdName" << QStringList{"COFFEE", "IDLI", "MASALA DOSA"};
        QTest::newRow("types") << "frmCryProductWiseSales" << "cmbProdType" << QStringList{"BEVERAGE", "TIFFIN"};
        QTest::newRow("payment modes") << "frmpaymentmodewise" << "cmbPaymentMode"
                                       << QStringList{"Cash", "Credit", "Card", "Cheque", "Complimentary"};
    }
    void lists_hold_the_company_names()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        auto* c = child<QComboBox>(test::open(window), list);
        QStringList got;
        for (int i = 0; i < c->count(); ++i)
            got << c->itemText(i);
        QCOMPARE(got, items);
        QCOMPARE(c->currentText(), QString());
    }

    // Print prints what the viewer shows; before any View, and without a printer, it says so.
    void print_and_its_failures()
    {
        QWidget* w = test::open(QStringLiteral("frmDateWiseSales"));
        set_inputs(w, span(kDay2, kDay2));
        auto* print = child<QPushButton>(w, QStringLiteral("cmdPrint"));
        test::click(print);
        QCOMPARE(test::messages().last(), QStringLiteral("There is no report to print. Show a report first."));
        test::click(child<QPushButton>(w, QStringLiteral("cmdView")));
        const int jobs = report::print_jobs();
        test::click(print);
        QCOMPARE(report::print_jobs(), jobs + 1);
        QVERIFY(has(test::pdf_text(tmp.filePath(QStringLiteral("printed.pdf"))), QStringLiteral("555.00")));
        report::set_print_target(report::PrintTarget::no_printer());
        test::messages().clear();
        test::click(print);
        QCOMPARE(test::messages().last(), QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
        QVERIFY(viewer(w)->report_source());
        QVERIFY(w->isVisible());
    }

    // A missing report file or a query the database refuses: a message, and the window keeps
    // the report it showed and stays usable.
    void a_missing_file_or_failing_query_is_told()
    {
        QWidget* w = test::open(QStringLiteral("frmDateWiseSales"));
        set_inputs(w, span(kDay2, kDay2));
        auto* view_button = child<QPushButton>(w, QStringLiteral("cmdView"));
        test::click(view_button);
        const report::ReportPtr shown = viewer(w)->report_source();
        QVERIFY(shown);

        QTemporaryDir empty;
        report::set_report_folder(empty.path());
        test::click(view_button);
        QVERIFY2(test::messages().last().startsWith(QStringLiteral("The report file \"rptDateWiseSales.rpt\" is not in the reports folder")),
                 qPrintable(test::messages().last()));
        QCOMPARE(viewer(w)->report_source(), shown);

        QFile src(QStringLiteral(ORBISK_SOURCE_DIR) + QStringLiteral("/CRRports/rptDateWiseSales.rpt"));
        QVERIFY(src.open(QIODevice::ReadOnly));
        QByteArray def = src.readAll();
        def.replace("from Sales_Header_Tbl SHT", "from No_Such_Tbl SHT");
        QFile broken(empty.filePath(QStringLiteral("rptDateWiseSales.rpt")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(def);
        broken.close();
        test::messages().clear();
        test::click(view_button);
        QVERIFY2(test::messages().last().startsWith(QStringLiteral("The report \"rptDateWiseSales.rpt\" could not read its data:")),
                 qPrintable(test::messages().last()));
        QCOMPARE(viewer(w)->report_source(), shown);

        test::use_source_reports();
        test::messages().clear();
        test::click(view_button);
        QVERIFY(test::messages().seen.isEmpty());
        QVERIFY(viewer(w)->report_source() != shown);
    }

    // The viewer's size follows the window and never goes below nothing; View zooms to 75,
    // a resize back to 100.
    void the_viewer_stays_inside_the_window_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& w : kReportWindows)
            QTest::newRow(qPrintable(w)) << w;
    }
    void the_viewer_stays_inside_the_window()
    {
        QFETCH(QString, window);
        test::open(QStringLiteral("MDIForm1"));
        QWidget* w = test::open(window);
        QWidget* frame = w->parentWidget();
        QVERIFY(frame);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
            sub->showNormal();
        for (const QSize& size : {QSize(900, 700), QSize(60, 40), QSize(1, 1)}) {
            frame->resize(size);
            test::settle();
            const QRect r = viewer(w)->geometry();
            QVERIFY2(r.width() >= 0 && r.height() >= 0, qPrintable(window));
            QVERIFY2(r.right() < std::max(1, w->width()) + 1 || r.width() == 0, qPrintable(window));
            QCOMPARE(viewer(w)->zoom_percent(), 100);
        }
        if (!kShownAtLoad.contains(window)) {
            test::click(child<QPushButton>(w, QStringLiteral("cmdView")));
            QCOMPARE(viewer(w)->zoom_percent(), 75);
        }
    }

    // The window's first resize comes when it opens, after its load: the viewer stands as every
    // resize puts it, 1500 twips short of the right edge and 1200 above the foot (10 for the
    // windows without inputs), alone and while another window is maximised.
    void the_viewer_opens_as_a_resize_puts_it_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("after_maximised");
        for (const QString& w : kReportWindows) {
            QTest::newRow(qPrintable(w)) << w << false;
            QTest::newRow(qPrintable(w + QStringLiteral(" while another is maximised"))) << w << true;
        }
    }
    void the_viewer_opens_as_a_resize_puts_it()
    {
        QFETCH(QString, window);
        QFETCH(bool, after_maximised);
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QVERIFY(mdi);
        if (after_maximised) {
            const QString other = window == QLatin1String("frmCryMenuType") ? QStringLiteral("frmDateWiseSales")
                                                                             : QStringLiteral("frmCryMenuType");
            QWidget* o = test::open(other);
            QVERIFY(o);
            qobject_cast<QMdiSubWindow*>(o->parentWidget())->showMaximized();
            test::settle();
        }
        QWidget* w = test::open(window);
        QVERIFY(w);
        const QRect r = viewer(w)->geometry();
        const int below = kShownAtLoad.contains(window) ? 10 : 1200;
        QCOMPARE(r.width(), std::max(0, w->width() - (r.x() + ui::px(1500))));
        QCOMPARE(r.height(), std::max(0, w->height() - (r.y() + ui::px(below))));
        QCOMPARE(viewer(w)->zoom_percent(), 100);
    }

    // Every entry of the Reports menu opens its window in the main window; reopening keeps it.
    void the_reports_menu_opens_each_window_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shown");
        QTest::newRow("customer products") << "mnuCustomerProductDetails" << "frmCryCustomerProductReport" << "Customer Product Report" << true;
        QTest::newRow("supplier products") << "mnuSupplierProductDetails" << "frmCrySupplierProductReport" << "Supplier Wise Product Report" << true;
        QTest::newRow("covering letter") << "mnuCoveringLetter" << "frmCoveringLetter" << "Covering Letter" << false;
        QTest::newRow("sales register") << "mnuSalesRegister" << "frmDateWiseSales" << "Date Wise Sales" << true;
        QTest::newRow("payment mode register") << "mnuSalesRegisterPaymentModeWise" << "frmpaymentmodewise" << "Sales Register - Payment Mode Wise" << true;
        QTest::newRow("purchases") << "mnuDateWisePurchase" << "frmcryDateWisePurchase" << "Purchase Report" << true;
        QTest::newRow("supplier purchases") << "mnuSupplierWisePurchase" << "frmCrySupplierWisePurchase" << "Supplier Wise Purchase Report" << true;
        QTest::newRow("product hidden") << "mnuProductWiseSalesHidden" << "frmCryProductWiseSales" << "Product Wise Sales Report" << false;
        QTest::newRow("customer outstanding") << "mnuCustomerWiseOutstanding" << "frmCryCustOutStanding" << "Customer Wise Out Standing" << false;
        QTest::newRow("supplier outstanding") << "mnuSupplierWiseOutstanding" << "frmCrySupplierWiseOutStanding" << "Supplier Wise Sales Ledger" << true;
        QTest::newRow("on account") << "mnuOnAccountPayment" << "frmOnAccount" << "On Account Payment" << false;
        QTest::newRow("petty cash") << "mnuPettyCashReport" << "frmCryPettyCashRep" << "Petty Cash Report" << true;
        QTest::newRow("customer ledger") << "mnuCustomerLedger" << "frmCustomerLedger" << "Customer Ledger" << true;
        QTest::newRow("supplier ledger") << "mnuSupplierLedger" << "frmSupplierLedger" << "Form1" << true;
        QTest::newRow("sales by mode") << "mnuSalesPaymentModeWise" << "frmPaymentModeWiseSales" << "Sales Payment Mode Wise" << true;
        QTest::newRow("product wise") << "mnuProductWiseSales" << "frmSalesProductWiseAll" << "Product Wise  Sales" << true;
        QTest::newRow("product types") << "mnuProductTypeWiseSales" << "frmCryMenuType" << "Product Type Wise Sales" << true;
    }
    void the_reports_menu_opens_each_window()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, shown);
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        auto* a = mdi->findChild<QAction*>(entry);
        QVERIFY(a);
        QCOMPARE(a->isVisible(), shown);
        // A hidden entry cannot be chosen; its window opens through the registry as the
        // entry would open it.
        if (shown) {
            QVERIFY(a->isEnabled());
            a->trigger();
        } else {
            QVERIFY(ui::has_window(window));
            test::open(window);
        }
        test::settle();
        QWidget* w = ui::loaded_window(window);
        QVERIFY(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), caption);
        QCOMPARE(sub->isMaximized(), window != QLatin1String("frmpaymentmodewise"));
        QCOMPARE(mdi->findChild<QMdiArea*>()->activeSubWindow(), sub);
        if (shown)
            a->trigger();
        QCOMPARE(ui::loaded_window(window), w);
    }

    // The stock report window stands on its own; the purchase slip's unload leaves the shared
    // connection open for every other window.
    void the_placeholder_windows()
    {
        auto* mdi = qobject_cast<MDIForm1*>(test::open(QStringLiteral("MDIForm1")));
        QVERIFY(mdi);
        mdi->ShowStockReport();
        QWidget* stock = ui::loaded_window(QStringLiteral("rptStockReport"));
        QVERIFY(stock);
        QVERIFY(stock->isWindow());
        QCOMPARE(stock->windowTitle(), QStringLiteral("Stock Report"));
        QCOMPARE(child<QComboBox>(stock, QStringLiteral("CmbStockType"))->currentText(), QStringLiteral("Stock Statement"));
        test::click(child<QPushButton>(stock, QStringLiteral("cmdView")));
        QVERIFY(test::messages().seen.isEmpty());

        QWidget* slip = test::open(QStringLiteral("frmPurchaseSlip"));
        QCOMPARE(slip->windowTitle(), QStringLiteral("Purchase Slip"));
        const data::ConnectionPtr before = db_connection;
        ui::unload(slip);
        test::settle();
        QCOMPARE(db_connection, before);
        QVERIFY(has(view(QStringLiteral("frmDateWiseSales"), span(kDay2, kDay2)), QStringLiteral("555.00")));
    }
};

QTEST_MAIN(TestReports)
#include "test_reports.moc"
