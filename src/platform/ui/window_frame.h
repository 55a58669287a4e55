#pragma once
// What a window asks of the frame it stands in (a sub-window of the main window, or a
// window of its own).
class QWidget;

namespace orbisk::ui {

// Maximises the window: its sub-window when it stands in the main window, else the window
// itself.
void show_maximised(QWidget* w);

// A fixed dialog border for a window in the main window: its sub-window keeps a title, a
// system menu and a close button, and no minimise or maximise button. Call it when the
// window's parent changes; a window of its own is left as it is.
void fixed_border(QWidget* w);

}  // namespace orbisk::ui
