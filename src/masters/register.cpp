/*
 * Ties window names to factories for the master windows. Each registration stores a lambda that
 * makes a new window when it is called, so registering constructs none.
 */
#include "masters/register.h"

#include "masters/DialogViewProducts.h"
#include "masters/frmCustomer.h"
#include "masters/frmCustomerProductList.h"
#include "masters/frmEmployee.h"
#include "masters/frmProductType.h"
#include "masters/frmSupplier.h"
#include "masters/frmTableName.h"
#include "platform/ui/registry.h"

void register_masters_windows()
{
    using orbisk::ui::register_window;
    // The lambdas pass no parent. The names of the forms built from a Setup here, such as
    // "frmSupplier", repeat the name given in that Setup.
    register_window(QStringLiteral("frmSupplier"), [] { return new frmSupplier; });
    register_window(QStringLiteral("frmCustomer"), [] { return new frmCustomer; });
    register_window(QStringLiteral("frmEmployee"), [] { return new frmEmployee; });
    register_window(QStringLiteral("frmCustomerProductList"), [] { return new frmCustomerProductList; });
    register_window(QStringLiteral("DialogViewProducts"), [] { return new DialogViewProducts; });
    register_window(QStringLiteral("frmProductType"), [] { return new frmProductType; });
    register_window(QStringLiteral("frmTableName"), [] { return new frmTableName; });
}
