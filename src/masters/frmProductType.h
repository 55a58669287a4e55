#pragma once
#include "session/SingleListMaster.h"

// The item types (categories) of the company, offered by the item master's category list.
class frmProductType : public SingleListMaster {
    Q_OBJECT
public:
    explicit frmProductType(QWidget* parent = nullptr);

private:
    QLineEdit* txtProdType;
};
