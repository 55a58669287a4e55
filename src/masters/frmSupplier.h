/*
 * Declares the supplier window: PartyMaster brings the contact boxes, and these pointers hold the
 * supplier's own.
 */
#pragma once
#include "masters/PartyMaster.h"

// The company's suppliers (SupplierTbl).
class frmSupplier : public PartyMaster {
    Q_OBJECT
public:
    explicit frmSupplier(QWidget* parent = nullptr);

    QLineEdit* txtSuppENum;
    QLineEdit* txtSuppName;
    QLineEdit* txtSTNo;
    QLineEdit* TxtVATNo;
    QLineEdit* txtBankNo;
    QLineEdit* txtOpBal;
};
