// The program started on a data source that is not fit to use: it says what is wrong and what
// to do instead of the driver's own error, names the file, never leaves an empty file in place
// of a missing one, and ends without driver warnings. The real program runs here, headless,
// each time on a data-source file of its own.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The program is looked for in the folder above the test's own, then in the current folder. If
// neither has it, the bare name is returned and the search path decides.
QString program()
{
    for (const QString& p : {QCoreApplication::applicationDirPath() + QStringLiteral("/../orbisk"),
                             QStringLiteral("./orbisk")})
        if (QFileInfo(p).isExecutable())
            return QFileInfo(p).absoluteFilePath();
    return QStringLiteral("orbisk");
}

// A path set in the environment wins and is taken as it is, without a look at whether the file
// exists. An empty result means that no driver was found, and initTestCase() then skips the tests.
QString sqlite_driver()
{
    const QString set = qEnvironmentVariable("ORBISK_SQLITE_DRIVER");
    if (!set.isEmpty())
        return set;
    for (const QString& p : {QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
                             QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so")})
        if (QFileInfo::exists(p))
            return p;
    return QString();
}

// The clone's set-up command, as the program built here names it.
QString setup_command() { return QDir::cleanPath(QStringLiteral(ORBISK_SOURCE_DIR "/scripts/setup")); }

// The exit code stays at -1 when the program did not start, did not end in time or crashed, so it
// can match neither the 0 nor the 2 the tests expect.
struct Run {
    int exit_code = -1;
    QString out, err;
    qint64 ms = 0;
};

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    QString path(const QString& name) const { return tmp.filePath(name); }

    // A database of the shop's schema in a file of its own.
    QString make_database(const QString& name)
    {
        const QString file = path(name);
        // An earlier file of that name would still hold its tables, and the schema would then run
        // into them.
        QFile::remove(file);
        QProcess p;
        p.setStandardInputFile(QStringLiteral(ORBISK_SOURCE_DIR "/db/sqlite/schema.sql"));
        // The schema is read from standard input, and -bail makes sqlite3 stop at the first
        // statement that fails.
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
        p.waitForFinished(60000);
        return file;
    }

    // The program, started up to its sign-in window, with Zol_DB as the ini text says.
    Run start(const QString& ini_text)
    {
        const QString ini = path(QStringLiteral("odbc.ini"));
        QFile f(ini);
        // Each start writes the file anew, so no data source from an earlier test is left in it.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(ini_text.toUtf8());
        f.close();
        QDir().mkpath(path(QStringLiteral("sys")));
        QDir().mkpath(path(QStringLiteral("home")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // ODBCINI names the user's file and ODBCSYSINI the folder of the system-wide one. With
        // both pointing into the temporary folder, data sources set up on this machine cannot
        // change the result.
        env.insert(QStringLiteral("ODBCINI"), ini);
        env.insert(QStringLiteral("ODBCSYSINI"), path(QStringLiteral("sys")));
        // Settings and state go to the temporary folder too, so a run neither reads nor changes
        // those of the user.
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/config")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("home/state")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Makes the program end by itself once it gets as far as the sign-in window; otherwise a
        // good start would wait for input until the time limit.
        env.insert(QStringLiteral("ORBISK_QUIT_AT_SIGN_IN"), QStringLiteral("1"));
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(program(), {});
        Run r;
        // A program that never started and one still running after 90 seconds are treated alike:
        // it is killed, its output is dropped, and the text in err shows up in the message of the
        // failed check.
        if (!p.waitForStarted(10000) || !p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished(5000);
            r.err = QStringLiteral("did not end");
            return r;
        }
        r.ms = t.elapsed();
        // After a crash exitCode() has no meaning, so -1 is kept instead.
        r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QString entry(const QString& database) const
    {
        // Both values go in with one arg call, so a "%1" or "%2" inside a path is not replaced in
        // turn.
        return QStringLiteral("[Zol_DB]\nDriver=%1\nDatabase=%2\nTimeout=2500\n").arg(sqlite_driver(), database);
    }

    // None of these driver texts may reach the error output, whether the start succeeds or fails.
    // A failed check returns from this helper only but still marks the test as failed.
    static void quiet(const Run& r)
    {
        for (const char* warning : {"QODBCDriver", "unfinished statements", "Function sequence error",
                                    "Data source name not found"})
            QVERIFY2(!r.err.contains(QLatin1String(warning)), qPrintable(r.err));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // A skip in initTestCase() skips all the tests of the class.
        if (sqlite_driver().isEmpty())
            QSKIP("the SQLite ODBC driver is not installed");
    }

    void a_database_ready_for_use_shows_the_sign_in()
    {
        const Run r = start(entry(make_database(QStringLiteral("ready.db"))));
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.out.contains(QLatin1String("sign-in window: shown")), qPrintable(r.out + r.err));
        quiet(r);
    }

    void what_is_wrong_is_said_data()
    {
        QTest::addColumn<QString>("kind");  // how the file is made
        QTest::addColumn<QString>("says");  // the message, %1 standing for the file, %2 for the set-up command

        QTest::newRow("garbage") << "garbage"
                                 << "The file \"%1\" of the data source \"Zol_DB\" is not a database, or it is damaged "
                                    "or cut short.\nPut back a copy from a backup, or move the file aside and prepare "
                                    "a new database with %2.";
        // A file cut short gets the same words as garbage: the program does not tell the two apart
        // for the user.
        QTest::newRow("cut short") << "truncated"
                                   << "The file \"%1\" of the data source \"Zol_DB\" is not a database, or it is "
                                      "damaged or cut short.\nPut back a copy from a backup, or move the file aside "
                                      "and prepare a new database with %2.";
        QTest::newRow("empty file") << "empty"
                                    << "The database file \"%1\" of the data source \"Zol_DB\" has no tables yet.\n"
                                       "Prepare it with %2.";
        QTest::newRow("missing file") << "missing"
                                      << "The database file \"%1\" of the data source \"Zol_DB\" does not exist.\n"
                                         "Prepare it with %2.";
    }
    void what_is_wrong_is_said()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        const QString file = path(kind + QStringLiteral(".db"));
        // For the missing file this is all the preparation there is: no branch below makes one.
        QFile::remove(file);
        if (kind == QLatin1String("garbage")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray junk;
            // A fixed formula gives the same bytes in each run. They begin 13, 151, while an
            // SQLite file begins with the letters "SQLite", so the header cannot match.
            for (int i = 0; i < 4096; ++i)
                junk += char((i * 7919 + 13) % 251);
            f.write(junk);
        } else if (kind == QLatin1String("truncated")) {
            make_database(kind + QStringLiteral(".db"));
            QFile f(file);
            // Only the first 8192 bytes stay. The header is still that of a database, so the
            // damage lies in the content that is gone, unlike in the garbage case.
            QVERIFY(f.resize(8192));
        } else if (kind == QLatin1String("empty")) {
            QFile f(file);
            // Opening the file for writing creates it with a length of zero, and nothing is
            // written.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Taken before the start, to be compared with the size afterwards. For the missing file it
        // is 0 and is not used.
        const qint64 size_before = QFileInfo(file).size();
        const Run r = start(entry(file));
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(says.arg(file, setup_command())), qPrintable(r.err));
        QVERIFY(!r.out.contains(QLatin1String("sign-in window: shown")));
        quiet(r);
        // Nothing was made or changed: a missing file stays missing.
        QCOMPARE(QFileInfo::exists(file), kind != QLatin1String("missing"));
        if (kind != QLatin1String("missing"))
            QCOMPARE(QFileInfo(file).size(), size_before);
    }

    void a_data_source_that_is_not_defined_is_named_with_where_it_was_looked_for()
    {
        // The file is valid and defines a data source, only not the one the program asks for. This
        // is therefore about a missing section and not about an unreadable file.
        const Run r = start(QStringLiteral("[Other]\nDriver=%1\nDatabase=%2\n").arg(sqlite_driver(), path("other.db")));
        QCOMPARE(r.exit_code, 2);
        // The message has to name both places searched: the file from ODBCINI and odbc.ini in the
        // folder from ODBCSYSINI, which start() leaves empty.
        const QString ini = path(QStringLiteral("odbc.ini"));
        QVERIFY2(r.err.contains(QStringLiteral(
                                    "The data source \"Zol_DB\" is not defined.\n"
                                    "The program looked for it in %1 (the file ODBCINI names, when it is set, stands in "
                                    "for ~/.odbc.ini) and in %2.\n"
                                    "Define it with %3, or add a [Zol_DB] section to %1 as the README says.")
                                    .arg(ini, path(QStringLiteral("sys/odbc.ini")), setup_command())),
                 qPrintable(r.err));
        // The data source that is defined must not be opened in place of the missing one, which
        // could have created its file.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("other.db"))));
        quiet(r);
    }

    void a_database_another_program_holds_locked_is_busy()
    {
        const QString file = make_database(QStringLiteral("locked.db"));
        // Another program holds the whole file for the length of the start-up.
        QProcess holder;
        holder.start(QStringLiteral("sqlite3"), {file});
        QVERIFY(holder.waitForStarted(10000));
        // The select runs only after the exclusive lock is taken, so reading "held" back proves
        // that the lock is in place before the program starts. Without that wait the program could
        // get in first.
        holder.write("begin exclusive;\nselect 'held';\n");
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
        const Run r = start(entry(file));
        // The lock is released before the checks, so the other program ends normally even if one
        // of them fails. Closing the channel gives it the end of its input.
        holder.write("rollback;\n.quit\n");
        holder.closeWriteChannel();
        holder.waitForFinished(10000);
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("The database is busy: another program has held the database file \"%1\" "
                                               "of the data source \"Zol_DB\" locked for more than 5 seconds.\n"
                                               "Try again in a moment.")
                                    .arg(file)),
                 qPrintable(r.err));
        // It waited for the lock before it gave up, and not much longer.
        QVERIFY2(r.ms >= 4500 && r.ms < 30000, qPrintable(QString::number(r.ms)));
        quiet(r);
    }
};

// This process needs no windows of its own, as the program under test runs as a separate process.
// A plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
