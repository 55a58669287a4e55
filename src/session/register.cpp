/*
 * Enters the session's windows, the close_day action and the source of report connections in the
 * shared registries, handing over lambdas rather than finished objects; the names given here are
 * the keys by which other code asks for them.
 */
#include "session/register.h"

#include "platform/report/report.h"
#include "platform/ui/registry.h"
#include "session/MDIForm1.h"
#include "session/close_day.h"
#include "session/frmLogin.h"
#include "session/frmUserTbl.h"
#include "session/session.h"

void register_session_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    register_window(QStringLiteral("MDIForm1"), [] { return new MDIForm1; });
    register_window(QStringLiteral("frmUserTbl"), [] { return new frmUserTbl; });
    orbisk::ui::register_action(QStringLiteral("close_day"), [] { close_day(); });
    // Each report reads through a connection of its own that may only read.
    orbisk::report::set_connection_provider([] { return open_report_connection(); });
}
