#pragma once
// The invoice of a stored sales bill, by its entry number (SalesENum as text).
#include <QString>

// Prints the invoice straight to the default printer.
void print_invoice(const QString& entry_no);
// Shows the invoice window with the bill's invoice.
void preview_invoice(const QString& entry_no);
