/*
 * Shows fixed report layouts over the rows of stored commands, one window per layout.
 * launch_designer runs the command with its argument first and opens or refreshes the window only
 * when there are rows; the window then picks up those open rows in Refresh() instead of querying
 * again. A window shown without that sequence runs its command itself on its first show event. The
 * rows are shared through DataEnvironment1(), so the order close, run, show matters.
 */
#include "reports/designer_reports.h"

#include <QShowEvent>

#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "reports/data_environment.h"
#include "session/session.h"

using namespace orbisk;
using report::ReportError;

const std::vector<DesignerInfo>& designer_infos()
{
    // Static because windows keep a reference to their entry and designer_info hands out pointers
    // into the list; the entries must stay put while the program runs.
    static const std::vector<DesignerInfo> list = {
        {"CustomerRpt", "CustomerMst", "Customer Detials"},
        {"SupplierRpt", "SupplierMst", "Supplier Details"},
        {"ProductRpt", "ProductMst", "Product Details"},
        {"OutStandingRpt", "OutStandingRpt", "Out Standing Report"},
        {"CustomerWiseSalesRpt", "cmdCutomerWiseSales_Grouping", "Customer Wise Sales"},
        {"rptPODetails", "POCmd", "Purchase Order Entry"},
        {"rptSalesOrder", "SOCmd", "Sales Order Report"},
        {"CustomerSalesRpt", "CustomerSalesRpt", "DataReport1"},
        {"RptInvoice", "SalesCmd", "DataReport2"},
    };
    return list;
}

const DesignerInfo* designer_info(const QString& name)
{
    for (const DesignerInfo& d : designer_infos())
        if (name == QLatin1String(d.name))
            return &d;
    return nullptr;
}

DesignerReport::DesignerReport(const DesignerInfo& info, QWidget* parent) : ReportViewerForm(parent), info_(info)
{
    // More than a label: Refresh() builds the path of the layout file from this name.
    setObjectName(QString::fromLatin1(info.name));
    setWindowTitle(QString::fromLatin1(info.caption));
    // Sizes are in twips, 1440 to the inch: 12600 by 8400 is 8.75 by about 5.83 inches.
    resize(ui::px(12600), ui::px(8400));
}

bool DesignerReport::set_data_member(const QString& command)
{
    if (command.compare(data_member(), Qt::CaseInsensitive) == 0)
        return true;
    report::show_report_error(ReportError(QStringLiteral("The report \"%1\" lays out the rows of \"%2\" and cannot show \"%3\".")
                                              .arg(objectName(), data_member(), command)));
    return false;
}

bool DesignerReport::Refresh()
{
    // Set before the attempt, so a failed refresh is not repeated, with its message, whenever the
    // window is shown again.
    refreshed_once_ = true;
    DataEnvironment& de = DataEnvironment1();
    const QString command = data_member();
    try {
        // Rows that are open are used as they are, since they may have been run with an argument
        // this window does not know.
        if (!de.is_open(command))
            de.run(command);
        report::Application app;
        report::ReportPtr rpt =
            app.open_report(report::report_path(QStringLiteral("designers/%1.rpt").arg(objectName())));
        // The report's own lookups (the shop's heading) read where its command read.
        rpt->set_connection(de.connection());
        rpt->use_rows_of(*de.rows(command));
        // Parameter fields are counted from 1. A layout without a CompanyCode parameter passes
        // through unchanged.
        for (int i = 1; i <= rpt->parameter_fields().count(); ++i)
            if (rpt->parameter_fields().item(i).name().compare(QLatin1String("CompanyCode"), Qt::CaseInsensitive) == 0)
                rpt->parameter_fields().item(i).add_current_value(company_code);
        // Done before the viewer is given the report: an error raised up to here leaves the
        // earlier report on screen and in shown_.
        rpt->lay_out_to(1);
        CrystalActiveXReportViewer1->set_report_source(rpt);
        CrystalActiveXReportViewer1->view_report();
        shown_ = rpt;
        return true;
    } catch (const ReportError& e) {
        report::show_report_error(e);
        return false;
    }
}

void DesignerReport::showEvent(QShowEvent* e)
{
    ReportViewerForm::showEvent(e);
    if (!refreshed_once_)
        Refresh();
}

bool launch_designer(const QString& designer, const QString& argument)
{
    const DesignerInfo* info = designer_info(designer);
    if (!info)
        return false;
    try {
        open_connection();
    } catch (const data::DbError& e) {
        ui::msg_box(QStringLiteral("The database could not be reached:\n") + e.text(), ui::Icon::Critical);
        return false;
    }
    DataEnvironment& de = DataEnvironment1();
    const QString command = QString::fromLatin1(info->command);
    try {
        // run() refuses a command that is open, and rows left from an earlier launch belong to
        // another argument.
        if (de.is_open(command))
            de.close(command);
        de.run(command, argument);
    } catch (const ReportError& e) {
        report::show_report_error(e);
        return false;
    }
    // The command stays open with no rows after this return; the next launch closes it.
    if (!de.has_rows(command)) {
        ui::msg_box(QStringLiteral("No  record found"));
        return false;
    }
    // Must be asked before show_window_as, after which the window is loaded in either case.
    const bool was_open = ui::loaded_window(designer) != nullptr;
    auto* w = ui::show_window_as<DesignerReport>(designer);
    if (!w || !w->set_data_member(command))
        return false;
    // A window that opens lays the rows out as it shows; one that was open shows them afresh.
    if (was_open)
        return w->Refresh();
    // A new window has refreshed itself in showEvent, whose result is not returned; shown() is
    // still null when that failed.
    return w->shown() != nullptr;
}
