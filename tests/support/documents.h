#pragma once
// What the tests of the document windows (bills, orders, estimates) share: a window's controls
// by name, the boxes of a line grid by row, the entries of a list box, the rows of a table.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <initializer_list>

#include "fixture.h"
#include "ui_driver.h"

namespace orbisk::test {

// The name of one box of a line grid: "txtProdQty(3)".
inline QString el(const QString& base, int n) { return QStringLiteral("%1(%2)").arg(base).arg(n); }
inline QString el(const char* base, int n) { return el(QLatin1String(base), n); }

// The rows stored in the table.
inline int count(const QString& table) { return scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

// The entries of a list box, in their order.
inline QStringList items(QComboBox* b)
{
    QStringList l;
    for (int i = 0; i < b->count(); ++i)
        l << b->itemText(i);
    return l;
}

// Those of the named buttons of the window that are shown, in the order given.
inline QStringList shown_buttons(QWidget* w, std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        if (child<QPushButton>(w, QString::fromLatin1(n))->isVisibleTo(w))
            out << QString::fromLatin1(n);
    return out;
}

// A window's controls by name and the boxes of its line grid by row, as free functions; a
// folder's helpers take them in with `using namespace orbisk::test::grid`.
namespace grid {
inline QLineEdit* edit(QWidget* w, const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
inline QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, QString::fromLatin1(name)); }
inline QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
inline QLineEdit* box(QWidget* w, const char* array, int row) { return child<QLineEdit>(w, el(array, row)); }
inline QComboBox* code(QWidget* w, int row) { return child<QComboBox>(w, el("cmbProdCode", row)); }
inline QComboBox* name(QWidget* w, int row) { return child<QComboBox>(w, el("cmbProdName", row)); }
inline QLineEdit* qty(QWidget* w, int row) { return box(w, "txtProdQty", row); }
inline QLineEdit* rate(QWidget* w, int row) { return box(w, "txtProdRate", row); }
inline QLineEdit* amt(QWidget* w, int row) { return box(w, "txtProdAmt", row); }

// Tab from the control that has the focus, as the user does.
inline void tab()
{
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, Qt::Key_Tab);
    settle();
}
}  // namespace grid

// The controls of the window under test (w), by name; a test class takes it as a second base.
template <class Window>
struct Controls {
    Window* w = nullptr;

    template <class T = QWidget>
    T* c(const QString& name)
    {
        return child<T>(w, name);
    }
    QLineEdit* box(const QString& name) { return c<QLineEdit>(name); }
    QLineEdit* box(const char* base, int n) { return c<QLineEdit>(el(base, n)); }
    QComboBox* combo(const char* base, int n) { return c<QComboBox>(el(base, n)); }
    QPushButton* button(const QString& name) { return c<QPushButton>(name); }
};

}  // namespace orbisk::test
