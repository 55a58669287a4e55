/*
 * Gives the window registry a name and a factory for each of the four order windows, so other code
 * can open one by its name. Each factory call makes a new window.
 */
#include "tables/register_orders.h"

#include "platform/ui/registry.h"
#include "tables/Dialog_PORetrive.h"
#include "tables/Dialog_SORetrive.h"
#include "tables/FrmPurchaseOrder.h"
#include "tables/frmSalesOrder.h"
#include "tables/order_print.h"

void register_order_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("FrmPurchaseOrder"), [] { return new FrmPurchaseOrder; });
    register_window(QStringLiteral("Dialog_PORetrive"), [] { return new Dialog_PORetrive; });
    register_window(QStringLiteral("frmSalesOrder"), [] { return new frmSalesOrder; });
    register_window(QStringLiteral("Dialog_SORetrive"), [] { return new Dialog_SORetrive; });
}
