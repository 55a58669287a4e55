#pragma once
// The payment voucher "Payment": money paid to a supplier, in the cash or the bank register,
// against at most one of the supplier's purchase bills. Stored in PYHeaderTbl,
// PYBankDetailsTbl and PYDetailsTbl. The payment list Dialoag_PYList opens a voucher here
// through RetriveData.
#include "vouchers/VoucherForm.h"

class frmPayment : public VoucherForm {
    Q_OBJECT
public:
    explicit frmPayment(QWidget* parent = nullptr);
};
