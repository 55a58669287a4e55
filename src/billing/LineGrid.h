#pragma once
#include <limits>
// LineGrid: the lines of a document (a bill, a purchase bill, a table order), typed one row of
// boxes per line under a vertical scroll bar, with a totals row beneath.
//
// What it is
//   A row is element n of up to eleven control arrays (serial, code, name, quantity, rate,
//   discount %, discount value, tax %, tax value, amount, narration). Row 0 is made with the
//   grid and lives as long as the window; add_row(n) creates row n as a copy of row 0 right
//   under row n - 1, clear_rows() destroys every row but row 0, so rows always run from 0 to
//   row_count() - 1 without a gap. Controls carry the names the program is driven by:
//   "txtProdQty(3)", "cmbProdCode(0)", "frame_in_prod", "ProdScrollbar", ...
//
// Geometry is kept in twips (the unit the layout is given in) and turned into pixels in one
// place, apply_geometry()/place(), through orbisk::ui::px:
//   - frame_main_prod: the grid area; frame_out_prod: the viewport; frame_in_prod: the inner
//     frame that holds the rows and moves inside the viewport; ProdScrollbar: its value is in
//     twips, and the inner frame's top is always minus that value.
//   - setup() (the window's load): scroll maximum 0, small change = row height, inner frame
//     height = row height + Layout::frame_margin, inner frame top = row 0's top (or 0 when
//     Layout::frame_top_at_row0 is false).
//   - add_row(n): inner frame height = (n rows) + margin + one row; when that is taller than
//     the viewport the scroll maximum grows by one row height and the value jumps to it. The
//     maximum only ever grows; clear_rows() leaves the range, the value and the frame alone.
//
// Arithmetic (calc_line), every number read with ui::val and written with ui::num_str:
//   amount = "0", then Q*R - DV + TV; discount value = Q*R*DP/100; tax value = (Q*R - DV)*TP/100.
//   Writing a box whose text really changes raises its change event, so the discount and tax
//   writes run calc_line again, nested, exactly as typing would. Then the totals are summed over
//   the rows for which in_totals(row) is true (by default counts(row)), and after_totals()
//   writes the header boxes given to set_header_boxes(): bill amount = amount total -
//   discount, balance = bill amount - advance.
//   The bill amount is written whether or not any row counts (never a stale amount).
//   Columns that a window does not have (Layout::columns[c].present == false) read as 0 / "".
//   Nested passes rewrite only the row; the outermost pass of a change sums the totals, once,
//   and writes each total box once.
//
// Filling (loading a stored document): between begin_fill() and end_fill() no box write runs a
// computation. Each row's boxes are written once with the texts that the writes one by one,
// with their nested computations, would leave; end_fill() then sums the totals once, as the
// last of those computations would have. With keep_stored_amount the bill amount shown stays
// the stored one (the balance follows it) until a line or a header discount/advance changes.
//
// Events the grid wires itself (each with the row number):
//   code box lost focus -> code_lost_focus; name box lost focus -> name_lost_focus;
//   quantity got focus -> qty_got_focus (adds the next row when row_is_filled(last row));
//   quantity lost focus -> qty_lost_focus (nothing here); rate lost focus -> rate_lost_focus
//   (focus flow to the next row's code box); narration lost focus -> narration_lost_focus;
//   change of quantity, rate, discount and tax boxes -> calc_line(row);
//   key press, paste and drop in every number box -> decimal_key_filter ("Enter number"),
//   unless Layout::number_keys_only is false.
//   The owning window runs calc_line(last_row()) itself when its header discount/advance change.
//
// How a member differs: fill a Layout (captions, which columns exist, are shown and enabled,
// geometry, viewport height, margin, look-up rules), and override the virtual handlers
// (counts, row_is_filled, code_lost_focus, name_lost_focus, qty_lost_focus, rate_lost_focus,
// fill_lists, after_totals) where its behaviour differs. The defaults are the counter sales bill's.
#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <array>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/data/data.h"
#include "platform/data/paged_model.h"
#include "platform/ui/control_array.h"

class QComboBox;
class QCompleter;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

// An item of CustomerProductList as a look-up returns it.
struct ItemRow {
    QString code;
    QString name;
    QVariant mrp;  // invalid when the item has no rate
};
// The first item whose ProdCode equals code (as given), of every company or only of the
// session's company. One indexed query.
std::optional<ItemRow> find_item_by_code(const QString& code, bool company_only = false);
// The first item whose ProdName equals name exactly as given. One indexed query.
std::optional<ItemRow> find_item_by_name(const QString& name, bool company_only = false);

// The items a row's code and name boxes offer: one incremental list for every row of a window.
using ItemListModel = orbisk::data::ItemListModel;

// Shows the items in a row's code (column 0) or name (column 1) box, keeping the box's text,
// with a completer that reads the items that begin with what is typed; items nullptr gives
// the box an empty list of its own.
void show_item_list(QComboBox* box, ItemListModel* items, int column);

class LineGrid : public QObject {
    Q_OBJECT
public:
    enum Column { SrNo, Code, Name, Qty, Rate, DisPer, DisVal, TaxPer, TaxVal, Amt, Narration };
    static constexpr int kColumns = 11;
    // Rows a grid makes room for at once; it takes as many as a document holds.
    static constexpr int kRowsReserved = 91;

    struct ColumnLayout {
        bool present = true;        // false: the window has no such boxes
        QRect row0;                 // row 0's box in twips (left, top, width, height)
        bool shown = true;
        bool enabled_row0 = true;
        bool enabled_added = true;
        bool on_window = false;     // row 0 stands on the window itself, not in the inner frame
    };
    struct Caption {                // a column caption in the grid area (or on the window)
        QString name;               // object name
        QString text;
        QRect twips;
        bool shown = true;
        bool on_window = false;
    };
    struct Total {                  // a box of the totals row
        QString name;               // txttotalProdQty, txtTotalProdRate, ...
        Column column;              // what it sums
        int left = 0;
        int width = 0;
    };
    struct LookupRule {
        bool company_only = false;  // only the session company's items
        bool skip_blank = true;     // a blank (trimmed) text looks nothing up
        bool trim = false;          // look up the trimmed text (else exactly as typed)
        bool fill_rate = true;      // the item's MRP goes into the rate box
    };
    struct Layout {
        QRect main{0, 2040, 15735, 5355};          // frame_main_prod, in the window
        QRect viewport{120, 600, 15375, 4200};     // frame_out_prod, in frame_main_prod
        QRect scrollbar{15000, 0, 375, 4080};      // ProdScrollbar, in frame_out_prod
        QRect inner{-240, -120, 15135, 4215};      // frame_in_prod as laid out
        int large_change = 30;
        int frame_margin = 200;                    // below the rows of the inner frame
        bool frame_top_at_row0 = true;             // setup() puts the frame's top at row 0's top
        std::array<ColumnLayout, kColumns> columns;
        QList<Caption> captions;
        QRect total_label{4920, 4920, 975, 360};   // the "Total" label
        int totals_top = 4920;
        int totals_height = 360;
        QList<Total> totals;
        LookupRule code_lookup{false, true, true, true};
        LookupRule name_lookup{false, true, false, true};
        bool trim_name_for_new_row = true;         // row_is_filled trims the name
        bool number_keys_only = true;              // the number boxes filter their keys
        int max_rows = std::numeric_limits<int>::max();  // add_row refuses row max_rows and beyond
        // Object names of a window with other names (empty: frame_main_prod, frame_out_prod,
        // frame_in_prod, ProdScrollbar and the arrays' names above).
        struct Names {
            QString main, viewport, inner, scrollbar;
            std::array<QString, kColumns> arrays;
        } names;
    };
    // The counter sales bill's grid: discount, tax and narration boxes hidden.
    static Layout sales_layout();

    LineGrid(QWidget* window, Layout layout);
    ~LineGrid() override;

    const Layout& layout() const { return layout_; }

    // The window's load: scroll bar and inner frame as a grid of one row.
    void setup();
    // Creates row n (n == row_count()); false when it cannot (a gap, or Layout::max_rows reached).
    bool add_row(int n);
    virtual void calc_line(int n);
    void clear_rows();
    // Loading a document: see the top of this file. Scopes nest; the outermost end_fill acts.
    void begin_fill();
    void end_fill(bool keep_stored_amount = false);
    bool filling() const { return filling_ > 0; }
    // A header box that feeds the bill (discount, advance) changed: calc_line of the last row,
    // and the bill amount follows the lines again.
    void header_changed();
    // Copies the current row of a line recordset (ProdSrNo, ProdCode, ProdName, ProdQty,
    // ProdRate, ProdDisVal, ProdTaxVal, ProdAmt, Narration) into row n, deriving the percentages.
    virtual void fill_row(int n, const orbisk::data::Recordset& line);
    // Empties row 0 (serial; code and name, lists and texts; quantity, rate, discount value,
    // discount %, tax value, tax %, amount, narration), each write raising its change event.
    virtual void clear_row0();

    int row_count() const;
    int last_row() const { return row_count() - 1; }

    // Box access; an absent column or row reads "" and ignores writes. set_text writes only
    // when the text differs, so a change event is raised only for a real change.
    QWidget* box(Column c, int row) const;
    QString text(Column c, int row) const;
    double number(Column c, int row) const;
    void set_text(Column c, int row, const QString& text);
    // The box of the totals row that sums c, or nullptr.
    QLineEdit* total_box(Column c) const;

    // Moves the focus to a row's box when it can take it; false when it cannot.
    bool focus_box(Column c, int row);
    // From now on no grid handler runs (the window is closing).
    void set_unloading() { destroying_ = true; }

    // The header boxes the totals feed (any may be nullptr).
    void set_header_boxes(QLineEdit* bill_amount, QLineEdit* discount, QLineEdit* advance, QLineEdit* balance);

    // Whether row n is counted in the totals and stored with the document: the default is a
    // row with an item code (the exact empty text excluded) whose quantity and rate both read
    // as non-zero numbers.
    virtual bool counts(int n) const;
    // Whether row n is summed in the totals row: by default the rows that count.
    virtual bool in_totals(int n) const { return counts(n); }

    // The grid's containers and arrays, named as the windows name them.
    QFrame* frame_main_prod = nullptr;
    QFrame* frame_out_prod = nullptr;
    QScrollBar* ProdScrollbar = nullptr;
    QFrame* frame_in_prod = nullptr;
    QLabel* lblTotal = nullptr;
    orbisk::ui::ControlArray<QLineEdit> txtProdSrNo;
    orbisk::ui::ControlArray<QComboBox> cmbProdCode;
    orbisk::ui::ControlArray<QComboBox> cmbProdName;
    orbisk::ui::ControlArray<QLineEdit> txtProdQty;
    orbisk::ui::ControlArray<QLineEdit> txtProdRate;
    orbisk::ui::ControlArray<QLineEdit> txtProdDisPer;
    orbisk::ui::ControlArray<QLineEdit> txtProdDisVal;
    orbisk::ui::ControlArray<QLineEdit> txtProdTaxPer;
    orbisk::ui::ControlArray<QLineEdit> txtProdTaxVal;
    orbisk::ui::ControlArray<QLineEdit> txtProdAmt;
    orbisk::ui::ControlArray<QLineEdit> txtNarration;

    // Twips state, for windows and tests that need it.
    int inner_top_twips() const { return inner_top_; }
    int inner_height_twips() const { return inner_height_; }
    int row_height_twips() const { return layout_.columns[SrNo].row0.height(); }

protected:
    virtual bool row_is_filled(int n) const;      // quantity focus of the last row adds a row
    virtual void code_lost_focus(int n);
    virtual void name_lost_focus(int n);
    virtual void qty_got_focus(int n);
    virtual void qty_lost_focus(int n) {}
    virtual void rate_lost_focus(int n);
    virtual void narration_lost_focus(int n);
    // Fills (or empties) the code and name lists of a row just created (n > 0) or of row 0
    // (n == 0, never called by the grid itself). The default empties them.
    virtual void fill_lists(int n);
    virtual void calc_totals();
    virtual void after_totals();
    // The outermost end_fill has written the rows (before the totals are summed).
    virtual void fill_done() {}
    // A database failure during a look-up.
    virtual void report_failure(const orbisk::data::DbError& e);
    // For a member whose rows offer a list of items: fill_lists(n) of row n > 0 with that list.
    // The list is read again first; while a document is filling, once, when the rows are
    // written (refresh_deferred_items, from fill_done). The code and name boxes end empty.
    void fill_item_lists(int n, ItemListModel* items);
    void refresh_deferred_items();

    QWidget* window() const { return window_; }

private:
    // The code (or name) box of row n left: the item found by it fills the other box, and the
    // rate when the look-up rule says so.
    void fill_from_item(int n, Column from);
    struct RowTexts;
    // Stages the boxes of row n whose text `row` changed from `before`, and keeps the row's
    // computed amount for the totals.
    void stage_row(int n, const RowTexts& row, const std::array<QString, kColumns>& before);
    // Writes texts into row n in the order given, as set_text would; while filling, the row's
    // computations are worked out on its texts and each box is written once.
    void write_row(int n, const QList<QPair<Column, QString>>& writes);
    void fill_computation(int n);
    // While filling, box texts are kept here and written to the boxes once, at the end.
    struct Staged {
        std::array<QString, kColumns> text;
        std::array<bool, kColumns> set{};
    };
    void stage(Column c, int row, const QString& text);
    void flush_staged();
    std::vector<Staged> staged_;
    // The totals' partial sums after each row (the text each total box would hold, and its
    // number), valid for rows below totals_valid_: a change in row n sums rows n.. again.
    struct Partial {
        std::array<QString, 8> text;
        std::array<double, 8> read{};
    };
    std::vector<Partial> partial_;
    int totals_valid_ = 0;
    void rows_changed_from(int n) { totals_valid_ = std::min(totals_valid_, n); }
    void line_changed(int n);
    // Sums the totals (the amount of row amount_row read as amount_text when amount_row >= 0)
    // and writes each total box once, then the header boxes.
    void write_totals(int amount_row, const QString& amount_text);
    QString array_name(int column) const;
    void build();
    void wire();
    void apply_inner_frame();
    void place_row(int n);
    QWidget* parent_for(Column c) const;
    orbisk::ui::ControlArray<QLineEdit>* text_array(Column c);
    const orbisk::ui::ControlArray<QLineEdit>* text_array(Column c) const;
    orbisk::ui::ControlArray<QComboBox>* combo_array(Column c);
    const orbisk::ui::ControlArray<QComboBox>* combo_array(Column c) const;

    QWidget* window_;
    Layout layout_;
    int inner_top_ = 0;
    int inner_height_ = 0;
    bool destroying_ = false;
    int calc_depth_ = 0;                // nesting of calc_line passes
    int filling_ = 0;
    ItemListModel* deferred_items_ = nullptr;  // read again once the rows are written
    bool fill_pending_ = false;         // a computation ran (on its texts) during the fill
    bool frame_pending_ = false;        // rows added while filling: the inner frame's size,
    int scroll_pending_ = 0;            // and the scroll maximum's growth, follow at the end
    int fill_row_ = -1;                 // its row, and that row's amount as it left it
    QString fill_amount_;
    bool keep_stored_amount_ = false;   // the bill amount shown is the stored one
    QList<QLineEdit*> total_boxes_;
    QLineEdit* bill_amount_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QLineEdit* advance_ = nullptr;
    QLineEdit* balance_ = nullptr;
};
