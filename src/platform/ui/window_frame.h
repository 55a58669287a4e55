#pragma once
// What a window asks of the frame it stands in (a sub-window of the main window, or a
// window of its own).
class QWidget;
class QIcon;

namespace orbisk::ui {

// Maximises the window: its sub-window when it stands in the main window, else the window
// itself.
void show_maximised(QWidget* w);
// Maximises the window's sub-window when it stands in the main window; a window of its own
// is left as it is.
void maximise_in_main_window(QWidget* w);

// From a window's showEvent: on its first show (`shown` not yet set; it is set now) it is
// maximised when `maximised` (show_maximised) and `focus` takes the focus. Later shows change
// nothing.
void first_show(QWidget* w, bool& shown, bool maximised, QWidget* focus);

// A fixed dialog border for a window in the main window: its sub-window keeps a title, a
// system menu and a close button, and no minimise or maximise button. Call it when the
// window's parent changes; a window of its own is left as it is.
void fixed_border(QWidget* w);

// A fixed single border for a window in the main window: a title, a system menu, a minimise
// and a close button, and no maximise button. Call it when the window's parent changes, or
// once the window is in the main window; a window of its own is left as it is.
void no_maximise_button(QWidget* w);

// The border a window has in the main window, applied whenever the window goes into it.
enum class Border {
    FixedSingle,  // no maximise button (fixed_no_maximise)
    FixedDialog,  // no minimise or maximise button (fixed_border)
};
void set_border(QWidget* w, Border border);

// The program's icon, which every window carries in its title bar (set on the application,
// so each window and each sub-window of the main window takes it).
QIcon program_icon();

// Sets the program's icon and desktop entry name on the running application.
void set_program_identity();

}  // namespace orbisk::ui
