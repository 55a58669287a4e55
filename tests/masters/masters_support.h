#pragma once
// Helpers shared by the master window tests: reading the window's mode from its buttons
// and typing any text. Lists, refusals and rows: lists.h and rows.h.
#include <QAbstractButton>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "rows.h"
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

}  // namespace masters_test
