#pragma once
#include <QVariantList>
#include <QWidget>
#include <functional>

#include "platform/data/data.h"
#include "session/event_guard.h"

class QLabel;
class QLineEdit;
class QTableView;
namespace orbisk::data {
class PagedModel;
}

// The product list: the company's items in a grid, narrowed by a search over names and
// codes or by an exact barcode; a double-click hands the item to the item master.
class DialogViewProducts : public QWidget {
    Q_OBJECT
public:
    explicit DialogViewProducts(QWidget* parent = nullptr);
    // Rows read at a time: about three screens of the grid. A search for a text that many items
    // hold walks the items in name order until a page is full, so a smaller page answers sooner.
    static constexpr int kPageRows = 60;

    // Shows the query's rows in the grid (empty when it yields none). The query reads
    // ProdENum last, which the grid does not show. Raises DbError when it is refused.
    void FillGrid(const QString& query, const QVariantList& params = {});

    QLabel* Label1;
    QLineEdit* txtSearch;
    QLabel* Label2;
    QLineEdit* txtBarcodeSearch;
    QTableView* DataGrid1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void txtSearch_Change();
    void txtBarcodeSearch_KeyPress();
    void DataGrid1_DblClick();
    bool guarded(const std::function<void()>& step);

    // The window's one result, read a page at a time as the grid scrolls.
    orbisk::data::PagedModel* items_;
    // The last text the search found held by few items: a text that holds it is held by
    // fewer still, which the search need not count again.
    QString held_by_few_;
    bool placed_ = false;
    EventGuard guard_{EventGuard::message()};
};
