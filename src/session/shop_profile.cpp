/*
 * Carries the shop's profile from environment variables to its CompanyTbl row and back out of the
 * table, checking it before it is stored. The items() table drives all of it: columns, variables,
 * labels and limits come from there. A Profile is a bare list of strings matched to that table by
 * position, so whatever fills one must add a value for every item in the same order. write calls
 * problems itself and refuses a profile that has any.
 */
#include "session/shop_profile.h"

namespace shop_profile {

// An item added here also enters the reading, the checks and the SQL of write, so its column must
// exist in CompanyTbl.
const std::vector<Item>& items()
{
    // The lengths are the columns' declared sizes.
    static const std::vector<Item> list = {
        {"Companyname", "ORBISK_SHOP_NAME", "Shop name", 100, true},
        {"CompanyAddress", "ORBISK_SHOP_ADDRESS", "Address", 255, true},
        {"PhoneNo", "ORBISK_SHOP_PHONE", "Phone No.", 50, true},
        {"MobileNo", "ORBISK_SHOP_MOBILE", "Mobile No.", 50, false},
        {"FaxNo", "ORBISK_SHOP_FAX", "Fax No.", 50, false},
        {"EmailId", "ORBISK_SHOP_EMAIL", "Email", 100, false},
        {"WebSite", "ORBISK_SHOP_WEBSITE", "Web site", 100, false},
        {"VatNo", "ORBISK_SHOP_VAT_NO", "VAT No.", 50, false},
        {"TinNo", "ORBISK_SHOP_TIN_NO", "CST TIN No.", 50, false},
        {"STNo", "ORBISK_SHOP_ST_NO", "Sales tax registration No.", 50, false},
    };
    return list;
}

QString Profile::value(const char* column) const
{
    const auto& list = items();
    // Finds the position by column name. An unknown column, or a list shorter than items(), gives
    // an empty string rather than an error.
    for (size_t i = 0; i < list.size(); ++i)
        if (qstrcmp(list[i].column, column) == 0)
            return values.value(int(i));
    return {};
}

bool Profile::empty() const
{
    for (const QString& v : values)
        if (!v.trimmed().isEmpty())
            return false;
    return true;
}

bool Profile::is_sample() const
{
    // Both values must match, so a shop that has changed either its name or its email no longer
    // counts as the sample.
    return value("Companyname") == QLatin1String("Orbisk Demo Store") &&
           value("EmailId") == QLatin1String("store@orbisk.example");
}

std::optional<Profile> read(const orbisk::data::ConnectionPtr& db, const QString& company)
{
    orbisk::data::Recordset rs;
    // If a company has several rows, the one with the lowest EntryNo is read, the same row that
    // write updates.
    rs.open(QStringLiteral("select * from CompanyTbl where CompanyCode = ? order by EntryNo"), db, {company});
    if (rs.eof())
        return std::nullopt;
    Profile p;
    for (const Item& it : items())
        p.values << rs.text(QString::fromLatin1(it.column));
    return p;
}

QStringList problems(const Profile& p)
{
    QStringList out;
    const auto& list = items();
    for (size_t i = 0; i < list.size(); ++i) {
        const Item& it = list[i];
        const QString v = p.values.value(int(i));
        // An item gets one message at most, and a value of exactly max_length passes: 50
        // characters are fine for PhoneNo, 51 are not.
        if (it.required && v.trimmed().isEmpty())
            out << QStringLiteral("%1 (%2) is missing").arg(QString::fromLatin1(it.label), QString::fromLatin1(it.variable));
        else if (v.size() > it.max_length)
            out << QStringLiteral("%1 (%2) is longer than %3 characters")
                       .arg(QString::fromLatin1(it.label), QString::fromLatin1(it.variable))
                       .arg(it.max_length);
    }
    return out;
}

std::optional<Profile> from_environment(const QProcessEnvironment& env, QStringList* problems_found)
{
    Profile p;
    bool any = false;
    for (const Item& it : items()) {
        const QString name = QString::fromLatin1(it.variable);
        // A variable that is set but empty still counts as given, so the result is then a profile
        // with problems rather than nothing.
        any = any || env.contains(name);
        p.values << env.value(name).trimmed();
    }
    if (!any)
        return std::nullopt;
    if (problems_found)
        *problems_found = problems(p);
    return p;
}

void write(const orbisk::data::ConnectionPtr& db, const Profile& p, const QString& company)
{
    // Checked before the transaction begins, so a refused profile reaches no SQL.
    const QStringList bad = problems(p);
    if (!bad.isEmpty())
        throw orbisk::data::DbError(bad.join(QStringLiteral("; ")));
    QStringList columns;
    QVariantList values;
    const auto& list = items();
    for (size_t i = 0; i < list.size(); ++i) {
        columns << QString::fromLatin1(list[i].column);
        const QString v = p.values.value(int(i)).trimmed();
        // An item left blank is stored as NULL, which on an update also clears the column's former
        // value.
        values << (v.isEmpty() ? QVariant() : QVariant(v));
    }
    orbisk::data::Transaction tx(db);
    // min() over no rows still returns one row holding NULL, so a null key means that the company
    // has no row yet.
    const QVariant key =
        db->scalar(QStringLiteral("select min(EntryNo) from CompanyTbl where CompanyCode = ?"), {company});
    if (key.isNull() || !key.isValid()) {
        columns.prepend(QStringLiteral("CompanyCode"));
        values.prepend(company);
        db->insert(QStringLiteral("CompanyTbl"), columns, values);
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        // The key goes last because its placeholder stands after those of the set list: ten items
        // make ten values, and the key is the eleventh.
        values << key;
        db->execute(QStringLiteral("update CompanyTbl set %1 where EntryNo = ?").arg(sets.join(QStringLiteral(", "))),
                    values);
    }
    tx.commit();
}

}  // namespace shop_profile
