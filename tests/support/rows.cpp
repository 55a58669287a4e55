/*
 * Arranges test rows by passing column and value pairs to the fixture's insert, and makes a table
 * refuse writes by putting a trigger on it. Each refusal is remembered in a list for the whole
 * process, which allow_all walks to drop the triggers again. The trigger SQL depends on the engine
 * of the run.
 */
#include "rows.h"

#include <QStringList>

#include "fixture.h"
#include "session/passwords.h"

namespace orbisk::test {

namespace {
// What allow_all needs to drop a trigger: PostgreSQL wants the table as well as the name, SQLite
// the name alone.
struct Refusal {
    QString trigger, table;
};
QList<Refusal>& refusals()
{
    static QList<Refusal> r;
    return r;
}
}  // namespace

qint64 add_row(const QString& table, const Columns& row)
{
    QStringList columns;
    QVariantList values;
    // Both lists grow together, so a value keeps the same position as its column.
    for (const auto& [c, v] : row) {
        columns << c;
        values << v;
    }
    return insert(table, columns, values);
}

qint64 add_item(const QString& code, const QString& name, std::optional<double> mrp, const QString& company, const Columns& more)
{
    Columns row{{QStringLiteral("ProdCode"), code}, {QStringLiteral("ProdName"), name}};
    // Without an MRP the column is left out of the insert altogether, which is not the same as
    // storing 0.
    if (mrp)
        row.append({QStringLiteral("MRP"), *mrp});
    row << more;
    row.append({QStringLiteral("CompanyCode"), company});
    return add_row(QStringLiteral("CustomerProductList"), row);
}

qint64 add_supplier(const QString& name, const QString& company)
{
    return add_row(QStringLiteral("SupplierTbl"), {{QStringLiteral("SuppName"), name}, {QStringLiteral("CompanyCode"), company}});
}

qint64 add_customer(const QString& name, const QString& company)
{
    return add_row(QStringLiteral("CustomerTbl"), {{QStringLiteral("CustName"), name}, {QStringLiteral("CompanyCode"), company}});
}

qint64 add_user(const QString& name, const QString& password, const QString& type, const QString& company)
{
    return add_row(QStringLiteral("UserTable"), {{QStringLiteral("UserName"), name},
                                                  {QStringLiteral("Password"), hash_password(password)},
                                                  {QStringLiteral("UserType"), type},
                                                  {QStringLiteral("CompanyCode"), company}});
}

void refuse(const QString& table, const QString& op)
{
    // Operation and table are both in the name, so several refusals can stand side by side:
    // "delete" on "CustomerTbl" gives refuse_delete_customertbl.
    const QString trigger = QStringLiteral("refuse_%1_%2").arg(op, table).toLower();
    if (is_postgres()) {
        // A PostgreSQL trigger has to call a function. All refusals share this one, hence "or
        // replace" from the second call on.
        execute(QStringLiteral("create or replace function orbisk_test_refuse() returns trigger language plpgsql "
                               "as 'begin raise exception ''in use''; end'"));
        execute(QStringLiteral("create trigger %1 before %2 on %3 for each row execute function orbisk_test_refuse()")
                    .arg(trigger, op, table));
    } else {
        execute(QStringLiteral("create trigger %1 before %2 on %3 begin select raise(abort, 'in use'); end")
                    .arg(trigger, op, table));
    }
    refusals().append({trigger, table});
}

void allow_all()
{
    for (const Refusal& r : refusals())
        execute(is_postgres() ? QStringLiteral("drop trigger if exists %1 on %2").arg(r.trigger, r.table)
                              : QStringLiteral("drop trigger if exists %1").arg(r.trigger));
    // Forgotten once dropped, so the next call handles just the refusals made after this one.
    refusals().clear();
}

}  // namespace orbisk::test
