/*
 * Ties each petty-cash window name to a function that builds the window; the names must match the
 * strings these windows use to find each other.
 */
#include "vouchers/register_pettycash.h"

#include "platform/ui/registry.h"
#include "vouchers/Dialog_PettyCashRetrive.h"
#include "vouchers/frmCryPettyCash.h"
#include "vouchers/frmPettyCash.h"

void register_pettycash_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmPettyCash"), [] { return new frmPettyCash; });
    register_window(QStringLiteral("Dialog_PettyCashRetrive"), [] { return new Dialog_PettyCashRetrive; });
    register_window(QStringLiteral("frmCryPettyCash"), [] { return new frmCryPettyCash; });
}
