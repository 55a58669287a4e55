#include "billing/statements.h"

#include "session/session.h"

using orbisk::data::DbError;

namespace billing_sql {

// The data layer prepares each statement once per connection and keeps it.
QList<QVariantList> rows(const QString& sql, const QVariantList& params, int max_rows)
{
    if (!db_connection)
        throw DbError(QStringLiteral("There is no database connection."));
    return db_connection->rows(sql, params, max_rows);
}

QVariant scalar(const QString& sql, const QVariantList& params)
{
    const auto r = rows(sql, params, 1);
    return r.isEmpty() || r[0].isEmpty() ? QVariant() : r[0][0];
}

}  // namespace billing_sql
