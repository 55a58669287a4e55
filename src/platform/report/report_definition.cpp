// Reading a report definition (the JSON text of a CRRports file) into a Definition.
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/report/report_internal.h"

namespace orbisk::report {

using namespace detail;

void detail::bad_definition(const QString& file, const QString& why)
{
    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2.").arg(file, why));
}

namespace {

FontStyle parse_font(const QJsonValue& v, const FontStyle& base, const QString& file)
{
    FontStyle f = base;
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
    else if (type == QLatin1String("running"))
        c.kind = Control::Kind::Running;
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
    if (o.contains(QLatin1String("less")))
        split_field(o.value(QLatin1String("less")).toString(), c.less_member, c.less_column);
    const QJsonValue start = o.value(QLatin1String("start"));
    if (start.isString())
        split_field(start.toString(), c.start_member, c.start_column);
    else
        c.start_number = start.toDouble(0);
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
    if (c.kind == Control::Kind::Running && c.column.isEmpty() && c.less_column.isEmpty())
        bad_definition(file, QStringLiteral("the running total \"%1\" in %2 names no \"field\" or \"less\"").arg(c.name, where));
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

}  // namespace

std::unique_ptr<Definition> detail::parse_definition(const QByteArray& bytes, const QString& file, ParameterFields& params,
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
    def->document = root.value(QLatin1String("document")).toString().trimmed();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    def->page_size = parse_page_size(page.value(QLatin1String("size")), file);
    if (page.value(QLatin1String("orientation")).toString().toLower() == QLatin1String("landscape"))
        def->orientation = QPageLayout::Landscape;
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    def->margin_top = margins.value(QLatin1String("top")).toDouble(720);
    def->margin_bottom = margins.value(QLatin1String("bottom")).toDouble(720);
    def->margin_left = margins.value(QLatin1String("left")).toDouble(720);
    def->margin_right = margins.value(QLatin1String("right")).toDouble(720);
    def->font = parse_font(root.value(QLatin1String("font")), FontStyle{}, file);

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
        // A member without sql takes its rows from another report (Report::use_rows_of).
        if (m.name.isEmpty())
            bad_definition(file, QStringLiteral("every data member needs a name"));
        const QJsonValue rel = o.value(QLatin1String("relate"));
        if (rel.isObject()) {
            const QJsonObject pairs = rel.toObject();
            for (auto it = pairs.begin(); it != pairs.end(); ++it)
                m.relate.emplace_back(it.key(), it.value().toString());
        }
        if (def->levels.empty() && !m.relate.empty())
            bad_definition(file, QStringLiteral("the root data member \"%1\" has no parent to relate to").arg(m.name));
        def->levels.push_back(m);
        data = o.value(QLatin1String("child"));
    }

    const QJsonObject sections = root.value(QLatin1String("sections")).toObject();
    def->report_header = parse_section(sections.value(QLatin1String("reportHeader")), *def, file, QStringLiteral("the report header"));
    def->page_header = parse_section(sections.value(QLatin1String("pageHeader")), *def, file, QStringLiteral("the page header"));
    def->opening = parse_section(sections.value(QLatin1String("opening")), *def, file, QStringLiteral("the opening section"));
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
        g.by_day = o.value(QLatin1String("by")).toString().toLower() == QLatin1String("day");
        if (g.member.isEmpty() == g.field_column.isEmpty())
            bad_definition(file, QStringLiteral("a group needs either \"data\" (a data member) or \"field\""));
        const QString where = QStringLiteral("the group on %1").arg(g.member.isEmpty() ? g.field_column : g.member);
        g.header = parse_section(o.value(QLatin1String("header")), *def, file, where);
        g.footer = parse_section(o.value(QLatin1String("footer")), *def, file, where);
        def->groups.push_back(std::move(g));
    }
    return def;
}

}  // namespace orbisk::report
