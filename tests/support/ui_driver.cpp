/*
 * Turns a test's steps into Qt focus changes, key presses and clicks on real widgets. The actions
 * go through focus where the control takes it, so lost-focus handlers run first, and end in
 * settle, so their queued effects are done before the test looks.
 */
#include "ui_driver.h"

#include "platform/ui/registry.h"

namespace orbisk::test {

QWidget* open(const QString& window)
{
    QWidget* w = ui::show_window(window);
    if (!w)
        throw std::runtime_error(("no window named " + window).toStdString());
    settle();
    return w;
}

void settle()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions waiting, so objects given to deleteLater are deleted
    // by this extra call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void focus(QWidget* w)
{
    QWidget* top = w->window();
    if (!top->isVisible())
        top->show();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
        settle();
    }
    if (!w->hasFocus()) {
        w->setFocus(Qt::TabFocusReason);
        settle();
    }
}

void type(QWidget* w, const QString& text)
{
    focus(w);
    QTest::keyClicks(w, text);
    settle();
}

void retype(QWidget* w, const QString& text)
{
    focus(w);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        c->lineEdit()->selectAll();
    // An empty text would press no key and leave the selected text standing, so Delete clears it.
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        QTest::keyClicks(w, text);
    settle();
}

void press(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    focus(w);
    QTest::keyClick(w, Qt::Key(key), mods);
    settle();
}

void click(QAbstractButton* b)
{
    if (!b->isVisible() || !b->isEnabled())
        throw std::runtime_error(("button " + b->objectName() + " cannot be clicked now").toStdString());
    // QAbstractButton::click moves no focus by itself, so the previous control's lost-focus
    // handler would not run without this.
    if (b->focusPolicy() != Qt::NoFocus)
        focus(b);
    b->click();
    settle();
}

void trigger(QAction* a)
{
    a->trigger();
    settle();
}

void choose(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    if (i < 0)
        throw std::runtime_error(("no entry " + text + " in " + c->objectName()).toStdString());
    focus(c);
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is sent by
    // hand, even when the entry was already current.
    emit c->activated(i);
    settle();
}

}  // namespace orbisk::test
