#include "platform/data/data.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <cstdio>

Q_LOGGING_CATEGORY(lcData, "orbisk.data")

namespace orbisk::data {
namespace {

QAtomicInt g_next_connection{0};

// The log is kept small: past this size it moves to orbisk.log.1 and starts again.
constexpr qint64 kLogFileMax = 512 * 1024;
// Prepared statements kept per connection; past this the cache starts again.
constexpr int kMaxPrepared = 256;

// Qt's ODBC driver writes each statement it could not run to standard error with the
// database's whole text, PostgreSQL's DETAIL line and the values of the row in it. Of what
// the driver writes only its first line goes on; the data layer's own entry of the failure
// says what the log may keep.
QtMessageHandler g_handler_before_ours = nullptr;

void driver_warnings_one_line(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QString text = message;
    if (text.startsWith(QLatin1String("QODBC"))) {
        // A line break as it stands or as the driver quotes it.
        static const QRegularExpression line_break(QStringLiteral("[\\r\\n]|\\\\[rn]"));
        const qsizetype cut = text.indexOf(line_break);
        if (cut >= 0)
            text = text.left(cut).trimmed();
    }
    if (g_handler_before_ours) {
        g_handler_before_ours(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        std::fflush(stderr);
    }
}

QString one_line(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).replace(space, QStringLiteral(" ")).trimmed();
}

// One line of the log: to standard error through the category, and to the log file.
void log_line(const QString& entry)
{
    const QString text = one_line(entry);
    qCWarning(lcData).noquote() << text;
    const QString path = log_file_path();
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return;
    QFile::setPermissions(info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (info.exists() && info.size() > kLogFileMax) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    QFile f(path);
    const bool fresh = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    if (fresh)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8());
}

bool connection_gone(const QSqlError& e)
{
    const QString low = (e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    for (const char* s : {"08s01", "08001", "08003", "08006", "57p01", "57p02", "57p03", "terminating connection",
                          "server closed the connection", "could not send data", "could not receive data",
                          "no connection to the server", "connection not open", "connection is closed",
                          "communication link", "lost connection", "connection was lost", "connection dead",
                          "connection has been lost"})
        if (low.contains(QLatin1String(s)))
            return true;
    return false;
}

bool busy(const QSqlError& e)
{
    const QString low = (e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    for (const char* s : {"database is locked", "database table is locked", "55p03", "57014", "lock timeout",
                          "statement timeout", "canceling statement due to"})
        if (low.contains(QLatin1String(s)))
            return true;
    return false;
}

// The server refused the statement for want of a privilege (the reports' user may only read).
bool permission_denied(const QSqlError& e)
{
    const QString low = (e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    return low.contains(QLatin1String("42501")) || low.contains(QLatin1String("permission denied"));
}

bool write_refused(const QSqlError& e)
{
    const QString low = (e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    return low.contains(QLatin1String("25006")) || low.contains(QLatin1String("read-only transaction")) ||
           low.contains(QLatin1String("readonly database"));
}

// How a text splits into statements, read as an engine reads it. The two dialects differ:
// PostgreSQL has dollar quoting ($tag$ ... $tag$), E'' strings with backslash escapes and
// nested block comments; SQLite has `names` and [names] and no escapes at all.
enum class Dialect { PostgreSQL, PostgreSQLBackslashes, SQLite };

// The statements of the text that hold anything but blanks and comments, or -1 when the
// text cannot be read for certain (an open quote, comment or dollar quote).
int statement_count(const QString& sql, Dialect dialect, QStringList* words = nullptr)
{
    const int n = int(sql.size());
    const bool pg = dialect != Dialect::SQLite;
    auto ident_char = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80; };
    int count = 0;
    bool content = false;  // the current statement holds something
    auto close_quote = [&](int from, QChar quote, bool backslashes) -> int {
        // The index of the closing quote, a doubled quote being one character.
        for (int j = from; j < n; ++j) {
            if (backslashes && sql[j] == QLatin1Char('\\')) {
                ++j;
                continue;
            }
            if (sql[j] == quote) {
                if (j + 1 < n && sql[j + 1] == quote) {
                    ++j;
                    continue;
                }
                return j;
            }
        }
        return -1;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int depth = 1;
            int j = i + 2;
            for (; j < n && depth > 0; ++j) {
                if (pg && sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    ++j;
                } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
                    --depth;
                    ++j;
                }
            }
            if (depth > 0)
                return -1;
            i = j - 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (content)
                ++count;
            content = false;
            continue;
        }
        if (!content)
            content = true;
        if (c == QLatin1Char('\'')) {
            // E'...' (and e'...') takes backslash escapes on PostgreSQL; so does every string
            // where standard_conforming_strings is off.
            bool escapes = dialect == Dialect::PostgreSQLBackslashes;
            if (pg && i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                (i < 2 || !ident_char(sql[i - 2])))
                escapes = true;
            const int j = close_quote(i + 1, c, escapes);
            if (j < 0)
                return -1;
            i = j;
            continue;
        }
        if (c == QLatin1Char('"') || (!pg && c == QLatin1Char('`'))) {
            const int j = close_quote(i + 1, c, false);
            if (j < 0)
                return -1;
            i = j;
            continue;
        }
        if (!pg && c == QLatin1Char('[')) {
            const int j = sql.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                return -1;
            i = j;
            continue;
        }
        if (pg && c == QLatin1Char('$') && (i == 0 || !ident_char(sql[i - 1]))) {
            // $tag$ ... $tag$ (the tag may be empty); $1 is a parameter.
            int j = i + 1;
            if (j < n && sql[j].isDigit())
                continue;
            while (j < n && sql[j] != QLatin1Char('$') && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') ||
                                                           sql[j].unicode() >= 0x80))
                ++j;
            if (j >= n || sql[j] != QLatin1Char('$'))
                continue;  // no dollar quote: the server reads it as it will
            const QString tag = sql.mid(i, j - i + 1);
            const int end = sql.indexOf(tag, j + 1);
            if (end < 0)
                return -1;
            i = end + int(tag.size()) - 1;
            continue;
        }
        if (ident_char(c)) {
            const int from = i;
            while (i + 1 < n && ident_char(sql[i + 1]))
                ++i;
            if (words)
                words->append(sql.mid(from, i - from + 1).toLower());
            continue;
        }
    }
    if (content)
        ++count;
    return count;
}

// Whether a text is one statement (a trailing ";" allowed) as every engine reads it: a
// report's query is written for both, and a text that one engine would split is no query
// of a report. PostgreSQL is read both with and without backslash escapes in plain strings
// (a query can turn standard_conforming_strings off).
bool single_statement(const QString& sql)
{
    for (const Dialect d : {Dialect::PostgreSQL, Dialect::PostgreSQLBackslashes, Dialect::SQLite})
        if (statement_count(sql, d) != 1)
            return false;
    return true;
}

// The first word of a text, past blanks, opening brackets and comments (nested ones where
// the engine nests them), in lower case.
QString first_word(const QString& sql, bool nested_comments)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (nested_comments && sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
        ++j;
    return sql.mid(i, j - i).toLower();
}

// Whether a statement only reads: one query that starts with select or with, as every
// engine reads it.
bool reading_query(const QString& sql)
{
    if (!single_statement(sql))
        return false;
    auto reading = [](const QString& w) { return w == QLatin1String("select") || w == QLatin1String("with"); };
    if (!reading(first_word(sql, true)) || !reading(first_word(sql, false)))
        return false;
    // Nor does a query that writes inside itself (a data-modifying "with", "select ...
    // into", a row lock of "for update" or "for share") or names a statement of another
    // kind: none of these words is a name in a report's query.
    static const QSet<QString> writing{
        QStringLiteral("insert"), QStringLiteral("update"),   QStringLiteral("delete"), QStringLiteral("merge"),
        QStringLiteral("into"),   QStringLiteral("share"),    QStringLiteral("truncate"), QStringLiteral("drop"),
        QStringLiteral("alter"),  QStringLiteral("create"),   QStringLiteral("grant"),  QStringLiteral("revoke"),
        QStringLiteral("copy"),   QStringLiteral("call"),     QStringLiteral("commit"), QStringLiteral("rollback"),
        QStringLiteral("pragma"), QStringLiteral("attach"),   QStringLiteral("detach"), QStringLiteral("vacuum")};
    QStringList words;
    statement_count(sql, Dialect::PostgreSQL, &words);
    for (const QString& w : words)
        if (writing.contains(w))
            return false;
    return true;
}

// Connections still open when the application object goes away are closed then, while
// Qt's SQL layer still stands (a shared pointer may outlive main()).
std::vector<std::weak_ptr<Connection>>& live_connections()
{
    static std::vector<std::weak_ptr<Connection>> v;
    return v;
}
bool g_closed_at_exit = false;
void close_all_at_exit()
{
    g_closed_at_exit = true;
    for (auto& w : live_connections())
        if (auto c = w.lock())
            c->close_now();
    live_connections().clear();
}

DbError::Kind classify(const QSqlError& e)
{
    const QString all = e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText();
    const QString low = all.toLower();
    if (low.contains(QLatin1String("23505")) || low.contains(QLatin1String("unique constraint")) ||
        low.contains(QLatin1String("duplicate key")) || low.contains(QLatin1String("is not unique")))
        return DbError::Kind::Duplicate;
    if (low.contains(QLatin1String("23503")) || low.contains(QLatin1String("foreign key")) ||
        low.contains(QLatin1String("23502")) || low.contains(QLatin1String("not null constraint")) ||
        low.contains(QLatin1String("violates")) || low.contains(QLatin1String("constraint failed")))
        return DbError::Kind::Constraint;
    return DbError::Kind::General;
}

QString error_text(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (t.isEmpty())
        t = d;
    else if (!d.isEmpty() && !t.contains(d))
        t += QStringLiteral(" (") + d + QLatin1Char(')');
    return t.isEmpty() ? QStringLiteral("The database refused the request.") : t;
}

// What the log keeps of a failure: the first line of the database's text, without the
// lines after it (PostgreSQL's DETAIL, HINT and CONTEXT, which carry the values of the row),
// and the driver's own words where the database gave none.
QString logged(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    static const QRegularExpression line_break(QStringLiteral("[\r\n]"));
    const int cut = int(t.indexOf(line_break));
    if (cut >= 0)
        t = t.left(cut).trimmed();
    if (t.endsWith(QLatin1Char(';')))
        t.chop(1);
    return t.isEmpty() ? QStringLiteral("The database refused the request.") : t;
}

[[noreturn]] void fail(const QSqlError& e, const QString& what)
{
    log_line(QStringLiteral("%1 failed: %2").arg(what, logged(e)));
    throw DbError(error_text(e), classify(e));
}

QVariant bindable(const QVariant& v)
{
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // The drivers read a NUL as the end of the text: what follows it would be lost from the
    // stored text without a word. Such a text is refused whole.
    if (v.metaType().id() == QMetaType::QString && v.toString().contains(QChar(0)))
        throw DbError(QStringLiteral("A text to be stored holds a NUL character, at which the database would cut it off. "
                                     "Nothing was stored; take the character out and try again."));
    return v;
}

QVariant normalised(const QVariant& v)
{
    if (v.isNull())
        return QVariant();
    return v;
}

QString table_of(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

StatementWatch& statement_watch()
{
    static StatementWatch watch;
    return watch;
}

}  // namespace

void watch_statements(StatementWatch watch) { statement_watch() = std::move(watch); }

DbError::DbError(const QString& text, Kind kind) : std::runtime_error(text.toStdString()), text_(text), kind_(kind) {}

QString outage_text(const DbError& e)
{
    switch (e.kind()) {
    case DbError::Kind::ConnectionLost:
        return QStringLiteral("The connection to the database was lost. Nothing was saved or changed; what you "
                              "entered is still on screen. Try again once the database can be reached.");
    case DbError::Kind::Busy:
        return QStringLiteral("The database is busy: another workstation is holding it. Nothing was saved or changed; "
                              "what you entered is still on screen. Try again in a moment.");
    default: return {};
    }
}

QString log_file_path()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Orbisk/orbisk.log");
}

std::shared_ptr<Connection> Connection::open_reading(const QString& connection_string, const QString& user,
                                                     const QString& password)
{
    return open_as(connection_string, user, password, true);
}

std::shared_ptr<Connection> Connection::open(const QString& connection_string, const QString& user,
                                             const QString& password)
{
    return open_as(connection_string, user, password, false);
}

std::shared_ptr<Connection> Connection::open_as(const QString& connection_string, const QString& user,
                                                const QString& password, bool reading)
{
    // Our connections close before Qt's SQL layer closes the databases at exit (its own
    // clean-up, set up with the first driver it loads, would otherwise find their prepared
    // statements still open). Clean-ups run in the reverse order of their setting up, so
    // Qt's goes first into the list.
    static const bool hooked = [] {
        QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
        qAddPostRoutine(close_all_at_exit);
        g_handler_before_ours = qInstallMessageHandler(driver_warnings_one_line);
        return true;
    }();
    Q_UNUSED(hooked);
    std::shared_ptr<Connection> c(new Connection());
    // The ODBC driver takes a data source's bare name; a full connection string goes as it is.
    QString target = connection_string.trimmed();
    static const QRegularExpression bare(QStringLiteral("^DSN=([^;]+);?$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = bare.match(target);
    if (m.hasMatch())
        target = m.captured(1);
    c->source_ = target;
    c->user_ = user;
    c->password_ = password;
    c->reading_ = reading;
    c->connect_now();
    if (!g_closed_at_exit)
        live_connections().push_back(c);
    return c;
}

// Drops the connection just opened and opens it again with the data source's text changed:
// the settings the driver takes only when it connects.
void Connection::connect_again(QSqlDatabase& db, const QString& target)
{
    target_ = target;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    connect_now();
}

void Connection::connect_now()
{
    name_ = (reading_ ? QStringLiteral("orbisk-report-%1") : QStringLiteral("orbisk-%1")).arg(g_next_connection.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
    if (target_.isEmpty())
        target_ = source_;
    db.setDatabaseName(target_);
    if (!user_.isEmpty())
        db.setUserName(user_);
    if (!password_.isEmpty())
        db.setPassword(password_);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
        log_line(QStringLiteral("connecting to the data source failed: %1").arg(logged(e)));
        throw DbError(error_text(e), engine_ == Engine::Other ? DbError::Kind::General : DbError::Kind::ConnectionLost);
    }
    if (engine_ == Engine::Other) {
        switch (db.driver()->dbmsType()) {
        case QSqlDriver::SQLite: engine_ = Engine::SQLite; break;
        case QSqlDriver::PostgreSQL: engine_ = Engine::PostgreSQL; break;
        default: {
            // Ask the engine itself.
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select sqlite_version()")))
                engine_ = Engine::SQLite;
            else if (q.exec(QStringLiteral("select version()")) && q.next() &&
                     q.value(0).toString().contains(QLatin1String("PostgreSQL")))
                engine_ = Engine::PostgreSQL;
            break;
        }
        }
    }
    if (engine_ == Engine::SQLite && target_ == source_) {
        // The SQLite driver waits for a lock up to its Timeout, then once more as long: it
        // gets half the bound, whatever the data source says.
        static const QRegularExpression timeout(QStringLiteral(";?\\s*Timeout\\s*=[^;]*"),
                                                QRegularExpression::CaseInsensitiveOption);
        return connect_again(db, QString(source_).remove(timeout) + QStringLiteral(";Timeout=%1").arg(kLockWaitMs / 2));
    }
    if (engine_ == Engine::PostgreSQL && reading_ && target_ == source_) {
        // A report reads its rows a batch at a time: the driver reads a query through a
        // cursor on the server, a batch of rows at each fetch, instead of taking every row of
        // it before it gives the first. The cursor lives in the reading unit's transaction.
        static const QRegularExpression fetching(QStringLiteral("(^|;)\\s*(UseDeclareFetch|Fetch|UseServerSidePrepare)\\s*=[^;]*"),
                                                 QRegularExpression::CaseInsensitiveOption);
        return connect_again(db, QString(source_).remove(fetching) +
                                     QStringLiteral(";UseDeclareFetch=1;Fetch=%1;UseServerSidePrepare=0").arg(kRowsPerFetch));
    }
    apply_session_settings();
    if (reading_)
        make_reading();
}

// Runs one statement of the data layer's own on the connection, past the reading check (the
// settings and the reading unit's begin and end); the first value of its first row goes to
// first_value. False when it failed (logged).
bool Connection::internal_exec(const QString& sql, QString* first_value)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        log_line(QStringLiteral("%1 failed: %2").arg(sql, logged(q.lastError())));
        return false;
    }
    if (first_value)
        *first_value = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return true;
}

// A connection that may only read: the engine is set so that it takes no write, and asked
// whether it holds; on PostgreSQL the user must be one that may only read. Otherwise the
// connection is closed again and nothing runs on it.
void Connection::make_reading()
{
    QString refusal;
    if (engine_ == Engine::PostgreSQL) {
        QString mode, writable;
        // Every relation of the database's own schemas that the user, or a role it may take
        // on, may write to (superusers and owners may write to all).
        const QString may_write = QStringLiteral(
            "select count(*) from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
            "where c.relkind in ('r', 'p', 'v', 'm', 'f', 'S') and n.nspname not in ('pg_catalog', 'information_schema') "
            "and n.nspname not like 'pg\\_toast%' and n.nspname not like 'pg\\_temp%' "
            "and exists (select 1 from pg_catalog.pg_roles r where pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER') "
            "and (case when c.relkind = 'S' then pg_catalog.has_sequence_privilege(r.oid, c.oid, 'UPDATE') "
            "else pg_catalog.has_table_privilege(r.oid, c.oid, 'INSERT, UPDATE, DELETE, TRUNCATE') "
            "or pg_catalog.has_any_column_privilege(r.oid, c.oid, 'INSERT, UPDATE') end))");
        if (!internal_exec(QStringLiteral("set session characteristics as transaction read only")) ||
            !internal_exec(QStringLiteral("show default_transaction_read_only"), &mode) || mode != QLatin1String("on"))
            refusal = QStringLiteral("The database did not take the reading-only mode.");
        else if (!internal_exec(may_write, &writable) || writable != QLatin1String("0"))
            refusal = QStringLiteral("The user \"%1\" may change the data of this database, so reports do not read as it: "
                                     "they read as a user that may only read (see the README, Settings).")
                          .arg(user_.isEmpty() ? QStringLiteral("of the data source") : user_);
    } else if (engine_ == Engine::SQLite) {
        QString mode;
        if (!internal_exec(QStringLiteral("pragma query_only = 1")) ||
            !internal_exec(QStringLiteral("pragma query_only"), &mode) || mode != QLatin1String("1"))
            refusal = QStringLiteral("The database did not take the reading-only mode.");
    } else {
        refusal = QStringLiteral("Reports read only from an SQLite or a PostgreSQL database.");
    }
    if (refusal.isEmpty())
        return;
    log_line(QStringLiteral("a connection for reading was refused: %1").arg(refusal));
    {
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    closed_ = true;
    throw DbError(refusal, DbError::Kind::WriteRefused);
}

// Every wait for another session's lock ends after kLockWaitMs with an error (on SQLite the
// driver's Timeout, set when connecting, bounds it).
void Connection::apply_session_settings()
{
    QSqlQuery q(database());
    QStringList settings;
    if (engine_ == Engine::PostgreSQL)
        settings << QStringLiteral("set lock_timeout = %1").arg(kLockWaitMs)
                 << QStringLiteral("set statement_timeout = %1").arg(kLockWaitMs);
    // The item master and its indexes stay in memory once read (the engine's own 2 MB
    // is less than the items of a shop), so a search in name order reads no page twice.
    if (engine_ == Engine::SQLite)
        settings << QStringLiteral("pragma cache_size = -16384");
    for (const QString& s : settings)
        if (!q.exec(s))
            log_line(QStringLiteral("%1 failed: %2").arg(s, logged(q.lastError())));
    q.finish();
}

Connection::~Connection() { close_now(); }

void Connection::drop_prepared() { prepared_.clear(); }

// The queries readers keep open end with the connection they were run on; their readers then
// say the connection was lost instead of ending as if the rows had.
void Connection::end_readers()
{
    ++generation_;
    for (const std::weak_ptr<QSqlQuery>& w : readers_)
        if (const auto q = w.lock())
            q->finish();
    readers_.clear();
}

void Connection::close_now()
{
    closed_ = true;
    end_readers();
    drop_prepared();
    if (name_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) {
            if (tx_depth_ > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
}

// A new connection to the same data source in place of this one; the holders of this
// object keep using it. A unit that was open goes on undone on the new connection, so that
// what follows in it can only end rolled back.
void Connection::reopen()
{
    end_readers();
    drop_prepared();
    if (!name_.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
    }
    lost_ = true;
    connect_now();
    lost_ = false;
    if (tx_depth_ > 0) {
        database().transaction();
        undone_ = true;
    }
    log_line(QStringLiteral("a new connection to the data source is open"));
}

void Connection::ensure_open()
{
    if (closed_)
        throw DbError(QStringLiteral("The database connection is closed."));
    if (!lost_)
        return;
    try {
        reopen();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("The connection to the database is lost: %1").arg(e.text()),
                      DbError::Kind::ConnectionLost);
    }
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

std::shared_ptr<QSqlQuery> Connection::run(const QString& sql, const QVariantList& params)
{
    if (statement_watch())
        statement_watch()(sql, params);
    ensure_open();
    if (reading_ && !reading_query(sql)) {
        log_line(QStringLiteral("refused where only reading is allowed: %1").arg(sql));
        throw DbError(QStringLiteral("Only one query that reads the data may run here; this one changes it or "
                                     "holds more than one statement."),
                      DbError::Kind::WriteRefused);
    }
    std::shared_ptr<QSqlQuery> q;
    auto it = prepared_.constFind(sql);
    if (it != prepared_.constEnd()) {
        q = *it;
    } else {
        if (prepared_.size() >= kMaxPrepared)
            drop_prepared();
        q = std::make_shared<QSqlQuery>(database());
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            const QSqlError e = q->lastError();
            q.reset();
            failed(e, sql);
        }
        prepared_.insert(sql, q);
    }
    for (int i = 0; i < params.size(); ++i)
        q->bindValue(i, bindable(params[i]));
    if (!q->exec()) {
        const QSqlError e = q->lastError();
        q->finish();
        prepared_.remove(sql);  // prepared afresh next time
        q.reset();
        failed(e, sql);
    }
    return q;
}

// The statement failed: the log says what and why; a connection that is gone is opened
// again; a unit the engine ended by itself is known as ended.
void Connection::failed(const QSqlError& e, const QString& sql)
{
    const QString text = error_text(e);
    log_line(QStringLiteral("statement failed: %1 -- %2").arg(sql, logged(e)));
    DbError::Kind kind = classify(e);
    if (connection_gone(e) || (!database().isOpen() && !closed_) || (kind == DbError::Kind::General && !alive())) {
        try {
            reopen();
        } catch (const DbError&) {
            // Tried again at the next statement.
        }
        throw DbError(text, DbError::Kind::ConnectionLost);
    }
    if (kind == DbError::Kind::General && busy(e))
        kind = DbError::Kind::Busy;
    else if (kind == DbError::Kind::General && (write_refused(e) || (reading_ && permission_denied(e))))
        kind = DbError::Kind::WriteRefused;
    if (tx_depth_ > 0) {
        settle_after_failure();
        // On PostgreSQL the driver rolls the whole transaction back after a failure (the
        // rollback level the data source sets, Protocol=7.4-1): what the unit wrote before
        // is gone, so it can only end undone.
        if (engine_ == Engine::PostgreSQL)
            undone_ = true;
    }
    throw DbError(text, kind);
}

// Whether the server still answers on this connection (a unit that the failure aborted
// answers with an error of its own, which is an answer).
bool Connection::alive()
{
    if (engine_ != Engine::PostgreSQL)
        return true;
    QSqlQuery ping(database());
    if (ping.exec(QStringLiteral("select 1")))
        return true;
    const QSqlError e = ping.lastError();
    const QString low = (e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    return !connection_gone(e) && (low.contains(QLatin1String("25p02")) || low.contains(QLatin1String("transaction is aborted")));
}

// After a failure inside a unit: SQLite ends the whole transaction by itself on some
// failures (a full disk, a trigger raising ROLLBACK) while the driver still believes it is
// inside one. Asking the engine to begin one tells which: a transaction still held refuses
// it. Either way the engine then holds one, as the driver believes, and the unit's
// rollback ends it.
void Connection::settle_after_failure()
{
    if (engine_ != Engine::SQLite)
        return;
    QSqlQuery probe(database());
    if (probe.exec(QStringLiteral("begin"))) {
        // The engine had ended the unit: its earlier writes are gone, so it can only end undone.
        undone_ = true;
        log_line(QStringLiteral("the engine ended the transaction by itself; the unit is undone"));
    }
    probe.finish();
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    auto q = run(sql, params);
    const int n = q->numRowsAffected();
    q->finish();
    return n;
}

QList<QVariantList> Connection::rows(const QString& sql, const QVariantList& params, int max_rows)
{
    auto q = run(sql, params);
    QList<QVariantList> out;
    const int n = q->record().count();
    while ((max_rows <= 0 || out.size() < max_rows) && q->next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << normalised(q->value(i));
        out << r;
    }
    q->finish();
    return out;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    const auto r = rows(sql, params, 1);
    return r.isEmpty() || r[0].isEmpty() ? QVariant() : r[0][0];
}

qint64 Connection::insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QString sql = columns.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                    : QStringLiteral("insert into %1 (%2) values (%3)")
                                          .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // The key of the row just inserted comes with the insert itself (PostgreSQL), or from
    // the engine's own record of this connection's last insert (SQLite).
    if (engine_ == Engine::PostgreSQL) {
        sql += QStringLiteral(" returning ") + key_column(table);
        return scalar(sql, values).toLongLong();
    }
    execute(sql, values);
    if (engine_ == Engine::SQLite)
        return scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    return 0;
}

QString Connection::key_column(const QString& table)
{
    const QString lower = table.toLower();
    auto it = keys_.find(lower);
    if (it != keys_.end())
        return *it;
    QVariant k;
    if (engine_ == Engine::SQLite)
        k = scalar(QStringLiteral("select name from pragma_table_info(?) where pk = 1"), {table});
    else if (engine_ == Engine::PostgreSQL)
        k = scalar(QStringLiteral("select a.attname from pg_index i join pg_attribute a on a.attrelid = i.indrelid "
                                  "and a.attnum = any(i.indkey) where i.indisprimary and "
                                  "i.indrelid = to_regclass(cast(? as text))"),
                   {lower});
    if (!k.isValid())
        throw DbError(QStringLiteral("The table %1 has no key to write its rows by.").arg(table));
    keys_.insert(lower, k.toString());
    return k.toString();
}

bool Connection::has_object(const QString& name)
{
    if (engine_ == Engine::SQLite)
        return scalar(QStringLiteral("select count(*) from sqlite_master where lower(name) = lower(?)"), {name}).toInt() > 0;
    if (engine_ == Engine::PostgreSQL)
        return scalar(QStringLiteral("select to_regclass(cast(? as text)) is not null"), {name.toLower()}).toBool();
    return false;
}

void Connection::begin()
{
    if (reading_)
        throw DbError(QStringLiteral("A connection that may only read saves nothing."), DbError::Kind::WriteRefused);
    if (tx_depth_ == 0) {
        ensure_open();
        QSqlDatabase db = database();
        if (!db.transaction()) {
            const QSqlError e = db.lastError();
            if (connection_gone(e) || !db.isOpen()) {
                log_line(QStringLiteral("begin failed: %1").arg(logged(e)));
                try {
                    reopen();
                } catch (const DbError&) {
                }
                throw DbError(error_text(e), DbError::Kind::ConnectionLost);
            }
            fail(e, QStringLiteral("begin"));
        }
        undone_ = false;
    }
    ++tx_depth_;
}

// Ends the engine's transaction; when the driver and the engine no longer agree about it
// (the rollback itself fails), the connection starts afresh, which ends it for certain.
static bool end_transaction(QSqlDatabase db, bool commit)
{
    return commit ? db.commit() : db.rollback();
}

void Connection::commit()
{
    if (tx_depth_ == 0)
        return;
    if (--tx_depth_ > 0)
        return;
    QSqlDatabase db = database();
    if (undone_) {
        // A part of this unit was rolled back: the whole unit is undone, never half kept.
        undone_ = false;
        if (!end_transaction(db, false)) {
            log_line(QStringLiteral("rollback failed: %1").arg(logged(db.lastError())));
            try {
                reopen();
            } catch (const DbError&) {
            }
        }
        throw DbError(QStringLiteral("The changes were undone because a part of them failed."));
    }
    if (!end_transaction(db, true)) {
        const QSqlError e = db.lastError();
        log_line(QStringLiteral("commit failed: %1").arg(logged(e)));
        const bool gone = connection_gone(e);
        if (gone || !end_transaction(db, false)) {
            try {
                reopen();
            } catch (const DbError&) {
            }
        }
        DbError::Kind kind = classify(e);
        if (gone)
            kind = DbError::Kind::ConnectionLost;
        else if (kind == DbError::Kind::General && busy(e))
            kind = DbError::Kind::Busy;
        throw DbError(error_text(e), kind);
    }
}

void Connection::rollback()
{
    if (tx_depth_ == 0)
        return;
    QSqlDatabase db = database();
    if (--tx_depth_ > 0) {
        // An inner unit failed inside an outer one: what follows still belongs to the outer
        // unit, which can now only end undone.
        if (!end_transaction(db, false) || !db.transaction()) {
            try {
                reopen();
            } catch (const DbError&) {
            }
        }
        undone_ = true;
        return;
    }
    undone_ = false;
    if (lost_ || closed_)
        return;
    if (!end_transaction(db, false)) {
        log_line(QStringLiteral("rollback failed: %1").arg(logged(db.lastError())));
        try {
            reopen();
        } catch (const DbError&) {
        }
    }
}

void Connection::lock_name(const QString& table, const QString& name)
{
    if (tx_depth_ == 0)
        throw DbError(QStringLiteral("A name can only be held inside a unit of changes."));
    if (engine_ == Engine::PostgreSQL) {
        // A lock of the server's own on the name, released when the transaction ends.
        scalar(QStringLiteral("select pg_advisory_xact_lock(hashtextextended(?, 0))"),
               {table.toLower() + QLatin1Char('\x1f') + name.toLower()});
    } else if (engine_ == Engine::SQLite) {
        // The database's write lock, which one unit holds at a time: taken by a change to
        // the table that touches no row. It comes first in the unit: a unit that has read
        // already would be refused at once while another holds the lock, not made to wait.
        execute(QStringLiteral("delete from %1 where 0 = 1").arg(table));
    }
}

void Connection::begin_read_only()
{
    if (!reading_)
        throw DbError(QStringLiteral("A report reads only through a connection that may only read."),
                      DbError::Kind::WriteRefused);
    ensure_open();
    // A unit inside one that is still open on this very connection goes on in it (a report
    // keeps its unit open while it reads on, and reads its child rows in units of their own).
    if (read_units_ > 0 && unit_generation_ == generation_) {
        ++read_units_;
        return;
    }
    // The engine is asked whether the mode holds, and nothing runs unless it does.
    QString mode;
    bool held = false;
    if (engine_ == Engine::PostgreSQL) {
        // The driver's own transaction (it keeps track of its prepared statements across
        // it), read only as the session's transactions are. The query that reads the mode
        // also fixes the unit's view of the data, after which the transaction can no longer
        // be made to write.
        read_only_open_ = database().transaction();
        if (!read_only_open_)
            log_line(QStringLiteral("begin of a reading unit failed: %1").arg(logged(database().lastError())));
        held = read_only_open_ && internal_exec(QStringLiteral("select current_setting('transaction_read_only')"), &mode) &&
               mode == QLatin1String("on");
        // A report over a long span may read for longer than a save may take: the user's
        // Cancel ends it, not the statement limit. Waits for a lock stay bounded; the limit
        // is back when the unit ends.
        held = held && internal_exec(QStringLiteral("set local statement_timeout = 0"));
    } else if (engine_ == Engine::SQLite) {
        held = internal_exec(QStringLiteral("pragma query_only"), &mode) && mode == QLatin1String("1");
    }
    if (!held) {
        roll_back_reading();
        throw DbError(QStringLiteral("The database did not take the reading-only mode."), DbError::Kind::WriteRefused);
    }
    ++read_units_;
    unit_generation_ = generation_;
}

void Connection::end_read_only()
{
    if (read_units_ > 0 && --read_units_ > 0)
        return;
    roll_back_reading();
}

void Connection::roll_back_reading()
{
    if (!read_only_open_)
        return;
    read_only_open_ = false;
    if (lost_ || closed_)
        return;  // a new connection starts without it
    // Nothing was written; nothing is kept (a setting the unit's queries changed included).
    QSqlDatabase db = database();
    if (!db.rollback()) {
        log_line(QStringLiteral("end of a reading unit failed: %1").arg(logged(db.lastError())));
        // A connection that cannot take this any more is opened afresh, which clears it.
        try {
            reopen();
        } catch (const DbError&) {
        }
    }
}

// ---------------------------------------------------------------- RowReader

RowReader::~RowReader() { close(); }

void RowReader::open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params)
{
    close();
    if (!connection)
        throw DbError(QStringLiteral("There is no database connection."));
    query_ = connection->run(sql, params);
    // The query is this reader's now: the same text run meanwhile gets one of its own.
    connection->prepared_.remove(sql);
    std::erase_if(connection->readers_, [](const std::weak_ptr<QSqlQuery>& w) { return w.expired(); });
    connection->readers_.push_back(query_);
    generation_ = connection->generation_;
    conn_ = connection;
    sql_ = sql;
    const QSqlRecord rec = query_->record();
    for (int i = 0; i < rec.count(); ++i)
        columns_ << rec.fieldName(i);
}

void RowReader::close()
{
    if (query_)
        query_->finish();
    query_.reset();
    conn_.reset();
    sql_.clear();
    columns_.clear();
}

bool RowReader::read(std::vector<QVariantList>& rows, int max)
{
    if (!query_)
        return false;
    if (conn_->generation_ != generation_) {
        close();
        throw DbError(QStringLiteral("The connection to the database was lost while the rows were read."), DbError::Kind::ConnectionLost);
    }
    QSqlQuery& q = *query_;
    const int n = columns_.size();
    for (int k = 0; k < max; ++k) {
        if (!q.next()) {
            const QSqlError e = q.lastError();
            const ConnectionPtr conn = conn_;
            const QString sql = sql_;
            close();
            if (e.isValid() && e.type() != QSqlError::NoError)
                conn->failed(e, sql);
            return false;
        }
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << normalised(q.value(i));
        rows.push_back(std::move(row));
    }
    return true;
}

// ---------------------------------------------------------------- Recordset

void Recordset::open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params,
                     CursorType, LockType)
{
    close();
    if (!connection)
        throw DbError(QStringLiteral("There is no database connection."));
    const auto query = connection->run(sql, params);
    QSqlQuery& q = *query;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        columns_ << rec.fieldName(i);
        columns_lower_ << rec.fieldName(i).toLower();
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << normalised(q.value(i));
        rows_.push_back(std::move(row));
    }
    q.finish();
    conn_ = connection;
    sql_ = sql;  // its table is read from it only when a row is written
    pos_ = 0;
}

void Recordset::close()
{
    conn_.reset();
    sql_.clear();
    table_.clear();
    key_.clear();
    columns_.clear();
    columns_lower_.clear();
    positions_.clear();
    rows_.clear();
    pos_ = 0;
    adding_ = false;
    edit_.clear();
    dirty_.clear();
}

bool Recordset::eof() const { return !adding_ && pos_ >= int(rows_.size()); }
bool Recordset::bof() const { return rows_.empty() || pos_ < 0; }
int Recordset::record_count() const { return int(rows_.size()); }
void Recordset::move_first() { cancel_update(); pos_ = 0; }
void Recordset::move_next() { cancel_update(); if (pos_ < int(rows_.size())) ++pos_; }
void Recordset::move_last() { cancel_update(); pos_ = rows_.empty() ? 0 : int(rows_.size()) - 1; }
void Recordset::move_previous() { cancel_update(); if (pos_ >= 0) --pos_; }
int Recordset::field_count() const { return columns_.size(); }
QString Recordset::field_name(int position) const { return columns_.value(position); }
bool Recordset::has_field(const QString& name) const { return columns_lower_.contains(name.toLower()); }

int Recordset::column_index(const QString& name) const
{
    // Rows are read by the same few names again and again: each is looked up once.
    if (const auto hit = positions_.constFind(name); hit != positions_.constEnd())
        return *hit;
    const int i = columns_lower_.indexOf(name.toLower());
    if (i < 0)
        throw DbError(QStringLiteral("The item %1 is not in this result.").arg(name));
    positions_.insert(name, i);
    return i;
}

void Recordset::require_row() const
{
    if (!conn_)
        throw DbError(QStringLiteral("The recordset is not open."));
    if (!adding_ && (pos_ < 0 || pos_ >= int(rows_.size())))
        throw DbError(QStringLiteral("There is no current row."));
}

QVariant Recordset::field(const QString& name) const { return field(column_index(name)); }

QVariant Recordset::field(int position) const
{
    require_row();
    if (position < 0 || position >= columns_.size())
        throw DbError(QStringLiteral("There is no item %1 in this result.").arg(position));
    if (!edit_.isEmpty())
        return edit_[position];
    return rows_[pos_][position];
}

const QString& Recordset::table() const
{
    if (table_.isEmpty() && !sql_.isEmpty())
        table_ = table_of(sql_);
    return table_;
}

void Recordset::require_table()
{
    if (!conn_)
        throw DbError(QStringLiteral("The recordset is not open."));
    if (table().isEmpty())
        throw DbError(QStringLiteral("This result cannot be written: it names no table."));
    if (key_.isEmpty())
        key_ = conn_->key_column(table_);
}

void Recordset::add_new()
{
    require_table();
    adding_ = true;
    edit_.clear();
    for (int i = 0; i < columns_.size(); ++i)
        edit_ << QVariant();
    dirty_.assign(columns_.size(), false);
}

void Recordset::set(const QString& name, const QVariant& value)
{
    require_row();
    const int i = column_index(name);
    if (edit_.isEmpty()) {
        edit_ = rows_[pos_];
        dirty_.assign(columns_.size(), false);
    }
    edit_[i] = value;
    dirty_[i] = true;
}

void Recordset::cancel_update()
{
    adding_ = false;
    edit_.clear();
    dirty_.clear();
}

void Recordset::update()
{
    if (edit_.isEmpty() && !adding_)
        return;
    require_table();
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < columns_.size(); ++i)
        if (dirty_[i]) {
            cols << columns_[i];
            vals << edit_[i];
        }
    const int keyIndex = columns_lower_.indexOf(key_.toLower());
    if (adding_) {
        const qint64 key = conn_->insert(table_, cols, vals);
        QVariantList row = edit_;
        if (keyIndex >= 0)
            row[keyIndex] = key;
        rows_.push_back(row);
        pos_ = int(rows_.size()) - 1;
        cancel_update();
        return;
    }
    if (keyIndex < 0)
        throw DbError(QStringLiteral("This result cannot be written: it does not hold the key %1.").arg(key_));
    if (cols.isEmpty()) {
        cancel_update();
        return;
    }
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    vals << rows_[pos_][keyIndex];
    const int n = conn_->execute(
        QStringLiteral("update %1 set %2 where %3 = ?").arg(table_, sets.join(QStringLiteral(", ")), key_), vals);
    if (n == 0) {
        cancel_update();
        throw DbError(QStringLiteral("The row to update is no longer in %1.").arg(table_), DbError::Kind::RowVanished);
    }
    rows_[pos_] = edit_;
    cancel_update();
}

void Recordset::delete_current()
{
    require_row();
    require_table();
    cancel_update();
    const int keyIndex = columns_lower_.indexOf(key_.toLower());
    if (keyIndex < 0)
        throw DbError(QStringLiteral("This result cannot be written: it does not hold the key %1.").arg(key_));
    const int n = conn_->execute(QStringLiteral("delete from %1 where %2 = ?").arg(table_, key_),
                                 {rows_[pos_][keyIndex]});
    if (n == 0)
        throw DbError(QStringLiteral("The row to delete is no longer in %1.").arg(table_), DbError::Kind::RowVanished);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(ConnectionPtr c) : conn_(std::move(c))
{
    if (!conn_)
        throw DbError(QStringLiteral("There is no database connection."));
    conn_->begin();
}

Transaction::~Transaction()
{
    if (!done_ && conn_)
        conn_->rollback();
}

void Transaction::commit()
{
    done_ = true;
    conn_->commit();
}

ReadOnlyUnit::ReadOnlyUnit(ConnectionPtr c) : conn_(std::move(c))
{
    if (!conn_)
        throw DbError(QStringLiteral("There is no database connection."));
    conn_->begin_read_only();
}

ReadOnlyUnit::~ReadOnlyUnit() { conn_->end_read_only(); }

QDateTime to_datetime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                          "yyyy-MM-dd"}) {
        QDateTime d = QDateTime::fromString(s.left(QString::fromLatin1(f).size()), QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return v.toDateTime();
}

QDate to_date(const QVariant& v) { return to_datetime(v).date(); }

}  // namespace orbisk::data
