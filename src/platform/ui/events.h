#pragma once
// The events the windows are written against:
//  - lost_focus / got_focus: a real move of the focus between controls. A message box
//    opening, a switch to another window or a drop-down opening is not one.
//  - key_press: a key that types a character (and Backspace, 8; Enter, 13). The handler
//    gets the character code and may set it to 0 to drop the key, or to another code to
//    type that character instead.
//  - key_down: any key with its Qt key code, before the control acts on it; setting the
//    code to 0 drops the key.
//  - insert: text about to go into a box other than by typing it key by key (a paste by
//    Ctrl+V, Shift+Insert, the box's context menu or the middle button, a drop, an input
//    method's text). The handler gets each character's code in turn, as key_press's do,
//    and may set it to 0: then none of the text goes in.
//  - change: the text really changed, by typing or by the program.
//  - click / dbl_click.
#include <QString>
#include <functional>

class QWidget;
class QLineEdit;
class QComboBox;
class QAbstractButton;
class QTextEdit;
class QPlainTextEdit;
class QDateTimeEdit;

namespace orbisk::ui {

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int& key)>;
using KeyDownHandler = std::function<void(int& key, Qt::KeyboardModifiers mods)>;

void on_lost_focus(QWidget* w, Handler h);
void on_got_focus(QWidget* w, Handler h);
void on_key_press(QWidget* w, KeyHandler h);
void on_key_down(QWidget* w, KeyDownHandler h);
void on_dbl_click(QWidget* w, Handler h);
void on_insert(QWidget* w, KeyHandler h);

void on_change(QLineEdit* w, Handler h);
// The edit text of a combo box changed (typing, a pick from its list or the program).
void on_change(QComboBox* w, Handler h);
// The user picked an entry of the combo box's list.
void on_click(QComboBox* w, Handler h);
void on_click(QAbstractButton* w, Handler h);

// True while a lost/got focus handler runs. A control's own focus handlers never run
// inside themselves; a handler that moves the focus does start the handlers of the
// control it moves to, as a user's move would.
bool in_focus_handler();

// The keys every window shares, installed once on the application:
//  - Return or Enter on a focused command button presses it, as Space does;
//  - Return or Enter in a text box of a window that has a default button presses that button;
//  - Return or Enter on the current row of a list acts as a double-click on that row;
//  - Tab and Shift+Tab leave a date box (not its day, month and year one by one).
// Qt's own dialogs (a message box, a file or print dialog) keep their own handling of Enter.
// A key that a control's key-press handler sees first (a number box's key filter) is not
// touched: the text-box rule applies only to boxes without one.
void install_window_keys();

}  // namespace orbisk::ui
