#pragma once
// RetrieveDialog: the pattern of the list windows that find a stored document again and
// hand it to its owner document window (the sales and purchase bill lists, the voucher,
// petty-cash, table-order, kitchen-ticket and supplier-order lists).
//
// Every member has a list view `ListView1` whose first column, "Entry No", holds each
// document's entry key (the row's own text); filter boxes and buttons above it; and a
// double-click on a row that shows the owner window, hands it the row's key (the owner's
// RetriveData, or FillPageData for petty cash) and closes the list, in that order.
//
// A member derives from RetrieveDialog and gives its differences as Options:
//
//     Dialog_SalesRetrive::Dialog_SalesRetrive(QWidget* parent)
//         : RetrieveDialog({.name = "Dialog_SalesRetrive",
//                           .caption = "Sales List",
//                           .columns = {{"Entry No", "SalesENum", Kind::Number},
//                                       {"Bill No", "DocNo", Kind::Number},
//                                       {"Bill Date", "BillDate", Kind::Date}},
//                           .hand_over = [](QString& key) {
//                               ui::show_window_as<frmSales>("frmSales")->RetriveData(key);
//                           },
//                           .maximised = true},
//                          parent)
//     { ... its filter boxes in filters(), then fill_list(...) as its load ... }
//
// What stays with the member: its filter controls (their names, captions, which are
// shown), which events narrow the list, its queries (fill_list takes any query over its
// table with bound parameters), whether it has Show All, and what View does.
//
// The list reads its rows a page at a time as the user scrolls (data::PagedModel): a query's
// trailing order of plain columns is followed, then the entry key; without an order the
// rows come in key order.
#include <QRect>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QTreeView;
namespace orbisk::data {
class PagedModel;
}

class RetrieveDialog : public QWidget {
    Q_OBJECT
public:
    struct Column {
        enum class Kind {
            Text,    // as stored
            Number,  // at most 15 significant digits, no grouping
            Date,    // the workstation's short date; the time follows when the value has one
            Empty,   // a column that stays empty
        };
        QString heading;
        QString field;  // the query's column (letter case ignored)
        Kind kind = Kind::Text;
        int width_twips = 1440;
    };
    struct Options {
        QString name;     // the window's objectName (its registry name)
        QString caption;  // the window's caption
        QList<Column> columns;  // the first is the entry key ("Entry No")
        // Hands the chosen key to the owner: shows the owner window and calls its
        // RetriveData (or FillPageData) with the key.
        std::function<void(QString& key)> hand_over;
        bool child_window = true;  // a child of the main window; false: a window of its own
        bool maximised = false;    // maximised when it opens
        QRect geometry_twips = QRect(0, 0, 9855, 7965);
    };

    QTreeView* ListView1;

    // Empties the list and shows the result's rows in its order, the first page at once and
    // the rest as the list scrolls. A database failure is shown to the user and leaves the
    // list empty; returns false then.
    bool fill_list(const QString& sql, const QVariantList& params = {});

    // The hand-over: shows the owner with the key and closes this window.
    void open_entry(const QString& key);

    // The rows read so far (a view reads more as it scrolls).
    orbisk::data::PagedModel* rows() const { return model_; }

protected:
    explicit RetrieveDialog(Options options, QWidget* parent = nullptr);

    // The row above the list where a member places its filter boxes and buttons.
    QHBoxLayout* filters() const { return filters_; }

    void showEvent(QShowEvent* e) override;

private:
    void ListView1_DblClick();

    Options options_;
    QHBoxLayout* filters_;
    orbisk::data::PagedModel* model_;
    bool shown_once_ = false;
};
