#pragma once
#include <QMainWindow>

class QMdiArea;
class QToolBar;
class QStatusBar;
class QLabel;
class QAction;
class QPushButton;
class QMenu;

// The main window: holds every task window as a child, with the menus and toolbar that
// open them and the session's company code in its status bar.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    QMdiArea* area() const { return area_; }

    // Opens the stock report window; no menu entry, button or control calls it.
    void ShowStockReport();
    // Open the customer-wise sales search, the outstanding list and the supplier product
    // list (the last two run their commands themselves); nothing calls them either.
    void ShowCustomerWiseSales();
    void ShowOutStandingRpt();
    void ShowProductRpt();
    // Procedures that load and show a workshop window; no menu entry, toolbar button or
    // other event calls them.
    void show_frmVehicalType();
    void show_frmVehical();
    void show_frmJobList();

private:
    void load();
    void build_menus();
    void build_toolbar();
    void open(const QString& window);
    void mnuLoginUser_Click();
    void mnuQuit_Click();
    void toolbar_click(int button);

    QMdiArea* area_;
    QToolBar* Toolbar2;
    QStatusBar* StatusBar1;
    QLabel* panel1_;
    QWidget* Picture1;
    QPushButton* cmdNewTable;
    QPushButton* cmdOrder;
};
