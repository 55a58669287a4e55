#pragma once
// OrderLineGrid: the lines of a kitchen order ticket, an order to a supplier or an estimate:
// an item (name and code), a quantity, a rate and the amount quantity times rate, with no
// discount, tax or narration boxes. The document's total is one header box that the owning
// window gives to set_total_box.
//
// As the kitchen order ticket has it (the defaults here):
//   - item lists: every item of CustomerProductList (all companies), the names in name order
//     and the codes in code order, two incremental models that all rows of the window share
//     (ItemListModel for the names, a PagedModel for the codes), read again where the window
//     fills its lists again;
//   - leaving a name or code box looks the item up exactly as typed over all companies and
//     brings the other box and the rate (MRP); nothing found changes nothing;
//   - entering the quantity box of the last row whose name is not empty (blanks count) adds
//     a row under it; there is no row limit, and the scroll bar reaches the last row however
//     long the document (its range is not held in 16 bits);
//   - a quantity of exactly "0" says "Qty Can not be zero", an empty rate "Product Rate can not
//     be null", and both keep the focus; a filled rate moves the focus to the next row's name;
//   - a row counts, in the total and in what is stored, when its name and its code are both
//     filled, and a row that holds a stored line when its name is filled (the line shows by
//     its name, and stays the document's); the total is the sum of every counted row's
//     amount, also after a change in an earlier row and after a stored document is loaded.
// A window that differs (the supplier order, the estimate) derives from it and overrides the
// handlers below, or passes its own Layout (geometry, captions, array names).
#include <QList>
#include <QString>
#include <QStringListModel>
#include <vector>

#include "billing/DocumentForm.h"
#include "billing/LineGrid.h"
#include "platform/data/paged_model.h"

class QComboBox;

// A list that several rows' boxes show: a box emptying its own list (clear) leaves it alone;
// only the grid sets its items.
class SharedTextList : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    bool removeRows(int, int, const QModelIndex& = {}) override { return false; }
    bool insertRows(int, int, const QModelIndex& = {}) override { return false; }
};
// Shows model (nullptr: an empty list of the box's own) in a combo box, keeping its text.
void show_text_list(QComboBox* box, QAbstractItemModel* model);

class OrderLineGrid : public LineGrid {
    Q_OBJECT
public:
    // A column of the window's layout, in twips: its caption above the grid and row 0's box.
    struct OrderColumn {
        Column column;
        QString caption_name;  // the caption label's object name
        QString caption;
        int left = 0;
        int width = 0;
        int height = 360;
        int caption_left = -1;  // -1: above the box
    };
    // The kitchen order ticket's layout; other windows pass their own through the same helper.
    static Layout ticket_layout();
    // The layout of an order grid: main, viewport and scroll bar as given (twips), rows from the
    // inner frame's top without a margin, the columns given (serial and amount disabled), no
    // totals row, no row limit.
    static Layout make_layout(const QRect& main, const QRect& viewport, const QRect& scrollbar, int inner_width,
                          const QList<OrderColumn>& columns, int caption_top = 240);

    OrderLineGrid(QWidget* window, Layout layout);

    // The header box that shows the document's total.
    void set_total_box(QLineEdit* box) { total_box_ = box; }
    // The one item model the rows' code and name boxes show.
    ItemListModel* items() const { return items_; }
    // Shows the shared item lists in row n's code and name boxes (their texts kept), reading
    // the items again first when refresh is true.
    virtual void show_lists(int n, bool refresh);
    // Empties row n's code and name lists (their texts kept).
    virtual void drop_lists(int n);

    bool counts(int n) const override;
    void fill_row(int n, const orbisk::data::Recordset& line) override;
    void clear_row0() override;
    // The total over every counted row, as the header box shows it.
    double total() const;
    QString total_text() const;
    // The counted rows as the line table stores them: ProdSrNo, ProdName, ProdCode, ProdQty,
    // ProdRate, ProdAmt.
    DocumentStore::Lines stored_lines() const;

protected:
    void qty_lost_focus(int n) override;
    void rate_lost_focus(int n) override;
    void fill_lists(int n) override;
    void fill_done() override;
    void after_totals() override;
    // Reads the rows' item lists again (after a fill that added rows).
    virtual void refresh_lists();

    bool refresh_pending_ = false;  // the lists are read again when a fill ends
    // Gives two shared lists new items when they differ; every row box that shows them keeps
    // its text.
    void set_shared_lists(SharedTextList* codes, SharedTextList* names, const QStringList& code_items,
                          const QStringList& name_items);

private:
    void mark_stored(int n, bool stored);
    // Shows the code list (nullptr: an empty list of the box's own) in a code box, keeping its
    // text.
    void show_code_list(QComboBox* box, QAbstractItemModel* model);
    void read_codes();
    bool holds_stored_line(int n) const { return n >= 0 && n < int(stored_rows_.size()) && stored_rows_[n]; }

    std::vector<char> stored_rows_;  // the rows filled from a stored line
    ItemListModel* items_;
    orbisk::data::PagedModel* codes_;  // every item's code in code order
    QLineEdit* total_box_ = nullptr;
};
