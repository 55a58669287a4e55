#include "session/RetrieveDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/data/data.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;

namespace {

QString cell_text(const QVariant& v, RetrieveDialog::Column::Kind kind)
{
    using Kind = RetrieveDialog::Column::Kind;
    if (kind == Kind::Empty || !v.isValid() || v.isNull())
        return {};
    switch (kind) {
    case Kind::Number: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? ui::num_str(d) : v.toString();
    }
    case Kind::Date: {
        const QDateTime dt = data::to_datetime(v);
        if (!dt.isValid())
            return v.toString();
        const QLocale loc;
        QString t = loc.toString(dt.date(), QLocale::ShortFormat);
        if (dt.time() != QTime(0, 0))
            t += QLatin1Char(' ') + loc.toString(dt.time(), QStringLiteral("HH:mm:ss"));
        return t;
    }
    default: return v.toString();
    }
}

}  // namespace

RetrieveDialog::RetrieveDialog(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options))
{
    setObjectName(options_.name);
    setWindowTitle(options_.caption);
    if (!options_.child_window)
        setProperty(ui::kStandaloneProperty, true);
    const QRect g = options_.geometry_twips;
    setGeometry(ui::rect_twips(g.x(), g.y(), g.width(), g.height()));

    auto* lay = new QVBoxLayout(this);
    filters_ = new QHBoxLayout;
    lay->addLayout(filters_);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    QStringList headings;
    for (const Column& c : options_.columns)
        headings << c.heading;
    ListView1->setColumnCount(int(headings.size()));
    ListView1->setHeaderLabels(headings);
    for (int i = 0; i < options_.columns.size(); ++i)
        ListView1->setColumnWidth(i, ui::px(options_.columns[i].width_twips));
    lay->addWidget(ListView1, 1);

    // A double-click opens the selected row; a click only selects.
    ui::on_dbl_click(ListView1->viewport(), [this] { ListView1_DblClick(); });
}

bool RetrieveDialog::fill_list(const QString& sql, const QVariantList& params)
{
    ListView1->clear();
    try {
        data::Recordset rs;
        rs.open(sql, db_connection, params);
        QList<int> cols;
        for (const Column& c : options_.columns) {
            int pos = -1;
            for (int i = 0; i < rs.field_count() && !c.field.isEmpty(); ++i)
                if (rs.field_name(i).compare(c.field, Qt::CaseInsensitive) == 0) {
                    pos = i;
                    break;
                }
            cols << pos;
        }
        QList<QTreeWidgetItem*> items;
        for (; !rs.eof(); rs.move_next()) {
            auto* item = new QTreeWidgetItem;
            for (int i = 0; i < cols.size(); ++i)
                if (cols[i] >= 0)
                    item->setText(i, cell_text(rs.field(cols[i]), options_.columns[i].kind));
            items << item;
        }
        ListView1->addTopLevelItems(items);
        return true;
    } catch (const data::DbError& e) {
        ListView1->clear();
        ui::msg_box(QStringLiteral("The list could not be read:\n") + e.text(), ui::Icon::Exclamation);
        return false;
    }
}

void RetrieveDialog::open_entry(const QString& key)
{
    QString k = key;
    QPointer<RetrieveDialog> self(this);
    if (options_.hand_over)
        options_.hand_over(k);
    if (self)
        ui::unload(self);
}

void RetrieveDialog::ListView1_DblClick()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    open_entry(selected.first()->text(0));
}

void RetrieveDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (shown_once_)
        return;
    shown_once_ = true;
    if (options_.maximised) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->showMaximized();
        else if (isWindow())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    ListView1->setFocus(Qt::OtherFocusReason);
}
