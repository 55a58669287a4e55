/*
 * Declares the employee window, a MasterForm whose public pointers are filled by the constructor,
 * each from the helper that makes the box.
 */
#pragma once
#include "masters/MasterForm.h"

// The company's employees (EmployeeTbl).
class frmEmployee : public MasterForm {
    Q_OBJECT
public:
    explicit frmEmployee(QWidget* parent = nullptr);

    QLineEdit* txtEmpENum;
    QLineEdit* txtEmpName;
    QComboBox* cmbDesignation;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtPhoneNo;
    QLineEdit* txtMobileNo;
    QLineEdit* txtEmail;
    QLineEdit* txtSalary;
    QDateEdit* DTPJoinDate;
    QDateEdit* DTPLeavingDate;
};
