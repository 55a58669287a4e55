#pragma once
// MasterForm: the window that maintains one master table (suppliers, customers, employees,
// items, and later the workshop's products, vehicles and jobs).
//
// What it holds
//   - an optional title label `Label16` across the top;
//   - at the left the entry frame `frame_main`: labelled boxes one under the other, first the
//     entry-number box (always disabled, shows the row's key), then the name box, then the
//     member's further boxes; at its foot the button row `Frame2` with
//     "&Add" `cmdAdd`, "&Edit" `cmdEdit`, "&Delete" `cmdDelete`, "&Save" `cmdSave`,
//     "&Update" `cmdUpdate`, "&Cancel" `cmdCancel`, "C&lose" `cmdClose`, "Sea&rch" `cmdSearch`.
//     Add/Save/Update share the first place, Edit/Cancel the second, Delete the third, Close
//     the fourth and Search the fifth;
//   - at the right (unless Setup::has_list is false) the search box `txtSearch` above the
//     list `ListView1`, whose entries carry the key of their row.
//
// Modes (the set of visible buttons): browse (Add, Edit, Delete), adding (Save, Cancel),
// editing (Update, Cancel); Close and Search always show. mode() tells which.
//
// How a member is written
//   namespace {
//   MasterForm::Setup thing_setup() {
//       MasterForm::Setup s;
//       s.name = "frmThing"; s.caption = "Thing Details"; s.title = s.caption;
//       s.table = "ThingTbl";
//       s.texts = MasterForm::texts_for("Thing");    // or every text set one by one
//       s.list_headers = {"Thing Name"};
//       return s;
//   }
//   }
//   frmThing::frmThing(QWidget* parent) : MasterForm(thing_setup(), parent) {
//       txtThingENum = entry_box("txtThingENum", "ThingENum");     // the key column
//       txtThingName = name_box("txtThingName", "Thing Name", "ThingName");
//       txtAddress = memo_box("txtAddress", "Address", "Address");
//       txtCity = text_box("txtCity", "City", "City");           // stored as typed
//       txtOpBal = text_box("txtOpBal", "Op. Bal.", "OpBal", {.kind = Kind::Number});
//       cmbKind = choice_box("cmbKind", "Kind", "ThingKind", {"A", "B"}, {.clear = Clear::Keep});
//       DTPDate = date_box("DTPDate", "Date", "ThingDate");      // clear_data: today
//       load();   // always last: the window's load steps
//   }
// Building: each *_box call makes the box with that objectName, puts it with its caption
// in the entry frame's next row and binds it to its column (empty column: shown and kept,
// never read or written). The boxes' order is the frame's order, the tab order, and Add
// gives the focus to the first box after the entry number. entry_box and name_box also set
// Setup::key_column / name_column when those are empty; name_box sets the default checks
// (the name, with texts.name_blank, on Save and Update) and the default duplicate test (the
// name within the company, texts.name_exists). A member changes save_checks, update_checks
// and setup_.duplicates after building when its checks differ.
// Box options: trim stores the text without its outer blanks; kind Number stores the leading number (val) on insert and update and shows
// num_str; Choice picks the entry equal to the stored text (none when absent) and stores the
// picked text; Date stores the picker's date. upper Always / OnInsert; clear Empty / Keep /
// Today; filter Decimal / Integer (the key filters with "Enter number"); hidden with the
// label; beside = another box: placed at the right of that box's row; suffix: a label after
// the box ("%"). Controls outside the table (a label quantity) go in with place().
// combo_box makes a combo box that also takes typing (its text is the value); a Check may
// carry another icon (Icon::None: a plain box); Setup::clear_search false keeps the search
// text when the boxes are emptied; Update's own words for a taken name are
// report_update_duplicate(). A member whose window gives each box and caption its own place
// moves them with put() once they are built (caption_of() gives a box's caption).
// Later members: a two-column list sets list_columns and list_headers; a table without
// CompanyCode sets company_rows = false; a delete right is may_delete(); "Add runs the load
// again" is before_add(); a member's own "row on show" test is row_on_show(); a failed update
// with other messages is report_update_failure(); a hidden search box is txtSearch->hide();
// the one-list window's look is Setup::layout = Layout::SingleList.
// The SQL of the list, the newest row, the row by key, the duplicate tests and the writes is
// MasterStore's (session/master_store.h), shared with SingleListMaster.
// Everything a member's description states as data goes into Setup and the Box options;
// behaviour that data cannot say goes into those virtual hooks.
//
// The public procedures are the pattern's: ade_hide, ade_show, cus_show, cus_hide,
// enable_ctrl, disable_ctrl, clear_data, fill_data(query, params), fill_list, save_data,
// update_data, delete_data. The events run them as follows:
//   load        size_master_form, disable_ctrl, cus_hide, fill_list, newest row (Setup)
//   Add         before_add(), ade_hide, cus_show, Update hidden, enable_ctrl, focus to the
//               first input box, clear_data
//   Edit        no row on show: "Select Data  To Edit"; else ade_hide, cus_show, Save hidden,
//               enable_ctrl
//   Save        save_data: the save checks in order, the duplicate tests in order, insert,
//               newest row, the added message, browse, fill_list
//   Update      update_data: entry number (unless Setup::update_checks_entry_no is false),
//               the update checks, the duplicate tests of Save over the other rows (their
//               message, editing kept), the row by key, rewrite. Success: the updated message, the
//               newest row, browse, fill_list. A refused write: report_update_failure ("uk")
//               and the window stays in editing with what was typed. A row that has gone: the
//               not-found message, editing kept.
//   Delete      no row on show: "Select Data  To Delete"; may_delete(); delete_data (asks;
//               a refusal by the database gives the refused message and keeps the row); then
//               fill_list and the newest row
//   Cancel      clear_data, disable_ctrl, ade_show, cus_hide, newest row
//   Close       unloads the window
//   Search      empties the search box and gives it the focus
//   search box  every change refills the list with the names beginning with the text; losing
//               the focus shows the first such row in name order, or empties the boxes, and
//               the window stays in its mode (adding or editing goes on); Down moves to the list
//   list        a click, the focus or a key release shows the selected entry's row (found by
//               its key), then browse; Backspace moves to the search box
//
// Every query filters on CompanyCode = company_code unless Setup::company_rows is false,
// and every value reaches SQL as a bound parameter. Names are compared without regard to
// letter case (the stored names are upper-cased).
#include <QDate>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/data/data.h"
#include "platform/ui/messages.h"
#include "session/event_guard.h"
#include "session/master_store.h"
#include "session/mode_buttons.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QDateEdit;
class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace master_form {

// The messages of a member. texts_for(word) gives the usual ones carrying the word
// ("Supplier Not Found", "Supplier Name already exits", ...).
struct Texts {
    QString not_found;
    QString name_blank;
    QString name_exists;
    QString added;
    QString updated;
    QString entry_blank;
    QString ask_delete;
    QString deleted = QStringLiteral(" Data deleted successfully");
    QString delete_refused = QStringLiteral("Transaction Already Exist");
    orbisk::ui::Icon delete_refused_icon = orbisk::ui::Icon::Information;
    QString update_failed = QStringLiteral("uk");
    QString not_saved = QStringLiteral("The entry could not be saved:");
    QString edit_nothing = QStringLiteral("Select Data  To Edit");
    QString delete_nothing = QStringLiteral("Select Data  To Delete");
};
enum class Placement {
    MainWindowLeft,  // top 0, left = the main window's left
    TopLeft,         // top 0, left 0, the size set once when the window is made
};
// A duplicate test of Save and Update: a row whose `column` equals the box's text (letter
// case ignored) refuses the save with `message` (an update as report_update_duplicate
// says). whole_table: over every company.
struct DuplicateTest {
    QString column;
    QLineEdit* box;
    QString message;
    bool whole_table = false;
};
// Where the entry frame, the button row and the list stand.
enum class Layout {
    Master,      // a tall entry frame with the buttons at its foot
    SingleList,  // the one-list window's shorter frame, larger boxes and a taller font
};
struct Setup {
    QString name;          // the window's class name, also its objectName
    QString caption;       // the window's caption
    QString title;         // the title label's caption; empty: no title label
    QString table;
    QString key_column;
    QString name_column;   // the name the list shows and the search matches
    bool company_rows = true;   // the table has CompanyCode: filter and write it
    Texts texts;
    int width_twips = 13590;
    int height_twips = 9345;
    Placement placement = Placement::MainWindowLeft;
    bool has_list = true;       // false: no search box and list; Search does nothing
    QStringList list_columns;   // columns the list shows; default: the name column
    QStringList list_headers;
    bool list_in_name_order = false;
    bool show_newest_on_load = true;
    bool update_checks_entry_no = true;
    bool clear_search = true;   // clear_data empties the search box too
    Layout layout = Layout::Master;
    // Duplicate tests of Save, in order; default: the name within the company with
    // the message "<word> Name already exits" (set by the member).
    std::vector<DuplicateTest> duplicates;
};

enum class Kind { Text, Number, Choice, Date };
enum class Upper { Never, OnInsert, Always };
enum class Clear { Empty, Keep, Today };
enum class Filter { None, Decimal, Integer };
struct Box {
    Kind kind = Kind::Text;
    Upper upper = Upper::Never;
    bool trim = false;     // stored without leading and trailing blanks (a barcode)
    Clear clear = Clear::Empty;
    Filter filter = Filter::None;
    bool hidden = false;   // the box and its label are hidden
    QString suffix{};      // a label after the box ("%")
    QWidget* beside = nullptr;  // placed at the right of this box's row
};
// A required box of Save or Update: empty (no characters; blanks pass) shows the message
// and, with move_focus, moves the focus to the box.
struct Check {
    QWidget* box;
    QString message;
    bool move_focus = true;
    orbisk::ui::Icon icon = orbisk::ui::Icon::Information;
};

}  // namespace master_form

class MasterForm : public QWidget, public ModeButtons {
    Q_OBJECT
public:
    using Mode = EntryMode;

    // The pattern's procedures (ade_hide, ade_show, cus_show and cus_hide: ModeButtons).
    void enable_ctrl();
    void disable_ctrl();
    void clear_data();
    // Runs the query (a selection of the member's table) and shows its first row; no row:
    // the not-found message and clear_data. The mode does not change.
    // Returns whether a row was shown.
    bool fill_data(const QString& query, const QVariantList& params = {});
    void fill_list();
    void save_data();
    void update_data();
    void delete_data();

    Mode mode() const;

    // The member's description (see master_form above).
    using Texts = master_form::Texts;
    using Placement = master_form::Placement;
    using DuplicateTest = master_form::DuplicateTest;
    using Setup = master_form::Setup;
    using Kind = master_form::Kind;
    using Upper = master_form::Upper;
    using Clear = master_form::Clear;
    using Filter = master_form::Filter;
    using Box = master_form::Box;
    using Check = master_form::Check;
    using Layout = master_form::Layout;

    static Texts texts_for(const QString& word);

protected:
    explicit MasterForm(Setup setup, QWidget* parent = nullptr);

    // Building the entry frame, top to bottom.
    QLineEdit* entry_box(const QString& name, const QString& column);
    QLineEdit* name_box(const QString& name, const QString& caption, const QString& column);
    QLineEdit* text_box(const QString& name, const QString& caption, const QString& column, Box box = {});
    QPlainTextEdit* memo_box(const QString& name, const QString& caption, const QString& column);
    QComboBox* choice_box(const QString& name, const QString& caption, const QString& column,
                          const QStringList& items, Box box = {});
    // A combo box that also takes typing: its text is the value, as typed or picked.
    QComboBox* combo_box(const QString& name, const QString& caption, const QString& column, Box box = {});
    QDateEdit* date_box(const QString& name, const QString& caption, const QString& column, Box box = {});
    // Places a control that is no column of the table in the frame's next row, with its
    // caption (the item master's label quantity box).
    void place(QWidget* control, const QString& caption);
    // The caption above the search box, which the search box's access key goes with.
    QLabel* search_caption(const QString& name, const QString& caption);

    // The steps the events take; members override to change them.
    virtual void load();
    virtual void before_add() {}
    virtual bool may_delete() { return true; }
    virtual bool row_on_show() const;
    virtual void report_update_failure(const orbisk::data::DbError& e);
    // Update found the box's text in another row: the test's message, unless the member
    // words it otherwise.
    virtual void report_update_duplicate(const DuplicateTest& d);
    // The caption label the frame made for a box.
    QLabel* caption_of(const QWidget* box) const;
    // Gives a box and its caption their own places, in twips inside the entry frame: the
    // caption, named label_name, at label_left, label_top and as wide as its text (a longer
    // text than the room before the box reaches further left); the box at box_place.
    void put(QWidget* box, const QString& label_name, int label_left, int label_top, const QRect& box_place);
    // A caption at label_left, label_top (twips), as wide as its text, left of its box.
    static void place_caption(QLabel* label, int label_left, int label_top, const QWidget* box);
    void size_master_form();
    void show_newest();
    // The member's table as the shared store reads and writes it.
    MasterStore store() const;

    // Runs a step, reporting a database failure instead of letting it escape an event.
    bool guarded(const std::function<void()>& step);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    Setup setup_;
    std::vector<Check> save_checks;
    std::vector<Check> update_checks;

public:
    // Controls every member has.
    QLabel* Label16 = nullptr;
    QFrame* frame_main;
    QFrame* Frame2;
    // cmdAdd ... cmdClose: ModeButtons.
    QPushButton* cmdSearch;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* ListView1 = nullptr;

protected:
    QLineEdit* entry_ = nullptr;
    QLineEdit* name_ = nullptr;

private:
    struct Field {
        QString column;
        QWidget* widget;
        Box box;
    };
    void add_field(const QString& column, QWidget* w, const QString& caption, const Box& box, int rows = 1);
    QLabel* add_caption(QWidget* w, const QString& caption, int rows, QWidget* beside);
    bool run_checks(const std::vector<Check>& checks);
    // Runs the duplicate tests (Setup::duplicates) over every row but except_key; the
    // first that finds a row shows its message and returns true.
    bool duplicate_found(bool inserting, qint64 except_key);
    void set_field(const Field& f, const QVariant& v);
    QVariant value_of(const Field& f, bool inserting) const;
    MasterStore::Row row_of(bool inserting) const;
    static bool is_empty(QWidget* w);
    // fill_data's display of the window's recordset, opened by `open` or already open.
    void show_row(const std::function<void(orbisk::data::Recordset&)>& open);
    bool show_current();
    void fill_list_with(const QString& name_filter, bool use_filter);
    void show_list_entry();
    void search_lost_focus();
    void return_to_browse();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdSearch_Click();

    std::vector<Field> fields_;
    QHash<const QWidget*, QLabel*> captions_;
    // The entry frame's grid, in twips inside frame_main: the first row's top, the second's,
    // the pitch after it, the box height, the label's left and width, the box's left and width.
    struct Grid {
        int first_top, second_top, pitch, box_height, label_left, label_width, box_left, box_width;
    };
    Grid grid_{120, 570, 450, 375, 120, 1900, 2100, 4200};
    int next_row_top_ = 120;
    bool placement_pending_ = true;
    bool closing_ = false;
    EventGuard guard_;
    // The recordset of the window's last action (list, show, test or write).
    orbisk::data::Recordset rs_;
};
