#pragma once
#include "masters/ProductMaster.h"

class QLabel;

// The company's supplier products (ProductTbl): code, name, item type, unit, prices, opening
// stock and re-order level. Only an administrator deletes a product.
class FrmSupplierProduct : public ProductMaster {
    Q_OBJECT
public:
    explicit FrmSupplierProduct(QWidget* parent = nullptr);

    QLabel* lblSearch;

protected:
    void before_add() override;
    bool may_delete() override;
};
