#include "platform/data/list_sql.h"

#include "platform/data/like.h"

namespace orbisk::data {
namespace {

// A text held by more items than this is found sooner by reading the items in name order
// until a page is full (at least one item in fifty of a shop of 100,000 holds it) than by
// sorting every item the search index finds.
constexpr int kFew = 2000;

// How many rows a query's from and where clauses give, counted up to few + 1.
int count_to(Connection& connection, int few, const QString& from_where, const QVariantList& params)
{
    return connection.scalar(QStringLiteral("select count(*) from (select 1 from %1 limit %2) q").arg(from_where).arg(few + 1),
                             params)
        .toInt();
}

}  // namespace

Condition item_name_or_code_contains(Connection& connection, const QString& company, const QString& typed,
                                     const QString& held_by_few)
{
    const QString escape = QString::fromLatin1(kLikeEscape);
    const QString p = like_contains(typed);
    // The trigram indexes find texts of three characters or more (characters, not UTF-16 units).
    const bool indexed = typed.toUcs4().size() >= 3;
    // Every item that holds the typed text holds the earlier one (only the reading depends
    // on it: both readings give the same items).
    const bool known_few = indexed && !held_by_few.isEmpty() && typed.contains(held_by_few, Qt::CaseInsensitive);
    if (indexed && connection.engine() == Engine::SQLite) {
        // The text goes into the index as one quoted phrase, so its quotes and operators are
        // only characters. The index folds letter case at least as far as LIKE does, so it
        // finds every item LIKE finds; LIKE then keeps exactly the items it matches.
        QString phrase = typed;
        phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        phrase = QLatin1Char('"') + phrase + QLatin1Char('"');
        int found = 0;
        try {
            if (!known_few)
                found = count_to(connection, kFew, QStringLiteral("ProductSearch where ProductSearch match ?"), {phrase});
        } catch (const DbError&) {
            // A database made before the index existed: the plain search finds the same
            // items (a failure of the database itself shows on that query).
            found = kFew + 1;
        }
        if (found <= kFew) {
            // Few items: those the index finds, sorted. The company's test is kept off its
            // index (+), or the engine would read every item in name order instead.
            return {QStringLiteral("+CompanyCode = ? and ProdENum in (select rowid from ProductSearch where ProductSearch "
                                   "match ?) and (ProdName like ?%1 or ProdCode like ?%1)")
                        .arg(escape),
                    {company, phrase, p, p},
                    QStringLiteral("ProdName"),
                    true};
        }
        // Many: the items in name order until a page is full, both tests on the name index
        // (it holds the code).
    }
    if (connection.engine() == Engine::PostgreSQL) {
        // The trigram indexes are over the columns as text; ILIKE compares as the columns do.
        const QString found = QStringLiteral("CompanyCode = ? and (cast(ProdName as text) ilike ?%1 or "
                                             "cast(ProdCode as text) ilike ?%1)")
                                  .arg(escape);
        if (indexed && (known_few || count_to(connection, kFew, QStringLiteral("CustomerProductList where ") + found,
                                              {company, p, p}) <= kFew)) {
            // Few items: those the indexes find, sorted by the lower-case name, which is the
            // order of the name column (it compares the lower-case texts) at less cost.
            return {found, {company, p, p}, QStringLiteral("lower(cast(ProdName as text)), ProdENum"), true};
        }
        // Many, or a short text: read in name order. LIKE on these columns means "the
        // lower-case text holds the lower-case pattern"; said so directly it costs less for
        // each item read, and the trigram indexes do not serve it, so the engine walks the
        // name index.
        return {QStringLiteral("CompanyCode = ? and (strpos(lower(cast(ProdName as text)), lower(?)) > 0 or "
                               "strpos(lower(cast(ProdCode as text)), lower(?)) > 0)"),
                {company, typed, typed}};
    }
    return {QStringLiteral("CompanyCode = ? and (ProdName like ?%1 or ProdCode like ?%1)").arg(escape), {company, p, p}};
}

QString month_and_day(const Connection& connection, const QString& column)
{
    if (connection.engine() == Engine::PostgreSQL)
        return QStringLiteral("cast(to_char(%1, 'MMDD') as integer)").arg(column);
    return QStringLiteral("cast(strftime('%m%d', %1) as integer)").arg(column);
}

}  // namespace orbisk::data
