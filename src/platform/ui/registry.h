#pragma once
// Windows exist once, like default instances: the registry keeps the one open instance of
// each window by name, shows it again instead of making a second one, and forgets it when
// it is unloaded (closed and deleted), so its load runs again next time.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace orbisk::ui {

using WindowFactory = std::function<QWidget*()>;

// A window whose widget carries this property set to true is shown on its own rather
// than as a child of the main window (pick lists and dialogs that stand alone).
inline constexpr const char* kStandaloneProperty = "orbiskStandalone";

void register_window(const QString& name, WindowFactory factory);
bool has_window(const QString& name);
// The names of every registered window, in name order.
QStringList registered_windows();

// The main window's client area; windows opened while it is set become its children.
void set_mdi_area(QMdiArea* area);
QMdiArea* mdi_area();

// The open instance, or nullptr.
QWidget* loaded_window(const QString& name);
// Loads the window if it is not loaded, shows it (as a child of the main window when
// there is one) and brings it forward as the active window, with the keyboard focus on the
// control it last had, or else on its first control in tab order. Returns nullptr when no such window is registered.
QWidget* show_window(const QString& name);

template <class T>
T* show_window_as(const QString& name)
{
    return qobject_cast<T*>(show_window(name));
}
template <class T>
T* loaded_window_as(const QString& name)
{
    return qobject_cast<T*>(loaded_window(name));
}

// A control of window that Tab can move to now (shown, enabled, taking Tab focus).
bool can_take_focus(const QWidget* control, const QWidget* window);
// The window's first control in tab order that can take the focus, or nullptr.
QWidget* first_in_tab_order(QWidget* window);

// Closes the window and deletes it (a window's own Close button, or "unload").
void unload(QWidget* w);

// Procedures the menus run that are not windows (the day close).
void register_action(const QString& name, std::function<void()> action);
bool has_action(const QString& name);
bool run_action(const QString& name);

// Closes every registered window (tests, between cases).
void unload_all();

}  // namespace orbisk::ui
