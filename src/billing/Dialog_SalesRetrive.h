#pragma once
// The sales bill list "Sales List": a RetrieveDialog over Sales_Header_Tbl that finds a saved
// bill by its number (View Bill) or by a double-click and opens it in the bill window
// frmSales through its RetriveData.
#include "session/RetrieveDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class Dialog_SalesRetrive : public RetrieveDialog {
    Q_OBJECT
public:
    explicit Dialog_SalesRetrive(QWidget* parent = nullptr);

    QLabel* lblDocNo;
    QComboBox* cmbDocNo;
    QPushButton* cmdView;
    QPushButton* cmdShowAll;
    QLabel* lblSalesRegister;
    QComboBox* cmbSalesRegister;  // the pattern's register filter; this list never uses it

private:
    void fill_doc_numbers();
    void cmdView_Click();
    void cmdShowAll_Click();
};
