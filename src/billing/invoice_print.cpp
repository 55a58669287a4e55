#include "billing/invoice_print.h"

#include "billing/frmCryInvoice.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"

using namespace orbisk;

namespace {
// A bill must be stored (have an entry number) before its invoice can print.
bool has_bill(const QString& entry_no)
{
    if (!entry_no.isEmpty())
        return true;
    ui::msg_box(QStringLiteral("Please Retrive Date To Print Invoice"));
    return false;
}
}  // namespace

void print_invoice(const QString& entry_no)
{
    if (!has_bill(entry_no))
        return;
    try {
        report::Application app;
        report::ReportPtr rpt = app.open_report(report::report_path(QStringLiteral("rptInvoice.rpt")));
        rpt->parameter_fields().item(1).add_current_value(ui::val(entry_no));
        rpt->print_out();
    } catch (const report::ReportError& e) {
        report::show_report_error(e);
    }
}

void preview_invoice(const QString& entry_no)
{
    if (!has_bill(entry_no))
        return;
    if (auto* w = ui::show_window_as<frmCryInvoice>(QStringLiteral("frmCryInvoice")))
        w->PrintCryInvoice(ui::num_str(ui::val(entry_no)));
}
