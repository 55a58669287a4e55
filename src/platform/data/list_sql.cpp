#include "platform/data/list_sql.h"

#include "platform/data/like.h"

#include <algorithm>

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

// A LIKE pattern that matches the text literally at its start ('!' escapes).
QString starts_with_pattern(const QString& text)
{
    QString p;
    for (QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('!');
        p += c;
    }
    return p + QLatin1Char('%');
}

// The text with its letters A to Z in lower case, as the names' comparison sees them.
QString fold_ascii(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(char16_t(c.unicode() + 32));
    return t;
}

// The first text after every text that begins with prefix (its last character one higher),
// for an index range; empty when there is none.
QString after_prefix(const QString& prefix)
{
    QString p = fold_ascii(prefix);
    if (p.isEmpty() || p.back().isSurrogate() || p.back().unicode() == 0xFFFF)
        return QString();
    p.back() = QChar(char16_t(p.back().unicode() + 1));
    return p;
}

}  // namespace

Condition starts_with(const QString& column, const QString& typed)
{
    Condition c;
    c.order = column;
    if (typed.isEmpty()) {
        c.text = column + QStringLiteral(" is not null");
        return c;
    }
    // The range lets the index find the rows; LIKE keeps exactly those that begin so. Nearly
    // every row of the range begins so, but an engine guesses that LIKE keeps few of them and
    // then sorts the whole range (a single letter: thousands of rows) instead of walking it
    // in order. Inside coalesce the test is one it does not guess at (it keeps the same rows).
    c.text = QStringLiteral("%1 is not null and %1 >= ?").arg(column);
    c.params << fold_ascii(typed);
    if (const QString end = after_prefix(typed); !end.isEmpty()) {
        c.text += QStringLiteral(" and %1 < ?").arg(column);
        c.params << end;
    }
    c.text += QStringLiteral(" and coalesce(%1 like ? escape '!', false)").arg(column);
    c.params << starts_with_pattern(typed);
    return c;
}

Condition number_starts_with(const QString& column, const QString& typed)
{
    Condition c;
    c.order = column;
    bool digits = !typed.isEmpty() && typed.size() <= 10;
    for (QChar ch : typed)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!digits) {
        c.text = QStringLiteral("1 = 0");
        return c;
    }
    // The number itself, then every longer number it begins, as far as the numbers of the
    // column go (a whole number column holds 32 bits); a leading 0 begins no number but 0.
    constexpr qint64 kTop = 2147483647;
    const qint64 n = typed.toLongLong();
    QStringList parts{column + QStringLiteral(" = ?")};
    c.params << (n <= kTop ? n : -1);
    if (n > 0 && typed.front() != QLatin1Char('0')) {
        for (qint64 scale = 10; n * scale <= kTop; scale *= 10) {
            parts << QStringLiteral("(%1 >= ? and %1 <= ?)").arg(column);
            c.params << n * scale << std::min(kTop, n * scale + scale - 1);
        }
    }
    c.text = QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return c;
}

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
