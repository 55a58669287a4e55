#pragma once
// Helpers shared by the sales bill tests: the window, its row boxes by name, items in the
// item master (rows.h), and a cashier's moves through a line.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "billing/frmSales.h"
#include "documents.h"
#include "fixture.h"
#include "rows.h"
#include "ui_driver.h"

namespace sales {

using orbisk::test::child;
// The bill's boxes by name and its line boxes by row (box, code, name, qty, rate, amt, edit,
// button), and tab().
using namespace orbisk::test::grid;

inline frmSales* open() { return orbisk::test::open_as<frmSales>(QStringLiteral("frmSales")); }

inline QComboBox* combo(QWidget* w, const char* array, int row)
{
    return child<QComboBox>(w, orbisk::test::el(array, row));
}

using orbisk::test::add_item;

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
