/*
 * Gathers the window registrations of the program's areas behind one call, and sets the names Qt
 * knows the program by. Windows are opened by name, as main does with frmLogin, so both functions
 * run before the first window is shown.
 */
#include "app/windows.h"

#include <QCoreApplication>

#include "billing/register.h"
#include "platform/ui/events.h"
#include "platform/ui/window_frame.h"
#include "masters/register.h"
#include "platform/ui/text_guard.h"
#include "reports/register.h"
#include "reports/register_designers.h"
#include "session/register.h"
#include "tables/register.h"
#include "tables/register_orders.h"
#include "workshop/register_estimate.h"
#include "vouchers/register_pettycash.h"
#include "vouchers/register_receipts.h"
#include "workshop/register.h"

void register_all_windows()
{
    // What every window shares: the program's icon and the keys of its controls.
    orbisk::ui::set_program_identity();
    orbisk::ui::install_window_keys();
    // Every box takes only the characters it can show.
    orbisk::ui::install_text_guard();
    register_session_windows();
    register_billing_windows();
    register_masters_windows();
    register_reports_windows();
    register_designer_windows();
    register_receipt_windows();
    register_pettycash_windows();
    register_workshop_windows();
    register_tables_windows();
    register_order_windows();
    register_estimate_windows();
}

void set_program_names()
{
    // A QSettings object made without names takes its storage place from these two, so changing
    // either makes such objects look elsewhere for saved settings.
    QCoreApplication::setApplicationName(QStringLiteral("Orbisk"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orbisk"));
}
