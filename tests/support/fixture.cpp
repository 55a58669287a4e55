#include "fixture.h"

#include <QCoreApplication>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <cstdlib>

#include "app/windows.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/registry.h"
#include "session/name_indexes.h"
#include "session/session.h"
#include "session/shop_profile.h"

namespace orbisk::test {
namespace {

// Everything that lives as long as the process. The order of the members matters: admin is
// declared after dir, so it is released first, before the folder with the database file is
// removed.
struct State {
    QTemporaryDir dir;
    bool postgres = false;
    QString pg_database;
    // The insert statements of the schema, held back when the database is made and run by each
    // reset_database().
    QStringList seed_statements;
    QStringList tables;
    data::ConnectionPtr admin;
    bool ready = false;
};
// Built at the first call, which is also when the temporary folder is made.
State& st()
{
    static State s;
    return s;
}

// A variable that is set but empty counts as not set.
QString env(const char* name, const QString& fallback = {})
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// When none exists the first path is returned all the same, so the driver entry still names a
// file.
QString first_existing(const QStringList& paths)
{
    for (const QString& p : paths)
        if (QFile::exists(p))
            return p;
    return paths.value(0);
}

// Splits the schema at semicolons after dropping the lines that begin with "--". A semicolon
// inside a quoted text or in a comment behind code would split as well, so the schema has to do
// without them.
QStringList statements_of(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read the schema %s", qPrintable(path));
    QString text = QString::fromUtf8(f.readAll());
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    QStringList out;
    QString trigger;  // a trigger's body holds statements of its own, up to its END
    for (const QString& s : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        const QString t = s.trimmed();
        // For "create trigger t ... begin update a ...; delete from b; end;" the pieces are joined
        // again, each with the semicolon that split() took away, until a piece is just "end". The
        // whole trigger is then one statement.
        if (!trigger.isEmpty()) {
            trigger += QLatin1Char(';') + s;
            if (t.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
                out << trigger.trimmed();
                trigger.clear();
            }
        } else if (t.startsWith(QLatin1String("create trigger"), Qt::CaseInsensitive)) {
            trigger = s;
        } else if (!t.isEmpty()) {
            out << t;
        }
    }
    return out;
}

// Makes this file the user's data-source file for ODBC in this process, so it has to be written
// before the first connection is opened.
void write_odbc_ini(const QString& body)
{
    const QString path = st().dir.filePath(QStringLiteral("odbc.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(path));
    f.write(body.toUtf8());
    f.close();
    qputenv("ODBCINI", path.toLocal8Bit());
}

// Runs the statement in the server's postgres database, since the test's own may not exist yet. A
// time-out or a non-zero exit ends the whole test process.
void run_psql(const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("psql"),
            {QStringLiteral("-h"), env("ORBISK_PG_HOST", QStringLiteral("127.0.0.1")), QStringLiteral("-p"),
             env("ORBISK_PG_PORT", QStringLiteral("5432")), QStringLiteral("-U"),
             env("ORBISK_PG_USER", QStringLiteral("postgres")), QStringLiteral("-d"), QStringLiteral("postgres"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-q"), QStringLiteral("-c"), sql});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("psql failed: %s %s", p.readAllStandardError().constData(), p.readAllStandardOutput().constData());
}

// Order counts here: the data source is written, then the admin connection opened, then the schema
// run, and only then can the catalogue be asked for the tables.
void make_database()
{
    State& s = st();
    if (!s.dir.isValid())
        qFatal("no temporary folder");
    s.postgres = env("ORBISK_TEST_BACKEND", QStringLiteral("sqlite")) == QLatin1String("postgres");
    const QString source = QStringLiteral(ORBISK_SOURCE_DIR);
    QStringList schema;
    if (s.postgres) {
        // Process number and random number, as in orbisk_t_4711_52, keep test programs that run at
        // the same time in databases of their own.
        s.pg_database = QStringLiteral("orbisk_t_%1_%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QRandomGenerator::global()->bounded(1000000));
        run_psql(QStringLiteral("create database %1 template %2")
                     .arg(s.pg_database, env("ORBISK_PG_TEMPLATE", QStringLiteral("orbisk_template"))));
        const QString driver = env("ORBISK_PG_DRIVER", first_existing({QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"),
                                                                      QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so")}));
        write_odbc_ini(QStringLiteral("[Zol_DB]\nDriver=%1\nServername=%2\nPort=%3\nDatabase=%4\nUsername=%5\n"
                                      "CommLog=0\nDebug=0\nUseServerSidePrepare=1\nProtocol=7.4-1\n")
                           .arg(driver, env("ORBISK_PG_HOST", QStringLiteral("127.0.0.1")),
                                env("ORBISK_PG_PORT", QStringLiteral("5432")), s.pg_database,
                                env("ORBISK_PG_USER", QStringLiteral("postgres"))));
        schema = statements_of(source + QStringLiteral("/db/postgres/schema.sql"));
    } else {
        const QString driver =
            env("ORBISK_SQLITE_DRIVER", first_existing({QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"),
                                                        QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so")}));
        // The admin connection and the program's share this file, so each may have to wait for the
        // other's lock. Syncing to disk is off because the file does not outlive the run.
        write_odbc_ini(QStringLiteral("[Zol_DB]\nDriver=%1\nDatabase=%2\nTimeout=10000\nSyncPragma=OFF\n")
                           .arg(driver, s.dir.filePath(QStringLiteral("orbisk.db"))));
        schema = statements_of(source + QStringLiteral("/db/sqlite/schema.sql"));
    }
    s.admin = data::Connection::open(connection_string());
    for (const QString& stmt : schema) {
        // Inserts are only collected here, for both kinds of database; the rows appear with the
        // first reset_database().
        if (stmt.startsWith(QLatin1String("insert"), Qt::CaseInsensitive))
            s.seed_statements << stmt;
        else if (!s.postgres)
            s.admin->execute(stmt);  // the server's copy comes with the schema from its template
    }
    if (s.postgres)
        s.tables = [&] {
            QStringList t;
            data::Recordset rs;
            rs.open(QStringLiteral("select tablename from pg_tables where schemaname = 'public' order by 1"), s.admin);
            for (; !rs.eof(); rs.move_next())
                t << rs.field(0).toString();
            return t;
        }();
    else {
        data::Recordset rs;
        // Views are left out by the type, and SQLite's own tables by the name; sqlite_sequence is
        // dealt with in reset_database().
        rs.open(QStringLiteral("select name from pragma_table_list where schema = 'main' and type = 'table' and name not like 'sqlite_%' order by 1"),
                s.admin);
        for (; !rs.eof(); rs.move_next())
            s.tables << rs.field(0).toString();
    }
    // Set last, so that init_test_process() takes the set-up for done only when all of it is.
    s.ready = true;
}

}  // namespace

// One log for the process: the message responder adds to it and takes its answers from it, and the
// tests fill in the answers and read the messages.
MessageLog& messages()
{
    static MessageLog log;
    return log;
}

bool is_postgres() { return st().postgres; }

// Does its work once; further calls return at once, which lets reset_database() call it every
// time.
void init_test_process()
{
    if (st().ready)
        return;
    QCoreApplication::setApplicationName(QStringLiteral("Orbisk"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orbisk"));
    // Settings of this run stay in its own folder.
    qputenv("XDG_CONFIG_HOME", st().dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", st().dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", st().dir.filePath(QStringLiteral("state")).toLocal8Bit());
    register_all_windows();
    ui::set_message_responder([](const ui::Message& m) {
        MessageLog& log = messages();
        log.seen << m;
        // No window speaks while it holds a unit of changes open: another workstation
        // would wait on the box.
        if (m.inside_unit)
            QTest::qFail(qPrintable(QStringLiteral("a message shown inside a unit of changes: ") + m.text), __FILE__,
                         __LINE__);
        // Called before the answers are looked at, so it can still queue the answer to this very
        // message.
        if (log.on_message)
            log.on_message(m);
        if (!m.question)
            return false;
        // With no answer queued a question is answered no. With yes and no queued, the first
        // question gets yes, the second no, and a third no again; messages that are not questions
        // use up nothing.
        if (log.answers.empty())
            return false;
        const bool a = log.answers.front();
        log.answers.pop_front();
        return a;
    });
    // Does nothing, so a window that ends the program does not end the test process.
    ui::set_end_program_handler([](int) {});
    // Reports come from the source tree, and what is printed goes into a file of this run,
    // never to a real printer.
    use_source_reports();
    report::set_print_target(report::PrintTarget::pdf_file(st().dir.filePath(QStringLiteral("printed.pdf"))));
    // The viewer's print and save dialogs never open in a test: unless a test answers them,
    // they are cancelled.
    report::set_print_dialog_hook([](QPrinter&, int, int, QWidget*) { return false; });
    report::set_save_file_chooser([](QWidget*, const QString&) { return QString(); });
    make_database();
}

QString source_reports() { return QStringLiteral(ORBISK_SOURCE_DIR) + QStringLiteral("/CRRports"); }

void use_source_reports() { report::set_report_folder(source_reports()); }

// The default locale reaches only QLocale objects made after the call, so it is set before the
// windows are registered.
void init_test_process_uk()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    init_test_process();
}

// Unloads the program's windows, then closes what else is still visible. processEvents() does not
// carry out deferred deletions, so they are sent explicitly, and once more for those that the
// events in between have asked for.
void close_windows()
{
    ui::unload_all();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void reset_database()
{
    init_test_process();
    close_windows();
    // The windows are closed and the program's connection let go before the tables are emptied, so
    // that neither holds a lock that the admin connection would wait for.
    db_connection.reset();
    State& s = st();
    if (s.postgres) {
        // One statement for all tables, because PostgreSQL refuses to truncate a table that
        // another one refers to unless both are named. The identity columns start again at their
        // first value.
        s.admin->execute(QStringLiteral("truncate table %1 restart identity").arg(s.tables.join(QStringLiteral(", "))));
    } else {
        for (const QString& t : s.tables)
            s.admin->execute(QStringLiteral("delete from %1").arg(t));
        // SQLite has this table only if some table uses autoincrement. Emptying it makes the
        // numbering start at 1 again.
        if (s.admin->scalar(QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'")).toInt() > 0)
            s.admin->execute(QStringLiteral("delete from sqlite_sequence"));
    }
    for (const QString& stmt : s.seed_statements)
        s.admin->execute(stmt);
    // Puts back the indexes that allow_names_twice() may have dropped in the test before. The rows
    // of that test are gone by now, so names stored twice cannot get in the way.
    name_indexes::make_missing(s.admin);
    messages().clear();
    // Nobody is signed in after a reset; a test that needs a user calls sign_in().
    set_session(QString(), QString(), QString());
    open_connection();
}

// Lasts until the next reset_database(), which makes the indexes again. One that is already gone
// is passed over, so a second call does no harm.
void allow_names_twice()
{
    for (const name_indexes::NameIndex& ix : name_indexes::all())
        if (st().admin->has_object(QString::fromLatin1(ix.name)))
            st().admin->execute(QStringLiteral("drop index ") + QString::fromLatin1(ix.name));
}

// Fills the session directly, without the sign-in window and without looking for the user in the
// table. The connection is opened only if there is none.
void sign_in(const QString& type, const QString& user)
{
    set_session(QStringLiteral("TOLO"), user, type);
    if (!db_connection)
        open_connection();
}

// Writes the whole profile, not just the given columns: an item missing from the map is stored
// with an empty value. The values are listed in the order of items().
void set_shop_profile(const QMap<QString, QString>& columns)
{
    shop_profile::Profile p;
    QStringList known;
    for (const shop_profile::Item& it : shop_profile::items()) {
        known << QString::fromLatin1(it.column);
        p.values << columns.value(known.last());
    }
    // A misspelt column would otherwise go unnoticed, so it ends the run before anything is
    // written.
    for (const QString& c : columns.keys())
        if (!known.contains(c))
            qFatal("the shop's profile has no item %s", qPrintable(c));
    shop_profile::write(st().admin, p);
}

data::ConnectionPtr db() { return st().admin; }
QVariant scalar(const QString& sql, const QVariantList& params) { return st().admin->scalar(sql, params); }
int execute(const QString& sql, const QVariantList& params) { return st().admin->execute(sql, params); }
qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    return st().admin->insert(table, columns, values);
}

// Copies the whole result, one list per row with the values in the order of the select. No match
// gives an empty list.
QList<QVariantList> rows(const QString& sql, const QVariantList& params)
{
    data::Recordset rs;
    rs.open(sql, st().admin, params);
    QList<QVariantList> out;
    for (; !rs.eof(); rs.move_next()) {
        QVariantList r;
        for (int i = 0; i < rs.field_count(); ++i)
            r << rs.field(i);
        out << r;
    }
    return out;
}

}  // namespace orbisk::test
