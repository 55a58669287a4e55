#pragma once
// Helpers shared by the sales bill tests: the window, its row boxes by name, items in the
// item master (rows.h), and a cashier's moves through a line.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "billing/frmSales.h"
#include "fixture.h"
#include "rows.h"
#include "ui_driver.h"

namespace sales {

using orbisk::test::child;

inline frmSales* open() { return orbisk::test::open_as<frmSales>(QStringLiteral("frmSales")); }

inline QLineEdit* box(QWidget* w, const char* array, int row)
{
    return child<QLineEdit>(w, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row));
}
inline QComboBox* combo(QWidget* w, const char* array, int row)
{
    return child<QComboBox>(w, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row));
}
inline QComboBox* code(QWidget* w, int row) { return combo(w, "cmbProdCode", row); }
inline QComboBox* name(QWidget* w, int row) { return combo(w, "cmbProdName", row); }
inline QLineEdit* qty(QWidget* w, int row) { return box(w, "txtProdQty", row); }
inline QLineEdit* rate(QWidget* w, int row) { return box(w, "txtProdRate", row); }
inline QLineEdit* amt(QWidget* w, int row) { return box(w, "txtProdAmt", row); }
inline QLineEdit* edit(QWidget* w, const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
inline QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }

using orbisk::test::add_item;

// Tab from the control that has the focus, as the cashier does.
inline void tab()
{
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, Qt::Key_Tab);
    orbisk::test::settle();
}

// One line as a cashier types it: the barcode (or, with by_name, the item name) into row n,
// Tab on to the quantity (which adds the next row), the quantity, Tab to the rate, Tab on.
inline void type_line(QWidget* w, int n, const QString& item, const QString& quantity, bool by_name = false)
{
    if (by_name) {
        orbisk::test::type(name(w, n), item);
    } else {
        orbisk::test::type(code(w, n), item);
        tab();  // to the name box: the barcode is looked up
    }
    orbisk::test::focus(qty(w, n));  // leaving the name box looks the name up
    orbisk::test::type(qty(w, n), quantity);
    tab();  // to the rate
    tab();  // on: the focus flows to the next row's code box
}

}  // namespace sales
