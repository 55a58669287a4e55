#include "billing/register.h"

#include "billing/Dialog_SalesRetrive.h"
#include "billing/frmCryInvoice.h"
#include "billing/frmSales.h"
#include "platform/ui/registry.h"

void register_billing_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmSales"), [] { return new frmSales; });
    register_window(QStringLiteral("frmCryInvoice"), [] { return new frmCryInvoice; });
    register_window(QStringLiteral("Dialog_SalesRetrive"), [] { return new Dialog_SalesRetrive; });
}
