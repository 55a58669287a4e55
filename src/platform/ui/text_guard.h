#pragma once
// Every text box of the program takes only what it can show. A control character that a
// box cannot show (a NUL above all, which the database drivers read as the end of the
// text, so that what follows it would be lost from the stored text; a tab or a line break in
// a one-line box) is taken out of text the user pastes, drops or types into any box, and the
// user is told so, with the box keeping the rest. A multi-line box keeps its line breaks and
// tabs.
#include <QString>

namespace orbisk::ui {

// Watches every box of the application from now on (boxes made later included). Once is
// enough; a second call does nothing.
void install_text_guard();

// The text without the control characters a box cannot show (multi_line: line breaks and
// tabs stay).
QString showable_text(const QString& text, bool multi_line = false);

// What the user is told when characters were taken out.
QString control_characters_removed_text();

}  // namespace orbisk::ui
