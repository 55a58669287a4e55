// The paged list model: every row of a query, once each and in the query's order, read a
// few rows at a time, whatever the order's empty values and ties.
#include <QtTest>

#include "fixture.h"
#include "platform/data/paged_model.h"
#include "session/session.h"

using namespace orbisk;

// Opens queries on a small bills table in PagedModel at several page sizes and compares the keys
// it yields with the same rows read in one go by test::rows(). Before each run init() rebuilds the
// eleven bills, so each case starts from the same keys, ties and empty values. The last test
// reuses one model to see what a failed open leaves behind.
class TestPagedModel : public QObject {
    Q_OBJECT

    static QStringList keys_of(data::PagedModel& m)
    {
        // rowCount() covers only the rows fetched so far, so without this just the first page
        // would be compared.
        m.fetch_all();
        QStringList k;
        for (int r = 0; r < m.rowCount(); ++r)
            k << QString::number(m.value(r, QStringLiteral("SalesENum")).toLongLong());
        return k;
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        const QVariant none;
        // Numbers and names with repeats and empty values, so pages end inside ties.
        const QList<QVariantList> bills = {
            {5, "RAVI", "TOLO"}, {none, "asha", "TOLO"}, {2, none, "TOLO"},   {5, "ravi", "ZZZ"},
            {1, "ASHA", "TOLO"}, {none, none, "TOLO"},   {2, "BALU", "TOLO"}, {9, "RAVI", "TOLO"},
            {5, "BALU", "TOLO"}, {2, "asha", "ZZZ"},     {none, "RAVI", "TOLO"},
        };
        // The count is taken before the insert, so the registers run from R0 to R10 and no two
        // bills share one even where number and company repeat.
        for (const QVariantList& b : bills)
            test::insert(QStringLiteral("Sales_Header_Tbl"),
                         {QStringLiteral("DocNo"), QStringLiteral("CustName"), QStringLiteral("CompanyCode"),
                          QStringLiteral("RegisterName")},
                         {b[0], b[1], b[2], QStringLiteral("R%1").arg(test::scalar(QStringLiteral(
                                                                           "select count(*) from Sales_Header_Tbl"))
                                                                           .toInt())});
        open_connection();
    }

    void reads_every_row_in_order_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("same_rows_whole");  // the same rows in the same order, read at once
        QTest::addColumn<int>("rows");
        const QString sel = QStringLiteral("select SalesENum, DocNo, CustName from Sales_Header_Tbl");
        QTest::newRow("no order: key order") << sel << sel + " order by SalesENum" << 11;
        // DocNo is 5 on three bills and empty on three more. The query leaves their order open;
        // the expected one settles it by SalesENum, the key column handed to the model.
        QTest::newRow("by a column with empty values") << sel + " order by DocNo" << sel + " order by DocNo, SalesENum" << 11;
        QTest::newRow("by two such columns") << sel + " order by CustName, DocNo"
                                             << sel + " order by CustName, DocNo, SalesENum" << 11;
        // Two of the eleven bills belong to ZZZ, so nine remain; the condition has to hold on
        // later pages as well as on the first.
        QTest::newRow("within a company") << sel + " where CompanyCode = 'TOLO' order by DocNo asc"
                                          << sel + " where CompanyCode = 'TOLO' order by DocNo, SalesENum" << 9;
        QTest::newRow("an order of its own, by offset") << sel + " order by DocNo desc, SalesENum"
                                                        << sel + " order by DocNo desc, SalesENum" << 11;
        // The query's own limit must cap the whole result at five rows, not each page.
        QTest::newRow("a limit of its own") << sel + " order by SalesENum limit 5" << sel + " order by SalesENum limit 5"
                                            << 5;
    }
    void reads_every_row_in_order()
    {
        QFETCH(QString, query);
        QFETCH(QString, same_rows_whole);
        QFETCH(int, rows);
        QStringList expected;
        for (const QVariantList& r : test::rows(same_rows_whole))
            expected << QString::number(r.value(0).toLongLong());
        // Guards the comparison below: two empty lists would be equal and prove nothing.
        QCOMPARE(expected.size(), rows);
        // A page of 1 ends after every row and so inside every tie; 2 and 3 cut the ties at other
        // places, and 200 takes all the rows at once.
        for (int page : {1, 2, 3, 200}) {
            data::PagedModel m(nullptr, page);
            m.open(db_connection, query, {}, QStringLiteral("SalesENum"));
            // Opening may read one page only. The 5 leaves room for the query with its own limit,
            // whose five rows may arrive together even when the page is 1.
            QVERIFY(m.rowCount() <= std::max(page, 5));
            QCOMPARE(keys_of(m), expected);
            QVERIFY(!m.canFetchMore());
        }
    }

    void a_refused_query_raises_and_leaves_no_rows()
    {
        data::PagedModel m(nullptr, 3);
        // A good query comes first so that the model holds three of the eleven rows when the next
        // open fails.
        m.open(db_connection, QStringLiteral("select SalesENum from Sales_Header_Tbl"), {}, QStringLiteral("SalesENum"));
        QCOMPARE(m.rowCount(), 3);
        QVERIFY_THROWS_EXCEPTION(data::DbError, m.open(db_connection, QStringLiteral("select NoSuchColumn from Sales_Header_Tbl"),
                                                       {}, QStringLiteral("SalesENum")));
        // The earlier rows must go as well, and nothing may be left to fetch, or a view would go
        // on showing and reading the old query.
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(!m.canFetchMore());
    }
};

QTEST_MAIN(TestPagedModel)
#include "test_paged_model.moc"
