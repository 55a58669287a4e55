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
// A member derives from RetrieveDialog and gives its differences as a Setup:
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
#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeView;
namespace orbisk::data {
class DbError;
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
    struct Setup {
        QString name;     // the window's objectName (its registry name)
        QString caption;  // the window's caption
        QList<Column> columns;  // the first is the entry key ("Entry No")
        // Hands the chosen key to the owner: shows the owner window and calls its
        // RetriveData (or FillPageData) with the key.
        std::function<void(QString& key)> hand_over;
        bool child_window = true;  // a child of the main window; false: a window of its own
        bool maximised = false;    // maximised when it opens
        // A fixed dialog border: the size stays, and in the main window no minimise or
        // maximise button.
        bool fixed_border = false;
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
    explicit RetrieveDialog(Setup setup, QWidget* parent = nullptr);

    // The row above the list where a member places its filter boxes and buttons.
    QHBoxLayout* filters() const { return filters_; }

    // The Show All button ("Show &All", cmdShowAll) on `parent` (this window when none),
    // doing `action` when clicked.
    QPushButton* show_all_button(std::function<void()> action, QWidget* parent = nullptr);
    // The filter row's controls, made on `parent` (this window when none): a caption; a list
    // box at least `width_twips` wide (0: as wide as its items); the View button (cmdView).
    QLabel* filter_label(const QString& name, const QString& text, QWidget* parent = nullptr);
    QComboBox* filter_box(const QString& name, int width_twips = 0, QWidget* parent = nullptr);
    QPushButton* view_button(const QString& caption = QStringLiteral("&View"), QWidget* parent = nullptr);
    // Puts `controls` in the filter row in that order, then the stretch that keeps them left.
    void add_filters(std::initializer_list<QWidget*> controls);

    // A number box's drop-down: one column of numbers (`field`), read a page at a time as it
    // scrolls; no completer walks it. A failure to read is shown as `failure` and the text.
    orbisk::data::PagedModel* number_list(QComboBox* box, const QString& field, const QString& failure);
    // Fills the number box afresh from `sql` (ordered by `field`) and leaves it with no number
    // picked and no text.
    void fill_numbers(QComboBox* box, const QString& sql, const QVariantList& params, const QString& field,
                      const QString& failure);

    // The View look-up: the key of the first row of `sql`. A database failure is shown as
    // `failure` and the text, and returns false; `key` stays invalid when there is no row.
    bool look_up(const QString& sql, const QVariantList& params, const QString& failure, QVariant& key);
    // Hands a key found over to the owner; with none found, says "Data Not Found".
    void open_found(const QVariant& key);

    // A number typed or picked: the whole text, blanks around it ignored, as a whole number
    // of at most `max` ("0012" is 12). Anything else is no number.
    static bool whole_number(const QString& text, double max, qlonglong& number);
    // A number as a number column compares it: whole numbers as integers, so the index
    // serves; any text reads as the number it begins with (none is 0).
    static QVariant number_value(const QString& text);

    // Tells the user the list (or a box of it) could not be read.
    static void list_failed(const orbisk::data::DbError& e);

    void showEvent(QShowEvent* e) override;

private:
    void ListView1_DblClick();

    Setup setup_;
    QHBoxLayout* filters_;
    orbisk::data::PagedModel* model_;
    bool shown_once_ = false;
};
