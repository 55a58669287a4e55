#include "platform/ui/list_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "platform/data/list_sql.h"

namespace orbisk::ui {
namespace {

// The most matches a completer offers: it completes with the first and the arrow keys step
// through the others, so one page is read for each key typed.
constexpr int kMatches = data::ItemListModel::kCompleterRows;

// Completes what is typed from the rows that begin with it, read afresh at each key.
class ListCompleter : public QCompleter {
public:
    ListCompleter(data::PagedModel* list, int column, Narrow narrow, QCompleter::CompletionMode mode)
        : QCompleter(static_cast<QObject*>(list)), list_(list), narrow_(std::move(narrow)), matches_(new data::PagedModel(this, kMatches))
    {
        matches_->set_row_limit(kMatches);
        setModel(matches_);
        setCompletionColumn(column);
        setCaseSensitivity(Qt::CaseInsensitive);
        setCompletionMode(mode);
    }
    QStringList splitPath(const QString& path) const override
    {
        if (narrow_)
            narrow_(*matches_, *list_, path);
        return {path};
    }

private:
    data::PagedModel* list_;
    Narrow narrow_;
    data::PagedModel* matches_;
};

class ItemCompleter : public QCompleter {
public:
    ItemCompleter(data::ItemListModel* items, int column)
        : QCompleter(static_cast<QObject*>(items)), items_(items), column_(column), matches_(new data::ItemListModel(items->scope(), this))
    {
        setModel(matches_);
        setCompletionColumn(column);
        setCaseSensitivity(Qt::CaseInsensitive);
        setCompletionMode(QCompleter::InlineCompletion);
    }
    QStringList splitPath(const QString& path) const override
    {
        matches_->set_prefix(items_->connection(), items_->company(), column_, path);
        return {path};
    }

private:
    data::ItemListModel* items_;
    int column_;
    data::ItemListModel* matches_;
};

Narrow narrowing(std::function<data::Condition(const QString& typed)> condition)
{
    return [condition = std::move(condition)](data::PagedModel& matches, const data::PagedModel& list, const QString& typed) {
        if (typed.isEmpty() || !list.connection() || list.sql().isEmpty()) {
            matches.clear();
            return;
        }
        const data::Condition c = condition(typed);
        try {
            matches.open(list.connection(), data::PagedModel::with_condition(list.sql(), c.text), list.params() + c.params,
                         list.key(), list.hidden_key());
        } catch (const data::DbError& e) {
            qWarning("The list could not be read for completion: %s", qPrintable(e.text()));
            matches.clear();
        }
    };
}

QString completer_name(int column) { return QStringLiteral("completer(%1)").arg(column); }

// A refresh of the list leaves the box's text as it stood, also where the box showed a row.
void keep_text(QComboBox* box, data::PagedModel* list)
{
    const auto tag = QVariant::fromValue(quintptr(list));
    if (box->property("orbisk_kept_list") == tag)
        return;
    box->setProperty("orbisk_kept_list", tag);
    QPointer<QComboBox> b(box);
    QObject::connect(list, &data::PagedModel::refreshing, box, [b, list] {
        if (!b || b->model() != list)
            return;
        const QString text = b->currentText();
        b->setProperty("orbisk_kept_text", text);
        if (b->currentIndex() >= 0) {
            const QSignalBlocker block(b.data());
            b->setCurrentIndex(-1);
            if (b->isEditable())
                b->setEditText(text);
        }
    });
    QObject::connect(list, &data::PagedModel::refreshed, box, [b, list] {
        if (!b || b->model() != list)
            return;
        const QString text = b->property("orbisk_kept_text").toString();
        // Into an empty list a box picks the first row: the box keeps its text.
        if (b->currentIndex() < 0 && b->currentText() == text)
            return;
        const QSignalBlocker block(b.data());
        b->setCurrentIndex(-1);
        if (b->isEditable())
            b->setEditText(text);
    });
}

}  // namespace

Narrow begins_with(const QString& column)
{
    return narrowing([column](const QString& typed) { return data::starts_with(column, typed); });
}

Narrow number_begins_with(const QString& column)
{
    return narrowing([column](const QString& typed) { return data::number_starts_with(column, typed); });
}

QCompleter* list_completer(data::PagedModel* list, int column, const Narrow& narrow, QCompleter::CompletionMode mode)
{
    if (!list)
        return nullptr;
    const QString name = completer_name(column);
    if (auto* c = list->findChild<QCompleter*>(name, Qt::FindDirectChildrenOnly)) {
        c->setCompletionMode(mode);
        return c;
    }
    auto* c = new ListCompleter(list, column, narrow, mode);
    c->setObjectName(name);
    return c;
}

QCompleter* item_completer(data::ItemListModel* items, int column)
{
    if (!items)
        return nullptr;
    column = column == 0 ? 0 : 1;
    const QString name = completer_name(column);
    if (auto* c = items->findChild<QCompleter*>(name, Qt::FindDirectChildrenOnly))
        return c;
    auto* c = new ItemCompleter(items, column);
    c->setObjectName(name);
    return c;
}

void show_list(QComboBox* box, data::PagedModel* list, int column, QCompleter* completer)
{
    if (!box)
        return;
    QLineEdit* edit = box->lineEdit();
    const QString text = box->currentText();
    const bool shared = qobject_cast<data::PagedModel*>(box->model()) != nullptr;
    if (!list && !shared) {
        box->clear();  // its own list
        return;
    }
    const QSignalBlocker block(box);
    // setModel hands the box's completer the model: the list's completers stay out of it.
    if (edit)
        edit->setCompleter(nullptr);
    if (list) {
        box->setModel(list);
        // Setting the column makes the box's drop-down list, which Qt otherwise makes when it
        // first drops down; a list made then shows the first column, whatever the box's is.
        if (column != 0 || box->modelColumn() != 0)
            box->setModelColumn(column);
        keep_text(box, list);
    } else {
        box->setModel(new QStandardItemModel(0, 1, box));
    }
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(text);
    if (list) {
        if (edit && completer)
            edit->setCompleter(completer);
    } else if (edit) {
        // The completer an editable box has of itself.
        auto* c = new QCompleter(box->model(), edit);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::InlineCompletion);
        box->setCompleter(c);
    }
}

}  // namespace orbisk::ui
