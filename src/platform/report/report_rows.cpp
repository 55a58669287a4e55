// Reports over rows read elsewhere: a connection of the report's own, and the layout of
// one report over the data tree another report read (the data environment's commands and
// the designers that lay their rows out).
#include "platform/report/report_internal.h"

namespace orbisk::report {

using namespace detail;

void Report::set_connection(data::ConnectionPtr connection)
{
    connection_ = std::move(connection);
    layout_.reset();
}

data::ConnectionPtr Report::reading_connection()
{
    if (connection_)
        return connection_;
    if (!own_connection_ && settings().provider) {
        try {
            own_connection_ = settings().provider();
        } catch (const data::DbError& e) {
            throw ReportError(QStringLiteral("The report \"%1\" could not open its connection to the database:\n%2")
                                  .arg(file_name_, e.text()));
        }
    }
    return own_connection_;
}

void Report::use_rows_of(Report& source)
{
    const auto& mine = def_->levels;
    const auto& theirs = source.def_->levels;
    bool same = mine.size() == theirs.size();
    for (size_t i = 0; same && i < mine.size(); ++i)
        same = mine[i].name.compare(theirs[i].name, Qt::CaseInsensitive) == 0;
    if (!same) {
        auto names = [](const std::vector<DataMember>& levels) {
            QStringList n;
            for (const DataMember& m : levels)
                n << m.name;
            return n.join(QStringLiteral(" > "));
        };
        throw ReportError(QStringLiteral("The report \"%1\" lays out \"%2\" and cannot show the rows of \"%3\" (%4).")
                              .arg(file_name_, names(mine), source.file_name_, names(theirs)));
    }
    // The rows the source has read so far are copied when this report lays out; it reads
    // on through the source as it needs more.
    if (!source.layout_)
        source.load_data();
    rows_source_ = source.shared_from_this();
    auto rows = source.layout_;
    given_rows_ = std::move(rows);
    layout_.reset();
}

TableRows Report::member_rows(const QString& member)
{
    read_all();
    TableRows out;
    for (size_t i = 0; i < def_->levels.size() && i < layout_->levels.size(); ++i) {
        if (def_->levels[i].name.compare(member, Qt::CaseInsensitive) != 0)
            continue;
        const Table& t = layout_->levels[i];
        out.name = def_->levels[i].name;
        out.columns = t.cols_lower;
        out.rows = t.rows;
    }
    return out;
}

}  // namespace orbisk::report
