// The data layer against a real database on the engine of this run.
#include <QtTest>

#include "fixture.h"
#include "platform/data/data.h"
#include "session/session.h"

using namespace orbisk;
using data::DbError;
using data::Recordset;

class TestData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::init_test_process(); }
    void init() { test::reset_database(); test::sign_in(); }

    void insert_returns_the_key_of_its_own_row()
    {
        // Two bills with the same register and number: each insert knows its own key.
        Recordset rs;
        rs.open(QStringLiteral("select * from Purchase_Header_Tbl where 1 = 0"), db_connection);
        rs.add_new();
        rs.set(QStringLiteral("RegisterName"), QStringLiteral("Purchase Register"));
        rs.set(QStringLiteral("DocNo"), 7);
        rs.set(QStringLiteral("SuppName"), QStringLiteral("FIRST"));
        rs.update();
        const qint64 first = rs.field(QStringLiteral("PurchaseENum")).toLongLong();
        rs.add_new();
        rs.set(QStringLiteral("RegisterName"), QStringLiteral("Purchase Register"));
        rs.set(QStringLiteral("DocNo"), 7);
        rs.set(QStringLiteral("SuppName"), QStringLiteral("SECOND"));
        rs.update();
        const qint64 second = rs.field(QStringLiteral("PurchaseENum")).toLongLong();
        QVERIFY(first > 0);
        QVERIFY(second != first);
        QCOMPARE(test::scalar(QStringLiteral("select SuppName from Purchase_Header_Tbl where PurchaseENum = ?"), {first})
                     .toString(),
                 QStringLiteral("FIRST"));
        QCOMPARE(test::scalar(QStringLiteral("select SuppName from Purchase_Header_Tbl where PurchaseENum = ?"), {second})
                     .toString(),
                 QStringLiteral("SECOND"));
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from Purchase_Header_Tbl where DocNo = 7")).toInt(), 2);
        const qint64 direct = db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")},
                                                    {QStringLiteral("ANNA")});
        QCOMPARE(test::scalar(QStringLiteral("select CustName from CustomerTbl where CustENum = ?"), {direct}).toString(),
                 QStringLiteral("ANNA"));
    }

    void bound_text_comes_back_byte_exact()
    {
        const QString nasty = QStringLiteral("O'Brien \"quoted\" ; drop table CustomerTbl; -- %_ \\ é ₹");
        const qint64 key = db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {nasty});
        Recordset rs;
        rs.open(QStringLiteral("select * from CustomerTbl where CustName = ?"), db_connection, {nasty});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(QStringLiteral("CustName")), nasty);
        QCOMPARE(rs.field(QStringLiteral("custenum")).toLongLong(), key);  // names match in any letter case
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(), 1);
    }

    void null_reads_as_no_value()
    {
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName"), QStringLiteral("OpBal")},
                              {QStringLiteral("NOBAL"), QVariant()});
        Recordset rs;
        rs.open(QStringLiteral("select OpBal, CustName from CustomerTbl"), db_connection);
        QVERIFY(!rs.field(QStringLiteral("OpBal")).isValid());
        QCOMPARE(rs.field(1).toString(), QStringLiteral("NOBAL"));
        rs.close();
        QCOMPARE(rs.state(), data::State::Closed);
    }

    void empty_result_is_eof_with_count_zero()
    {
        Recordset rs;
        rs.open(QStringLiteral("select * from CustomerTbl where CustName = ?"), db_connection, {QStringLiteral("NONE")});
        QVERIFY(rs.eof());
        QCOMPARE(rs.record_count(), 0);
    }

    void names_compare_ignoring_case()
    {
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("VEG")});
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl where CustName = ?"), {QStringLiteral("veg")})
                     .toInt(),
                 1);
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl where CustName like ?"), {QStringLiteral("v%")})
                     .toInt(),
                 1);
    }

    void update_and_delete_by_key()
    {
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("A")});
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("B")});
        Recordset rs;
        rs.open(QStringLiteral("select * from CustomerTbl order by CustName"), db_connection);
        rs.set(QStringLiteral("CustName"), QStringLiteral("A2"));
        rs.update();
        rs.move_next();
        rs.delete_current();
        rs.move_next();
        QVERIFY(rs.eof());
        QCOMPARE(test::rows(QStringLiteral("select CustName from CustomerTbl")).size(), 1);
        QCOMPARE(test::scalar(QStringLiteral("select CustName from CustomerTbl")).toString(), QStringLiteral("A2"));
    }

    void update_of_a_vanished_row_says_so()
    {
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("GONE")});
        Recordset rs;
        rs.open(QStringLiteral("select * from CustomerTbl"), db_connection);
        test::execute(QStringLiteral("delete from CustomerTbl"));
        rs.set(QStringLiteral("CustName"), QStringLiteral("BACK"));
        try {
            rs.update();
            QFAIL("the update of a vanished row succeeded");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::RowVanished);
        }
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(), 0);
    }

    void dates_and_times_survive()
    {
        const QDateTime when(QDate(2026, 3, 5), QTime(18, 42, 7));
        Recordset rs;
        rs.open(QStringLiteral("select * from Sales_Header_Tbl where 1 = 0"), db_connection);
        rs.add_new();
        rs.set(QStringLiteral("RegisterName"), QStringLiteral("Sales Register"));
        rs.set(QStringLiteral("DocNo"), 1);
        rs.set(QStringLiteral("BillDate"), when);
        rs.set(QStringLiteral("BillAmt"), 94.5);
        rs.update();
        Recordset back;
        back.open(QStringLiteral("select BillDate, BillAmt from Sales_Header_Tbl where BillDate >= ?"), db_connection,
                  {QDateTime(QDate(2026, 3, 5), QTime(0, 0))});
        QVERIFY(!back.eof());
        QCOMPARE(data::to_datetime(back.field(0)), when);
        QCOMPARE(back.number(QStringLiteral("BillAmt")), 94.5);
    }

    void transaction_rolls_back_unless_committed()
    {
        {
            data::Transaction tx(db_connection);
            db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("LOST")});
        }
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(), 0);
        {
            data::Transaction tx(db_connection);
            db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("KEPT")});
            tx.commit();
        }
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(), 1);
    }

    void a_failed_inner_unit_undoes_the_outer_one()
    {
        const auto count = [] { return test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(); };
        try {
            data::Transaction outer(db_connection);
            db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("BEFORE")});
            {
                data::Transaction inner(db_connection);
                db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("INNER")});
            }  // not committed
            db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("AFTER")});
            outer.commit();
            QFAIL("the outer unit committed although a part of it was undone");
        } catch (const DbError&) {
        }
        QCOMPARE(count(), 0);
        // The connection is usable again afterwards.
        data::Transaction next(db_connection);
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("NEXT")});
        next.commit();
        QCOMPARE(count(), 1);
    }

    void failure_raises_the_driver_text()
    {
        try {
            db_connection->execute(QStringLiteral("select * from NoSuchTable"));
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY(!e.text().isEmpty());
        }
    }

    void duplicate_key_is_told_apart()
    {
        db_connection->insert(QStringLiteral("Sales_Header_Tbl"), {QStringLiteral("RegisterName"), QStringLiteral("DocNo")},
                              {QStringLiteral("Sales Register"), 5});
        try {
            db_connection->insert(QStringLiteral("Sales_Header_Tbl"), {QStringLiteral("RegisterName"), QStringLiteral("DocNo")},
                                  {QStringLiteral("Sales Register"), 5});
            QFAIL("a second bill with the same number was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Duplicate);
        }
    }
};

QTEST_MAIN(TestData)
#include "test_data.moc"
