#pragma once
#include "masters/MasterForm.h"

// The company's customers (CustomerTbl).
class frmCustomer : public MasterForm {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget* parent = nullptr);

    QLineEdit* txtCustENum;
    QLineEdit* txtCustName;
    QLineEdit* txtBillTo;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtPhoneNo;
    QLineEdit* txtFaxNo;
    QLineEdit* txtEmail;
    QLineEdit* txtRefName;
    QLineEdit* txtMobileNo;
    QLineEdit* txtOpBal;
    QDateEdit* dtBirthDate;
    QLineEdit* txtServiceTax;
    QLineEdit* txtdiscount;
};
