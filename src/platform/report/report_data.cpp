// The data step: the only part of the engine that talks to the database. It binds the
// definition's placeholders, runs the lookups and the data tree's queries on the report's
// reading connection and builds the band stream that the layout walks.
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <optional>

#include "platform/report/report_internal.h"
#include "platform/ui/numbers.h"

namespace orbisk::report {

using namespace detail;

namespace {

// Turns the ":name" placeholders of a definition's SQL into "?" marks and collects the
// values they stand for, in order. Quoted text, quoted names, comments and "::" casts
// are left alone. A placeholder is ":Parameter", ":Parameter+Nd" / ":Parameter-Nd" (a date
// parameter moved by N days) or ":Member.Column" (a column of a parent row).
struct BoundSql {
    QString sql;
    QVariantList values;
};

BoundSql bind_placeholders(const QString& sql, const std::function<QVariant(const QString& a, const QString& b, int days)>& resolve)
{
    BoundSql out;
    const int n = sql.size();
    auto ident_start = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto ident_char = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            out.sql += QStringLiteral("::");
            i += 2;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && ident_start(sql[i + 1])) {
            int j = i + 1;
            while (j < n && ident_char(sql[j]))
                ++j;
            QString a = sql.mid(i + 1, j - i - 1), b;
            if (j + 1 < n && sql[j] == QLatin1Char('.') && ident_start(sql[j + 1])) {
                int k = j + 1;
                while (k < n && ident_char(sql[k]))
                    ++k;
                b = sql.mid(j + 1, k - j - 1);
                j = k;
            }
            int days = 0;
            static const QRegularExpression offset(QStringLiteral("^([+-])([0-9]+)d(?![A-Za-z0-9_])"));
            const auto m = offset.match(QStringView(sql).mid(j));
            if (b.isEmpty() && m.hasMatch()) {
                days = m.captured(2).toInt() * (m.captured(1) == QLatin1String("-") ? -1 : 1);
                j += int(m.capturedLength(0));
            }
            out.values << resolve(a, b, days);
            out.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

Table read_table(const QString& name, const BoundSql& q, const data::ConnectionPtr& conn)
{
    data::Recordset rs;
    rs.open(q.sql, conn, q.values, data::CursorType::ForwardOnly, data::LockType::ReadOnly);
    Table t;
    t.name = name;
    for (int i = 0; i < rs.field_count(); ++i)
        t.cols_lower << rs.field_name(i).toLower();
    for (; !rs.eof(); rs.move_next()) {
        QVariantList row;
        for (int i = 0; i < rs.field_count(); ++i)
            row << rs.field(i);
        t.rows.push_back(std::move(row));
    }
    return t;
}

// A value read as the kind its column is declared: the SQLite driver takes a computed
// column's type from its first row, so a column that starts with a literal 0 would read
// 40.75 as 40 unless its query casts it; what the driver gives as text or a whole number
// is made a decimal number here.
QVariant as_kind(const QVariant& v, ColumnKind kind)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::Decimal: {
        if (is_number(v))
            return QVariant(v.toDouble());
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(d) : v;
    }
    case ColumnKind::Text: return QVariant(v.toString());
    case ColumnKind::Date: {
        const QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
        return dt.isValid() ? QVariant(dt.date()) : v;
    }
    case ColumnKind::DateTime: {
        const QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
        return dt.isValid() ? QVariant(dt) : v;
    }
    }
    return v;
}

// Reads the declared columns of a table as their kinds. A declared column the query does not
// give is a mistake of the definition. (A child level that ran for no parent row has no
// columns at all and nothing to check.)
void apply_kinds(Table& t, const ColumnKinds& kinds, const QString& file, const QString& owner)
{
    if (kinds.empty() || t.cols_lower.isEmpty())
        return;
    for (const auto& [name, kind] : kinds) {
        const int c = t.col(name);
        if (c < 0)
            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 declares the column \"%3\", which its query does not give.")
                                  .arg(file, owner, name));
        for (QVariantList& row : t.rows)
            row[c] = as_kind(row[c], kind);
    }
}

}  // namespace

QString detail::key_text(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\x01null");
    if (is_number(v))
        return ui::num_str(v.toDouble());
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return ui::num_str(d);
    return v.toString().toLower();
}

namespace {

QVariant bind_value(const QVariant& v, ParameterField::Type t)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (t) {
    case ParameterField::Type::Number: {
        const double d = v.toDouble();
        // Whole numbers bind as integers, so key columns are compared without conversion.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    case ParameterField::Type::Date: return QVariant(v.toDate());
    case ParameterField::Type::DateTime: return QVariant(v.toDateTime());
    case ParameterField::Type::Text: return QVariant(v.toString());
    }
    return v;
}

}  // namespace

void Report::load_data()
{
    auto lay = std::make_unique<Layout>();
    const Definition& def = *def_;
    data::ConnectionPtr conn;
    if (!given_rows_)
        for (const DataMember& m : def.levels)
            if (m.sql.isEmpty())
                throw ReportError(QStringLiteral("The report \"%1\" lays out the rows of \"%2\", which it does not read itself: "
                                                 "it is shown from that command.")
                                      .arg(file_name_, m.name));
    if ((!def.levels.empty() && !given_rows_) || !def.lookups.empty()) {
        conn = reading_connection();
        if (!conn)
            throw ReportError(QStringLiteral("The report \"%1\" has no database connection to read its data from.").arg(file_name_));
    }

    auto param_value = [&](const QString& name, int days) -> QVariant {
        ParameterField* p = nullptr;
        for (ParameterField& f : params_.fields_)
            if (f.name().compare(name, Qt::CaseInsensitive) == 0)
                p = &f;
        if (!p)
            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: its query names \":%2\", which is no parameter of it.")
                                  .arg(file_name_, name));
        if (!p->has_current_value() && !p->optional())
            throw ReportError(QStringLiteral("The report \"%1\" needs a value for its parameter \"%2\".").arg(file_name_, p->name()));
        QVariant v = bind_value(p->current_value(), p->type());
        if (days != 0) {
            if (p->type() == ParameterField::Type::Date && v.isValid())
                v = v.toDate().addDays(days);
            else if (p->type() == ParameterField::Type::DateTime && v.isValid())
                v = v.toDateTime().addDays(days);
            else if (p->type() != ParameterField::Type::Date && p->type() != ParameterField::Type::DateTime)
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \":%2%3%4d\" moves a parameter that is not a date.")
                                      .arg(file_name_, name, days > 0 ? QStringLiteral("+") : QStringLiteral("-"))
                                      .arg(std::abs(days)));
        }
        return v;
    };

    try {
        // A report only reads: every query runs alone, in one unit on a connection where the
        // database takes no write.
        std::optional<data::ReadOnlyUnit> reading;
        if (conn)
            reading.emplace(conn);
        // Lookups: single-row queries over the parameters (the company heading and the like).
        for (const Lookup& l : def.lookups) {
            const BoundSql q = bind_placeholders(l.sql, [&](const QString& a, const QString& b, int days) {
                if (!b.isEmpty())
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the lookup \"%2\" names \":%3.%4\"; a lookup takes parameters only.")
                                          .arg(file_name_, l.name, a, b));
                return param_value(a, days);
            });
            Table t = read_table(l.name, q, conn);
            if (t.rows.size() > 1)
                t.rows.resize(1);
            apply_kinds(t, l.columns, file_name_, QStringLiteral("the lookup \"%1\"").arg(l.name));
            lay->lookups.push_back(std::move(t));
        }

        // The data tree, level by level. A child level runs once per parent row when its
        // query names the parent's columns (":Member.Column"), or once in all when it
        // relates its rows to the parent's by columns ("relate").
        const int depth = given_rows_ ? 0 : int(def.levels.size());
        std::vector<std::vector<std::vector<int>>> children(static_cast<size_t>(depth));  // [level][parent row] -> child rows
        std::vector<std::vector<std::vector<int>>> ancestors(static_cast<size_t>(depth));  // [level][row] -> rows above it
        for (int lv = 0; lv < depth; ++lv) {
            const DataMember& m = def.levels[size_t(lv)];
            auto resolve_for = [&](const std::vector<int>* chain) {
                return [&, chain](const QString& a, const QString& b, int days) -> QVariant {
                    if (b.isEmpty())
                        return param_value(a, days);
                    for (int up = 0; up < lv && chain; ++up)
                        if (def.levels[size_t(up)].name.compare(a, Qt::CaseInsensitive) == 0) {
                            const Table& pt = lay->levels[size_t(up)];
                            const int c = pt.col(b);
                            if (c < 0)
                                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \"%2\" has no column \"%3\".")
                                                      .arg(file_name_, a, b));
                            return pt.rows[size_t((*chain)[size_t(up)])][c];
                        }
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the query of \"%2\" names \":%3.%4\", "
                                                     "which is no column of a parent row it runs for.")
                                          .arg(file_name_, m.name, a, b));
                };
            };
            Table t;
            t.name = m.name;
            if (lv == 0) {
                t = read_table(m.name, bind_placeholders(m.sql, resolve_for(nullptr)), conn);
                ancestors[0].assign(t.rows.size(), {});
            } else {
                const Table& parent = lay->levels[size_t(lv - 1)];
                auto& kids = children[size_t(lv)];
                auto& anc = ancestors[size_t(lv)];
                kids.assign(parent.rows.size(), {});
                if (!m.relate.empty()) {
                    t = read_table(m.name, bind_placeholders(m.sql, resolve_for(nullptr)), conn);
                    anc.assign(t.rows.size(), {});
                    std::vector<std::pair<int, int>> cols;
                    for (const auto& [pc, cc] : m.relate) {
                        const int a = parent.col(pc), b = t.col(cc);
                        if (a < 0 || b < 0)
                            throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: \"%2\" relates \"%3\" to \"%4\", "
                                                             "and one of them is not in the data.")
                                                  .arg(file_name_, m.name, pc, cc));
                        cols.emplace_back(a, b);
                    }
                    std::map<QString, std::vector<int>> by_key;
                    for (size_t r = 0; r < t.rows.size(); ++r) {
                        QString k;
                        for (const auto& [a, b] : cols)
                            k += key_text(t.rows[r][b]) + QLatin1Char('\x02');
                        by_key[k].push_back(int(r));
                    }
                    for (size_t pr = 0; pr < parent.rows.size(); ++pr) {
                        QString k;
                        for (const auto& [a, b] : cols)
                            k += key_text(parent.rows[pr][a]) + QLatin1Char('\x02');
                        auto it = by_key.find(k);
                        if (it == by_key.end())
                            continue;
                        kids[pr] = it->second;
                        for (int r : it->second)
                            if (anc[size_t(r)].empty()) {
                                anc[size_t(r)] = ancestors[size_t(lv - 1)][pr];
                                anc[size_t(r)].push_back(int(pr));
                            }
                    }
                } else {
                    for (size_t pr = 0; pr < parent.rows.size(); ++pr) {
                        std::vector<int> chain = ancestors[size_t(lv - 1)][pr];
                        chain.push_back(int(pr));
                        Table part = read_table(m.name, bind_placeholders(m.sql, resolve_for(&chain)), conn);
                        if (t.cols_lower.isEmpty())
                            t.cols_lower = part.cols_lower;
                        for (auto& row : part.rows) {
                            kids[pr].push_back(int(t.rows.size()));
                            t.rows.push_back(std::move(row));
                            anc.push_back(chain);
                        }
                    }
                }
            }
            apply_kinds(t, m.columns, file_name_, QStringLiteral("the data member \"%1\"").arg(m.name));
            lay->levels.push_back(std::move(t));
        }

        // The band stream: depth first along the tree.
        if (depth > 0) {
            std::function<void(int, int, StreamRow&)> walk = [&](int lv, int row, StreamRow& cur) {
                cur[size_t(lv)] = row;
                if (lv + 1 >= depth) {
                    lay->stream.push_back(cur);
                    return;
                }
                const auto& kids = children[size_t(lv + 1)][size_t(row)];
                if (kids.empty()) {
                    StreamRow r = cur;
                    for (int k = lv + 1; k < depth; ++k)
                        r[size_t(k)] = -1;
                    lay->stream.push_back(r);
                    return;
                }
                for (int k : kids)
                    walk(lv + 1, k, cur);
            };
            StreamRow cur(size_t(depth), -1);
            for (size_t r = 0; r < lay->levels[0].rows.size(); ++r)
                walk(0, int(r), cur);
        }
    } catch (const data::DbError& e) {
        if (e.kind() == data::DbError::Kind::WriteRefused)
            throw ReportError(QStringLiteral("The report \"%1\" was refused: a report may only read the data, and its "
                                             "definition would change it. Nothing was changed.\n%2")
                                  .arg(file_name_, e.text()));
        throw ReportError(QStringLiteral("The report \"%1\" could not read its data:\n%2").arg(file_name_, e.text()));
    }
    if (given_rows_) {
        lay->levels = given_rows_->levels;
        lay->stream = given_rows_->stream;
    }
    layout_ = std::move(lay);
}

}  // namespace orbisk::report
