#include "platform/data/list_sql.h"

#include "platform/data/like.h"

namespace orbisk::data {

Condition item_name_or_code_contains(Connection& connection, const QString& typed)
{
    const QString escape = QString::fromLatin1(kLikeEscape);
    if (typed.size() >= 3) {
        if (connection.engine() == Engine::SQLite) {
            // The trigram index finds any part of three characters or more; the text goes in
            // as one quoted phrase, so its quotes and operators are only characters.
            QString phrase = typed;
            phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            phrase = QLatin1Char('"') + phrase + QLatin1Char('"');
            // A text that many items hold is found sooner by reading the items in name order
            // until a page is full than by sorting every item the index finds; counting the
            // index's first finds tells which case it is.
            const int many = 5000;
            QVariant found;
            try {
                found = connection.scalar(
                    QStringLiteral("select count(*) from (select rowid from ProductSearch where ProductSearch match ? "
                                   "limit %1) q")
                        .arg(many + 1),
                    {phrase});
            } catch (const DbError&) {
                // A database made before the index existed: the plain search still finds
                // the same items (a failure of the database itself shows on that query).
                found = many + 1;
            }
            if (found.toInt() <= many)
                return {QStringLiteral("ProdENum in (select rowid from ProductSearch where ProductSearch match ?)"),
                        {phrase}};
        }
        if (connection.engine() == Engine::PostgreSQL) {
            // The trigram indexes are over the columns as text; ILIKE compares as the columns do.
            const QString p = like_contains(typed);
            return {QStringLiteral("(cast(ProdName as text) ilike ?%1 or cast(ProdCode as text) ilike ?%1)").arg(escape),
                    {p, p}};
        }
    }
    const QString p = like_contains(typed);
    return {QStringLiteral("(ProdName like ?%1 or ProdCode like ?%1)").arg(escape), {p, p}};
}

QString month_and_day(const Connection& connection, const QString& column)
{
    if (connection.engine() == Engine::PostgreSQL)
        return QStringLiteral("cast(to_char(%1, 'MMDD') as integer)").arg(column);
    return QStringLiteral("cast(strftime('%m%d', %1) as integer)").arg(column);
}

}  // namespace orbisk::data
