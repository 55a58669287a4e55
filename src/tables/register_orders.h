#pragma once
// The kitchen order ticket and supplier order windows and their lists.
void register_order_windows();
