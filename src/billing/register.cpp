#include "billing/register.h"

#include "platform/ui/registry.h"

void register_billing_windows() {}
