#include "session/RetrieveDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/data/data.h"
#include "platform/data/paged_model.h"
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

    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    model_ = new data::PagedModel(this);
    QList<data::PagedModel::Column> columns;
    for (const Column& c : options_.columns) {
        const Column::Kind kind = c.kind;
        columns << data::PagedModel::Column{c.heading, kind == Column::Kind::Empty ? QString() : c.field,
                                            [kind](const QVariant& v) { return cell_text(v, kind); }};
    }
    model_->set_columns(columns);
    model_->on_error([](const data::DbError& e) {
        ui::msg_box(QStringLiteral("The list could not be read:\n") + e.text(), ui::Icon::Exclamation);
    });
    ListView1->setModel(model_);
    for (int i = 0; i < options_.columns.size(); ++i)
        ListView1->setColumnWidth(i, ui::px(options_.columns[i].width_twips));
    lay->addWidget(ListView1, 1);

    // A double-click opens the selected row; a click only selects.
    ui::on_dbl_click(ListView1->viewport(), [this] { ListView1_DblClick(); });
}

bool RetrieveDialog::fill_list(const QString& sql, const QVariantList& params)
{
    try {
        model_->open(db_connection, sql, params, options_.columns.value(0).field);
        return true;
    } catch (const data::DbError& e) {
        model_->clear();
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
    if (model_->rowCount() == 0)
        return;
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    open_entry(model_->data(selected.first()).toString());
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
