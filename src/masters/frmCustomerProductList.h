#pragma once
#include "masters/MasterForm.h"

// The item master: the items on sale (CustomerProductList), their product list and their
// barcode labels. It keeps no list of names and opens with empty boxes.
class frmCustomerProductList : public MasterForm {
    Q_OBJECT
public:
    explicit frmCustomerProductList(QWidget* parent = nullptr);

    // fill_data (inherited, public) is also how the product list hands over the item picked
    // there: a query for the item's whole row with its parameter values.

    QLineEdit* txtProdENum;
    QLineEdit* txtProdCode;
    QLineEdit* txtProdName;
    QComboBox* cmbProdType;
    QLineEdit* txtLocation;
    QLineEdit* txtNDP;
    QLineEdit* txtMRP;
    QLineEdit* txtCoast;
    QLineEdit* txtOpStock;
    QLineEdit* txtReOrder;
    QLineEdit* txtLblQty;
    QPushButton* cmdList;
    QPushButton* cmdPrintLable;

protected:
    void load() override;
    void before_add() override;

private:
    void cmdPrintLable_Click();
};
