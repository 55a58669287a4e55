#pragma once
#include "masters/MasterForm.h"

// The customers' vehicles (VehicalTbl), shared by every company, found by registration
// number. Two buttons open the customer and the vehicle model windows, so that a missing
// owner or model can be added on the spot.
class frmVehical : public MasterForm {
    Q_OBJECT
public:
    explicit frmVehical(QWidget* parent = nullptr);

    QLineEdit* txtVehicalENum;
    QComboBox* cmbCustName;
    QComboBox* cmbVehicalName;
    QLineEdit* txtRegNo;
    QLineEdit* txtEngNo;
    QLineEdit* txtVinNo;
    QLineEdit* txtChasisNo;
    QLineEdit* txtColor;
    QPushButton* cmdCustomer;
    QPushButton* cmdVehicalName;

protected:
    void load() override;
    bool row_on_show() const override;
    void report_update_failure(const orbisk::data::DbError& e) override;
    void report_update_duplicate(const DuplicateTest& d) override;

private:
    // "uk " in a plain box, then why.
    void say_not_unique();
};
