// Report parameters: their declaration in a definition, the values callers give them, and
// the conversions of those values.
#include <QJsonObject>

#include "platform/report/report_internal.h"

namespace orbisk::report {

using namespace detail;

// Gives the wording used in messages to the user, not the keyword of a definition: DateTime reads
// "date and time" here, while read() expects "datetime". A value outside the enumeration gives an
// empty text.
QString detail::type_name(ParameterField::Type t)
{
    switch (t) {
    case ParameterField::Type::Text: return QStringLiteral("text");
    case ParameterField::Type::Number: return QStringLiteral("number");
    case ParameterField::Type::Date: return QStringLiteral("date");
    case ParameterField::Type::DateTime: return QStringLiteral("date and time");
    }
    return {};
}

// Bool is not counted as a number, so in add_current_value a true goes the way of text, does not
// parse as a number and is refused.
bool detail::is_number(const QVariant& v)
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

// Tries the formats in order and returns the first that fits the whole trimmed text, or an invalid
// QDateTime when none does. Slashed dates are read day first: "05/03/2024" is 5 March. "2024-03-05
// 14:30" fails the first three formats and fits the fourth.
QDateTime detail::text_to_datetime(const QString& s)
{
    const QString t = s.trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                          "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    // A date alone becomes the first moment of that day in local time, which is not midnight where
    // a clock change skips it. The last format takes days and months without a leading zero, as in
    // "5/3/2024".
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d.startOfDay();
    }
    return {};
}

// ================================================================== parameters

void ParameterFactory::read(const QJsonArray& list, const QString& file, std::vector<ParameterField>& fields)
{
    int pos = 0;
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        ParameterField p;
        p.name_ = o.value(QLatin1String("name")).toString();
        // The position in this message is pos + 1 because pos is raised only once the entry has
        // passed its checks.
        if (p.name_.isEmpty())
            bad_definition(file, QStringLiteral("parameter %1 has no name").arg(pos + 1));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != QLatin1String("name") && it.key() != QLatin1String("type") && it.key() != QLatin1String("default"))
                bad_definition(file, QStringLiteral("the parameter \"%1\" has the unknown key \"%2\"").arg(p.name_, it.key()));
        // Names are compared without regard to case because get_item_by_name looks them up that
        // way and returns the first match; a second "Year" beside "year" could not be reached by
        // name.
        for (const ParameterField& other : fields)
            if (other.name_.compare(p.name_, Qt::CaseInsensitive) == 0)
                bad_definition(file, QStringLiteral("the parameter \"%1\" is declared twice").arg(p.name_));
        // A missing type, or one that is not a JSON string, means text. Case is ignored, so "Date"
        // and "date" are the same.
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
            // The default is stored as the JSON value gives it; the conversions of
            // add_current_value apply to values that callers set.
            p.default_ = o.value(QLatin1String("default")).toVariant();
        }
        fields.push_back(p);
    }
}


// The flag decides, not the value: a parameter explicitly set to null yields null and does not
// fall back to its default.
QVariant ParameterField::current_value() const { return has_value_ ? value_ : default_; }

// Converts the value to the parameter's type before storing anything, so a refused value throws
// and leaves the earlier one in force. Without an owner the message carries an empty report name.
void ParameterField::add_current_value(const QVariant& value)
{
    const QString report = owner_ ? owner_->file_name() : QString();
    auto refuse = [&] {
        throw ReportError(QStringLiteral("The value \"%1\" does not suit the parameter \"%2\" of the report \"%3\", which takes a %4.")
                              .arg(value.toString(), name_, report, type_name(type_)));
    };
    QVariant v;
    // Null suits every type and counts as a value given.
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
            // A Date parameter drops the time of day: "2024-03-05 14:30" is stored as the date
            // 2024-03-05. Values of other types than date, date and time or text left dt invalid
            // and were refused above.
            v = type_ == Type::Date ? QVariant(dt.date()) : QVariant(dt);
            break;
        }
        }
    }
    value_ = v;
    has_value_ = true;
    // The owner is told on every accepted value, even one equal to the value before.
    if (owner_)
        owner_->data_stale();
}

// Positions count from 1, as read() numbers them, so item(1) is fields_[0] and item(0) throws.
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

}  // namespace orbisk::report
