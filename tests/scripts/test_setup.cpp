// scripts/setup's database and data source steps, run in a home folder of the test's own:
// the embedded database is made (also into a file without tables) or left as it is, and the
// files that hold the shop's data and the server password are private.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "files.h"

using orbisk::test::file_mode;
using orbisk::test::read_file;
using orbisk::test::sqlite;

namespace {

// Starts at -1, the value run_steps also gives for a timeout or a crash, so a check for 0 passes
// only when bash really ended with 0.
struct Result {
    int exit_code = -1;
    QString err;
};

// The mode is set by chmod after the text is written, because the mode of a file made by open
// depends on the umask of whoever runs the tests. A failed check in here returns from this helper
// alone; the calling test goes on, though it is already marked as failed.
void write_file(const QString& path, const QByteArray& text, int mode)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

}  // namespace

// The cases share one temporary folder, and init() empties the home folder in it before each of
// them. A case lays out what setup is to find, calls run_steps() once, then looks at the exit
// code, the messages and the files left behind. Paths come from home(), so the script and the
// checks have to agree on where the files lie.
class TestSetup : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString home() const { return tmp.filePath(QStringLiteral("home")); }
    QString data_dir() const { return home() + QStringLiteral("/.local/share/Orbisk"); }
    QString db_file() const { return data_dir() + QStringLiteral("/orbisk.db"); }
    QString ini() const { return home() + QStringLiteral("/.odbc.ini"); }

    // setup's steps 3 and 4 (database, data source) with this home folder.
    Result run_steps()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        // Programs that follow the XDG rules use this variable before $HOME/.local/share. One
        // inherited from the account running the tests could lead away from data_dir().
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        // unixODBC reads the user's data sources from ODBCINI and the system's from the folder in
        // ODBCSYSINI. Both point into the temporary folder, which keeps the machine's own data
        // sources out of the test.
        env.insert(QStringLiteral("ODBCINI"), ini());
        env.insert(QStringLiteral("ODBCSYSINI"), tmp.filePath(QStringLiteral("sys")));
        QProcess p;
        p.setProcessEnvironment(env);
        // With bash -c the word "setup" becomes $0 and the script's path $1. Sourcing the script
        // makes its functions callable in the same shell, and && keeps register_dsn from running
        // after a failed create_database, whose status is then the exit code.
        p.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("source \"$1\" && create_database && register_dsn"), QStringLiteral("setup"),
                 QStringLiteral(ORBISK_SOURCE_DIR) + QStringLiteral("/scripts/setup")});
        if (!p.waitForFinished(60000))
            return {-1, QStringLiteral("did not finish")};
        // exitCode() means nothing after a crash, hence the -1 for any exit that is not normal.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void init()
    {
        // Before the first case there is no home folder yet, and removing one that is missing does
        // no harm. The sys folder stays from case to case, as mkpath also succeeds on a folder
        // that exists.
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("sys"))));
    }

    void the_database_is_made_where_it_is_missing_or_has_no_tables_data()
    {
        QTest::addColumn<QByteArray>("before");  // "" none; "empty": a file of 0 bytes; else SQL
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("an empty file") << QByteArray("empty");
        QTest::newRow("a database without tables") << QByteArray("pragma user_version = 3;");
    }
    void the_database_is_made_where_it_is_missing_or_has_no_tables()
    {
        QFETCH(QByteArray, before);
        if (!before.isEmpty()) {
            // Made for the rows with a file alone: in the "no file" row setup has to create the
            // folder as well.
            QVERIFY(QDir().mkpath(data_dir()));
            write_file(db_file(), {}, 0644);
            if (before != "empty")
                sqlite(db_file(), QString::fromUtf8(before));
        }
        const Result r = run_steps();
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        QCOMPARE(sqlite(db_file(), QStringLiteral("select count(*) from sqlite_master where name in "
                                                  "('CompanyTbl', 'UserTable', 'DeptTbl', 'Sales_Header_Tbl')")),
                 QStringLiteral("4"));
        // The tables are not just there: a new database brings two departments but no company row.
        QCOMPARE(sqlite(db_file(), QStringLiteral("select count(*) from DeptTbl")), QStringLiteral("2"));
        QCOMPARE(sqlite(db_file(), QStringLiteral("select count(*) from CompanyTbl")), QStringLiteral("0"));
        QCOMPARE(file_mode(db_file()), 0600);
        QCOMPARE(file_mode(data_dir()), 0700);
        // The one file is orbisk.db itself; a journal or a half-made copy would raise the count to
        // 2.
        QVERIFY(QDir(data_dir()).entryList(QDir::Files).size() == 1);  // no temporary file left
        // The data source names it, in a file only its owner reads.
        QCOMPARE(file_mode(ini()), 0600);
        const QByteArray text = read_file(ini());
        QVERIFY2(text.startsWith("[Zol_DB]\n"), text.constData());
        // The line breaks on both sides pin the whole line: the key starts it and nothing follows
        // the path.
        QVERIFY2(text.contains("\nDatabase=" + db_file().toUtf8() + "\n"), text.constData());
    }

    void a_database_with_tables_is_left_as_it_is()
    {
        QVERIFY(QDir().mkpath(data_dir()));
        // Set outright, since a strict umask could have made the folder 0700 already and the last
        // check would then prove nothing.
        QVERIFY(::chmod(QFile::encodeName(data_dir()).constData(), 0755) == 0);
        sqlite(db_file(), QStringLiteral("create table Mine (x integer); insert into Mine values (7);"));
        QVERIFY(::chmod(QFile::encodeName(db_file()).constData(), 0644) == 0);
        // Taken after the table is filled and compared byte for byte after the run, so even a
        // rewrite that kept the rows would fail.
        const QByteArray was = read_file(db_file());
        const Result r = run_steps();
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(QLatin1String("exists, left as it is")), qPrintable(r.err));
        QCOMPARE(read_file(db_file()), was);
        QCOMPARE(sqlite(db_file(), QStringLiteral("select x from Mine")), QStringLiteral("7"));
        // made private all the same
        QCOMPARE(file_mode(db_file()), 0600);
        QCOMPARE(file_mode(data_dir()), 0700);
    }

    void a_file_that_is_no_database_stops_setup_unchanged()
    {
        QVERIFY(QDir().mkpath(data_dir()));
        write_file(db_file(), "my shopping list\n", 0644);
        const Result r = run_steps();
        QVERIFY(r.exit_code != 0);
        QVERIFY2(r.err.contains(QLatin1String("is not an SQLite database")), qPrintable(r.err));
        QCOMPARE(read_file(db_file()), QByteArray("my shopping list\n"));
        // register_dsn was never reached, so no data source names a file that cannot be opened as
        // a database.
        QVERIFY(!QFile::exists(ini()));
    }

    void a_data_source_file_of_the_user_is_kept_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("appended");
        QTest::addColumn<int>("mode");  // afterwards
        QTest::addColumn<QString>("warning");
        QTest::newRow("another data source: ours is added, the file made private")
            << QByteArray("[Books]\nDriver=SQLite3\nDatabase=/srv/books.db\n") << true << 0600 << QString();
        QTest::newRow("a Zol_DB of its own: left alone, with a warning")
            << QByteArray("[Zol_DB]\nDriver=PostgreSQL Unicode\nServername=dbserver\nPassword=secret\n") << false << 0644
            << QStringLiteral("can be read by other accounts (mode 644)");
    }
    void a_data_source_file_of_the_user_is_kept()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, appended);
        QFETCH(int, mode);
        QFETCH(QString, warning);
        // Both rows begin at 0644, so the mode column tells whether setup touched the file: 0600
        // where it added its section, still 0644 where a Zol_DB was already there.
        write_file(ini(), before, 0644);
        const Result r = run_steps();
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        const QByteArray text = read_file(ini());
        // Holds for both rows: what the user wrote stays at the head of the file unchanged, and an
        // added section can only follow it.
        QVERIFY(text.startsWith(before));
        QCOMPARE(text.contains("Database=" + db_file().toUtf8()), appended);
        QCOMPARE(file_mode(ini()), mode);
        // A row without a warning leaves the messages unchecked.
        if (!warning.isEmpty())
            QVERIFY2(r.err.contains(warning), qPrintable(r.err));
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestSetup)
#include "test_setup.moc"
