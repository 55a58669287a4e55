#pragma once
// Rows the tests arrange, as the program's users would have stored them, and a database
// that refuses the writes of one table (a row still in use elsewhere).
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace orbisk::test {

// Column = value pairs of one row.
using Columns = QList<QPair<QString, QVariant>>;

// Inserts the row (on the test's own connection); returns its key.
qint64 add_row(const QString& table, const Columns& row);
// An item of the item master with its code, name and (when given) MRP, plus further columns.
qint64 add_item(const QString& code, const QString& name, std::optional<double> mrp = {},
                const QString& company = QStringLiteral("TOLO"), const Columns& more = {});
// A supplier, or a customer, of the company.
qint64 add_supplier(const QString& name, const QString& company = QStringLiteral("TOLO"));
qint64 add_customer(const QString& name, const QString& company = QStringLiteral("TOLO"));
// A login user whose password is stored as the program stores it (hashed).
qint64 add_user(const QString& name, const QString& password, const QString& type,
                const QString& company = QStringLiteral("TOLO"));

// From now on the database refuses every `op` ("insert", "update" or "delete") on the table.
void refuse(const QString& table, const QString& op);
// Takes back every refusal made since the last call (from a test's cleanup).
void allow_all();

}  // namespace orbisk::test
