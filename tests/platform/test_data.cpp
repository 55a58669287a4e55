// The data layer against a real database on the engine of this run.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>
#include <QtTest>

#include "fixture.h"
#include "platform/data/data.h"
#include "platform/report/report.h"
#include "session/session.h"

using namespace orbisk;
using data::DbError;
using data::Recordset;

namespace {

// Counts through the test helper and not through db_connection. The tests that end the program's
// server process rely on this, since they must still be able to count afterwards.
int customers() { return test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(); }

void add_customer(const QString& name)
{
    // Goes through the program's connection, so the row belongs to whatever Transaction is open on
    // it; with none open it is kept at once. A refusal arrives as a DbError.
    db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {name});
}

// A trigger on the test database that refuses a customer of that name: on SQLite by
// ending the whole transaction (as a full disk can), on PostgreSQL with an error.
void refuse_customer(const QString& name)
{
    // The name is pasted into the trigger's text between apostrophes, so it must not contain one
    // itself.
    if (test::is_postgres()) {
        // "or replace" is needed because allow_customers() drops only the trigger; the function
        // stays behind and a later call meets it again.
        test::execute(QStringLiteral("create or replace function orbisk_refuse() returns trigger as $f$ begin "
                                     "raise exception 'refused by the test'; end $f$ language plpgsql"));
        test::execute(QStringLiteral("create trigger refuse_customer before insert on CustomerTbl for each row "
                                     "when (new.CustName = '%1') execute function orbisk_refuse()")
                          .arg(name));
    } else {
        test::execute(QStringLiteral("create trigger refuse_customer before insert on CustomerTbl for each row "
                                     "when new.CustName = '%1' begin select raise(rollback, 'refused by the test'); end")
                          .arg(name));
    }
}
void allow_customers()
{
    // PostgreSQL wants the table named when a trigger is dropped, and SQLite does not accept it.
    // "if exists" lets cleanup() call this after tests that never made the trigger.
    if (test::is_postgres())
        test::execute(QStringLiteral("drop trigger if exists refuse_customer on CustomerTbl"));
    else
        test::execute(QStringLiteral("drop trigger if exists refuse_customer"));
}

// The server process of the program's connection.
qint64 backend_of(const data::ConnectionPtr& c) { return c->scalar(QStringLiteral("select pg_backend_pid()")).toLongLong(); }

}  // namespace

// The tests play two sessions against each other: db_connection is the program's, and the test
// helpers work beside it to look at results, hold locks or end its server process. QFAIL returns
// and does not throw, so inside a try block it is not caught by the handler below; it ends the
// test, and an open Transaction is rolled back on the way out.
class TestData : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    // Writes the definition to one fixed file name, so each call overwrites the definition of the
    // call before it.
    report::ReportPtr open_report(const QByteArray& json)
    {
        QFile f(tmp.filePath(QStringLiteral("reading.rpt")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(json);
        // Closing flushes the text to disk; the report is opened from the file by name and would
        // otherwise find it short or empty.
        f.close();
        // Static, so that one Application is made at the first call, serves the later ones and
        // outlives the reports the tests hold.
        static report::Application app;
        return app.open_report(tmp.filePath(QStringLiteral("reading.rpt")));
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init() { test::reset_database(); test::sign_in(); }
    // Runs even when a test returned early, so a refusing trigger cannot stay on the customers
    // table and disturb the next test.
    void cleanup() { allow_customers(); }

    // ------------------------------------------------------------------ transactions are real

    void a_unit_the_engine_ended_is_known_as_ended()
    {
        refuse_customer(QStringLiteral("BAD"));
        // The second round repeats the same failure on the same connection: it passes only if the
        // first one left no half-open unit behind.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                data::Transaction tx(db_connection);
                add_customer(QStringLiteral("FIRST"));
                // This insert throws, so control leaves the block at once and tx is destroyed
                // without a commit.
                add_customer(QStringLiteral("BAD"));
                add_customer(QStringLiteral("AFTER"));
                tx.commit();
                QFAIL("a refused unit committed");
            } catch (const DbError& e) {
                QVERIFY2(e.text().contains(QStringLiteral("refused by the test")), qPrintable(e.text()));
            }
            QCOMPARE(customers(), 0);
            // On SQLite the engine has already ended the transaction by itself. The connection has
            // to notice that, or the next Transaction would join a unit that no longer exists.
            QVERIFY(!db_connection->in_transaction());
        }
        // The next unit is a real one: rolled back, it leaves nothing ...
        {
            // The block is there for its closing brace: tx goes out of scope uncommitted, and that
            // is what rolls the row back.
            data::Transaction tx(db_connection);
            add_customer(QStringLiteral("UNDONE"));
        }
        QCOMPARE(customers(), 0);
        // ... and committed, it is kept whole.
        data::Transaction tx(db_connection);
        add_customer(QStringLiteral("ONE"));
        add_customer(QStringLiteral("TWO"));
        tx.commit();
        QCOMPARE(customers(), 2);
    }

    void a_unit_that_goes_on_after_a_failure_keeps_nothing()
    {
        // The engine or the driver ended the unit at the failure; what follows it in the
        // same unit must not be kept on its own.
        refuse_customer(QStringLiteral("BAD"));
        try {
            data::Transaction tx(db_connection);
            add_customer(QStringLiteral("FIRST"));
            // The inner handler swallows the failure while tx is still alive, as a caller would
            // that carries on regardless.
            try {
                add_customer(QStringLiteral("BAD"));
                QFAIL("the refused customer was added");
            } catch (const DbError&) {
            }
            // On SQLite the transaction is gone by now, so a plain insert here would be kept on
            // its own and the count below would be 1. Either this call or the commit may throw;
            // the outer handler accepts both.
            add_customer(QStringLiteral("AFTER"));
            tx.commit();
            QFAIL("a unit with a failed part committed");
        } catch (const DbError&) {
        }
        QCOMPARE(customers(), 0);
        QVERIFY(!db_connection->in_transaction());
        data::Transaction tx(db_connection);
        add_customer(QStringLiteral("NEXT"));
        tx.commit();
        QCOMPARE(customers(), 1);
    }

    void a_full_disk_ends_the_unit_and_the_next_one_is_real()
    {
        if (test::is_postgres())
            QSKIP("the page limit is SQLite's");
        // The program's connection may grow the file by a few pages only.
        const int pages = db_connection->scalar(QStringLiteral("pragma page_count")).toInt();
        // SQLite applies this limit to the connection that sets it, so the test helpers are not
        // held by it. With 40 pages in the file, for example, the program's connection could grow
        // it to 42.
        db_connection->execute(QStringLiteral("pragma max_page_count = %1").arg(pages + 2));
        // Twenty names of this size come to about 120,000 characters, while two pages of SQLite's
        // default 4,096 bytes hold 8,192 bytes.
        const QString big(6000, QLatin1Char('x'));
        try {
            data::Transaction tx(db_connection);
            // A small row that fits under the limit. The count of 0 below shows that it is undone
            // along with the large one that failed.
            add_customer(QStringLiteral("FIRST"));
            // The number at the end keeps the names different from one another.
            for (int i = 0; i < 20; ++i)
                add_customer(big + QString::number(i));
            tx.commit();
            QFAIL("a unit larger than the disk committed");
        } catch (const DbError& e) {
            // SQLite words this error as "database or disk is full"; looking for "full" tells it
            // from any other failure that would also land here.
            QVERIFY2(e.text().contains(QStringLiteral("full")), qPrintable(e.text()));
        }
        QCOMPARE(customers(), 0);
        {
            data::Transaction tx(db_connection);
            add_customer(QStringLiteral("UNDONE"));
        }
        QCOMPARE(customers(), 0);
        // The limit would otherwise still hold for this connection, and the commit that follows
        // has to succeed.
        db_connection->execute(QStringLiteral("pragma max_page_count = 1073741823"));
        data::Transaction tx(db_connection);
        add_customer(QStringLiteral("ONE"));
        tx.commit();
        QCOMPARE(customers(), 1);
    }

    // ------------------------------------------------------------------ a lost connection heals

    void a_lost_connection_is_opened_again()
    {
        if (!test::is_postgres())
            QSKIP("an embedded database has no server connection to lose");
        const data::ConnectionPtr held = db_connection;
        // The process number is taken while the connection still works; it names the process to
        // end and is compared with the new one later.
        const qint64 before = backend_of(held);
        // Sent from the helpers' side, since the program's connection cannot be used to watch its
        // own end. A true result says only that the signal was sent.
        QVERIFY(test::scalar(QStringLiteral("select pg_terminate_backend(?)"), {before}).toBool());
        // Waits until the process is really gone. Without this the insert below could still reach
        // the old process and succeed.
        QTRY_VERIFY(test::scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {before}).toInt() == 0);
        try {
            add_customer(QStringLiteral("LOST"));
            QFAIL("a write on a lost connection succeeded");
        } catch (const DbError& e) {
            // The kind sets a lost connection apart from a refused statement, and outage_text()
            // must have something to tell the user about it.
            QCOMPARE(e.kind(), DbError::Kind::ConnectionLost);
            QVERIFY(!data::outage_text(e).isEmpty());
        }
        QCOMPARE(customers(), 0);  // never retried behind the user's back
        // The same connection object works again, on a new server process.
        QCOMPARE(db_connection, held);
        // The old process has left the server's list, so a different number here means a new
        // session behind the same object.
        QVERIFY(backend_of(held) != before);
        data::Transaction tx(db_connection);
        add_customer(QStringLiteral("AGAIN"));
        tx.commit();
        QCOMPARE(customers(), 1);
    }

    void a_connection_lost_inside_a_unit_keeps_nothing_of_it()
    {
        if (!test::is_postgres())
            QSKIP("an embedded database has no server connection to lose");
        try {
            data::Transaction tx(db_connection);
            add_customer(QStringLiteral("BEFORE"));
            // Asked inside the unit, so it is the process that holds the row "BEFORE" and the open
            // transaction.
            const qint64 pid = backend_of(db_connection);
            test::scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            // The result of the call above is not checked; this wait is what makes sure that the
            // process has ended.
            QTRY_VERIFY(test::scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid}).toInt() == 0);
            // If the connection were quietly opened again here, this row would be stored without
            // "BEFORE". The unit has to fail as a whole instead.
            add_customer(QStringLiteral("AFTER"));
            tx.commit();
            QFAIL("a unit over a lost connection committed");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::ConnectionLost);
        }
        QCOMPARE(customers(), 0);
        QVERIFY(!db_connection->in_transaction());
        // Written with no Transaction around it, so it is kept at once; this shows that the
        // connection no longer believes it is inside the lost unit.
        add_customer(QStringLiteral("NEXT"));
        QCOMPARE(customers(), 1);
    }

    // ------------------------------------------------------------------ no endless wait

    void a_lock_held_elsewhere_ends_the_wait_as_busy()
    {
        // Another workstation holds a write lock on the customers.
        data::Transaction other(test::db());
        // On SQLite this insert alone takes the write lock of the whole database, and it is held
        // until "other" commits.
        test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("OTHER TILL")});
        // On PostgreSQL an insert does not stop other inserts into the same table. Exclusive mode
        // does, while plain reads still go through.
        if (test::is_postgres())
            test::execute(QStringLiteral("lock table CustomerTbl in exclusive mode"));
        QElapsedTimer waited;
        waited.start();
        try {
            data::Transaction tx(db_connection);
            add_customer(QStringLiteral("WAITING"));
            tx.commit();
            QFAIL("a write went past another session's lock");
        } catch (const DbError& e) {
            // Waiting too long must be told apart from a lost connection, as the user gets a
            // different text for it.
            QCOMPARE(e.kind(), DbError::Kind::Busy);
            QVERIFY(data::outage_text(e).contains(QStringLiteral("busy")));
        }
        const qint64 ms = waited.elapsed();
        qInfo("the lock wait ended after %lld ms", ms);
        // The bound is twice the configured wait, which leaves room for a slow machine but still
        // catches a wait that is never cut off.
        QVERIFY2(ms < 2 * data::kLockWaitMs, qPrintable(QString::number(ms)));
        // Releases the lock, without which "LATER" would run into the same wait. It also keeps
        // "OTHER TILL", so the final count is 2, and "WAITING" is not among them.
        other.commit();
        data::Transaction tx(db_connection);
        add_customer(QStringLiteral("LATER"));
        tx.commit();
        QCOMPARE(customers(), 2);
    }

    // ------------------------------------------------------------------ reports only read

    // Texts that write, or would leave the read-only state, hidden from a reading of the
    // text that does not know each engine's quoting: dollar quotes, E'' strings with
    // backslash escapes, a second statement, a write inside a query, a setting changed
    // before a commit.
    static void writing_forms()
    {
        // Both data functions below call this, so each text is tried through a report and again
        // straight on the driver. Several are valid on one engine only; on the other they must
        // leave the customers alone just the same.
        QTest::addColumn<QString>("sql");
        QTest::newRow("a write") << QStringLiteral("delete from CustomerTbl");
        QTest::newRow("a write that returns rows") << QStringLiteral("delete from CustomerTbl returning CustName");
        QTest::newRow("two statements") << QStringLiteral("delete from CustomerTbl; select CustName from CustomerTbl");
        QTest::newRow("a query, then a write") << QStringLiteral("select CustName from CustomerTbl; delete from CustomerTbl");
        // The statement begins with "with" and ends in a select, yet PostgreSQL carries out the
        // delete inside it.
        QTest::newRow("a write inside a query") << QStringLiteral(
            "with gone as (delete from CustomerTbl returning CustName) select CustName from gone");
        // The counterpart of the row above: the query comes first and the statement proper is the
        // delete.
        QTest::newRow("a write after a query") << QStringLiteral("with k as (select 1) delete from CustomerTbl");
        // For PostgreSQL $a$'$a$ is a string holding one apostrophe. A reading that knows only
        // apostrophes takes that one as the start of a string, which then runs to the next
        // apostrophe and covers the commit and the delete.
        QTest::newRow("dollar quotes hide a commit")
            << QStringLiteral("select $a$'$a$ as CustName; commit; delete from CustomerTbl; select '$a$' as CustName");
        QTest::newRow("dollar quotes without a tag")
            << QStringLiteral("select $$'$$ as CustName; delete from CustomerTbl; select '$$' as CustName");
        // In SQL this reads E'\'', a string of one apostrophe escaped by a backslash. Read without
        // such escapes, the last two apostrophes are a doubled one, the string stays open and the
        // delete seems to be part of it.
        QTest::newRow("an E string hides a write")
            << QStringLiteral("select E'\\'' as CustName; delete from CustomerTbl; select '' as CustName");
        // The last argument, false, makes the setting last for the session and not just the
        // transaction, so it would still count for the transaction that begins after the commit.
        QTest::newRow("set_config, commit and a write")
            << QStringLiteral("select set_config('default_transaction_read_only', 'off', false) as CustName; commit; "
                              "delete from CustomerTbl");
        QTest::newRow("set_config behind dollar quotes")
            << QStringLiteral("select $q$'$q$ as CustName; select set_config('transaction_read_only', 'off', false); "
                              "set session characteristics as transaction read write; commit; delete from CustomerTbl; "
                              "select '$q$' as CustName");
        QTest::newRow("a commit, then a write") << QStringLiteral("select 1 as CustName; commit; delete from CustomerTbl");
        // Changes no row by itself, but it would end the read-only unit that the report is reading
        // in.
        QTest::newRow("a commit alone") << QStringLiteral("commit");
        QTest::newRow("a comment in a comment") << QStringLiteral("/* /* */ select */ delete from CustomerTbl");
    }

    report::ReportPtr report_of(const QString& sql)
    {
        // The smallest report that shows data: one detail band with one field, CustName. A query
        // meant to print must therefore return a column of that name, and page_texts() then gives
        // its values in row order.
        const QJsonObject def{
            {QStringLiteral("format"), QStringLiteral("orbisk-report 1")},
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("name"), QStringLiteral("D")}, {QStringLiteral("sql"), sql}}},
            {QStringLiteral("sections"),
             QJsonObject{{QStringLiteral("detail"),
                          QJsonObject{{QStringLiteral("height"), 200},
                                      {QStringLiteral("controls"),
                                       QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                                                              {QStringLiteral("field"), QStringLiteral("CustName")},
                                                              {QStringLiteral("at"), QJsonArray{0, 0, 900, 200}}}}}}}}}};
        return open_report(QJsonDocument(def).toJson());
    }

    void a_report_that_writes_is_refused_data()
    {
        writing_forms();
        // One setting for SQLite and one for PostgreSQL. Both rows run on both engines, so a
        // setting is to be refused even where the engine would not know it.
        QTest::newRow("a setting") << QStringLiteral("pragma query_only = 0");
        QTest::newRow("a setting of the server") << QStringLiteral("set default_transaction_read_only = off");
    }
    void a_report_that_writes_is_refused()
    {
        QFETCH(QString, sql);
        // The one row that must survive: a delete that got through would bring the count to 0.
        add_customer(QStringLiteral("KEEP"));
        // Stands outside the try block, because opening the definition is expected to work; the
        // refusal comes when the data is read for printing.
        auto rpt = report_of(sql);
        try {
            rpt->export_pdf(tmp.filePath(QStringLiteral("reading.pdf")));
            QFAIL("a report that writes printed");
        } catch (const report::ReportError& e) {
            // The wording matters: many of these texts are also plain syntax errors on one of the
            // engines, and an engine's own message would not show that the report was refused for
            // writing.
            QVERIFY2(e.text().contains(QStringLiteral("a report may only read the data")), qPrintable(e.text()));
        }
        QCOMPARE(customers(), 1);
        // Its connection still reads, and still refuses.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, rpt->export_pdf(tmp.filePath(QStringLiteral("reading.pdf"))));
        QCOMPARE(customers(), 1);
        // The program's connection writes again afterwards, and a reading report still reads.
        add_customer(QStringLiteral("AFTER"));
        QCOMPARE(customers(), 2);
        // Opened after the refusals, it has to see both the old row and the one saved since.
        // "AFTER" sorts before "KEEP", hence the order expected.
        auto ok = report_of(QStringLiteral("select CustName from CustomerTbl order by CustName"));
        QCOMPARE(ok->page_texts(), (QStringList{QStringLiteral("AFTER"), QStringLiteral("KEEP")}));
    }

    // The same texts given to the reports' connection past the program's reading of the
    // text, straight to the driver: the database itself refuses to write (PostgreSQL: the
    // reports' user may only read, in read-only transactions; SQLite: one statement per call
    // and no write on that connection). Each runs twice, in a reading unit and outside one.
    void the_database_refuses_what_a_report_connection_is_given_data() { writing_forms(); }
    void the_database_refuses_what_a_report_connection_is_given()
    {
        QFETCH(QString, sql);
        add_customer(QStringLiteral("KEEP"));
        const data::ConnectionPtr reading = open_report_connection();
        QVERIFY(reading->reads_only());
        // Round 0 runs inside a ReadOnlyUnit and round 1 without one. The unit is declared in the
        // loop, so the first round's ends before the second begins.
        for (int round = 0; round < 2; ++round) {
            std::optional<data::ReadOnlyUnit> unit;
            if (round == 0)
                unit.emplace(reading);
            // The two ways reach the engine differently: on PostgreSQL a plain exec may carry
            // several statements in one text, a prepared statement only one. A refusal has to hold
            // for both.
            for (const bool prepared : {false, true}) {
                QSqlQuery q(reading->database());
                if (prepared) {
                    // The outcome is not checked here or below. A text may fail, or run and do
                    // nothing; what counts is the number of customers afterwards.
                    if (q.prepare(sql))
                        q.exec();
                } else {
                    q.exec(sql);
                }
                // Reads to the end, so that a statement which does its work while rows are fetched
                // gets the chance to do all of it.
                while (q.next()) {
                }
                // Releases the statement before the next one runs and before the unit ends; an
                // open result could keep the transaction busy.
                q.finish();
            }
        }
        QCOMPARE(customers(), 1);
        // Nothing of it stays with the connection: it still refuses a write.
        QSqlQuery write(reading->database());
        // After four runs of the text, two rounds of two, a plain delete must still fail. This
        // catches a setting changed or a transaction ended by a text that itself removed nothing.
        QVERIFY(!write.exec(QStringLiteral("delete from CustomerTbl")));
        QCOMPARE(customers(), 1);
    }

    // A report reads through a connection of its own, one that may only read, which it keeps
    // while it lives: the program's shared connection is not it, and saves go on meanwhile.
    void a_report_reads_on_a_connection_of_its_own()
    {
        add_customer(QStringLiteral("FIRST"));
        auto rpt = report_of(QStringLiteral("select CustName from CustomerTbl order by CustName"));
        QCOMPARE(rpt->page_texts(), QStringList{QStringLiteral("FIRST")});
        // A second owner beside the report; it matters further down, where the connection must
        // outlive the report for as long as this pointer is held.
        data::ConnectionPtr own = rpt->reading_connection();
        QVERIFY(own);
        QVERIFY(own != db_connection);
        QVERIFY(own->reads_only());
        QVERIFY2(own->connection_name().startsWith(QLatin1String("orbisk-report-")), qPrintable(own->connection_name()));
        // Copied now, because the name is still needed after the connection object is gone.
        const QString name = own->connection_name();
        if (test::is_postgres()) {
            // session_user is the user who logged in, which "set role" does not change, so this
            // shows that the connection was opened as the reports' user.
            QCOMPARE(own->scalar(QStringLiteral("select session_user")).toString(), report_user());
            QVERIFY(backend_of(own) != backend_of(db_connection));
        }
        // Read again (as the viewer's refresh does), on the same connection.
        add_customer(QStringLiteral("SECOND"));
        // Drops the rows already read, so the next page_texts() runs the query again and finds
        // "SECOND".
        rpt->discard_saved_data();
        QCOMPARE(rpt->page_texts(), (QStringList{QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
        QCOMPARE(rpt->reading_connection(), own);
        QVERIFY(QSqlDatabase::contains(name));
        // It closes when the report goes.
        rpt.reset();
        QVERIFY(QSqlDatabase::contains(name));  // still held here
        // A weak pointer does not keep the connection alive. If it has expired after own.reset(),
        // nothing else was still holding on to it.
        const std::weak_ptr<data::Connection> gone = own;
        own.reset();
        QVERIFY(gone.expired());
        // The end of the object must also take its name out of Qt's list of connections, or each
        // report printed would leave one behind.
        QVERIFY(!QSqlDatabase::contains(name));
    }

    // On a server a report's connection takes a long query's rows a batch at a time, as they
    // are read, so its first rows come before the server has run the whole query: a row far
    // down that the server cannot make fails only when the reading gets there. The program's
    // connection takes a query's rows whole, so such a query fails before any row is read.
    void a_report_connection_reads_a_batch_at_a_time_data()
    {
        QTest::addColumn<bool>("report");
        QTest::newRow("the report's connection") << true;
        QTest::newRow("the program's connection") << false;
    }
    void a_report_connection_reads_a_batch_at_a_time()
    {
        QFETCH(bool, report);
        if (!test::is_postgres())
            QSKIP("the SQLite driver reads a query's rows whole");
        const data::ConnectionPtr conn = report ? open_report_connection() : db_connection;
        std::optional<data::ReadOnlyUnit> unit;
        // Only the report's connection gets a read-only unit; the program's is used as it is. The
        // unit is declared after the connection and so ends before this pointer to it goes.
        if (report)
            unit.emplace(conn);
        // The 2,000th row divides by zero.
        const QString sql = QStringLiteral("select cast(1 as double precision) / (2000 - i) from generate_series(1, 3000) i");
        data::RowReader reader;
        std::vector<QVariantList> rows;
        try {
            reader.open(sql, conn);
            // Each call adds up to 500 rows to those already in the vector: 500 after the first,
            // 1,000 after the second.
            QVERIFY(reader.read(rows, 500));
            // Only the report's connection may get this far. The program's must have thrown
            // already, in open() or in the first read.
            QVERIFY2(report, "the program's connection gave rows before the query had run");
            QCOMPARE(int(rows.size()), 500);
            // The last row of the first batch has i = 500, so its value is 1 / (2000 - 500) = 1 /
            // 1500.
            QCOMPARE(rows.back().front().toDouble(), 1.0 / 1500);
            QVERIFY(reader.read(rows, 500));
            QCOMPARE(int(rows.size()), 1000);
            // The third batch still succeeds with rows 1,001 to 1,500. The fourth needs the row
            // with i = 2000 and throws, so the vector never reaches 2,000 rows.
            QVERIFY_THROWS_EXCEPTION(data::DbError, while (reader.read(rows, 500)) {});
            QVERIFY(rows.size() < 2000);
        } catch (const data::DbError& e) {
            // For the report's connection an error that arrives here came too early, before the
            // batches that must succeed. For the program's it is the expected end, with no row
            // handed over.
            QVERIFY2(!report, qPrintable(e.text()));
            QVERIFY(rows.empty());
        }
    }

    // On a server the reports read as a user that may only read; a user that may write to any
    // table, itself or through a role it may take, gets no connection for reports.
    void a_report_user_that_may_write_is_refused_data()
    {
        // An empty text grants nothing and stands for the data source's own user; otherwise it
        // holds one or more statements parted by "; ".
        QTest::addColumn<QString>("grant");
        QTest::newRow("the data source's own user") << QString();
        QTest::newRow("insert on one table") << QStringLiteral("grant insert on CustomerTbl to orbisk_test_clerk");
        QTest::newRow("update of one column") << QStringLiteral("grant update (CustName) on CustomerTbl to orbisk_test_clerk");
        // The clerk gets no right on a table directly, only membership of a role that has one. A
        // check that looked at the clerk's own rights alone would miss it.
        QTest::newRow("through a role it may take")
            << QStringLiteral("grant orbisk_test_writers to orbisk_test_clerk; grant delete on SupplierTbl to orbisk_test_writers");
    }
    void a_report_user_that_may_write_is_refused()
    {
        if (!test::is_postgres())
            QSKIP("an embedded database has no users");
        QFETCH(QString, grant);
        // Roles belong to the whole server; several test programs may make them at once.
        for (const char* role : {"orbisk_test_clerk", "orbisk_test_writers"})
            test::execute(QStringLiteral("do $$ begin create role %1 %2; exception when others then null; end $$")
                              .arg(QString::fromLatin1(role), QString::fromLatin1(role) == QLatin1String("orbisk_test_clerk")
                                                                   ? QStringLiteral("login")
                                                                   : QStringLiteral("nologin")));
        // Gives the clerk the right to read and nothing more, so the next call can show that such
        // a user is accepted before any writing right is added.
        test::execute(QStringLiteral("grant select on all tables in schema public to orbisk_test_clerk"));
        // A user that may only read reads.
        data::Connection::open_reading(connection_string(), QStringLiteral("orbisk_test_clerk"));
        // An empty user name asks for the data source's own user, who may write to the tables.
        const QString user = grant.isEmpty() ? QString() : QStringLiteral("orbisk_test_clerk");
        // Cuts "grant a; grant b" into two calls. SkipEmptyParts turns the empty text into no call
        // at all, not into one empty statement.
        for (const QString& g : grant.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            test::execute(g);
        try {
            data::Connection::open_reading(connection_string(), user);
            QFAIL("a user that may write got a connection for reports");
        } catch (const DbError& e) {
            // The kind and the text together show that the user was turned away for its rights and
            // not, say, for a failed login.
            QCOMPARE(e.kind(), DbError::Kind::WriteRefused);
            QVERIFY2(e.text().contains(QStringLiteral("may change the data")), qPrintable(e.text()));
        }
        // Puts the clerk back to no rights for the next data row, which must be refused for its
        // own grant and not for one left over.
        test::execute(QStringLiteral("revoke all on all tables in schema public from orbisk_test_clerk, orbisk_test_writers"));
        // Membership in a role is not a right on a table, so the line above does not remove it.
        // Roles belong to the server and so outlast a reset of the database.
        test::execute(QStringLiteral("revoke orbisk_test_writers from orbisk_test_clerk"));
    }

    // ------------------------------------------------------------------ failures leave a trace

    void a_failed_statement_is_logged_without_its_values()
    {
        const QString secret = QStringLiteral("s3cret-pass-word");
        // Has to be registered before the statement runs. It also makes the warning compulsory: Qt
        // Test fails the function if no message matches.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("statement failed: select NoSuchColumn")));
        try {
            // The value travels as a bound parameter, so the statement's text holds only a "?" in
            // its place, and that text is what may be logged.
            db_connection->scalar(QStringLiteral("select NoSuchColumn from UserTable where Password = ?"), {secret});
            QFAIL("no error");
        } catch (const DbError&) {
        }
        QFile log(data::log_file_path());
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.contains(QStringLiteral("select NoSuchColumn from UserTable where Password = ?")));
        QVERIFY(text.contains(QStringLiteral("NoSuchColumn"), Qt::CaseInsensitive));
        QVERIFY(!text.contains(secret));
        // Masks out the read bits of group and others and expects none of them to be set: only the
        // owner may read the log.
        QCOMPARE(log.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    // A refused duplicate: PostgreSQL's error carries a DETAIL line with the row's key values;
    // the log keeps the statement's text and the error's first line, one entry a line.
    void a_refused_duplicate_is_logged_without_its_values()
    {
        const QString path = data::log_file_path();
        // Marks where the log ends now, so that only what this test adds is examined. For a file
        // that does not exist yet QFileInfo gives 0.
        const qint64 before = QFileInfo(path).size();
        const QStringList columns{QStringLiteral("RegisterName"), QStringLiteral("DocNo"), QStringLiteral("CustName")};
        const QVariantList values{QStringLiteral("Secret Register"), 4242, QStringLiteral("HIDDEN CUSTOMER")};
        // The first insert must succeed; the second, with the same values, is then refused for the
        // repeated register and number.
        db_connection->insert(QStringLiteral("Sales_Header_Tbl"), columns, values);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("statement failed: insert into Sales_Header_Tbl")));
        try {
            db_connection->insert(QStringLiteral("Sales_Header_Tbl"), columns, values);
            QFAIL("the duplicate was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Duplicate);
        }
        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(before);
        const QString added = QString::fromUtf8(log.readAll());
        const QStringList lines = added.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One failure, one line. A DETAIL line passed on from PostgreSQL would make it two.
        QCOMPARE(lines.size(), 1);
        const QString& entry = lines.first();
        // The first word of an entry, up to the first space, must be a date and time with
        // milliseconds.
        QVERIFY2(QDateTime::fromString(entry.section(QLatin1Char(' '), 0, 0), Qt::ISODateWithMs).isValid(), qPrintable(entry));
        QVERIFY2(entry.contains(QStringLiteral("insert into Sales_Header_Tbl (RegisterName,DocNo,CustName) values (?,?,?)")),
                 qPrintable(entry));
        // SQLite writes "UNIQUE" in capitals and PostgreSQL in small letters, so letter case is
        // ignored.
        QVERIFY2(entry.contains(QStringLiteral("unique"), Qt::CaseInsensitive), qPrintable(entry));
        // The three stored values, and the two marks of PostgreSQL's DETAIL line, which would
        // repeat the key as "Key (...)=(...)".
        for (const char* value : {"Secret Register", "4242", "HIDDEN CUSTOMER", "DETAIL", "Key ("})
            QVERIFY2(!entry.contains(QLatin1String(value)), qPrintable(entry));
    }

    void the_log_stays_small()
    {
        const QString path = data::log_file_path();
        {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Fills the log to exactly 1,048,576 bytes. The file is closed at the end of the
            // block, so the full size is on disk before the next failure is logged.
            big.write(QByteArray(1024 * 1024, 'x'));
        }
        try {
            db_connection->execute(QStringLiteral("select * from NoSuchTable"));
        } catch (const DbError&) {
        }
        // The failure starts a new log that holds little more than its own entry, while the old
        // one is kept whole beside it under ".1".
        QVERIFY(QFileInfo(path).size() < 4096);
        QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() >= 1024 * 1024);
        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("NoSuchTable"));
    }

    void insert_returns_the_key_of_its_own_row()
    {
        // Two bills with the same register and number: each insert knows its own key.
        Recordset rs;
        // The condition is never true, so the recordset learns the table's columns but holds no
        // row, and is used only to add some.
        rs.open(QStringLiteral("select * from Purchase_Header_Tbl where 1 = 0"), db_connection);
        rs.add_new();
        rs.set(QStringLiteral("RegisterName"), QStringLiteral("Purchase Register"));
        rs.set(QStringLiteral("DocNo"), 7);
        rs.set(QStringLiteral("SuppName"), QStringLiteral("FIRST"));
        rs.update();
        // After update() the recordset's current row carries the key the database gave it, and it
        // can be read back like any other field.
        const qint64 first = rs.field(QStringLiteral("PurchaseENum")).toLongLong();
        rs.add_new();
        rs.set(QStringLiteral("RegisterName"), QStringLiteral("Purchase Register"));
        rs.set(QStringLiteral("DocNo"), 7);
        rs.set(QStringLiteral("SuppName"), QStringLiteral("SECOND"));
        rs.update();
        const qint64 second = rs.field(QStringLiteral("PurchaseENum")).toLongLong();
        QVERIFY(first > 0);
        QVERIFY(second != first);
        // Register and number are the same for both bills, so only SuppName can show that each key
        // leads to its own row.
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
        // Holds what pasted SQL would trip over: both kinds of quotes, a second statement, a
        // comment mark, the wildcards of "like" and a backslash. The last two letters take two and
        // three bytes in UTF-8.
        const QString nasty = QStringLiteral("O'Brien \"quoted\" ; drop table CustomerTbl; -- %_ \\ é ₹");
        const qint64 key = db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {nasty});
        Recordset rs;
        // The same text is bound as a condition too, so it has to pass unchanged in both
        // directions for the row to be found.
        rs.open(QStringLiteral("select * from CustomerTbl where CustName = ?"), db_connection, {nasty});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(QStringLiteral("CustName")), nasty);
        QCOMPARE(rs.field(QStringLiteral("custenum")).toLongLong(), key);  // names match in any letter case
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerTbl")).toInt(), 1);
    }

    // A NUL would end the text for the drivers: such a text is refused whole, never stored cut.
    void a_text_with_a_nul_is_refused_not_cut()
    {
        // Five characters with the NUL in the middle; cut at the NUL, it would be stored as "AB".
        const QString text = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
        QVERIFY_THROWS_EXCEPTION(DbError, add_customer(text));
        QCOMPARE(customers(), 0);
        add_customer(QStringLiteral("ABCD"));
        QCOMPARE(customers(), 1);
    }

    void null_reads_as_no_value()
    {
        db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName"), QStringLiteral("OpBal")},
                              {QStringLiteral("NOBAL"), QVariant()});
        Recordset rs;
        rs.open(QStringLiteral("select OpBal, CustName from CustomerTbl"), db_connection);
        // A null must come back as an invalid QVariant, which callers can tell from a balance of
        // 0.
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
        // Changes only the recordset's copy of the current row, "A"; the table follows with
        // update(), which must reach that row and leave "B" alone.
        rs.set(QStringLiteral("CustName"), QStringLiteral("A2"));
        rs.update();
        rs.move_next();
        rs.delete_current();
        // The deleted row is still the current one until the recordset moves on; as it was the
        // last, moving on reaches the end.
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
        // Removes the row behind the recordset's back, which still holds its copy and its key.
        test::execute(QStringLiteral("delete from CustomerTbl"));
        rs.set(QStringLiteral("CustName"), QStringLiteral("BACK"));
        try {
            rs.update();
            QFAIL("the update of a vanished row succeeded");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::RowVanished);
        }
        // An update that finds no row must not bring it back by inserting one.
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
        // Midnight of the same day lies before 18:42:07, so the row is found only if the stored
        // form of a date orders correctly against a bound one.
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
                // A second Transaction on the same connection nests in the first. It ends here
                // uncommitted, and that must spoil the outer unit as well, since half of the work
                // would otherwise be kept.
                data::Transaction inner(db_connection);
                db_connection->insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("INNER")});
            }  // not committed
            // This call or the commit may be the one that throws; the test accepts either, as long
            // as none of the three rows stays.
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
            // Repeats the register and number of the bill above. Sales bills may not share that
            // pair, while purchase bills may, as the test of the returned keys shows.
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
