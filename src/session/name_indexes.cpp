#include "session/name_indexes.h"

#include <QLoggingCategory>

using orbisk::data::DbError;

namespace name_indexes {

const std::vector<NameIndex>& all()
{
    static const std::vector<NameIndex> v = {
        {"ux_CustomerTbl_Company_CustName", "CustomerTbl", "CompanyCode, CustName"},
        {"ux_SupplierTbl_Company_SuppName", "SupplierTbl", "CompanyCode, SuppName"},
        {"ux_EmployeeTbl_Company_EmpName", "EmployeeTbl", "CompanyCode, EmpName"},
        {"ux_CustomerProductList_ProdCode", "CustomerProductList", "ProdCode"},
        {"ux_CustomerProductList_Company_ProdName", "CustomerProductList", "CompanyCode, ProdName"},
        {"ux_ProductTypeTbl_Company_ProdType", "ProductTypeTbl", "CompanyCode, ProdType"},
        {"ux_tableTbl_Company_TableName", "tableTbl", "CompanyCode, TableName"},
        {"ux_UserTable_Company_UserName", "UserTable", "CompanyCode, UserName"},
    };
    return v;
}

QStringList make_missing(const orbisk::data::ConnectionPtr& db)
{
    QStringList not_made;
    if (!db)
        return not_made;
    for (const NameIndex& ix : all()) {
        const QString name = QString::fromLatin1(ix.name);
        try {
            if (db->has_object(name) || !db->has_object(QString::fromLatin1(ix.table)))
                continue;
            db->execute(QStringLiteral("create unique index %1 on %2 (%3)")
                            .arg(name, QString::fromLatin1(ix.table), QString::fromLatin1(ix.columns)));
        } catch (const DbError& e) {
            // Its rows hold a name twice (or the index may not be made here): the program works
            // on without it, and tries again at its next start.
            not_made << name;
            // The first line of why: what follows it on a server (its DETAIL) names the rows.
            const QString why = e.text().section(QLatin1Char('\n'), 0, 0).trimmed();
            qCWarning(lcData).noquote() << QStringLiteral("the unique index %1 was not made: %2").arg(name, why);
            // A database another program holds, or one no longer reached, answers the next
            // ones no sooner: they wait for the next start too.
            if (e.kind() == DbError::Kind::Busy || e.kind() == DbError::Kind::ConnectionLost)
                break;
        }
    }
    return not_made;
}

}  // namespace name_indexes
