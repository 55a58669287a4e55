/*
 * Builds a list window from a Setup and turns the chosen row into a call of its hand_over. The
 * constructor gives a paged model one formatter per column, and fill_list then points that model
 * at a query. ListView1_DblClick and open_found both end in open_entry, which passes on the key as
 * text and unloads the window. The helpers make filter controls for deriving classes; fill_numbers
 * works on a box only after number_list has given it a paged model. A DbError thrown by a query is
 * caught here and shown as a message.
 */
#include "session/RetrieveDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

#include "platform/data/data.h"
#include "platform/data/paged_model.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/session.h"

using namespace orbisk;

namespace {

QString cell_text(const QVariant& v, RetrieveDialog::Column::Kind kind)
{
    using Kind = RetrieveDialog::Column::Kind;
    // Null is answered before the conversions, so a missing number shows as a blank cell and not
    // as 0.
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
        // Midnight counts as a date without a time: 00:00:00 shows the date alone, while 09:05:00
        // adds " 09:05:00" to it.
        if (dt.time() != QTime(0, 0))
            t += QLatin1Char(' ') + loc.toString(dt.time(), QStringLiteral("HH:mm:ss"));
        return t;
    }
    default: return v.toString();
    }
}

}  // namespace

RetrieveDialog::RetrieveDialog(Setup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup))
{
    // The parameter was moved into setup_, so everything from here on has to read setup_ and not
    // setup.
    setObjectName(setup_.name);
    setWindowTitle(setup_.caption);
    if (!setup_.child_window)
        setProperty(ui::kStandaloneProperty, true);
    const QRect g = setup_.geometry_twips;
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
    for (const Column& c : setup_.columns) {
        // Copied so that the formatter can hold it by value; the view calls the formatter long
        // after this loop has ended.
        const Column::Kind kind = c.kind;
        columns << data::PagedModel::Column{c.heading, kind == Column::Kind::Empty ? QString() : c.field,
                                            [kind](const QVariant& v) { return cell_text(v, kind); }};
    }
    model_->set_columns(columns);
    // Later pages are read while the list scrolls, outside the try block in fill_list, so their
    // failures are reported through this handler.
    model_->on_error([](const data::DbError& e) { list_failed(e); });
    ListView1->setModel(model_);
    for (int i = 0; i < setup_.columns.size(); ++i)
        ListView1->setColumnWidth(i, ui::px(setup_.columns[i].width_twips));
    lay->addWidget(ListView1, 1);

    // A double-click opens the selected row; a click only selects.
    ui::on_dbl_click(ListView1->viewport(), [this] { ListView1_DblClick(); });

    if (setup_.fixed_border) {
        // size() is the size that setGeometry gave above, so the border has to be fixed after it.
        setFixedSize(size());
        ui::set_border(this, ui::Border::FixedDialog);
    }
}

bool RetrieveDialog::fill_list(const QString& sql, const QVariantList& params)
{
    try {
        // value(0) yields a default Column with an empty field when there are no columns, where an
        // index would be out of range.
        model_->open(db_connection, sql, params, setup_.columns.value(0).field);
        return true;
    } catch (const data::DbError& e) {
        // Cleared before the message opens, so rows of an earlier query do not stand behind it.
        model_->clear();
        list_failed(e);
        return false;
    }
}

void RetrieveDialog::list_failed(const data::DbError& e)
{
    ui::msg_box(QStringLiteral("The list could not be read:\n") + e.text(), ui::Icon::Exclamation);
}

QPushButton* RetrieveDialog::show_all_button(std::function<void()> action, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("Show &All"), parent ? parent : this);
    b->setObjectName(QStringLiteral("cmdShowAll"));
    ui::on_click(b, std::move(action));
    return b;
}

QLabel* RetrieveDialog::filter_label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent ? parent : this);
    l->setObjectName(name);
    return l;
}

QComboBox* RetrieveDialog::filter_box(const QString& name, int width_twips, QWidget* parent)
{
    auto* c = new QComboBox(parent ? parent : this);
    c->setObjectName(name);
    if (width_twips > 0)
        c->setMinimumWidth(ui::px(width_twips));
    return c;
}

// Unlike show_all_button this connects no click; the deriving class has to do that.
QPushButton* RetrieveDialog::view_button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent ? parent : this);
    b->setObjectName(QStringLiteral("cmdView"));
    return b;
}

void RetrieveDialog::add_filters(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls)
        filters_->addWidget(w);
    // Each call adds a stretch, so controls from a second call would stand to the right of the
    // first stretch.
    filters_->addStretch(1);
}

// The model belongs to this window, not to the box, and stays alive until the window goes.
data::PagedModel* RetrieveDialog::number_list(QComboBox* box, const QString& field, const QString& failure)
{
    auto* numbers = new data::PagedModel(this);
    numbers->set_columns({{QString(), field, [](const QVariant& v) {
                               return v.isValid() ? ui::num_str(v.toDouble()) : QString();
                           }}});
    numbers->on_error([failure](const data::DbError& e) {
        ui::msg_box(failure + e.text(), ui::Icon::Exclamation);
    });
    box->setModel(numbers);
    if (box->isEditable())
        box->setCompleter(nullptr);
    return numbers;
}

void RetrieveDialog::fill_numbers(QComboBox* box, const QString& sql, const QVariantList& params,
                                  const QString& field, const QString& failure)
{
    auto* numbers = qobject_cast<data::PagedModel*>(box->model());
    // A box without a paged model is left untouched, its text included.
    if (!numbers)
        return;
    numbers->clear();
    box->setEditText(QString());
    try {
        numbers->open(db_connection, sql, params, field);
    } catch (const data::DbError& e) {
        ui::msg_box(failure + e.text(), ui::Icon::Exclamation);
    }
    // A combo box that goes from empty to filled can pick its first row by itself, so the index
    // and text are reset after the read, whether it worked or not.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

bool RetrieveDialog::look_up(const QString& sql, const QVariantList& params, const QString& failure,
                             QVariant& key)
{
    // Reset first, so that true with an invalid key can only mean that no row was found.
    key = QVariant();
    try {
        data::Recordset rs;
        rs.open(sql, db_connection, params, data::CursorType::ForwardOnly);
        if (!rs.eof())
            key = rs.field(0);
        return true;
    } catch (const data::DbError& e) {
        ui::msg_box(failure + e.text(), ui::Icon::Exclamation);
        return false;
    }
}

void RetrieveDialog::open_found(const QVariant& key)
{
    if (!key.isValid()) {
        ui::msg_box(QStringLiteral("Data Not Found"));
        return;
    }
    // num_str gives the same form as a Number column, so the owner gets like text from a look-up
    // and from a double-click.
    open_entry(ui::num_str(key.toDouble()));
}

bool RetrieveDialog::whole_number(const QString& text, double max, qlonglong& number)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > max)
        return false;
    number = qlonglong(d);
    return true;
}

QVariant RetrieveDialog::number_value(const QString& text)
{
    const double n = ui::val(text);
    // Below 9e15 a double holds whole numbers exactly, so the cast loses nothing: "12 pcs" becomes
    // the integer 12, and "12.5" stays a double.
    if (n == std::floor(n) && std::fabs(n) < 9e15)
        return QVariant(qlonglong(n));
    return QVariant(n);
}

void RetrieveDialog::open_entry(const QString& key)
{
    // hand_over takes a non-const reference, so it gets a copy and the caller's key cannot change.
    QString k = key;
    // Showing the owner runs other code that may delete this window; the pointer then turns null
    // and the unload is skipped.
    QPointer<RetrieveDialog> self(this);
    if (setup_.hand_over)
        setup_.hand_over(k);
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
    // This is the formatted text of column 0, as cell_text made it, not the raw field value.
    open_entry(model_->data(selected.first()).toString());
}

void RetrieveDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ui::first_show(this, shown_once_, setup_.maximised, ListView1);
}
