#pragma once
// The receipt voucher "Receipt Entry": money received from a customer, in the cash or the
// bank register, against at most one of the customer's sales bills. Stored in REHeaderTbl,
// REBankDetailsTbl and REDetailsTbl. The receipt list DialogREList opens a voucher here
// through RetriveData.
#include "vouchers/VoucherForm.h"

class frmReceipt : public VoucherForm {
    Q_OBJECT
public:
    explicit frmReceipt(QWidget* parent = nullptr);
};
