// orbisk-firstadmin --setup, as a user of an installed program runs it once: in a home folder of
// the test's own it makes the embedded database (private, in a private folder), the data source
// in the user's data-source file (private), the first login; each part only where it is missing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "files.h"

using orbisk::test::file_mode;
using orbisk::test::read_file;
using orbisk::test::sqlite;

namespace {

// Looks for an executable one folder above the test binary, then in the current folder, and
// returns the first hit as an absolute path. Failing both, the bare name goes to QProcess, which
// searches PATH for it.
QString tool()
{
    for (const QString& p : {QCoreApplication::applicationDirPath() + QStringLiteral("/../orbisk-firstadmin"),
                             QStringLiteral("./orbisk-firstadmin")})
        if (QFileInfo(p).isExecutable())
            return QFileInfo(p).absoluteFilePath();
    return QStringLiteral("orbisk-firstadmin");
}

// Makes the parent folders, then replaces whatever the file held. The destructor of f closes it on
// return, so the bytes are written before setup() starts the program.
void write_file(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The result of one run: exit_code stays -1 for a run that did not start, ran out of time or
// crashed, and out holds standard output and standard error together.
struct Run {
    int exit_code = -1;
    QString out;
};

}  // namespace

class TestUserSetup : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString home() const { return tmp.filePath(QStringLiteral("home")); }
    // The place the program has to choose by itself: setup() hands it HOME, but this path neither
    // in the environment nor on the command line.
    QString db_file() const { return home() + QStringLiteral("/.local/share/Orbisk/orbisk.db"); }
    QString ini() const { return home() + QStringLiteral("/.odbc.ini"); }

    // Starts the program in a copy of the test's environment in which the home folder, the ODBC
    // files and the first password are replaced, and waits for it to end.
    Run setup()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An XDG_ variable of the calling shell could move the data folder away from .local/share,
        // and an ORBISK_SHOP_ one would reach the program as well. keys() returns a list of its
        // own, so removing entries does not disturb the loop.
        for (const QString& k : env.keys())
            if (k.startsWith(QLatin1String("ORBISK_SHOP_")) || k.startsWith(QLatin1String("XDG_")))
                env.remove(k);
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("ODBCINI"), ini());
        // Nothing is written into this folder, so the machine's own system-wide ODBC files play no
        // part.
        env.insert(QStringLiteral("ODBCSYSINI"), tmp.filePath(QStringLiteral("sys")));
        env.insert(QStringLiteral("ORBISK_ADMIN_PASSWORD"), QStringLiteral("first-pass"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool(), {QStringLiteral("--setup")});
        // With its input closed, a program that asks a question reads end of file instead of
        // waiting for the time limit.
        p.closeWriteChannel();
        if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
            return {-1, QStringLiteral("did not finish")};
        // exitCode() has a meaning only after a normal exit, so a crash is reported as -1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

private slots:
    // Runs before each data row too, so a row never finds the files of the one before it.
    void init()
    {
        QDir(home()).removeRecursively();
        QVERIFY(QDir().mkpath(home()));
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("sys"))));
    }

    void it_makes_what_is_missing_and_leaves_what_is_there_data()
    {
        // @DRIVER@ and @DB@ stand for paths known only at run time; the test function fills them
        // in.
        QTest::addColumn<QByteArray>("ini_before");  // the data-source file before; "" none
        QTest::addColumn<bool>("make_db_before");    // a database with tables and a login is there
        QTest::addColumn<QString>("says");

        QTest::newRow("nothing yet") << QByteArray() << false << "Embedded database: created ";
        QTest::newRow("a file with other sources") << QByteArray("[Other]\nDriver=x\n") << false
                                                   << "Data source Zol_DB: added to ";
        QTest::newRow("Zol_DB names the missing file")
            << QByteArray("[Zol_DB]\nDriver=@DRIVER@\nDatabase=@DB@\n") << false << "already defined (left as it is)";
        QTest::newRow("all there") << QByteArray("[Zol_DB]\nDriver=@DRIVER@\nDatabase=@DB@\n") << true
                                   << "(exists, left as it is)";
    }
    void it_makes_what_is_missing_and_leaves_what_is_there()
    {
        QFETCH(QByteArray, ini_before);
        QFETCH(bool, make_db_before);
        QFETCH(QString, says);
        ini_before.replace("@DB@", db_file().toUtf8());
        // The environment variable wins, then the first of the two paths that exists. With none of
        // them the entry gets an empty Driver value.
        QString driver = qEnvironmentVariable("ORBISK_SQLITE_DRIVER");
        for (const QString& p : {QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
                                 QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so")})
            if (driver.isEmpty() && QFileInfo::exists(p))
                driver = p;
        ini_before.replace("@DRIVER@", driver.toUtf8());
        // Empty bytes mean that there is no data-source file at all, not an empty one.
        if (!ini_before.isEmpty())
            write_file(ini(), ini_before);
        if (make_db_before) {
            QDir().mkpath(QFileInfo(db_file()).absolutePath());
            sqlite(db_file(), QStringLiteral("create table UserTable (EntryNo integer primary key, UserName text, "
                                             "Password text, UserType text, CompanyCode text); "
                                             "insert into UserTable (UserName) values ('Kept')"));
        }
        const Run r = setup();
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        if (make_db_before) {
            // A database with tables is never changed (its login stays the only one).
            QCOMPARE(sqlite(db_file(), QStringLiteral("select group_concat(UserName) from UserTable")), QStringLiteral("Kept"));
            // The exit code, the modes and the Admin login are checked only where the program made
            // the database itself.
            return;
        }
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(file_mode(QFileInfo(db_file()).absolutePath()), 0700);
        QCOMPARE(file_mode(db_file()), 0600);
        const QByteArray text = read_file(ini());
        // write_file() leaves the mode to the umask, commonly 022 and so 0644, and the warning
        // expected here rests on that.
        if (ini_before.contains("[Zol_DB]")) {
            // The user's own entry stays as it is; that others can read the file is said.
            QCOMPARE(text, ini_before);
            QVERIFY2(r.out.contains(QStringLiteral("warning: %1 can be read by other accounts").arg(ini())), qPrintable(r.out));
        } else {
            QCOMPARE(file_mode(ini()), 0600);  // made, or added to: the account's own
        }
        // What was there must still come first, so a new section can only follow it. With no file
        // before, this holds for any text.
        QVERIFY2(text.startsWith(ini_before), text.constData());
        QCOMPARE(text.count("[Zol_DB]"), 1);
        QVERIFY2(text.contains(("Database=" + db_file()).toUtf8()), text.constData());
        // A second login would print a second line and break the comparison.
        QCOMPARE(sqlite(db_file(), QStringLiteral("select UserName || '/' || UserType from UserTable")),
                 QStringLiteral("Admin/Admin"));
        QVERIFY2(!r.out.contains(QLatin1String("QODBCDriver")), qPrintable(r.out));

        // A second run finds everything in place and changes nothing.
        const QByteArray db_before = read_file(db_file());
        // Both files are compared whole with their state after the first run, not just by the rows
        // or entries they hold.
        const Run again = setup();
        QCOMPARE(again.exit_code, 0);
        QVERIFY2(again.out.contains(QLatin1String("(exists, left as it is)")), qPrintable(again.out));
        QVERIFY2(again.out.contains(QLatin1String("Logins already exist; none created.")), qPrintable(again.out));
        QCOMPARE(read_file(ini()), text);
        QCOMPARE(read_file(db_file()), db_before);
    }

    void a_file_that_is_not_a_database_is_left_as_it_is()
    {
        // 2048 bytes without the SQLite header. An empty file would not do, since SQLite takes one
        // for a new database.
        write_file(db_file(), QByteArray(2048, 'x'));
        const Run r = setup();
        QCOMPARE(r.exit_code, 1);
        QVERIFY2(r.out.contains(QStringLiteral("%1 is not an SQLite database or cannot be read").arg(db_file())),
                 qPrintable(r.out));
        QCOMPARE(read_file(db_file()), QByteArray(2048, 'x'));
        // Holds both when no data-source file was made and when one lacks the section, because
        // read_file() returns empty bytes for a missing file.
        QVERIFY(!read_file(ini()).contains("[Zol_DB]"));
    }
};

QTEST_GUILESS_MAIN(TestUserSetup)
#include "test_usersetup.moc"
