#pragma once
// Windows as a test meets them: a master window opened and at rest, list views read and
// clicked with the mouse.
#include <QString>
#include <QStringList>

class QTreeWidget;
class QWidget;

namespace orbisk::test {

// Opens the window, moves the focus to its Close button (the first box's lost-focus handler
// has run) and forgets the messages of its load.
QWidget* open_at_rest(const QString& window);
// The window that holds w becomes the active one.
void activate(QWidget* w);
// The texts of one column of the list (the first by default), top to bottom.
QStringList list_texts(QTreeWidget* list, int column = 0);
// Clicks the list entry with this text, as the mouse does (an exception when there is none).
void click_entry(QTreeWidget* list, const QString& text);
// Clicks the row, then double-clicks it, as the mouse does.
void dbl_click_row(QTreeWidget* list, int row);

}  // namespace orbisk::test
