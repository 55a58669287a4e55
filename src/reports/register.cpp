/*
 * Fills the window registry with report windows, pairing each name with a factory that builds the
 * window on request. The names are the ones the main window's "window:NAME" targets look up, so a
 * rename has to be made in both places. It has to run before the main window builds its menus,
 * because that is when entries with an unknown window are disabled.
 */
#include "reports/register.h"

#include "platform/ui/registry.h"
#include "reports/placeholders.h"
#include "reports/report_windows.h"

// The lambdas capture nothing, so they can be called long after this returns. Each call makes a
// new window without a parent.
void register_reports_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmCryCustomerProductReport"), [] { return new frmCryCustomerProductReport; });
    register_window(QStringLiteral("frmCrySupplierProductReport"), [] { return new frmCrySupplierProductReport; });
    register_window(QStringLiteral("frmCoveringLetter"), [] { return new frmCoveringLetter; });
    register_window(QStringLiteral("frmDateWiseSales"), [] { return new frmDateWiseSales; });
    register_window(QStringLiteral("frmpaymentmodewise"), [] { return new frmpaymentmodewise; });
    register_window(QStringLiteral("frmcryDateWisePurchase"), [] { return new frmcryDateWisePurchase; });
    register_window(QStringLiteral("frmCrySupplierWisePurchase"), [] { return new frmCrySupplierWisePurchase; });
    register_window(QStringLiteral("frmCryProductWiseSales"), [] { return new frmCryProductWiseSales; });
    register_window(QStringLiteral("frmCryCustOutStanding"), [] { return new frmCryCustOutStanding; });
    register_window(QStringLiteral("frmCrySupplierWiseOutStanding"), [] { return new frmCrySupplierWiseOutStanding; });
    register_window(QStringLiteral("frmOnAccount"), [] { return new frmOnAccount; });
    register_window(QStringLiteral("frmCryPettyCashRep"), [] { return new frmCryPettyCashRep; });
    register_window(QStringLiteral("frmCustomerLedger"), [] { return new frmCustomerLedger; });
    register_window(QStringLiteral("frmSupplierLedger"), [] { return new frmSupplierLedger; });
    register_window(QStringLiteral("frmPaymentModeWiseSales"), [] { return new frmPaymentModeWiseSales; });
    register_window(QStringLiteral("frmSalesProductWiseAll"), [] { return new frmSalesProductWiseAll; });
    register_window(QStringLiteral("frmCryMenuType"), [] { return new frmCryMenuType; });
    // These last two are plain widgets laid out in code; unlike those above, they have no entry in
    // the design table.
    register_window(QStringLiteral("rptStockReport"), [] { return new rptStockReport; });
    register_window(QStringLiteral("frmPurchaseSlip"), [] { return new frmPurchaseSlip; });
}
