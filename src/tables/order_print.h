#pragma once
// The print of a kitchen order ticket or a supplier order: its designer report, launched as
// every designer report is.
#include <QString>

// Launches the designer report (e.g. "rptPODetails") for the order with that entry number
// (the text of the window's entry-number box).
void print_order_document(const QString& report, const QString& entry_number);
