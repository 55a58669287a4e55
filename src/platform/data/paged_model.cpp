/*
 * Turns one select into a series of page queries and holds the rows they give for Qt's views.
 * set_query splits the text into a head, a tail and an order, and into the parts that keep empty
 * and filled values of the first order column apart; page_sql builds the next page from those
 * pieces and the last row held; read_page runs it and moves the paging state on. open, refresh and
 * fetchMore differ in how they announce the rows read_page brings. The paging state describes the
 * end of the row list, so the two have to change together. ItemListModel at the end composes item
 * queries and hands them to the same machinery.
 */
#include "platform/data/paged_model.h"

#include <QRegularExpression>
#include <algorithm>
#include <QtGlobal>

#include "platform/data/list_sql.h"

namespace orbisk::data {
namespace {

// A piece of SQL with the values of its placeholders in the order they stand in the text. When
// pieces are joined, their params have to be joined in the same order.
struct Sql {
    QString text;
    QVariantList params;
};

// Where the top-level clauses of a select begin: outside parentheses and quotes.
struct Clauses {
    // Each is the index of the clause's first letter in the text, or -1 when the select has no
    // such clause.
    int where = -1;
    int group = -1;  // group by (or having)
    int order = -1;
    int limit = -1;
};

// One pass over the text, keeping the first place of each keyword. An "order by" inside a
// subselect or a word inside a quoted text is passed over, so the text can be cut at these places
// without breaking a nested query.
Clauses find_clauses(const QString& sql)
{
    Clauses c;
    int depth = 0;
    QChar quote;
    const int n = int(sql.size());
    // True when the whole word w stands at i: "order" is found in "order by" but not in "OrderNo"
    // or "sort_order", as a letter, digit or underscore on either side rules it out.
    auto word_at = [&](int i, QLatin1StringView w) {
        if (i > 0 && (sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'))
            return false;
        if (sql.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const int e = i + int(w.size());
        return e >= n || !(sql[e].isLetterOrNumber() || sql[e] == u'_');
    };
    for (int i = 0; i < n; ++i) {
        const QChar ch = sql[i];
        // A doubled quote inside a text, as in 'it''s', ends the quote and opens it again at the
        // next character, so it needs no case of its own.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'\'' || ch == u'"') {
            quote = ch;
            continue;
        }
        if (ch == u'(') {
            ++depth;
            continue;
        }
        if (ch == u')') {
            --depth;
            continue;
        }
        if (depth != 0)
            continue;
        if (c.where < 0 && word_at(i, QLatin1StringView("where")))
            c.where = i;
        else if (c.group < 0 && (word_at(i, QLatin1StringView("group")) || word_at(i, QLatin1StringView("having"))))
            c.group = i;
        else if (c.order < 0 && word_at(i, QLatin1StringView("order")))
            c.order = i;
        else if (c.limit < 0 && word_at(i, QLatin1StringView("limit")))
            c.limit = i;
    }
    return c;
}

// The columns of "order by a, b asc", or nothing when the order is anything else.
bool plain_order(const QString& clause, QStringList& columns)
{
    // "order by ProdName, ProdENum asc" gives both names; "DocNo desc", "lower(DocNo)" or
    // "t.DocNo" gives false. Columns read before the refused one stay in the list, so it is of use
    // only when the result is true.
    static const QRegularExpression head(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression item(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(\\s+asc)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString rest = clause.trimmed();
    const auto m = head.match(rest);
    if (!m.hasMatch())
        return false;
    rest = rest.mid(m.capturedLength());
    for (const QString& part : rest.split(u',')) {
        const auto im = item.match(part);
        if (!im.hasMatch())
            return false;
        columns << im.captured(1);
    }
    return !columns.isEmpty();
}

// The first name that follows "from" directly. In "from (select ... from CustomerProductList ...)
// m" the bracket cannot match, so the inner table is found, which is the one page_sql can look the
// last row up in.
QString table_of(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

// A page holds at least one row: with a size of 0 read_page would return without reading or
// setting done_, and fetch_all would never end.
PagedModel::PagedModel(QObject* parent, int page_rows) : QAbstractTableModel(parent), page_(qMax(1, page_rows)) {}

void PagedModel::set_columns(QList<Column> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void PagedModel::set_heading(int column, const QString& heading)
{
    if (column < 0 || column >= columns_.size())
        return;
    columns_[column].heading = heading;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// The query and connection are kept, so refresh can fill the list again. The field names go too,
// which changes the column count when no columns are set; that calls for a reset rather than a
// removal of rows.
void PagedModel::clear()
{
    beginResetModel();
    rows_.clear();
    fields_.clear();
    names_.clear();
    done_ = true;
    endResetModel();
}

// Works out everything page_sql needs but reads nothing. conn_ has to be set before the call,
// since the engine decides where empty values sort. The names are emptied so that the next read
// takes them from the new result.
void PagedModel::set_query(const QString& sql, const QVariantList& params, const QString& key, bool hidden_key)
{
    sql_ = sql;
    hidden_key_ = hidden_key;
    params_ = params;
    key_ = key;
    table_ = table_of(sql);
    // PostgreSQL puts empty values last in an ascending order; the other case is taken to put them
    // first. The order of the parts and the comparisons in page_sql both follow this flag.
    nulls_first_ = !conn_ || conn_->engine() != Engine::PostgreSQL;
    order_.clear();
    by_offset_ = false;
    fields_.clear();
    names_.clear();

    QString text = sql.trimmed();
    // Conditions, an order and a limit are appended behind the text, so a closing semicolon has to
    // go.
    while (text.endsWith(u';'))
        text.chop(1);
    const Clauses c = find_clauses(text);
    QStringList order;
    whole_ = c.limit >= 0;
    if (whole_ || (c.order >= 0 && !plain_order(text.mid(c.order), order))) {
        // An order the rows cannot be followed by: read by offset, in the query's own order;
        // a query that bounds its rows itself is read as it stands, in one go.
        by_offset_ = true;
        ordered_sql_ = text;
    } else {
        // The paging conditions belong between head_ and tail_: behind the where clause but before
        // any "group by". For "select A, K from T where B = ? group by A, K order by A" the head
        // ends at "B = ?", the tail is " group by A, K", and the order is kept as a list of
        // columns.
        const int end = c.order >= 0 ? c.order : int(text.size());
        const int split = c.group >= 0 ? c.group : end;
        head_ = text.left(split).trimmed();
        tail_ = c.group >= 0 ? QLatin1Char(' ') + text.mid(c.group, end - c.group).trimmed() : QString();
        has_where_ = c.where >= 0 && c.where < split;
        // The key is unique, so it settles every tie: with key ProdENum, "ProdName, ProdENum,
        // ProdCode" leaves just ProdName in order_, and page_sql adds the key itself.
        for (const QString& o : order)
            if (o.compare(key_, Qt::CaseInsensitive) != 0)
                order_ << o;
            else
                break;  // the key ends the order: what follows it changes nothing
    }
    segments_.clear();
    // A query that asks for the first order column filled has no empty part to read.
    const bool never_empty =
        !order_.isEmpty() && has_where_ &&
        head_.contains(QRegularExpression(QStringLiteral("\\b%1 is not null\\b").arg(QRegularExpression::escape(order_.first())),
                                          QRegularExpression::CaseInsensitiveOption));
    // One part without a filter is enough when the rows are ordered by the key alone, are read by
    // offset, or have a first order column that the query already asks to be filled.
    if (order_.isEmpty() || by_offset_ || never_empty) {
        segments_.push_back({});
    } else {
        // The rows whose first order column is empty come where the engine sorts empty
        // values; each part is read in the order its index gives.
        const Segment empty{order_.first() + QStringLiteral(" is null")};
        const Segment filled{order_.first() + QStringLiteral(" is not null")};
        if (nulls_first_)
            segments_ = {empty, filled};
        else
            segments_ = {filled, empty};
    }
}

void PagedModel::open(const ConnectionPtr& connection, const QString& sql, const QVariantList& params,
                      const QString& key, bool hidden_key)
{
    // One reset for the old rows and the new page: a view lays itself out once.
    beginResetModel();
    // The old rows go before the new query is tried, so each way out, the two that throw included,
    // has to close the reset first; otherwise the views would stay in the middle of it.
    rows_.clear();
    fields_.clear();
    names_.clear();
    done_ = true;
    if (!connection) {
        endResetModel();
        throw DbError(QStringLiteral("There is no database connection."));
    }
    conn_ = connection;
    set_query(sql, params, key, hidden_key);
    start_reading();
    try {
        read_page(rows_);
    } catch (const DbError&) {
        rows_.clear();
        done_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

// The condition goes in before the first of group, order and limit: "select A from T order by A"
// with "B = 1" becomes "select A from T where B = 1 order by A". Its placeholders then follow
// those of the where clause and precede any later ones, and the caller's values have to be in that
// order.
QString PagedModel::with_condition(const QString& sql, const QString& condition)
{
    QString text = sql.trimmed();
    while (text.endsWith(u';'))
        text.chop(1);
    const Clauses c = find_clauses(text);
    int at = int(text.size());
    for (int i : {c.group, c.order, c.limit})
        if (i >= 0)
            at = qMin(at, i);
    const bool where = c.where >= 0 && c.where < at;
    QString head = text.left(at).trimmed();
    head += where ? QStringLiteral(" and (%1)").arg(condition) : QStringLiteral(" where %1").arg(condition);
    return at < text.size() ? head + QLatin1Char(' ') + text.mid(at) : head;
}

// Builds the query for the next limit rows after those in rows. params is replaced, and its values
// follow the placeholders: the query's own first, then the last row's key once for each
// comparison.
QString PagedModel::page_sql(QVariantList& params, const std::vector<QVariantList>& rows, int limit) const
{
    params = params_;
    if (whole_)
        return ordered_sql_;
    // The rows already held are the offset: with 200 held, a page of 200 reads "limit 200 offset
    // 200".
    if (by_offset_)
        return ordered_sql_ + QStringLiteral(" limit %1 offset %2").arg(limit).arg(rows.size());

    QStringList conds;
    const Segment& seg = segments_[size_t(segment_)];
    if (!seg.filter.isEmpty())
        conds << seg.filter;
    // The rows after the last one read in this part, in the order's terms: each order
    // column compared with the stored value of the last row (read again by its key, so
    // the value compares exactly as stored).
    if (seg_has_last_) {
        // seg_has_last_ is set only after a row was read in this part, so rows is not empty here
        // and its last row belongs to the part.
        const QVariantList& last = rows.back();
        const QVariant key = last.value(field_position(key_));
        // The condition is built from the innermost column outwards. With order DocNo, key
        // SalesENum and a filled last value it becomes (DocNo > last or (DocNo = last and
        // SalesENum > ?)), where last is the subselect that looks DocNo up by the key. Each
        // subselect takes the key as a value of its own, so this example binds it three times.
        Sql after{key_ + QStringLiteral(" > ?"), {key}};
        std::vector<Sql> subs;
        for (int i = int(order_.size()) - 1; i >= 0; --i) {
            const QString& col = order_[i];
            const QString sub = QStringLiteral("(select %1 from %2 where %3 = ?)").arg(col, table_, key_);
            // An order column that is not in the select list has no position and so reads as empty
            // here; the order columns have to be selected, like the key.
            const bool empty = !last.value(field_position(col)).isValid();
            Sql eq;
            Sql gt;
            if (empty) {
                eq.text = col + QStringLiteral(" is null");
                // Where empty values come last, nothing sorts after an empty one, so gt stays
                // blank and only rows that are empty too, with a later key, can follow.
                if (nulls_first_)
                    gt.text = col + QStringLiteral(" is not null");
            } else {
                eq = {col + QStringLiteral(" = ") + sub, {key}};
                // With empty values last, the rows after a filled value include the empty ones. A
                // plain ">" is not true for those, so they are asked for by name.
                gt = nulls_first_ ? Sql{col + QStringLiteral(" > ") + sub, {key}}
                                  : Sql{QStringLiteral("(%1 > %2 or %1 is null)").arg(col, sub), {key}};
            }
            Sql next;
            if (gt.text.isEmpty()) {
                next.text = QStringLiteral("(%1 and %2)").arg(eq.text, after.text);
                next.params = eq.params + after.params;
            } else {
                next.text = QStringLiteral("(%1 or (%2 and %3))").arg(gt.text, eq.text, after.text);
                next.params = gt.params + eq.params + after.params;
            }
            after = next;
        }
        // Where the first order column holds a value, the index starts at the last one.
        if (!order_.isEmpty() && last.value(field_position(order_.first())).isValid()) {
            // Removes no row the condition below would keep within this part; it gives the index
            // one plain lower bound, which the "or" form does not. Its key is bound before those
            // of the longer condition because it stands first in the text.
            conds << QStringLiteral("%1 >= (select %1 from %2 where %3 = ?)").arg(order_.first(), table_, key_);
            params << key;
        }
        conds << after.text;
        params += after.params;
    }
    QString sql = head_;
    if (!conds.isEmpty())
        sql += (has_where_ ? QStringLiteral(" and (") : QStringLiteral(" where (")) + conds.join(QStringLiteral(") and (")) +
               QLatin1Char(')');
    sql += tail_;
    // The key closes the order, so rows with equal order columns have one fixed sequence, the same
    // one the condition above compares by.
    QStringList by = order_;
    by << key_;
    sql += QStringLiteral(" order by ") + by.join(QStringLiteral(", ")) + QStringLiteral(" limit %1").arg(limit);
    return sql;
}

// Sets the paging back to the top of the first part; the rows are left to the caller, who has to
// read into an empty list.
void PagedModel::start_reading()
{
    segment_ = 0;
    seg_has_last_ = false;
    done_ = false;
}

// Appends to rows until want rows have come or the result ends, which may take a query for each
// part. rows has to be the list the paging state describes, as its last row and its size say where
// to go on.
void PagedModel::read_page(std::vector<QVariantList>& rows, int want)
{
    if (want <= 0)
        want = page_;
    int got = 0;
    while (!done_ && got < want) {
        // With want 200 and 30 rows from the first part, the next part is asked for 170. A row
        // limit cuts this further: at a limit of 100 with 80 held, 20 are read.
        int limit = want - got;
        if (limit_ > 0)
            limit = qMin(limit, limit_ - int(rows.size()));
        if (limit <= 0) {
            done_ = true;
            break;
        }
        QVariantList params;
        const QString sql = page_sql(params, rows, limit);
        Recordset rs;
        rs.open(sql, conn_, params, CursorType::ForwardOnly, LockType::ReadOnly);
        // The names come from the first result after set_query, even one without rows, so the
        // headings are there for an empty list too. page_sql needs them from the second page on.
        if (fields_.isEmpty())
            for (int i = 0; i < rs.field_count(); ++i) {
                names_ << rs.field_name(i);
                fields_ << rs.field_name(i).toLower();
            }
        int n = 0;
        for (; !rs.eof(); rs.move_next(), ++n) {
            QVariantList row;
            row.reserve(rs.field_count());
            for (int i = 0; i < rs.field_count(); ++i)
                row << rs.field(i);
            rows.push_back(std::move(row));
        }
        got += n;
        if (n > 0)
            seg_has_last_ = true;
        // Fewer rows than asked for means the part is used up. One that ends exactly on a full
        // page is noticed at the next read, which finds no rows and goes on to the next part.
        if (n < limit || whole_) {
            // This part is read to its end.
            if (by_offset_ || ++segment_ >= int(segments_.size()))
                done_ = true;
            // The next part starts at its top: the last row held belongs to the part before and
            // must not bound it.
            seg_has_last_ = false;
        }
        if (limit_ > 0 && int(rows.size()) >= limit_)
            done_ = true;
        if (!by_offset_ && !done_ && n == limit)
            break;
    }
}

// The query is split again only when its text, values, key or hidden_key differ.
void PagedModel::refresh(const ConnectionPtr& connection, int want, const QString& sql, const QVariantList& params,
                         const QString& key, bool hidden_key)
{
    if (!connection)
        throw DbError(QStringLiteral("There is no database connection."));
    if (sql != sql_ || params != params_ || key != key_ || hidden_key != hidden_key_) {
        conn_ = connection;
        set_query(sql, params, key, hidden_key);
    }
    refresh(connection, want);
}

void PagedModel::refresh(const ConnectionPtr& connection, int want)
{
    if (!connection)
        throw DbError(QStringLiteral("There is no database connection."));
    if (sql_.isEmpty())
        return;
    // Read first, into a list of its own: a failure leaves the rows and their paging as they were.
    const ConnectionPtr old_conn = conn_;
    // The read below moves the connection and the paging state on, while the old rows still match
    // the old ones; all four are put back together when it fails.
    const int old_segment = segment_;
    const bool old_has_last = seg_has_last_, old_done = done_;
    conn_ = connection;
    start_reading();
    std::vector<QVariantList> fresh;
    try {
        // At least one row is asked for, because read_page takes 0 as a whole page.
        read_page(fresh, qMax(1, want));
    } catch (const DbError&) {
        conn_ = old_conn;
        segment_ = old_segment;
        seg_has_last_ = old_has_last;
        done_ = old_done;
        throw;
    }
    const size_t old = rows_.size();
    if (old == fresh.size() && std::equal(fresh.begin(), fresh.end(), rows_.begin()))
        return;  // nothing changed: the boxes stay as they are
    emit refreshing();
    // The list is cut to the length of the fresh read even where the user had scrolled on: the
    // paging now goes on from the end of the fresh rows, so the list has to end there. With 200
    // held and 20 read, rows 20 to 199 go and come back by scrolling.
    if (old > fresh.size()) {
        beginRemoveRows({}, int(fresh.size()), int(old) - 1);
        rows_.resize(fresh.size());
        endRemoveRows();
    }
    int first = -1, last = -1;
    for (size_t i = 0; i < std::min(old, fresh.size()); ++i)
        if (rows_[i] != fresh[i]) {
            rows_[i] = fresh[i];
            if (first < 0)
                first = int(i);
            last = int(i);
        }
    // One signal spans the first to the last changed row: changes in rows 3 and 7 announce 3 to 7,
    // including the equal ones between.
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, qMax(0, columnCount() - 1)));
    if (fresh.size() > old) {
        beginInsertRows({}, int(old), int(fresh.size()) - 1);
        for (size_t i = old; i < fresh.size(); ++i)
            rows_.push_back(std::move(fresh[i]));
        endInsertRows();
    }
    emit refreshed();
}

// Letter case is ignored by comparing in lower case; -1 when the result has no such column, or
// nothing has been read yet.
int PagedModel::field_position(const QString& name) const { return int(fields_.indexOf(name.toLower())); }

QVariant PagedModel::value(int row, const QString& field) const
{
    if (row < 0 || row >= int(rows_.size()))
        return {};
    return rows_[size_t(row)].value(field_position(field));
}

int PagedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PagedModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!columns_.isEmpty())
        return int(columns_.size());
    // Without set columns the hidden key is left out by counting one less, which works because it
    // is the result's last column.
    return int(fields_.size()) - (hidden_key_ && !fields_.isEmpty() ? 1 : 0);
}

QVariant PagedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariantList& row = rows_[size_t(index.row())];
    if (columns_.isEmpty()) {
        const QVariant v = row.value(index.column());
        return v.isValid() ? v.toString() : QString();
    }
    if (index.column() >= columns_.size())
        return {};
    const Column& c = columns_[index.column()];
    if (c.field.isEmpty())
        return QString();
    const int pos = field_position(c.field);
    const QVariant v = pos >= 0 ? row.value(pos) : QVariant();
    // The format is also called for an empty value or a field the result lacks, with an invalid
    // QVariant, so it has to cope with one.
    if (c.format)
        return c.format(v);
    return v.isValid() ? v.toString() : QString();
}

QVariant PagedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!columns_.isEmpty())
        return section < columns_.size() ? columns_[section].heading : QString();
    return names_.value(section);
}

bool PagedModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A shared list refuses, so one box clearing itself does not empty the others.
    if (shared_ || parent.isValid() || row < 0 || count <= 0 || row + count > int(rows_.size()))
        return false;
    beginRemoveRows({}, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    // page_sql takes the last row to go on from; without any row there is no such place, so the
    // reading ends here.
    if (rows_.empty())
        done_ = true;  // emptied: nothing more is read
    endRemoveRows();
    return true;
}

// Each round adds rows or sets done_, so the loop ends. A failed page also sets done_: the list
// then holds the rows read before it, and the failure is reported through the handler.
void PagedModel::fetch_all()
{
    while (canFetchMore())
        fetchMore();
}

bool PagedModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !done_; }

void PagedModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || done_)
        return;
    const size_t before = rows_.size();
    try {
        // Read into the model first; the rows are announced once they are there.
        read_page(rows_);
    } catch (const DbError& e) {
        // Rows of a half-read page were never announced, so they are dropped. Reading stops until
        // the model is opened or refreshed, which keeps a view from asking for the failing page
        // again and again.
        rows_.resize(before);
        done_ = true;
        if (on_error_)
            on_error_(e);
        else
            qWarning("A list page could not be read: %s", qPrintable(e.text()));
        return;
    }
    if (rows_.size() > before) {
        // Announce the rows already stored: views only ask for them after the signal.
        const int first = int(before);
        const int last = int(rows_.size()) - 1;
        // read_page needed the held rows in place to go on from them, but Qt wants beginInsertRows
        // called while the row count is still the old one. So the new rows are moved out, the list
        // is cut back, and they return between the two signals.
        std::vector<QVariantList> fresh(std::make_move_iterator(rows_.begin() + first),
                                        std::make_move_iterator(rows_.end()));
        rows_.resize(before);
        beginInsertRows({}, first, last);
        for (auto& r : fresh)
            rows_.push_back(std::move(r));
        endInsertRows();
    }
}

// ------------------------------------------------------------------------------ item lists

namespace {
const QString kItemColumns = QStringLiteral("select ProdCode, ProdName, ProdENum from CustomerProductList");
const QString kItemKey = QStringLiteral("ProdENum");
}  // namespace

ItemListModel::ItemListModel(Scope scope, QObject* parent) : PagedModel(parent, kPage), scope_(scope) { set_shared(true); }

// The text begins with "and", so it can only follow a where clause that already has a condition,
// hence the "1 = 1" in the queries. It adds its value to params at the call, so calls have to come
// in the order of the placeholders.
QString ItemListModel::scope_condition(QVariantList& params) const
{
    if (scope_ != Scope::SessionCompany)
        return QString();
    params << company_;
    return QStringLiteral(" and CompanyCode = ?");
}

void ItemListModel::refresh(const ConnectionPtr& connection, const QString& company)
{
    company_ = company;
    QVariantList params;
    QString sql = kItemColumns + QStringLiteral(" where 1 = 1");
    sql += scope_condition(params);
    // The items a list shows when it opens; the rest follow as it is scrolled.
    PagedModel::refresh(connection, kRefreshRows, sql + QStringLiteral(" order by ProdName, ProdENum"), params, kItemKey, true);
}

void ItemListModel::set_prefix(const ConnectionPtr& connection, const QString& company, int column, const QString& prefix)
{
    company_ = company;
    set_row_limit(kCompleterRows);
    if (prefix.isEmpty() || !connection) {
        clear();
        return;
    }
    QVariantList params;
    QString sql;
    try {
        if (column == 0) {
            // Counted through the code index, up to the most that are sorted.
            const Condition begins = starts_with(QStringLiteral("ProdCode"), prefix);
            QVariantList count_params;
            QString count = QStringLiteral("select count(*) from (select 1 from CustomerProductList where 1 = 1");
            count += scope_condition(count_params);
            count += QStringLiteral(" and ") + begins.text + QStringLiteral(" limit %1) m").arg(kSortedAtMost);
            count_params += begins.params;
            // The inner limit stops the count at 3000: a result of 3000 means that many or more,
            // and 2999 means all were counted, so the limit in the sorted form below cuts nothing
            // off.
            const bool many = connection->scalar(count, count_params).toLongLong() >= kSortedAtMost;
            // The inner limit stands in brackets, so the query is still paged rather than read
            // whole. The outer "ProdName is not null" gives the paging conditions a where clause
            // to join and spares the part for empty names.
            if (!many) {
                // Few codes begin so: they are found through the code index and put in name order.
                sql = QStringLiteral("select ProdCode, ProdName, ProdENum from (select ProdCode, ProdName, ProdENum "
                                     "from CustomerProductList where 1 = 1");
                sql += scope_condition(params);
                sql += QStringLiteral(" and ") + begins.text + QStringLiteral(" limit %1) m where ProdName is not null").arg(kSortedAtMost);
                params += begins.params;
            } else {
                // Many codes begin so: the names are walked in order, and the first of them that
                // match come soon. The test is one the code index cannot serve, so that both
                // engines walk the names rather than sort every match.
                sql = kItemColumns + QStringLiteral(" where ProdName is not null");
                sql += scope_condition(params);
                sql += QStringLiteral(" and lower(substr(ProdCode, 1, ?)) = lower(?)");
                // The length is counted in whole characters, as substr counts them; QString's own
                // size would count a character outside the basic plane as two.
                params << int(prefix.toUcs4().size()) << prefix;
            }
        } else {
            const Condition begins = starts_with(QStringLiteral("ProdName"), prefix);
            sql = kItemColumns + QStringLiteral(" where ") + begins.text;
            params += begins.params;
            sql += scope_condition(params);
        }
        open(connection, sql + QStringLiteral(" order by ProdName, ProdENum"), params, kItemKey, true);
    } catch (const DbError& e) {
        qWarning("The items could not be read for completion: %s", qPrintable(e.text()));
        // open leaves the model empty when it fails, but a failed count comes before open and
        // would leave the matches of the previous text standing.
        clear();
    }
}

}  // namespace orbisk::data
