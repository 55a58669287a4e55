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

private:
    struct Segment {
        QString filter;  // "" for the whole result
    };
    void read_page();
    QString page_sql(QVariantList& params) const;
    int field_position(const QString& name) const;

    ConnectionPtr conn_;
    int page_;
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

}  // namespace orbisk::data
