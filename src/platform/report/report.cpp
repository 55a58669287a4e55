#include "platform/report/report.h"

#include <optional>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <set>

#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"

namespace orbisk::report {

ReportError::ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

// ================================================================== settings

namespace {

struct Settings {
    QString folder;
    std::function<data::ConnectionPtr()> provider;
    PrintTarget target;
    int jobs = 0;
};
Settings& settings()
{
    static Settings s;
    return s;
}

}  // namespace

QString report_folder()
{
    if (!settings().folder.isEmpty())
        return settings().folder;
    // Beside the program (the build folder), else where an installation puts it:
    // <prefix>/share/orbisk/CRRports for the program in <prefix>/bin.
#ifndef ORBISK_REPORTS_FROM_BIN
#define ORBISK_REPORTS_FROM_BIN "../share/orbisk/CRRports"
#endif
    const QDir exe(QCoreApplication::applicationDirPath());
    const QString beside = exe.filePath(QStringLiteral("CRRports"));
    const QString installed = QDir::cleanPath(exe.filePath(QStringLiteral(ORBISK_REPORTS_FROM_BIN)));
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}

void set_report_folder(const QString& folder) { settings().folder = folder; }

QString report_path(const QString& file_name) { return QDir(report_folder()).filePath(file_name); }

void set_connection_provider(std::function<data::ConnectionPtr()> provider) { settings().provider = std::move(provider); }

void set_print_target(const PrintTarget& target) { settings().target = target; }
PrintTarget print_target() { return settings().target; }
int print_jobs() { return settings().jobs; }

void show_report_error(const ReportError& e) { ui::msg_box(e.text(), ui::Icon::Information); }

// ================================================================== the definition

struct FontSpec {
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
    enum class Kind { Label, Field, Sum, Count, Line, Box };
    Kind kind = Kind::Label;
    QString name;
    QRectF at;  // twips, within the section
    QString text;
    QString member, column;  // field and sum: the data member (may be empty) and column
    QString param;           // field that shows a parameter's value
    FontSpec font;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    bool grow = false;
    QString format;  // text | number | fixed | date | datetime
    int decimals = 2;
    QString pattern;
    bool blank_when_zero = false;
    bool rounded = false;
    double line_width = 15;  // twips
    QColor fill;             // box: invalid = none

    // Resolved once the data is read.
    int level = -1;   // >= 0: a level of the data tree
    int lookup = -1;  // >= 0: a lookup
    int col = -1;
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
    Section header, footer;
    int level = -1;            // resolved
    int field_level = -1, field_col = -1, field_lookup = -1;
};

struct DataMember {
    QString name;
    QString sql;
    std::vector<std::pair<QString, QString>> relate;  // parent column -> child column
};

struct Lookup {
    QString name;
    QString sql;
};

struct Definition {
    QString title;
    QPageSize page_size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double margin_top = 720, margin_bottom = 720, margin_left = 720, margin_right = 720;
    FontSpec font;
    std::vector<Lookup> lookups;
    std::vector<DataMember> levels;  // root first, then each child level
    QString detail_member;
    std::vector<Group> groups;
    Section report_header, page_header, detail, page_footer, report_footer;
};

struct ParameterFactory {
    static void read(const QJsonArray& list, const QString& file, std::vector<ParameterField>& fields);
};

namespace {

[[noreturn]] void bad_definition(const QString& file, const QString& why)
{
    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2.").arg(file, why));
}

FontSpec parse_font(const QJsonValue& v, const FontSpec& base, const QString& file)
{
    FontSpec f = base;
    if (v.isUndefined() || v.isNull())
        return f;
    if (v.isString()) {
        // "Arial 9.75 bold"
        static const QRegularExpression re(QStringLiteral("^(.*?)\\s+([0-9]+(?:\\.[0-9]+)?)((?:\\s+(?:bold|italic|underline))*)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(v.toString().trimmed());
        if (!m.hasMatch())
            bad_definition(file, QStringLiteral("the font \"%1\" is not of the form \"Family size [bold] [italic]\"").arg(v.toString()));
        f.family = m.captured(1).trimmed();
        f.size = m.captured(2).toDouble();
        const QString flags = m.captured(3).toLower();
        f.bold = flags.contains(QLatin1String("bold"));
        f.italic = flags.contains(QLatin1String("italic"));
        f.underline = flags.contains(QLatin1String("underline"));
        return f;
    }
    const QJsonObject o = v.toObject();
    if (o.contains(QLatin1String("family")))
        f.family = o.value(QLatin1String("family")).toString();
    if (o.contains(QLatin1String("size")))
        f.size = o.value(QLatin1String("size")).toDouble(f.size);
    if (o.contains(QLatin1String("bold")))
        f.bold = o.value(QLatin1String("bold")).toBool();
    if (o.contains(QLatin1String("italic")))
        f.italic = o.value(QLatin1String("italic")).toBool();
    if (o.contains(QLatin1String("underline")))
        f.underline = o.value(QLatin1String("underline")).toBool();
    return f;
}

QColor parse_color(const QJsonValue& v, const QColor& fallback, const QString& file)
{
    if (v.isUndefined() || v.isNull())
        return fallback;
    const QColor c = QColor::fromString(v.toString());
    if (!c.isValid())
        bad_definition(file, QStringLiteral("\"%1\" is not a colour").arg(v.toString()));
    return c;
}

void split_field(const QString& ref, QString& member, QString& column)
{
    const int dot = ref.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        member.clear();
        column = ref.trimmed();
    } else {
        member = ref.left(dot).trimmed();
        column = ref.mid(dot + 1).trimmed();
    }
}

Control parse_control(const QJsonObject& o, const Definition& def, const QString& file, const QString& where)
{
    Control c;
    const QString type = o.value(QLatin1String("type")).toString().toLower();
    if (type == QLatin1String("label"))
        c.kind = Control::Kind::Label;
    else if (type == QLatin1String("field"))
        c.kind = Control::Kind::Field;
    else if (type == QLatin1String("sum"))
        c.kind = Control::Kind::Sum;
    else if (type == QLatin1String("count"))
        c.kind = Control::Kind::Count;
    else if (type == QLatin1String("line"))
        c.kind = Control::Kind::Line;
    else if (type == QLatin1String("box"))
        c.kind = Control::Kind::Box;
    else
        bad_definition(file, QStringLiteral("a control in %1 has the unknown type \"%2\"").arg(where, type));
    c.name = o.value(QLatin1String("name")).toString();
    const QJsonArray at = o.value(QLatin1String("at")).toArray();
    if (at.size() != 4)
        bad_definition(file, QStringLiteral("the control \"%1\" in %2 needs \"at\": [left, top, width, height]")
                                 .arg(c.name.isEmpty() ? type : c.name, where));
    c.at = QRectF(at[0].toDouble(), at[1].toDouble(), at[2].toDouble(), at[3].toDouble());
    c.text = o.value(QLatin1String("text")).toString();
    if (o.contains(QLatin1String("field")))
        split_field(o.value(QLatin1String("field")).toString(), c.member, c.column);
    if (o.contains(QLatin1String("data")))
        c.member = o.value(QLatin1String("data")).toString();
    c.param = o.value(QLatin1String("param")).toString();
    c.font = parse_font(o.value(QLatin1String("font")), def.font, file);
    c.color = parse_color(o.value(QLatin1String("color")), Qt::black, file);
    const QString align = o.value(QLatin1String("align")).toString().toLower();
    if (align == QLatin1String("center") || align == QLatin1String("centre"))
        c.align = Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        c.align = Qt::AlignRight;
    c.wrap = o.value(QLatin1String("wrap")).toBool() || o.value(QLatin1String("grow")).toBool();
    c.grow = o.value(QLatin1String("grow")).toBool();
    c.format = o.value(QLatin1String("format")).toString().toLower();
    c.decimals = o.value(QLatin1String("decimals")).toInt(2);
    c.pattern = o.value(QLatin1String("pattern")).toString();
    c.blank_when_zero = o.value(QLatin1String("blankWhenZero")).toBool();
    c.rounded = o.value(QLatin1String("rounded")).toBool();
    c.line_width = o.value(QLatin1String("lineWidth")).toDouble(15);
    c.fill = parse_color(o.value(QLatin1String("fill")), QColor(), file);

    if (c.kind == Control::Kind::Field && c.column.isEmpty() && c.param.isEmpty())
        bad_definition(file, QStringLiteral("the field \"%1\" in %2 names no \"field\" or \"param\"").arg(c.name, where));
    if (c.kind == Control::Kind::Sum && c.column.isEmpty())
        bad_definition(file, QStringLiteral("the sum \"%1\" in %2 names no \"field\"").arg(c.name, where));
    return c;
}

Section parse_section(const QJsonValue& v, const Definition& def, const QString& file, const QString& where)
{
    Section s;
    if (v.isUndefined() || v.isNull())
        return s;
    const QJsonObject o = v.toObject();
    s.present = true;
    s.height = o.value(QLatin1String("height")).toDouble(0);
    s.page_break_after = o.value(QLatin1String("pageBreakAfter")).toBool();
    for (const QJsonValue& c : o.value(QLatin1String("controls")).toArray())
        s.controls.push_back(parse_control(c.toObject(), def, file, where));
    return s;
}

QPageSize parse_page_size(const QJsonValue& v, const QString& file)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        const double w = o.value(QLatin1String("width")).toDouble();
        const double h = o.value(QLatin1String("height")).toDouble();
        if (w <= 0 || h <= 0)
            bad_definition(file, QStringLiteral("the page size needs a width and a height in twips"));
        return QPageSize(QSizeF(w / 20.0, h / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch);
    }
    const QString name = v.toString(QStringLiteral("A4")).toLower();
    if (name == QLatin1String("a4"))
        return QPageSize(QPageSize::A4);
    if (name == QLatin1String("a5"))
        return QPageSize(QPageSize::A5);
    if (name == QLatin1String("letter"))
        return QPageSize(QPageSize::Letter);
    if (name == QLatin1String("legal"))
        return QPageSize(QPageSize::Legal);
    bad_definition(file, QStringLiteral("the page size \"%1\" is not one of A4, A5, Letter, Legal").arg(name));
}

std::unique_ptr<Definition> parse_definition(const QByteArray& bytes, const QString& file, ParameterFields& params,
                                             std::vector<ParameterField>& fields)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError)
        bad_definition(file, QStringLiteral("%1 at character %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        bad_definition(file, QStringLiteral("it does not hold a report definition"));
    const QJsonObject root = doc.object();
    if (!root.value(QLatin1String("format")).toString().startsWith(QLatin1String("orbisk-report")))
        bad_definition(file, QStringLiteral("it does not say \"format\": \"orbisk-report 1\""));

    auto def = std::make_unique<Definition>();
    def->title = root.value(QLatin1String("title")).toString();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    def->page_size = parse_page_size(page.value(QLatin1String("size")), file);
    if (page.value(QLatin1String("orientation")).toString().toLower() == QLatin1String("landscape"))
        def->orientation = QPageLayout::Landscape;
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    def->margin_top = margins.value(QLatin1String("top")).toDouble(720);
    def->margin_bottom = margins.value(QLatin1String("bottom")).toDouble(720);
    def->margin_left = margins.value(QLatin1String("left")).toDouble(720);
    def->margin_right = margins.value(QLatin1String("right")).toDouble(720);
    def->font = parse_font(root.value(QLatin1String("font")), FontSpec{}, file);

    Q_UNUSED(params);
    ParameterFactory::read(root.value(QLatin1String("parameters")).toArray(), file, fields);

    for (const QJsonValue& v : root.value(QLatin1String("lookups")).toArray()) {
        const QJsonObject o = v.toObject();
        Lookup l{o.value(QLatin1String("name")).toString(), o.value(QLatin1String("sql")).toString()};
        if (l.name.isEmpty() || l.sql.isEmpty())
            bad_definition(file, QStringLiteral("a lookup needs a name and its sql"));
        def->lookups.push_back(l);
    }

    // The data tree: the root member and, nested under "child", one member per level.
    QJsonValue data = root.value(QLatin1String("data"));
    while (data.isObject()) {
        const QJsonObject o = data.toObject();
        DataMember m;
        m.name = o.value(QLatin1String("name")).toString();
        m.sql = o.value(QLatin1String("sql")).toString();
        if (m.name.isEmpty() || m.sql.isEmpty())
            bad_definition(file, QStringLiteral("every data member needs a name and its sql"));
        const QJsonValue rel = o.value(QLatin1String("relate"));
        if (rel.isObject())
            for (auto it = rel.toObject().begin(); it != rel.toObject().end(); ++it)
                m.relate.emplace_back(it.key(), it.value().toString());
        if (def->levels.empty() && !m.relate.empty())
            bad_definition(file, QStringLiteral("the root data member \"%1\" has no parent to relate to").arg(m.name));
        def->levels.push_back(m);
        data = o.value(QLatin1String("child"));
    }

    const QJsonObject sections = root.value(QLatin1String("sections")).toObject();
    def->report_header = parse_section(sections.value(QLatin1String("reportHeader")), *def, file, QStringLiteral("the report header"));
    def->page_header = parse_section(sections.value(QLatin1String("pageHeader")), *def, file, QStringLiteral("the page header"));
    def->detail = parse_section(sections.value(QLatin1String("detail")), *def, file, QStringLiteral("the detail"));
    def->page_footer = parse_section(sections.value(QLatin1String("pageFooter")), *def, file, QStringLiteral("the page footer"));
    def->report_footer = parse_section(sections.value(QLatin1String("reportFooter")), *def, file, QStringLiteral("the report footer"));
    def->detail_member = sections.value(QLatin1String("detail")).toObject().value(QLatin1String("data")).toString();
    if (def->detail_member.isEmpty() && !def->levels.empty())
        def->detail_member = def->levels.back().name;

    for (const QJsonValue& v : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = v.toObject();
        Group g;
        g.member = o.value(QLatin1String("data")).toString();
        if (o.contains(QLatin1String("field")))
            split_field(o.value(QLatin1String("field")).toString(), g.field_member, g.field_column);
        if (g.member.isEmpty() == g.field_column.isEmpty())
            bad_definition(file, QStringLiteral("a group needs either \"data\" (a data member) or \"field\""));
        const QString where = QStringLiteral("the group on %1").arg(g.member.isEmpty() ? g.field_column : g.member);
        g.header = parse_section(o.value(QLatin1String("header")), *def, file, where);
        g.footer = parse_section(o.value(QLatin1String("footer")), *def, file, where);
        def->groups.push_back(std::move(g));
    }
    return def;
}

QString type_name(ParameterField::Type t)
{
    switch (t) {
    case ParameterField::Type::Text: return QStringLiteral("text");
    case ParameterField::Type::Number: return QStringLiteral("number");
    case ParameterField::Type::Date: return QStringLiteral("date");
    case ParameterField::Type::DateTime: return QStringLiteral("date and time");
    }
    return {};
}

bool is_number(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QDateTime text_to_datetime(const QString& s)
{
    const QString t = s.trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                          "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d.startOfDay();
    }
    return {};
}

}  // namespace

// ================================================================== parameters

void ParameterFactory::read(const QJsonArray& list, const QString& file, std::vector<ParameterField>& fields)
{
    int pos = 0;
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        ParameterField p;
        p.name_ = o.value(QLatin1String("name")).toString();
        if (p.name_.isEmpty())
            bad_definition(file, QStringLiteral("parameter %1 has no name").arg(pos + 1));
        for (const ParameterField& other : fields)
            if (other.name_.compare(p.name_, Qt::CaseInsensitive) == 0)
                bad_definition(file, QStringLiteral("the parameter \"%1\" is declared twice").arg(p.name_));
        const QString type = o.value(QLatin1String("type")).toString(QStringLiteral("text")).toLower();
        if (type == QLatin1String("text"))
            p.type_ = ParameterField::Type::Text;
        else if (type == QLatin1String("number"))
            p.type_ = ParameterField::Type::Number;
        else if (type == QLatin1String("date"))
            p.type_ = ParameterField::Type::Date;
        else if (type == QLatin1String("datetime"))
            p.type_ = ParameterField::Type::DateTime;
        else
            bad_definition(file, QStringLiteral("the parameter \"%1\" has the unknown type \"%2\"").arg(p.name_, type));
        p.position_ = ++pos;
        if (o.contains(QLatin1String("default"))) {
            p.has_default_ = true;
            p.default_ = o.value(QLatin1String("default")).toVariant();
        }
        fields.push_back(p);
    }
}


QVariant ParameterField::current_value() const { return has_value_ ? value_ : default_; }

void ParameterField::add_current_value(const QVariant& value)
{
    const QString report = owner_ ? owner_->file_name() : QString();
    auto refuse = [&] {
        throw ReportError(QStringLiteral("The value \"%1\" does not suit the parameter \"%2\" of the report \"%3\", which takes a %4.")
                              .arg(value.toString(), name_, report, type_name(type_)));
    };
    QVariant v;
    if (!value.isValid() || value.isNull()) {
        v = QVariant();
    } else {
        switch (type_) {
        case Type::Text:
            v = value.toString();
            break;
        case Type::Number:
            if (is_number(value)) {
                v = value.toDouble();
            } else {
                bool ok = false;
                const double d = value.toString().trimmed().toDouble(&ok);
                if (!ok)
                    refuse();
                v = d;
            }
            break;
        case Type::Date:
        case Type::DateTime: {
            QDateTime dt;
            if (value.metaType().id() == QMetaType::QDateTime)
                dt = value.toDateTime();
            else if (value.metaType().id() == QMetaType::QDate)
                dt = value.toDate().startOfDay();
            else if (value.metaType().id() == QMetaType::QString)
                dt = text_to_datetime(value.toString());
            if (!dt.isValid())
                refuse();
            v = type_ == Type::Date ? QVariant(dt.date()) : QVariant(dt);
            break;
        }
        }
    }
    value_ = v;
    has_value_ = true;
    if (owner_)
        owner_->data_stale();
}

ParameterField& ParameterFields::item(int position)
{
    if (position < 1 || position > count())
        throw ReportError(QStringLiteral("The report \"%1\" has no parameter %2; it has %3.")
                              .arg(report_name_)
                              .arg(position)
                              .arg(count()));
    return fields_[size_t(position - 1)];
}

ParameterField& ParameterFields::get_item_by_name(const QString& name)
{
    for (ParameterField& f : fields_)
        if (f.name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    throw ReportError(QStringLiteral("The report \"%1\" has no parameter named \"%2\".").arg(report_name_, name));
}

// ================================================================== data and layout

namespace {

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

const QString kTotalPagesMarker = QStringLiteral("\x01P\x01");

}  // namespace

struct Layout {
    std::vector<Table> levels;
    std::vector<Table> lookups;  // each holds at most its first row
    std::vector<StreamRow> stream;
    std::vector<Page> pages;
    bool laid_out = false;
};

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

QString key_text(const QVariant& v)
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

// ================================================================== the report

Report::~Report() = default;

QString Report::title() const { return def_ && !def_->title.isEmpty() ? def_->title : QFileInfo(file_name_).completeBaseName(); }

void Report::data_stale() { layout_.reset(); }

void Report::discard_saved_data() { layout_.reset(); }

void Report::load_data()
{
    auto lay = std::make_unique<Layout>();
    const Definition& def = *def_;
    data::ConnectionPtr conn;
    if (!def.levels.empty() || !def.lookups.empty()) {
        if (settings().provider)
            conn = settings().provider();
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
        // A report only reads: every query runs alone, in a unit that cannot write.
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
            lay->lookups.push_back(std::move(t));
        }

        // The data tree, level by level. A child level runs once per parent row when its
        // query names the parent's columns (":Member.Column"), or once in all when it
        // relates its rows to the parent's by columns ("relate").
        const int depth = int(def.levels.size());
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
    layout_ = std::move(lay);
}

namespace {

// Everything the layout pass needs while it places bands.
struct Placer {
    Placer(const Definition& d, Layout& l, const QString& f, ParameterFields& p) : def(d), lay(l), file(f), params(p) {}
    const Definition& def;
    Layout& lay;
    const QString& file;
    ParameterFields& params;
    double paper_w = 0, paper_h = 0;
    double y = 0;
    bool band_on_page = false;
    bool break_pending = false;
    int current = -1;  // the stream row the page sections read
    QString today;

    int level_of(const QString& member) const
    {
        for (size_t i = 0; i < def.levels.size(); ++i)
            if (def.levels[i].name.compare(member, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    int lookup_of(const QString& member) const
    {
        for (size_t i = 0; i < def.lookups.size(); ++i)
            if (def.lookups[i].name.compare(member, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Finds where a field's column lives: the named member, or (unnamed) the deepest
    // level that has the column, then the lookups.
    void resolve(const QString& member, const QString& column, int& level, int& lookup, int& col, const QString& what) const
    {
        level = lookup = col = -1;
        if (!member.isEmpty()) {
            level = level_of(member);
            if (level >= 0) {
                col = lay.levels[size_t(level)].col(column);
            } else {
                lookup = lookup_of(member);
                if (lookup < 0)
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 names \"%3\", which is no data member or lookup of it.")
                                          .arg(file, what, member));
                col = lay.lookups[size_t(lookup)].col(column);
            }
            if (col < 0 && !(level >= 0 && lay.levels[size_t(level)].cols_lower.isEmpty()))
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 names \"%3.%4\", which its data does not hold.")
                                      .arg(file, what, member, column));
            return;
        }
        for (int lv = int(lay.levels.size()) - 1; lv >= 0; --lv) {
            const int c = lay.levels[size_t(lv)].col(column);
            if (c >= 0) {
                level = lv;
                col = c;
                return;
            }
        }
        for (size_t i = 0; i < lay.lookups.size(); ++i) {
            const int c = lay.lookups[i].col(column);
            if (c >= 0) {
                lookup = int(i);
                col = c;
                return;
            }
        }
        // A level that read nothing has no columns: its fields print empty.
        for (const Table& t : lay.levels)
            if (t.cols_lower.isEmpty())
                return;
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2 names \"%3\", which its data does not hold.")
                              .arg(file, what, column));
    }

    void resolve_section(Section& s)
    {
        for (Control& c : s.controls) {
            if ((c.kind == Control::Kind::Field && c.param.isEmpty()) || c.kind == Control::Kind::Sum)
                resolve(c.member, c.column, c.level, c.lookup, c.col,
                        QStringLiteral("the control \"%1\"").arg(c.name.isEmpty() ? c.column : c.name));
            else if (c.kind == Control::Kind::Count) {
                c.level = c.member.isEmpty() ? int(lay.levels.size()) - 1 : level_of(c.member);
                if (c.level < 0)
                    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: the count \"%2\" names no data member of it.")
                                          .arg(file, c.name));
            } else if (!c.param.isEmpty())
                params.get_item_by_name(c.param);
        }
    }

    QVariant value_at(int level, int lookup, int col, int stream_row) const
    {
        if (col < 0)
            return {};
        if (lookup >= 0) {
            const Table& t = lay.lookups[size_t(lookup)];
            return t.rows.empty() ? QVariant() : t.rows[0][col];
        }
        if (level < 0 || stream_row < 0 || stream_row >= int(lay.stream.size()))
            return {};
        const int r = lay.stream[size_t(stream_row)][size_t(level)];
        if (r < 0)
            return {};
        return lay.levels[size_t(level)].rows[size_t(r)][col];
    }

    double sum(const Control& c, int from, int to) const
    {
        if (c.lookup >= 0)
            return value_at(-1, c.lookup, c.col, 0).toDouble();
        double total = 0;
        std::set<int> seen;
        for (int i = from; i < to; ++i) {
            const int r = lay.stream[size_t(i)][size_t(c.level)];
            if (r < 0 || !seen.insert(r).second)
                continue;
            const QVariant v = lay.levels[size_t(c.level)].rows[size_t(r)][c.col];
            total += is_number(v) ? v.toDouble() : ui::val(v.toString());
        }
        return total;
    }

    int count(const Control& c, int from, int to) const
    {
        std::set<int> seen;
        for (int i = from; i < to; ++i) {
            const int r = lay.stream[size_t(i)][size_t(c.level)];
            if (r >= 0)
                seen.insert(r);
        }
        return int(seen.size());
    }

    static QString format_value(const Control& c, const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return {};
        const QString f = c.format;
        auto as_number = [&]() -> std::pair<bool, double> {
            if (is_number(v))
                return {true, v.toDouble()};
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            return {ok, d};
        };
        if (f == QLatin1String("number") || f == QLatin1String("fixed") ||
            (f.isEmpty() && is_number(v))) {
            const auto [ok, d] = as_number();
            if (!ok)
                return v.toString();
            if (c.blank_when_zero && d == 0)
                return {};
            if (f == QLatin1String("fixed"))
                return QString::number(d, 'f', c.decimals);
            return ui::num_str(d);
        }
        if (f == QLatin1String("date") || f == QLatin1String("datetime") ||
            (f.isEmpty() && (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime))) {
            QDateTime dt = v.metaType().id() == QMetaType::QString ? text_to_datetime(v.toString()) : data::to_datetime(v);
            if (!dt.isValid())
                return v.toString();
            const bool with_time = f == QLatin1String("datetime") ||
                                   (f.isEmpty() && v.metaType().id() == QMetaType::QDateTime && dt.time() != QTime(0, 0));
            if (!c.pattern.isEmpty())
                return dt.toString(c.pattern);
            return with_time ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        }
        return v.toString();
    }

    QString label_text(const QString& text, int page) const
    {
        QString t = text;
        t.replace(QLatin1String("%p"), QString::number(page));
        t.replace(QLatin1String("%P"), kTotalPagesMarker);
        t.replace(QLatin1String("%d"), today);
        return t;
    }

    // Builds the items of one band at its own origin and returns its height.
    double build_band(const Section& s, int row, int from, int to, std::vector<Item>& items) const
    {
        const int page = int(lay.pages.size());
        double grow = 0;
        for (const Control& c : s.controls) {
            Item it;
            it.r = c.at;
            it.color = c.color;
            switch (c.kind) {
            case Control::Kind::Line:
                it.kind = Item::Kind::Line;
                it.width = c.line_width;
                break;
            case Control::Kind::Box:
                it.kind = Item::Kind::Box;
                it.width = c.line_width;
                it.rounded = c.rounded;
                it.fill = c.fill;
                break;
            default: {
                it.kind = Item::Kind::Text;
                it.font = c.font.font();
                it.flags = int(c.align) | Qt::AlignTop | (c.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
                switch (c.kind) {
                case Control::Kind::Label: it.text = label_text(c.text, page); break;
                case Control::Kind::Field:
                    if (!c.param.isEmpty())
                        it.text = format_value(c, const_cast<ParameterFields&>(params).get_item_by_name(c.param).current_value());
                    else
                        it.text = format_value(c, value_at(c.level, c.lookup, c.col, row));
                    break;
                case Control::Kind::Sum: it.text = format_value(c, sum(c, from, to)); break;
                case Control::Kind::Count: it.text = format_value(c, count(c, from, to)); break;
                default: break;
                }
                it.total_pages = it.text.contains(kTotalPagesMarker);
                if (c.grow && !it.text.isEmpty()) {
                    const QFontMetricsF fm(it.font);
                    const double need = fm.boundingRect(QRectF(0, 0, c.at.width(), 1e7), it.flags, it.text).height();
                    if (need > c.at.height()) {
                        grow = std::max(grow, need - c.at.height());
                        it.r.setHeight(need);
                    }
                }
                break;
            }
            }
            items.push_back(it);
        }
        return s.height + grow;
    }

    double body_bottom() const
    {
        return paper_h - def.margin_bottom - (def.page_footer.present ? def.page_footer.height : 0);
    }

    void put(std::vector<Item>& items, double at_y)
    {
        for (Item& it : items) {
            it.r.translate(def.margin_left, at_y);
            lay.pages.back().items.push_back(std::move(it));
        }
    }

    void start_page()
    {
        lay.pages.emplace_back();
        y = def.margin_top;
        band_on_page = false;
        if (lay.pages.size() == 1 && def.report_header.present) {
            std::vector<Item> items;
            const double h = build_band(def.report_header, current < 0 ? 0 : current, 0, int(lay.stream.size()), items);
            put(items, y);
            y += h;
            if (def.report_header.page_break_after) {
                finish_page();
                lay.pages.emplace_back();
                y = def.margin_top;
            }
        }
        if (def.page_header.present) {
            std::vector<Item> items;
            const double h = build_band(def.page_header, current < 0 ? 0 : current, 0, int(lay.stream.size()), items);
            put(items, y);
            y += h;
        }
    }

    void finish_page()
    {
        if (!def.page_footer.present)
            return;
        std::vector<Item> items;
        build_band(def.page_footer, current < 0 ? 0 : current, 0, int(lay.stream.size()), items);
        put(items, paper_h - def.margin_bottom - def.page_footer.height);
    }

    void band(const Section& s, int row, int from, int to)
    {
        if (!s.present)
            return;
        if (break_pending) {
            finish_page();
            start_page();
            break_pending = false;
        }
        current = row;
        std::vector<Item> items;
        double h = build_band(s, row, from, to, items);
        if (band_on_page && y + h > body_bottom()) {
            finish_page();
            start_page();
            items.clear();
            h = build_band(s, row, from, to, items);  // page numbers of the new page
        }
        put(items, y);
        y += h;
        band_on_page = true;
        if (s.page_break_after)
            break_pending = true;
    }
};

}  // namespace

int Report::prepare()
{
    if (!layout_)
        load_data();
    Layout& lay = *layout_;
    if (lay.laid_out)
        return int(lay.pages.size());
    Definition& def = *def_;

    Placer p(def, lay, file_name_, params_);
    const QSizeF pts = def.page_size.size(QPageSize::Point);
    p.paper_w = pts.width() * 20;
    p.paper_h = pts.height() * 20;
    if (def.orientation == QPageLayout::Landscape)
        std::swap(p.paper_w, p.paper_h);
    p.today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // Fields find their columns now that the data's columns are known.
    for (Section* s : {&def.report_header, &def.page_header, &def.detail, &def.page_footer, &def.report_footer})
        p.resolve_section(*s);
    for (Group& g : def.groups) {
        p.resolve_section(g.header);
        p.resolve_section(g.footer);
        if (!g.member.isEmpty()) {
            g.level = p.level_of(g.member);
            if (g.level < 0)
                throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: a group names \"%2\", which is no data member of it.")
                                      .arg(file_name_, g.member));
        } else {
            p.resolve(g.field_member, g.field_column, g.field_level, g.field_lookup, g.field_col,
                      QStringLiteral("the group on \"%1\"").arg(g.field_column));
        }
    }
    const int detail_level = def.detail_member.isEmpty() ? -1 : p.level_of(def.detail_member);

    const int n = int(lay.stream.size());
    const int G = int(def.groups.size());
    auto key = [&](int g, int row) -> QString {
        const Group& gr = def.groups[size_t(g)];
        if (gr.level >= 0)
            return QString::number(lay.stream[size_t(row)][size_t(gr.level)]);
        return key_text(p.value_at(gr.field_level, gr.field_lookup, gr.field_col, row));
    };
    // break_at[i]: the outermost group that starts anew at row i (G when none does).
    std::vector<int> break_at(size_t(n), G);
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            break_at[0] = 0;
            continue;
        }
        for (int g = 0; g < G; ++g)
            if (key(g, i) != key(g, i - 1)) {
                break_at[size_t(i)] = g;
                break;
            }
    }
    auto group_end = [&](int g, int start) {
        int j = start + 1;
        while (j < n && break_at[size_t(j)] > g)
            ++j;
        return j;
    };

    p.start_page();
    std::vector<int> starts(size_t(G), 0);
    for (int i = 0; i < n; ++i) {
        const int b = break_at[size_t(i)];
        if (i > 0)
            for (int g = G - 1; g >= b; --g)
                p.band(def.groups[size_t(g)].footer, i - 1, starts[size_t(g)], i);
        for (int g = b; g < G; ++g) {
            starts[size_t(g)] = i;
            p.band(def.groups[size_t(g)].header, i, i, group_end(g, i));
        }
        if (detail_level < 0 || lay.stream[size_t(i)][size_t(detail_level)] >= 0)
            p.band(def.detail, i, i, i + 1);
    }
    if (n > 0)
        for (int g = G - 1; g >= 0; --g)
            p.band(def.groups[size_t(g)].footer, n - 1, starts[size_t(g)], n);
    p.break_pending = false;
    p.band(def.report_footer, n > 0 ? n - 1 : -1, 0, n);
    p.finish_page();

    const QString total = QString::number(lay.pages.size());
    for (Page& pg : lay.pages)
        for (Item& it : pg.items)
            if (it.total_pages)
                it.text.replace(kTotalPagesMarker, total);
    lay.laid_out = true;
    return int(lay.pages.size());
}

int Report::page_count() { return prepare(); }

int Report::record_count()
{
    if (!layout_)
        load_data();
    return layout_->levels.empty() ? 0 : int(layout_->levels[0].rows.size());
}

QStringList Report::page_texts()
{
    prepare();
    QStringList out;
    for (const Page& pg : layout_->pages)
        for (const Item& it : pg.items)
            if (it.kind == Item::Kind::Text && !it.text.isEmpty())
                out << it.text;
    return out;
}

void Report::set_up_printer(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageSize(def_->page_size);
    printer.setPageOrientation(def_->orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(title());
}

void Report::render(QPrinter& printer)
{
    prepare();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty())
            throw ReportError(QStringLiteral("The file \"%1\" could not be written.").arg(printer.outputFileName()));
        throw ReportError(QStringLiteral("The printer \"%1\" could not take the report \"%2\".").arg(printer.printerName(), file_name_));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = printer.resolution() / 1440.0;
    // The pages the printer was given (all when none), and the copies it does not make
    // itself (a PDF file), painted here: whole sets when collated, else each page in turn.
    const QPageRanges ranges = printer.pageRanges();
    std::vector<const Page*> chosen;
    for (int i = 0; i < int(layout_->pages.size()); ++i)
        if (ranges.isEmpty() || ranges.contains(i + 1))
            chosen.push_back(&layout_->pages[size_t(i)]);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<const Page*> sheets;
    const bool collate = printer.collateCopies();
    for (int outer = 0; outer < (collate ? copies : int(chosen.size())); ++outer)
        for (int inner = 0; inner < (collate ? int(chosen.size()) : copies); ++inner)
            sheets.push_back(chosen[size_t(collate ? inner : outer)]);
    bool first = true;
    for (const Page* page : sheets) {
        const Page& pg = *page;
        if (!first)
            printer.newPage();
        first = false;
        painter.save();
        painter.scale(scale, scale);
        for (const Item& it : pg.items) {
            switch (it.kind) {
            case Item::Kind::Text:
                painter.setFont(it.font);
                painter.setPen(it.color);
                painter.drawText(it.r, it.flags, it.text);
                break;
            case Item::Kind::Line: {
                painter.setPen(QPen(it.color, it.width));
                painter.drawLine(it.r.topLeft(), it.r.bottomRight());
                break;
            }
            case Item::Kind::Box: {
                painter.setPen(QPen(it.color, it.width));
                painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                if (it.rounded)
                    painter.drawRoundedRect(it.r, 120, 120);
                else
                    painter.drawRect(it.r);
                painter.setBrush(Qt::NoBrush);
                break;
            }
            }
        }
        painter.restore();
    }
    painter.end();
}

void Report::export_pdf(const QString& path)
{
    prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    set_up_printer(printer);
    render(printer);
    if (!QFileInfo::exists(path))
        throw ReportError(QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

void Report::print_out()
{
    const PrintTarget target = settings().target;
    switch (target.kind) {
    case PrintTarget::Kind::NoPrinter:
        throw ReportError(QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
    case PrintTarget::Kind::PdfFile:
        QFile::remove(target.pdf_path);
        export_pdf(target.pdf_path);
        break;
    case PrintTarget::Kind::DefaultPrinter: {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw ReportError(QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
        prepare();
        QPrinter printer(info, QPrinter::HighResolution);
        if (!printer.isValid())
            throw ReportError(QStringLiteral("The printer \"%1\" could not take the report \"%2\".").arg(info.printerName(), file_name_));
        set_up_printer(printer);
        printer.setCopyCount(1);
        render(printer);
        break;
    }
    }
    ++settings().jobs;
}

// ================================================================== the application

ReportPtr Application::open_report(const QString& path)
{
    const QFileInfo fi(path);
    QFile f(path);
    if (!fi.exists() || !fi.isFile())
        throw ReportError(QStringLiteral("The report file \"%1\" is not in the reports folder %2.")
                              .arg(fi.fileName(), QDir::toNativeSeparators(fi.absolutePath())));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: %2.").arg(fi.fileName(), f.errorString()));
    ReportPtr r(new Report());
    r->file_name_ = fi.fileName();
    r->path_ = fi.absoluteFilePath();
    r->params_.report_name_ = r->file_name_;
    std::vector<ParameterField> fields;
    r->def_ = parse_definition(f.readAll(), r->file_name_, r->params_, fields);
    r->params_.fields_ = std::move(fields);
    for (ParameterField& p : r->params_.fields_)
        p.owner_ = r.get();
    return r;
}

}  // namespace orbisk::report
