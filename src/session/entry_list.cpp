#include "session/entry_list.h"

#include <QScrollBar>
#include <QTreeWidget>

#include "platform/data/paged_model.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "session/session.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPageRows = 200;  // entries read at a time
const QString kPagesName = QStringLiteral("entry_pages");

// Appends the entries of the rows read since the last call.
void add_new_rows(QTreeWidget* list, orbisk::data::PagedModel* pages)
{
    const int have = list->topLevelItemCount();
    const int cols = pages->columnCount();
    QList<QTreeWidgetItem*> items;
    for (int r = have; r < pages->rowCount(); ++r) {
        QStringList texts;
        for (int c = 1; c < cols; ++c)
            texts << pages->index(r, c).data().toString();
        items << entry_list::entry(texts, pages->value(r, pages->key()));
    }
    if (!items.isEmpty())
        list->addTopLevelItems(items);
}

void read_on(QTreeWidget* list, orbisk::data::PagedModel* pages)
{
    if (!pages->canFetchMore())
        return;
    pages->fetchMore();
    add_new_rows(list, pages);
}
}  // namespace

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

void fill_paged(QTreeWidget* list, const QString& sql, const QVariantList& params, const QString& key)
{
    auto* pages = list->findChild<orbisk::data::PagedModel*>(kPagesName, Qt::FindDirectChildrenOnly);
    if (!pages) {
        pages = new orbisk::data::PagedModel(list, kPageRows);
        pages->setObjectName(kPagesName);
        pages->on_error([](const orbisk::data::DbError& e) { orbisk::ui::msg_box(e.text(), orbisk::ui::Icon::Critical); });
        QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, [list, pages](int value) {
            if (value >= list->verticalScrollBar()->maximum())
                read_on(list, pages);
        });
        QObject::connect(list, &QTreeWidget::currentItemChanged, list, [list, pages](QTreeWidgetItem* now, QTreeWidgetItem*) {
            if (now && list->indexOfTopLevelItem(now) == list->topLevelItemCount() - 1)
                read_on(list, pages);
        });
    }
    list->clear();
    pages->open(db_connection, sql, params, key);
    add_new_rows(list, pages);
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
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

void link_search(QWidget* search, QTreeWidget* list, Qt::FocusReason reason, bool take_down)
{
    orbisk::ui::on_key_down(search, [list, reason, take_down](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down) {
            if (take_down)
                key = 0;
            list->setFocus(reason);
        }
    });
    orbisk::ui::on_key_press(list, [search, reason](int& key) {
        if (key == 8) {
            key = 0;
            search->setFocus(reason);
        }
    });
}

}  // namespace entry_list
