#pragma once
// Database access: one connection type and one recordset type over Qt's ODBC driver.
// Every value reaches the database as a bound parameter ("?" in the SQL text), never
// pasted into it. Every failure raises DbError with the driver's text.
#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QSqlQuery;
class QSqlError;
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The data layer's log: every failed statement (its SQL text and the driver's error, never
// the bound values), to standard error and to log_file_path().
Q_DECLARE_LOGGING_CATEGORY(lcData)

namespace orbisk::data {

// The log file: $XDG_STATE_HOME/Orbisk/orbisk.log (~/.local/state/Orbisk/orbisk.log).
QString log_file_path();

// Sees every statement a connection runs, with its values, just before it runs: for checks
// of what the windows ask of the database (the plan an engine makes for it). Empty: none.
using StatementWatch = std::function<void(const QString& sql, const QVariantList& params)>;
void watch_statements(StatementWatch watch);

// The longest a statement waits for another session's lock, in milliseconds.
constexpr int kLockWaitMs = 5000;

// The rows a connection that may only read takes from a PostgreSQL server at each fetch.
constexpr int kRowsPerFetch = 500;

enum class Engine { SQLite, PostgreSQL, Other };

class DbError : public std::runtime_error {
public:
    enum class Kind {
        General,
        Duplicate,    // a unique index refused the row
        Constraint,   // another constraint (a reference, not null) refused it
        RowVanished,  // the row to update or delete is no longer there
        ConnectionLost,  // the connection was gone; a new one is open (or will be tried again)
        Busy,            // another session held a lock longer than the wait allows
        WriteRefused,    // a write (or a second statement) where only reading is allowed
    };
    DbError(const QString& text, Kind kind = Kind::General);
    const QString& text() const { return text_; }
    Kind kind() const { return kind_; }

private:
    QString text_;
    Kind kind_;
};

// What a window tells the user when a write failed because the connection was lost or the
// database was busy (nothing was stored, the entry stays); empty for every other failure.
QString outage_text(const DbError& e);

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens a connection from an ODBC connection string: "DSN=name" for a data source of
    // odbc.ini, or a full driver string.
    static std::shared_ptr<Connection> open(const QString& connection_string, const QString& user = {},
                                            const QString& password = {});
    // Opens a connection that may only read, as the reports read: a connection of its own,
    // whose every statement must be one query that reads, and where the database itself
    // refuses any write, whatever the text holds. On PostgreSQL the user it signs in as must
    // be one that may only read (no insert, update, delete or truncate on any table, itself
    // or through a role it belongs to), its transactions are read only, and each reading
    // unit (ReadOnlyUnit) is one read-only transaction; on SQLite the engine takes no write
    // on it (query_only) and runs one statement per call. Raises DbError (WriteRefused) when
    // the user could write.
    static std::shared_ptr<Connection> open_reading(const QString& connection_string, const QString& user = {},
                                                    const QString& password = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Engine engine() const { return engine_; }
    QSqlDatabase database() const;
    // Whether this connection may only read (open_reading).
    bool reads_only() const { return reading_; }
    // The name of its connection among Qt's database connections ("orbisk-report-3").
    const QString& connection_name() const { return name_; }

    // Runs a statement; returns the number of rows it touched.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Inserts one row and returns the key the database gave it (the key of this very
    // row, read on this connection right after the insert).
    qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values);
    // The rows of a query (at most max_rows when max_rows > 0), each row its columns in
    // order; NULL reads as an invalid QVariant.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}, int max_rows = 0);
    // The table's primary key column as the database names it.
    QString key_column(const QString& table);
    // Whether the database holds a table or an index of that name (letter case ignored).
    bool has_object(const QString& name);

    // Transactions (Transaction below is the usual way).
    void begin();
    void commit();
    void rollback();
    bool in_transaction() const { return tx_depth_ > 0; }
    // Inside a unit, before the test it guards: holds a lock on one name of a table (letter
    // case ignored) until the unit ends. Another unit asking for the same name waits for it
    // (at most kLockWaitMs, then Busy), so a test and the write that follows it stand
    // together. Reading units are not held up.
    void lock_name(const QString& table, const QString& name);

    // A reading unit on a connection that may only read (ReadOnlyUnit below is the usual
    // way): on PostgreSQL one read-only transaction, so that every query of a report sees the
    // same data; rolled back at the end.
    // Units inside an open one go on in it; the transaction ends with the outermost.
    void begin_read_only();
    void end_read_only();

    // Closes the connection now; every later use fails. The destructor does it too.
    void close_now();

private:
    Connection() = default;
    static std::shared_ptr<Connection> open_as(const QString& connection_string, const QString& user,
                                               const QString& password, bool reading);
    friend class Recordset;
    friend class RowReader;
    // Every statement runs here: prepared once per connection and SQL text, then executed
    // with the values bound. The query is left positioned before its first row; the caller
    // reads it and calls finish().
    std::shared_ptr<QSqlQuery> run(const QString& sql, const QVariantList& params);
    [[noreturn]] void failed(const QSqlError& e, const QString& sql);
    void connect_now();
    void connect_again(QSqlDatabase& db, const QString& target);
    void reopen();
    void ensure_open();
    void settle_after_failure();
    bool alive();
    void apply_session_settings();
    void make_reading();
    bool internal_exec(const QString& sql, QString* first_value = nullptr);
    void drop_prepared();

    QString name_;
    QString source_, user_, password_;
    QString target_;  // what the driver is given: the source, on SQLite with the lock wait
    Engine engine_ = Engine::Other;
    int tx_depth_ = 0;
    bool undone_ = false;  // a part of the unit was rolled back (or the engine ended it)
    bool lost_ = false;    // the connection is gone and could not be opened again yet
    bool closed_ = false;  // closed on purpose: never opened again
    bool reading_ = false;         // opened by open_reading: it may only read
    bool read_only_open_ = false;  // a reading unit's transaction is open on the engine
    int read_units_ = 0;           // reading units open, the outermost included
    int unit_generation_ = 0;      // the connection's generation when the outermost began
    void roll_back_reading();
    QMap<QString, QString> keys_;
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared_;
    // The queries RowReaders keep open, and how often the connection was closed or opened
    // afresh (which ends them).
    std::vector<std::weak_ptr<QSqlQuery>> readers_;
    int generation_ = 0;
    void end_readers();
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Cursor and lock kinds are what the callers ask for; every recordset reads its rows at
// open, so they tell the intent rather than change the behaviour.
enum class CursorType { ForwardOnly, Keyset, Dynamic, Static };
enum class LockType { ReadOnly, Pessimistic, Optimistic, BatchOptimistic };
enum class State { Closed, Open };

class Recordset {
public:
    Recordset() = default;

    void open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params = {},
              CursorType cursor = CursorType::Dynamic, LockType lock = LockType::Optimistic);
    void close();
    State state() const { return conn_ ? State::Open : State::Closed; }
    bool is_open() const { return conn_ != nullptr; }

    bool eof() const;
    bool bof() const;
    int record_count() const;
    void move_first();
    void move_next();
    void move_last();
    void move_previous();
    int absolute_position() const { return pos_; }

    int field_count() const;
    QString field_name(int position) const;
    bool has_field(const QString& name) const;
    // The current row's value by column name (letter case ignored) or position; an
    // invalid QVariant for NULL.
    QVariant field(const QString& name) const;
    QVariant field(int position) const;
    QString text(const QString& name) const { return field(name).toString(); }
    double number(const QString& name) const { return field(name).toDouble(); }

    // Writing: add_new starts a new row; set assigns a column of the current (or new)
    // row; update writes it (an insert for a new row, whose key is then read back into
    // the row; otherwise an update of the row by its key); cancel_update drops the edits.
    void add_new();
    void set(const QString& name, const QVariant& value);
    void update();
    void cancel_update();
    // Deletes the current row by its key.
    void delete_current();

    // The table the query reads (the first after "from"), which writes go to.
    const QString& table() const;

private:
    int column_index(const QString& name) const;
    void require_row() const;
    void require_table();

    ConnectionPtr conn_;
    QString sql_;
    mutable QString table_;
    QString key_;
    QStringList columns_;       // as the query names them
    QStringList columns_lower_;
    mutable QHash<QString, int> positions_;  // column_index by the name asked for
    std::vector<QVariantList> rows_;
    int pos_ = 0;
    bool adding_ = false;
    QVariantList edit_;
    std::vector<bool> dirty_;
};

// Reads the rows of one query a batch at a time, forward only (a long report's rows): the
// query stays open between batches, so the caller reads only as far as it needs. Each value
// reads as a Recordset's does (NULL as an invalid QVariant).
class RowReader {
public:
    RowReader() = default;
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    void open(const QString& sql, const ConnectionPtr& connection, const QVariantList& params = {});
    void close();
    // The column names, as the query names them.
    const QStringList& columns() const { return columns_; }
    // Appends up to max rows; false once the last row is read (the query is closed then).
    bool read(std::vector<QVariantList>& rows, int max);
    bool at_end() const { return !query_; }

private:
    ConnectionPtr conn_;
    std::shared_ptr<QSqlQuery> query_;
    QString sql_;
    QStringList columns_;
    int generation_ = 0;
};

// Makes several writes one unit: rolled back unless commit() is reached.
class Transaction {
public:
    explicit Transaction(ConnectionPtr c);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    ConnectionPtr conn_;
    bool done_ = false;
};

// Runs a report's queries as one reading unit on a connection that may only read.
class ReadOnlyUnit {
public:
    explicit ReadOnlyUnit(ConnectionPtr c);
    ~ReadOnlyUnit();
    ReadOnlyUnit(const ReadOnlyUnit&) = delete;
    ReadOnlyUnit& operator=(const ReadOnlyUnit&) = delete;

private:
    ConnectionPtr conn_;
};

// Converts a value read from the database to a date and time (text dates included).
QDateTime to_datetime(const QVariant& v);
QDate to_date(const QVariant& v);

}  // namespace orbisk::data
