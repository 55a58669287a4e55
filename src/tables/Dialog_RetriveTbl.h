#pragma once
// The table order list "Dialog Caption": the open table orders (or every sales bill) of
// Sales_Header_Tbl by table, and a pick by table, by bill number or by a double-click that
// opens the order in the table order window frmTable through its RetriveData.
#include "session/RetrieveDialog.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class Dialog_RetriveTbl : public RetrieveDialog {
    Q_OBJECT
public:
    explicit Dialog_RetriveTbl(QWidget* parent = nullptr);

    QLabel* lblTableNo;
    QComboBox* cmbTableNo;
    QPushButton* cmdViewTable;
    QRadioButton* OptTableOpenStatus;
    QRadioButton* optAllStatus;
    QLabel* lblDocNo;
    QComboBox* cmbDocNo;
    QPushButton* cmdView;
    QPushButton* cmdShowAll;
    QLabel* lblSalesRegister;
    QComboBox* cmbSalesRegister;  // hidden; takes no part in the list's work

private:
    void fill_doc_numbers();
    void cmdViewTable_Click();
    void cmdView_Click();
};
