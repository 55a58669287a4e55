#pragma once
// Drives windows the way a cashier does: find a control by its name, move the focus to
// it, type into it, click it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <QtTest>
#include <stdexcept>

namespace orbisk::test {

// The control named name under root (a window), or an exception that names it.
template <class T = QWidget>
T* child(const QObject* root, const QString& name)
{
    if (!root)
        throw std::runtime_error(("no window to look for " + name).toStdString());
    if (root->objectName() == name)
        if (auto* self = qobject_cast<T*>(const_cast<QObject*>(root)))
            return self;
    T* c = root->findChild<T*>(name);
    if (!c)
        throw std::runtime_error(("no control named " + name + " in " + root->objectName()).toStdString());
    return c;
}

// Opens a window through the registry, as a menu entry does.
QWidget* open(const QString& window);
template <class T>
T* open_as(const QString& window)
{
    return qobject_cast<T*>(open(window));
}

// Moves the focus to the control as a Tab or a mouse click would (its window becomes the
// active one first), running the lost-focus handler of the control that had it.
void focus(QWidget* w);
// Focus, then type the text key by key (key-press filters see each key).
void type(QWidget* w, const QString& text);
// Select all of the box's text and type over it.
void retype(QWidget* w, const QString& text);
// Presses one key in the control that has the focus (or in w).
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Focus moves to the button (as a mouse click would), then it is clicked.
void click(QAbstractButton* b);
void trigger(QAction* a);
// Picks an entry of a combo box's list by its text, as the user would with the mouse.
void choose(QComboBox* c, const QString& text);
// Lets pending events run.
void settle();

}  // namespace orbisk::test
