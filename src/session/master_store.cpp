/*
 * Builds the SQL for one master table from the names in its Table and runs it on the session's
 * connection. The reading methods share where() for the text of the company filter and
 * company_params() for its value, and the two must be used in pairs so that each question mark has
 * its parameter. Table and column names are put into the text as they are, while values are bound.
 * Writing adds the company code from the session to the row.
 */
#include "session/master_store.h"

#include "platform/data/like.h"
#include "platform/data/list_sql.h"
#include "session/session.h"

using namespace orbisk;
using data::DbError;
using data::Recordset;

// The company test stands first, so its parameter must go before those of extra. With neither part
// the result is empty, and the caller's statement covers the whole table.
QString MasterStore::where(const QString& extra) const
{
    QStringList parts;
    if (t_.company_rows)
        parts << QStringLiteral("CompanyCode = ?");
    if (!extra.isEmpty())
        parts << extra;
    return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

QVariantList MasterStore::company_params() const
{
    return t_.company_rows ? QVariantList{company_code} : QVariantList{};
}

// A null starts_with means no name filter. By default the text is "select key, name from table",
// with the key always in column 0.
void MasterStore::open_list(Recordset& rs, const QStringList& columns, const QString* starts_with, bool name_order,
                            data::CursorType cursor, data::LockType lock) const
{
    const QStringList shown = columns.isEmpty() ? QStringList{t_.name_column} : columns;
    QString sql = QStringLiteral("select %1, %2 from %3").arg(t_.key_column, shown.join(QStringLiteral(", ")), t_.table);
    QVariantList params = company_params();
    if (starts_with) {
        sql += where(t_.name_column + QStringLiteral(" like ?") + QLatin1String(data::kLikeEscape));
        params << data::like_starts(*starts_with);
    } else {
        sql += where();
    }
    if (name_order)
        sql += QStringLiteral(" order by ") + t_.name_column;
    rs.open(sql, db_connection, params, cursor, lock);
}

QString MasterStore::list_query(const QStringList& columns, const QString* starts_with, bool name_order,
                                QVariantList& params) const
{
    const QStringList shown = columns.isEmpty() ? QStringList{t_.name_column} : columns;
    QString sql = QStringLiteral("select %1, %2 from %3").arg(t_.key_column, shown.join(QStringLiteral(", ")), t_.table);
    // Replaces whatever the caller had in params; the values then follow in the order of their
    // question marks.
    params = company_params();
    if (starts_with) {
        // The same rows as "name like 'text%'" (the text taken literally), found through the
        // name's index.
        const data::Condition begins = data::starts_with(t_.name_column, *starts_with);
        sql += where(begins.text);
        params += begins.params;
    } else {
        sql += where();
    }
    if (name_order)
        sql += QStringLiteral(" order by ") + t_.name_column;
    return sql;
}

// The company filter stands in both the outer and the inner select, so its parameter is added
// twice. On an empty table max() gives null, which equals no key, and the recordset is at eof.
void MasterStore::open_newest(Recordset& rs, const QString& select) const
{
    QVariantList params = company_params();
    params += company_params();
    rs.open(QStringLiteral("select %1 from %2%3")
                .arg(select, t_.table,
                     where(QStringLiteral("%1 = (select max(%1) from %2%3)").arg(t_.key_column, t_.table, where()))),
            db_connection, params);
}

void MasterStore::open_by_key(Recordset& rs, const QVariant& key, bool within_company, const QString& select) const
{
    const QString filter = t_.key_column + QStringLiteral(" = ?");
    QVariantList params = within_company ? company_params() : QVariantList{};
    params << key;
    rs.open(QStringLiteral("select %1 from %2%3")
                .arg(select, t_.table, within_company ? where(filter) : QStringLiteral(" where ") + filter),
            db_connection, params);
}

void MasterStore::open_starting(Recordset& rs, const QString& text, const QString& select) const
{
    QVariantList params = company_params();
    params << data::like_starts(text);
    // The first row only: it is the one shown.
    rs.open(QStringLiteral("select %1 from %2%3 order by %4 limit 1")
                .arg(select, t_.table,
                     where(t_.name_column + QStringLiteral(" like ?") + QLatin1String(data::kLikeEscape)),
                     t_.name_column),
            db_connection, params);
}

// Tries each value as given and upper-cased, without repeats: "Ali" gives "Ali" and "ALI", thus
// "(column = ? or column = ?)", while "ALI" gives one test.
bool MasterStore::taken(const QString& column, const QStringList& values, qint64 except_key, bool whole_table) const
{
    QStringList forms;
    for (const QString& v : values)
        for (const QString& f : {v, v.toUpper()})
            if (!forms.contains(f))
                forms << f;
    // Without values the brackets below would be empty, which is not valid SQL.
    if (forms.isEmpty())
        return false;
    QStringList tests;
    QVariantList params = whole_table ? QVariantList{} : company_params();
    for (const QString& f : forms) {
        tests << column + QStringLiteral(" = ?");
        params << f;
    }
    // "and" binds tighter than "or", so without the brackets the company and key tests would apply
    // to just one of the forms.
    QString filter = QLatin1Char('(') + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (except_key) {
        // The row being rewritten may keep its own value.
        filter += QStringLiteral(" and %1 <> ?").arg(t_.key_column);
        params << except_key;
    }
    Recordset rs;
    rs.open(QStringLiteral("select %1 from %2%3")
                .arg(t_.key_column, t_.table,
                     whole_table || !t_.company_rows ? QStringLiteral(" where ") + filter : where(filter)),
            db_connection, params);
    return !rs.eof();
}

// The row is a copy, so the caller's own is not changed. Row::set replaces a CompanyCode already
// there, and the session's company wins.
qint64 MasterStore::insert(Row row) const
{
    if (t_.company_rows)
        row.set(QStringLiteral("CompanyCode"), company_code);
    return db_connection->insert(t_.table, row.columns, row.values);
}

void MasterStore::rewrite(Recordset& rs, const Row& row) const
{
    try {
        // The key is skipped whatever its letter case, so a row holding "entryno" does not touch
        // the key EntryNo.
        for (int i = 0; i < row.columns.size(); ++i)
            if (row.columns[i].compare(t_.key_column, Qt::CaseInsensitive) != 0)
                rs.set(row.columns[i], row.values[i]);
        if (t_.company_rows)
            rs.set(QStringLiteral("CompanyCode"), company_code);
        rs.update();
    } catch (const DbError&) {
        // The edit is dropped before the error goes on, so the recordset holds no half-made change
        // when the window reports it.
        rs.cancel_update();
        throw;
    }
}

// No company test is made here: the row rs stands on is the one deleted, so the caller must have
// opened the right one.
void MasterStore::remove(Recordset& rs) const { rs.delete_current(); }
