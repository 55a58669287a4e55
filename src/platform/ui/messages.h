#pragma once
// The one place that talks to the user through message boxes.
// Windows call msg_box / ask_yes_no; tests install a responder that records each
// message and gives scripted answers instead of showing a box.
#include <QString>
#include <functional>

namespace orbisk::ui {

enum class Icon { None, Information, Question, Exclamation, Critical };

struct Message {
    QString text;
    Icon icon = Icon::None;
    bool question = false;  // Yes/No box
    bool inside_unit = false;  // shown while the program held a unit of changes open
};

// Shows a box with an OK button.
void msg_box(const QString& text, Icon icon = Icon::None);
// Shows a box with Yes and No; true for Yes.
bool ask_yes_no(const QString& text, Icon icon = Icon::None);

// The title every box carries.
QString program_title();

// A responder answers instead of a real box: its result is the answer to a question
// (ignored for a plain message). An empty function restores the real boxes.
using Responder = std::function<bool(const Message&)>;
void set_message_responder(Responder responder);

// Tells whether the program holds a unit of changes (a transaction, and with it its row
// locks) open right now. No box may show then: every other workstation would wait on it for
// as long as the box stays up. A message shown inside a unit is logged as a fault of the
// program, and a responder sees it marked.
void set_unit_probe(std::function<bool()> probe);

// Ends the program (the main window's Quit). Tests replace it.
void end_program(int code = 0);
void set_end_program_handler(std::function<void(int)> handler);

}  // namespace orbisk::ui
