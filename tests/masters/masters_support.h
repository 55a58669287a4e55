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

// The names stored for the search tests, and search texts with LIKE's wildcards and escape in
// them, each with the stored names it finds (a text finds only the names that begin with it).
inline const char* const kSearchStock[] = {"ABC", "A_C", "50% OFF", "500 OFF", "BACK\\SLASH", "BACKXSLASH"};
struct SearchCase {
    const char* tag;
    const char* typed;
    QStringList found;
};
inline const QList<SearchCase>& search_cases()
{
    static const QList<SearchCase> cases{
        {"underscore", "A_C", {"A_C"}},
        {"underscore in small letters", "a_c", {"A_C"}},
        {"plain prefix", "A", {"ABC", "A_C"}},
        {"percent", "50%", {"50% OFF"}},
        {"digits", "50", {"50% OFF", "500 OFF"}},
        {"percent alone", "%", {}},
        {"underscore alone", "_", {}},
        {"backslash", "BACK\\", {"BACK\\SLASH"}},
        {"backslash and more", "back\\s", {"BACK\\SLASH"}},
        {"backslash alone", "\\", {}},
    };
    return cases;
}

}  // namespace masters_test
