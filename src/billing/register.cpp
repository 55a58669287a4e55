/*
 * Fills the window registry with the billing windows. An entry pairs a name with a lambda that
 * constructs the window when it is called, so registering builds none. The names are string
 * literals, which the compiler cannot check against the classes.
 */
#include "billing/register.h"

#include "billing/DialogReminder.h"
#include "billing/Dialog_PurchaseRetrive.h"
#include "billing/Dialog_SalesRetrive.h"
#include "billing/frmCryInvoice.h"
#include "billing/frmPurchase.h"
#include "billing/frmSales.h"
#include "platform/ui/registry.h"

void register_billing_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("DialogReminder"), [] { return new DialogReminder; });
    register_window(QStringLiteral("frmPurchase"), [] { return new frmPurchase; });
    register_window(QStringLiteral("Dialog_PurchaseRetrive"), [] { return new Dialog_PurchaseRetrive; });
    register_window(QStringLiteral("frmSales"), [] { return new frmSales; });
    register_window(QStringLiteral("frmCryInvoice"), [] { return new frmCryInvoice; });
    register_window(QStringLiteral("Dialog_SalesRetrive"), [] { return new Dialog_SalesRetrive; });
}
