#include "billing/register.h"

#include "billing/frmCryInvoice.h"
#include "platform/ui/registry.h"

void register_billing_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmCryInvoice"), [] { return new frmCryInvoice; });
}
