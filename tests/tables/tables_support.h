#pragma once
// Helpers shared by the table order tests: the window and its boxes by name, stored orders
// as another workstation (or the counter) writes them, and a waiter's moves.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "rows.h"
#include "tables/frmTable.h"
#include "ui_driver.h"

namespace tables {

using orbisk::test::child;
// The window's boxes by name and its line boxes by row (box, combo, code, name, qty, rate,
// amt, edit, button), and tab().
using namespace orbisk::test::grid;

// "&Table", the table's name typed, Tab out of the box.
inline void pick_table(QWidget* w, const QString& table)
{
    orbisk::test::click(button(w, "cmdViewTable"));
    QComboBox* t = combo(w, "cmbPoNo");
    QVERIFY(t->isEnabled());
    QVERIFY(t->hasFocus());
    t->lineEdit()->clear();
    QTest::keyClicks(t->lineEdit(), table);
    tab();
}

// One line: the menu code into row n, on to the quantity (which adds the next row), the
// quantity, Tab to the rate, Tab on.
inline void type_line(QWidget* w, int n, const QString& item, const QString& quantity)
{
    orbisk::test::type(code(w, n), item);
    tab();
    orbisk::test::focus(qty(w, n));
    orbisk::test::type(qty(w, n), quantity);
    tab();
    tab();
}

// The visible buttons of the window, in a fixed order.
inline QStringList shown_buttons(QWidget* w)
{
    QStringList out;
    for (const char* b : {"cmdViewTable", "cmdAdd", "cmdEdit", "cmdSave", "cmdUpdate", "cmdCancel", "cmdDelete",
                          "cmdClose", "cmdDirectPrint", "cmdPrint", "cmdRetrive"})
        if (button(w, b)->isVisible())
            out << QString::fromLatin1(b);
    return out;
}

// A stored order (or, with an empty table, a counter bill) of "TOLO" in "Sales Register".
inline qint64 store_order(int doc_no, const QString& table, const QString& status,
                          const QDateTime& when = QDateTime(QDate(2026, 5, 4), QTime(13, 45)), double amount = 0)
{
    orbisk::test::Columns row{{QStringLiteral("CompanyCode"), QStringLiteral("TOLO")},
                              {QStringLiteral("RegisterName"), QStringLiteral("Sales Register")},
                              {QStringLiteral("CustName"), QStringLiteral("WALK INN")},
                              {QStringLiteral("DocNo"), doc_no},
                              {QStringLiteral("BillDate"), when},
                              {QStringLiteral("PaymentMode"), QStringLiteral("Cash")},
                              {QStringLiteral("BillAmt"), amount}};
    if (!table.isEmpty())
        row.append({QStringLiteral("SONo"), table});
    if (!status.isEmpty())
        row.append({QStringLiteral("TableStatus"), status});
    return orbisk::test::add_row(QStringLiteral("Sales_Header_Tbl"), row);
}

inline void store_line(qint64 key, const QString& sr, const QString& code, const QString& name, double q, double r)
{
    orbisk::test::add_row(QStringLiteral("Sales_Details_Tbl"),
                          {{QStringLiteral("SalesENum"), key},
                           {QStringLiteral("ProdSrNo"), sr},
                           {QStringLiteral("ProdCode"), code},
                           {QStringLiteral("ProdName"), name},
                           {QStringLiteral("ProdQty"), q},
                           {QStringLiteral("ProdRate"), r},
                           {QStringLiteral("ProdDisVal"), 0.0},
                           {QStringLiteral("ProdTaxVal"), 0.0},
                           {QStringLiteral("ProdAmt"), q * r},
                           {QStringLiteral("Narration"), QString()}});
}

// The stored lines of an order: "sr|code|name|qty|rate|amt".
inline QStringList stored_lines(qint64 key)
{
    QStringList out;
    for (const QVariantList& r : orbisk::test::rows(
             QStringLiteral("select ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, ProdAmt from Sales_Details_Tbl "
                            "where SalesENum = ? order by DetailENum"),
             {key})) {
        QStringList cells{r[0].toString(), r[1].toString(), r[2].toString()};
        for (int i = 3; i < 6; ++i)
            cells << QString::number(r[i].toDouble());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

using orbisk::test::count;

}  // namespace tables
