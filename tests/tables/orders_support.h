#pragma once
// What the order window tests share: rows arranged as the users would have stored them, and
// the window's controls by name.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "fixture.h"
#include "ui_driver.h"

namespace orders_test {

inline QString el(const char* base, int n) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(n); }

inline int count(const QString& table) { return orbisk::test::scalar("select count(*) from " + table).toInt(); }

inline void add_item(const QString& code, const QString& name, double mrp, const QString& company = "TOLO")
{
    orbisk::test::insert(QStringLiteral("CustomerProductList"), {"ProdCode", "ProdName", "MRP", "CompanyCode"},
                         {code, name, mrp, company});
}

inline void add_company(const QString& code = "TOLO")
{
    orbisk::test::insert(QStringLiteral("CompanyTbl"), {"CompanyCode", "CompanyName"}, {code, "Test Shop"});
}

// The lines of an order as stored, "sr|name|code|qty|rate|amount", in the order written.
inline QStringList stored_lines(const QString& table, const QString& key_column, qint64 key)
{
    QStringList out;
    for (const auto& r : orbisk::test::rows(QStringLiteral("select ProdSrNo, ProdName, ProdCode, ProdQty, ProdRate, ProdAmt "
                                                           "from %1 where %2 = ? order by DetailENum")
                                                .arg(table, key_column),
                                            {key})) {
        QStringList f;
        for (int i = 0; i < r.size(); ++i)
            f << (i >= 3 ? QString::number(r[i].toDouble()) : r[i].toString());
        out << f.join('|');
    }
    return out;
}

// The buttons of the window that are shown, in the given order.
inline QStringList shown_buttons(QWidget* w)
{
    QStringList out;
    for (const char* n : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose", "cmdRetrive",
                          "cmdSearch", "cmdPrint"})
        if (orbisk::test::child<QPushButton>(w, n)->isVisibleTo(w))
            out << QString::fromLatin1(n);
    return out;
}

inline QStringList items(QComboBox* b)
{
    QStringList l;
    for (int i = 0; i < b->count(); ++i)
        l << b->itemText(i);
    return l;
}

}  // namespace orders_test
