// The statements that the lists and the day's reports run over the shop's big tables (bills,
// vouchers, items) are read through an index made for them, on both engines: each window is
// driven as a cashier would, every statement it runs on the table is caught with its values,
// and the engine's own plan for that very statement must name the index (and, for a list,
// need no sort of its rows). A shop of a few rows is read in whatever way the engine likes, so
// the PostgreSQL check asks the planner to shun whole-table reads and sorts while it plans.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "fixture.h"
#include "platform/data/data.h"
#include "platform/data/paged_model.h"
#include "session/RetrieveDialog.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// The day report cases ask for this day alone. arrange puts 338 of the shop's 450 bills on it and
// the other 112 on the day after, so the date range has rows to leave out.
const QDate kDay(2026, 3, 4);

// A statement as it was run: the text still has its ? marks, and params holds the values in their
// order. plan_of needs both, since it binds the same values to the same text again.
struct Caught {
    QString sql;
    QVariantList params;
};

// Catches the statements run while it lives.
class Catch {
public:
    // The callback holds this, so a Catch must stay where it was made and be neither copied nor
    // moved. The destructor hands over an empty callback before caught goes away.
    Catch()
    {
        data::watch_statements([this](const QString& sql, const QVariantList& params) { caught << Caught{sql, params}; });
    }
    ~Catch() { data::watch_statements({}); }
    QList<Caught> caught;
};

// The engine's plan of a statement, one line per step.
QStringList plan_of(const Caught& c)
{
    // Plain explain only plans, so the caught statement is not run a second time. The two engines
    // lay out their answer differently: PostgreSQL gives one text column per row, while SQLite
    // puts the readable step in the last column, after its numbers.
    QStringList lines;
    if (test::is_postgres()) {
        for (const QVariantList& r : test::rows(QStringLiteral("explain ") + c.sql, c.params))
            lines << r.value(0).toString();
    } else {
        for (const QVariantList& r : test::rows(QStringLiteral("explain query plan ") + c.sql, c.params))
            lines << r.value(r.size() - 1).toString();
    }
    return lines;
}

// Every list page read on: the models of the window's views read to their ends.
void read_every_page(QWidget* w)
{
    // A page after the first may be read by a differently worded statement, with a condition on
    // where the last page ended. Reading to the end gets those statements caught and their plans
    // checked too. Models of another kind fail the cast and are passed over.
    for (auto* view : w->findChildren<QAbstractItemView*>())
        if (auto* m = qobject_cast<data::PagedModel*>(view->model()))
            m->fetch_all();
    for (auto* box : w->findChildren<QComboBox*>())
        if (auto* m = qobject_cast<data::PagedModel*>(box->model()))
            m->fetch_all();
}

void set_date(QWidget* w, const QString& name, const QDate& d) { child<QDateEdit>(w, name)->setDate(d); }

void set_box(QWidget* w, const QString& name, const QString& text)
{
    // An editable box takes any text, whether or not its list holds it. A fixed box can only
    // choose an entry the model has already read: findText gives -1 for a missing one, and
    // setCurrentIndex(-1) then leaves the box with no choice and reports nothing.
    auto* c = child<QComboBox>(w, name);
    if (c->isEditable())
        c->setEditText(text);
    else
        c->setCurrentIndex(c->findText(text));
}

}  // namespace

// Each data row names a case to drive, a pattern for the statements that matter, and the index
// their plans must name. The test fills the shop, drives the window under a Catch, and only
// afterwards asks the engine for the plans.
class TestQueryPlans : public QObject {
    Q_OBJECT

    // A shop whose lists run to several pages: bills of two customers over two days, open
    // and settled table orders, receipts and payments, and items.
    static void arrange()
    {
        data::ConnectionPtr c = test::db();
        // One transaction spans the whole fill, over two thousand single inserts, so they are
        // committed once and not row by row.
        data::Transaction tx(c);
        for (int i = 1; i <= 450; ++i) {
            // Every third bill is a table order, and the remainders spread the other values. Bill
            // 15 is an open order of table T1 for RAVI TRADERS on kDay, paid by Credit; bill 12 is
            // a closed order of T5 for COUNTERSALES on the next day, paid in Cash. That makes 75
            // open orders and 75 closed ones.
            const bool table = i % 3 == 0;
            c->insert(QStringLiteral("Sales_Header_Tbl"),
                      {"CompanyCode", "RegisterName", "DocNo", "CustName", "BillDate", "BillAmt", "PaymentMode", "SONo",
                       "TableStatus"},
                      {QStringLiteral("TOLO"), QStringLiteral("Sales Register"), i,
                       i % 2 ? QStringLiteral("RAVI TRADERS") : QStringLiteral("COUNTERSALES"),
                       QDateTime(i % 4 ? kDay : kDay.addDays(1), QTime(9, 0)), 10.0 * i, i % 5 ? QStringLiteral("Cash") : QStringLiteral("Credit"),
                       table ? QVariant(QStringLiteral("T%1").arg(i % 7)) : QVariant(),
                       table ? QVariant(i % 2 ? QStringLiteral("Open") : QStringLiteral("Close")) : QVariant()});
            for (const char* head : {"REHeaderTbl", "PYHeaderTbl"})
                c->insert(QString::fromLatin1(head), {"CompanyCode", "RegisterName", "VoucherNo", "VoucherDate", "CustomerName", "ReceivedAmount"},
                          {QStringLiteral("TOLO"), QStringLiteral("Cash Register"), i, kDay, QStringLiteral("RAVI TRADERS"), 5.0});
            c->insert(QStringLiteral("ProductTbl"), {"ProdCode", "ProdName", "MRP", "CompanyCode"},
                      {QStringLiteral("S%1").arg(i), QStringLiteral("PART %1").arg(i, 3, 10, QLatin1Char('0')), 5.0, QStringLiteral("TOLO")});
            // The 450 items share 150 types, TYPE 0 to TYPE 149, three items to each, so a
            // distinct list of types has repeats to drop. Names and codes are different for every
            // item.
            c->insert(QStringLiteral("CustomerProductList"), {"ProdCode", "ProdName", "ProdType", "MRP", "CompanyCode"},
                      {QStringLiteral("C%1").arg(i), QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("TYPE %1").arg(i % 150), 12.5, QStringLiteral("TOLO")});
        }
        // COUNTERSALES gets no row here. It stands only on the bills, and the customer-wise window
        // is expected to read its names from those.
        c->insert(QStringLiteral("CustomerTbl"), {"CustName", "CompanyCode"}, {QStringLiteral("RAVI TRADERS"), QStringLiteral("TOLO")});
        c->insert(QStringLiteral("SupplierTbl"), {"SuppName", "CompanyCode"}, {QStringLiteral("MILK DAIRY"), QStringLiteral("TOLO")});
        for (int i = 1; i <= 30; ++i)
            c->insert(QStringLiteral("Purchase_Header_Tbl"), {"CompanyCode", "RegisterName", "DocNo", "SuppName", "BillNo", "BillDate", "BillAmt"},
                      {QStringLiteral("TOLO"), QStringLiteral("Purchase Register"), i, QStringLiteral("MILK DAIRY"),
                       QStringLiteral("M-%1").arg(i), kDay, 20.0});
        // The other company's rows outnumber the shop's by 20000 to 450 in the larger tables. Its
        // bills fall on nine days from 1 March, 2222 of them on kDay itself, so a date alone picks
        // out far more rows than company and date together.
        if (test::is_postgres()) {
            // A server plans by what it knows of the rows (its vacuum gathers it in a shop): among
            // many more rows of other companies, the company's few are worth an index of their own.
            c->execute(QStringLiteral("insert into Sales_Header_Tbl (CompanyCode, RegisterName, DocNo, CustName, BillDate, BillAmt) "
                                      "select 'ZZZ', 'Other Register', g, 'ELSEWHERE ' || (g % 500), "
                                      "timestamp '2026-03-01 10:00' + (g % 9) * interval '1 day', 1 from generate_series(1, 20000) g"));
            // This must follow the insert of the other company's bills, because it takes their
            // SalesENum from the table: three lines for each, 60000 in all. The shop's own bills
            // get no detail lines, which is enough for a test that looks at plans and not at
            // figures.
            c->execute(QStringLiteral("insert into Sales_Details_Tbl (SalesENum, ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, "
                                      "ProdAmt) select SalesENum, cast(g as varchar), 'Z', 'ZED', 1, 1, 1 from Sales_Header_Tbl "
                                      "cross join generate_series(1, 3) g where CompanyCode <> 'TOLO'"));
            for (const char* head : {"REHeaderTbl", "PYHeaderTbl"})
                c->execute(QStringLiteral("insert into %1 (CompanyCode, RegisterName, VoucherNo, VoucherDate, CustomerName, "
                                          "ReceivedAmount) select 'ZZZ', 'Cash Register', g, date '2026-03-04', 'ELSEWHERE', 1 "
                                          "from generate_series(1, 20000) g")
                               .arg(QString::fromLatin1(head)));
            c->execute(QStringLiteral("insert into CustomerProductList (ProdCode, ProdName, ProdType, MRP, CompanyCode) "
                                      "select 'Z' || g, 'ZED ' || g, 'TYPE ' || (g % 40), 1, 'ZZZ' from generate_series(1, 20000) g"));
            c->execute(QStringLiteral("insert into ProductTbl (ProdCode, ProdName, MRP, CompanyCode) "
                                      "select 'Z' || g, 'ZED ' || g, 1, 'ZZZ' from generate_series(1, 20000) g"));
            // A hundred suppliers with 200 bills each, beside the shop's single supplier with 30.
            c->execute(QStringLiteral("insert into Purchase_Header_Tbl (CompanyCode, RegisterName, DocNo, SuppName, BillNo, BillAmt) "
                                      "select 'ZZZ', 'Purchase Register', g, 'FAR ' || (g % 100), 'F-' || g, 1 "
                                      "from generate_series(1, 20000) g"));
        }
        // The statistics are gathered only after every row is in. Taken earlier, they would
        // describe tables without these rows, and the planner would weigh its indexes by the wrong
        // sizes.
        tx.commit();
        // An SQLite file knows nothing of its rows unless told; the server is told here.
        if (test::is_postgres())
            c->execute(QStringLiteral("analyze"));
    }

    // Drives the window of a case; the statements it runs are caught meanwhile.
    static void drive(const QString& what)
    {
        // These three reports are driven alike: the same day as both ends of the range, then View.
        // Only the payment mode report needs one more choice before it is run.
        if (what == QLatin1String("sales register") || what == QLatin1String("payment mode") ||
            what == QLatin1String("product sales")) {
            const QString window = what == QLatin1String("sales register") ? QStringLiteral("frmDateWiseSales")
                                   : what == QLatin1String("payment mode") ? QStringLiteral("frmpaymentmodewise")
                                                                           : QStringLiteral("frmSalesProductWiseAll");
            QWidget* w = test::open(window);
            set_date(w, QStringLiteral("dtpFromBillDate"), kDay);
            set_date(w, QStringLiteral("dtpToBillDate"), kDay);
            if (what == QLatin1String("payment mode"))
                set_box(w, QStringLiteral("cmbPaymentMode"), QStringLiteral("Credit"));
            test::click(child<QPushButton>(w, QStringLiteral("cmdView")));
        } else if (what == QLatin1String("receipt bills")) {
            QWidget* w = test::open(QStringLiteral("frmReceipt"));
            test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
            // The name is put in while the party box has the focus, and the focus then moves to
            // the first bill box. These are the steps by which a party's bills come to be listed,
            // so their order matters; the payment window below is driven the same way.
            auto* party = child<QComboBox>(w, QStringLiteral("cmbCustomerName"));
            test::focus(party);
            party->setEditText(QStringLiteral("RAVI TRADERS"));
            test::focus(child<QComboBox>(w, QStringLiteral("cmbBillNo(0)")));
            read_every_page(w);
        } else if (what == QLatin1String("payment bills")) {
            QWidget* w = test::open(QStringLiteral("frmPayment"));
            test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
            auto* party = child<QComboBox>(w, QStringLiteral("cmbCustomerName"));
            test::focus(party);
            party->setEditText(QStringLiteral("MILK DAIRY"));
            test::focus(child<QComboBox>(w, QStringLiteral("cmbBillNo(0)")));
            read_every_page(w);
        } else if (what == QLatin1String("product lists")) {
            read_every_page(test::open(QStringLiteral("frmCryProductWiseSales")));
        } else if (what == QLatin1String("customer-wise sales")) {
            QWidget* w = test::open(QStringLiteral("FrmCustomerWiseSales"));
            // The names are read to their end before one is chosen, so that COUNTERSALES can be
            // found even if it is not among the first rows. The page statements caught here also
            // serve the case that checks the names on the bills.
            read_every_page(w);
            set_box(w, QStringLiteral("cmbCustomerName"), QStringLiteral("COUNTERSALES"));
            test::click(child<QPushButton>(w, QStringLiteral("CmdView")));
        } else if (what == QLatin1String("open table orders") || what == QLatin1String("all table orders")) {
            QWidget* w = test::open(QStringLiteral("Dialog_RetriveTbl"));
            // The open orders are what the window is expected to list when it opens; the other
            // case switches to all orders first. Statements of the first listing are caught in
            // both cases, and the patterns tell them apart.
            if (what == QLatin1String("all table orders"))
                test::click(child<QAbstractButton>(w, QStringLiteral("optAllStatus")));
            read_every_page(w);
        } else if (what == QLatin1String("receipt list") || what == QLatin1String("payment list")) {
            QWidget* w = test::open(what == QLatin1String("receipt list") ? QStringLiteral("DialogREList")
                                                                           : QStringLiteral("Dialoag_PYList"));
            read_every_page(w);
        } else if (what == QLatin1String("supplier products")) {
            QWidget* w = test::open(QStringLiteral("FrmSupplierProduct"));
            // The list as it opens, and again after Add empties the search box.
            test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
        } else if (what == QLatin1String("product list")) {
            read_every_page(test::open(QStringLiteral("DialogViewProducts")));
        } else {
            // QFAIL returns from drive only, so the test that called it still goes on to its own
            // checks. A new data row with a new name in its first column needs a branch above.
            QFAIL(qPrintable(QStringLiteral("no such case: ") + what));
        }
        // The caller's Catch is still alive here, so a statement run while the window settles is
        // caught as well.
        test::settle();
    }

private slots:
    void initTestCase()
    {
        test::init_test_process();
        test::use_source_reports();
    }
    // Runs before each data row, so every case starts from a fresh database even when several rows
    // drive the same window. The rows themselves are put in by the test, not here.
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::messages().clear();
    }
    void cleanup()
    {
        test::close_windows();
        // The planner settings made by the test last as long as the session. QtTest calls cleanup
        // even when a check has ended the test early, so the next case's window never runs under
        // them.
        if (test::is_postgres())
            test::execute(QStringLiteral("reset all"));
    }

    // The statement column is a regular expression searched for anywhere in the SQL, so a literal
    // ?, dot or bracket has to be escaped. The index column is put into a pattern too, which lets
    // a row accept either of two indexes, provided they stand in a group.
    void each_list_and_days_report_reads_through_its_index_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("statement");  // what the statements to check hold (a pattern)
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("ordered");  // read in the index's order, no sort
        // Shared by the three day reports. It picks the statements that filter the bills by
        // company and by a first day; their rows may be sorted afterwards, hence false in the last
        // column.
        const QString day_bills = QStringLiteral("SHT\\.CompanyCode = \\? and SHT\\.BillDate >= \\?");
        QTest::newRow("a day's sales register") << "sales register" << day_bills << "ix_Sales_Header_Company_BillDate" << false;
        QTest::newRow("a day's payment mode report") << "payment mode" << day_bills << "ix_Sales_Header_Company_BillDate" << false;
        QTest::newRow("a day's product sales") << "product sales" << day_bills << "ix_Sales_Header_Company_BillDate" << false;
        QTest::newRow("a customer's bills in the receipt")
            << "receipt bills" << "from Sales_Header_Tbl where CompanyCode = \\? and CustName = \\?"
            << "ix_Sales_Header_Company_CustName_DocNo" << true;
        QTest::newRow("a supplier's bills in the payment")
            << "payment bills" << "from Purchase_Header_Tbl where CompanyCode = \\? and SuppName = \\?"
            << "ix_Purchase_Header_Company_SuppName_DocNo" << true;
        QTest::newRow("the item types of the product-wise report")
            << "product lists" << "distinct ProdType from CustomerProductList" << "ix_CustomerProductList_Company_ProdType" << true;
        QTest::newRow("the item names of the product-wise report")
            << "product lists" << "distinct ProdName from CustomerProductList"
            << "(?:ix_CustomerProductList_Company_ProdName_Code|ux_CustomerProductList_Company_ProdName)" << true;
        QTest::newRow("the item codes of the product-wise report")
            << "product lists" << "distinct ProdCode from CustomerProductList" << "ix_CustomerProductList_Company_ProdCode" << true;
        QTest::newRow("a customer's sales by date")
            << "customer-wise sales" << "SHT\\.CustName = \\?.* order by SHT\\.BillDate" << "ix_Sales_Header_CustName_BillDate" << true;
        // Two forms are accepted: a statement that ends with the order by, and the same one
        // wrapped as R and narrowed to a batch of keys, such as "in (?,?,?)". The closing $ leaves
        // out statements that go on in any other way.
        QTest::newRow("a customer's sales by entry")
            << "customer-wise sales" << "SHT\\.CustName = \\?.* order by SHT\\.SalesENum(\\) R where R\\.SalesENum in \\([?,]+\\))?$"
            << "(ix_Sales_Header_CustName|Sales_Header_Tbl_pkey)" << true;  // (or the key of a batch's bills)
        QTest::newRow("the names on the bills") << "customer-wise sales" << "distinct\\(?CustName\\)? from Sales_Header_Tbl"
                                                << "ix_Sales_Header_CustName" << true;
        // The status is looked for as a literal in the SQL, not as a bound value, so the pattern
        // can tell this list from that of all orders.
        QTest::newRow("open table orders") << "open table orders" << "TableStatus='Open' .*order by SONO"
                                           << "ix_Sales_Header_TableStatus_SONo" << true;
        // The first page has no where, and later pages may begin theirs with a bracket and SONO. A
        // statement that filters on TableStatus fits neither form, so the open orders read when
        // the window opens are not checked against this index.
        QTest::newRow("all table orders") << "all table orders" << "^select \\* from Sales_Header_Tbl( where \\(SONO .*)? order by SONO, SalesENum"
                                          << "ix_Sales_Header_SONo" << true;
        QTest::newRow("the receipt list") << "receipt list" << "from REHeaderTbl where CompanyCode = \\?"
                                          << "ix_REHeader_Company_RETrackNo" << true;
        QTest::newRow("the payment list") << "payment list" << "from PYHeaderTbl where CompanyCode = \\?"
                                          << "ix_PYHeader_Company_RETrackNo" << true;
        QTest::newRow("the supplier products") << "supplier products" << "^select ProdENum, ProdCode, ProdName from ProductTbl where CompanyCode = \\?"
                                               << "ix_ProductTbl_Company_ProdENum" << true;
        // What follows the company filter must be a further condition, a closing bracket or the
        // order by, so a statement that ends right after the filter is not taken for a page of the
        // list.
        QTest::newRow("the product list") << "product list" << "from CustomerProductList where CompanyCode = \\?( and|\\)| order)"
                                          << "ix_CustomerProductList_Company_ProdENum" << true;
    }
    void each_list_and_days_report_reads_through_its_index()
    {
        QFETCH(QString, what);
        QFETCH(QString, statement);
        QFETCH(QString, index);
        QFETCH(bool, ordered);
        // The shop is filled before the Catch exists, so none of these inserts are among the
        // statements looked at.
        arrange();
        QList<Caught> caught;
        {
            // The list is copied out before the Catch ends, and the plans are asked for after
            // that. The explain statements therefore never add themselves to what is being
            // checked.
            Catch c;
            drive(what);
            caught = c.caught;
        }
        QCOMPARE(test::messages().texts(), QStringList());
        const QRegularExpression holds(statement, QRegularExpression::CaseInsensitiveOption);
        // Set only once the window has been driven, so its own statements ran under the usual
        // settings. The switches make whole reads and sorts look very costly but do not forbid
        // them: where no index fits, the plan still shows them and the checks below fail.
        if (test::is_postgres()) {
            // The few rows here would be read whole and sorted; a shop's many rows are not.
            test::execute(QStringLiteral("set enable_seqscan = off"));
            test::execute(QStringLiteral("set enable_sort = off"));
        }
        // Counts the statements that matched. Without it, a window whose SQL was reworded would
        // match nothing, and the case would pass with no plan checked.
        int checked = 0;
        for (const Caught& c : std::as_const(caught)) {
            if (!holds.match(c.sql).hasMatch())
                continue;
            ++checked;
            const QStringList plan = plan_of(c);
            const QString text = plan.join(u'\n');
            // An underscore counts as part of a word, so the bounds make the name match whole:
            // ix_Sales_Header_CustName is not found inside ix_Sales_Header_CustName_BillDate.
            const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(index), QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(named.match(text).hasMatch(), qPrintable(c.sql + QStringLiteral("\n") + text));
            if (ordered) {
                // Knows both engines' words for a sort: SQLite's temporary b-tree for an order by
                // or distinct, and PostgreSQL's Sort or Incremental Sort step. The latter must
                // begin a line, after any indent and arrow, so the word elsewhere in a condition
                // does not count. The multiline option makes ^ match at each step of the joined
                // plan.
                static const QRegularExpression sort(QStringLiteral("(TEMP B-TREE FOR (RIGHT PART OF )?(ORDER BY|DISTINCT)|^\\s*(->\\s*)?(Incremental )?Sort\\b)"),
                                                     QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
                QVERIFY2(!sort.match(text).hasMatch(), qPrintable(c.sql + QStringLiteral("\n") + text));
            }
        }
        QVERIFY2(checked > 0, qPrintable(QStringLiteral("no statement of the window holds ") + statement));
    }
};

// The test class is declared in this .cpp, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestQueryPlans)
#include "test_query_plans.moc"
