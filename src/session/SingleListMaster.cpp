/*
 * Runs a window that keeps one table of named entries: boxes for the current row on one side, a
 * searchable list on the other. Rows to show, change or delete are opened in the one recordset
 * rs_, and show_current copies its row to the boxes. The key then in txtENum decides which row
 * Update and Delete work on. Adding, editing and viewing differ in which buttons show and whether
 * the boxes are enabled. A deriving class calls add_entry_box before load, because load sets the
 * tab order and disables the boxes known by then.
 */
#include "session/SingleListMaster.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/entry_list.h"
#include "session/master_store.h"
#include "session/session.h"

using namespace orbisk;
using data::CursorType;
using data::DbError;
using data::LockType;
using ui::rect_twips;

namespace {
constexpr int kRowStep = 720;  // twips from one labelled box to the next

void set_entry_font(QWidget* w)
{
    QFont f = w->font();
    f.setPointSize(12);
    f.setBold(true);
    w->setFont(f);
}
}  // namespace

// next_row_top_ starts at 1680, which is the name label's top of 960 plus one kRowStep of 720, so
// the first further box continues the column.
SingleListMaster::SingleListMaster(Setup setup, QWidget* parent)
    : QWidget(parent), s_(std::move(setup)), next_row_top_(1680),
      guard_(EventGuard::message(EventGuard::data_source_failure()))
{
    setObjectName(s_.window);
    setWindowTitle(s_.caption);
    setFixedSize(ui::px(13580), ui::px(7260));

    Label16 = new QLabel(s_.title, this);
    Label16->setObjectName(QStringLiteral("Label16"));
    set_entry_font(Label16);
    Label16->setGeometry(rect_twips(4920, 120, 4200, 405));

    frame_main = new QFrame(this);
    frame_main->setObjectName(QStringLiteral("frame_main"));
    frame_main->setFrameShape(QFrame::NoFrame);
    frame_main->setGeometry(rect_twips(360, 600, 8775, 5655));

    auto label = [this](const QString& name, const QString& text, int top) {
        auto* l = new QLabel(text, frame_main);
        l->setObjectName(name);
        set_entry_font(l);
        l->setGeometry(rect_twips(960, top, 1920, 405));
        return l;
    };
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Entry No"), 360);
    txtENum = new QLineEdit(frame_main);
    txtENum->setObjectName(QStringLiteral("txtENum"));
    set_entry_font(txtENum);
    txtENum->setGeometry(rect_twips(2880, 360, 2295, 405));
    // Stays disabled in all modes, as enable_ctrl leaves it out. The key therefore cannot be typed
    // over, and shown_key reads back what show_current put there.
    txtENum->setEnabled(false);

    Label3 = label(QStringLiteral("Label3"), s_.name_label, 960);
    name_box = new QLineEdit(frame_main);
    name_box->setObjectName(s_.name_box);
    set_entry_font(name_box);
    name_box->setGeometry(rect_twips(2880, 990, 3495, 405));

    Frame2 = new QFrame(frame_main);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::NoFrame);
    Frame2->setGeometry(rect_twips(120, 4440, 8535, 1095));
    // Add, Save and Update share the first place; Edit and Cancel the second.
    cmdSearch = make_button_row(Frame2, ModeButtons::kMasterRow);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(rect_twips(9360, 600, 3615, 480));

    ListView1 = entry_list::make(this, QStringLiteral("ListView1"), {s_.list_header});
    ListView1->setItemsExpandable(false);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setGeometry(rect_twips(9360, 1080, 3615, 5175));

    ui::on_click(cmdAdd, [this] { guarded([this] { cmdAdd_Click(); }); });
    ui::on_click(cmdEdit, [this] { guarded([this] { cmdEdit_Click(); }); });
    ui::on_click(cmdDelete, [this] { guarded([this] { cmdDelete_Click(); }); });
    ui::on_click(cmdSave, [this] { guarded([this] { save_data(); }); });
    ui::on_click(cmdUpdate, [this] { guarded([this] { update_data(); }); });
    ui::on_click(cmdCancel, [this] { guarded([this] { cmdCancel_Click(); }); });
    ui::on_click(cmdClose, [this] { ui::unload(this); });
    ui::on_click(cmdSearch, [this] { guarded([this] { cmdSearch_Click(); }); });

    ui::on_change(txtSearch, [this] { guarded([this] { txtSearch_Change(); }); });
    ui::on_lost_focus(txtSearch, [this] { guarded([this] { txtSearch_LostFocus(); }); });

    // Reaching the list by Tab shows its row at once. On a click, focus arrives before the press
    // has picked a row, so the release caught in eventFilter runs the same handler again for the
    // row clicked.
    ui::on_got_focus(ListView1, [this] { guarded([this] { ListView1_Show(); }); });
    entry_list::link_search(txtSearch, ListView1, Qt::TabFocusReason, false);
    // Clicks land on the list's viewport; key releases on the list itself.
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
}

SingleListMaster::~SingleListMaster()
{
    // Stopped before the focus is cleared, because clearing it can set off txtSearch_LostFocus,
    // which would query through rs_ and write to the boxes while the window is going away. rs_ is
    // closed last for the same reason.
    guard_.stop();
    if (QWidget* f = focusWidget())
        f->clearFocus();
    rs_.close();
}

void SingleListMaster::closeEvent(QCloseEvent* event)
{
    // Hiding a closing window moves the focus and can set off the same handlers, so the guard is
    // stopped before the base class goes on.
    guard_.stop();
    QWidget::closeEvent(event);
}

bool SingleListMaster::eventFilter(QObject* watched, QEvent* event)
{
    // By the time of the release the press has already moved the current row, so the handler sees
    // the new one.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        guarded([this] { ListView1_Show(); });
    } else if (watched == ListView1 && event->type() == QEvent::KeyRelease) {
        // Holding an arrow key sends repeated releases; skipping them means one query when the key
        // is let go, not one for each row passed.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            guarded([this] { ListView1_Show(); });
    }
    // The event is passed on and not swallowed, so the list still does its own selecting and
    // scrolling.
    return QWidget::eventFilter(watched, event);
}

void SingleListMaster::guarded(const std::function<void()>& work) { guard_.run(work); }

// Places a labelled box in the next free row and hands its ownership to frame_main. Rows start at
// 1680, 2400, 3120 and 3840; a fifth at 4560 would run into the button frame, which starts at
// 4440. Joining further_ is what makes the box follow enable_ctrl, disable_ctrl and the tab order.
void SingleListMaster::add_entry_box(const QString& label_name, const QString& label_text, QWidget* box)
{
    auto* l = new QLabel(label_text, frame_main);
    l->setObjectName(label_name);
    set_entry_font(l);
    l->setGeometry(rect_twips(960, next_row_top_, 1920, 405));
    box->setParent(frame_main);
    set_entry_font(box);
    box->setGeometry(rect_twips(2880, next_row_top_, 3495, 405));
    next_row_top_ += kRowStep;
    further_ << box;
}

void SingleListMaster::load()
{
    // Tab order: the entry boxes, the buttons, then the search box and the list. The
    // buttons that are always visible (Close, Search) stand between the others and the
    // search box, so a hidden button's focus never passes on to the search or the list.
    QList<QWidget*> order{name_box};
    order << further_;
    order << QList<QWidget*>{cmdAdd, cmdSave, cmdUpdate, cmdEdit, cmdCancel, cmdDelete,
                             cmdClose, cmdSearch, txtSearch, ListView1};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    disable_ctrl();
    cus_hide();
    fill_list();
    show_newest();
}

// ---------------------------------------------------------------- procedures

void SingleListMaster::enable_ctrl()
{
    name_box->setEnabled(true);
    for (QWidget* w : further_)
        w->setEnabled(true);
}

void SingleListMaster::disable_ctrl()
{
    name_box->setEnabled(false);
    for (QWidget* w : further_)
        w->setEnabled(false);
}

void SingleListMaster::clear_data()
{
    txtENum->clear();
    name_box->clear();
    // A null recordset tells the hook to empty its boxes.
    show_further(nullptr);
}

// The query has to return both the key column and the name column, since show_current reads them
// by name.
void SingleListMaster::fill_data(const QString& sql, const QVariantList& params)
{
    rs_.open(sql, db_connection, params, CursorType::Dynamic, LockType::Optimistic);
    show_current();
}

void SingleListMaster::show_current()
{
    // With no row the boxes are emptied, and the empty txtENum then makes Edit, Delete and Update
    // refuse to go on.
    if (rs_.eof()) {
        clear_data();
        return;
    }
    txtENum->setText(rs_.field(s_.key_column).toString());
    name_box->setText(rs_.text(s_.name_column));
    show_further(&rs_);
}

// Null means no prefix at all, so the whole list is shown, whatever txtSearch holds.
void SingleListMaster::fill_list() { list_names(nullptr); }

MasterStore SingleListMaster::store() const { return MasterStore({s_.table, s_.key_column, s_.name_column, true}); }

void SingleListMaster::list_names(const QString* starts_with)
{
    // Each entry carries its row's key: a pick shows that very row. The names are read a page
    // at a time as the list is scrolled.
    QVariantList params;
    // list_query fills params as it builds the text, so it needs a statement of its own before
    // both are passed on.
    const QString sql = store().list_query({}, starts_with, true, params);
    entry_list::fill_paged(ListView1, sql, params, s_.key_column);
}

void SingleListMaster::save_data()
{
    const QString name = name_box->text();
    if (name.isEmpty()) {
        ui::msg_box(s_.blank_name, ui::Icon::Information);
        name_box->setFocus();
        return;
    }
    if (!check_further(false))
        return;

    // No row has to be left out of the check when adding, hence the 0; update_data passes the key
    // of its own row.
    if (name_taken({name}, 0)) {
        ui::msg_box(QStringLiteral("Record Already already exits"), ui::Icon::Information);
        return;
    }
    try {
        MasterStore::Row row;
        row.set(s_.name_column, name);
        write_further(row);
        store().insert(row);
    } catch (const DbError& e) {
        // The window stays in the adding mode with what was typed.
        if (e.kind() == DbError::Kind::Duplicate)
            ui::msg_box(QStringLiteral("Record Already already exits"), ui::Icon::Information);
        else if (const QString outage = data::outage_text(e); !outage.isEmpty())
            ui::msg_box(outage, ui::Icon::Critical);
        else
            ui::msg_box(QStringLiteral("The entry could not be saved:\n") + e.text(), ui::Icon::Critical);
        return;
    }
    // Reads a stored row back into the boxes, so they hold a key again and Edit or Delete can
    // follow directly.
    show_newest();
    ui::msg_box(QStringLiteral("Record Added Succussfully"), ui::Icon::Information);
    disable_ctrl();
    ade_show();
    cus_hide();
    fill_list();
}

void SingleListMaster::update_data()
{
    if (txtENum->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Unable To Edit Record"), ui::Icon::Information);
        return;
    }
    const QString name = name_box->text();
    if (name.isEmpty()) {
        ui::msg_box(s_.blank_name, ui::Icon::Information);
        name_box->setFocus();
        return;
    }
    if (!check_further(true))
        return;

    const qint64 key = shown_key();
    // An update stores the name in capitals, while save_data stores it as typed. Both forms are
    // checked: for "rack a" the update is refused if another row is called "rack a" or "RACK A".
    const QString stored_name = name.toUpper();
    // Another row of the company with this name refuses the update; the window stays in
    // the editing mode with what the user typed.
    if (name_taken({name, stored_name}, key)) {
        ui::msg_box(QStringLiteral("Dublicate Entry Can Not Allow"));
        return;
    }
    const MasterStore st = store();
    // rs_ now stands on the row to be rewritten. The boxes are not refreshed from it, so they keep
    // what the user typed.
    st.open_by_key(rs_, key, true, select_list());
    if (rs_.eof())
        return;  // deleted meanwhile: the window stays in the editing mode
    try {
        MasterStore::Row row;
        row.set(s_.name_column, stored_name);
        write_further(row);
        st.rewrite(rs_, row);
    } catch (const DbError& e) {
        // Closed on failure so that rs_ does not stay on the row whose rewrite failed. A row that
        // vanished gets no message, just as when the look-up above finds none.
        rs_.close();
        if (const QString outage = data::outage_text(e); !outage.isEmpty())
            ui::msg_box(outage, ui::Icon::Critical);
        else if (e.kind() != DbError::Kind::RowVanished)
            ui::msg_box(QStringLiteral("Dublicate Entry Can Not Allow"));
        return;
    }
    ui::msg_box(QStringLiteral("Record updated succussfully"), ui::Icon::Information);
    show_newest();
    disable_ctrl();
    ade_show();
    cus_hide();
    fill_list();
}

void SingleListMaster::delete_data()
{
    // The look-up before a deletion goes by the key alone.
    const MasterStore st = store();
    st.open_by_key(rs_, shown_key(), false, select_list());
    if (rs_.eof())
        return;
    // Asked only once the row is known to exist, so nobody confirms the deletion of an entry that
    // is already gone.
    if (!ui::ask_yes_no(QStringLiteral("Are you sure  you want to delete Entry "), ui::Icon::Question))
        return;
    try {
        st.remove(rs_);
    } catch (const DbError& e) {
        rs_.close();
        if (const QString outage = data::outage_text(e); !outage.isEmpty())
            ui::msg_box(outage, ui::Icon::Critical);
        else if (e.kind() != DbError::Kind::RowVanished)
            ui::msg_box(QStringLiteral("Transaction Already Exist"), ui::Icon::Information);
        return;
    }
    ui::msg_box(QStringLiteral("Entry deleted successfully"), ui::Icon::Information);
}

// ---------------------------------------------------------------- hooks

void SingleListMaster::show_further(const data::Recordset*) {}
// Called with false when adding and true when updating. Returning false stops the operation
// without a message from the caller, so an override has to tell the user why.
bool SingleListMaster::check_further(bool) { return true; }
// Called after the name is set and inside the callers' try blocks, so a DbError thrown by an
// override is reported like a failed write.
void SingleListMaster::write_further(MasterStore::Row&) {}

// ---------------------------------------------------------------- helpers

QString SingleListMaster::select_list() const
{
    // Key K, name N and one further column F give "K, N, F, CompanyCode". A column that
    // show_further reads from rs_ has to be named in further_columns, or these queries do not
    // return it.
    QStringList cols{s_.key_column, s_.name_column};
    cols << s_.further_columns << QStringLiteral("CompanyCode");
    return cols.join(QStringLiteral(", "));
}

void SingleListMaster::show_newest()
{
    // With no entries in the table, show_current finds no row and empties the boxes.
    store().open_newest(rs_, select_list());
    show_current();
}

bool SingleListMaster::name_taken(const QStringList& names, qint64 except) { return store().taken(s_.name_column, names, except); }

// Empty text reads as 0, so update_data and cmdDelete_Click turn away an empty box before the key
// is used.
qint64 SingleListMaster::shown_key() const { return qint64(ui::val(txtENum->text())); }

// ---------------------------------------------------------------- events

void SingleListMaster::cmdAdd_Click()
{
    show_adding();
    // The box has to be enabled first, as a disabled widget cannot take the focus.
    enable_ctrl();
    name_box->setFocus();
    // Cleared after the focus has moved: if it was still in txtSearch, leaving that box loads the
    // first match into the boxes, and this wipes it again.
    clear_data();
}

void SingleListMaster::cmdEdit_Click()
{
    // An empty key box means no stored row is on show, so there would be nothing for Update to
    // write to.
    if (txtENum->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Select Data  To Edit"), ui::Icon::Information);
        return;
    }
    show_editing();
    enable_ctrl();
}

void SingleListMaster::cmdDelete_Click()
{
    if (txtENum->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Select Data  To Delete"), ui::Icon::Information);
        return;
    }
    delete_data();
    // Both refreshes run however delete_data ended, also after a No or a failure, so the list and
    // boxes match the table again. The row on show afterwards is the newest one, not a neighbour
    // of the deleted row.
    fill_list();
    show_newest();
}

void SingleListMaster::cmdCancel_Click()
{
    clear_data();
    disable_ctrl();
    ade_show();
    cus_hide();
    // Cancelling an edit goes to the newest row, not back to the one being edited.
    show_newest();
}

void SingleListMaster::cmdSearch_Click()
{
    // Clearing text that was there sets off txtSearch_Change, so the list is read again with an
    // empty prefix.
    txtSearch->clear();
    txtSearch->setFocus();
}

void SingleListMaster::txtSearch_Change()
{
    const QString text = txtSearch->text();
    // The pointer is to a local and is used only during this call. Empty text is still passed as a
    // prefix, not as null.
    list_names(&text);
}

void SingleListMaster::txtSearch_LostFocus()
{
    // The first match goes into the boxes (none: they are emptied); adding or editing goes on.
    store().open_starting(rs_, txtSearch->text(), select_list());
    show_current();
}

void SingleListMaster::ListView1_Show()
{
    // With an empty list there is no item and the boxes keep their contents, but the steps after
    // this block still run.
    if (QTreeWidgetItem* item = entry_list::current_or_first(ListView1, false)) {
        store().open_by_key(rs_, entry_list::key_of(item), true, select_list());
        show_current();
    }
    // Picking a row ends adding or editing without asking: the boxes have been overwritten with
    // the stored row by now, so they are locked and the viewing buttons come back.
    ade_show();
    cus_hide();
    disable_ctrl();
}
