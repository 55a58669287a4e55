/*
 * Adds the customer's own boxes to the shared contact boxes; the constructor builds them all, then
 * runs load().
 */
#pragma once
#include "masters/PartyMaster.h"

// The company's customers (CustomerTbl).
class frmCustomer : public PartyMaster {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget* parent = nullptr);

    QLineEdit* txtCustENum;
    QLineEdit* txtCustName;
    QLineEdit* txtBillTo;
    QLineEdit* txtOpBal;
    QDateEdit* dtBirthDate;
    QLineEdit* txtServiceTax;
    QLineEdit* txtdiscount;
};
