#pragma once
// The engine's own pieces, shared by its files: the parsed definition, the data read for one
// run, the laid-out pages, and the helpers the files use of each other. Nothing outside
// platform/report includes this.
#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <vector>

#include "platform/report/report.h"

namespace orbisk::report {

namespace detail {

struct Settings {
    QString folder;
    std::function<data::ConnectionPtr()> provider;
    PrintTarget target;
    int jobs = 0;
    ProgressHandler progress;
};
Settings& settings();
// Tells the progress handler how far a step is; raises the cancellation when it says stop.
void progress(const QString& step, int done, int total);

[[noreturn]] void bad_definition(const QString& file, const QString& why);
QString type_name(ParameterField::Type t);
bool is_number(const QVariant& v);
QDateTime text_to_datetime(const QString& s);
// A value as a grouping and matching key: numbers by value, text without letter case.
QString key_text(const QVariant& v);

}  // namespace detail

// ================================================================== the definition

struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont font() const
    {
        QFont f(family);
        // Fonts are sized in twips (1 point = 20 twips): layout and painting work in twips.
        f.setPixelSize(std::max(1, int(std::lround(size * 20))));
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        f.setStyleHint(QFont::SansSerif);
        return f;
    }
};

struct Control {
    enum class Kind { Label, Field, Sum, Count, Running, Line, Box };
    Kind kind = Kind::Label;
    QString name;
    QRectF at;  // twips, within the section
    QString text;
    QString member, column;  // field and sum: the data member (may be empty) and column
    QString param;           // field that shows a parameter's value
    // running: the column taken off each row ("less") and the value it starts from ("start":
    // a field, or a number in start_number)
    QString less_member, less_column;
    QString start_member, start_column;
    double start_number = 0;
    FontStyle font;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    bool grow = false;
    QString format;  // text | number | fixed | date | datetime
    int decimals = 2;
    QString pattern;
    bool blank_when_zero = false;
    bool continued = false;  // printed only on a page the report goes on from
    bool rounded = false;
    double line_width = 15;  // twips
    QColor fill;             // box: invalid = none

    // Resolved once the data is read.
    QFont qfont;  // the font, made once and shared by every text the control prints
    int level = -1;   // >= 0: a level of the data tree
    int lookup = -1;  // >= 0: a lookup
    int col = -1;
    int less_level = -1, less_lookup = -1, less_col = -1;
    int start_level = -1, start_lookup = -1, start_col = -1;
};

struct Section {
    bool present = false;
    double height = 0;
    bool page_break_after = false;
    std::vector<Control> controls;
};

struct Group {
    QString member;            // breaks when the row of this data member changes
    QString field_member;      // or when this field's value changes
    QString field_column;
    bool by_day = false;       // a date and time field: a new group with each new day
    Section header, footer;
    Section repeat_header;     // at the top of every further page the group runs onto
    int level = -1;            // resolved
    int field_level = -1, field_col = -1, field_lookup = -1;
};

// What a declared column holds: the data step reads its values as that kind, whatever
// type the driver gave them.
enum class ColumnKind { Decimal, Text, Date, DateTime };
using ColumnKinds = std::vector<std::pair<QString, ColumnKind>>;

struct DataMember {
    QString name;
    QString sql;
    std::vector<std::pair<QString, QString>> relate;  // parent column -> child column
    ColumnKinds columns;
};

struct Lookup {
    QString name;
    QString sql;
    ColumnKinds columns;
};

struct Definition {
    QString title;
    QString document;  // "member.column" whose value in the first row names the document
    QPageSize page_size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double margin_top = 720, margin_bottom = 720, margin_left = 720, margin_right = 720;
    FontStyle font;
    std::vector<Lookup> lookups;
    std::vector<DataMember> levels;  // root first, then each child level
    QString detail_member;
    std::vector<Group> groups;
    Section report_header, page_header, opening, detail, page_footer, report_footer;
};

struct ParameterFactory {
    static void read(const QJsonArray& list, const QString& file, std::vector<ParameterField>& fields);
};

namespace detail {

std::unique_ptr<Definition> parse_definition(const QByteArray& bytes, const QString& file, ParameterFields& params,
                                             std::vector<ParameterField>& fields);

struct Table {
    QString name;
    QStringList cols_lower;
    std::vector<QVariantList> rows;

    int col(const QString& c) const { return cols_lower.indexOf(c.toLower()); }
};

// One row of the band stream: for every level of the data tree, the row it stands on
// (-1 where a parent has no child rows).
using StreamRow = std::vector<int>;

struct Item {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    QRectF r;  // twips, on the page
    QString text;
    QFont font;
    QColor color;
    int flags = 0;
    bool rounded = false;
    double width = 15;
    QColor fill;
    bool total_pages = false;  // the text holds the total-pages marker
};

struct Page {
    std::vector<Item> items;
};


inline const QString kTotalPagesMarker = QStringLiteral("\x01P\x01");

// An item's text as it prints: the total pages where it names them ("12+" while the later
// pages are not laid out yet).
inline QString item_text(const Item& it, const QString& total_pages)
{
    if (!it.total_pages)
        return it.text;
    QString t = it.text;
    t.replace(kTotalPagesMarker, total_pages);
    return t;
}

}  // namespace detail

namespace detail {
// The layout under way: where it stands in the band stream, so that it goes on from there
// when more pages are asked for.
struct Flow;

// The rows the report goes on reading as its pages are laid out: the root level's query
// stays open and is read a batch at a time; each new row brings its child rows.
struct Feed {
    data::ConnectionPtr conn;
    // The reading unit stays open while the root query is read: on PostgreSQL its rows come
    // through a cursor, which lives in the unit's transaction. It ends when the last row is
    // read or the rows are let go (after the query, which closes first).
    std::optional<data::ReadOnlyUnit> unit;
    data::RowReader root;
    bool more = false;  // the root query may have more rows
    std::vector<std::vector<std::vector<int>>> children;   // [level][parent row] -> child rows
    std::vector<std::vector<std::vector<int>>> ancestors;  // [level][row] -> the rows above it
    std::vector<std::map<QString, std::vector<int>>> by_key;          // related levels: key -> rows
    std::vector<std::vector<std::pair<int, int>>> relate_cols;        // related levels: parent, child column
    std::set<std::pair<int, int>> done_rows;  // related rows whose children are read
    // A child of the root related by one whole-number column reads the rows of each batch's
    // parents as the batch comes (the key filtered in the query); 0 not decided yet, 1 yes,
    // -1 it read all its rows at once.
    std::vector<int> by_batch;
};

// The root rows read at a time.
constexpr int kRowsPerRead = 500;
}  // namespace detail

struct Layout {
    std::vector<detail::Table> levels;
    std::vector<detail::Table> lookups;  // each holds at most its first row
    std::vector<detail::StreamRow> stream;
    std::vector<detail::Page> pages;
    std::shared_ptr<detail::Flow> flow;  // the pages are being laid out
    std::shared_ptr<detail::Feed> feed;  // the rows are being read
    bool laid_out = false;               // every page is laid out
};

}  // namespace orbisk::report
