#pragma once
#include "session/SingleListMaster.h"

// The restaurant's dining tables of the company, offered when a table order is taken.
class frmTableName : public SingleListMaster {
    Q_OBJECT
public:
    explicit frmTableName(QWidget* parent = nullptr);

private:
    QLineEdit* txtTableName;
};
