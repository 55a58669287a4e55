// Every figure of every report against the rows it comes from: one small shop whose every
// amount has paise, two suppliers who both sent a bill "INV-2", a receipt typed against
// bill "04" and one against "7.0", an item without a type, payments and receipts on account,
// a bill and a receipt of the same day, and a day of cash bills, receipts, payments and petty
// cash. The reports are laid out without a window (the engine's page texts); the expected
// figures are read from the tables with plain SQL. A few checks go through the windows: a
// definition with a mistake is refused there, and a long invoice says on its second page
// whose it is.
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "fixture.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/numbers.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// Two consecutive days, so that whatever is dated kDay1 falls into the opening figures of a report
// that starts on kDay2. RAVI's ledger from kDay2 opens at 141.00, his opening balance 100.25 plus
// the 40.75 of bill 1.
const QDate kDay1(2026, 3, 4);
const QDate kDay2(2026, 3, 5);
// The company code put into the seeded rows and passed to the reports as CompanyCode. The two must
// agree, or the reports would be asked for another company's rows.
const QString kTolo = QStringLiteral("TOLO");

using Params = QList<QPair<QString, QVariant>>;

// Formats an amount as the tests look for it among the page texts: two decimals and no thousands
// separator. It also hides the binary noise of sums of doubles, so 100.4 - 60.15 comes out as
// exactly "40.25".
QString money(double d) { return QString::number(d, 'f', 2); }

double number(const QString& sql, const QVariantList& params = {}) { return test::scalar(sql, params).toDouble(); }
QString amount(const QString& sql, const QVariantList& params = {}) { return money(number(sql, params)); }
// Flattens the result row by row, column after column: "select MRP, Coast" for U01 gives 7.65,
// 6.05. The list is later looked for in this order, so a query that returns several rows needs an
// "order by" that follows the report.
QStringList amounts(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    for (const QVariantList& row : test::rows(sql, params))
        for (const QVariant& v : row)
            out << money(v.toDouble());
    return out;
}
// The same with the report's forms per column: 'n' a quantity (as many decimals as it has),
// 'f' an amount (two decimals).
QStringList figures(const char* forms, const QString& sql, const QVariantList& params = {})
{
    // The character at a column's position gives its form, so forms must be at least as long as
    // the select list; anything but 'n' is taken as an amount. With "nff" the row 1.5, 12.6, 18.9
    // keeps its quantity as 1.5 and gives 12.60 and 18.90 for the other two.
    QStringList out;
    for (const QVariantList& row : test::rows(sql, params))
        for (int i = 0; i < row.size(); ++i)
            out << (forms[i] == 'n' ? ui::num_str(row[i].toDouble()) : money(row[i].toDouble()));
    return out;
}

// Returns the key of the new header, which line() needs to attach the item lines. The amount is
// stored as given and is not derived from the lines, so seed() has to keep the two equal wherever
// a bill has lines.
qint64 bill(int no, const QString& customer, const QDateTime& when, double amount, const QString& mode)
{
    return test::insert(QStringLiteral("Sales_Header_Tbl"),
                        {"CompanyCode", "RegisterName", "DocNo", "CustName", "BillDate", "BillAmt", "PaymentMode"},
                        {kTolo, QStringLiteral("Sales Register"), no, customer, when, amount, mode});
}

// The amount of a line is quantity times rate plus tax, with no discount. For bill 5, 1 x 40.75 +
// 1.05 = 41.80 and 1.25 x 6.76 = 8.45 add up to its 50.25.
void line(qint64 bill_key, int sr, const QString& code, const QString& name, double qty, double rate, double tax = 0)
{
    test::insert(QStringLiteral("Sales_Details_Tbl"),
                 {"SalesENum", "ProdSrNo", "ProdCode", "ProdName", "ProdQty", "ProdRate", "ProdDisVal", "ProdTaxVal", "ProdAmt"},
                 {bill_key, QString::number(sr), code, name, qty, rate, 0.0, tax, qty * rate + tax});
}

// The bill date goes in as a plain date, while bill() stores a date with a time. Queries on this
// table therefore take their bounds from days() and those on the sales headers from span().
void purchase(int no, const QString& supplier, const QString& bill_no, const QDate& day, double amount)
{
    test::insert(QStringLiteral("Purchase_Header_Tbl"), {"CompanyCode", "RegisterName", "DocNo", "SuppName", "BillNo", "BillDate", "BillAmt"},
                 {kTolo, QStringLiteral("Purchase Register"), no, supplier, bill_no, day, amount});
}

// A receipt (payment true: a payment) voucher, against a bill when bill_no is given.
void voucher(bool payment, int no, const QString& reg, const QString& party, const QDate& day, double amount,
             const QString& bill_no = QString())
{
    // Receipts and payments share one layout, so the party is in CustomerName even for a payment
    // to a supplier. The detail row carries the whole amount and the bill number as typed text;
    // without that row the voucher counts as on account.
    const qint64 key =
        test::insert(payment ? QStringLiteral("PYHeaderTbl") : QStringLiteral("REHeaderTbl"),
                     {"CompanyCode", "RegisterName", "VoucherNo", "VoucherDate", "CustomerName", "ReceivedAmount"},
                     {kTolo, reg, no, day, party, amount});
    if (!bill_no.isEmpty())
        test::insert(payment ? QStringLiteral("PYDetailsTbl") : QStringLiteral("REDetailsTbl"),
                     {"RETrackNo", "BillNo", "PaymentAmt", "CompanyCode"}, {key, bill_no, amount, kTolo});
}

// Here reg is "Cash Receipt" or "Cash Payment" and decides whether the amount adds to the drawer
// or takes from it. The amount itself is stored positive in both cases.
qint64 petty(int no, const QString& reg, const QDate& day, const QString& ledger, double amount)
{
    return test::insert(QStringLiteral("PettyCashTbl"), {"CompanyCode", "Register", "DocNo", "PCDate", "Ledger", "Amount"},
                        {kTolo, reg, no, day, ledger, amount});
}

// The vouchers' registers. The cash summary's expected figures count only 'Cash Register', spelt
// out in their SQL, so a change here must be made there too; BETA's 3.30 and ASHA's 5.05 go
// through the bank and stay out of the drawer.
const QString kCash = QStringLiteral("Cash Register");
const QString kBank = QStringLiteral("Bank Register");

// Keys of the bill and the petty cash entry that the two single-document reports print. They are 0
// until seed() sets them, so they may be read only after it has run.
qint64 invoice_bill = 0;
qint64 petty_entry = 0;

void seed()
{
    // The rows below are chosen so that a wrong filter or join changes a visible figure. Several
    // expected totals sum a whole table without a filter, so a row added here moves them, and the
    // figures listed as absent may then turn up legitimately.
    test::set_shop_profile({{QStringLiteral("Companyname"), QStringLiteral("PAISE CAFE")},
                            {QStringLiteral("CompanyAddress"), QStringLiteral("9 Market Road")},
                            {QStringLiteral("PhoneNo"), QStringLiteral("020 5550 9999")}});
    // An opening balance with paise makes a ledger or an outstanding report that leaves it out
    // miss its closing figure.
    test::insert(QStringLiteral("CustomerTbl"), {"CompanyCode", "CustName", "OpBal"}, {kTolo, "RAVI", 100.25});
    test::insert(QStringLiteral("CustomerTbl"), {"CompanyCode", "CustName", "OpBal"}, {kTolo, "ASHA", 0.5});
    test::insert(QStringLiteral("SupplierTbl"), {"CompanyCode", "SuppName", "OpBal"}, {kTolo, "ACME", 50.1});
    test::insert(QStringLiteral("SupplierTbl"), {"CompanyCode", "SuppName", "OpBal"}, {kTolo, "BETA", 0.0});
    // One product for each type, the third with a null type. The test of the product types relies
    // on this: it sums by product code and takes the result as the figure of the type.
    for (const auto& [code, name, type, mrp, coast] : std::vector<std::tuple<QString, QString, QVariant, double, double>>{
             {"D01", "DOSA", QStringLiteral("TIFFIN"), 40.75, 35.45},
             {"C01", "COFFEE", QStringLiteral("BEVERAGE"), 12.35, 10.15},
             {"U01", "LOOSE ITEM", QVariant(), 7.65, 6.05}})
        test::insert(QStringLiteral("CustomerProductList"), {"CompanyCode", "ProdCode", "ProdName", "ProdType", "MRP", "Coast"},
                     {kTolo, code, name, type, mrp, coast});
    test::insert(QStringLiteral("ProductTbl"), {"CompanyCode", "ProdCode", "ProdName", "Narration", "NDP", "MRP"},
                 {kTolo, "P-1", "BRAKE PAD", "ACME", 99.95, 120.45});

    // The day before: a credit bill, a purchase of each supplier, both "INV-2", petty cash.
    const qint64 b1 = bill(1, "RAVI", QDateTime(kDay1, QTime(10, 0)), 40.75, "Credit");
    // RAVI's only bill before kDay2. It has to be inside the opening balance of a ledger that
    // starts on kDay2, and must not be listed there as a move.
    line(b1, 1, "D01", "DOSA", 1, 40.75);
    // The same bill number from two suppliers: ACME's payment of 120.20 against "INV-2" must
    // reduce this bill to 80.30 and leave BETA's at 150.25.
    purchase(1, "ACME", "INV-2", kDay1, 200.5);
    purchase(2, "BETA", "INV-2", kDay1, 150.25);
    petty(1, "Cash Receipt", kDay1, "CAPITAL", 100.0);

    // The day: credit bills settled in part the same day, cash and card bills, an untyped item.
    const qint64 b2 = bill(2, "RAVI", QDateTime(kDay2, QTime(9, 0)), 100.4, "Credit");
    // The two lines make 81.50 + 18.90 = 100.40, the amount of the bill, which is why the invoice
    // shows that figure twice: as the sum of its lines and as the bill's total.
    line(b2, 1, "D01", "DOSA", 2, 40.75);
    line(b2, 2, "C01", "COFFEE", 1.5, 12.6);
    const qint64 b4 = bill(4, "RAVI", QDateTime(kDay2, QTime(11, 0)), 20.2, "Credit");
    line(b4, 1, "C01", "COFFEE", 2, 10.1);
    const qint64 b5 = bill(5, "ASHA", QDateTime(kDay2, QTime(12, 0)), 50.25, "Cash");
    line(b5, 1, "D01", "DOSA", 1, 40.75, 1.05);
    line(b5, 2, "U01", "LOOSE ITEM", 1.25, 6.76);
    const qint64 b6 = bill(6, "ASHA", QDateTime(kDay2, QTime(13, 0)), 15.15, "Card");
    line(b6, 1, "C01", "COFFEE", 1, 15.15);
    const qint64 b7 = bill(7, "ASHA", QDateTime(kDay2, QTime(14, 0)), 30.3, "Credit");
    line(b7, 1, "U01", "LOOSE ITEM", 4, 7.575);
    const qint64 b8 = bill(8, "CounterSales", QDateTime(kDay2, QTime(15, 30)), 12.35, "Cash");
    line(b8, 1, "C01", "COFFEE", 1, 12.35);
    // The invoice test prints bill 2, the one with two different items and a fractional quantity.
    invoice_bill = b2;
    purchase(3, "ACME", "INV-3", kDay2, 40.4);

    // Bill numbers are given as text in three spellings: "2", "04" for bill 4 and "7.0" for bill
    // 7. A report that compared them as strings would leave 10.10 and 5.05 out of the received
    // column.
    voucher(false, 1, kCash, "RAVI", kDay2, 60.15, "2");
    voucher(false, 2, kCash, "RAVI", kDay2, 10.1, "04");
    voucher(false, 3, kBank, "ASHA", kDay2, 5.05, "7.0");
    voucher(false, 4, kCash, "RAVI", kDay2, 1.01);  // on account
    voucher(true, 1, kCash, "ACME", kDay2, 120.2, "INV-2");
    voucher(true, 2, kCash, "ACME", kDay2, 9.9);  // on account
    voucher(true, 3, kBank, "BETA", kDay2, 3.3);  // on account, by cheque
    // Documents whose party was left empty: an empty box must not find them.
    bill(9, "", QDateTime(kDay2, QTime(16, 0)), 9.99, "Credit");
    // This purchase, the bill of 9.99 and the vouchers of 7.77 and 6.66 have amounts found nowhere
    // else in the seed, so one of them on a page shows which document was picked up. They still
    // belong in the reports that do not ask for a party.
    purchase(4, "", "X-1", kDay2, 8.88);
    voucher(false, 5, kCash, "", kDay2, 7.77);
    voucher(true, 4, kCash, "", kDay2, 6.66);
    // Numbers run separately in each petty cash register, so receipt 2 and payment 1 are of the
    // same day. The key is kept for the voucher report, which finds its entry by key and not by
    // number.
    petty_entry = petty(2, "Cash Receipt", kDay2, "SCRAP", 25.5);
    petty(1, "Cash Payment", kDay2, "TEA", 7.25);
}

// Whether the texts hold the expected ones in this order (others may stand between them).
bool in_order(const QStringList& texts, const QStringList& expected, QString& why)
{
    // The position only moves forward, so one pass over the texts is enough. An empty expected
    // list passes at once, which is why the rows that expect nothing rely on their absent list.
    int at = 0;
    for (const QString& e : expected) {
        while (at < texts.size() && texts[at] != e)
            ++at;
        if (at == texts.size()) {
            why = QStringLiteral("\"%1\" (of %2) not found in order in:\n%3").arg(e, expected.join(QLatin1Char(' ')), texts.join(QLatin1Char('|')));
            return false;
        }
        // A matched text is used up, so a figure expected twice must be on the pages twice. The
        // closing balance of a ledger, for example, is looked for again after the running balance
        // that already shows it.
        ++at;
    }
    return true;
}

// The bounds of a span of days, for a column of dates and times, and for one of dates.
QVariantList span(const QDate& from, const QDate& to) { return {from.startOfDay(), to.addDays(1).startOfDay()}; }
// The upper bound is the day after the last one and is left out by "<", so the whole last day
// counts. days(kDay1, kDay1) gives 4 March up to, but not including, 5 March.
QVariantList days(const QDate& from, const QDate& to) { return {from, to.addDays(1)}; }

// The ledger moves as the reader expects them: the running balance after each amount (what
// raises the balance first: the customer's bill, the purchase owed to the supplier).
QStringList with_balance(double start, const QList<QPair<double, double>>& moves)
{
    // RAVI's ledger for kDay2 starts at 141.00 and goes 100.40 to 241.40, 20.20 to 261.60, 60.15
    // to 201.45, 10.10 to 191.35 and 1.01 to 190.34. Each move has one side at zero, and the other
    // side is the amount shown.
    QStringList out{money(start)};
    double balance = start;
    for (const auto& [debit, credit] : moves) {
        balance += debit - credit;
        out << money(debit != 0 ? debit : credit) << money(balance);
    }
    return out;
}

}  // namespace

// Makes the type usable as a QVariant and so as a test data column. The alias is needed because
// the comma inside QPair<QString, QVariant> would split the argument of this macro and of QFETCH.
Q_DECLARE_METATYPE(Params)

class TestFigures : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Shared by the tests that lay out a report directly; the test of the refused definitions goes
    // through a window and its viewer instead.
    report::Application app;

    QStringList texts(const QString& file, const Params& params)
    {
        // The parameters are filled in before the page texts are asked for, since they decide
        // which rows the report reads.
        report::ReportPtr r = app.open_report(report::report_path(file));
        for (const auto& [name, value] : params)
            r->parameter_fields().get_item_by_name(name).add_current_value(value);
        return r->page_texts();
    }

private slots:
    void initTestCase()
    {
        // The order matters: the tables are emptied before seed() fills them, because fixed
        // document numbers and totals over whole tables leave no room for other rows. Qt Test runs
        // this once, before the first test and its data function.
        test::init_test_process();
        test::reset_database();
        test::sign_in();
        test::use_source_reports();
        seed();
    }
    // Qt Test calls this after each data row, also when a check failed and left the test early, so
    // a window opened by one row does not stay for the next.
    void cleanup() { test::close_windows(); }

    void each_figure_is_the_one_the_tables_hold_data()
    {
        // The SQL below runs when Qt Test builds this table, after initTestCase(), so it reads the
        // seeded rows. Texts in "expected" must come in order with others allowed between them;
        // texts in "absent" must not be on the pages.
        QTest::addColumn<QString>("file");
        QTest::addColumn<Params>("params");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // Most reports get their dates as ISO text; the cash summary further down gets a date with
        // a time.
        const QString d1 = kDay1.toString(Qt::ISODate), d2 = kDay2.toString(Qt::ISODate);
        const Params both_days{{"CompanyCode", kTolo}, {"FromBillDate", d1}, {"ToBillDate", d2}};
        const Params day2{{"CompanyCode", kTolo}, {"FromBillDate", d2}, {"ToBillDate", d2}};
        // Both queries take the two bounds from span(), so one text serves for a single day and
        // for the whole period.
        const QString bills_of = QStringLiteral("select BillAmt from Sales_Header_Tbl where BillDate >= ? and BillDate < ? order by DocNo");
        const QString total_of = QStringLiteral("select sum(BillAmt) from Sales_Header_Tbl where BillDate >= ? and BillDate < ?");

        // For each day the bills by number and then the day's total, and the total of both days at
        // the end: 40.75 for the first day, 238.64 for the second, 279.39 together.
        QTest::newRow("sales register") << "rptDateWiseSales.rpt" << both_days
            << amounts(bills_of, span(kDay1, kDay1)) + QStringList{amount(total_of, span(kDay1, kDay1))} +
                   amounts(bills_of, span(kDay2, kDay2)) + QStringList{amount(total_of, span(kDay2, kDay2)), amount(total_of, span(kDay1, kDay2))}
            << QStringList{};
        // The credit bills add up to 201.64, with the nameless 9.99 among them. The absent figures
        // are the cash and card bills of the same days.
        QTest::newRow("credit bills") << "rptPaymentModeWiseReport.rpt" << both_days + Params{{"PaymentMode", "Credit"}}
            << amounts(QStringLiteral("select BillAmt from Sales_Header_Tbl where PaymentMode = 'Credit' order by BillDate, DocNo")) +
                   QStringList{amount(QStringLiteral("select sum(BillAmt) from Sales_Header_Tbl where PaymentMode = 'Credit'"))}
            << QStringList{"50.25", "15.15", "12.35"};
        // An empty mode must select nothing; it is not a wish for the bills of every mode.
        QTest::newRow("no payment mode") << "rptPaymentModeWiseReport.rpt" << both_days + Params{{"PaymentMode", ""}}
            << QStringList{} << QStringList{"40.75", "100.40", "50.25", "15.15"};
        const QString purchases = QStringLiteral("select BillAmt from Purchase_Header_Tbl where BillDate >= ? and BillDate < ? order by DocNo");
        const QString purchase_total = QStringLiteral("select sum(BillAmt) from Purchase_Header_Tbl where BillDate >= ? and BillDate < ?");
        // After the bills of the second day the grand total of 400.03 is looked for; it contains
        // the 8.88 of the purchase without a supplier.
        QTest::newRow("purchases") << "rptDateWisePurchase.rpt" << both_days
            << amounts(purchases, days(kDay1, kDay1)) + QStringList{amount(purchase_total, days(kDay1, kDay1))} +
                   amounts(purchases, days(kDay2, kDay2)) + QStringList{amount(purchase_total, days(kDay1, kDay2))}
            << QStringList{};
        // ACME's two bills make 240.90. BETA's bill has the same number as one of them and must
        // not come in with it.
        QTest::newRow("purchases of ACME") << "rptSupplierWisePurchase.rpt" << both_days + Params{{"SuppName", "ACME"}}
            << amounts(QStringLiteral("select BillAmt from Purchase_Header_Tbl where SuppName = 'ACME' order by DocNo")) +
                   QStringList{amount(QStringLiteral("select sum(BillAmt) from Purchase_Header_Tbl where SuppName = 'ACME'"))}
            << QStringList{"150.25"};
        QTest::newRow("purchases of no supplier") << "rptSupplierWisePurchase.rpt" << both_days + Params{{"SuppName", ""}}
            << QStringList{} << QStringList{"200.50", "150.25", "40.40"};

        // The sales lines of one type: quantity, rate and amount of each, then the totals.
        const QString lines_of_type = QStringLiteral(
            "select D.ProdQty, D.ProdRate, D.ProdAmt from Sales_Details_Tbl D join Sales_Header_Tbl H on H.SalesENum = D.SalesENum "
            "join CustomerProductList P on P.ProdCode = D.ProdCode where P.ProdType = ? order by D.ProdName, H.BillDate, H.DocNo");
        const QString type_totals = QStringLiteral(
            "select sum(D.ProdQty), sum(D.ProdAmt) from Sales_Details_Tbl D join CustomerProductList P on P.ProdCode = D.ProdCode "
            "where P.ProdType = ?");
        // The type alone is filled in and still finds its lines, so the empty code and name must
        // not narrow the search. Coffee comes to a quantity of 5.5 and 66.60 over four bills.
        QTest::newRow("sales of a type") << "rptSalesProductWiseReport.rpt"
            << both_days + Params{{"ProdCode", ""}, {"ProdName", ""}, {"ProdType", "BEVERAGE"}}
            << figures("nff", lines_of_type, {"BEVERAGE"}) + figures("nf", type_totals, {"BEVERAGE"}) << QStringList{"DOSA", "LOOSE ITEM"};
        // Covers the item with a null type too: an empty type box must not find LOOSE ITEM as if
        // null and empty were the same.
        QTest::newRow("empty boxes match nothing") << "rptSalesProductWiseReport.rpt"
            << both_days + Params{{"ProdCode", ""}, {"ProdName", ""}, {"ProdType", ""}}
            << QStringList{} << QStringList{"DOSA", "COFFEE", "LOOSE ITEM"};
        // The item has no type to join or group by, and must still be found by its code with both
        // its sales, 1.25 and 4.
        QTest::newRow("sales of an untyped item by its code") << "rptSalesProductWiseReport.rpt"
            << both_days + Params{{"ProdCode", "U01"}, {"ProdName", ""}, {"ProdType", ""}}
            << figures("nff", QStringLiteral("select ProdQty, ProdRate, ProdAmt from Sales_Details_Tbl where ProdCode = 'U01' order by DetailENum"))
            << QStringList{"DOSA", "COFFEE"};
        const QString by_product = QStringLiteral(
            "select sum(ProdQty), sum(ProdAmt) from Sales_Details_Tbl group by ProdName, ProdCode order by ProdName, ProdCode");
        // The lines sum to 269.40, which is 9.99 less than the sales register's 279.39 because
        // bill 9 has no lines.
        QTest::newRow("every product") << "rptProductSales.rpt" << both_days
            << figures("nf", by_product) + QStringList{ui::num_str(number(QStringLiteral("select sum(ProdQty) from Sales_Details_Tbl"))),
                                                 amount(QStringLiteral("select sum(ProdAmt) from Sales_Details_Tbl"))}
            << QStringList{};
        // The order of the codes is the expected order of the types: the untyped item first, then
        // BEVERAGE, then TIFFIN. A report that dropped the null type would lose 38.75 from the
        // total of 269.40.
        QTest::newRow("product types") << "rptProdTypeWise.rpt" << both_days
            << figures("nf", QStringLiteral("select sum(D.ProdQty), sum(D.ProdAmt) from Sales_Details_Tbl D where D.ProdCode = 'U01'")) +
                   figures("nf", QStringLiteral("select sum(D.ProdQty), sum(D.ProdAmt) from Sales_Details_Tbl D where D.ProdCode = 'C01'")) +
                   figures("nf", QStringLiteral("select sum(D.ProdQty), sum(D.ProdAmt) from Sales_Details_Tbl D where D.ProdCode = 'D01'")) +
                   QStringList{amount(QStringLiteral("select sum(ProdAmt) from Sales_Details_Tbl"))}
            << QStringList{};

        // Outstanding: each bill, what was received against it (the receipt against "04" and
        // the one against "7.0" included), what remains; and the total as the ledger closes.
        const QString receipt = QStringLiteral("select ReceivedAmount from REHeaderTbl where VoucherNo = ?");
        // The number alone identifies a bill, a voucher or a purchase in these lookups, because
        // seed() gives no number twice within one of those tables.
        const QString bill_amount = QStringLiteral("select BillAmt from Sales_Header_Tbl where DocNo = ?");
        // The three columns of an outstanding bill: amount, received, remaining. Bill 2 gives
        // 100.40, 60.15 and 40.25.
        auto bill_row = [&](int no, double received) {
            const double b = number(bill_amount, {no});
            return QStringList{money(b), money(received), money(b - received)};
        };
        // 100.25 + 161.35 - 71.26 = 190.34. The customer ledger must close with the same figure,
        // so the two reports are held to each other as well.
        const double ravi_closing = number(QStringLiteral("select OpBal from CustomerTbl where CustName = 'RAVI'")) +
                                    number(QStringLiteral("select sum(BillAmt) from Sales_Header_Tbl where CustName = 'RAVI' and PaymentMode = 'Credit'")) -
                                    number(QStringLiteral("select sum(ReceivedAmount) from REHeaderTbl where CustomerName = 'RAVI'"));
        // The remainders 40.75, 40.25 and 10.10, plus the opening 100.25 and less 1.01 on account,
        // also come to 190.34. The absent 30.30 is ASHA's credit bill.
        QTest::newRow("customer outstanding") << "RptCustomerWiseOutStanding.rpt"
            << Params{{"CompanyCode", kTolo}, {"CustName", "RAVI"}, {"FromBillDate", d1}, {"ToBillDate", d2}}
            << bill_row(1, 0) + bill_row(2, number(receipt, {1})) + bill_row(4, number(receipt, {2})) +
                   QStringList{money(number(receipt, {4})), money(ravi_closing)}
            << QStringList{"30.30"};
        // Bill 7 of 30.30 with 5.05 received leaves 25.25. ASHA's cash bill of the same day,
        // 50.25, is not outstanding and must not be listed.
        QTest::newRow("customer outstanding, receipt against 7.0") << "RptCustomerWiseOutStanding.rpt"
            << Params{{"CompanyCode", kTolo}, {"CustName", "ASHA"}, {"FromBillDate", d2}, {"ToBillDate", d2}}
            << bill_row(7, number(receipt, {3})) << QStringList{"100.40", "50.25"};
        const QString payment = QStringLiteral("select ReceivedAmount from PYHeaderTbl where VoucherNo = ?");
        const QString purchase_amount = QStringLiteral("select BillAmt from Purchase_Header_Tbl where DocNo = ?");
        auto purchase_row = [&](int no, double paid) {
            const double b = number(purchase_amount, {no});
            return QStringList{money(b), money(paid), money(b - paid)};
        };
        // sum() over no rows is null, and coalesce turns that into 0 for a supplier without
        // payments. For ACME the result is 50.10 + 240.90 - 130.10 = 160.90, for BETA 0 + 150.25 -
        // 3.30 = 146.95.
        auto supplier_closing = [&](const QString& s) {
            return number(QStringLiteral("select OpBal from SupplierTbl where SuppName = ?"), {s}) +
                   number(QStringLiteral("select sum(BillAmt) from Purchase_Header_Tbl where SuppName = ?"), {s}) -
                   number(QStringLiteral("select coalesce(sum(ReceivedAmount), 0) from PYHeaderTbl where CustomerName = ?"), {s});
        };
        // The opening balance stands first, then the bills, then the 9.90 on account and the
        // closing balance. The payment of 120.20 is set against INV-2 only, so INV-3 remains whole
        // at 40.40.
        QTest::newRow("supplier outstanding") << "RptSupplierWiseOutstanding.rpt" << Params{{"CompanyCode", kTolo}, {"SuppName", "ACME"}}
            << QStringList{amount(QStringLiteral("select OpBal from SupplierTbl where SuppName = 'ACME'"))} + purchase_row(1, number(payment, {1})) +
                   purchase_row(3, 0) + QStringList{money(number(payment, {2})), money(supplier_closing("ACME"))}
            << QStringList{"150.25"};
        // The counterpart of the row before: BETA's INV-2 must show 0.00 paid. The absent 120.20
        // would mean that the payment was matched by bill number without the supplier.
        QTest::newRow("another supplier's bill of the same number") << "RptSupplierWiseOutstanding.rpt"
            << Params{{"CompanyCode", kTolo}, {"SuppName", "BETA"}}
            << purchase_row(2, 0) + QStringList{money(number(payment, {3})), money(supplier_closing("BETA"))}
            << QStringList{"120.20", "200.50"};
        // Payments come before receipts, each by number. The vouchers without a party belong here,
        // since this report does not ask for one; those set against a bill do not.
        QTest::newRow("on account") << "rptOnAccount.rpt" << Params{{"CompanyCode", kTolo}}
            << QStringList{money(number(payment, {2})), money(number(payment, {3})), money(number(payment, {4})), money(number(receipt, {4})),
                           money(number(receipt, {5}))}
            << QStringList{"60.15", "120.20"};

        // Opening 100.00 from the day before, in 25.50 to 125.50, out 7.25, closing 118.25. The
        // first query relies on a single entry before kDay2, and the 100.0 in the third repeats
        // that entry's amount.
        QTest::newRow("petty cash") << "ClosingPeetyCash.rpt" << Params{{"CompanyCode", kTolo}, {"FromDate", d2}, {"ToDate", d2}}
            << QStringList{amount(QStringLiteral("select Amount from PettyCashTbl where PCDate < ?"), {kDay2}),
                           amount(QStringLiteral("select Amount from PettyCashTbl where Ledger = 'SCRAP'")),
                           amount(QStringLiteral("select 100.0 + Amount from PettyCashTbl where Ledger = 'SCRAP'")),
                           amount(QStringLiteral("select Amount from PettyCashTbl where Ledger = 'TEA'")),
                           amount(QStringLiteral("select sum(case when Register = 'Cash Receipt' then Amount else -Amount end) from PettyCashTbl"))}
            << QStringList{};

        // The ledgers: the day's bills before the day's receipts, then by number.
        const double ravi_opening = number(QStringLiteral("select OpBal from CustomerTbl where CustName = 'RAVI'")) + number(bill_amount, {1});
        // The receipts for bills 2 and 4 reduce the balance just as the one on account does. The
        // 40.75 of bill 1 is in the opening figure and must not appear as a line.
        QTest::newRow("customer ledger") << "CustomerLedger.rpt"
            << Params{{"CustName", "RAVI"}, {"CompanyCode", kTolo}, {"FromDate", d2}, {"ToDate", d2}}
            << with_balance(ravi_opening, {{number(bill_amount, {2}), 0}, {number(bill_amount, {4}), 0}, {0, number(receipt, {1})},
                                           {0, number(receipt, {2})}, {0, number(receipt, {4})}}) +
                   QStringList{money(ravi_closing)}
            << QStringList{"40.75"};
        // The period takes in both days, so the opening figure is the supplier's own 50.10 with
        // nothing carried in. The balance goes to 250.60, 291.00, 170.80 and 160.90.
        QTest::newRow("supplier ledger") << "SupplierLdger.rpt"
            << Params{{"SuppName", "ACME"}, {"CompanyCode", kTolo}, {"FromDate", d1}, {"ToDate", d2}}
            << with_balance(number(QStringLiteral("select OpBal from SupplierTbl where SuppName = 'ACME'")),
                            {{number(purchase_amount, {1}), 0}, {number(purchase_amount, {3}), 0}, {0, number(payment, {1})},
                             {0, number(payment, {2})}}) +
                   QStringList{money(supplier_closing("ACME"))}
            << QStringList{"150.25"};
        // The letter totals the bills alone, 161.35, without the opening balance or the receipts.
        QTest::newRow("covering letter") << "rptCoveringLetter.rpt"
            << Params{{"CustName", "RAVI"}, {"CompanyCode", kTolo}, {"FromBillDate", d1}, {"ToBillDate", d2}}
            << amounts(QStringLiteral("select BillAmt from Sales_Header_Tbl where CustName = 'RAVI' order by DocNo")) +
                   QStringList{amount(QStringLiteral("select sum(BillAmt) from Sales_Header_Tbl where CustName = 'RAVI'"))}
            << QStringList{"50.25"};
        // The heading over the rates is checked along with them: "Sale Rate" must be there and a
        // text that is just "Cost" must not. The items follow the order of their types, the
        // untyped one first.
        QTest::newRow("items") << "rptCustomerProduct.rpt" << Params{{"CompanyCode", kTolo}}
            << QStringList{"Sale Rate"} + amounts(QStringLiteral("select MRP, Coast from CustomerProductList where ProdCode = 'U01'")) +
                   amounts(QStringLiteral("select MRP, Coast from CustomerProductList where ProdCode = 'C01'")) +
                   amounts(QStringLiteral("select MRP, Coast from CustomerProductList where ProdCode = 'D01'"))
            << QStringList{"Cost"};
        QTest::newRow("supplier products") << "rptSupplierProduct.rpt" << Params{{"CompanyCode", kTolo}}
            << amounts(QStringLiteral("select NDP, MRP from ProductTbl")) << QStringList{};
        // The key is passed as a double, as for the petty cash voucher below. After the rate and
        // amount of each line, 100.40 must come twice, as the sum of the lines and as the amount
        // of the bill.
        QTest::newRow("invoice") << "rptInvoice.rpt" << Params{{"SalesENum", double(invoice_bill)}}
            << amounts(QStringLiteral("select ProdRate, ProdAmt from Sales_Details_Tbl where SalesENum = ? order by DetailENum"), {invoice_bill}) +
                   QStringList{amount(QStringLiteral("select sum(ProdAmt) from Sales_Details_Tbl where SalesENum = ?"), {invoice_bill}),
                               amount(bill_amount, {2})}
            << QStringList{};
        // The day close's summary: the bills by payment mode, their total, and the drawer: cash
        // bills, the vouchers' cash receipts and payments, petty cash in and out, the net cash.
        const QDateTime closing = test::scalar(QStringLiteral("select max(BillDate) from Sales_Header_Tbl")).toDateTime();
        // Only a lower bound is needed, because no seeded bill is later than kDay2.
        const QString mode_total = QStringLiteral("select sum(BillAmt) from Sales_Header_Tbl where PaymentMode = ? and BillDate >= ?");
        const QVariantList cash_day{kDay2, kDay2.addDays(1)};
        // Two cash bills, 50.25 and 12.35, make 62.60. The card bill of 15.15 has its own figure
        // and does not enter the drawer.
        const double cash_bills = number(mode_total, {"Cash", kDay2.startOfDay()});
        const double cash_in = number(QStringLiteral("select sum(ReceivedAmount) from REHeaderTbl where RegisterName = 'Cash Register' "
                                                     "and VoucherDate >= ? and VoucherDate < ?"), cash_day);
        const double cash_out = number(QStringLiteral("select sum(ReceivedAmount) from PYHeaderTbl where RegisterName = 'Cash Register' "
                                                      "and VoucherDate >= ? and VoucherDate < ?"), cash_day);
        const double petty_in = number(QStringLiteral("select sum(Amount) from PettyCashTbl where Register = 'Cash Receipt' and PCDate >= ? and PCDate < ?"), cash_day);
        const double petty_out = number(QStringLiteral("select sum(Amount) from PettyCashTbl where Register = 'Cash Payment' and PCDate >= ? and PCDate < ?"), cash_day);
        // Both bounds are the moment of the last bill, 16:00, and the figures still cover the
        // whole day. The net cash is 62.60 + 79.03 - 136.76 + 25.50 - 7.25 = 23.12; the labels are
        // expected between the amounts so that each figure is tied to its line.
        QTest::newRow("cash summary of the day closed") << "RptcashTrans.rpt" << Params{{"FromBillDate", closing}, {"ToBillDate", closing}}
            << QStringList{money(number(mode_total, {"Card", kDay2.startOfDay()})), money(cash_bills),
                           money(number(mode_total, {"Credit", kDay2.startOfDay()})), "Total", amount(total_of, span(kDay2, kDay2)),
                           "Cash bills", money(cash_bills), "Add cash receipts", money(cash_in), "Less cash payments", money(cash_out),
                           "Add petty cash receipts", money(petty_in), "Less petty cash payments", money(petty_out), "Net cash",
                           money(cash_bills + cash_in - cash_out + petty_in - petty_out)}
            << QStringList{"40.75", "Total of the day"};
        // The amounts of the four documents without a party. The rows below ask for an empty or
        // blank party, and none of these may come up as a match.
        const QStringList nameless{"9.99", "8.88", "7.77", "6.66"};
        QTest::newRow("customer ledger of no customer") << "CustomerLedger.rpt"
            << Params{{"CustName", ""}, {"CompanyCode", kTolo}, {"FromDate", d1}, {"ToDate", d2}} << QStringList{} << nameless;
        QTest::newRow("supplier ledger of no supplier") << "SupplierLdger.rpt"
            << Params{{"SuppName", ""}, {"CompanyCode", kTolo}, {"FromDate", d1}, {"ToDate", d2}} << QStringList{} << nameless;
        QTest::newRow("outstanding of no customer") << "RptCustomerWiseOutStanding.rpt"
            << Params{{"CompanyCode", kTolo}, {"CustName", ""}, {"FromBillDate", d1}, {"ToBillDate", d2}} << QStringList{} << nameless;
        // A box holding only spaces has to count as empty, here and for the purchases of a blank
        // supplier below.
        QTest::newRow("outstanding of no supplier") << "RptSupplierWiseOutstanding.rpt" << Params{{"CompanyCode", kTolo}, {"SuppName", " "}}
            << QStringList{} << nameless;
        QTest::newRow("covering letter to no customer") << "rptCoveringLetter.rpt"
            << Params{{"CustName", ""}, {"CompanyCode", kTolo}, {"FromBillDate", d1}, {"ToBillDate", d2}} << QStringList{} << nameless;
        QTest::newRow("purchases of a blank supplier") << "rptSupplierWisePurchase.rpt" << both_days + Params{{"SuppName", "  "}}
            << QStringList{} << nameless;
        QTest::newRow("petty cash voucher") << "rptPettyCashVoucher.rpt" << Params{{"PCENum", double(petty_entry)}}
            << QStringList{amount(QStringLiteral("select Amount from PettyCashTbl where PCEnum = ?"), {petty_entry})} << QStringList{};
    }
    void each_figure_is_the_one_the_tables_hold()
    {
        QFETCH(QString, file);
        QFETCH(Params, params);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // The pages are laid out once for the row, and both checks read the same texts.
        const QStringList shown = texts(file, params);
        QString why;
        QVERIFY2(in_order(shown, expected, why), qPrintable(why));
        // contains() compares whole texts, so "Cost" does not object to a longer text with that
        // word in it, and an absent amount is found only where it stands alone.
        for (const QString& a : absent)
            QVERIFY2(!shown.contains(a), qPrintable(QStringLiteral("%1 shown in:\n%2").arg(a, shown.join(QLatin1Char('|')))));
    }

    // A letter listing more bills than a page holds heads each page's list with the columns.
    void a_long_covering_letter_heads_every_page()
    {
        // The report is opened here and not through texts(), because its rows are replaced before
        // it is laid out and its page count is needed too.
        report::ReportPtr r = app.open_report(report::report_path(QStringLiteral("rptCoveringLetter.rpt")));
        for (const auto& [name, value] : Params{{"CustName", "RAVI"}, {"CompanyCode", kTolo}, {"FromBillDate", "2026-03-01"}, {"ToBillDate", "2026-03-31"}})
            r->parameter_fields().get_item_by_name(name).add_current_value(value);
        report::TableRows bills{QStringLiteral("Bills"), {"BillDate", "DocNo", "CustName", "PaymentMode", "BillAmt"}, {}};
        // 120 bills of 10.25 give the total of 1230.00 checked below. Being made here and not
        // inserted, they leave the tables as the other tests expect them.
        for (int i = 1; i <= 120; ++i)
            bills.rows.push_back({QDateTime(kDay1, QTime(9, 0)), i, QStringLiteral("RAVI"), QStringLiteral("Credit"), 10.25});
        // The bills are the table the list runs over; the company and the customer are given
        // beside it, one row each, for the heading of the letter.
        r->use_tables(bills, {{QStringLiteral("Company"), {"Companyname", "CompanyAddress", "PhoneNo"}, {{"PAISE CAFE", "9 Market Road", ""}}},
                              {QStringLiteral("Customer"), {"CustName", "Address", "City"}, {{"RAVI", "", ""}}}});
        const int pages = r->page_count();
        // With at least three pages there is one in the middle, neither first nor last, whose
        // heading is checked as well. On a single page the count below would prove nothing.
        QVERIFY(pages >= 3);
        QCOMPARE(r->page_texts().count(QStringLiteral("Bill No")), pages);
        QVERIFY(r->page_texts().contains(QStringLiteral("1230.00")));
    }

    // A definition with a mistake is refused with a message that names the file and what is
    // wrong; the window keeps what it showed and shows the report again once the file is mended.
    void a_definition_with_a_mistake_is_refused_in_its_window_data()
    {
        // Each row swaps one piece of the real definition for a faulty one. The piece must occur
        // in rptDateWiseSales.rpt exactly as written, spaces included, so reformatting that file
        // means changing these texts too.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("why");
        QTest::newRow("misspelt key") << QByteArray("\"align\": \"right\"") << QByteArray("\"aling\": \"right\"")
                                      << QStringLiteral("has the unknown key \"aling\"");
        QTest::newRow("another format version") << QByteArray("\"format\": \"orbisk-report 1\"") << QByteArray("\"format\": \"orbisk-report 7\"")
                                                << QStringLiteral("\"orbisk-report 7\"");
        // This definition is well formed and has no unknown key; the mistake shows only when the
        // field is compared with the columns of the report's data.
        QTest::newRow("field the query does not give") << QByteArray("\"field\": \"CustName\"") << QByteArray("\"field\": \"CustNmae\"")
                                                       << QStringLiteral("names \"CustNmae\", which its data does not hold");
    }
    void a_definition_with_a_mistake_is_refused_in_its_window()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, why);
        // Sets the folder again because a check that failed in the row before leaves the test
        // early, with the report folder still pointing at its temporary one.
        test::use_source_reports();
        QWidget* w = test::open(QStringLiteral("frmDateWiseSales"));
        child<QDateEdit>(w, QStringLiteral("dtpFromBillDate"))->setDate(kDay1);
        child<QDateEdit>(w, QStringLiteral("dtpToBillDate"))->setDate(kDay2);
        auto* view = child<QPushButton>(w, QStringLiteral("cmdView"));
        auto* viewer = child<report::ReportViewer>(w, QStringLiteral("CrystalActiveXReportViewer1"));
        test::click(view);
        // The report shown before the mistake is the yardstick for both later checks: the same one
        // after the refusal, another one after the repair.
        const report::ReportPtr shown = viewer->report_source();
        QVERIFY(shown);

        QFile src(test::source_reports() + QStringLiteral("/rptDateWiseSales.rpt"));
        QVERIFY(src.open(QIODevice::ReadOnly));
        QByteArray def = src.readAll();
        // Without this a piece that is no longer in the file would be replaced nowhere, and the
        // test would go on with a sound definition.
        QVERIFY(def.contains(from));
        def.replace(from, to);
        QTemporaryDir folder;
        // The copy keeps the name of the real file, because the window looks for the report under
        // that name in the folder set below, and the message must quote it.
        QFile broken(folder.filePath(QStringLiteral("rptDateWiseSales.rpt")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(def);
        // Closing writes out what is still buffered; the window opens the file by itself on the
        // next click and must find it complete.
        broken.close();
        report::set_report_folder(folder.path());
        // Drops earlier messages so that the count after the click is that of this refusal alone:
        // exactly one message, not one for each step that fails.
        test::messages().clear();
        test::click(view);
        QCOMPARE(test::messages().count(), 1);
        const QString said = test::messages().last();
        QVERIFY2(said.startsWith(QStringLiteral("The report file \"rptDateWiseSales.rpt\" cannot be used: ")), qPrintable(said));
        QVERIFY2(said.contains(why), qPrintable(said));
        // A refusal must leave the viewer as it was, with the earlier report still in it and not
        // an empty page.
        QCOMPARE(viewer->report_source(), shown);
        QVERIFY(w->isVisible());

        // Going back to the real folder stands for mending the file. The same window must read the
        // definition again on the next click and not hold on to the refusal.
        test::use_source_reports();
        test::messages().clear();
        test::click(view);
        QVERIFY(test::messages().seen.isEmpty());
        // A different report object shows that the click really opened the report again; the old
        // one still on view would also have given no message.
        QVERIFY(viewer->report_source() != shown);
    }
};

// Supplies main() with the application object that the windows need. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestFigures)
#include "test_figures.moc"
