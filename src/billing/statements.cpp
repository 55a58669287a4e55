#include "billing/statements.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "session/session.h"

using orbisk::data::ConnectionPtr;
using orbisk::data::DbError;

namespace billing_sql {
namespace {

// The prepared statements of the connection they were prepared on. The cache holds that
// connection, so the statements are always released before it closes.
struct Cache {
    ConnectionPtr conn;
    QHash<QString, std::shared_ptr<QSqlQuery>> queries;
    bool hooked = false;

    void clear()
    {
        queries.clear();
        conn.reset();
    }
};
Cache& cache()
{
    static Cache c;
    return c;
}

QSqlQuery& prepared(const QString& sql)
{
    Cache& c = cache();
    if (!c.hooked) {
        // Runs before the data layer closes its connections at exit.
        qAddPostRoutine([] { cache().clear(); });
        c.hooked = true;
    }
    if (!db_connection)
        throw DbError(QStringLiteral("There is no database connection."));
    if (c.conn != db_connection) {
        c.queries.clear();
        c.conn = db_connection;
    }
    auto it = c.queries.find(sql);
    if (it != c.queries.end())
        return **it;
    auto q = std::make_shared<QSqlQuery>(c.conn->database());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw DbError(q->lastError().text());
    c.queries.insert(sql, q);
    return *q;
}

QSqlQuery& run(const QString& sql, const QVariantList& params)
{
    QSqlQuery& q = prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        const QString text = q.lastError().text();
        q.finish();
        cache().queries.remove(sql);  // prepared afresh next time
        throw DbError(text);
    }
    return q;
}

}  // namespace

QList<QVariantList> rows(const QString& sql, const QVariantList& params, int max_rows)
{
    QSqlQuery& q = run(sql, params);
    QList<QVariantList> out;
    const int n = q.record().count();
    while ((max_rows <= 0 || out.size() < max_rows) && q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.value(i);
            r << (v.isNull() ? QVariant() : v);
        }
        out << r;
    }
    q.finish();
    return out;
}

QVariant scalar(const QString& sql, const QVariantList& params)
{
    const auto r = rows(sql, params, 1);
    return r.isEmpty() || r[0].isEmpty() ? QVariant() : r[0][0];
}

}  // namespace billing_sql
