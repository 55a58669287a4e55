#pragma once
// Helpers shared by the master window tests: picking a list entry with the mouse, reading
// the window's mode from its buttons, and a database that refuses a delete or an update of
// one table (a trigger made for the test, dropped again in cleanup).
#include <QAbstractButton>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "ui_driver.h"

namespace masters_test {

inline QString mode_of(QWidget* window)
{
    auto shown = [window](const char* name) { return !orbisk::test::child<QPushButton>(window, QString::fromLatin1(name))->isHidden(); };
    if (shown("cmdSave") && shown("cmdCancel") && !shown("cmdUpdate") && !shown("cmdAdd"))
        return QStringLiteral("adding");
    if (shown("cmdUpdate") && shown("cmdCancel") && !shown("cmdSave") && !shown("cmdAdd"))
        return QStringLiteral("editing");
    if (shown("cmdAdd") && shown("cmdEdit") && shown("cmdDelete") && !shown("cmdSave") && !shown("cmdUpdate") &&
        !shown("cmdCancel"))
        return QStringLiteral("browse");
    return QStringLiteral("mixed");
}

inline QStringList list_texts(QTreeWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        t << list->topLevelItem(i)->text(0);
    return t;
}

// Clicks the list entry with this text, as the mouse does.
inline void click_entry(QTreeWidget* list, const QString& text)
{
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < list->topLevelItemCount() && !found; ++i)
        if (list->topLevelItem(i)->text(0) == text)
            found = list->topLevelItem(i);
    if (!found)
        throw std::runtime_error(("no list entry " + text).toStdString());
    QWidget* top = list->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    orbisk::test::settle();
    list->scrollToItem(found);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found).center());
    orbisk::test::settle();
}

// Types any text key by key, letters beyond ASCII included.
inline void type_text(QWidget* w, const QString& text)
{
    orbisk::test::focus(w);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
    orbisk::test::settle();
}

inline QString trigger_name(const QString& table, const QString& op)
{
    return QStringLiteral("refuse_%1_%2").arg(op, table).toLower();
}

// From now on the database refuses every `op` ("delete" or "update") on the table.
inline void refuse(const QString& table, const QString& op)
{
    if (orbisk::test::is_postgres()) {
        orbisk::test::execute(QStringLiteral("create or replace function orbisk_test_refuse() returns trigger language plpgsql "
                                             "as 'begin raise exception ''in use''; end'"));
        orbisk::test::execute(QStringLiteral("create trigger %1 before %2 on %3 for each row execute function orbisk_test_refuse()")
                                  .arg(trigger_name(table, op), op, table));
    } else {
        orbisk::test::execute(QStringLiteral("create trigger %1 before %2 on %3 begin select raise(abort, 'in use'); end")
                                  .arg(trigger_name(table, op), op, table));
    }
}

inline void allow(const QString& table, const QString& op)
{
    if (orbisk::test::is_postgres())
        orbisk::test::execute(QStringLiteral("drop trigger if exists %1 on %2").arg(trigger_name(table, op), table));
    else
        orbisk::test::execute(QStringLiteral("drop trigger if exists %1").arg(trigger_name(table, op)));
}

}  // namespace masters_test
