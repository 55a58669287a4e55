#include "billing/invoice_print.h"

// The invoice report and its window are not part of this build yet.
void print_invoice(const QString&) {}
void preview_invoice(const QString&) {}
