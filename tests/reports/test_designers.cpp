// The data environment's commands and the report designers that lay their rows out: the
// rows each command reads, the launch sequence with "No  record found", the hidden Master
// Reports entries, the customer-wise sales window, and every designer printed to PDF.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "fixture.h"
#include "pdf.h"
#include "platform/data/paged_model.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "reports/FrmCustomerWiseSales.h"
#include "reports/data_environment.h"
#include "reports/designer_reports.h"
#include "session/MDIForm1.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;

namespace {

// The Companyname of the session's company, whose code is "TOLO". Headers and joined company
// columns are compared with this exact text, so the profile and the expectations share one
// constant.
const QString kShop = QStringLiteral("SAGAR SNACKS CORNER");
// This is a CompanyCode, not a name: the matching Companyname is "ZETA MOTORS". Both begin with
// ZETA, so a single "ZETA" in a list of unwanted texts catches either one.
const QString kOther = QStringLiteral("ZETA");  // another company of the same database

// Derives the mobile number and the reference from the other arguments, so a test can expect them
// without passing them: phone "2222" gives "M-2222", and RAVI TRADERS gives "REF RAVI TRADERS".
// The city is fixed. The values must stay in the order of the column list, with the company last.
qint64 add_customer(const QString& company, const QString& name, const QString& phone, const QString& email = {},
                    const QString& address = {})
{
    return test::insert(QStringLiteral("CustomerTbl"),
                        {QStringLiteral("CustName"), QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("PhoneNo"),
                         QStringLiteral("MobileNo"), QStringLiteral("EmailId"), QStringLiteral("RefName"), QStringLiteral("CompanyCode")},
                        {name, address, QStringLiteral("PUNE"), phone, QStringLiteral("M-") + phone, email,
                         QStringLiteral("REF ") + name, company});
}

void add_supplier(const QString& company, const QString& name, const QString& phone, const QString& bank)
{
    test::insert(QStringLiteral("SupplierTbl"),
                 {QStringLiteral("SuppName"), QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("PhoneNo"),
                  QStringLiteral("MobileNo"), QStringLiteral("EmailId"), QStringLiteral("RefName"), QStringLiteral("BankACNO"),
                  QStringLiteral("CompanyCode")},
                 {name, QStringLiteral("4 Dock Lane"), QStringLiteral("THANE"), phone, QStringLiteral("M-") + phone,
                  name.toLower().remove(QLatin1Char(' ')) + QStringLiteral("@supply.example"), QStringLiteral("MR ") + name, bank,
                  company});
}

// The unit is stored in the Location column; the product list is expected to print it under its
// "Unit" head, as with "NOS".
void add_product(const QString& company, const QString& code, const QString& name, double ndp, double mrp, const QString& unit)
{
    test::insert(QStringLiteral("ProductTbl"),
                 {QStringLiteral("ProdCode"), QStringLiteral("ProdName"), QStringLiteral("NDP"), QStringLiteral("MRP"),
                  QStringLiteral("Location"), QStringLiteral("CompanyCode")},
                 {code, name, ndp, mrp, unit, company});
}

// The fixture fills this by position, so the order of the fields is part of its use. Four of them
// are doubles in a row: swapping two would still compile and would quietly put amounts into the
// wrong columns.
struct Bill {
    QString company = QStringLiteral("TOLO");
    int doc_no = 1;
    QString customer;
    // Kept apart from the net amount so that a test can tell which of the two a report prints.
    // Bill 1 has 500 here and 520 net, and its invoice must show 500 and must not show 520.
    double bill_amt = 0;
    double net = 0, paid = 0, bal = 0;
    QDate date = QDate(2026, 3, 5);
};

// Returns the new bill's key, which its lines need as SalesENum. The bill number and register
// number come from doc_no, so 2 gives "B-2" and "R2". SalesEDate holds the bare date, while
// BillDate holds the same day at 11:30; the layouts are expected to print the day alone, as
// 05/03/2026.
qint64 add_bill(const Bill& b)
{
    return test::insert(QStringLiteral("Sales_Header_Tbl"),
                        {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                         QStringLiteral("BillNo"), QStringLiteral("CustName"), QStringLiteral("SalesEDate"),
                         QStringLiteral("BillDate"), QStringLiteral("BillAmt"), QStringLiteral("RegNo"), QStringLiteral("NetAmt"),
                         QStringLiteral("PaidAmt"), QStringLiteral("BalAmt"), QStringLiteral("PaymentMode")},
                        {b.company, QStringLiteral("Sales Register"), b.doc_no, QStringLiteral("B-%1").arg(b.doc_no), b.customer,
                         b.date, QDateTime(b.date, QTime(11, 30)), b.bill_amt, QStringLiteral("R%1").arg(b.doc_no), b.net,
                         b.paid, b.bal, QStringLiteral("Cash")});
}

// The amount is worked out as quantity times rate plus tax, with the discount fixed at 0. For
// MASALA DOSA that is 4 * 60 + 20 = 260, the figure looked for on the invoice. The header's totals
// are not touched, so a caller must choose them to suit its lines.
void add_bill_line(qint64 bill, int sr, const QString& name, double qty, double rate, double tax)
{
    test::insert(QStringLiteral("Sales_Details_Tbl"),
                 {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                  QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdDisVal"), QStringLiteral("ProdTaxVal"),
                  QStringLiteral("ProdAmt")},
                 {bill, QString::number(sr), QStringLiteral("C-") + name.left(3), name, qty, rate, 0.0, tax, qty * rate + tax});
}

// A kitchen order ticket (PO_*) or a supplier order (SO_*) with its lines.
qint64 add_document(const QString& kind, const QString& company, int number, const QString& party, double amount,
                    const QList<std::pair<QString, double>>& lines)
{
    // Any kind other than "PO" is stored as a supplier order, so a mistyped kind would end up in
    // the SO tables without an error.
    const bool ticket = kind == QLatin1String("PO");
    // The two header tables name and order their columns differently, hence a full column list and
    // value list in each branch. The dates differ by a day, 2 April for a ticket and 3 April for
    // an order, and the printed pages are checked for them.
    const qint64 key =
        ticket ? test::insert(QStringLiteral("PO_Header_Tbl"),
                              {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("CustName"),
                               QStringLiteral("PoAmount"), QStringLiteral("PoNo"), QStringLiteral("PoDate")},
                              {company, QStringLiteral("KOT"), party, amount, number, QDate(2026, 4, 2)})
               : test::insert(QStringLiteral("SO_Header_Tbl"),
                              {QStringLiteral("CompanyCode"), QStringLiteral("SODate"), QStringLiteral("RegisterName"),
                               QStringLiteral("SuppName"), QStringLiteral("SOAmt"), QStringLiteral("SONo")},
                              {company, QDate(2026, 4, 3), QStringLiteral("PO Register"), party, amount, number});
    int sr = 0;
    // A line always has quantity 2 and half its amount as rate, so one number fixes the rest:
    // PANEER TIKKA at 300 gets the rate 150 and the code "P-PANE". ProdSrNo counts from 1 and is
    // stored as text. The lines point to the header through POENum or SOENum, so the header has to
    // be inserted first.
    for (const auto& [name, amt] : lines)
        test::insert(ticket ? QStringLiteral("PO_Details_Tbl") : QStringLiteral("SO_Details_Tbl"),
                     {ticket ? QStringLiteral("POENum") : QStringLiteral("SOENum"), QStringLiteral("ProdSrNo"),
                      QStringLiteral("ProdName"), QStringLiteral("ProdCode"), QStringLiteral("ProdQty"), QStringLiteral("ProdRate"),
                      QStringLiteral("ProdAmt")},
                     {key, QString::number(++sr), name, QStringLiteral("P-") + name.left(4), 2.0, amt / 2, amt});
    return key;
}

// One column of a command's level, every row, as text joined by "|".
QString column_of(const QString& command, const QString& level, const QString& column)
{
    // Reads what the command already holds and does not run it. The caller must have called run()
    // before; a command that is not open yields the marker text below.
    const report::ReportPtr rows = DataEnvironment1().rows(command);
    // A marker in place of a failure lets the caller's QCOMPARE show why the texts differ. No
    // expected value in these tests equals it, so it cannot pass for a result.
    if (!rows)
        return QStringLiteral("(closed)");
    const report::TableRows t = rows->member_rows(level);
    // The name asked for is lowered before the search, so tests may write BankAcNo where the table
    // was filled as BankACNO. This counts on the level's column names being in lower case.
    const int c = t.columns.indexOf(column.toLower());
    if (c < 0)
        return QStringLiteral("(no column %1)").arg(column);
    QStringList out;
    for (const QVariantList& r : t.rows) {
        const QVariant v = r.value(c);
        // Numbers of any of these three types go through one format, so 520.0 and 520 both read
        // "520" whichever type the database hands back. QString::number keeps six significant
        // digits: 1200.25 survives whole, but 12345.67 would come out as 12345.7, which matters
        // when choosing new fixture amounts.
        out << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                    ? QString::number(v.toDouble())
                    : v.toString());
    }
    // No rows at all give an empty string, and the command tests use that as the expected text for
    // a command that finds nothing.
    return out.join(QLatin1Char('|'));
}

}  // namespace

// Each test starts from a newly filled database and ends with its windows closed, through init()
// and cleanup(). The folder for PDFs lasts for the whole run, whereas the map of keys is refilled
// before each test, because the keys belong to that test's rows.
class TestDesigners : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Keys of the fixture's documents, by what they are.
    QMap<QString, qint64> keys;

    // Opens the main window by its registered name. Tests that call its own procedures cast the
    // result to MDIForm1, and those that launch a report merely need it to be there.
    QMainWindow* main_window() { return test::open_as<QMainWindow>(QStringLiteral("MDIForm1")); }

    // The tests take a null result to mean that no such report window is open, which is how they
    // prove that a failed launch left nothing behind.
    DesignerReport* designer(const QString& name) { return ui::loaded_window_as<DesignerReport>(name); }

    // The PDF text of the designer's window as shown.
    QString pdf_of(const QString& name)
    {
        // A window that is missing or has no report yet gives a readable marker instead of a
        // crash, and the checks that print the text on failure then show it.
        DesignerReport* w = designer(name);
        if (!w || !w->shown())
            return QStringLiteral("(%1 not shown)").arg(name);
        const QString path = tmp.filePath(name + QStringLiteral(".pdf"));
        // The file name depends on the designer alone, so several tests write the same path.
        // Removing the old file first means that an export that writes nothing cannot pass on the
        // PDF of an earlier call.
        QFile::remove(path);
        w->shown()->export_pdf(path);
        return test::pdf_text(path);
    }

    // The shop, customers and suppliers of two companies, products, bills, a ticket and an
    // order, each with lines.
    void arrange()
    {
        // Each field has a text of its own, down to the phone 022-4000 and the fax 022-4001, so a
        // layout that put one field in the place of another would lack an expected text.
        test::set_shop_profile({{QStringLiteral("Companyname"), kShop},
                                {QStringLiteral("CompanyAddress"), QStringLiteral("12 Market Road, Dadar")},
                                {QStringLiteral("PhoneNo"), QStringLiteral("022-4000")},
                                {QStringLiteral("MobileNo"), QStringLiteral("98200-11111")},
                                {QStringLiteral("FaxNo"), QStringLiteral("022-4001")},
                                {QStringLiteral("EmailId"), QStringLiteral("counter@sagar.example")},
                                {QStringLiteral("WebSite"), QStringLiteral("sagar.example")},
                                {QStringLiteral("VatNo"), QStringLiteral("VAT-27-555")},
                                {QStringLiteral("TinNo"), QStringLiteral("TIN-27-556")}});
        // The other company has a profile and a customer of the same name as ours.
        test::insert(QStringLiteral("CompanyTbl"), {QStringLiteral("CompanyCode"), QStringLiteral("Companyname")},
                     {kOther, QStringLiteral("ZETA MOTORS")});
        // RAVI TRADERS exists in both companies with different phones, 1111 here and 9999 there. A
        // join on the name alone would give two customer rows for one bill or print the wrong
        // phone; the expected values rule out both.
        add_customer(QStringLiteral("TOLO"), QStringLiteral("RAVI TRADERS"), QStringLiteral("1111"), QStringLiteral("ravi@traders.example"),
                     QStringLiteral("7 Station Road"));
        add_customer(kOther, QStringLiteral("RAVI TRADERS"), QStringLiteral("9999"), QStringLiteral("ravi@zeta.example"));
        // Added after RAVI TRADERS although it sorts before it, so a list in name order cannot be
        // mistaken for one in order of entry. The suppliers and products below are entered out of
        // name order for the same use.
        add_customer(QStringLiteral("TOLO"), QStringLiteral("ANAND STORES"), QStringLiteral("2222"), QStringLiteral("anand@stores.example"));
        // This customer has a row but no bill. It must be absent from the session company's list,
        // and asking for its sales must end in the message that nothing was found.
        add_customer(kOther, QStringLiteral("ZETA ONLY CUSTOMER"), QStringLiteral("3333"));
        add_supplier(QStringLiteral("TOLO"), QStringLiteral("MEHTA DAIRY"), QStringLiteral("4444"), QStringLiteral("AC-778"));
        add_supplier(kOther, QStringLiteral("MEHTA DAIRY"), QStringLiteral("8888"), QStringLiteral("AC-000"));
        add_supplier(QStringLiteral("TOLO"), QStringLiteral("BHARAT OILS"), QStringLiteral("5555"), QStringLiteral("AC-779"));
        add_supplier(kOther, QStringLiteral("ZETA ONLY SUPPLIER"), QStringLiteral("6666"), QStringLiteral("AC-001"));
        add_product(QStringLiteral("TOLO"), QStringLiteral("NB-10"), QStringLiteral("NUT BOLT"), 12.5, 15, QStringLiteral("PCS"));
        add_product(kOther, QStringLiteral("AF-20"), QStringLiteral("AIR FILTER"), 240, 310, QStringLiteral("NOS"));

        // The bills must go in as 1, 2, 3 into an empty table, because tests name their keys
        // outright, such as "1|3" for RAVI TRADERS. The net amounts add up to 520 + 310.5 +
        // 1200.25 = 2030.75, the total expected on the sales report.
        keys[QStringLiteral("bill 1")] = add_bill({QStringLiteral("TOLO"), 1, QStringLiteral("RAVI TRADERS"), 500, 520, 0, 520, QDate(2026, 3, 5)});
        // Has 100 paid and 210.5 still open, yet the outstanding command is expected to return
        // bills 1 and 3 without this one. The total expected there is therefore 520 + 1200.25 =
        // 1720.25.
        keys[QStringLiteral("bill 2")] = add_bill({QStringLiteral("TOLO"), 2, QStringLiteral("ANAND STORES"), 310.5, 310.5, 100, 210.5, QDate(2026, 3, 6)});
        keys[QStringLiteral("bill 3")] = add_bill({kOther, 3, QStringLiteral("RAVI TRADERS"), 1200.25, 1200.25, 0, 1200.25, QDate(2026, 3, 7)});
        // The taxes 20 and 10 make the invoice's "Tax Total" of 30. Bill 2 gets a line of another
        // dish, IDLI PLATE, so a line that strays onto the wrong invoice is noticed.
        add_bill_line(keys[QStringLiteral("bill 1")], 1, QStringLiteral("MASALA DOSA"), 4, 60, 20);
        add_bill_line(keys[QStringLiteral("bill 1")], 2, QStringLiteral("FILTER COFFEE"), 10, 25, 10);
        add_bill_line(keys[QStringLiteral("bill 2")], 1, QStringLiteral("IDLI PLATE"), 3, 40, 0);

        // The first two tickets of the database, so their keys are 1 and 2 while their numbers are
        // 41 and 42. That gap lets a test tell PoENum from PoNo. The amount 430 is the sum of the
        // lines, 300 + 130.
        keys[QStringLiteral("ticket")] = add_document(QStringLiteral("PO"), QStringLiteral("TOLO"), 41, QStringLiteral("RAVI TRADERS"), 430,
                                                      {{QStringLiteral("PANEER TIKKA"), 300}, {QStringLiteral("JEERA RICE"), 130}});
        // WALK IN GUEST has no row in the customer table. The ticket serves to show that a missing
        // customer costs neither the ticket nor its lines.
        keys[QStringLiteral("other ticket")] = add_document(QStringLiteral("PO"), QStringLiteral("TOLO"), 42, QStringLiteral("WALK IN GUEST"),
                                                            90, {{QStringLiteral("LASSI"), 90}});
        // Its lines, 1500 and 375, add up to the 1875 of the header. The second order has another
        // supplier and another product, so its text on the first one's page would give away a
        // wrong selection.
        keys[QStringLiteral("order")] = add_document(QStringLiteral("SO"), QStringLiteral("TOLO"), 7, QStringLiteral("MEHTA DAIRY"), 1875,
                                                     {{QStringLiteral("TONED MILK"), 1500}, {QStringLiteral("CURD"), 375}});
        keys[QStringLiteral("other order")] = add_document(QStringLiteral("SO"), QStringLiteral("TOLO"), 8, QStringLiteral("BHARAT OILS"), 640,
                                                           {{QStringLiteral("GROUNDNUT OIL"), 640}});
        const qint64 purchase = test::insert(QStringLiteral("Purchase_Header_Tbl"),
                                             {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("SuppName"),
                                              QStringLiteral("BillNo"), QStringLiteral("BillAmt"), QStringLiteral("DocNo")},
                                             {QStringLiteral("TOLO"), QStringLiteral("Purchase Register"), QStringLiteral("MEHTA DAIRY"),
                                              QStringLiteral("MD-19"), 700.0, 19});
        keys[QStringLiteral("purchase")] = purchase;
        // The second line carries a key 1000 above the purchase's, so it belongs to no header. The
        // command must return BUTTER alone; if it read the lines without matching their key, "NOT
        // OURS" would appear as well.
        for (const auto& [key, name] : {std::pair{purchase, QStringLiteral("BUTTER")}, std::pair{purchase + 1000, QStringLiteral("NOT OURS")}})
            test::insert(QStringLiteral("Purchase_Details_Tbl"),
                         {QStringLiteral("PurchaseENum"), QStringLiteral("ProdName"), QStringLiteral("ProdQty"), QStringLiteral("ProdAmt")},
                         {key, name, 1.0, 700.0});
    }

private slots:
    // Runs once before the first test. The process is set up before any setting is written or any
    // statement is sent to the database.
    void initTestCase()
    {
        test::init_test_process();
        // The data environment signs in as "dba" with the password of its setting.
        QSettings(QStringLiteral("Orbisk"), QStringLiteral("Orbisk")).setValue(QStringLiteral("DataEnvironment1/Password"), QStringLiteral("wub"));
        // Needed for PostgreSQL alone, where the data environment's own user must be known to the
        // server. A role belongs to the whole server and not to one database, so it may still be
        // there from an earlier run; the block swallows that error.
        if (test::is_postgres()) {
            // The server of the test run trusts the loopback address; the user must exist and
            // read the tables. Several test programs may create it at once.
            test::execute(QStringLiteral("do $$ begin create role dba login; exception when others then null; end $$"));
            // Such a grant covers the tables that exist when it is executed. A table created
            // afterwards would not be readable to this user through it.
            test::execute(QStringLiteral("grant select on all tables in schema public to dba"));
        }
    }
    // Runs before each test and before each data row. The order counts: the database is emptied
    // before arrange() fills it, so that the keys start from 1 again as the tests assume.
    void init()
    {
        test::reset_database();
        test::sign_in();
        // The data environment is one object for the whole process. Without the reset, a command
        // left open by one test would still be open in the next, where running it again throws.
        DataEnvironment1().reset();
        // An empty function puts the usual way of opening a connection back, in case a test had
        // installed its own.
        DataEnvironment::set_connection_opener({});
        keys.clear();
        arrange();
    }
    // Qt Test calls this after a failed test too, so one failure does not leave windows standing
    // for the next test.
    void cleanup()
    {
        test::close_windows();
        // The openers that tests install capture local variables by reference. Those variables end
        // with the test, so an opener must not stay in place for a later one.
        DataEnvironment::set_connection_opener({});
    }

    void the_fifteen_commands_stand_in_their_stored_order()
    {
        DataEnvironment& de = DataEnvironment1();
        // The names are compared letter by letter, odd spellings included, since run() and the
        // layouts find a command by exactly this text. The order is checked along with them.
        QCOMPARE(de.command_names(),
                 QStringList({"CustomeMst_Rpt", "CustomerSalesRpt", "cmdCutomerWiseSales_Grouping", "OutStandingRpt", "Invoice", "demo",
                              "CustomerMst", "SupplierMst", "ProductMst", "ViewBill_Grouping", "Command1", "POCmd", "SOCmd",
                              "test_Grouping", "SalesCmd"}));
        // Levels are listed from the outermost inwards, and the first bears the command's own
        // name. The row tests depend on that when they pass the command name as the level to read.
        QCOMPARE(de.levels(QStringLiteral("test_Grouping")), QStringList({"test_Grouping", "test", "testchild"}));
        QCOMPARE(de.levels(QStringLiteral("POCmd")), QStringList({"POCmd", "PODetailsTbl"}));
        QCOMPARE(de.levels(QStringLiteral("SOCmd")), QStringList({"SOCmd", "SOChildDetails"}));
        QCOMPARE(de.levels(QStringLiteral("SalesCmd")), QStringList({"SalesCmd", "salesChild"}));
        QCOMPARE(de.levels(QStringLiteral("cmdCutomerWiseSales_Grouping")), QStringList({"cmdCutomerWiseSales_Grouping", "cmdCutomerWiseSales"}));
        // ProductMst reads the products of all companies and so needs no argument, while
        // CustomerMst is given the company whose customers it lists.
        QVERIFY(!de.takes_argument(QStringLiteral("ProductMst")));
        QVERIFY(de.takes_argument(QStringLiteral("CustomerMst")));
    }

    // Each command with its argument: one column of its own rows and, for a command with a
    // child level, one column of the child rows read.
    void commands_read_their_rows_data()
    {
        // An empty child means that no child level is read for that row. The expected rows are
        // given as column_of() joins them, one value per row with a bar between.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("argument");  // "key:NAME" stands for the key of that document
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("child_column");
        QTest::addColumn<QString>("child_rows");

        QTest::newRow("customers of the company only") << "CustomerMst" << "TOLO" << "CustName" << "ANAND STORES|RAVI TRADERS" << "" << "" << "";
        QTest::newRow("customers of the other company") << "CustomerMst" << "ZETA" << "PhoneNo" << "9999|3333" << "" << "" << "";
        QTest::newRow("customers, unordered command") << "CustomeMst_Rpt" << "TOLO" << "CustName" << "ANAND STORES|RAVI TRADERS" << "" << "" << "";
        QTest::newRow("suppliers of the company only") << "SupplierMst" << "TOLO" << "BankAcNo" << "AC-779|AC-778" << "" << "" << "";
        // Takes no company, so AIR FILTER of the other company appears too, ahead of NUT BOLT in
        // name order.
        QTest::newRow("products of every company") << "ProductMst" << "" << "ProdName" << "AIR FILTER|NUT BOLT" << "" << "" << "";
        // The DocNo values belong to bills of two companies, 1 to TOLO and 3 to ZETA. Bill 2 is
        // left out, although it has a balance, as part of it is paid.
        QTest::newRow("outstanding bills of every company") << "OutStandingRpt" << "" << "DocNo" << "1|3" << "" << "" << "";
        QTest::newRow("all bills by number") << "CustomerSalesRpt" << "" << "BalAmt" << "520|210.5|1200.25" << "" << "" << "";
        // The argument is just the customer's name, so bills of both companies come back. Each
        // bill forms a group of its own, with its key on the outer level and its number on the
        // inner one.
        QTest::newRow("a customer's bills, a group each") << "cmdCutomerWiseSales_Grouping" << "RAVI TRADERS" << "SalesENum"
                                                           << "1|3" << "cmdCutomerWiseSales" << "BillNo" << "B-1|B-3";
        QTest::newRow("a customer's bill keeps the bill's company") << "cmdCutomerWiseSales_Grouping" << "RAVI TRADERS" << "Companyname"
                                                                    << (kShop + "|ZETA MOTORS") << "cmdCutomerWiseSales" << "BillAmt"
                                                                    << "500|1200.25";
        QTest::newRow("a bill's joined rows, customer and company columns too") << "cmdCutomerWiseSales_Grouping" << "RAVI TRADERS"
            << "SalesENum" << "1|3" << "cmdCutomerWiseSales" << "Companyname" << (kShop + "|ZETA MOTORS");
        // (each bill takes the customer row of its own company)
        QTest::newRow("a bill's joined rows, the customer's phone") << "cmdCutomerWiseSales_Grouping" << "RAVI TRADERS"
            << "SalesENum" << "1|3" << "cmdCutomerWiseSales" << "CustPhoneNo" << "1111|9999";
        // An empty name must match no bill instead of all of them, on both levels.
        QTest::newRow("no customer name, no bill") << "cmdCutomerWiseSales_Grouping" << "" << "SalesENum" << "" << "cmdCutomerWiseSales"
            << "SalesENum" << "";
        QTest::newRow("kitchen ticket and its own lines") << "POCmd" << "key:ticket" << "CustPhoneNo" << "1111" << "PODetailsTbl"
                                                          << "ProdName" << "PANEER TIKKA|JEERA RICE";
        // The name comes from the ticket itself here, as the customer table has no row to supply
        // it.
        QTest::newRow("ticket without a customer row") << "POCmd" << "key:other ticket" << "CustName" << "WALK IN GUEST"
                                                       << "PODetailsTbl" << "ProdName" << "LASSI";
        QTest::newRow("supplier order and its own lines") << "SOCmd" << "key:order" << "SuppPhoneNo" << "4444" << "SOChildDetails"
                                                          << "ProdName" << "TONED MILK|CURD";
        QTest::newRow("sales bill and its lines") << "SalesCmd" << "key:bill 1" << "CustPhoneNo" << "1111" << "salesChild"
                                                  << "ProdTaxVal" << "20|10";
        // PhoneNo is the company's own number, 022-4000, and CustPhoneNo in the row above is the
        // customer's. The two names stand side by side on the same level and must not be confused.
        QTest::newRow("sales bill, company block") << "SalesCmd" << "key:bill 1" << "PhoneNo" << "022-4000" << "" << "" << "";
        QTest::newRow("purchase bill and its lines") << "Command1" << "key:purchase" << "SuppPhoneNo" << "4444" << "Command2"
                                                     << "ProdName" << "BUTTER";
        // This argument is a bill number and not a key taken from the map, hence a plain "1"
        // without the "key:" prefix.
        QTest::newRow("invoice lines of one bill number") << "Invoice" << "1" << "ProdName" << "MASALA DOSA|FILTER COFFEE" << "" << ""
                                                          << "";
        QTest::newRow("demo as invoice") << "demo" << "2" << "ProdName" << "IDLI PLATE" << "" << "" << "";
        // The outer level gives the keys and the inner level the ticket numbers, which differ in
        // the fixture: 1|2 against 41|42.
        QTest::newRow("tickets grouped") << "test_Grouping" << "" << "PoENum" << "1|2" << "test" << "PoNo" << "41|42";
        // The fixture ends at bill 3, so the command finds nothing and both levels are empty. The
        // test further down adds the missing bills.
        QTest::newRow("bill five, none") << "ViewBill_Grouping" << "" << "CustName" << "" << "ViewBill" << "CustName" << "";
    }
    void commands_read_their_rows()
    {
        QFETCH(QString, command);
        QFETCH(QString, argument);
        QFETCH(QString, column);
        QFETCH(QString, rows);
        QFETCH(QString, child);
        QFETCH(QString, child_column);
        QFETCH(QString, child_rows);
        // Keys are known only once init() has filled the database, after the data rows were built,
        // so the rows carry a name instead. "key:bill 1" loses its first four characters and is
        // looked up as "bill 1". A name that is not in the map would give 0.
        if (argument.startsWith(QLatin1String("key:")))
            argument = QString::number(keys.value(argument.mid(4)));
        DataEnvironment& de = DataEnvironment1();
        de.run(command, argument);
        QVERIFY(de.is_open(command));
        QCOMPARE(column_of(command, command, column), rows);
        // The number of rows is derived from the expected text: "1|3" has one bar and so two rows,
        // and an empty text means none. This works as long as no expected value contains a bar
        // itself.
        QCOMPARE(de.record_count(command), rows.isEmpty() ? 0 : int(rows.count(QLatin1Char('|')) + 1));
        if (!child.isEmpty())
            QCOMPARE(column_of(command, child, child_column), child_rows);
    }

    // Bill five's customer by a left join: a customer without a row of the customer list still
    // gives the bill's group, under the name the bill carries.
    void bill_five_keeps_a_customer_without_a_row()
    {
        // The fixture holds three bills, so adding two makes the second one the bill with key 5.
        // The command takes no argument and reads that very bill.
        for (int no = 4; no <= 5; ++no) {
            const qint64 key = add_bill({QStringLiteral("TOLO"), no, QStringLiteral("WALK IN GUEST"), 75.5, 75.5, 0, 75.5, QDate(2026, 3, 8)});
            add_bill_line(key, 1, QStringLiteral("LASSI"), 1, 75.5, 0);
        }
        // Checks the assumption about the key first. If the fixture gains a bill, the failure
        // shows up here and not as a puzzling result of the command.
        QCOMPARE(test::scalar(QStringLiteral("select CustName from Sales_Header_Tbl where SalesENum = 5")).toString(), QStringLiteral("WALK IN GUEST"));
        DataEnvironment& de = DataEnvironment1();
        de.run(QStringLiteral("ViewBill_Grouping"));
        // Both levels are checked, because an inner join on either one would drop the bill and
        // leave that level empty.
        QCOMPARE(column_of(QStringLiteral("ViewBill_Grouping"), QStringLiteral("ViewBill_Grouping"), QStringLiteral("CustName")),
                 QStringLiteral("WALK IN GUEST"));
        QCOMPARE(column_of(QStringLiteral("ViewBill_Grouping"), QStringLiteral("ViewBill"), QStringLiteral("CustName")),
                 QStringLiteral("WALK IN GUEST"));
    }

    // A data environment file with a mistake is refused with what is wrong, not half read.
    void a_mistaken_data_environment_file_is_refused_data()
    {
        // Each row replaces one piece of the real file and names a part of the refusal to expect.
        // Only the first place where "from" occurs is changed, which is why the first message can
        // name the command CustomeMst_Rpt.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("why");
        QTest::newRow("misspelt key") << QByteArray("\"parameter\": \"text\"") << QByteArray("\"parametr\": \"text\"")
                                      << QStringLiteral("the command \"CustomeMst_Rpt\" has the unknown key \"parametr\"");
        QTest::newRow("misspelt key of a child") << QByteArray("\"relate\"") << QByteArray("\"relat\"")
                                                 << QStringLiteral("has the unknown key \"relat\"");
        // The version in the format mark is part of what is accepted. A file marked as version 2
        // must be turned away with that mark quoted, even though the rest of its content is
        // unchanged.
        QTest::newRow("another format version") << QByteArray("\"orbisk-dataenvironment 1\"") << QByteArray("\"orbisk-dataenvironment 2\"")
                                                << QStringLiteral("\"orbisk-dataenvironment 2\"");
    }
    void a_mistaken_data_environment_file_is_refused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, why);
        // The mistake is put into a copy of the real definitions, so the rest of the file is known
        // to be readable and the refusal can be due to the changed piece alone.
        QFile src(test::source_reports() + QStringLiteral("/designers/DataEnvironment1.json"));
        QVERIFY(src.open(QIODevice::ReadOnly));
        QByteArray text = src.readAll();
        // If the definitions are reworded and the piece is no longer found, the test stops here.
        // Otherwise indexOf would return -1 and the replacement below would have no valid place to
        // go.
        QVERIFY(text.contains(from));
        text.replace(text.indexOf(from), from.size(), to);
        QTemporaryDir folder;
        // The copy must lie in a "designers" folder below the report folder, because that is the
        // relative path the definitions are read from.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("designers")));
        QFile f(folder.filePath(QStringLiteral("designers/DataEnvironment1.json")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        report::set_report_folder(folder.path());
        // Definitions already read would hide the new folder. The reset makes the next question,
        // command_names(), read the file again.
        DataEnvironment1().reset();
        try {
            DataEnvironment1().command_names();
            // QFAIL and QVERIFY2 return from the function at once, so both branches switch back to
            // the real folder before they check anything. Later tests would otherwise look for
            // their layouts in a folder that is gone.
            test::use_source_reports();
            QFAIL("a mistaken file was read");
        } catch (const report::ReportError& e) {
            test::use_source_reports();
            QVERIFY2(e.text().contains(QStringLiteral("cannot be used: ")) && e.text().contains(why), qPrintable(e.text()));
        }
        // A second reset and a question that can be answered show that the refusal does not
        // outlast the bad file.
        DataEnvironment1().reset();
        QVERIFY(DataEnvironment1().has_command(QStringLiteral("SalesCmd")));
    }

    void the_grouped_test_command_reads_three_levels()
    {
        DataEnvironment& de = DataEnvironment1();
        de.run(QStringLiteral("test_Grouping"));
        // The innermost level holds the lines of both tickets one after the other, the two of
        // ticket 41 before the one of ticket 42.
        QCOMPARE(column_of(QStringLiteral("test_Grouping"), QStringLiteral("testchild"), QStringLiteral("ProdName")),
                 QStringLiteral("PANEER TIKKA|JEERA RICE|LASSI"));
    }

    void a_command_runs_again_only_once_closed()
    {
        DataEnvironment& de = DataEnvironment1();
        de.run(QStringLiteral("CustomerMst"), QStringLiteral("TOLO"));
        // Running an open command throws, even with another argument, and the rows it holds stay.
        // Code that wants new rows has to call close() first.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, de.run(QStringLiteral("CustomerMst"), QStringLiteral("ZETA")));
        add_customer(QStringLiteral("TOLO"), QStringLiteral("BAKERY NEXT DOOR"), QStringLiteral("7777"));
        // The new customer is already in the table by now, but the count is still that of the two
        // names read at the start. Counting again must not query again.
        QCOMPARE(de.record_count(QStringLiteral("CustomerMst")), 2);  // the rows read stay as read
        de.close(QStringLiteral("CustomerMst"));
        QVERIFY(!de.is_open(QStringLiteral("CustomerMst")));
        // A closed command answers 0 and does not throw, so callers may ask for the count without
        // checking whether it is open.
        QCOMPARE(de.record_count(QStringLiteral("CustomerMst")), 0);
        de.run(QStringLiteral("CustomerMst"), QStringLiteral("TOLO"));
        QCOMPARE(column_of(QStringLiteral("CustomerMst"), QStringLiteral("CustomerMst"), QStringLiteral("CustName")),
                 QStringLiteral("ANAND STORES|BAKERY NEXT DOOR|RAVI TRADERS"));
    }

    void the_data_environment_keeps_a_connection_of_its_own()
    {
        QStringList asked;
        int opened = 0;
        // The opener records what it is given and then opens a real connection, so the commands
        // below run as usual while the test watches the call.
        DataEnvironment::set_connection_opener([&](const QString& cs, const QString& user, const QString& password) {
            asked = {cs, user, password};
            ++opened;
            return data::Connection::open_reading(cs, user, password);
        });
        const QString settings = QSettings(QStringLiteral("Orbisk"), QStringLiteral("Orbisk")).fileName();
        // Read access for group and others is granted on purpose before the first command runs.
        // The later check that both are gone then proves that opening the connection narrowed
        // them, and not that they were never set.
        QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        DataEnvironment& de = DataEnvironment1();
        de.run(QStringLiteral("CustomerMst"), QStringLiteral("TOLO"));
        de.run(QStringLiteral("SupplierMst"), QStringLiteral("TOLO"));
        QCOMPARE(asked, QStringList({"DSN=Zol_db", "dba", "wub"}));
        // Two commands ran, yet the opener was called once: the commands share one connection, and
        // that is not the one the rest of the program uses.
        QCOMPARE(opened, 1);
        QVERIFY(de.connection() != db_connection);
        // The file that holds the password is kept to its owner.
        QCOMPARE(QFile::permissions(settings) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // Nothing of the password in the definitions.
        QFile f(data_environment_file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Searches the definitions as raw bytes, so the text would be found under any key and in
        // any nesting.
        QVERIFY(!f.readAll().contains("wub"));
    }

    void an_unreachable_data_source_is_told_and_tried_again()
    {
        int tries = 0;
        // Stands in for a server that cannot be reached by throwing the error an opening would
        // throw. The count tells how often the data environment tried.
        DataEnvironment::set_connection_opener([&](const QString&, const QString&, const QString&) -> data::ConnectionPtr {
            ++tries;
            throw data::DbError(QStringLiteral("server closed the connection unexpectedly"));
        });
        main_window();
        // The launch must turn the error into a false result and a message. An exception that got
        // out of it would end the test here.
        QVERIFY(!launch_designer(QStringLiteral("CustomerRpt"), company_code));
        QCOMPARE(test::messages().count(), 1);
        // One message has to carry three things: the name of the data source, the user it signs in
        // as, and the reason the database layer gave.
        QVERIFY2(test::messages().last().contains(QLatin1String("\"Zol_db\"")) && test::messages().last().contains(QLatin1String("\"dba\"")) &&
                     test::messages().last().contains(QLatin1String("server closed the connection unexpectedly")),
                 qPrintable(test::messages().last()));
        QVERIFY(!designer(QStringLiteral("CustomerRpt")));
        DataEnvironment::set_connection_opener({});
        // No reset stands between the two launches, so success here means the failed opening was
        // not remembered.
        QVERIFY(launch_designer(QStringLiteral("CustomerRpt"), company_code));
        // Still 1, since the failing launch tried once and the second launch went through the
        // usual opener.
        QCOMPARE(tries, 1);
    }

    // The launch sequence with an argument that finds nothing: the plain message, no report.
    void nothing_found_shows_the_message_and_no_report_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("argument");
        QTest::newRow("ticket number empty") << "rptPODetails" << "";
        QTest::newRow("ticket number blank") << "rptPODetails" << "  ";
        QTest::newRow("ticket number letters") << "rptPODetails" << "abc";
        // A number must be read whole or not at all. If "1x" were taken as 1, the ticket with key
        // 1 would open; "1.5" for the invoice would lead to bill 1 in the same way.
        QTest::newRow("ticket number with letters after") << "rptPODetails" << "1x";
        // Well-formed but without a ticket, so this row reaches the query, and the empty result
        // has to lead to the same message as the unreadable numbers.
        QTest::newRow("ticket number unknown") << "rptPODetails" << "9999";
        QTest::newRow("order number empty") << "rptSalesOrder" << "";
        QTest::newRow("order number letters") << "rptSalesOrder" << "SO-7";
        QTest::newRow("bill key decimal") << "RptInvoice" << "1.5";
        QTest::newRow("customer name empty") << "CustomerWiseSalesRpt" << "";
        // The name is in the customer table but on no bill. What counts is the bills, so the
        // message is expected here as well.
        QTest::newRow("customer without bills") << "CustomerWiseSalesRpt" << "ZETA ONLY CUSTOMER";
        QTest::newRow("company without customers") << "CustomerRpt" << "NOBODY";
        QTest::newRow("company without suppliers") << "SupplierRpt" << "NOBODY";
    }
    void nothing_found_shows_the_message_and_no_report()
    {
        QFETCH(QString, designer);
        QFETCH(QString, argument);
        main_window();
        QVERIFY(!launch_designer(designer, argument));
        // The whole list of messages is compared, so a second message would fail the test too. The
        // two spaces after "No" are part of the text.
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("No  record found")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        // The local string designer hides the method of the same name, so the method has to be
        // called through this.
        QVERIFY(!this->designer(designer));
    }

    // The hidden Master Reports entries: enabled, never shown, and each opens its list of the
    // session's company.
    void master_reports_entries_open_their_lists_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("not_shown");
        // The phone 9999 belongs to the other company's RAVI TRADERS. The name alone could not
        // show which of the two rows was printed, but the phone can.
        QTest::newRow("customers") << "mnuCustomerDetails" << "CustomerRpt" << "Customer Detials"
                                   << QStringList{"Customer Details Report", "Customer Name", "Phone No.", "Mobile No.", "Email Id.",
                                                  "ANAND STORES", "RAVI TRADERS", "1111", "M-2222", "ravi@traders.example", "7 Station Road",
                                                  "Page 1 of 1"}
                                   << QStringList{"9999", "ZETA ONLY CUSTOMER"};
        // Works like the row above: the other company's MEHTA DAIRY is recognised by its bank
        // number AC-000 and its phone 8888, as the name is the same in both companies.
        QTest::newRow("suppliers") << "mnuSupplierDetails" << "SupplierRpt" << "Supplier Details"
                                   << QStringList{"Supplier Details Report", "Supplier Name", "Bank Details", "BHARAT OILS",
                                                  "MEHTA DAIRY", "AC-778", "AC-779", "4444", "Page 1 of 1"}
                                   << QStringList{"AC-000", "8888", "ZETA ONLY SUPPLIER"};
    }
    void master_reports_entries_open_their_lists()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, not_shown);
        QMainWindow* mdi = main_window();
        // The entry is found by its object name and triggered directly, since its menu is hidden
        // and cannot be opened by hand.
        QAction* a = mdi->findChild<QAction*>(entry);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        // It is the parent menu that is hidden. The entry below it stays enabled, and without that
        // a trigger would do nothing.
        QVERIFY(!mdi->findChild<QAction*>(QStringLiteral("mnuMasterReports"))->isVisible());
        // Taken before the trigger, because opening a report replaces the shared connection and
        // the two are compared afterwards.
        const data::ConnectionPtr before = db_connection;
        test::trigger(a);
        QCOMPARE(test::messages().texts(), QStringList());
        DesignerReport* w = designer(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        // A parent of this type shows that the report opened inside the main window's area and not
        // as a window on its own.
        QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QVERIFY(db_connection != before);  // the shared connection was opened afresh
        QVERIFY(w->CrystalActiveXReportViewer1->toolbar()->isVisibleTo(w));
        QCOMPARE(w->CrystalActiveXReportViewer1->page_count(), 1);
        const QString text = pdf_of(window);
        // The PDF's text is compared instead of the window's fields, so a value that is loaded but
        // not laid out counts as missing. On failure the whole page text is printed with the
        // missing piece.
        for (const QString& s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        for (const QString& s : not_shown)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" printed in:\n") + text));
    }

    void a_master_list_shows_afresh_when_its_entry_is_chosen_again()
    {
        QMainWindow* mdi = main_window();
        test::trigger(mdi->findChild<QAction*>(QStringLiteral("mnuCustomerDetails")));
        DesignerReport* w = designer(QStringLiteral("CustomerRpt"));
        QVERIFY(w);
        add_customer(QStringLiteral("TOLO"), QStringLiteral("BAKERY NEXT DOOR"), QStringLiteral("7777"));
        test::trigger(mdi->findChild<QAction*>(QStringLiteral("mnuCustomerDetails")));
        // Compares the pointers: the second choice must reuse the open window. The new customer in
        // the PDF then shows that the rows were read again and not just the window raised.
        QCOMPARE(designer(QStringLiteral("CustomerRpt")), w);
        QVERIFY(pdf_of(QStringLiteral("CustomerRpt")).contains(QLatin1String("BAKERY NEXT DOOR")));
        // Closing the report leaves the command's rows open.
        ui::unload(w);
        test::settle();
        // Closing the window must not close the command as well. A later launch therefore meets an
        // open command and has to close it itself before it runs it.
        QVERIFY(DataEnvironment1().is_open(QStringLiteral("CustomerMst")));
    }

    // Every designer, shown as its caller shows it, printed to PDF: captions, fields, sums.
    void designers_print_their_layouts_data()
    {
        // Each row names the designer, how to open it, its title, and texts that must and must not
        // be on the page. The unwanted texts mostly come from the fixture's other company or other
        // documents.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("argument");  // "show" opens it through the main window's procedure
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("not_shown");
        QTest::newRow("products") << "ProductRpt" << "show" << "Product Details"
                                  << QStringList{"Product Details Report", "Product Name", "Prod Code", "N.D.P", "MRP", "Unit",
                                                 "NUT BOLT", "NB-10", "12.5", "AIR FILTER", "310", "NOS", "Page 1 of 1"}
                                  << QStringList{};
        // The total is the sum of the two wholly unpaid bills, 520 + 1200.25 = 1720.25. The partly
        // paid bill of ANAND STORES must not appear. The day in the header is today's, so it is
        // worked out and not written down.
        QTest::newRow("outstanding") << "OutStandingRpt" << "show" << "Out Standing Report"
                                     << QStringList{kShop, "12 Market Road, Dadar", "Customer Outstanding Report",
                                                    "Date : " + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                    "Customer Name", "Bill No.", "Bill Date", "Bill Amt", "Paid Amt", "Bal Amt",
                                                    "RAVI TRADERS", "05/03/2026", "Total", "1720.25", "Page 1 of 1"}
                                     << QStringList{"ANAND STORES", "Joravan", "Varsek"};
        // The three totals cover the bills of both companies: 2030.75 net, 100 paid and 1930.75
        // open, which is 2030.75 less 100.
        QTest::newRow("customer sales") << "CustomerSalesRpt" << "" << "DataReport1"
                                        << QStringList{kShop, "Sales Report", "Date", "Bill Date", "Register", "Net Amt.",
                                                       "Paid Amt.", "Bal Amt.", "R2", "ANAND", "2030.75", "100", "1930.75",
                                                       "Total", "Page"}
                                        << QStringList{"Joravan", "Varsek"};
        QTest::newRow("customer-wise sales") << "CustomerWiseSalesRpt" << "RAVI TRADERS" << "Customer Wise Sales"
                                             << QStringList{"CustName:", "RAVI TRADERS", "B-1", "05/03/2026", "500", "B-3", "1200.25"}
                                             << QStringList{"B-2", "ANAND"};
        // The rate 150 is half of the line's 300, as add_document() stores it. LASSI stands on the
        // other ticket and 9999 is the phone of the other company's customer, so either one would
        // mean that too many rows were joined.
        QTest::newRow("kitchen ticket") << "rptPODetails" << "key:ticket" << "Purchase Order Entry"
                                        << QStringList{"Purchase Order", kShop, "12 Market Road, Dadar", "Phone No.", "022-4000",
                                                       "Cell No", "98200-11111", "Fax No", "022-4001", "Email Id.",
                                                       "counter@sagar.example", "Web Site", "sagar.example", "From,", "RAVI TRADERS",
                                                       "7 Station Road", "PUNE", "1111", "PO Date", "02/04/2026", "PO. No.", "41",
                                                       "Description", "Product Code", "Rate / Qty", "Amount", "PANEER TIKKA", "P-PANE",
                                                       "150", "300", "JEERA RICE", "130", "PO Amount", "430", "For",
                                                       "Mumbai Jurisdication.", "Authorised Signatory"}
                                        << QStringList{"9999", "LASSI", "ZETA"};
        QTest::newRow("supplier order") << "rptSalesOrder" << "key:order" << "Sales Order Report"
                                        << QStringList{"SALES ORDER", kShop, "022-4000", "98200-11111", "counter@sagar.example",
                                                       "sagar.example", "Supplier Details", "MEHTA DAIRY", "4 Dock Lane", "THANE", "4444",
                                                       "MR MEHTA DAIRY", "Sales Order No.", "7", "Sales Order Date", "03/04/2026",
                                                       "Sales Other Amount", "1875", "TONED MILK", "P-TONE", "750", "1500", "CURD", "375",
                                                       "Sales Order Total Amount in Rs."}
                                        << QStringList{"8888", "GROUNDNUT OIL", "ZETA"};
        // Both lines come to 260 and their taxes to 30. The amount expected at the foot is the
        // header's 500, while the sum of the lines, 520, must not be printed anywhere.
        QTest::newRow("invoice") << "RptInvoice" << "key:bill 1" << "DataReport2"
                                 << QStringList{"Tax Invoice", kShop, "PhoneNo:", "022-4000", "MobileNo:", "98200-11111", "FaxNo:",
                                                "EmailId:", "counter@sagar.example", "WebSite:", "To,", "RAVI TRADERS", "7 Station Road",
                                                "1111", "ravi@traders.example", "REF RAVI TRADERS", "Invoice No", "Invoice Date",
                                                "05/03/2026", "MASALA DOSA", "260", "FILTER COFFEE", "Tax Total", "30",
                                                "Invoice Amount", "500", "VAT No", "VAT-27-555", "CST Tin No", "TIN-27-556",
                                                "Value Added Tax Act, 2002",
                                                "If the payment is node made within 30 days interest will",
                                                "be charged @ 18%",
                                                "Receiver's Signature", "Authorised Signature"}
                                 << QStringList{"9999", "ravi@zeta.example", "IDLI PLATE", "520"};
    }
    void designers_print_their_layouts()
    {
        QFETCH(QString, window);
        QFETCH(QString, argument);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, not_shown);
        auto* mdi = qobject_cast<MDIForm1*>(main_window());
        QVERIFY(mdi);
        // These two reports are opened by procedures of the main window that take no argument. The
        // others go through launch_designer(), which reports success and can be checked on the
        // spot.
        if (argument == QLatin1String("show")) {
            if (window == QLatin1String("ProductRpt"))
                mdi->ShowProductRpt();
            else
                mdi->ShowOutStandingRpt();
            test::settle();
        } else {
            if (argument.startsWith(QLatin1String("key:")))
                argument = QString::number(keys.value(argument.mid(4)));
            QVERIFY(launch_designer(window, argument));
        }
        QCOMPARE(test::messages().texts(), QStringList());
        DesignerReport* w = designer(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        // The fixture is small enough for one page per report, so a second page would point to a
        // layout that has grown or to repeated rows.
        QCOMPARE(w->shown()->page_count(), 1);
        const QString text = pdf_of(window);
        for (const QString& s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        for (const QString& s : not_shown)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" printed in:\n") + text));
    }

    // A ticket's page: company block, customer block, number and date, its lines, its total.
    void the_kitchen_ticket_prints_its_blocks_in_order()
    {
        // Uses no window: the command is run, the layout file is opened, and the rows are handed
        // over directly. A failure here lies in the rows or the layout, not in the viewer.
        DataEnvironment& de = DataEnvironment1();
        de.run(QStringLiteral("POCmd"), QString::number(keys.value(QStringLiteral("ticket"))));
        report::Application app;
        report::ReportPtr rpt = app.open_report(report::report_path(QStringLiteral("designers/rptPODetails.rpt")));
        rpt->use_rows_of(*de.rows(QStringLiteral("POCmd")));
        QCOMPARE(rpt->page_count(), 1);
        const QStringList texts = rpt->page_texts();
        // Each index is the first place of a text in the page's reading order. A text that is
        // absent gives -1.
        const int company = texts.indexOf(kShop), customer = texts.indexOf(QStringLiteral("RAVI TRADERS")),
                  number = texts.indexOf(QStringLiteral("41")), line = texts.indexOf(QStringLiteral("PANEER TIKKA")),
                  total = texts.indexOf(QStringLiteral("PO Amount"));
        // Checking the first index against 0 is enough. Each later one must be larger than the one
        // before, so a missing text with -1 breaks the chain as well.
        QVERIFY2(company >= 0 && company < customer && customer < number && number < line && line < total, qPrintable(texts.join(" | ")));
        // One customer row, however many companies have a customer of that name.
        QCOMPARE(texts.count(QStringLiteral("PANEER TIKKA")), 1);
        // A layout takes only the rows of the command it was made for.
        de.run(QStringLiteral("test_Grouping"));
        // The grouped test command reads tickets too, but its levels differ from those of POCmd.
        // The layout must refuse them and not print whatever columns happen to match.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, rpt->use_rows_of(*de.rows(QStringLiteral("test_Grouping"))));
    }

    // A ticket or an order too long for a page says on the next page whose it is: its number,
    // date and party, and the column heads over its lines.
    void a_long_document_repeats_its_heads_on_the_next_page_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("party");
        QTest::newRow("kitchen ticket") << "PO" << "POCmd" << "rptPODetails" << "RAVI TRADERS";
        QTest::newRow("supplier order") << "SO" << "SOCmd" << "rptSalesOrder" << "MEHTA DAIRY";
    }
    void a_long_document_repeats_its_heads_on_the_next_page()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(QString, layout);
        QFETCH(QString, party);
        QList<std::pair<QString, double>> lines;
        // Sixty lines of 10 each make the 600 given for the header below and are more than one
        // page can hold.
        for (int i = 1; i <= 60; ++i)
            lines.append({QStringLiteral("DISH %1").arg(i), 10});
        // The number 77 is used by no other document of the fixture, so finding it on the next
        // page can only mean this one's head was repeated.
        const qint64 key = add_document(kind, QStringLiteral("TOLO"), 77, party, 600, lines);
        DataEnvironment& de = DataEnvironment1();
        de.run(command, QString::number(key));
        report::Application app;
        report::ReportPtr rpt = app.open_report(report::report_path(QStringLiteral("designers/%1.rpt").arg(layout)));
        rpt->use_rows_of(*de.rows(command));
        // Guards the rest of the test: were the layout to fit the lines on one page, there would
        // be no next page to look at.
        QVERIFY(rpt->page_count() >= 2);
        const QStringList texts = rpt->page_texts();
        // Finds the first text that ends in "(continued)". The pattern has to match a text from
        // end to end, hence the leading ".*" for whatever stands before it.
        const int continued = int(texts.indexOf(QRegularExpression(QStringLiteral(".* \\(continued\\)$"))));
        // The repeated head must come after the first line and before the last, so it stands
        // between the lines and not at the top or the end of the report. The names are matched
        // whole, so "DISH 1" does not find "DISH 10".
        QVERIFY2(continued > texts.indexOf(QStringLiteral("DISH 1")), qPrintable(texts.join(" | ")));
        QVERIFY2(continued < texts.indexOf(QStringLiteral("DISH 60")), qPrintable(texts.join(" | ")));
        // Looks at the 16 texts starting with the continued head. The first page holds the same
        // number and column heads, so searching the whole report would prove nothing about the
        // second one.
        const QStringList after = texts.mid(continued, 16);
        for (const QString& t : {QStringLiteral("77"), party, QStringLiteral("Description"), QStringLiteral("Amount")})
            QVERIFY2(after.contains(t), qPrintable(QStringLiteral("%1 not repeated: %2").arg(t, after.join(" | "))));
        de.close(command);
    }

    void a_ticket_whose_customer_has_no_row_still_prints()
    {
        main_window();
        QVERIFY(launch_designer(QStringLiteral("rptPODetails"), QString::number(keys.value(QStringLiteral("other ticket")))));
        const QString text = pdf_of(QStringLiteral("rptPODetails"));
        // The name can only come from the ticket, since the customer table has none to offer. The
        // company's name is checked too, as it must not vanish along with the customer.
        QVERIFY2(text.contains(QLatin1String("WALK IN GUEST")) && text.contains(QLatin1String("LASSI")) && text.contains(kShop),
                 qPrintable(text));
    }

    void the_customer_wise_sales_window_views_a_customers_bills()
    {
        auto* mdi = qobject_cast<MDIForm1*>(main_window());
        mdi->ShowCustomerWiseSales();
        test::settle();
        auto* w = ui::loaded_window_as<FrmCustomerWiseSales>(QStringLiteral("FrmCustomerWiseSales"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Customer Wise Sales Search"));
        QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        // The design sizes are in twips, and ui::px() turns them into pixels; comparing through
        // the same function keeps the test independent of the screen's scale.
        QCOMPARE(w->size(), QSize(ui::px(6060), ui::px(2565)));
        QCOMPARE(test::child<QWidget>(w, QStringLiteral("Label1"))->property("text").toString(), QStringLiteral("Customer Name"));
        // The ampersand makes V the button's mnemonic, which the test relies on when it presses
        // Alt+V below.
        QCOMPARE(w->CmdView->text(), QStringLiteral("&View"));
        // The names on the bills of every company, each once, in name order.
        QStringList names;
        for (int i = 0; i < w->cmbCustomerName->count(); ++i)
            names << w->cmbCustomerName->itemText(i);
        // Three bills carry two names: RAVI TRADERS is on one bill in each company and must be
        // listed once. ZETA ONLY CUSTOMER has no bill and WALK IN GUEST is only on a ticket, so
        // neither belongs here.
        QCOMPARE(names, QStringList({"ANAND STORES", "RAVI TRADERS"}));

        // The window takes the focus in its name box, and Alt+V is its View.
        QWidget* focus = QApplication::focusWidget();
        // An editable combo box may hand the focus to the line edit inside it, so either of the
        // two counts as the name box.
        QVERIFY(focus == w->cmbCustomerName || focus == w->cmbCustomerName->lineEdit());
        test::choose(w->cmbCustomerName, QStringLiteral("RAVI TRADERS"));
        // The key goes to whichever widget has the focus, as a user's would. This shows that the
        // shortcut works from inside the name box and is not swallowed as typed text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        test::settle();
        QCOMPARE(test::messages().texts(), QStringList());
        QVERIFY(designer(QStringLiteral("CustomerWiseSalesRpt")));
        QVERIFY(ui::loaded_window(QStringLiteral("FrmCustomerWiseSales")));  // the window stays open

        // View again: the command runs afresh with what the box holds, typed names too.
        add_bill({QStringLiteral("TOLO"), 9, QStringLiteral("RAVI TRADERS"), 77.5, 77.5, 0, 77.5, QDate(2026, 3, 9)});
        // Typed in small letters while the bills have capitals, so the search must not depend on
        // case.
        test::retype(w->cmbCustomerName->lineEdit(), QStringLiteral("ravi traders"));
        // The command is still open from the first View, and running an open command throws. The
        // launch has to close it first; finding the new bill B-9 proves that it did so and read
        // again.
        test::click(w->CmdView);
        QVERIFY(pdf_of(QStringLiteral("CustomerWiseSalesRpt")).contains(QLatin1String("B-9")));

        // The last report stays open from before, so the outcome is judged by the message. The
        // list was empty until now and must hold exactly one entry.
        test::retype(w->cmbCustomerName->lineEdit(), QStringLiteral("NO SUCH PARTY"));
        test::click(w->CmdView);
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("No  record found")});
    }

    // A customer with many bills: the designer opens with its first pages laid out, reading on
    // as the user pages, and ends with what a whole run over the same command gives.
    void a_customer_with_many_bills_opens_at_its_first_pages()
    {
        // The two databases add days to a date in different ways. Both forms spread the bills over
        // 300 days from the start of 2026.
        const QString when = test::is_postgres() ? QStringLiteral("date '2026-01-01' + (i % 300)")
                                                 : QStringLiteral("date('2026-01-01', '+' || (i % 300) || ' days')");
        // A recursive query counts from 1 to 1500 and turns each number into a bill, from B-101 to
        // B-1600, in a single statement. With the two bills of the fixture the customer then has
        // 1502.
        test::execute(QStringLiteral("insert into Sales_Header_Tbl (CompanyCode, RegisterName, DocNo, BillNo, CustName, SalesEDate, "
                                     "BillDate, BillAmt, RegNo, NetAmt, PaidAmt, BalAmt, PaymentMode) "
                                     "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
                                     "select 'TOLO', 'Sales Register', 100 + i, 'B-' || (100 + i), 'RAVI TRADERS', %1, %1, 10.5 + i, "
                                     "'R', 10.5 + i, 0, 10.5 + i, 'Cash' from n")
                          .arg(when));
        QVERIFY(launch_designer(QStringLiteral("CustomerWiseSalesRpt"), QStringLiteral("RAVI TRADERS")));
        test::settle();
        QWidget* w = designer(QStringLiteral("CustomerWiseSalesRpt"));
        QVERIFY(w);
        auto* viewer = test::child<report::ReportViewer>(w, QStringLiteral("CrystalActiveXReportViewer1"));
        // The viewer does not know the full number of pages yet and says so with a plus sign after
        // the count. If the report were laid out completely at the start, both checks would fail.
        QVERIFY(!viewer->page_count_final());
        QVERIFY(viewer->page_caption().endsWith(QLatin1Char('+')));
        DataEnvironment& de = DataEnvironment1();
        const QString command = QStringLiteral("cmdCutomerWiseSales_Grouping");
        // Its first pages come out of the rows the command read when it ran: the window reads
        // on only as the user pages past them.
        const int read_at_launch = de.rows(command)->rows_read();
        // Fewer rows than there are bills have been read, so the window opened before the command
        // had come to its end.
        QVERIFY(read_at_launch < 1500);
        // Going to the last page forces the remaining rows to be read, after which the page count
        // is final.
        test::trigger(viewer->actLastPage);
        QVERIFY(viewer->page_count_final());
        QCOMPARE(test::messages().texts(), QStringList());
        QVERIFY(de.rows(command)->rows_read() > read_at_launch);

        // The command is closed only after the viewer has reached its last page and so has its
        // final count. Running it again gives a second report a start from the first row.
        de.close(command);
        de.run(command, QStringLiteral("RAVI TRADERS"));
        // A bare run, without any window, reads just as many rows as had been read after the
        // launch. So the launch itself did not read further than the run does.
        QCOMPARE(read_at_launch, de.rows(command)->rows_read());
        report::Application app;
        auto whole = app.open_report(report::report_path(QStringLiteral("designers/CustomerWiseSalesRpt.rpt")));
        whole->set_connection(de.connection());
        whole->use_rows_of(*de.rows(command));
        // Parameters are counted from 1, as the upper bound shows. The one called CompanyCode, in
        // whatever case, gets the session's company; a layout without it is left as it is.
        for (int i = 1; i <= whole->parameter_fields().count(); ++i)
            if (whole->parameter_fields().item(i).name().compare(QLatin1String("CompanyCode"), Qt::CaseInsensitive) == 0)
                whole->parameter_fields().item(i).add_current_value(company_code);
        // prepare() lays out the whole report in one go. Its page count, and below it every text,
        // must equal what the viewer reached step by step, so paging loses and repeats nothing.
        QCOMPARE(whole->prepare(), viewer->page_count());
        QCOMPARE(viewer->report_source()->page_texts(), whole->page_texts());
    }

    void reopening_the_shared_connection_leaves_open_lists_and_reports_working()
    {
        // The number is padded to two digits, so the names run from PARTY 00 to PARTY 11 and sort
        // in the order in which they were added.
        for (int i = 0; i < 12; ++i)
            add_customer(QStringLiteral("TOLO"), QStringLiteral("PARTY %1").arg(i, 2, 10, QLatin1Char('0')), QString::number(1000 + i));
        main_window();
        data::PagedModel list(nullptr, 5);
        // The list is opened on the shared connection before any report is launched, and it is
        // read to its end only after that connection has been replaced.
        list.open(db_connection, QStringLiteral("select CustENum, CustName from CustomerTbl where CompanyCode = ? order by CustName"),
                  {company_code}, QStringLiteral("CustENum"));
        QVERIFY(launch_designer(QStringLiteral("SupplierRpt"), company_code));
        const data::ConnectionPtr before = db_connection;
        QVERIFY(launch_designer(QStringLiteral("CustomerRpt"), company_code));
        // Confirms that the replacement took place. Without it the checks that follow would pass
        // even if nothing had been reopened.
        QVERIFY(db_connection != before);
        list.fetch_all();
        // Twelve parties and the company's two customers of the fixture make 14. A list cut off by
        // the change of connection would hold fewer.
        QCOMPARE(list.rowCount(), 14);
        // The report opened before still prints, and so does the one just opened.
        DesignerReport* suppliers = designer(QStringLiteral("SupplierRpt"));
        QVERIFY(suppliers);
        // This window was opened before the connection changed, and exporting it afterwards shows
        // that its report does not depend on the connection that was current then.
        QVERIFY(pdf_of(QStringLiteral("SupplierRpt")).contains(QLatin1String("MEHTA DAIRY")));
        QVERIFY(suppliers->shown()->page_count() >= 1);
        QVERIFY(pdf_of(QStringLiteral("CustomerRpt")).contains(QLatin1String("PARTY 11")));
    }
};

// Supplies main() with an application object and runs the private slots of the class. The class is
// declared in this source file and not in a header, so its generated meta-object code has to be
// included at the end.
QTEST_MAIN(TestDesigners)
#include "test_designers.moc"
