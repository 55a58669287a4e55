#pragma once
#include "masters/MasterForm.h"

class QLabel;

// The company's supplier products (ProductTbl): code, name, item type, unit, prices, opening
// stock and re-order level. Only an administrator deletes a product.
class FrmSupplierProduct : public MasterForm {
    Q_OBJECT
public:
    explicit FrmSupplierProduct(QWidget* parent = nullptr);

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
    QLabel* lblSearch;

protected:
    void load() override;
    void before_add() override;
    bool may_delete() override;
};
