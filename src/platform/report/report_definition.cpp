// Reading a report definition (the JSON text of a CRRports file) into a Definition.
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/report/report_internal.h"

namespace orbisk::report {

using namespace detail;

// Throws on each call, so the parsers below use it as an early exit and need no return value or
// fallback after it. The whole parse stops at the first problem found. Both texts go into one arg
// call, which fills the two places in a single pass, so a "%2" inside a file name is left as it
// is.
void detail::bad_definition(const QString& file, const QString& why)
{
    throw ReportError(QStringLiteral("The report file \"%1\" cannot be used: %2.").arg(file, why));
}

namespace {

// The format this program reads; a definition says it in its "format" key.
const QString kFormat = QStringLiteral("orbisk-report 1");

// Every key of a definition's object must be one the format knows: a misspelt key would
// otherwise fall back to its default without a word.
void check_keys(const QJsonObject& o, std::initializer_list<const char*> known, const QString& file, const QString& where)
{
    // The comparison is exact, letter case included: "pageheader" is refused where "pageHeader" is
    // known. This differs from the values checked by choice, which may be written in either case.
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool found = false;
        for (const char* k : known)
            if (it.key() == QLatin1String(k)) {
                found = true;
                break;
            }
        if (!found)
            bad_definition(file, QStringLiteral("%1 has the unknown key \"%2\"").arg(where, it.key()));
    }
}

// Stricter than QJsonValue::toObject, which turns a value of the wrong type into an empty object.
// Here a list or a number in place of an object stops the parse with a message naming the place.
QJsonObject object_of(const QJsonValue& v, const QString& file, const QString& where)
{
    if (!v.isObject())
        bad_definition(file, QStringLiteral("%1 is not an object ({ … })").arg(where));
    return v.toObject();
}

// One of the texts a key allows (letter case ignored), or its default when absent.
QString choice(const QJsonObject& o, const char* key, const QStringList& allowed, const QString& file, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // An empty result means the key was absent or null. Callers rely on this: they compare the
    // result with the texts they act on and otherwise leave the setting as it was.
    if (v.isUndefined() || v.isNull())
        return QString();
    const QString t = v.toString().toLower();
    // A number or a boolean converts to an empty text, so the type is tested as well as the list.
    // The message shows the value as JSON by wrapping it in an array and cutting off the brackets:
    // 5 becomes [5] and then 5, and a text keeps its quotes.
    if (!v.isString() || !allowed.contains(t))
        bad_definition(file, QStringLiteral("%1 has \"%2\": %3, which is not one of %4")
                                 .arg(where, QLatin1String(key),
                                      QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                                      allowed.join(QStringLiteral(", "))));
    return t;
}

// Turns an object such as {"Total": "decimal"} into pairs of column name and kind. An absent or
// null value gives an empty list, while an unknown kind is an error. The pairs come out in the key
// order of QJsonObject, which is sorted, not in the order written in the file.
ColumnKinds parse_columns(const QJsonValue& v, const QString& file, const QString& where)
{
    ColumnKinds out;
    if (v.isUndefined() || v.isNull())
        return out;
    const QJsonObject o = object_of(v, file, QStringLiteral("the \"columns\" of %1").arg(where));
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString kind = it.value().toString().toLower();
        ColumnKind k;
        if (kind == QLatin1String("decimal"))
            k = ColumnKind::Decimal;
        else if (kind == QLatin1String("text"))
            k = ColumnKind::Text;
        else if (kind == QLatin1String("date"))
            k = ColumnKind::Date;
        else if (kind == QLatin1String("datetime"))
            k = ColumnKind::DateTime;
        else
            bad_definition(file, QStringLiteral("%1 declares the column \"%2\" as \"%3\", which is not one of decimal, text, date, datetime")
                                     .arg(where, it.key(), it.value().toString()));
        out.emplace_back(it.key(), k);
    }
    return out;
}

// Accepts a short text or an object, and the two treat base differently. The text form sets the
// family, the size and all three flags, so over a bold base "Arial 9" is not bold. The object form
// changes just the keys it contains, so {"size": 9} stays bold and keeps the family. An absent
// value returns base unchanged.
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
        // The captured flags can hold no words but bold, italic and underline, so a plain
        // substring test is enough. A flag that is not listed becomes false, whatever base had.
        f.bold = flags.contains(QLatin1String("bold"));
        f.italic = flags.contains(QLatin1String("italic"));
        f.underline = flags.contains(QLatin1String("underline"));
        return f;
    }
    const QJsonObject o = object_of(v, file, QStringLiteral("a font"));
    check_keys(o, {"family", "size", "bold", "italic", "underline"}, file, QStringLiteral("a font"));
    if (o.contains(QLatin1String("family")))
        f.family = o.value(QLatin1String("family")).toString();
    // A size that is not a number keeps the inherited one, because f.size is passed as the
    // default.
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

// The fallback stands for an absent or null value only; a text that QColor cannot read is an error
// and does not turn into the fallback.
QColor parse_color(const QJsonValue& v, const QColor& fallback, const QString& file)
{
    if (v.isUndefined() || v.isNull())
        return fallback;
    const QColor c = QColor::fromString(v.toString());
    if (!c.isValid())
        bad_definition(file, QStringLiteral("\"%1\" is not a colour").arg(v.toString()));
    return c;
}

// Splits at the first dot: "Orders.Total" gives the member Orders and the column Total, and
// "A.B.C" gives A and "B.C". Without a dot the member is cleared, so a caller can tell a bare
// column from a qualified one.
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

// Builds one control and refuses combinations that lack what their kind needs. def must already
// hold its font, since that is the base for the control's own. An array element that is not an
// object arrives here as an empty object and fails on its missing type.
Control parse_control(const QJsonObject& o, const Definition& def, const QString& file, const QString& where)
{
    Control c;
    const QString type = o.value(QLatin1String("type")).toString().toLower();
    const QString name = o.value(QLatin1String("name")).toString();
    // Names the control for the messages below; one without a name is described by its type, as in
    // "a label in the detail".
    const QString what = name.isEmpty() ? QStringLiteral("a %1 in %2").arg(type.isEmpty() ? QStringLiteral("control") : type, where)
                                        : QStringLiteral("the control \"%1\" in %2").arg(name, where);
    check_keys(o,
               {"type", "name", "at", "text", "field", "data", "param", "less", "start", "font", "color", "align", "wrap", "grow",
                "format", "decimals", "pattern", "blankWhenZero", "continued", "rounded", "lineWidth", "fill"},
               file, what);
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
    // A missing "at", or one that is not a list, reads as an empty array and is refused here too,
    // so the four index accesses that follow stay in range.
    if (at.size() != 4)
        bad_definition(file, QStringLiteral("the control \"%1\" in %2 needs \"at\": [left, top, width, height]")
                                 .arg(c.name.isEmpty() ? type : c.name, where));
    c.at = QRectF(at[0].toDouble(), at[1].toDouble(), at[2].toDouble(), at[3].toDouble());
    c.text = o.value(QLatin1String("text")).toString();
    if (o.contains(QLatin1String("field")))
        split_field(o.value(QLatin1String("field")).toString(), c.member, c.column);
    // Read after "field" so that it wins over the member given there: "field": "Orders.Total" with
    // "data": "Lines" ends as member Lines and column Total. It also lets a control name a member
    // without any column.
    if (o.contains(QLatin1String("data")))
        c.member = o.value(QLatin1String("data")).toString();
    c.param = o.value(QLatin1String("param")).toString();
    if (o.contains(QLatin1String("less")))
        split_field(o.value(QLatin1String("less")).toString(), c.less_member, c.less_column);
    // A text is a reference to a column that supplies the starting value; anything else is read as
    // a number, with 0 when the key is absent.
    const QJsonValue start = o.value(QLatin1String("start"));
    if (start.isString())
        split_field(start.toString(), c.start_member, c.start_column);
    else
        c.start_number = start.toDouble(0);
    c.font = parse_font(o.value(QLatin1String("font")), def.font, file);
    c.color = parse_color(o.value(QLatin1String("color")), Qt::black, file);
    // Both spellings of centre are accepted and lead to the same alignment. For "left" or an
    // absent key, c.align keeps the value that Control gives it.
    const QString align = choice(o, "align", {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("centre"), QStringLiteral("right")},
                                 file, what);
    if (align == QLatin1String("center") || align == QLatin1String("centre"))
        c.align = Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        c.align = Qt::AlignRight;
    // Growing implies wrapping, so "grow": true sets both flags even when "wrap" is false or
    // absent.
    c.wrap = o.value(QLatin1String("wrap")).toBool() || o.value(QLatin1String("grow")).toBool();
    c.grow = o.value(QLatin1String("grow")).toBool();
    c.format = choice(o, "format",
                      {QStringLiteral("text"), QStringLiteral("number"), QStringLiteral("fixed"), QStringLiteral("date"), QStringLiteral("datetime")},
                      file, what);
    c.decimals = o.value(QLatin1String("decimals")).toInt(2);
    c.pattern = o.value(QLatin1String("pattern")).toString();
    c.blank_when_zero = o.value(QLatin1String("blankWhenZero")).toBool();
    c.continued = o.value(QLatin1String("continued")).toBool();
    c.rounded = o.value(QLatin1String("rounded")).toBool();
    c.line_width = o.value(QLatin1String("lineWidth")).toDouble(15);
    // The fallback is an invalid QColor, so a control without a fill can be told from one filled
    // with a real colour by isValid.
    c.fill = parse_color(o.value(QLatin1String("fill")), QColor(), file);

    // The needs differ by kind, so these checks come after all the references are read. A field
    // may take its value from a column or a parameter, a running total may have just a "less"
    // column, and a sum must have a column. A count passes without one.
    if (c.kind == Control::Kind::Field && c.column.isEmpty() && c.param.isEmpty())
        bad_definition(file, QStringLiteral("the field \"%1\" in %2 names no \"field\" or \"param\"").arg(c.name, where));
    if (c.kind == Control::Kind::Running && c.column.isEmpty() && c.less_column.isEmpty())
        bad_definition(file, QStringLiteral("the running total \"%1\" in %2 names no \"field\" or \"less\"").arg(c.name, where));
    if (c.kind == Control::Kind::Sum && c.column.isEmpty())
        bad_definition(file, QStringLiteral("the sum \"%1\" in %2 names no \"field\"").arg(c.name, where));
    return c;
}

// Reads one band with its controls, in file order. An absent or null value returns a default
// Section before present is set, while an empty object {} does count as present, with height 0 and
// no controls.
Section parse_section(const QJsonValue& v, const Definition& def, const QString& file, const QString& where)
{
    Section s;
    if (v.isUndefined() || v.isNull())
        return s;
    const QJsonObject o = object_of(v, file, where);
    // The "data" key is accepted here but not stored in the Section; parse_definition reads it
    // from the JSON itself for the detail.
    check_keys(o, {"name", "height", "data", "pageBreakAfter", "keepTogether", "controls"}, file, where);
    s.present = true;
    s.height = o.value(QLatin1String("height")).toDouble(0);
    s.page_break_after = o.value(QLatin1String("pageBreakAfter")).toBool();
    for (const QJsonValue& c : o.value(QLatin1String("controls")).toArray())
        s.controls.push_back(parse_control(c.toObject(), def, file, where));
    return s;
}

// Takes either a name or an object with a width and a height. An absent size means A4. The
// function ends in a throw, so an unknown name has no result.
QPageSize parse_page_size(const QJsonValue& v, const QString& file)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        check_keys(o, {"width", "height"}, file, QStringLiteral("the page size"));
        const double w = o.value(QLatin1String("width")).toDouble();
        const double h = o.value(QLatin1String("height")).toDouble();
        // Missing or non-numeric sizes read as 0 and are refused by the same test as negative
        // ones.
        if (w <= 0 || h <= 0)
            bad_definition(file, QStringLiteral("the page size needs a width and a height in twips"));
        // A twip is a twentieth of a point, hence the division: 12240 by 15840 twips become 612 by
        // 792 points. ExactMatch keeps a custom size that is merely close to a standard one from
        // being replaced by it.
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

// Parses the whole text or throws; the caller owns the result and never gets a half-filled
// Definition, because the unique_ptr frees it on a throw. The order of steps matters: the font
// comes before the sections and groups that inherit it, and the data levels come before the
// default for the detail member.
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
    const QJsonValue format = root.value(QLatin1String("format"));
    // The format is tested in two steps to give two messages: JSON of another sort fails on the
    // prefix, while "orbisk-report 2" passes it and is reported as a format this program does not
    // read. Both come before the key check, so a definition in another format is refused for its
    // format and not for a key unknown here.
    if (!format.toString().startsWith(QLatin1String("orbisk-report")))
        bad_definition(file, QStringLiteral("it does not say \"format\": \"%1\"").arg(kFormat));
    if (format.toString() != kFormat)
        bad_definition(file, QStringLiteral("it is written in the format \"%1\", and this program reads \"%2\"").arg(format.toString(), kFormat));
    // The designer layouts carry their designed names beside the definition (see the README).
    check_keys(root,
               {"format", "title", "document", "page", "font", "parameters", "lookups", "data", "groups", "sections", "dataSource",
                "dataMember", "caption", "designer", "reportWidth"},
               file, QStringLiteral("the definition"));

    auto def = std::make_unique<Definition>();
    def->title = root.value(QLatin1String("title")).toString();
    def->document = root.value(QLatin1String("document")).toString().trimmed();
    // A missing page or margins object reads as empty, so each setting falls back separately: A4
    // for the size and 720 for each margin not given.
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    check_keys(page, {"size", "orientation", "margins"}, file, QStringLiteral("the page"));
    def->page_size = parse_page_size(page.value(QLatin1String("size")), file);
    // Only "landscape" changes anything; "portrait" or an absent key leaves the orientation that
    // Definition starts with.
    if (choice(page, "orientation", {QStringLiteral("portrait"), QStringLiteral("landscape")}, file, QStringLiteral("the page")) ==
        QLatin1String("landscape"))
        def->orientation = QPageLayout::Landscape;
    const QJsonObject margins = page.value(QLatin1String("margins")).toObject();
    check_keys(margins, {"top", "bottom", "left", "right"}, file, QStringLiteral("the page margins"));
    def->margin_top = margins.value(QLatin1String("top")).toDouble(720);
    def->margin_bottom = margins.value(QLatin1String("bottom")).toDouble(720);
    def->margin_left = margins.value(QLatin1String("left")).toDouble(720);
    def->margin_right = margins.value(QLatin1String("right")).toDouble(720);
    // Must be set before any section is parsed, since parse_control passes def.font as the base of
    // each control's font. A control that gives just a size then keeps this family and these
    // flags.
    def->font = parse_font(root.value(QLatin1String("font")), FontStyle{}, file);

    Q_UNUSED(params);
    ParameterFactory::read(root.value(QLatin1String("parameters")).toArray(), file, fields);

    for (const QJsonValue& v : root.value(QLatin1String("lookups")).toArray()) {
        const QJsonObject o = object_of(v, file, QStringLiteral("a lookup"));
        Lookup l{o.value(QLatin1String("name")).toString(), o.value(QLatin1String("sql")).toString(), {}};
        const QString where = QStringLiteral("the lookup \"%1\"").arg(l.name);
        check_keys(o, {"name", "sql", "columns"}, file, where);
        // A lookup needs its own sql, unlike a data member, where an empty one is allowed.
        if (l.name.isEmpty() || l.sql.isEmpty())
            bad_definition(file, QStringLiteral("a lookup needs a name and its sql"));
        l.columns = parse_columns(o.value(QLatin1String("columns")), file, where);
        def->lookups.push_back(l);
    }

    // The data tree: the root member and, nested under "child", one member per level.
    QJsonValue data = root.value(QLatin1String("data"));
    // Follows the chain of "child" objects downwards, so levels runs from the root at the front to
    // the deepest member at the back. Orders with the child Lines gives [Orders, Lines]. The walk
    // ends at the first member whose child is absent or is not an object.
    while (data.isObject()) {
        const QJsonObject o = data.toObject();
        DataMember m;
        m.name = o.value(QLatin1String("name")).toString();
        m.sql = o.value(QLatin1String("sql")).toString();
        const QString where = QStringLiteral("the data member \"%1\"").arg(m.name);
        check_keys(o, {"name", "sql", "relate", "columns", "child"}, file, where);
        m.columns = parse_columns(o.value(QLatin1String("columns")), file, where);
        // A member without sql takes its rows from another report (Report::use_rows_of).
        if (m.name.isEmpty())
            bad_definition(file, QStringLiteral("every data member needs a name"));
        const QJsonValue rel = o.value(QLatin1String("relate"));
        if (rel.isObject()) {
            const QJsonObject pairs = rel.toObject();
            // Several pairs may be given, and all of them are kept, in the sorted key order of the
            // JSON object.
            for (auto it = pairs.begin(); it != pairs.end(); ++it)
                m.relate.emplace_back(it.key(), it.value().toString());
        }
        // levels is still empty only while the root is being read, because a member is added after
        // its checks. That makes this test a test for the root.
        if (def->levels.empty() && !m.relate.empty())
            bad_definition(file, QStringLiteral("the root data member \"%1\" has no parent to relate to").arg(m.name));
        def->levels.push_back(m);
        data = o.value(QLatin1String("child"));
    }

    const QJsonObject sections = root.value(QLatin1String("sections")).toObject();
    check_keys(sections, {"reportHeader", "pageHeader", "opening", "detail", "pageFooter", "reportFooter"}, file,
               QStringLiteral("the sections"));
    // A section missing from the object is passed on as an undefined value and comes back as a
    // default Section, so no section is compulsory.
    def->report_header = parse_section(sections.value(QLatin1String("reportHeader")), *def, file, QStringLiteral("the report header"));
    def->page_header = parse_section(sections.value(QLatin1String("pageHeader")), *def, file, QStringLiteral("the page header"));
    def->opening = parse_section(sections.value(QLatin1String("opening")), *def, file, QStringLiteral("the opening section"));
    def->detail = parse_section(sections.value(QLatin1String("detail")), *def, file, QStringLiteral("the detail"));
    def->page_footer = parse_section(sections.value(QLatin1String("pageFooter")), *def, file, QStringLiteral("the page footer"));
    def->report_footer = parse_section(sections.value(QLatin1String("reportFooter")), *def, file, QStringLiteral("the report footer"));
    // An explicit "data" on the detail wins; otherwise the deepest level is used, so with levels
    // [Orders, Lines] the detail runs on Lines. Without any data levels the name stays empty.
    def->detail_member = sections.value(QLatin1String("detail")).toObject().value(QLatin1String("data")).toString();
    if (def->detail_member.isEmpty() && !def->levels.empty())
        def->detail_member = def->levels.back().name;

    // Groups are kept in file order.
    for (const QJsonValue& v : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = object_of(v, file, QStringLiteral("a group"));
        Group g;
        g.member = o.value(QLatin1String("data")).toString();
        if (o.contains(QLatin1String("field")))
            split_field(o.value(QLatin1String("field")).toString(), g.field_member, g.field_column);
        const QString where = QStringLiteral("the group on %1").arg(g.member.isEmpty() ? g.field_column : g.member);
        check_keys(o, {"data", "field", "by", "header", "repeatHeader", "footer"}, file, where);
        g.by_day = choice(o, "by", {QStringLiteral("day")}, file, where) == QLatin1String("day");
        // The two sides are equal when both keys are given and when neither is, so one comparison
        // refuses both cases. A reference such as "Orders.Day" passes, because its member goes to
        // field_member and g.member stays empty.
        if (g.member.isEmpty() == g.field_column.isEmpty())
            bad_definition(file, QStringLiteral("a group needs either \"data\" (a data member) or \"field\""));
        g.header = parse_section(o.value(QLatin1String("header")), *def, file, QStringLiteral("the header of %1").arg(where));
        g.repeat_header = parse_section(o.value(QLatin1String("repeatHeader")), *def, file,
                                        QStringLiteral("the repeated header of %1").arg(where));
        g.footer = parse_section(o.value(QLatin1String("footer")), *def, file, QStringLiteral("the footer of %1").arg(where));
        def->groups.push_back(std::move(g));
    }
    return def;
}

}  // namespace orbisk::report
