#pragma once
// The list views of the master windows: each entry carries the key of its row in column 0,
// so a pick shows that very row.
#include <QList>
#include <Qt>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace entry_list {

// A list view without tree decoration, one entry selected at a time, no editing in place.
QTreeWidget* make(QWidget* parent, const QString& name, const QStringList& headers);
// An entry with these column texts for the row with this key.
QTreeWidgetItem* entry(const QStringList& texts, const QVariant& key);
QVariant key_of(const QTreeWidgetItem* entry);
// The list holds these entries from now on; the first becomes the current one.
void replace(QTreeWidget* list, const QList<QTreeWidgetItem*>& entries);
// The list holds the rows of a query (the key first, then the shown columns; in the query's
// order, then by key), a page at a time: the first page now, the next whenever the list is
// scrolled to its end or its last entry becomes the current one. The first entry becomes
// current. Raises DbError (the list is empty then).
void fill_paged(QTreeWidget* list, const QString& sql, const QVariantList& params, const QString& key);
// The entry a show takes: the current one, else the first (made current when make_current);
// null for an empty list.
QTreeWidgetItem* current_or_first(QTreeWidget* list, bool make_current);
// The keys between a master window's search box and its list: Down in the box moves the
// focus to the list (the key goes no further when take_down), Backspace in the list back to
// the box (that key goes no further). The focus moves with `reason`.
void link_search(QWidget* search, QTreeWidget* list, Qt::FocusReason reason, bool take_down);

}  // namespace entry_list
