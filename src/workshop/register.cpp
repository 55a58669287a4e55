/*
 * Enters the four workshop windows in the window registry, each under its class name with a
 * function that builds it, so registering creates no window.
 */
#include "workshop/register.h"

#include "platform/ui/registry.h"
#include "workshop/FrmSupplierProduct.h"
#include "workshop/frmJobList.h"
#include "workshop/frmVehical.h"
#include "workshop/frmVehicalType.h"

void register_workshop_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("FrmSupplierProduct"), [] { return new FrmSupplierProduct; });
    register_window(QStringLiteral("frmVehical"), [] { return new frmVehical; });
    // frmVehical opens this one by the same string.
    register_window(QStringLiteral("frmVehicalType"), [] { return new frmVehicalType; });
    register_window(QStringLiteral("frmJobList"), [] { return new frmJobList; });
}
