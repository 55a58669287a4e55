#include "session/register.h"

#include "platform/ui/registry.h"
#include "session/MDIForm1.h"
#include "session/frmLogin.h"
#include "session/frmUserTbl.h"

void register_session_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    register_window(QStringLiteral("MDIForm1"), [] { return new MDIForm1; });
    register_window(QStringLiteral("frmUserTbl"), [] { return new frmUserTbl; });
}
