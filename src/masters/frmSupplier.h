#pragma once
#include "masters/MasterForm.h"

// The company's suppliers (SupplierTbl).
class frmSupplier : public MasterForm {
    Q_OBJECT
public:
    explicit frmSupplier(QWidget* parent = nullptr);

    QLineEdit* txtSuppENum;
    QLineEdit* txtSuppName;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtPhoneNo;
    QLineEdit* txtFaxNo;
    QLineEdit* txtEmail;
    QLineEdit* txtRefName;
    QLineEdit* txtMobileNo;
    QLineEdit* txtSTNo;
    QLineEdit* TxtVATNo;
    QLineEdit* txtBankNo;
    QLineEdit* txtOpBal;
};
