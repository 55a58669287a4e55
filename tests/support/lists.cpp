#include "lists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTreeWidget>
#include <QtTest>
#include <stdexcept>

#include "fixture.h"
#include "ui_driver.h"

namespace orbisk::test {

QWidget* open_at_rest(const QString& window)
{
    QWidget* w = open(window);
    focus(child<QAbstractButton>(w, QStringLiteral("cmdClose")));
    messages().clear();
    return w;
}

void activate(QWidget* w)
{
    QWidget* top = w->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    settle();
}

QStringList list_texts(QTreeWidget* list, int column)
{
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        t << list->topLevelItem(i)->text(column);
    return t;
}

void click_entry(QTreeWidget* list, const QString& text)
{
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < list->topLevelItemCount() && !found; ++i)
        if (list->topLevelItem(i)->text(0) == text)
            found = list->topLevelItem(i);
    if (!found)
        throw std::runtime_error(("no list entry " + text).toStdString());
    activate(list);
    list->scrollToItem(found);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found).center());
    settle();
}

void dbl_click_row(QTreeWidget* list, int row)
{
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    settle();
}

}  // namespace orbisk::test
