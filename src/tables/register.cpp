/*
 * Hands the registry a name and a factory for each table window; callers must ask for exactly that
 * name.
 */
#include "tables/register.h"

#include "platform/ui/registry.h"
#include "tables/Dialog_RetriveTbl.h"
#include "tables/frmTable.h"

void register_tables_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmTable"), [] { return new frmTable; });
    register_window(QStringLiteral("Dialog_RetriveTbl"), [] { return new Dialog_RetriveTbl; });
}
