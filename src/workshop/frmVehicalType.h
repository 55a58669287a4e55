#pragma once
#include "masters/MasterForm.h"

// The workshop's vehicle models (VehicalTypeTbl), shared by every company: a model name and
// its manufacturer. It has the one-list window's look and the master windows' ways.
class frmVehicalType : public MasterForm {
    Q_OBJECT
public:
    explicit frmVehicalType(QWidget* parent = nullptr);

    QLineEdit* txtVehicalTypeENum;
    QLineEdit* txtVehicalName;
    QLineEdit* txtManufacturer;
};
