#pragma once
// Windows as a test meets them: a master window opened and at rest, list views read and
// clicked with the mouse.
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

namespace orbisk::test {

// Opens the window, moves the focus to its Close button (the first box's lost-focus handler
// has run) and forgets the messages of its load.
QWidget* open_at_rest(const QString& window);
// The window that holds w becomes the active one.
void activate(QWidget* w);
// The texts of one column of the list (the first by default), top to bottom: every row of
// the list's query, reading the pages not yet read as scrolling to the end would.
QStringList list_texts(QAbstractItemView* list, int column = 0);
// The rows the list holds now (the pages read so far).
int rows_read(QAbstractItemView* list);
// The text of one cell of the rows read, and the column headings.
QString cell_text(QAbstractItemView* list, int row, int column);
QStringList headings(QAbstractItemView* list);
// Scrolls to the list's end as the user does, page after page, until nothing more is read;
// returns the number of rows then.
int scroll_to_end(QAbstractItemView* list);
// Clicks the list entry with this text, as the mouse does (an exception when there is none).
void click_entry(QAbstractItemView* list, const QString& text);
// Clicks the row, then double-clicks it, as the mouse does.
void dbl_click_row(QAbstractItemView* list, int row);

}  // namespace orbisk::test
