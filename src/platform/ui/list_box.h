#pragma once
// Drop-down boxes over the incremental list model (data::PagedModel): a box shows the list as
// it is read, a page at a time as its drop-down is scrolled, several boxes may show one list,
// and what is typed is completed from the rows that begin with it, read through an index for
// each key (never by reading the whole list).
//
//     auto* names = new data::PagedModel(box, 100);
//     names->open(db_connection, "select CustName, CustENum from CustomerTbl order by CustName", {},
//                 "CustENum", true);
//     ui::show_list(box, names, 0, ui::list_completer(names, 0, ui::begins_with("CustName")));
#include <QCompleter>
#include <QString>
#include <functional>

#include "platform/data/paged_model.h"

class QComboBox;

namespace orbisk::ui {

// Reads into matches the rows of list whose shown text begins with typed (a page of them);
// leaves matches empty when there are none or the database fails.
using Narrow = std::function<void(data::PagedModel& matches, const data::PagedModel& list, const QString& typed)>;

// The rows of the list's query whose column begins with the typed text (letter case ignored,
// as names compare), through the column's index.
Narrow begins_with(const QString& column);
// The same for a column of whole numbers (a bill number): 12 finds 12, 120-129, 1200-1299, ...
Narrow number_begins_with(const QString& column);

// The completer of the boxes that show list's column (one for each list and column, kept by
// the list). It completes in the way the box's own completer did (inline, as an editable box
// has it, unless the window chose otherwise).
QCompleter* list_completer(data::PagedModel* list, int column, const Narrow& narrow,
                           QCompleter::CompletionMode mode = QCompleter::InlineCompletion);
// The completer of the items' code (0) or name (1) boxes that show items.
QCompleter* item_completer(data::ItemListModel* items, int column);

// Shows list's column in the box, keeping the box's text; completer (may be nullptr: none)
// completes what is typed. A refresh of the list leaves the box's text as it is. list nullptr
// gives the box an empty list of its own, with a completer over it.
void show_list(QComboBox* box, data::PagedModel* list, int column, QCompleter* completer);

}  // namespace orbisk::ui
