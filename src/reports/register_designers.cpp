/*
 * Registers a window for each designer description, the customer-wise sales window and two report
 * actions.
 */
#include "reports/register_designers.h"

#include "platform/ui/registry.h"
#include "reports/FrmCustomerWiseSales.h"
#include "reports/designer_reports.h"
#include "session/session.h"

void register_designer_windows()
{
    using orbisk::ui::register_action;
    using orbisk::ui::register_window;
    // The factory keeps d by reference, so the descriptions must stay in place while the registry
    // can call it.
    for (const DesignerInfo& d : designer_infos())
        register_window(QString::fromLatin1(d.name), [&d] { return new DesignerReport(d); });
    register_window(QStringLiteral("FrmCustomerWiseSales"), [] { return new FrmCustomerWiseSales; });
    // The customer and supplier lists of the session's company.
    register_action(QStringLiteral("CustomerRpt"), [] { launch_designer(QStringLiteral("CustomerRpt"), company_code); });
    // company_code is read when the action runs, not at registration.
    register_action(QStringLiteral("SupplierRpt"), [] { launch_designer(QStringLiteral("SupplierRpt"), company_code); });
}
