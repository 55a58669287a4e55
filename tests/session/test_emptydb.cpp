// Signing in to a database that was never prepared: a data source whose file the driver has
// just made empty says what is needed instead of a missing table.
#include <QtTest>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/data_source.h"
#include "session/frmLogin.h"
#include "session/session.h"

using namespace orbisk;

// The order of the cases matters. Qt Test runs them as declared, and the database is reset once,
// before the first: that one needs all tables, the second drops DeptTbl and the third drops the
// rest. A new case that needs tables belongs ahead of the drops or needs a reset of its own.
class TestEmptyDatabase : public QObject {
    Q_OBJECT

    QStringList tables()
    {
        // SQLite's internal tables, such as sqlite_sequence, are left out: they cannot be dropped,
        // and they would keep the list from ever being empty.
        QStringList t;
        const auto rows = test::is_postgres()
                              ? test::rows(QStringLiteral("select tablename from pg_tables where schemaname = 'public'"))
                              : test::rows(QStringLiteral("select name from sqlite_master where type = 'table' "
                                                          "and name not like 'sqlite_%'"));
        for (const auto& r : rows)
            t << r[0].toString();
        return t;
    }
    // The error opening the sign-in window raises; fails when it opens.
    template <class E>
    QString error_opening_the_sign_in()
    {
        // E is the kind of error the case expects; any other kind passes through and fails the
        // test. If the window opens, the text returned matches no expected message, so the
        // comparison fails and says why.
        try {
            ui::show_window(QStringLiteral("frmLogin"));
        } catch (const E& e) {
            return e.text();
        }
        return QStringLiteral("(it opened)");
    }

private slots:
    void initTestCase()
    {
        test::init_test_process();
        test::reset_database();
    }
    void cleanup() { test::close_windows(); }

    // (First: the cases below drop tables.) Another workstation (here a connection of the test's own) holds the whole database, or
    // the table the sign-in reads, for longer than the lock wait.
    void a_database_held_by_another_is_busy()
    {
        // A connection of its own is needed, because a lock does not stop the connection that
        // holds it.
        const data::ConnectionPtr other = data::Connection::open(connection_string());
        if (test::is_postgres()) {
            // In PostgreSQL the lock lasts until the transaction ends, so one is begun first; this
            // mode blocks even a plain select. SQLite has no lock on a single table here, so the
            // whole database is taken.
            other->begin();
            other->execute(QStringLiteral("lock table DeptTbl in access exclusive mode"));
        } else {
            other->execute(QStringLiteral("begin exclusive"));
        }
        // Waits out the lock on the same thread, so the other connection cannot let go before the
        // sign-in has given up.
        const QString text = error_opening_the_sign_in<data_source::StartupProblem>();
        if (test::is_postgres())
            other->rollback();
        else
            other->execute(QStringLiteral("rollback"));
        // Read for its description, which fills the %1 of the expected message with whichever
        // database the tests run on.
        const data_source::Entry entry = data_source::lookup();
        QCOMPARE(text, QStringLiteral("The database is busy: another program has held %1 of the data source \"Zol_DB\" "
                                      "locked for more than 5 seconds.\nTry again in a moment.")
                           .arg(entry.described()));
        QVERIFY(!ui::loaded_window(QStringLiteral("frmLogin")));
        // Once the other lets go, the sign-in opens.
        ui::show_window(QStringLiteral("frmLogin"));
        QVERIFY(ui::loaded_window(QStringLiteral("frmLogin")));
    }

    void a_database_with_tables_but_not_this_one_gives_the_drivers_error()
    {
        test::execute(QStringLiteral("drop table DeptTbl"));
        // Tells the two errors apart. A StartupProblem would mean that one missing table was taken
        // for a database never prepared; with the other tables still there, the driver's DbError
        // has to come through.
        bool not_prepared = false;
        QString text;
        try {
            ui::show_window(QStringLiteral("frmLogin"));
        } catch (const data_source::StartupProblem&) {
            not_prepared = true;
        } catch (const data::DbError& e) {
            text = e.text();
        }
        QVERIFY(!not_prepared);
        // PostgreSQL folds unquoted names to lower case and reports depttbl, while SQLite keeps
        // the spelling of the query.
        QVERIFY2(text.contains(QLatin1String("depttbl"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY(!ui::loaded_window(QStringLiteral("frmLogin")));
    }

    void a_database_without_tables_is_recognised()
    {
        const QStringList all = tables();
        // Proves that the list finds tables at all; otherwise the check for none after the drops
        // would mean nothing.
        QVERIFY(!all.isEmpty());
        for (const QString& t : all)
            test::execute(QStringLiteral("drop table if exists %1").arg(t));
        QVERIFY(tables().isEmpty());
        const data_source::Entry entry = data_source::lookup();
        // The advice differs by database: PostgreSQL is named by database and server and needs the
        // schema loaded by hand, SQLite by its file and the setup script. cleanPath takes any ".."
        // out of the script's path.
        const QString expected =
            test::is_postgres()
                ? QStringLiteral("The database \"%1\" on %2 of the data source \"Zol_DB\" has no tables yet.\n"
                                 "Load the schema db/postgres/schema.sql into it, as the README says, then run "
                                 "orbisk-firstadmin for the first login.")
                      .arg(entry.database, entry.server)
                : QStringLiteral("The database file \"%1\" of the data source \"Zol_DB\" has no tables yet.\n"
                                 "Prepare it with %2.")
                      .arg(entry.database, QDir::cleanPath(QStringLiteral(ORBISK_SOURCE_DIR "/scripts/setup")));
        QCOMPARE(error_opening_the_sign_in<data_source::StartupProblem>(), expected);
        QVERIFY(!ui::loaded_window(QStringLiteral("frmLogin")));
    }
};

QTEST_MAIN(TestEmptyDatabase)
#include "test_emptydb.moc"
