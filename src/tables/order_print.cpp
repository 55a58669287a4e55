/*
 * Forwards report name and entry number, unchanged, to the designer-report launcher.
 */
#include "tables/order_print.h"

#include "reports/designer_reports.h"

void print_order_document(const QString& report, const QString& entry_number)
{
    launch_designer(report, entry_number);
}
