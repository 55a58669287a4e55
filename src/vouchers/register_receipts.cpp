/*
 * Ties the two vouchers and their lists to window names; the list names must stay equal to
 * list_window in the Setups of frmReceipt and frmPayment.
 */
#include "vouchers/register_receipts.h"

#include "platform/ui/registry.h"
#include "vouchers/VoucherList.h"
#include "vouchers/frmPayment.h"
#include "vouchers/frmReceipt.h"

void register_receipt_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmReceipt"), [] { return new frmReceipt; });
    register_window(QStringLiteral("frmPayment"), [] { return new frmPayment; });
    register_window(QStringLiteral("DialogREList"), [] { return new DialogREList; });
    register_window(QStringLiteral("Dialoag_PYList"), [] { return new Dialoag_PYList; });
}
