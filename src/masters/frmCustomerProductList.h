#pragma once
#include "masters/ProductMaster.h"

// The item master: the items on sale (CustomerProductList), their product list and their
// barcode labels. It keeps no list of names and opens with empty boxes.
class frmCustomerProductList : public ProductMaster {
    Q_OBJECT
public:
    explicit frmCustomerProductList(QWidget* parent = nullptr);

    // fill_data (inherited, public) is also how the product list hands over the item picked
    // there: a query for the item's whole row with its parameter values.

    QLineEdit* txtLblQty;
    QPushButton* cmdList;
    QPushButton* cmdPrintLable;

private:
    void cmdPrintLable_Click();
};
