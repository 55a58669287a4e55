#pragma once
// The few queries the counter runs at every line or bill (item look-ups, the next number,
// the number test) go through statements prepared once per connection and reused, so a
// look-up costs one execution of an already prepared statement. Values are bound, never
// pasted. A failure raises orbisk::data::DbError.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace billing_sql {

// The rows of a query on db_connection (at most max_rows when max_rows > 0), each row its
// columns in order; NULL reads as an invalid QVariant.
QList<QVariantList> rows(const QString& sql, const QVariantList& params, int max_rows = 0);
// The first column of the first row, or an invalid QVariant.
QVariant scalar(const QString& sql, const QVariantList& params);

}  // namespace billing_sql
