#include "billing/register.h"

#include "billing/DialogReminder.h"
#include "billing/frmPurchase.h"
#include "billing/frmSales.h"
#include "platform/ui/registry.h"

void register_billing_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("DialogReminder"), [] { return new DialogReminder; });
    register_window(QStringLiteral("frmPurchase"), [] { return new frmPurchase; });
    register_window(QStringLiteral("frmSales"), [] { return new frmSales; });
}
