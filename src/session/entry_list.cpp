#include "session/entry_list.h"

#include <QTreeWidget>

namespace {
constexpr int kKeyRole = Qt::UserRole;
}

namespace entry_list {

QTreeWidget* make(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(std::max(1, int(headers.size())));
    list->setHeaderLabels(headers);
    return list;
}

QTreeWidgetItem* entry(const QStringList& texts, const QVariant& key)
{
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, kKeyRole, key);
    return item;
}

QVariant key_of(const QTreeWidgetItem* entry) { return entry->data(0, kKeyRole); }

void replace(QTreeWidget* list, const QList<QTreeWidgetItem*>& entries)
{
    list->clear();
    list->addTopLevelItems(entries);
    if (!entries.isEmpty())
        list->setCurrentItem(entries.first());
}

QTreeWidgetItem* current_or_first(QTreeWidget* list, bool make_current)
{
    if (list->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* item = list->currentItem();
    if (!item) {
        item = list->topLevelItem(0);
        if (make_current)
            list->setCurrentItem(item);
    }
    return item;
}

}  // namespace entry_list
