// The program at start-up, run as a user starts it (the built program, a home folder of the
// test's own): a settings file that holds a password is made readable by its owner only
// before anything else happens; one without a password is left as it is.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "files.h"

using orbisk::test::file_mode;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void the_settings_file_is_kept_private_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("after");
        QTest::newRow("the reports' password, readable by all") << QByteArray("[DataEnvironment1]\nPassword=wub\n") << 0644 << 0600;
        QTest::newRow("the password, writable by the group") << QByteArray("[DataEnvironment1]\nPassword=wub\n") << 0664 << 0600;
        QTest::newRow("a password among other settings")
            << QByteArray("[Labels]\nPrinter=Bar Code\n\n[DataEnvironment1]\nPassword=s3cret\n") << 0640 << 0600;
        QTest::newRow("private already") << QByteArray("[DataEnvironment1]\nPassword=wub\n") << 0600 << 0600;
        QTest::newRow("no password") << QByteArray("[Labels]\nPrinter=Bar Code\n") << 0644 << 0644;
        QTest::newRow("an empty password") << QByteArray("[DataEnvironment1]\nPassword=\n") << 0644 << 0644;
    }
    void the_settings_file_is_kept_private()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, mode);
        QFETCH(int, after);
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home"));
        const QString conf = home + QStringLiteral("/.config/Orbisk/Orbisk.conf");
        QVERIFY(QDir().mkpath(QFileInfo(conf).absolutePath()));
        {
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        QCOMPARE(::chmod(QFile::encodeName(conf).constData(), mode_t(mode)), 0);
        // No data source: the program stops after its start-up, saying so.
        QFile(tmp.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        env.insert(QStringLiteral("ODBCINI"), tmp.filePath(QStringLiteral("odbc.ini")));
        env.insert(QStringLiteral("ODBCSYSINI"), tmp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORBISK_QUIT_AT_SIGN_IN"), QStringLiteral("1"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../orbisk"), QStringList{});
        QVERIFY2(p.waitForFinished(60000), "the program did not end");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(file_mode(conf), after);
        // The settings are kept as they were.
        QFile f(conf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), settings);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
