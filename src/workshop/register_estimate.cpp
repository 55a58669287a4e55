/*
 * Enters the estimate and the two job card windows in the registry, each with a function that
 * builds it when called, so none exists yet.
 */
#include "workshop/register_estimate.h"

#include "platform/ui/registry.h"
#include "workshop/frmEstimate.h"
#include "workshop/frmJobCard.h"
#include "workshop/frmJobCard1.h"

void register_estimate_windows()
{
    using orbisk::ui::register_window;
    register_window(QStringLiteral("frmEstimate"), [] { return new frmEstimate; });
    register_window(QStringLiteral("frmJobCard"), [] { return new frmJobCard; });
    register_window(QStringLiteral("frmJobCard1"), [] { return new frmJobCard1; });
}
