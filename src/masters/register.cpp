#include "masters/register.h"

#include "platform/ui/registry.h"

void register_masters_windows() {}
