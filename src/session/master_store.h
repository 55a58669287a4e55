#pragma once
// MasterStore: the rows of one master table as every master window reads and writes them,
// without a window. The windows (MasterForm, SingleListMaster and their members) keep their
// own boxes, checks, messages and order; what they ask of the table goes through here:
//
//   - the list: the key and the listed columns of the company's rows (or of the whole
//     table, for a table without CompanyCode), optionally those whose name begins with a
//     typed text (a literal LIKE: % _ and \ match themselves), optionally in name order;
//   - the newest row: the highest key of the company, or of the table;
//   - the row by its key, within the company or by the key alone;
//   - the first row whose name begins with a text, in name order;
//   - the duplicate test: does another row (within the company, or over the whole table)
//     have this value in a column, letter case ignored; the row being edited is left out;
//   - insert, rewrite and delete of one row, CompanyCode written where the table has it.
//
// Every value reaches SQL as a bound parameter. Failures raise data::DbError (the windows
// catch them where they report them).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/data/data.h"

class MasterStore {
public:
    struct Table {
        QString table;
        QString key_column;
        QString name_column;       // the column the list shows first and the search matches
        bool company_rows = true;  // the table has CompanyCode: filter on it and write it
    };

    // The columns of a row to write, in order.
    struct Row {
        QStringList columns;
        QVariantList values;
        void set(const QString& column, const QVariant& value)
        {
            const int i = columns.indexOf(column);
            if (i >= 0) {
                values[i] = value;
                return;
            }
            columns << column;
            values << value;
        }
    };

    MasterStore() = default;
    explicit MasterStore(Table t) : t_(std::move(t)) {}

    Table& table() { return t_; }
    const Table& table() const { return t_; }

    // " where CompanyCode = ? and <extra>" (or " where <extra>", or nothing), and the
    // parameters of the company filter that go first.
    QString where(const QString& extra = {}) const;
    QVariantList company_params() const;

    // The list: the key, then `columns` (default: the name), of the company's rows; with
    // starts_with set, those whose name begins with it; name_order sorts by the name.
    void open_list(orbisk::data::Recordset& rs, const QStringList& columns = {}, const QString* starts_with = nullptr,
                   bool name_order = false, orbisk::data::CursorType cursor = orbisk::data::CursorType::Dynamic,
                   orbisk::data::LockType lock = orbisk::data::LockType::Optimistic) const;
    // The same list as a query (its values into params) for a list read a page at a time: a
    // name's beginning as a range of the name's index.
    QString list_query(const QStringList& columns, const QString* starts_with, bool name_order, QVariantList& params) const;
    // `select` of the newest row; eof when the company (table) has none.
    void open_newest(orbisk::data::Recordset& rs, const QString& select = QStringLiteral("*")) const;
    // `select` of the row with that key; within_company false: by the key alone.
    void open_by_key(orbisk::data::Recordset& rs, const QVariant& key, bool within_company = true,
                     const QString& select = QStringLiteral("*")) const;
    // `select` of the first row (in name order) whose name begins with `text`.
    void open_starting(orbisk::data::Recordset& rs, const QString& text, const QString& select = QStringLiteral("*")) const;

    // Whether a row other than except_key (0: none) has one of `values` in `column`, letter
    // case ignored (the column's own comparison; each value is also tried upper-cased, the
    // form names are stored in, for letters the engine does not fold). whole_table: over
    // every company even where the table has CompanyCode.
    bool taken(const QString& column, const QStringList& values, qint64 except_key = 0, bool whole_table = false) const;

    // Inserts the row (CompanyCode added where the table has it) and returns its key.
    qint64 insert(Row row) const;
    // Rewrites the current row of rs (opened by open_by_key) with the row's columns and
    // CompanyCode. The key column is never written. A row gone meanwhile raises DbError
    // of kind RowVanished; the recordset's edit is dropped on any failure.
    void rewrite(orbisk::data::Recordset& rs, const Row& row) const;
    // Deletes the current row of rs.
    void remove(orbisk::data::Recordset& rs) const;

private:
    Table t_;
};
