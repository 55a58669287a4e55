#pragma once
// PagedModel: the rows of one query shown in a view a page at a time. Opening reads the
// first page only; every further page is read when the view scrolls to the end of what it
// holds (canFetchMore/fetchMore), so a list costs the same to open at a hundred rows as at a
// hundred thousand and holds no more than the pages the user has scrolled through.
//
// Each page is a query of its own, run to completion on the connection the model was opened
// on (kept for its life, so a list keeps reading when the shared connection is replaced).
// Pages follow each other by the last row read ("keyset" paging): the query's trailing
// `order by` of plain columns, then the key, which must be in the select list, unique and
// never empty. A query without an order is read in key order; a query whose order is not
// plain columns (an expression, `desc`) is read by offset, in its own order; one with a
// `limit` of its own is read whole.
//
//     PagedModel m;
//     m.set_columns({{"Entry No", "SalesENum", number}, {"Bill No", "DocNo", number}});
//     m.open(db_connection, "select SalesENum, DocNo from Sales_Header_Tbl where CompanyCode = ? "
//                           "order by DocNo", {company}, "SalesENum");
//
// The same model serves the drop-down lists (names, items, numbers): several boxes may show
// one model, refresh() reads its first rows again where a window fills its lists again
// (touching nothing when they are the same), and a row limit keeps a completer's list to
// the first matches of what is typed (see starts_with).
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "platform/data/data.h"

namespace orbisk::data {

class PagedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Format = std::function<QString(const QVariant&)>;
    struct Column {
        QString heading;
        QString field;  // the query's column (letter case ignored); empty: a column left empty
        Format format;  // how a value is shown; as text when empty
    };

    explicit PagedModel(QObject* parent = nullptr, int page_rows = 200);

    // The shown columns. Without any, every column of the result is shown, headed by its
    // name, except the key when the query reads it last only for paging (see open).
    void set_columns(QList<Column> columns);
    // A heading changed after the columns were set.
    void set_heading(int column, const QString& heading);

    // Replaces the rows by the first page of the query. Raises DbError when the database
    // refuses it; the model is empty then. hidden_key: the key is the result's last column
    // and is not shown when no columns are set.
    void open(const ConnectionPtr& connection, const QString& sql, const QVariantList& params, const QString& key,
              bool hidden_key = false);
    // No rows, and nothing more to read.
    void clear();
    // Reads every remaining page (for callers that need the whole result; a view never does).
    void fetch_all();

    // At most this many rows are read, 0 for no limit (a completer offers the first matches).
    void set_row_limit(int rows) { limit_ = qMax(0, rows); }
    // Reads the first rows of the query again, on connection (the shared one as it now is);
    // the rest follow as the view scrolls. Rows that are the same are left alone; refreshing()
    // and refreshed() come before and after any change, so that the boxes showing the model
    // keep their texts. Raises DbError (the rows stay as they were).
    void refresh(const ConnectionPtr& connection, int rows);
    // The same for another query (or the first): the rows it gives replace those held, and
    // those that are the same are left alone.
    void refresh(const ConnectionPtr& connection, int rows, const QString& sql, const QVariantList& params,
                 const QString& key, bool hidden_key = false);
    // The query with one more condition (joined to its where clause by "and").
    static QString with_condition(const QString& sql, const QString& condition);
    // The connection, query, values and key the model was opened with.
    const ConnectionPtr& connection() const { return conn_; }
    const QString& sql() const { return sql_; }
    const QVariantList& params() const { return params_; }
    const QString& key() const { return key_; }
    bool hidden_key() const { return hidden_key_; }

    // A list that several boxes show is not emptied by one of them (a box's clear()); a list of
    // one box's own is, and then reads no further until it is opened or refreshed again.
    void set_shared(bool shared) { shared_ = shared; }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // What a failed page read reports (fetchMore cannot raise); the rows read so far stay.
    void on_error(std::function<void(const DbError&)> handler) { on_error_ = std::move(handler); }

    // A row's value of a result column by name, as read.
    QVariant value(int row, const QString& field) const;
    int page_rows() const { return page_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    void refreshing();
    void refreshed();

private:
    struct Segment {
        QString filter;  // "" for the whole result
    };
    // Reads up to want rows on into rows (one page when want is 0), from where the last read
    // ended; the paging state follows.
    void read_page(std::vector<QVariantList>& rows, int want = 0);
    QString page_sql(QVariantList& params, const std::vector<QVariantList>& rows, int limit) const;
    void start_reading();
    void set_query(const QString& sql, const QVariantList& params, const QString& key, bool hidden_key);
    int field_position(const QString& name) const;

    ConnectionPtr conn_;
    QString sql_;
    int page_;
    int limit_ = 0;
    bool shared_ = false;
    QList<Column> columns_;
    bool hidden_key_ = false;

    // The query, split where the paging conditions go.
    QString head_;       // up to the end of the where clause (or of the from clause)
    bool has_where_ = false;
    QString tail_;       // group by / having, when any
    QVariantList params_;
    QString table_;      // holds the key and the order columns
    QString key_;
    QStringList order_;  // the order's columns before the key
    bool by_offset_ = false;
    bool whole_ = false;   // the query has a limit of its own
    QString ordered_sql_;  // the query as given, for reading by offset

    std::vector<Segment> segments_;
    int segment_ = 0;
    bool seg_has_last_ = false;
    bool done_ = true;
    bool nulls_first_ = true;

    QStringList names_;   // the result's column names as the engine gives them
    QStringList fields_;  // the same, lower case
    std::vector<QVariantList> rows_;
    std::function<void(const DbError&)> on_error_;
};

// The items that the code and name boxes of grid rows offer: ProdCode (column 0) and ProdName
// (column 1) of CustomerProductList in name order (equal names by entry), of every company or
// of one company only. One model serves every row box of a window that offers the same items:
// the boxes show it, nothing is copied into them; refresh() reads its first rows again where
// the window fills its lists again. set_prefix() makes it a completer's list: the items whose
// code or name begins with what is typed, one page of them, read through an index.
class ItemListModel : public PagedModel {
    Q_OBJECT
public:
    enum class Scope { AllCompanies, SessionCompany };
    static constexpr int kPage = 100;  // rows read at a time
    // The most matches a completer offers: it completes with the first and the arrow keys
    // step through the others, so one page is read for each key typed.
    static constexpr int kCompleterRows = kPage;
    // Rows read again at a refresh: more than an opened list shows (ten by default).
    static constexpr int kRefreshRows = 20;
    // The most items of a typed code's beginning that are put in name order by a sort; when
    // more begin so, the names are walked in order instead.
    static constexpr int kSortedAtMost = 3000;

    explicit ItemListModel(Scope scope, QObject* parent = nullptr);
    Scope scope() const { return scope_; }
    // The company whose items a session-company list holds (as the last refresh was given).
    const QString& company() const { return company_; }

    // Reads the first rows again on connection; later pages follow as needed. When they are
    // the rows shown already, nothing is touched. Raises DbError.
    void refresh(const ConnectionPtr& connection, const QString& company);
    // Only the items whose code (column 0) or name (column 1) begins with prefix (letter case
    // ignored; an empty prefix: none): the completers' models. A failure leaves it empty.
    void set_prefix(const ConnectionPtr& connection, const QString& company, int column, const QString& prefix);

private:
    QString scope_condition(QVariantList& params) const;

    Scope scope_;
    QString company_;
};

}  // namespace orbisk::data
