#pragma once
// The print of a kitchen order ticket or a supplier order: the order's report shown in a
// report window, for the order whose key is given.
#include <QString>

// Shows the report (its file name without ".rpt", e.g. "rptPODetails") for the order with
// that key in the order report window, or a message when the report is not installed.
void print_order_document(const QString& report, qint64 key);
// Registers the order report window (with the order windows).
void register_order_print_window();
