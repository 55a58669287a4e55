#include "platform/data/data.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcData, "orbisk.data")

namespace orbisk::data {
namespace {

QAtomicInt g_next_connection{0};

// The log is kept small: past this size it moves to orbisk.log.1 and starts again.
constexpr qint64 kLogFileMax = 512 * 1024;
// Prepared statements kept per connection; past this the cache starts again.
constexpr int kMaxPrepared = 256;

QString one_line(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).replace(space, QStringLiteral(" ")).trimmed();
}

// One line of the log: to standard error through the category, and to the log file.
void log_line(const QString& text)
{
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

bool write_refused(const QSqlError& e)
{
    const QString low = (e.nativeErrorCode() + QLatin1Char(' ') + e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    return low.contains(QLatin1String("25006")) || low.contains(QLatin1String("read-only transaction")) ||
           low.contains(QLatin1String("readonly database"));
}

// Whether a text is one statement (a trailing ";" allowed), reading quotes and comments as
// the engines do.
bool single_statement(const QString& sql)
{
    bool ended = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (ended)
                return false;
            int j = i + 1;
            while (j < sql.size() && sql[j] != c)
                ++j;
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            ended = true;
            continue;
        }
        if (ended && !c.isSpace())
            return false;
    }
    return true;
}

// Whether a statement only reads: a query that starts with select or with.
bool reads_only(const QString& sql)
{
    static const QRegularExpression start(QStringLiteral("^(\\s|\\(|--[^\\n]*\\n|/\\*.*?\\*/)*(select|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return single_statement(sql) && start.match(sql).hasMatch();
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

[[noreturn]] void fail(const QSqlError& e, const QString& what)
{
    log_line(QStringLiteral("%1 failed: %2").arg(what, error_text(e)));
    throw DbError(error_text(e), classify(e));
}

QVariant bindable(const QVariant& v)
{
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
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

}  // namespace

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

std::shared_ptr<Connection> Connection::open(const QString& connection_string, const QString& user,
                                             const QString& password)
{
    // Our connections close before Qt's SQL layer closes the databases at exit (its own
    // clean-up, set up with the first driver it loads, would otherwise find their prepared
    // statements still open). Clean-ups run in the reverse order of their setting up, so
    // Qt's goes first into the list.
    static const bool hooked = [] {
        QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
        qAddPostRoutine(close_all_at_exit);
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
    c->connect_now();
    if (!g_closed_at_exit)
        live_connections().push_back(c);
    return c;
}

void Connection::connect_now()
{
    name_ = QStringLiteral("orbisk-%1").arg(g_next_connection.fetchAndAddRelaxed(1));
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
        log_line(QStringLiteral("connecting to the data source failed: %1").arg(error_text(e)));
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
        target_ = QString(source_).remove(timeout) + QStringLiteral(";Timeout=%1").arg(kLockWaitMs / 2);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
        connect_now();
        return;
    }
    apply_session_settings();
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
            log_line(QStringLiteral("%1 failed: %2").arg(s, error_text(q.lastError())));
    q.finish();
}

Connection::~Connection() { close_now(); }

void Connection::drop_prepared() { prepared_.clear(); }

void Connection::close_now()
{
    closed_ = true;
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
    ensure_open();
    if (read_only_ && !reads_only(sql)) {
        log_line(QStringLiteral("refused where only reading is allowed: %1").arg(one_line(sql)));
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
    log_line(QStringLiteral("statement failed: %1 -- %2").arg(one_line(sql), text));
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
    else if (kind == DbError::Kind::General && write_refused(e))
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
    if (tx_depth_ == 0) {
        ensure_open();
        QSqlDatabase db = database();
        if (!db.transaction()) {
            const QSqlError e = db.lastError();
            if (connection_gone(e) || !db.isOpen()) {
                log_line(QStringLiteral("begin failed: %1").arg(error_text(e)));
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
            log_line(QStringLiteral("rollback failed: %1").arg(error_text(db.lastError())));
            try {
                reopen();
            } catch (const DbError&) {
            }
        }
        throw DbError(QStringLiteral("The changes were undone because a part of them failed."));
    }
    if (!end_transaction(db, true)) {
        const QSqlError e = db.lastError();
        log_line(QStringLiteral("commit failed: %1").arg(error_text(e)));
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
        log_line(QStringLiteral("rollback failed: %1").arg(error_text(db.lastError())));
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
    if (tx_depth_ > 0)
        throw DbError(QStringLiteral("A report cannot read while changes are being saved."));
    ensure_open();
    // The engine is asked whether the mode holds, and nothing runs unless it does.
    QString mode;
    if (engine_ == Engine::PostgreSQL) {
        execute(QStringLiteral("start transaction read only"));
        read_only_open_ = true;
        mode = scalar(QStringLiteral("select current_setting('transaction_read_only')")).toString();
    } else if (engine_ == Engine::SQLite) {
        execute(QStringLiteral("pragma query_only = 1"));
        read_only_open_ = true;
        mode = scalar(QStringLiteral("pragma query_only")).toString() == QLatin1String("1") ? QStringLiteral("on") : QString();
    }
    if (mode != QLatin1String("on")) {
        end_read_only();
        throw DbError(QStringLiteral("The database did not take the reading-only mode."), DbError::Kind::WriteRefused);
    }
    read_only_ = true;
}

void Connection::end_read_only()
{
    read_only_ = false;
    if (!read_only_open_)
        return;
    read_only_open_ = false;
    if (lost_ || closed_)
        return;  // a new connection starts without it
    try {
        if (engine_ == Engine::PostgreSQL)
            execute(QStringLiteral("rollback"));  // nothing was written; nothing is kept
        else if (engine_ == Engine::SQLite)
            execute(QStringLiteral("pragma query_only = 0"));
    } catch (const DbError&) {
        // A connection that cannot take this any more is opened afresh, which clears it.
        try {
            reopen();
        } catch (const DbError&) {
        }
    }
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
