#include "platform/data/data.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace orbisk::data {
namespace {

QAtomicInt g_next_connection{0};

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

[[noreturn]] void fail(const QSqlError& e, const QString& sql = {})
{
    Q_UNUSED(sql);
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

void run(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    if (!q.prepare(sql))
        fail(q.lastError(), sql);
    for (const QVariant& p : params)
        q.addBindValue(bindable(p));
    if (!q.exec())
        fail(q.lastError(), sql);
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

std::shared_ptr<Connection> Connection::open(const QString& connection_string, const QString& user,
                                             const QString& password)
{
    static const bool hooked = [] {
        qAddPostRoutine(close_all_at_exit);
        return true;
    }();
    Q_UNUSED(hooked);
    std::shared_ptr<Connection> c(new Connection());
    c->name_ = QStringLiteral("orbisk-%1").arg(g_next_connection.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c->name_);
    // The ODBC driver takes a data source's bare name; a full connection string goes as it is.
    QString target = connection_string.trimmed();
    static const QRegularExpression bare(QStringLiteral("^DSN=([^;]+);?$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = bare.match(target);
    if (m.hasMatch())
        target = m.captured(1);
    db.setDatabaseName(target);
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(c->name_);
        c->name_.clear();
        throw DbError(error_text(e));
    }
    switch (db.driver()->dbmsType()) {
    case QSqlDriver::SQLite: c->engine_ = Engine::SQLite; break;
    case QSqlDriver::PostgreSQL: c->engine_ = Engine::PostgreSQL; break;
    default: {
        // Ask the engine itself.
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select sqlite_version()")))
            c->engine_ = Engine::SQLite;
        else if (q.exec(QStringLiteral("select version()")) && q.next() &&
                 q.value(0).toString().contains(QLatin1String("PostgreSQL")))
            c->engine_ = Engine::PostgreSQL;
        break;
    }
    }
    if (!g_closed_at_exit)
        live_connections().push_back(c);
    return c;
}

Connection::~Connection() { close_now(); }

void Connection::close_now()
{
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

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

int Connection::execute(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(database());
    run(q, sql, params);
    return q.numRowsAffected();
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    run(q, sql, params);
    if (!q.next())
        return QVariant();
    return normalised(q.value(0));
}

qint64 Connection::insert(const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("insert into %1 default values").arg(table)
                            : QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QSqlQuery q(database());
    run(q, sql, values);
    q.finish();
    // The key of the row just inserted, read on this same connection.
    QVariant key;
    if (engine_ == Engine::SQLite)
        key = scalar(QStringLiteral("select last_insert_rowid()"));
    else if (engine_ == Engine::PostgreSQL)
        key = scalar(QStringLiteral("select lastval()"));
    else
        key = q.lastInsertId();
    return key.toLongLong();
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

void Connection::begin()
{
    if (tx_depth_ == 0) {
        QSqlDatabase db = database();
        if (!db.transaction())
            fail(db.lastError());
        undone_ = false;
    }
    ++tx_depth_;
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
        db.rollback();
        undone_ = false;
        throw DbError(QStringLiteral("The changes were undone because a part of them failed."));
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        fail(e);
    }
}

void Connection::rollback()
{
    if (tx_depth_ == 0)
        return;
    QSqlDatabase db = database();
    db.rollback();
    if (--tx_depth_ > 0) {
        // An inner unit failed inside an outer one: what follows still belongs to the outer
        // unit, which can now only end undone.
        undone_ = true;
        db.transaction();
    } else {
        undone_ = false;
    }
}

// ---------------------------------------------------------------- Recordset

void Recordset::open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params,
                     CursorType, LockType)
{
    close();
    if (!connection)
        throw DbError(QStringLiteral("There is no database connection."));
    QSqlQuery q(connection->database());
    q.setForwardOnly(true);
    run(q, sql, params);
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
    conn_ = connection;
    table_ = table_of(sql);
    pos_ = 0;
}

void Recordset::close()
{
    conn_.reset();
    table_.clear();
    key_.clear();
    columns_.clear();
    columns_lower_.clear();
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
    const int i = columns_lower_.indexOf(name.toLower());
    if (i < 0)
        throw DbError(QStringLiteral("The item %1 is not in this result.").arg(name));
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

void Recordset::require_table()
{
    if (!conn_)
        throw DbError(QStringLiteral("The recordset is not open."));
    if (table_.isEmpty())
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
