#pragma once
#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <utility>
#include <vector>

class QTabWidget;
class QDateEdit;
class QPushButton;
class QTableView;
namespace orbisk::data {
class PagedModel;
}
class QLabel;

// The reminder window: bills due for delivery in a span of days, and customers whose
// birthday falls in a span of days. A double-click on a bill opens it in the bill window.
class DialogReminder : public QWidget {
    Q_OBJECT
public:
    explicit DialogReminder(QWidget* parent = nullptr);

    // The date spans [from, to] of the birth years a customer's birthday (day and month)
    // falls into when it lies in [from, to] of some year: one half-open span per year,
    // for birth years first_year .. last_year. A 29 February birthday counts on
    // 28 February in a year without one.
    static std::vector<std::pair<QDate, QDate>> birthday_spans(const QDate& from, const QDate& to, int first_year,
                                                               int last_year);

protected:
    bool event(QEvent* e) override;

private:
    void load();
    void cmdViewWork_Click();
    void cmdViewBirthDy_Click();
    void DataGrid1_DblClick();
    void close_window();

    QTabWidget* SSTab1;
    QWidget* tabWork;
    QWidget* tabBirthDay;
    QLabel* Label1;
    QDateEdit* dtpFromWDate;
    QLabel* Label2;
    QDateEdit* dtpToWDate;
    QPushButton* cmdViewWork;
    QPushButton* Command1;
    QTableView* DataGrid1;
    QLabel* Label3;
    QDateEdit* dtpFromBDate;
    QLabel* Label4;
    QDateEdit* dtpToBDate;
    QPushButton* cmdViewBirthDy;
    QPushButton* cmdClose_2;
    QTableView* DataGrid2;
    orbisk::data::PagedModel* bills_;      // DataGrid1's rows, read as it scrolls
    orbisk::data::PagedModel* customers_;  // DataGrid2's rows
};
