#pragma once
#include "masters/MasterForm.h"

// A master of the shop's parties, customers (frmCustomer) and suppliers (frmSupplier): the
// contact boxes both keep, in the same order with the same captions and columns.
class PartyMaster : public MasterForm {
    Q_OBJECT
public:
    QPlainTextEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtPhoneNo;
    QLineEdit* txtFaxNo;
    QLineEdit* txtEmail;
    QLineEdit* txtRefName;
    QLineEdit* txtMobileNo;

protected:
    using MasterForm::MasterForm;

    // Builds the contact boxes, Address to Mobile no., in the frame's next rows.
    void contact_boxes();
};
