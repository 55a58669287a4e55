#pragma once
// DocumentForm: the document-window pattern (sales bill, purchase bill, table order, ...).
//
// A DocumentForm window holds a header frame (Frame1) with the register, the document number,
// the party, the dates and the amounts; below it a LineGrid; and a button frame (Frame2) with
// cmdAdd "&Add", cmdEdit "&Edit", cmdDelete "&Delete", cmdSave "&Save", cmdUpdate "&Update",
// cmdCancel "&Cancel", cmdClose "C&lose" and cmdRetrive "&Retrive" (the base makes them; a
// member places them and may add its own), and the hidden entry-number box txtEntryNo, the
// only record of which stored document is on screen.
//
// Modes: Browse (Add, Edit, Delete shown; Frame1 and the grid's viewport take no input),
// Adding (Save, Cancel) and Editing (Update, Cancel). mode() tells which; a failed check keeps it.
//
// Public methods (the set every document window has):
//   ade_hide / ade_show     hide / show Add, Edit, Delete
//   cus_show / cus_hide     show / hide Cancel, Update, Save
//   enable_ctrl / disable_ctrl   Frame1 and frame_out_prod take input or not
//   clear_data              the member's: blanks the header and grid row 0
//   save_data               checks (check_header, check_number_and_amounts), refuses a number
//                           already used in the register
//                           (when Setup::unique_numbers), then stores the header and the counted
//                           lines in ONE transaction; the header's key is the key of the row just
//                           inserted; a unique-index refusal from a concurrent save maps to the
//                           duplicate message; any other failure rolls everything back and is
//                           reported; on success txtEntryNo takes the key, Texts::saved shows and
//                           the window returns to Browse.
//   update_data             checks, refuses another document's number (unique_numbers), rewrites
//                           the header by key and replaces all its lines, in one transaction;
//                           Texts::updated shows (nothing when empty); Browse.
//   delete_data             asks Texts::ask_delete (also for a document without lines), removes the
//                           lines and the header in one transaction; Texts::deleted, or
//                           Texts::delete_failed with nothing removed; then clear_data + load steps.
//   RetriveData(key)        reads the header by key (Texts::not_found when none), show_header(),
//                           then its lines in serial-number order (numerically), each line with its
//                           shown column (Tables::shown_line_column) into the next grid row
//                           (fill_row). The mode does not change.
//                           The rows fill without a computation per box (LineGrid::begin_fill);
//                           the bill amount shown is the stored one until a line changes
//                           (Setup::keep_stored_amount).
//
// A member (frmSales, frmPurchase, frmTable, ...):
//   1. passes a Setup (tables, grid layout, texts, numbering rule) to the constructor;
//   2. builds its header controls inside Frame1 and sets number_box_ and register_box_;
//   3. implements init_lists, clear_data, check_header, header_values, show_header;
//   4. calls load() at the end of its constructor;
//   5. overrides the button handlers (cmdAdd_Click, ...), ade_show, cus_show, next_doc_no, ...
//      where it differs. new_document() is the Add step that sets its defaults.
// The storage itself is DocumentStore (no user interface), also usable on its own. Its number
// queries and the grid's item look-ups run through billing_sql (statements.h): statements
// prepared once per connection, since they run at every bill and every line.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "billing/LineGrid.h"
#include "platform/data/data.h"
#include "platform/ui/messages.h"
#include "session/event_guard.h"
#include "session/mode_buttons.h"

class QCloseEvent;
class QComboBox;
class QDateEdit;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The tables of one kind of document and the statements on them. Every statement binds its
// values; the number look-ups run on the (register, number) index.
class DocumentStore {
public:
    struct Tables {
        QString header;                          // Sales_Header_Tbl
        QString details;                         // Sales_Details_Tbl
        QString key;                             // SalesENum (also the lines' link column)
        QString register_column = QStringLiteral("RegisterName");
        QString number_column = QStringLiteral("DocNo");
        // A stored line is shown when this column is not empty.
        QString shown_line_column = QStringLiteral("ProdCode");
        // An update replaces only the lines that are shown; the others stay as stored (false:
        // it replaces every line).
        bool keep_unshown_lines = false;
    };
    // Columns and values in the order they are written.
    using Values = QList<QPair<QString, QVariant>>;
    struct Lines {
        QStringList columns;                     // without the key column
        QList<QVariantList> rows;
    };

    explicit DocumentStore(Tables t) : t_(std::move(t)) {}
    const Tables& tables() const { return t_; }

    // The highest number of the register plus one; 1 when the register has none.
    double next_number(const QString& reg) const;
    // The key of a document of the register with that number, other than except_key; 0 if none.
    qint64 number_owner(const QString& reg, const QVariant& number, qint64 except_key = 0) const;
    // Adds the header and its lines as one unit; returns the new header's key. With
    // written, the keys of the line rows it added.
    qint64 insert(const Values& header, const Lines& lines, QList<qint64>* written = nullptr) const;
    // Rewrites the header with that key and replaces its lines, as one unit: every stored line
    // of the document (those shown, with keep_unshown_lines), or with replaced only the line
    // rows of those keys (the ones a window showed), so that a line the window never showed
    // stays. With written, the keys of the line rows it added. Raises DbError(RowVanished)
    // when the header is no longer there.
    void update(qint64 key, const Values& header, const Lines& lines, const QList<qint64>* replaced = nullptr,
                QList<qint64>* written = nullptr) const;
    // The key column of the line rows (DetailENum).
    QString line_key() const;
    // Removes the lines and the header, as one unit. Returns false when no header had that key.
    bool remove(qint64 key) const;

private:
    void insert_lines(qint64 key, const Lines& lines) const;
    QList<qint64> line_keys(qint64 key, bool unshown_only = false) const;
    Tables t_;
};

class DocumentForm : public QWidget, public ModeButtons {
    Q_OBJECT
public:
    using Mode = EntryMode;

    struct Texts {  // the window's messages and their icons
        QString saved, updated, ask_delete, deleted, delete_failed, duplicate, select_edit, select_delete, not_found;
        orbisk::ui::Icon saved_icon = orbisk::ui::Icon::Information;
        orbisk::ui::Icon updated_icon = orbisk::ui::Icon::None;
        orbisk::ui::Icon duplicate_icon = orbisk::ui::Icon::None;
    };
    struct Setup {
        QString name;                 // the window's object name ("frmSales")
        DocumentStore::Tables tables;
        LineGrid::Layout grid;
        Texts texts;
        bool unique_numbers = true;   // Save and Update refuse a number the register already has
        // A document opened shows its stored bill amount until a line changes (false: the
        // amount follows the lines shown).
        bool keep_stored_amount = true;
        QString list_window;          // opened by Retrive ("Dialog_SalesRetrive")
    };

    // The pattern's public methods.
    virtual void ade_hide();
    virtual void ade_show();
    virtual void cus_show();
    virtual void cus_hide();
    virtual void enable_ctrl();
    virtual void disable_ctrl();
    virtual void clear_data() = 0;
    virtual void save_data();
    virtual void update_data();
    virtual void delete_data();
    virtual void RetriveData(const QString& entry_no);

    Mode mode() const { return mode_; }
    LineGrid* grid() const { return grid_; }
    const DocumentStore& store() const { return store_; }

    QFrame* Frame1;
    QFrame* Frame2;
    QLineEdit* txtEntryNo;
    // cmdAdd ... cmdClose: ModeButtons.
    QPushButton* cmdRetrive;

protected:
    // grid_factory makes the window's grid (a LineGrid subclass for a member that needs one);
    // empty: a plain LineGrid from setup.grid.
    using GridFactory = std::function<LineGrid*(QWidget* window, LineGrid::Layout layout)>;
    DocumentForm(Setup setup, QWidget* parent = nullptr, GridFactory grid_factory = {});
    ~DocumentForm() override;
    // Closing stops every handler of the window and its grid (focus moves while it goes).
    void closeEvent(QCloseEvent* event) override;
    // Runs an event handler's work unless the window is closing; a database failure is
    // reported with report_failure instead of escaping into the event loop.
    void guarded(const std::function<void()>& work);
    bool unloading() const { return guard_.stopped(); }

    // The load steps: disable_ctrl, init_lists, the grid's setup, ade_show, cus_hide (Browse).
    void load();
    // load() without the buttons (after a delete).
    virtual void load_steps();

    virtual void init_lists() = 0;
    // Checks the header before a save (updating false) or an update; shows the message, moves
    // the focus and returns false at the first failure.
    virtual bool check_header(bool updating) = 0;
    // The header's columns and values as save and update write them.
    virtual DocumentStore::Values header_values() const = 0;
    // Copies a header row into the window (RetriveData).
    virtual void show_header(const orbisk::data::Recordset& header) = 0;
    // The line columns and values of the rows the grid counts (LineGrid::counts).
    virtual DocumentStore::Lines line_values() const;
    // Save's and Update's own checks after check_header: the number box holds a whole number
    // from 1 to 2147483647, and every line amount and the bill's total are finite. Shows the
    // message, moves the focus and returns false at the first failure.
    bool check_number_and_amounts();
    // One check of check_header: true when text is not empty; else shows the message, moves
    // the focus to focus_to (none: it stays) and returns false.
    static bool filled(const QString& text, const QString& message, QWidget* focus_to,
                       orbisk::ui::Icon icon = orbisk::ui::Icon::None);
    // The register and the number as the store uses them.
    virtual QString register_text() const;
    virtual QVariant number_value() const;
    // Proposes the next number into number_box_.
    virtual void next_doc_no();
    // Add's own defaults (register, party, payment mode), after clear_data and init_lists.
    virtual void new_document() {}
    // A database failure during save/update/retrieve/numbering.
    virtual void report_failure(const QString& what, const orbisk::data::DbError& e);
    // The store's insert and update as the window writes its document: an update replaces
    // only the stored lines this window showed (or wrote itself); a line it never showed
    // stays stored.
    qint64 insert_document();
    void update_document(qint64 key);

    // Button handlers with the pattern's behaviour.
    virtual void cmdAdd_Click();
    virtual void cmdEdit_Click();
    virtual void cmdDelete_Click();
    virtual void cmdSave_Click() { save_data(); }
    virtual void cmdUpdate_Click() { update_data(); }
    virtual void cmdCancel_Click();
    virtual void cmdClose_Click();
    virtual void cmdRetrive_Click();
    // The register box lost the focus: a new number is proposed while adding only.
    virtual void register_lost_focus();

    void set_mode(Mode m) { mode_ = m; }
    // Places a control by twips.
    static void place(QWidget* w, int left, int top, int width, int height);
    // A caption of the window, 315 twips high; shown false: hidden.
    static QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                         bool shown = true);
    // A box of the window placed by twips (enabled false: shown greyed, as a total is), and
    // an editable list that takes typing but adds nothing to its items.
    static QLineEdit* text_box(QWidget* parent, const char* name, int left, int top, int width, int height,
                               bool enabled = true);
    static QComboBox* entry_combo(QWidget* parent, const char* name, int left, int top, int width, int height);
    // A list that takes no typing, placed by twips.
    static QComboBox* list_box(QWidget* parent, const char* name, int left, int top, int width, int height);
    // A date box of the window showing today as dd/MM/yyyy, with its calendar when `popup`;
    // the member places it.
    static QDateEdit* date_box(QWidget* parent, const char* name, bool popup = true);
    // The sales bill's lists, made in parent: cmbPaymentMode ("Cash" ... "Complimentary",
    // nothing picked) and the editable cmbSalesRemark (empty); the member places them.
    static QComboBox* payment_mode_box(QWidget* parent);
    static QComboBox* sales_remark_box(QWidget* parent);
    // For a window of a fixed size, from its event(): it stays at the top left corner of the
    // main window's client area and has no maximise button.
    void keep_top_left(QEvent* e);
    // Sets a combo box's text; for a pick-only list a missing entry is added first.
    static void set_combo_text(QComboBox* c, const QString& text);
    // A stored number as box text: "" for no value.
    static QString number_text(const QVariant& v);
    qint64 entry_key() const;

    QLineEdit* number_box_ = nullptr;
    QComboBox* register_box_ = nullptr;
    Setup setup_;

private:
    DocumentStore store_;
    LineGrid* grid_ = nullptr;
    Mode mode_ = Mode::Browse;
    EventGuard guard_;
    // The stored line rows of the document lines_of_ that the grid holds (by their keys).
    qint64 lines_of_ = 0;
    QList<qint64> shown_lines_;
};
