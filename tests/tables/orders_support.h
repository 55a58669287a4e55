#pragma once
// What the order window tests share: rows arranged as the users would have stored them, and
// the window's controls by name.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "documents.h"
#include "fixture.h"
#include "rows.h"
#include "ui_driver.h"

namespace orders_test {

using orbisk::test::add_item;
using orbisk::test::count;
using orbisk::test::el;
using orbisk::test::items;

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
    return orbisk::test::shown_buttons(w, {"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose",
                                           "cmdRetrive", "cmdSearch", "cmdPrint"});
}

}  // namespace orders_test
