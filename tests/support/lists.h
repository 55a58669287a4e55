#pragma once
// The master windows as a test meets them: opened and at rest, their lists read and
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
// The texts of the list's first column, top to bottom.
QStringList list_texts(QTreeWidget* list);
// Clicks the list entry with this text, as the mouse does (an exception when there is none).
void click_entry(QTreeWidget* list, const QString& text);

}  // namespace orbisk::test
