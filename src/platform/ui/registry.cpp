#include "platform/ui/registry.h"

#include <QApplication>
#include <QLayout>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace orbisk::ui {
namespace {
struct Registry {
    QMap<QString, WindowFactory> factories;
    QMap<QString, QPointer<QWidget>> open;
    QMap<QString, std::function<void()>> actions;
    QPointer<QMdiArea> area;
};
Registry& reg()
{
    static Registry r;
    return r;
}
QMdiSubWindow* sub_window_of(QWidget* w)
{
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}
}  // namespace

void register_window(const QString& name, WindowFactory factory) { reg().factories[name] = std::move(factory); }
bool has_window(const QString& name) { return reg().factories.contains(name); }
QStringList registered_windows() { return reg().factories.keys(); }
void set_mdi_area(QMdiArea* area) { reg().area = area; }
QMdiArea* mdi_area() { return reg().area; }

QWidget* loaded_window(const QString& name)
{
    auto it = reg().open.find(name);
    return it == reg().open.end() ? nullptr : it->data();
}

bool can_take_focus(const QWidget* c, const QWidget* window)
{
    return c && window->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
           !c->focusProxy();
}

QWidget* first_in_tab_order(QWidget* window)
{
    for (QWidget* c = window->nextInFocusChain(); c && c != window; c = c->nextInFocusChain())
        if (can_take_focus(c, window))
            return c;
    return nullptr;
}

namespace {
// The window takes the keyboard: the control that last had its focus, or the one its load
// gave the focus to, or else its first control in tab order. This is the window coming
// forward, not a move between controls, so no control's lost/got focus handlers run.
void take_focus(QWidget* w)
{
    const QWidget* now = QApplication::focusWidget();
    if (now && w->isAncestorOf(now))
        return;
    QWidget* target = w->focusWidget();
    if (!can_take_focus(target, w))
        target = first_in_tab_order(w);
    if (target)
        target->setFocus(Qt::ActiveWindowFocusReason);
}

void bring_forward(QWidget* w)
{
    if (auto* sub = sub_window_of(w)) {
        sub->show();
        if (reg().area)
            reg().area->setActiveSubWindow(sub);
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    take_focus(w);
}
}  // namespace

namespace {
QSize design_size(const QWidget* w)
{
    QSize s = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    if (!s.isValid())
        return s;
    return s.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}
}  // namespace

QWidget* show_window(const QString& name)
{
    if (QWidget* w = loaded_window(name)) {
        bring_forward(w);
        return w;
    }
    auto f = reg().factories.find(name);
    if (f == reg().factories.end())
        return nullptr;
    QWidget* w = (*f)();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    reg().open[name] = w;
    if (reg().area && !w->property(kStandaloneProperty).toBool()) {
        // The size the window gave itself (or its layout asks for) is the size of its inside:
        // the frame around it takes that size plus its title bar and borders. Left to the main
        // window, the frame would take the size its own hint gives, which knows nothing of a
        // window that places its controls itself.
        const QSize design = design_size(w);
        QMdiSubWindow* sub = reg().area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (design.isValid()) {
            sub->ensurePolished();
            sub->resize(design.grownBy(sub->contentsMargins()).expandedTo(sub->minimumSizeHint()));
        }
        // Maximised (the main window's children are maximised together), a window of fixed
        // size stands in the top left corner of its frame as it does when not maximised,
        // rather than in the middle under a blank band. A window that can grow fills it.
        if (w->minimumSize() == w->maximumSize() && sub->layout())
            sub->layout()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        sub->setWindowTitle(w->windowTitle());
        QObject::connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    }
    bring_forward(w);
    return w;
}

void unload(QWidget* w)
{
    if (!w)
        return;
    if (auto* sub = sub_window_of(w)) {
        sub->close();
        return;
    }
    w->close();
}

void register_action(const QString& name, std::function<void()> action) { reg().actions[name] = std::move(action); }
bool has_action(const QString& name) { return reg().actions.contains(name); }
bool run_action(const QString& name)
{
    auto it = reg().actions.find(name);
    if (it == reg().actions.end())
        return false;
    (*it)();
    return true;
}

void unload_all()
{
    const auto open = reg().open;
    for (const auto& w : open)
        if (w)
            unload(w);
    reg().open.clear();
}

}  // namespace orbisk::ui
