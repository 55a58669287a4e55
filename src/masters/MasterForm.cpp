/*
 * Provides the common working of a master-data window: entry boxes in a frame, a row of mode
 * buttons and an optional searchable list. The box builders record the bound boxes in fields_, and
 * loading, clearing, enabling and storing then walk that list. Rows travel through the one
 * recordset rs_: a MasterStore opens it, show_current copies it into the boxes, and row_of gathers
 * the boxes again for an insert or rewrite. The builders must have run before load, which takes
 * the tab order and the initial state from fields_.
 */
#include "masters/MasterForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/events.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/entry_list.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using data::CursorType;
using data::DbError;
using data::LockType;
using ui::Icon;
using ui::px;
using ui::rect_twips;

namespace {
// The entry frame's grid, in twips inside frame_main.
constexpr int kBoxHeight = 375;
constexpr int kBesideLabelLeft = 6420;
constexpr int kBesideLabelWidth = 1100;
constexpr int kBesideBoxLeft = 7560;
constexpr int kBesideBoxWidth = 780;
}  // namespace

// Builds the messages that name the kind of record; the word "Customer" gives "Customer Not
// Found". Members not set here keep the values Texts starts with.
MasterForm::Texts MasterForm::texts_for(const QString& word)
{
    Texts t;
    t.not_found = word + QStringLiteral(" Not Found");
    t.name_blank = word + QStringLiteral(" Name Can't Be Blank");
    t.name_exists = word + QStringLiteral(" Name already exits");
    t.added = word + QStringLiteral(" added succussfully");
    t.updated = word + QStringLiteral(" updated succussfully");
    t.entry_blank = word + QStringLiteral(" Entry Number Can't Be Blank");
    t.ask_delete = QStringLiteral("Are you sure  you want to delete ") + word + QLatin1Char(' ');
    return t;
}

MasterForm::MasterForm(Setup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), guard_(EventGuard::message())
{
    setObjectName(setup_.name);
    setWindowTitle(setup_.caption);
    setFixedSize(px(setup_.width_twips), px(setup_.height_twips));
    // A fixed-size window: no maximise button in the main window.
    ui::set_border(this, ui::Border::FixedSingle);

    const bool one_list = setup_.layout == Layout::SingleList;
    if (one_list) {
        // The one-list window's grid: larger boxes further right, one under the other.
        grid_ = {360, 960, 720, 405, 1200, 1680, 2880, 3495};
    }
    if (!setup_.title.isEmpty()) {
        Label16 = new QLabel(setup_.title, this);
        Label16->setObjectName(QStringLiteral("Label16"));
        QFont f = Label16->font();
        f.setBold(true);
        f.setPointSizeF(one_list ? 12 : 14);
        Label16->setFont(f);
        if (one_list) {
            Label16->setGeometry(rect_twips(4920, 120, 4200, 405));
        } else {
            Label16->setAlignment(Qt::AlignCenter);
            Label16->setGeometry(rect_twips(360, 60, 8775, 480));
        }
    }

    frame_main = new QFrame(this);
    frame_main->setObjectName(QStringLiteral("frame_main"));
    frame_main->setFrameShape(one_list ? QFrame::NoFrame : QFrame::StyledPanel);
    frame_main->setGeometry(rect_twips(360, 600, 8775, one_list ? 5655 : 7815));
    if (one_list) {
        QFont f = frame_main->font();
        f.setBold(true);
        f.setPointSizeF(12);
        frame_main->setFont(f);
    }
    // Taken only after the layout choice above, since the one-list window replaces grid_ and with
    // it the top of the first row.
    next_row_top_ = grid_.first_top;

    Frame2 = new QFrame(frame_main);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rect_twips(120, one_list ? 4440 : 6600, 8535, 1095));
    // A child widget inherits its parent's font, so without this the button row would take the
    // bold 12 point set on frame_main.
    if (one_list)
        Frame2->setFont(font());
    cmdSearch = make_button_row(Frame2, ModeButtons::kMasterRow);

    if (setup_.has_list) {
        txtSearch = new QLineEdit(this);
        txtSearch->setObjectName(QStringLiteral("txtSearch"));
        ListView1 = entry_list::make(this, QStringLiteral("ListView1"), setup_.list_headers);
        const int columns = ListView1->columnCount();
        const int listWidth = columns > 1 ? 4860 : 3615;
        const int listLeft = one_list ? 9360 : 9480;
        txtSearch->setGeometry(rect_twips(listLeft, 600, listWidth, 480));
        ListView1->setGeometry(rect_twips(listLeft, 1080, listWidth, one_list ? 5175 : 7335));
        // One column fills the list; two share it.
        if (columns > 1)
            for (int i = 0; i < columns; ++i)
                ListView1->setColumnWidth(i, px(2200));

        ui::on_change(txtSearch, [this] { guarded([this] { fill_list_with(txtSearch->text(), true); }); });
        ui::on_lost_focus(txtSearch, [this] {
            // Leaving for another window, or closing this one, is no move inside the window.
            QWidget* now = QApplication::focusWidget();
            if (closing_ || !now || !isAncestorOf(now))
                return;
            guarded([this] { search_lost_focus(); });
        });
        ui::on_got_focus(ListView1, [this] { guarded([this] { show_list_entry(); }); });
        entry_list::link_search(txtSearch, ListView1, Qt::OtherFocusReason, true);
        // eventFilter needs both objects: key events reach the list itself, mouse events its
        // viewport.
        ListView1->installEventFilter(this);
        ListView1->viewport()->installEventFilter(this);
    }

    ui::on_click(cmdAdd, [this] { guarded([this] { cmdAdd_Click(); }); });
    ui::on_click(cmdEdit, [this] { cmdEdit_Click(); });
    ui::on_click(cmdDelete, [this] { guarded([this] { cmdDelete_Click(); }); });
    ui::on_click(cmdSave, [this] { guarded([this] { save_data(); }); });
    ui::on_click(cmdUpdate, [this] { guarded([this] { update_data(); }); });
    ui::on_click(cmdCancel, [this] { guarded([this] { cmdCancel_Click(); }); });
    ui::on_click(cmdClose, [this] { ui::unload(this); });
    ui::on_click(cmdSearch, [this] { guarded([this] { cmdSearch_Click(); }); });
}

// ------------------------------------------------------------------ building

QLabel* MasterForm::add_caption(QWidget* w, const QString& caption, int rows, QWidget* beside)
{
    auto* label = new QLabel(caption, frame_main);
    // A box beside another shares that box's row: it takes the top, already in pixels, from the
    // neighbour's geometry and leaves next_row_top_ alone. The neighbour must therefore have been
    // placed first.
    if (beside) {
        const QRect r = beside->geometry();
        label->setGeometry(px(kBesideLabelLeft), r.top(), px(kBesideLabelWidth), px(kBoxHeight));
        w->setGeometry(px(kBesideBoxLeft), r.top(), px(kBesideBoxWidth), px(kBoxHeight));
    } else {
        label->setGeometry(rect_twips(grid_.label_left, next_row_top_, grid_.label_width, grid_.box_height));
        w->setGeometry(rect_twips(grid_.box_left, next_row_top_, grid_.box_width, grid_.box_height + (rows - 1) * grid_.pitch));
        // The step from the first row to the second has its own size; later rows are one pitch
        // apart. A box of two rows is one pitch taller and pushes the next row down by one extra
        // pitch.
        next_row_top_ = (next_row_top_ == grid_.first_top ? grid_.second_top : next_row_top_ + grid_.pitch) +
                        (rows - 1) * grid_.pitch;
    }
    label->setBuddy(w);
    captions_.insert(w, label);
    return label;
}

QLabel* MasterForm::caption_of(const QWidget* box) const { return captions_.value(box, nullptr); }

// Overrides the automatic place given by add_caption, with all measures in twips. next_row_top_ is
// not changed, so boxes added afterwards still follow the automatic rows. The label is named and
// moved only if the box has a caption.
void MasterForm::put(QWidget* box, const QString& label_name, int label_left, int label_top, const QRect& box_place)
{
    box->setGeometry(rect_twips(box_place.x(), box_place.y(), box_place.width(), box_place.height()));
    if (QLabel* label = caption_of(box)) {
        label->setObjectName(label_name);
        place_caption(label, label_left, label_top, box);
    }
}

void MasterForm::place_caption(QLabel* label, int label_left, int label_top, const QWidget* box)
{
    // Example in pixels: a caption 80 wide at left 100 spans 100 to 179. With the box at 150, its
    // right edge moves to 149 and its left edge to 70.
    QRect r(QPoint(px(label_left), px(label_top)), label->sizeHint());
    // A caption longer than the room before its box reaches further left and ends where
    // the box begins, so that it neither is cut off nor covers the box.
    if (r.left() < box->x() && r.right() >= box->x())
        r.moveRight(box->x() - 1);
    if (r.left() < 0)
        r.moveLeft(0);
    label->setGeometry(r);
}

void MasterForm::add_field(const QString& column, QWidget* w, const QString& caption, const Box& box, int rows)
{
    w->setParent(frame_main);
    QLabel* label = add_caption(w, caption, rows, box.beside);
    QLabel* suffix = nullptr;
    if (!box.suffix.isEmpty()) {
        suffix = new QLabel(box.suffix, frame_main);
        suffix->setGeometry(w->geometry().right() + px(60), w->geometry().top(), px(300), px(kBoxHeight));
    }
    // Hiding affects the display only: the box is still added to fields_, so it is filled, cleared
    // and stored like the others.
    if (box.hidden) {
        w->hide();
        label->hide();
        if (suffix)
            suffix->hide();
    }
    if (box.filter != Filter::None) {
        // The filter is captured by value because box is a reference that need not outlive this
        // call, while the handler runs at later keys.
        auto number_filter = [filter = box.filter](int& key) {
            if (filter == Filter::Decimal)
                decimal_key_filter(key);
            else
                integer_key_filter(key);
        };
        ui::on_key_press(w, number_filter);
        // Pasted or dropped text passes the same filter.
        ui::on_insert(w, number_filter);
    }
    // The order of adding matters: load builds the tab order from it and cmdAdd_Click focuses the
    // first entry. A box with an empty column takes part in enabling and clearing but is neither
    // filled from a row nor stored.
    fields_.push_back({column, w, box});
}

// The entry number shows the key of the row. It is not added to fields_, so enable_ctrl does not
// open it for typing and row_of does not write it. A key column given in the setup wins over the
// argument.
QLineEdit* MasterForm::entry_box(const QString& name, const QString& column)
{
    entry_ = new QLineEdit(frame_main);
    entry_->setObjectName(name);
    entry_->setEnabled(false);
    add_caption(entry_, QStringLiteral("Entry No"), 1, nullptr);
    if (setup_.key_column.isEmpty())
        setup_.key_column = column;
    return entry_;
}

QLineEdit* MasterForm::name_box(const QString& name, const QString& caption, const QString& column)
{
    name_ = text_box(name, caption, column, {.upper = Upper::Always});
    if (setup_.name_column.isEmpty())
        setup_.name_column = column;
    // This replaces both check lists, so further checks must be added after name_box.
    // update_checks is a copy; a check added later to one list does not reach the other.
    save_checks = {{name_, setup_.texts.name_blank}};
    update_checks = save_checks;
    return name_;
}

QLineEdit* MasterForm::text_box(const QString& name, const QString& caption, const QString& column, Box box)
{
    auto* e = new QLineEdit(frame_main);
    e->setObjectName(name);
    add_field(column, e, caption, box);
    return e;
}

QPlainTextEdit* MasterForm::memo_box(const QString& name, const QString& caption, const QString& column)
{
    auto* e = new QPlainTextEdit(frame_main);
    e->setObjectName(name);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control of load's order instead of typing a tab character into the
    // text.
    e->setTabChangesFocus(true);
    add_field(column, e, caption, {}, 2);
    return e;
}

QComboBox* MasterForm::choice_box(const QString& name, const QString& caption, const QString& column,
                                  const QStringList& items, Box box)
{
    auto* c = new QComboBox(frame_main);
    c->setObjectName(name);
    c->setEditable(false);
    c->addItems(items);
    // Adding items to an empty combo box selects the first one; -1 undoes that, so an untouched
    // box counts as empty in is_empty and gives an invalid value in value_of.
    c->setCurrentIndex(-1);
    box.kind = Kind::Choice;
    add_field(column, c, caption, box);
    return c;
}

QComboBox* MasterForm::combo_box(const QString& name, const QString& caption, const QString& column, Box box)
{
    auto* c = new QComboBox(frame_main);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);  // what is typed is stored as typed
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    box.kind = Kind::Text;
    add_field(column, c, caption, box);
    return c;
}

QDateEdit* MasterForm::date_box(const QString& name, const QString& caption, const QString& column, Box box)
{
    auto* d = new QDateEdit(QDate::currentDate(), frame_main);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box.kind = Kind::Date;
    // A date box has no empty state here, so a request to empty it becomes today's date; Keep is
    // left as it is.
    if (box.clear == Clear::Empty)
        box.clear = Clear::Today;
    add_field(column, d, caption, box);
    return d;
}

// Gives a control a caption and a row of the grid without an entry in fields_, so the shared
// enabling, clearing, loading and storing pass it by.
void MasterForm::place(QWidget* control, const QString& caption)
{
    control->setParent(frame_main);
    add_caption(control, caption, 1, nullptr);
}

QLabel* MasterForm::search_caption(const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(ui::rect_twips(9480, 150, 2400, 405));
    label->setBuddy(txtSearch);
    return label;
}

// ------------------------------------------------------------------ procedures

void MasterForm::enable_ctrl()
{
    for (const Field& f : fields_)
        f.widget->setEnabled(true);
}

void MasterForm::disable_ctrl()
{
    for (const Field& f : fields_)
        f.widget->setEnabled(false);
}

// Empties the entry number as well, which makes row_on_show false. Boxes marked Keep hold their
// content, so a value can carry over from one new record to the next.
void MasterForm::clear_data()
{
    if (entry_)
        entry_->clear();
    for (const Field& f : fields_) {
        if (f.box.clear == Clear::Keep)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(f.widget))
            e->clear();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(f.widget))
            m->clear();
        else if (auto* c = qobject_cast<QComboBox*>(f.widget)) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText(QString());
        } else if (auto* d = qobject_cast<QDateEdit*>(f.widget))
            d->setDate(QDate::currentDate());
    }
    if (txtSearch && setup_.clear_search)
        txtSearch->clear();
}

void MasterForm::set_field(const Field& f, const QVariant& v)
{
    switch (f.box.kind) {
    case Kind::Text:
        if (auto* e = qobject_cast<QLineEdit*>(f.widget))
            e->setText(v.toString());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(f.widget))
            m->setPlainText(v.toString());
        else if (auto* c = qobject_cast<QComboBox*>(f.widget)) {
            // The order matters: choosing an index rewrites the edit text, and -1 for a value not
            // in the list blanks it. Setting the text afterwards shows the stored value in either
            // case.
            c->setCurrentIndex(c->findText(v.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
            c->setEditText(v.toString());
        }
        break;
    case Kind::Number: {
        QString text;
        // NULL leaves the box blank rather than showing 0, and a value that does not convert is
        // shown as its text.
        if (v.isValid()) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            text = ok ? ui::num_str(d) : v.toString();
        }
        static_cast<QLineEdit*>(f.widget)->setText(text);
        break;
    }
    case Kind::Choice: {
        auto* c = static_cast<QComboBox*>(f.widget);
        // A stored value that is not among the entries leaves the box without a choice.
        c->setCurrentIndex(v.isValid() ? c->findText(v.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
        break;
    }
    case Kind::Date: {
        // A value that yields no valid date shows as today, since the box has to hold some date.
        const QDate d = data::to_date(v);
        static_cast<QDateEdit*>(f.widget)->setDate(d.isValid() ? d : QDate::currentDate());
        break;
    }
    }
}

bool MasterForm::fill_data(const QString& query, const QVariantList& params)
{
    rs_.open(query, db_connection, params);
    return show_current();
}

// Copies the current row of rs_ into the boxes and returns true. Without a row it gives the
// not-found message, empties the boxes and returns false, so an empty table brings that message
// from show_newest too.
bool MasterForm::show_current()
{
    if (rs_.eof()) {
        ui::msg_box(setup_.texts.not_found, Icon::Information);
        clear_data();
        return false;
    }
    if (entry_)
        entry_->setText(rs_.field(setup_.key_column).toString());
    for (const Field& f : fields_)
        if (!f.column.isEmpty())
            set_field(f, rs_.field(f.column));
    return true;
}

// Built anew on each call from setup_, so it picks up the key and name columns that entry_box and
// name_box may have filled in.
MasterStore MasterForm::store() const
{
    return MasterStore({setup_.table, setup_.key_column, setup_.name_column, setup_.company_rows});
}

void MasterForm::show_row(const std::function<void(data::Recordset&)>& open)
{
    // fill_data's steps for a query the store opens.
    open(rs_);
    show_current();
}

void MasterForm::show_newest()
{
    show_row([this](data::Recordset& rs) { store().open_newest(rs); });
}

void MasterForm::fill_list() { fill_list_with({}, false); }

// use_filter tells a search from the plain list: even an empty search text passes a filter and
// asks for name order, while the plain list passes nullptr and follows list_in_name_order.
// list_query also receives params to fill, so it has to run before fill_paged. A window without a
// list does nothing.
void MasterForm::fill_list_with(const QString& name_filter, bool use_filter)
{
    if (!ListView1)
        return;
    const QStringList columns = setup_.list_columns.isEmpty() ? QStringList{setup_.name_column} : setup_.list_columns;
    // Read a page at a time as the list is scrolled: opening the window, a search key and a
    // save cost the same at a hundred rows as at a hundred thousand. A search's rows come in
    // the order the name's index holds them.
    QVariantList params;
    const QString sql = store().list_query(columns, use_filter ? &name_filter : nullptr,
                                           use_filter || setup_.list_in_name_order, params);
    entry_list::fill_paged(ListView1, sql, params, setup_.key_column);
}

void MasterForm::return_to_browse()
{
    ade_show();
    cus_hide();
    disable_ctrl();
}

void MasterForm::show_list_entry()
{
    // Choosing an entry ends adding or editing without saving, in contrast to leaving the search
    // box. With no entry to show, the boxes keep their content and only the mode changes.
    if (QTreeWidgetItem* item = entry_list::current_or_first(ListView1, true)) {
        // The entry's own row, by its key.
        const QVariant key = entry_list::key_of(item);
        show_row([this, &key](data::Recordset& rs) { store().open_by_key(rs, key); });
    }
    return_to_browse();
}

void MasterForm::search_lost_focus()
{
    // The first match goes into the boxes (none: they are emptied); adding or editing goes on.
    store().open_starting(rs_, txtSearch->text());
    show_current();
}

// An editable combo box is judged by its text alone, as its index may be -1 while something is
// typed. A kind of widget not tested here, such as a date box, counts as filled.
bool MasterForm::is_empty(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text().isEmpty();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->currentText().isEmpty() : c->currentIndex() < 0 || c->currentText().isEmpty();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText().isEmpty();
    return false;
}

// Stops at the first empty box, so the user sees one message at a time and the order of the checks
// decides which.
bool MasterForm::run_checks(const std::vector<Check>& checks)
{
    for (const Check& c : checks)
        if (is_empty(c.box)) {
            ui::msg_box(c.message, c.icon);
            if (c.move_focus)
                c.box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

QVariant MasterForm::value_of(const Field& f, bool inserting) const
{
    switch (f.box.kind) {
    case Kind::Text: {
        QString t;
        if (auto* e = qobject_cast<QLineEdit*>(f.widget))
            t = e->text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(f.widget))
            t = m->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(f.widget))
            t = c->currentText();
        if (f.box.trim)
            t = t.trimmed();
        // With trim and OnInsert, a typed " abc " is stored as "ABC" on insert and as "abc" on
        // update; with Always it is "ABC" both times.
        if (f.box.upper == Upper::Always || (f.box.upper == Upper::OnInsert && inserting))
            t = t.toUpper();
        return t;
    }
    case Kind::Number:
        // The leading number of the text, on insert and on update alike.
        return ui::val(static_cast<QLineEdit*>(f.widget)->text());
    case Kind::Choice: {
        auto* c = static_cast<QComboBox*>(f.widget);
        // No choice gives an invalid QVariant, which stays distinct from a choice whose text is
        // empty.
        return c->currentIndex() < 0 ? QVariant() : QVariant(c->currentText());
    }
    case Kind::Date:
        return static_cast<QDateEdit*>(f.widget)->date();
    }
    return {};
}

MasterStore::Row MasterForm::row_of(bool inserting) const
{
    MasterStore::Row row;
    for (const Field& f : fields_)
        if (!f.column.isEmpty())
            row.set(f.column, value_of(f, inserting));
    return row;
}

// The checks for empty boxes come first, then the duplicate test, then the insert; a failure in
// any of them returns early and keeps the adding mode. Only after a success does the window show
// the newest row, go back to browsing and refill the list.
void MasterForm::save_data()
{
    if (!run_checks(save_checks))
        return;
    if (duplicate_found(true, 0))
        return;
    try {
        store().insert(row_of(true));
    } catch (const DbError& e) {
        // Another workstation took the name (or code) meanwhile: the unique index refused
        // the row, and the test tells which. The window stays in adding with what was typed.
        if (e.kind() == DbError::Kind::Duplicate && duplicate_found(true, 0))
            return;
        const QString outage = data::outage_text(e);
        // An outage has its own text, which replaces the general message; the database's error
        // text is added only to the latter.
        ui::msg_box(outage.isEmpty() ? setup_.texts.not_saved + QLatin1Char('\n') + e.text() : outage, Icon::Critical);
        return;
    }
    show_newest();
    ui::msg_box(setup_.texts.added, Icon::Information);
    disable_ctrl();
    ade_show();
    cus_hide();
    fill_list();
}

bool MasterForm::duplicate_found(bool inserting, qint64 except_key)
{
    // The name column is tested by default only when the setup lists no tests of its own; a setup
    // with its own list must include the name to have it tested.
    std::vector<DuplicateTest> dups = setup_.duplicates;
    if (dups.empty() && name_)
        dups.push_back({setup_.name_column, name_, setup_.texts.name_exists});
    const MasterStore st = store();
    for (const DuplicateTest& d : dups) {
        // The typed text is compared as typed and in the form it would be stored in, and the
        // column's own comparison ignores letter case.
        QStringList forms{d.box->text()};
        // For a box typed as "abc " with trimming and capitals, the forms are "abc " and "ABC". A
        // box that is not in fields_ is tested by its typed text alone.
        for (const Field& f : fields_)
            if (f.widget == d.box)
                forms << value_of(f, inserting).toString();
        if (st.taken(d.column, forms, except_key, d.whole_table)) {
            if (inserting)
                ui::msg_box(d.message, Icon::Information);
            else
                report_update_duplicate(d);
            return true;
        }
    }
    return false;
}

void MasterForm::report_update_failure(const DbError&) { ui::msg_box(setup_.texts.update_failed, Icon::None); }

void MasterForm::report_update_duplicate(const DuplicateTest& d) { ui::msg_box(d.message, Icon::Information); }

void MasterForm::update_data()
{
    if (setup_.update_checks_entry_no && entry_ && entry_->text().isEmpty()) {
        ui::msg_box(setup_.texts.entry_blank, Icon::Information);
        return;
    }
    if (!run_checks(update_checks))
        return;
    // The row's own key is handed to the duplicate test as the one to leave out; otherwise an
    // update with an unchanged name would find itself.
    const qlonglong key = qlonglong(ui::val(entry_ ? entry_->text() : QString()));
    // A name (or code) that another row already has is refused as on Save: every document
    // refers to the row by it. The window stays in editing with what was typed.
    if (duplicate_found(false, key))
        return;
    const MasterStore st = store();
    // rs_ may stand on another row by now, because the search box and the list share it. Opening
    // by the entry number makes rewrite work on the row whose number is on show.
    st.open_by_key(rs_, key);
    if (rs_.eof()) {
        // The row was deleted meanwhile: say so, and keep what was typed.
        ui::msg_box(setup_.texts.not_found, Icon::Information);
        return;
    }
    try {
        st.rewrite(rs_, row_of(false));
    } catch (const DbError& e) {
        // The causes are told apart in order: a vanished row, an outage, then a duplicate. For a
        // duplicate, duplicate_found shows the message itself, and report_update_failure is
        // reached only if it finds none or the refusal had another cause.
        if (e.kind() == DbError::Kind::RowVanished)
            ui::msg_box(setup_.texts.not_found, Icon::Information);
        else if (const QString outage = data::outage_text(e); !outage.isEmpty())
            ui::msg_box(outage, Icon::Critical);
        else if (e.kind() != DbError::Kind::Duplicate || !duplicate_found(false, key))
            report_update_failure(e);  // (taken meanwhile by another workstation: the test's own message)
        // The window stays in editing with what the user typed.
        return;
    }
    ui::msg_box(setup_.texts.updated, Icon::Information);
    // The newest row is shown, which need not be the one just changed.
    show_newest();
    disable_ctrl();
    ade_show();
    cus_hide();
    fill_list();
}

// Opens the row by the number in the entry box before asking, so no question comes for a row that
// is already gone. That case ends silently, as does a row that vanishes between the question and
// the removal.
void MasterForm::delete_data()
{
    const MasterStore st = store();
    st.open_by_key(rs_, qlonglong(ui::val(entry_ ? entry_->text() : QString())));
    if (rs_.eof())
        return;
    if (!ui::ask_yes_no(setup_.texts.ask_delete, Icon::Question))
        return;
    try {
        st.remove(rs_);
    } catch (const DbError& e) {
        if (const QString outage = data::outage_text(e); !outage.isEmpty())
            ui::msg_box(outage, Icon::Critical);
        else if (e.kind() != DbError::Kind::RowVanished)
            ui::msg_box(setup_.texts.delete_refused, setup_.texts.delete_refused_icon);
        return;
    }
    ui::msg_box(setup_.texts.deleted, Icon::Information);
}

MasterForm::Mode MasterForm::mode() const { return button_mode(); }

// The entry number decides: show_current sets it and clear_data empties it. A window without an
// entry box therefore has no row on show, and Edit and Delete stop at this test.
bool MasterForm::row_on_show() const { return entry_ && !entry_->text().isEmpty(); }

// ------------------------------------------------------------------ events

void MasterForm::load()
{
    // The focus runs down the entry frame, then along the buttons, then to the list.
    QList<QWidget*> chain;
    for (const Field& f : fields_)
        chain << f.widget;
    chain << cmdAdd << cmdSave << cmdUpdate << cmdEdit << cmdCancel << cmdDelete << cmdClose << cmdSearch;
    if (txtSearch)
        chain << txtSearch << ListView1;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    size_master_form();
    disable_ctrl();
    cus_hide();
    guarded([this] {
        fill_list();
        if (setup_.show_newest_on_load)
            show_newest();
    });
    // The window opens with the focus on the first control of that order that can take it.
    for (QWidget* c : chain)
        if (c->isEnabled() && c->isVisibleTo(this)) {
            // isVisibleTo, unlike isVisible, can be true before the window itself is shown.
            // Disabled entry boxes are passed over by the test above.
            c->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void MasterForm::size_master_form()
{
    if (setup_.placement == Placement::MainWindowLeft)
        setFixedSize(px(setup_.width_twips), px(setup_.height_twips));
    int left = 0;
    if (setup_.placement == Placement::MainWindowLeft)
        if (QMdiArea* area = ui::mdi_area())
            left = area->window()->x();
    const QPoint place(left, 0);
    // An MDI frame is moved directly, and so is a visible window of its own; otherwise the move
    // waits for showEvent.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->move(place);
        placement_pending_ = false;
    } else if (isWindow() && isVisible()) {
        move(place);
        placement_pending_ = false;
    } else {
        // Not shown yet: the place is taken when the window first shows.
        placement_pending_ = true;
    }
}

void MasterForm::closeEvent(QCloseEvent* e)
{
    // Set before the base class runs, so that a focus loss caused by closing starts no search.
    closing_ = true;
    QWidget::closeEvent(e);
}

void MasterForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (placement_pending_) {
        // Cleared at once, so later shows leave the window where the user has put it. The left
        // edge is read again, as the main window may have moved since load.
        placement_pending_ = false;
        int left = 0;
        if (setup_.placement == Placement::MainWindowLeft)
            if (QMdiArea* area = ui::mdi_area())
                left = area->window()->x();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->move(left, 0);
        else if (isWindow())
            move(left, 0);
    }
}

bool MasterForm::eventFilter(QObject* o, QEvent* e)
{
    // The release follows the press that changes the current entry, so show_list_entry reads the
    // new one. The event still goes on to the base class.
    if (ListView1 && ((o == ListView1 && e->type() == QEvent::KeyRelease) ||
                      (o == ListView1->viewport() && e->type() == QEvent::MouseButtonRelease)))
        guarded([this] { show_list_entry(); });
    return QWidget::eventFilter(o, e);
}

bool MasterForm::guarded(const std::function<void()>& step) { return guard_.run(step); }

// Enabling comes before focusing, because a disabled box cannot take the focus. Clearing comes
// last and so also wipes what search_lost_focus may fill in when the focus leaves the search box.
void MasterForm::cmdAdd_Click()
{
    before_add();
    show_adding();
    enable_ctrl();
    if (!fields_.empty())
        fields_.front().widget->setFocus(Qt::OtherFocusReason);
    clear_data();
}

void MasterForm::cmdEdit_Click()
{
    if (!row_on_show()) {
        ui::msg_box(setup_.texts.edit_nothing, Icon::Information);
        return;
    }
    show_editing();
    enable_ctrl();
}

void MasterForm::cmdDelete_Click()
{
    if (!may_delete())
        return;
    if (!row_on_show()) {
        ui::msg_box(setup_.texts.delete_nothing, Icon::Information);
        return;
    }
    // The list is refilled and the newest row shown whatever came of the deletion, even after the
    // user answered No.
    delete_data();
    fill_list();
    show_newest();
}

void MasterForm::cmdCancel_Click()
{
    // The boxes are emptied first, so that nothing typed remains if show_newest finds no row.
    clear_data();
    disable_ctrl();
    ade_show();
    cus_hide();
    show_newest();
}

void MasterForm::cmdSearch_Click()
{
    if (!txtSearch)
        return;
    txtSearch->clear();
    txtSearch->setFocus(Qt::OtherFocusReason);
}
