#include "masters/register.h"

#include "platform/ui/registry.h"
#include "masters/frmProductType.h"
#include "masters/frmTableName.h"

void register_masters_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmProductType"), [] { return new frmProductType; });
    register_window(QStringLiteral("frmTableName"), [] { return new frmTableName; });
}
