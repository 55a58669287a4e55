// The counter's paths on a shop of realistic size, each through the real windows (headless,
// driven by control names as a cashier would) beside the bare SQL that fetches the same rows,
// in one run that prints one table with the ratio and the goal of each path.
//
//   shop_bench [--engine sqlite|postgres] [--scale 1] [--cache DIR] [--fresh] [--only PATH,...]
//
// --only measures some paths: lists, search, bills, typing, viewbill, saving, reminder, purchase, growth
// (the purchase bill's rows and the kitchen order ticket's, whose lists show every item).
//
// The shop (shop_data.h) is made once and kept in the cache folder, keyed by the generator's
// version, the size and the schema, so a second run starts at once; every run works on a copy.
// The program reaches it through the data source "Zol_DB" as the shop has it: for SQLite
// the settings scripts/setup writes (the driver's own synchronous mode), for PostgreSQL the
// settings the README gives, on the server bench/run starts (ORBISK_PG_HOST, ORBISK_PG_PORT,
// ORBISK_PG_USER).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "app/windows.h"
#include "billing/LineGrid.h"
#include "billing/frmSales.h"
#include "masters/DialogViewProducts.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "shop_data.h"
#include "fixture.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// ------------------------------------------------------------------ small tools

[[noreturn]] void die(const QString& what)
{
    // std::exit leaves the caller's locals undestroyed, so the scratch folder and the run's copy
    // stay behind after a failure; the next run removes a leftover copy before it makes its own.
    // The code 2 is also what a wrong command line returns.
    std::fprintf(stderr, "shop_bench: %s\n", qPrintable(what));
    std::exit(2);
}

// A variable set to nothing counts as unset, so the fallback applies to both.
QString env(const char* name, const QString& fallback = {})
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

double rss_mb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Lets the closed windows go and hands freed memory back, so the next figure starts clean.
void quiet()
{
    // The order matters: settle handles what is posted, sendPostedEvents then carries out the
    // deleteLater calls, which processing events by hand can leave waiting for an event loop, and
    // the second settle takes what the deletions posted. Trimming the heap comes last, when there
    // is something to give back.
    test::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::settle();
    malloc_trim(0);
}

struct Stats {
    double median = 0, min = 0, max = 0;
    int n = 0;
};

// Sorts its own copy, so the caller's samples keep their order. The median of 1, 3 and 10 is 3,
// that of 1, 3, 10 and 20 is 6.5. Without samples the zeros stay, and n = 0 tells that nothing was
// measured.
Stats stats_of(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.n = int(v.size());
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return s;
}

template <class F>
double time_ms(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs before (untimed), body (timed), after (untimed) as often as the time allows: at least
// min_reps, at most max_reps, about budget_ms of body time in all.
Stats measure(int min_reps, int max_reps, double budget_ms, const std::function<void()>& before,
              const std::function<void()>& body, const std::function<void()>& after = {})
{
    // The first timed run sets the number of repeats and counts as a sample itself. With a budget
    // of 300 ms and limits 3 and 10, a first run of 60 ms gives 5 repeats, one of 900 ms still
    // gives 3. The floor of 0.001 ms guards the division when the body takes no measurable time.
    // min_reps must be at least 1 and not above max_reps.
    std::vector<double> t;
    int reps = min_reps;
    for (int i = 0; i < reps; ++i) {
        if (before)
            before();
        t.push_back(time_ms(body));
        if (after)
            after();
        if (i == 0)
            reps = std::clamp(int(budget_ms / std::max(t[0], 1e-3)), min_reps, max_reps);
    }
    return stats_of(t);
}

// Shows more decimals the smaller the time: 0.046 ms, 3.46 ms, 45.7 ms. A negative value stands
// for no figure and gives a dash.
QString ms(double v)
{
    if (v < 0)
        return QStringLiteral("—");
    if (v < 0.1)
        return QStringLiteral("%1 ms").arg(v, 0, 'f', 3);
    if (v < 10)
        return QStringLiteral("%1 ms").arg(v, 0, 'f', 2);
    return QStringLiteral("%1 ms").arg(v, 0, 'f', 1);
}

// ------------------------------------------------------------------ the result table

struct Line {
    QString path;
    QString window;
    QString bare;
    QString ratio;
    QString goal;
    int holds = -1;  // -1: no goal to check
};
// Rows in the order they are measured. opening_bills goes back to one of its rows to complete the
// goal, so a row is not final until print_table reads it.
std::vector<Line> g_table;

// Returns no text when the divisor is 0 or less or the first time is negative, so a path without a
// bare figure shows an empty column.
QString ratio_text(double a, double b) { return b > 0 && a >= 0 ? QStringLiteral("%1x").arg(a / b, 0, 'f', 2) : QString(); }

void add(const QString& path, const QString& window, const QString& bare, const QString& ratio, const QString& goal,
         int holds)
{
    // Kept for the table and printed at once; the flush lets a long run show its progress and
    // leaves the figures on screen if a later path ends the program.
    g_table.push_back({path, window, bare, ratio, goal, holds});
    std::printf("  %-46s %s\n", qPrintable(path), qPrintable(window));
    std::fflush(stdout);
}

void print_table(const QString& title)
{
    auto pad = [](const QString& s, int w) { return s.leftJustified(w, QLatin1Char(' ')); };
    const int w0 = 49, w1 = 12, w2 = 16, w3 = 10, w4 = 38;
    std::printf("\n%s\n", qPrintable(title));
    const QString head = pad(QStringLiteral("path"), w0) + pad(QStringLiteral("window"), w1) +
                         pad(QStringLiteral("bare SQL"), w2) + pad(QStringLiteral("ratio"), w3) +
                         pad(QStringLiteral("goal"), w4) + QStringLiteral("holds");
    std::printf("%s\n%s\n", qPrintable(head), qPrintable(QString(head.size() + 2, QLatin1Char('-'))));
    int failing = 0;
    // holds has three states: negative prints nothing, 1 prints yes, and 0 prints NO and is the
    // one that counts as failing.
    for (const Line& l : g_table) {
        const QString holds = l.holds < 0 ? QString() : l.holds ? QStringLiteral("yes") : QStringLiteral("NO");
        failing += l.holds == 0;
        std::printf("%s\n", qPrintable(pad(l.path, w0) + pad(l.window, w1) + pad(l.bare, w2) + pad(l.ratio, w3) +
                                       pad(l.goal, w4) + holds));
    }
    std::printf("%d of the goals do not hold yet.\n", failing);
}

// ------------------------------------------------------------------ messages

struct Seen {
    QStringList texts;
    // When the last message came and went (on g_clock), so a click's time can leave out the
    // time a cashier spends answering it.
    qint64 shown_ns = -1, answered_ns = -1;
} g_seen;
// One clock for the responder's stamps and for saving, so the two can be subtracted from each
// other. install_platform starts it before the responder is set.
QElapsedTimer g_clock;

void install_platform(const QString& scratch)
{
    QCoreApplication::setApplicationName(QStringLiteral("Orbisk"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orbisk"));
    register_all_windows();
    // Messages are noted and questions answered No; nothing waits for a click.
    g_clock.start();
    // Both stamps are taken inside the responder, which answers at once. When several messages
    // appear in a row the stamps describe the last, while texts keeps them all for the error
    // reports.
    ui::set_message_responder([](const ui::Message& m) {
        g_seen.shown_ns = g_clock.nsecsElapsed();
        g_seen.texts << m.text;
        g_seen.answered_ns = g_clock.nsecsElapsed();
        return false;
    });
    ui::set_end_program_handler([](int) {});
    report::set_report_folder(QStringLiteral(ORBISK_SOURCE_DIR) + QStringLiteral("/CRRports"));
    report::set_print_target(report::PrintTarget::pdf_file(scratch + QStringLiteral("/printed.pdf")));
}

// ------------------------------------------------------------------ the database

struct Options {
    bool postgres = false;
    double scale = 1.0;
    QString cache;
    bool fresh = false;
    QStringList only;  // the paths to measure (empty: all)
};

QString schema_file(bool postgres)
{
    return QStringLiteral(ORBISK_SOURCE_DIR) + (postgres ? QStringLiteral("/db/postgres/schema.sql")
                                                         : QStringLiteral("/db/sqlite/schema.sql"));
}

// The part of the cache key that tells the shop's size.
QString scale_part(const Options& o)
{
    // Must spell the size exactly as cache_key does, since it is searched for in the names of
    // cached shops: a scale of 0.01 gives _s0_01_. The dot is replaced because the key also
    // becomes part of a PostgreSQL name that is used without quotes.
    return QStringLiteral("_s%1_").arg(QString::number(o.scale, 'g', 6).replace(QLatin1Char('.'), QLatin1Char('_')));
}

// The cache key: what the rows depend on.
QString cache_key(const Options& o)
{
    QFile f(schema_file(o.postgres));
    if (!f.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(f.fileName()));
    // The schema's text goes into the key through its hash, so a changed schema leads to a new
    // shop without --fresh. The key carries the first ten hex digits, after the generator's
    // version and the scale.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(f.readAll());
    QString scale = QString::number(o.scale, 'g', 6).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("v%1_s%2_%3").arg(shop::kGeneratorVersion).arg(scale, QString::fromLatin1(h.result().toHex().left(10)));
}

void write_file(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        die(QStringLiteral("cannot write %1").arg(path));
    f.write(text.toUtf8());
}

// Runs a program to its end, for at most 30 minutes, and stops the benchmark if it cannot start,
// crashes, takes longer or returns a non-zero code. So the callers can go on without testing
// anything.
void run_tool(const QString& program, const QStringList& args, const QString& input_file = {})
{
    QProcess p;
    if (!input_file.isEmpty())
        p.setStandardInputFile(input_file);
    p.start(program, args);
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        die(QStringLiteral("%1 %2 failed: %3%4")
                .arg(program, args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()),
                     QString::fromLocal8Bit(p.readAllStandardOutput())));
}

QStringList psql_args(const QString& db)
{
    // -X skips the user's own psql settings. ON_ERROR_STOP makes psql return a non-zero code when
    // a statement in a file fails; by default it would carry on, and run_tool would see success on
    // a half-made schema.
    return {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), env("ORBISK_PG_HOST", QStringLiteral("127.0.0.1")),
            QStringLiteral("-p"), env("ORBISK_PG_PORT", QStringLiteral("5432")), QStringLiteral("-U"),
            env("ORBISK_PG_USER", QStringLiteral("postgres")), QStringLiteral("-d"), db, QStringLiteral("-v"),
            QStringLiteral("ON_ERROR_STOP=1")};
}

void psql(const QString& sql, const QString& db = QStringLiteral("postgres"))
{
    // The default target is the postgres database, because a database cannot be dropped or renamed
    // from a connection to itself. The callers send one statement at a time: create and drop
    // database are refused inside a transaction, which several statements in one -c string would
    // form.
    run_tool(QStringLiteral("psql"), psql_args(db) << QStringLiteral("-c") << sql);
}

QStringList psql_rows(const QString& sql)
{
    QProcess p;
    // -tA prints bare values without headings or padding, so a line of output is one value when
    // the query has one column.
    p.start(QStringLiteral("psql"), psql_args(QStringLiteral("postgres")) << QStringLiteral("-tA") << QStringLiteral("-c") << sql);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        die(QStringLiteral("psql failed: %1").arg(QString::fromLocal8Bit(p.readAllStandardError())));
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A word index of the benchmark's own beside the item master, for the bare form of the
// description search (a middle part of a name or a barcode, found through an index). The
// windows never read it.
void add_search_index(const data::ConnectionPtr& conn, bool postgres)
{
    if (postgres) {
        // pg_trgm indexes the three-letter pieces of a text, which lets a pattern with a leading
        // percent sign use an index. The copy keeps lower-case company and name columns, so the
        // bare search can filter and sort without touching the item master.
        conn->execute(QStringLiteral("create extension if not exists pg_trgm"));
        // Plain text columns, the list's own columns beside them: one table answers the search.
        conn->execute(QStringLiteral("create table bench_item_words as select ProdENum, ProdName::text as name, "
                                     "ProdCode::text as code, ProdType::text as type, MRP as mrp, "
                                     "lower(CompanyCode::text) as company, lower(ProdName::text) as sort_name "
                                     "from CustomerProductList"));
        conn->execute(QStringLiteral("create index bench_item_words_name on bench_item_words using gin (name gin_trgm_ops)"));
        conn->execute(QStringLiteral("create index bench_item_words_code on bench_item_words using gin (code gin_trgm_ops)"));
    } else {
        // The table takes its text from the item master instead of storing it, tied by ProdENum.
        // Such a table starts with an empty index, so the rebuild in the next statement is what
        // makes the items findable; it has to follow the generated rows.
        conn->execute(QStringLiteral("create virtual table bench_item_words using fts5(ProdName, ProdCode, "
                                     "content='CustomerProductList', content_rowid='ProdENum', tokenize='trigram')"));
        conn->execute(QStringLiteral("insert into bench_item_words(bench_item_words) values('rebuild')"));
    }
}

// The bare search for a typed text, the rows of the product list's first page: through the word index from three characters on, which
// is where a word index starts to help; a scan in name order for shorter texts.
QString bare_search_sql(bool postgres, int typed)
{
    // The three forms take three values in the same order: the company, then the text twice. The
    // word index of SQLite needs the text once, so its form has a second test that uses up the
    // third value. typed is just the switch between forms, so a statement prepared for 3 serves
    // longer texts too.
    const QString columns = QStringLiteral("select p.ProdCode, p.ProdName, p.ProdType, p.MRP from CustomerProductList p ");
    if (typed < 3)
        return columns + QStringLiteral("where p.CompanyCode = ? and (p.ProdName like ? or p.ProdCode like ?) "
                                        "order by p.ProdName limit %1").arg(DialogViewProducts::kPageRows);
    if (postgres)
        return QStringLiteral("select code, name, type, mrp from bench_item_words where company = lower(?) "
                              "and (name ilike ? or code ilike ?) order by sort_name limit %1").arg(DialogViewProducts::kPageRows);
    // The company's test off its index (+), so that the engine reads the items the word index finds.
    return columns + QStringLiteral("where +p.CompanyCode = ? and p.ProdENum in (select rowid from bench_item_words "
                                    "where bench_item_words match ? and ? is not null) order by p.ProdName limit %1").arg(DialogViewProducts::kPageRows);
}

void make_shop(const QString& dsn, const shop::Size& size, bool postgres)
{
    std::printf("Making the shop (%s)\n", qPrintable(size.describe()));
    QElapsedTimer t;
    t.start();
    {
        // The inner block lets the connection go before the caller renames the result; PostgreSQL
        // refuses to rename a database that has a session open.
        auto conn = data::Connection::open(QStringLiteral("DSN=") + dsn);
        if (postgres)
            conn->execute(QStringLiteral("set synchronous_commit = off"));  // the making only
        shop::generate(conn, size);
        add_search_index(conn, postgres);
        if (postgres)
            conn->execute(QStringLiteral("vacuum analyze"));  // as the server's autovacuum leaves it
    }
    std::printf("Made in %.1f s\n", t.elapsed() / 1000.0);
}

// Prepares the run's database and its data source; returns a description of the settings.
QString prepare_database(const Options& o, const shop::Size& size, const QString& scratch)
{
    const QString key = cache_key(o);
    QDir().mkpath(o.cache);
    const QString ini = scratch + QStringLiteral("/odbc.ini");
    QString zol;
    if (!o.postgres) {
        const QString driver = env("ORBISK_SQLITE_DRIVER", QStringLiteral("/usr/lib/%1/odbc/libsqlite3odbc.so")
                                                               .arg(QSysInfo::currentCpuArchitecture() == QLatin1String("arm64")
                                                                        ? QStringLiteral("aarch64-linux-gnu")
                                                                        : QStringLiteral("x86_64-linux-gnu")));
        const QString cached = o.cache + QStringLiteral("/shop_%1.db").arg(key);
        // The shop is built under this name and renamed when it is complete, so a run broken off
        // half way leaves no file that a later one would take for a finished shop. A leftover has
        // the scale in its name as well and is removed with the older shops below.
        const QString making = cached + QStringLiteral(".new");
        const QString run = o.cache + QStringLiteral("/run.db");
        if (o.fresh)
            QFile::remove(cached);
        if (!QFile::exists(cached)) {
            // Older shops of this size are of no further use (a shop of another size is kept:
            // the growth paths measure the small shop beside the full one).
            for (const QString& old : QDir(o.cache).entryList({QStringLiteral("shop_*.db*")}, QDir::Files))
                if (old.contains(scale_part(o)))
                    QFile::remove(o.cache + QLatin1Char('/') + old);
            // The tables are created from the schema file before the generator runs. -bail makes
            // sqlite3 stop at the first error with a non-zero code, which run_tool notices.
            run_tool(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), making}, schema_file(false));
            // SyncPragma=OFF speeds up the making and stands in this section alone. The file is
            // written over with the Zol_DB section at the end, so the measured connection does not
            // inherit it.
            write_file(ini, QStringLiteral("[Orbisk_Bench_Make]\nDriver=%1\nDatabase=%2\nTimeout=10000\nSyncPragma=OFF\n")
                                .arg(driver, making));
            qputenv("ODBCINI", ini.toLocal8Bit());
            make_shop(QStringLiteral("Orbisk_Bench_Make"), size, false);
            if (!QFile::rename(making, cached))
                die(QStringLiteral("cannot rename %1").arg(making));
        } else {
            std::printf("The shop is cached: %s\n", qPrintable(cached));
        }
        // QFile::copy does not overwrite, so an old copy has to go first. Its journal goes too:
        // SQLite could take a journal found beside the new file for an unfinished transaction and
        // play it back into it.
        QFile::remove(run);
        QFile::remove(run + QStringLiteral("-journal"));
        if (!QFile::copy(cached, run))
            die(QStringLiteral("cannot copy %1").arg(cached));
        QFile(run).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // As scripts/setup writes it.
        zol = QStringLiteral("[Zol_DB]\nDescription=Orbisk embedded database\nDriver=%1\nDatabase=%2\nTimeout=10000\n")
                  .arg(driver, run);
    } else {
        // Lower case because PostgreSQL folds unquoted names: the name read back from pg_database
        // has to equal this one for the cached shop to be found.
        const QString db = QStringLiteral("orbisk_bench_%1").arg(key.toLower());
        const QString making = db + QStringLiteral("_new");
        const QString host = env("ORBISK_PG_HOST", QStringLiteral("127.0.0.1"));
        const QString port = env("ORBISK_PG_PORT", QStringLiteral("5432"));
        const QString user = env("ORBISK_PG_USER", QStringLiteral("postgres"));
        const QString driver = env("ORBISK_PG_DRIVER_NAME", QStringLiteral("PostgreSQL Unicode"));
        auto section = [&](const QString& name, const QString& database) {
            return QStringLiteral("[%1]\nDescription=Orbisk shop database\nDriver=%2\nServername=%3\nPort=%4\n"
                                  "Database=%5\nUsername=%6\nProtocol=7.4-1\n")
                .arg(name, driver, host, port, database, user);
        };
        // Drops the copy the previous run left; a new one is made from the template below.
        psql(QStringLiteral("drop database if exists orbisk_bench_run"));
        // The pattern finds finished shops and half-made ones ending in _new, but not
        // orbisk_bench_run, which has no v in that place.
        QStringList have = psql_rows(QStringLiteral("select datname from pg_database where datname like 'orbisk_bench_v%'"));
        if (o.fresh && have.contains(db)) {
            // PostgreSQL refuses to drop a database marked as a template, so the mark comes off
            // first, here and in the loop below.
            psql(QStringLiteral("alter database %1 is_template false").arg(db));
            psql(QStringLiteral("drop database %1").arg(db));
            have.removeAll(db);
        }
        if (!have.contains(db)) {
            for (const QString& old : have) {
                if (!old.contains(scale_part(o).toLower()))
                    continue;  // a shop of another size is kept
                psql(QStringLiteral("alter database %1 is_template false").arg(old));
                psql(QStringLiteral("drop database if exists %1").arg(old));
            }
            psql(QStringLiteral("create database %1").arg(making));
            run_tool(QStringLiteral("psql"), psql_args(making) << QStringLiteral("-f") << schema_file(true));
            write_file(ini, section(QStringLiteral("Orbisk_Bench_Make"), making));
            qputenv("ODBCINI", ini.toLocal8Bit());
            make_shop(QStringLiteral("Orbisk_Bench_Make"), size, true);
            // Renamed and then marked after the making has ended well, so the name without _new
            // stands for a complete shop.
            psql(QStringLiteral("alter database %1 rename to %2").arg(making, db));
            psql(QStringLiteral("alter database %1 is_template true").arg(db));
        } else {
            std::printf("The shop is cached: database %s\n", qPrintable(db));
        }
        // A template copy takes the tables as they are, indexes and statistics included, which
        // spares generating the rows again. The template may have no other session while it is
        // copied.
        psql(QStringLiteral("create database orbisk_bench_run template %1").arg(db));
        zol = section(QStringLiteral("Zol_DB"), QStringLiteral("orbisk_bench_run"));
    }
    write_file(ini, zol);
    // Tells the ODBC driver manager where the data sources are. It must be set before main opens
    // the connection.
    qputenv("ODBCINI", ini.toLocal8Bit());
    return zol;
}

// ------------------------------------------------------------------ bare SQL

// A statement prepared once on the shared connection, run with values, its rows read.
class Bare {
public:
    explicit Bare(const QString& sql) : conn_(db_connection), q_(conn_->database())
    {
        q_.setForwardOnly(true);
        if (!q_.prepare(sql))
            die(QStringLiteral("cannot prepare %1: %2").arg(sql, q_.lastError().text()));
    }
    // Reads up to max_rows rows (all when 0), every column; returns the rows read.
    int run(const QVariantList& params, int max_rows = 0)
    {
        // Values are set by position and replace those of the last call, so params must have one
        // value for each mark of the statement.
        for (int i = 0; i < params.size(); ++i)
            q_.bindValue(i, params[i]);
        if (!q_.exec())
            die(QStringLiteral("bare SQL failed: %1").arg(q_.lastError().text()));
        int n = 0;
        const int cols = q_.record().count();
        // The row limit is tested before next, so that no row beyond it is fetched.
        while ((max_rows == 0 || n < max_rows) && q_.next()) {
            // Reading each column makes the driver deliver it, as a window's list would need; the
            // sum gives the values a use, so that the reading is not dropped as needless.
            for (int c = 0; c < cols; ++c)
                sink_ += q_.value(c).isNull() ? 0 : 1;
            ++n;
        }
        // Closes the cursor even when max_rows stopped it early. The statement stays prepared, and
        // no open read is left on the connection that the windows share.
        q_.finish();
        return n;
    }
    QVariant first(const QVariantList& params)
    {
        for (int i = 0; i < params.size(); ++i)
            q_.bindValue(i, params[i]);
        if (!q_.exec())
            die(QStringLiteral("bare SQL failed: %1").arg(q_.lastError().text()));
        // No row gives an invalid value, which turns into 0 as a number. main relies on that to
        // notice a missing bill.
        QVariant v = q_.next() ? q_.value(0) : QVariant();
        q_.finish();
        return v;
    }

private:
    // Must stay declared before q_: it is initialised first, which q_ needs, and destroyed last,
    // so the connection outlives the statement.
    data::ConnectionPtr conn_;
    QSqlQuery q_;
    long sink_ = 0;
};

Stats bare_stats(const QString& sql, const QVariantList& params, int max_rows, int reps = 50)
{
    Bare b(sql);
    // An untimed first run, so that the samples do not include the reading of pages that are not
    // yet in memory. reps must not be below 5, the least number of repeats asked for in the next
    // line.
    b.run(params, max_rows);  // warm
    return measure(5, reps, 300, {}, [&] { b.run(params, max_rows); });
}

// ------------------------------------------------------------------ driving the windows

QAbstractItemView* view(QWidget* w, const char* name) { return child<QAbstractItemView>(w, QString::fromLatin1(name)); }
int rows_shown(QAbstractItemView* v) { return v->model() ? v->model()->rowCount() : 0; }

// The boxes of a grid row are named by array and row, counted from 0: the third code box is
// cmbProdCode(2).
QWidget* grid_box(QWidget* w, const char* array, int row)
{
    return child<QWidget>(w, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row));
}
// Looks for the box without failing when it is absent, so the paths can use it to test whether a
// row has been added.
bool has_box(QWidget* w, const char* array, int row)
{
    return w->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row)) != nullptr;
}

void tab()
{
    // The key goes to the widget that has the focus, as a real one would; with no focus nothing is
    // sent.
    if (QWidget* f = QApplication::focusWidget()) {
        QTest::keyClick(f, Qt::Key_Tab);
        test::settle();
    }
}

// One sales line as the cashier types it: the barcode, Tab (looked up), the quantity, Tab, Tab.
void type_sales_line(QWidget* w, int n, const QString& code, const QString& qty)
{
    test::type(grid_box(w, "cmbProdCode", n), code);
    tab();
    // Goes to the quantity box by name instead of trusting where Tab has led, so the quantity
    // cannot land in another box.
    test::focus(grid_box(w, "txtProdQty", n));
    test::type(grid_box(w, "txtProdQty", n), qty);
    tab();
    tab();
}

void unload(const QString& name)
{
    if (QWidget* w = ui::loaded_window(name))
        ui::unload(w);
    quiet();
}

// 997 is a prime that does not divide 3571, so 997 values of k in a row give 997 different items,
// and a bill of 90 lines repeats none. The item numbers for k = 0, 1 and 2 are 11, 591 and 174.
QString line_code(int k) { return shop::item_code((k * 3571 + 11) % 997); }

// ------------------------------------------------------------------ the paths

struct Shop {
    shop::Size size;
    qint64 long_key = 0, short_key = 0;
    bool postgres = false;
};

void memory_and_opening(const Shop& s)
{
    const QString bills_sql = QStringLiteral("select SalesENum, DocNo, BillDate from Sales_Header_Tbl limit 200");
    const QString items_sql =
        QStringLiteral("select ProdCode, ProdName, ProdType, MRP from CustomerProductList where CompanyCode = ? limit 200");

    for (const auto& [name, caption, sql, params, grid] :
         {std::tuple{QStringLiteral("Dialog_SalesRetrive"), QStringLiteral("Sales List"), bills_sql, QVariantList{},
                     "ListView1"},
          std::tuple{QStringLiteral("DialogViewProducts"), QStringLiteral("product list"), items_sql,
                     QVariantList{shop::company()}, "DataGrid1"}}) {
        quiet();
        const double before = rss_mb();
        // The first opening gives the memory figure, because later ones can reuse memory and data
        // that this one has brought in. Its time is not used; measure takes new samples below.
        double first = time_ms([&] { test::open(name); });
        const double grown = rss_mb() - before;
        if (rows_shown(view(ui::loaded_window(name), grid)) == 0)
            die(caption + QStringLiteral(" shows no rows"));
        unload(name);
        // Unloading runs outside the timer and lets the next round open the window anew instead of
        // finding it already there.
        const Stats t = measure(3, 20, 2000, {}, [&] { test::open(name); }, [&] { unload(name); });
        const Stats b = bare_stats(sql, params, 200);
        Q_UNUSED(first);
        add(QStringLiteral("opening the %1").arg(caption), ms(t.median), ms(b.median) + QStringLiteral(" (200)"),
            ratio_text(t.median, b.median), QStringLiteral("<= 50 ms"), t.median <= 50);
        add(QStringLiteral("  resident memory it adds"), QStringLiteral("+%1 MB").arg(grown, 0, 'f', 1), QString(), QString(),
            QStringLiteral("<= +10 MB"), grown <= 10);
    }
    quiet();
    // The goal is for the total of the process, not the growth; base is shown beside it to tell
    // how much the program held before the lists opened.
    const double base = rss_mb();
    test::open(QStringLiteral("Dialog_SalesRetrive"));
    test::open(QStringLiteral("DialogViewProducts"));
    quiet();
    const double both = rss_mb();
    add(QStringLiteral("resident memory, Sales List + product list open"),
        QStringLiteral("%1 MB").arg(both, 0, 'f', 1), QString(), QString(),
        QStringLiteral("< 80 MB (before: %1 MB)").arg(base, 0, 'f', 1), both < 80);
    unload(QStringLiteral("Dialog_SalesRetrive"));
    unload(QStringLiteral("DialogViewProducts"));
}

void product_search(const Shop& s)
{
    QWidget* w = test::open(QStringLiteral("DialogViewProducts"));
    auto* search = child<QLineEdit>(w, QStringLiteral("txtSearch"));
    std::vector<double> keys, again, bare;
    QStringList texts;
    // One statement for texts of one or two characters, one for longer ones; the numbers 1 and 3
    // just pick the form.
    Bare scan(bare_search_sql(s.postgres, 1)), indexed(bare_search_sql(s.postgres, 3));
    // Names, a middle piece of a barcode, and two words of a name.
    const QString code_piece = shop::item_code(s.size.items / 3).mid(4, 5);
    const QStringList words{QStringLiteral("butter"), QStringLiteral("masala"), code_piece, QStringLiteral("gold 5")};
    // The time covers the key press and the events that follow it, so work that the key puts off
    // into the event loop is counted.
    auto type_key = [&](QChar c) {
        return time_ms([&] {
            QTest::keyClick(search, c.toLatin1());
            test::settle();
        });
    };
    // The first time through, as the list opens; the bare SQL of each key runs after it.
    for (const QString& word : words) {
        test::retype(search, QString());
        test::focus(search);
        QString typed;
        for (const QChar c : word) {
            typed += c;
            keys.push_back(type_key(c));
            const QString pattern = QLatin1Char('%') + typed + QLatin1Char('%');
            // For SQLite the text becomes one quoted phrase, with quotes inside it doubled.
            // Without the quotes, gold 5 would be read as two separate terms, not as one piece of
            // text with a blank in it.
            QString phrase = typed;
            phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            phrase = QLatin1Char('"') + phrase + QLatin1Char('"');
            // Must change at the same length as bare_search_sql, because the phrase fits the word
            // index form of SQLite and the percent pattern fits the others.
            const bool long_enough = typed.size() >= 3;
            Bare& b = long_enough ? indexed : scan;
            const QVariantList params = long_enough && !s.postgres ? QVariantList{shop::company(), phrase, phrase}
                                                                   : QVariantList{shop::company(), pattern, pattern};
            // This run proves that the text finds something and also warms the pages; the median
            // of three timed runs after it is the figure for the key.
            if (b.run(params, DialogViewProducts::kPageRows) == 0)
                die(QStringLiteral("the bare search finds nothing for ") + typed);
            bare.push_back(stats_of({time_ms([&] { b.run(params, DialogViewProducts::kPageRows); }), time_ms([&] { b.run(params, DialogViewProducts::kPageRows); }),
                                     time_ms([&] { b.run(params, DialogViewProducts::kPageRows); })})
                               .median);
            // texts, keys, again and bare are filled in the same order, so one index means the
            // same typed text in the four lists.
            texts << typed;
        }
        if (rows_shown(view(w, "DataGrid1")) == 0)
            die(QStringLiteral("the product search finds nothing for ") + word);
    }
    // The same words again, on pages the engine has read before, as the bare SQL has them.
    for (const QString& word : words) {
        test::retype(search, QString());
        test::focus(search);
        for (const QChar c : word)
            again.push_back(type_key(c));
    }
    for (int i = 0; i < int(texts.size()); ++i)
        std::printf("    key \"%s\"%*s %8.2f ms, again %8.2f ms, bare %8.2f ms\n", qPrintable(texts[i]),
                    int(8 - texts[i].size()), "", keys[size_t(i)], again[size_t(i)], bare[size_t(i)]);
    const Stats k = stats_of(keys), k2 = stats_of(again), sb = stats_of(bare);
    add(QStringLiteral("one key in the product search (median)"), ms(k.median), ms(sb.median) + QStringLiteral(" (idx)"),
        ratio_text(k.median, sb.median), QStringLiteral("<= 20 ms"), k.median <= 20);
    auto slowest = [](const std::vector<double>& t) { return int(std::max_element(t.begin(), t.end()) - t.begin()); };
    add(QStringLiteral("  slowest key of %1 (\"%2\")").arg(k.n).arg(texts.value(slowest(keys))), ms(k.max), ms(sb.max),
        ratio_text(k.max, sb.max), QStringLiteral("<= 20 ms"), k.max <= 20);
    // Here the slowest key is held against its own bare time. The row above compares the two
    // maxima, which may belong to different keys.
    const int s2 = slowest(again);
    const double b2 = bare[size_t(s2)];
    add(QStringLiteral("  typed again: slowest (\"%1\"; median %2)").arg(texts.value(s2), ms(k2.median)), ms(k2.max),
        ms(b2), ratio_text(k2.max, b2), QStringLiteral("<= 20 ms"), k2.max <= 20);
    unload(QStringLiteral("DialogViewProducts"));
}

void opening_bills(const Shop& s)
{
    auto* w = qobject_cast<frmSales*>(test::open(QStringLiteral("frmSales")));
    const QString head = QStringLiteral("select * from Sales_Header_Tbl where SalesENum = ?");
    // The serial number is text, so it is sorted by length first: 9 comes before 10, where plain
    // text order would put 10 first.
    const QString lines =
        QStringLiteral("select * from Sales_Details_Tbl where SalesENum = ? order by length(ProdSrNo), ProdSrNo");
    double t90 = 0, t10 = 0;
    for (const auto& [key, count] : {std::pair{s.long_key, 90}, std::pair{s.short_key, 10}}) {
        const QString entry = QString::number(key);
        // The window stays open between repeats, so this is the cost of showing a bill in a bill
        // window already there.
        const Stats t = measure(3, 30, 1500, {}, [&] {
            w->RetriveData(entry);
            test::settle();
        });
        // Checks the last expected row and the entry number, so a load that failed cannot pass as
        // a quick one.
        if (!has_box(w, "txtProdQty", count - 1) || child<QLineEdit>(w, QStringLiteral("txtEntryNo"))->text() != entry)
            die(QStringLiteral("the bill of %1 lines did not show").arg(count));
        Bare h(head), l(lines);
        const Stats b = measure(5, 200, 300, {}, [&] {
            h.run({key});
            l.run({key});
        });
        (count == 90 ? t90 : t10) = t.median;
        // The goal of the 90-line bill depends on the 10-line bill, which is measured after it.
        // Its row is therefore added without a verdict and completed by the loop at the end.
        if (count == 90)
            add(QStringLiteral("opening a saved bill of 90 lines"), ms(t.median), ms(b.median), ratio_text(t.median, b.median),
                QStringLiteral("<= 10 ms, <= 2x of 10 lines"), -1);
        else
            add(QStringLiteral("opening a saved bill of 10 lines"), ms(t.median), ms(b.median), ratio_text(t.median, b.median),
                QStringLiteral("<= 10 ms"), t.median <= 10);
    }
    // Finds the row by the words of its path, so the two texts have to agree. Both limits must
    // hold: 8 ms against 5 ms passes as 1.6x, while 9 ms against 4 ms fails although it is under
    // 10 ms.
    for (Line& l : g_table)
        if (l.path.contains(QLatin1String("of 90 lines"))) {
            l.goal += QStringLiteral(" (%1x)").arg(t90 / t10, 0, 'f', 1);
            l.holds = t90 <= 10 && t90 <= 2 * t10;
        }
}

void typing_lines(const Shop&)
{
    QWidget* w = test::open(QStringLiteral("frmSales"));
    std::vector<double> row1, row90;
    for (int round = 0; round < 3; ++round) {
        test::click(child<QAbstractButton>(w, QStringLiteral("cmdAdd")));
        // The whole bill is typed in a round because row 90 is reached through the others, but
        // just the first and the last times are kept. Three rounds give three samples of each.
        for (int n = 0; n < 90; ++n) {
            const double t = time_ms([&] { type_sales_line(w, n, line_code(n), QStringLiteral("2")); });
            if (n == 0)
                row1.push_back(t);
            if (n == 89)
                row90.push_back(t);
        }
        // Row 89 is the ninetieth. The amount is tested too, so a last row that exists but stayed
        // empty does not pass.
        if (!has_box(w, "txtProdQty", 89) || child<QLineEdit>(w, QStringLiteral("txtProdAmt(89)"))->text().isEmpty())
            die(QStringLiteral("typing 90 lines did not fill 90 rows"));
        // The bill is given up unsaved, so the rounds add nothing to the shop.
        test::click(child<QAbstractButton>(w, QStringLiteral("cmdCancel")));
    }
    const Stats a = stats_of(row1), b = stats_of(row90);
    add(QStringLiteral("typing a line at row 1"), ms(a.median), QString(), QString(), QString(), -1);
    add(QStringLiteral("typing a line at row 90"), ms(b.median), QString(), ratio_text(b.median, a.median),
        QStringLiteral("as at row 1 (<= 1.25x)"), b.median <= 1.25 * a.median);
}

void saving(const Shop& s)
{
    // The click on Save, in its parts: the focus moving to the button (the last box of the
    // grid is left), the click up to the "saved" message (the checks, the values read from the
    // window, the number test and the writes), the message itself (answered at once here; a
    // cashier's time on it is not the window's), the window back in browse mode, and the
    // repaint with the other posted events.
    QWidget* w = test::open(QStringLiteral("frmSales"));
    auto* entry = child<QLineEdit>(w, QStringLiteral("txtEntryNo"));
    auto* save = child<QAbstractButton>(w, QStringLiteral("cmdSave"));
    std::vector<double> focus_t, to_message, message, to_browse, repaint, click;
    for (int rep = 0; rep < 11; ++rep) {
        test::click(child<QAbstractButton>(w, QStringLiteral("cmdAdd")));
        for (int n = 0; n < 20; ++n)
            type_sales_line(w, n, line_code(n * 7 + 3), QStringLiteral("1"));
        // Emptied so that a number found in the box after the click can come only from this save.
        entry->clear();
        if (!save->isVisible() || !save->isEnabled())
            die(QStringLiteral("Save cannot be clicked"));
        // Wiped before the click: if no message comes, shown_ns stays below t1 and the test
        // further down reports a failed save instead of using an old stamp.
        g_seen.shown_ns = g_seen.answered_ns = -1;
        const qint64 t0 = g_clock.nsecsElapsed();
        test::focus(save);
        const qint64 t1 = g_clock.nsecsElapsed();
        save->click();
        const qint64 t2 = g_clock.nsecsElapsed();
        test::settle();
        const qint64 t3 = g_clock.nsecsElapsed();
        if (entry->text().isEmpty() || g_seen.shown_ns < t1)
            die(QStringLiteral("the bill was not saved: ") + g_seen.texts.value(g_seen.texts.size() - 1));
        Bare c(QStringLiteral("select count(*) from Sales_Details_Tbl where SalesENum = ?"));
        if (c.first({entry->text().toLongLong()}).toInt() != 20)
            die(QStringLiteral("the saved bill has not 20 lines"));
        // The stamps split the click without gaps. With t0 = 0, t1 = 1, shown at 6, answered at
        // 6.5, t2 = 8 and t3 = 10 ms, the parts are 1, 5, 0.5, 1.5 and 2, and the click without
        // its message is 9.5.
        const double msg = (g_seen.answered_ns - g_seen.shown_ns) / 1e6;
        focus_t.push_back((t1 - t0) / 1e6);
        to_message.push_back((g_seen.shown_ns - t1) / 1e6);
        message.push_back(msg);
        to_browse.push_back((t2 - g_seen.answered_ns) / 1e6);
        repaint.push_back((t3 - t2) / 1e6);
        click.push_back((t3 - t0) / 1e6 - msg);
    }

    // The bare form: the number test, the header with its key, the 20 lines in one statement,
    // one transaction; every statement prepared once. Its own register keeps its numbers away from the window's.
    data::ConnectionPtr conn = db_connection;
    QSqlDatabase db = conn->database();
    QSqlQuery check(db), head(db), key(db), lines(db);
    for (QSqlQuery* q : {&check, &head, &key, &lines})
        q->setForwardOnly(true);  // as the data layer runs them
    // header_of returns its 15 values in this order. The bare insert and the header of the store
    // path both join the two by position, so a column added here needs its value at the same place
    // there.
    const QStringList hcols{QStringLiteral("SalesEDate"), QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"),
                            QStringLiteral("CustName"), QStringLiteral("ChallanNo"), QStringLiteral("ChallanDate"),
                            QStringLiteral("BillNo"), QStringLiteral("BillDate"), QStringLiteral("BillAmt"),
                            QStringLiteral("DocNo"), QStringLiteral("SalesRemark"), QStringLiteral("PaymentMode"),
                            QStringLiteral("Balance"), QStringLiteral("Advance"), QStringLiteral("Discount")};
    check.prepare(QStringLiteral("select SalesENum from Sales_Header_Tbl where RegisterName = ? and DocNo = ?"));
    QString hsql = QStringLiteral("insert into Sales_Header_Tbl (%1) values (%2)")
                       .arg(hcols.join(QLatin1Char(',')), QStringList(hcols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    // PostgreSQL hands the new key back with the insert; SQLite asks for it in the separate key
    // statement.
    if (s.postgres)
        hsql += QStringLiteral(" returning SalesENum");
    head.prepare(hsql);
    key.prepare(QStringLiteral("select last_insert_rowid()"));
    // Twenty groups of ten marks, 200 values in all. The number 20 is repeated in the loop that
    // binds them, and the two must stay equal.
    QStringList groups(20, QStringLiteral("(?,?,?,?,?,?,?,?,?,?)"));
    lines.prepare(QStringLiteral("insert into Sales_Details_Tbl (SalesENum, ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, "
                                 "ProdDisVal, ProdTaxVal, ProdAmt, Narration) values ") +
                  groups.join(QLatin1Char(',')));
    auto header_of = [](const QString& reg, int doc) {
        const QDateTime now = QDateTime::currentDateTime();
        return QVariantList{now.date(), shop::company(), reg, QStringLiteral("CounterSales"), QString(), now.date(),
                            QString(), now, 200.0, doc, QString(), QStringLiteral("Cash"), 200.0, 0.0, 0.0};
    };
    auto line_of = [](int n) {
        const int item = (n * 7 + 3) % 997;
        return QVariantList{QString::number(n + 1), shop::item_code(item), shop::item_name(item), 1.0, 10.0, 0.0, 0.0,
                            10.0, QString()};
    };
    const QString reg = QStringLiteral("Bench Register");
    int doc = 0;
    auto ok = [](QSqlQuery& q) {
        if (!q.exec())
            die(QStringLiteral("bare save failed: ") + q.lastError().text());
    };
    auto bare_save = [&] {
        // Numbers start at 1 in a register of their own. Since a run works on a new copy of the
        // shop, they are free unless the generator uses the same register name.
        ++doc;
        check.bindValue(0, reg);
        check.bindValue(1, doc);
        ok(check);
        const bool taken = check.next();
        check.finish();
        if (taken)
            die(QStringLiteral("bare save: the number is taken"));
        conn->begin();
        const QVariantList hv = header_of(reg, doc);
        for (int i = 0; i < hv.size(); ++i)
            head.bindValue(i, hv[i]);
        ok(head);
        qint64 k = 0;
        if (s.postgres) {
            head.next();
            k = head.value(0).toLongLong();
            head.finish();
        } else {
            // Has to run before the lines are inserted, as they would change the last row id.
            ok(key);
            key.next();
            k = key.value(0).toLongLong();
            key.finish();
        }
        int pos = 0;
        for (int n = 0; n < 20; ++n) {
            // pos runs on through the whole statement: line n begins at position n * 10 with the
            // key, followed by its nine values, so the third line has its key at 20.
            lines.bindValue(pos++, k);
            for (const QVariant& v : line_of(n))
                lines.bindValue(pos++, v);
        }
        ok(lines);
        conn->commit();
    };

    // The same writes through the window's own store and the data layer: the number test,
    // then the header and its lines in one unit. Its own register too.
    const DocumentStore& store = qobject_cast<DocumentForm*>(w)->store();
    const QString store_reg = QStringLiteral("Bench Store Register");
    DocumentStore::Lines store_lines;
    store_lines.columns = {QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"),   QStringLiteral("ProdName"),
                           QStringLiteral("ProdQty"),  QStringLiteral("ProdRate"),   QStringLiteral("ProdDisVal"),
                           QStringLiteral("ProdTaxVal"), QStringLiteral("ProdAmt"), QStringLiteral("Narration")};
    for (int n = 0; n < 20; ++n)
        store_lines.rows << line_of(n);
    int store_doc = 0;
    auto store_save = [&] {
        ++store_doc;
        if (store.number_owner(store_reg, store_doc))
            die(QStringLiteral("store save: the number is taken"));
        const QVariantList hv = header_of(store_reg, store_doc);
        DocumentStore::Values header;
        for (int i = 0; i < hcols.size(); ++i)
            header << qMakePair(hcols[i], hv[i]);
        if (!store.insert(header, store_lines))
            die(QStringLiteral("store save: no key"));
    };
    // Warm both, then take them in turns, so that both see the same state of the machine.
    bare_save();
    store_save();
    std::vector<double> bare_t, store_t;
    for (int rep = 0; rep < 200; ++rep) {
        bare_t.push_back(time_ms(bare_save));
        store_t.push_back(time_ms(store_save));
    }
    const Stats b = stats_of(bare_t), st = stats_of(store_t);
    add(QStringLiteral("saving a 20-line bill: the writes"), ms(st.median), ms(b.median), ratio_text(st.median, b.median),
        QStringLiteral("<= 1.3x of bare"), st.median <= 1.3 * b.median);
    const Stats c = stats_of(click);
    add(QStringLiteral("  Save click, the message left out"), ms(c.median), ms(b.median), ratio_text(c.median, b.median),
        QString(), -1);
    // Medians are taken for each part separately, so they need not add up exactly to the median of
    // the whole click.
    for (const auto& [what, v] : {std::pair{QStringLiteral("    focus moves to Save"), focus_t},
                                  std::pair{QStringLiteral("    checks, values, number test, writes"), to_message},
                                  std::pair{QStringLiteral("    back to browse (buttons, boxes)"), to_browse},
                                  std::pair{QStringLiteral("    repaint, posted events"), repaint},
                                  std::pair{QStringLiteral("    the \"saved\" message (answered at once)"), message}})
        add(what, ms(stats_of(v).median), QString(), QString(), QString(), -1);
}

void view_bill(const Shop& s)
{
    // The look-up View Bill runs, through the data layer as the window runs it, beside the
    // bare prepared statement.
    const QString sql = QStringLiteral("select SalesENum from Sales_Header_Tbl where DocNo = ?");
    int next = 0;
    // Steps through the bills in jumps so that successive look-ups are spread over the shop. With
    // 100,000 bills the first numbers are 1, 7920 and 15839. The result lies between 1 and the
    // number of bills, and the counter is shared, so the layer and the bare query look up
    // different numbers in turn.
    auto number = [&] { return 1 + (next++ * 7919) % s.size.bills; };
    // Taken in turns, so that both see the same state of the machine and the server.
    Bare bare(sql);
    bare.first({number()});
    std::vector<double> layer_t, bare_t;
    for (int rep = 0; rep < 2000; ++rep) {
        // The recordset is created, opened and destroyed inside the timed part, so the figure
        // holds the full cost of one look-up through the layer.
        layer_t.push_back(time_ms([&] {
            data::Recordset rs;
            rs.open(sql, db_connection, {number()}, data::CursorType::ForwardOnly);
        }));
        bare_t.push_back(time_ms([&] { bare.first({number()}); }));
    }
    const Stats layer = stats_of(layer_t), b = stats_of(bare_t);
    add(QStringLiteral("View Bill: the look-up by number"), ms(layer.median), ms(b.median), ratio_text(layer.median, b.median),
        QStringLiteral("<= 0.1 ms"), layer.median <= 0.1);

    // The whole click: the look-up, the bill window with the bill, the list closed.
    QWidget* list = nullptr;
    int doc = 0;
    // The list is opened and the number entered before the timer, and the result is checked after
    // it. doc is shared by the three steps. The check compares the entry number with the DocNo, so
    // it expects the shop's bills to have the same value in both.
    const Stats click = measure(
        3, 10, 300,
        [&] {
            list = test::open(QStringLiteral("Dialog_SalesRetrive"));
            doc = number();
            // The number as typed into the box (an editable list, or a box with completion).
            QWidget* box = child<QWidget>(list, QStringLiteral("cmbDocNo"));
            test::focus(box);
            if (auto* c = qobject_cast<QComboBox*>(box))
                c->setEditText(QString::number(doc));
            else if (auto* e = qobject_cast<QLineEdit*>(box))
                e->setText(QString::number(doc));
            else
                die(QStringLiteral("cmbDocNo takes no text"));
            test::settle();
        },
        [&] { test::click(child<QAbstractButton>(list, QStringLiteral("cmdView"))); },
        [&] {
            auto* bill = ui::loaded_window(QStringLiteral("frmSales"));
            if (!bill || child<QLineEdit>(bill, QStringLiteral("txtEntryNo"))->text() != QString::number(doc))
                die(QStringLiteral("View Bill did not show bill %1").arg(doc));
            unload(QStringLiteral("Dialog_SalesRetrive"));
        });
    add(QStringLiteral("  View Bill click (bill window shows it)"), ms(click.median), QString(), QString(), QString(), -1);
}

void reminder(const Shop&)
{
    QWidget* w = test::open(QStringLiteral("DialogReminder"));
    const QDate day = shop::last_day();
    child<QDateEdit>(w, QStringLiteral("dtpFromWDate"))->setDate(day);
    child<QDateEdit>(w, QStringLiteral("dtpToWDate"))->setDate(day);
    auto* grid = view(w, "DataGrid1");
    // The window stays open and the same day is asked for again with each click, so opening it is
    // not part of the time.
    const Stats t = measure(3, 20, 1000, {}, [&] { test::click(child<QAbstractButton>(w, QStringLiteral("cmdViewWork"))); });
    if (rows_shown(grid) == 0)
        die(QStringLiteral("the work reminder shows no bills"));
    const Stats b = bare_stats(QStringLiteral("select SalesEnum, challandate, billdate, CustName, docno, BillAmt, Advance, Balance "
                                              "from Sales_Header_Tbl where ChallanDate >= ? and ChallanDate < ? and CompanyCode = ? "
                                              "order by challandate, billdate limit 200"),
                               {day, day.addDays(1), shop::company()}, 200);
    add(QStringLiteral("work reminder, a day of %1 bills").arg(rows_shown(grid) >= 2000 ? QStringLiteral("2,000")
                                                                                         : QString::number(rows_shown(grid))),
        ms(t.median), ms(b.median) + QStringLiteral(" (200)"), ratio_text(t.median, b.median),
        QStringLiteral("<= 50 ms to the first rows"), t.median <= 50);
    unload(QStringLiteral("DialogReminder"));
}

// Types text into a box key by key as the cashier does, the time of each key noted.
void type_timed(QWidget* box, const QString& text, std::vector<double>& keys)
{
    test::focus(box);
    // The samples are added to the caller's list, so the keys of many rows end up in one set of
    // figures.
    for (QChar ch : text)
        keys.push_back(time_ms([&] {
            QTest::keyClick(box, ch.toLatin1());
            test::settle();
        }));
}

// The same rows the window reads when a row is added: the code looked up, the first items of
// the list as it shows them.
Stats bare_row_reads(bool company_only)
{
    // The company test is added as text, and its value as the last parameter. The list query has
    // no other condition, and its 1 = 1 gives the added "and" something to follow.
    const QString scope = company_only ? QStringLiteral(" and CompanyCode = ?") : QString();
    QVariantList params;
    if (company_only)
        params << shop::company();
    Bare look(QStringLiteral("select ProdCode, ProdName, MRP from CustomerProductList where ProdCode = ?") + scope);
    Bare list(QStringLiteral("select ProdCode, ProdName, ProdENum from CustomerProductList where 1 = 1") + scope +
              QStringLiteral(" order by ProdName, ProdENum limit %1").arg(ItemListModel::kRefreshRows));
    const QVariantList look_params = QVariantList{line_code(5)} + params;
    return measure(5, 200, 300, {}, [&] {
        look.run(look_params, 1);
        list.run(params, ItemListModel::kRefreshRows);
    });
}

void purchase_rows(const Shop& s)
{
    QWidget* w = test::open(QStringLiteral("frmPurchase"));
    test::click(child<QAbstractButton>(w, QStringLiteral("cmdAdd")));
    test::choose(child<QComboBox>(w, QStringLiteral("cmbPurchaseReg")), QStringLiteral("Purchase Register"));
    auto* supplier = child<QComboBox>(w, QStringLiteral("cmbSuppName"));
    if (supplier->count() == 0)
        die(QStringLiteral("the purchase bill lists no supplier"));
    test::choose(supplier, supplier->itemText(0));
    test::type(child<QLineEdit>(w, QStringLiteral("txtBillN0")), QStringLiteral("INV-1"));
    std::vector<double> t, keys;
    for (int n = 0; n < 24; ++n) {
        // Typing is timed key by key into keys; the step into the quantity goes into t. The two
        // are reported apart, since the new row is made by the second.
        type_timed(grid_box(w, "cmbProdCode", n), line_code(n), keys);
        // Into the quantity: the code is looked up and the next row is added.
        t.push_back(time_ms([&] { test::focus(grid_box(w, "txtProdQty", n)); }));
        // Row n + 1 has to be there now, because the next turn types into it.
        if (!has_box(w, "cmbProdCode", n + 1))
            die(QStringLiteral("the purchase bill added no row %1").arg(n + 1));
        test::type(grid_box(w, "txtProdQty", n), QStringLiteral("3"));
        test::focus(grid_box(w, "txtProdRate", n));
    }
    const Stats a = stats_of(t);
    const Stats b = bare_row_reads(true);
    add(QStringLiteral("adding a row to the purchase bill (%1 items)").arg(s.size.items), ms(a.median), ms(b.median),
        ratio_text(a.median, b.median), QStringLiteral("<= 5 ms"), a.median <= 5);
    add(QStringLiteral("  one key of a code typed into a purchase row"), ms(stats_of(keys).median), QString(), QString(),
        QString(), -1);
    add(QStringLiteral("    the slowest key"), ms(stats_of(keys).max), QString(), QString(), QString(), -1);
    test::click(child<QAbstractButton>(w, QStringLiteral("cmdCancel")));
    unload(QStringLiteral("frmPurchase"));

    // The kitchen order ticket's rows offer the same list (every company's items).
    w = test::open(QStringLiteral("FrmPurchaseOrder"));
    test::click(child<QAbstractButton>(w, QStringLiteral("cmdAdd")));
    test::type(child<QWidget>(w, QStringLiteral("cmbCustName")), QStringLiteral("COUNTER"));
    t.clear();
    keys.clear();
    for (int n = 0; n < 12; ++n) {
        type_timed(grid_box(w, "cmbProdName", n), shop::item_name((n * 3571 + 11) % 997), keys);
        t.push_back(time_ms([&] { test::focus(grid_box(w, "txtProdQty", n)); }));
        if (!has_box(w, "cmbProdName", n + 1))
            die(QStringLiteral("the kitchen ticket added no row %1").arg(n + 1));
        test::type(grid_box(w, "txtProdQty", n), QStringLiteral("2"));
        test::focus(grid_box(w, "txtProdRate", n));
    }
    add(QStringLiteral("  adding a row to a kitchen order ticket"), ms(stats_of(t).median), QString(), QString(), QString(), -1);
    add(QStringLiteral("  one key of a name typed into a ticket row"), ms(stats_of(keys).median), QString(), QString(),
        QString(), -1);
    add(QStringLiteral("    the slowest key"), ms(stats_of(keys).max), QString(), QString(), QString(), -1);
    test::click(child<QAbstractButton>(w, QStringLiteral("cmdCancel")));
    unload(QStringLiteral("FrmPurchaseOrder"));
}

}  // namespace

// ------------------------------------------------------------------ growth

// What the shop's growth costs a window that shows a page of it: each path as a cashier runs it,
// beside the bare SQL of what it shows. The figures are kept per engine and size; a run on the
// full shop puts each beside the same path on a shop of 1,000 bills (bench/run measures that
// first) with its goal, at most twice as long.
QString growth_file(const QString& cache, bool postgres, int bills)
{
    // A size is told apart by its bills: 1,000 bills on SQLite give growth-sqlite-1000.tsv in the
    // cache folder. growth writes its own file under this name and finds the small shop's with the
    // same function.
    return QStringLiteral("%1/growth-%2-%3.tsv").arg(cache, postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite")).arg(bills);
}
// Set by main before the paths run. The paths share one signature that takes a Shop alone, so the
// folder reaches growth this way.
QString g_cache;

void click(QWidget* w, const char* name) { test::click(child<QPushButton>(w, QString::fromLatin1(name))); }

void growth(const Shop& s)
{
    struct Path {
        QString name;
        Stats window, bare;
        QString bare_note;
    };
    std::vector<Path> paths;
    // Collects instead of calling add, because the goals need the small shop's figures, which are
    // read at the end; the line printed here shows the progress meanwhile.
    auto row = [&](const QString& name, const Stats& w, const Stats& b, const QString& note = {}) {
        paths.push_back({name, w, b, note});
        std::printf("  %-52s %s  (bare %s)\n", qPrintable(name), qPrintable(ms(w.median)), qPrintable(ms(b.median)));
        std::fflush(stdout);
    };
    const QString tolo = shop::company();
    const QVariantList company{tolo};

    // The supplier product master: its list, a search key, Add.
    {
        const QString name = QStringLiteral("FrmSupplierProduct");
        const Stats open = measure(3, 20, 1500, {}, [&] { test::open(name); }, [&] { unload(name); });
        const Stats bare = bare_stats(QStringLiteral("select ProdENum, ProdCode, ProdName from ProductTbl where CompanyCode = ? "
                                                     "order by ProdENum limit 200"),
                                      company, 200);
        row(QStringLiteral("supplier product master: opening"), open, bare);
        QWidget* w = test::open(name);
        auto* search = child<QLineEdit>(w, QStringLiteral("txtSearch"));
        const QString word = shop::item_name(s.size.items / 2).left(3);
        // The text goes back to two letters before the timer, so that setting three is a change
        // each time; setting the same text again would send no signal.
        const Stats key = measure(3, 30, 1000, [&] { search->setText(word.left(2)); test::settle(); },
                                  [&] { search->setText(word); test::settle(); });
        // The prefix is written as a range, from the word up to the word followed by the highest
        // 16-bit character, so an index on the name can serve it without a pattern.
        const Stats bare_key = bare_stats(
            QStringLiteral("select ProdENum, ProdCode, ProdName from ProductTbl where CompanyCode = ? and ProdName >= ? and ProdName < ? "
                           "order by ProdName, ProdENum limit 200"),
            {tolo, word.toLower(), word.toLower() + QStringLiteral("\xFFFF")}, 200);
        row(QStringLiteral("  a search key (\"%1\")").arg(word), key, bare_key);
        const Stats add = measure(3, 30, 1000, {}, [&] { click(w, "cmdAdd"); test::settle(); },
                                  [&] { click(w, "cmdCancel"); test::settle(); });
        // An empty Stats has n = 0, which leaves the bare and ratio columns of this path blank.
        row(QStringLiteral("  Add"), add, Stats{});
        unload(name);
    }

    // Add in the windows that fill a customer list on Add.
    const Stats customers = bare_stats(QStringLiteral("select CustName, CustENum from CustomerTbl order by CustName limit 20"), {}, 20);
    for (const auto& [name, caption] : {std::pair{QStringLiteral("frmSales"), QStringLiteral("bill")},
                                        std::pair{QStringLiteral("FrmPurchaseOrder"), QStringLiteral("kitchen ticket")},
                                        std::pair{QStringLiteral("frmReceipt"), QStringLiteral("receipt")}}) {
        QWidget* w = test::open(name);
        auto* add = child<QPushButton>(w, QStringLiteral("cmdAdd"));
        auto* cancel = child<QPushButton>(w, QStringLiteral("cmdCancel"));
        // If Add is hidden, the last round left the window in the middle of an entry, so Cancel
        // comes first. The timed click then finds Add ready again.
        const Stats t = measure(3, 30, 1000, [&] { if (!add->isVisible()) test::click(cancel); test::settle(); },
                                [&] { test::click(add); test::settle(); });
        row(QStringLiteral("Add in the %1 (%2 customers)").arg(caption).arg(s.size.customers), t, customers,
            QStringLiteral("(20)"));
        unload(name);
    }

    // The table order's Add: a table without an open order picked (its "New Table" message is
    // answered at once).
    {
        QWidget* w = test::open(QStringLiteral("frmTable"));
        auto* view_table = child<QPushButton>(w, QStringLiteral("cmdViewTable"));
        auto* cancel = child<QPushButton>(w, QStringLiteral("cmdCancel"));
        auto* table = child<QComboBox>(w, QStringLiteral("cmbPoNo"));
        auto* date = child<QWidget>(w, QStringLiteral("DtpBillDate"));
        // Entering the name and clearing an earlier order stay outside the timer. The timed step
        // is leaving the table box, which is what begins the new order.
        const Stats t = measure(3, 30, 1000,
                                [&] {
                                    if (cancel->isVisible())
                                        test::click(cancel);
                                    test::click(view_table);
                                    table->setEditText(QStringLiteral("NEW TABLE"));
                                },
                                [&] {
                                    test::focus(date);
                                    test::settle();
                                });
        if (!cancel->isVisible())
            die(QStringLiteral("the table order did not begin a new order"));
        row(QStringLiteral("Add in the table order (%1 customers)").arg(s.size.customers), t, customers, QStringLiteral("(20)"));
        unload(QStringLiteral("frmTable"));
    }

    // The receipt's bill list of the counter customer (most bills are the counter's).
    {
        QWidget* w = test::open(QStringLiteral("frmReceipt"));
        click(w, "cmdAdd");
        auto* party = child<QComboBox>(w, QStringLiteral("cmbCustomerName"));
        auto* bills = child<QComboBox>(w, QStringLiteral("cmbBillNo(0)"));
        // The customer is set again with the focus back in that box, so that each timed move to
        // the bill box starts from the same state.
        const Stats t = measure(3, 30, 1000, [&] { test::focus(party); party->setEditText(QStringLiteral("CounterSales")); },
                                [&] { test::focus(bills); });
        const Stats b = bare_stats(QStringLiteral("select DocNo, SalesENum from Sales_Header_Tbl where CompanyCode = ? and CustName = ? "
                                                  "order by DocNo, SalesENum limit 100"),
                                   {tolo, QStringLiteral("CounterSales")}, 100);
        row(QStringLiteral("the receipt's bill list (the counter's bills)"), t, b, QStringLiteral("(100)"));
        unload(QStringLiteral("frmReceipt"));
    }

    // A day's Sales Register.
    {
        QWidget* w = test::open(QStringLiteral("frmDateWiseSales"));
        child<QDateEdit>(w, QStringLiteral("dtpFromBillDate"))->setDate(shop::last_day());
        child<QDateEdit>(w, QStringLiteral("dtpToBillDate"))->setDate(shop::last_day());
        const Stats t = measure(3, 10, 2000, {}, [&] { click(w, "cmdView"); test::settle(); });
        // From midnight of the day to midnight of the next. The limit of 0 rows makes the bare
        // query read the whole day.
        const QDateTime from(shop::last_day(), QTime(0, 0));
        const Stats b = bare_stats(
            QStringLiteral("select SHT.BillDate, SHT.DocNo, SHT.CustName, coalesce(SHT.PaymentMode, '') as PaymentMode, "
                           "coalesce(SHT.BillAmt, 0) as BillAmt from Sales_Header_Tbl SHT where SHT.CompanyCode = ? and "
                           "SHT.BillDate >= ? and SHT.BillDate < ? and coalesce(SHT.TableStatus, '') <> 'Open' "
                           "order by SHT.BillDate, SHT.DocNo"),
            {tolo, from, from.addDays(1)}, 0, 20);
        row(QStringLiteral("a day's Sales Register (%1 bills a day)").arg(s.size.bills / s.size.days), t, b, QStringLiteral("(all)"));
        unload(QStringLiteral("frmDateWiseSales"));
    }

    // The voucher lists and the table order list.
    for (const auto& [name, caption, sql] :
         {std::tuple{QStringLiteral("DialogREList"), QStringLiteral("the receipt list"),
                     QStringLiteral("select RETrackNo, RegisterName, VoucherNo, VoucherDate from REHeaderTbl where CompanyCode = ? "
                                    "order by RETrackNo limit 200")},
          std::tuple{QStringLiteral("Dialoag_PYList"), QStringLiteral("the payment list"),
                     QStringLiteral("select RETrackNo, RegisterName, VoucherNo, VoucherDate from PYHeaderTbl where CompanyCode = ? "
                                    "order by RETrackNo limit 200")},
          std::tuple{QStringLiteral("Dialog_RetriveTbl"), QStringLiteral("the table order list (open orders)"),
                     QStringLiteral("select * from Sales_Header_Tbl where TableStatus = 'Open' order by SONo, SalesENum limit 200")}}) {
        const Stats t = measure(3, 20, 1500, {}, [&] { test::open(name); }, [&] { unload(name); });
        // The open orders query has no mark for a company, so it gets no value; one too many would
        // not fit the statement.
        const Stats b = bare_stats(sql, name == QLatin1String("Dialog_RetriveTbl") ? QVariantList{} : company, 200);
        row(QStringLiteral("opening %1").arg(caption), t, b, QStringLiteral("(200)"));
    }
    {
        QWidget* w = test::open(QStringLiteral("Dialog_RetriveTbl"));
        auto* all = child<QAbstractButton>(w, QStringLiteral("optAllStatus"));
        auto* open = child<QAbstractButton>(w, QStringLiteral("OptTableOpenStatus"));
        // Back to the open orders before the timer, so that the click on All is a real change.
        const Stats t = measure(3, 20, 1500, [&] { open->click(); test::settle(); }, [&] { test::click(all); test::settle(); });
        const Stats b = bare_stats(QStringLiteral("select * from Sales_Header_Tbl where SONo is null order by SalesENum limit 200"), {}, 200);
        row(QStringLiteral("  All"), t, b, QStringLiteral("(200)"));
        unload(QStringLiteral("Dialog_RetriveTbl"));
    }

    // Kept for the run on the full shop; that run puts each path beside the small shop's.
    QString out;
    // The name is cut at its bracket because the counts in it differ between shops: Add in the
    // bill (500 customers) is stored as Add in the bill. The loop at the end cuts the same way,
    // and two paths must not share what is left.
    for (const Path& p : paths)
        out += QStringLiteral("%1\t%2\n").arg(p.name.trimmed().section(QStringLiteral(" ("), 0, 0)).arg(p.window.median, 0, 'f', 4);
    write_file(growth_file(g_cache, s.postgres, s.size.bills), out);
    QHash<QString, double> small;
    QFile f(growth_file(g_cache, s.postgres, shop::Size::at(0.01).bills));
    // The small shop is not compared with itself. If its file is missing, small stays empty and
    // the paths get no verdict.
    if (s.size.bills > shop::Size::at(0.01).bills && f.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            small.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1, 1).toDouble());
    for (const Path& p : paths) {
        const QString key = p.name.trimmed().section(QStringLiteral(" ("), 0, 0);
        const bool has_small = small.contains(key);
        // A path absent from the small shop's file has no verdict, not a failed one. One that took
        // 4 ms there and 6 ms here shows 1.5x and holds.
        const double before = small.value(key, -1);
        QString goal = QStringLiteral("<= 2x the small shop");
        if (has_small)
            goal += QStringLiteral(" (%1, %2x)").arg(ms(before)).arg(p.window.median / before, 0, 'f', 1);
        add(p.name, ms(p.window.median), p.bare.n ? ms(p.bare.median) + (p.bare_note.isEmpty() ? QString() : QLatin1Char(' ') + p.bare_note) : QString(),
            p.bare.n ? ratio_text(p.window.median, p.bare.median) : QString(), goal,
            has_small ? int(p.window.median <= 2 * before) : -1);
    }
}

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    Options o;
    // The environment sets the engine and the cache folder first, and the command line can
    // override both.
    o.postgres = env("ORBISK_BENCH_ENGINE", QStringLiteral("sqlite")) == QLatin1String("postgres");
    o.cache = env("ORBISK_BENCH_CACHE", env("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache")) +
                                            QStringLiteral("/orbisk-bench"));
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const QString next = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        // An option that needs a value is recognised only with a text after it; --scale at the end
        // therefore falls through to the usage text and returns 2.
        if (a == QLatin1String("--engine") && !next.isEmpty()) {
            o.postgres = next == QLatin1String("postgres");
            if (!o.postgres && next != QLatin1String("sqlite"))
                die(QStringLiteral("--engine is sqlite or postgres"));
            ++i;
        } else if (a == QLatin1String("--scale") && !next.isEmpty()) {
            bool ok = false;
            o.scale = next.toDouble(&ok);
            if (!ok || o.scale <= 0 || o.scale > 10)
                die(QStringLiteral("--scale is a number above 0, at most 10"));
            ++i;
        } else if (a == QLatin1String("--cache") && !next.isEmpty()) {
            o.cache = next;
            ++i;
        } else if (a == QLatin1String("--fresh")) {
            o.fresh = true;
        } else if (a == QLatin1String("--only") && !next.isEmpty()) {
            o.only = next.split(QLatin1Char(','));
            ++i;
        } else {
            std::printf("usage: shop_bench [--engine sqlite|postgres] [--scale 0..10] [--cache DIR] [--fresh] [--only PATH,...]\n");
            return a == QLatin1String("--help") ? 0 : 2;
        }
    }
    // Has to be set before QApplication is created, which chooses its platform plug-in from it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    if (!scratch.isValid())
        die(QStringLiteral("no temporary folder"));
    // Settings of this run stay in its own folder.
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    // A fixed locale keeps dates and numbers in one form whatever the machine's settings are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    install_platform(scratch.path());

    g_cache = o.cache;
    Shop s;
    s.postgres = o.postgres;
    s.size = shop::Size::at(o.scale);
    // Writes the data source and points the driver manager at it, so it has to come before
    // open_connection.
    const QString settings = prepare_database(o, s.size, scratch.path());
    set_session(shop::company(), QStringLiteral("bench"), QStringLiteral("Admin"));
    open_connection();
    {
        // The bills are given by number, but the bill window loads them by key, so the keys are
        // looked up here once. A key of 0 means that the bill is missing.
        Bare key(QStringLiteral("select SalesENum from Sales_Header_Tbl where RegisterName = ? and DocNo = ?"));
        s.long_key = key.first({QStringLiteral("Sales Register"), shop::long_bill_no(s.size)}).toLongLong();
        s.short_key = key.first({QStringLiteral("Sales Register"), shop::short_bill_no(s.size)}).toLongLong();
        if (!s.long_key || !s.short_key)
            die(QStringLiteral("the shop lacks its long and short bills"));
    }
    std::printf("\nEngine: %s; the shop: %s\nData source:\n%s\n", o.postgres ? "PostgreSQL" : "SQLite",
                qPrintable(s.size.describe()), qPrintable(settings.trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n  ")).prepend(QStringLiteral("  "))));

    // The program as the cashier has it: the main window, the windows inside it.
    test::open(QStringLiteral("MDIForm1"));
    quiet();
    std::printf("Ready after %.1f s; measuring (resident memory at start: %.1f MB)\n", started.elapsed() / 1000.0, rss_mb());
    QElapsedTimer all;
    all.start();
    // The names are the ones --only takes, and the order here is the order of the run whatever
    // order was asked for. saving adds 413 bills (11 through the window, 201 bare, 201 through the
    // store), which the paths after it find in the tables.
    const std::pair<const char*, void (*)(const Shop&)> paths[] = {
        {"lists", memory_and_opening}, {"search", product_search}, {"bills", opening_bills}, {"typing", typing_lines},
        {"viewbill", view_bill},       {"saving", saving},          {"reminder", reminder},  {"purchase", purchase_rows},
        {"growth", growth}};
    for (const auto& [name, path] : paths)
        if (o.only.isEmpty() || o.only.contains(QLatin1String(name)))
            path(s);
    std::printf("Measured in %.1f s\n", all.elapsed() / 1000.0);

    print_table(QStringLiteral("%1, %2\nMedians of repeated runs. Bare SQL: the same rows, prepared; (200): the first 200 rows; "
                               "(idx): the first page of the product list through a word index, from the third character on.")
                    .arg(o.postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"), s.size.describe()));
    test::close_windows();
    // The connection is released after the windows that use it and before the file is removed, so
    // that SQLite can close it first.
    db_connection.reset();
    if (!o.postgres)
        QFile::remove(o.cache + QStringLiteral("/run.db"));  // the run's copy
    return 0;
}
