#include "tables/order_print.h"

#include <QFileInfo>

#include "platform/report/ReportViewerForm.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "session/session.h"

using namespace orbisk;

namespace {

// A report window for the order prints: the viewer fills the window.
class OrderReportView : public report::ReportViewerForm {
public:
    OrderReportView()
    {
        setObjectName(QStringLiteral("OrderReportView"));
        setWindowTitle(QStringLiteral("Order"));
        set_maximised(true);
    }
    bool show_order(const QString& file, qint64 key)
    {
        return show_report(file, {{QStringLiteral("ENum"), double(key)}, {QStringLiteral("CompanyCode"), company_code}});
    }
};

}  // namespace

void print_order_document(const QString& report, qint64 key)
{
    const QString file = report + QStringLiteral(".rpt");
    if (!QFileInfo::exists(report::report_path(file))) {
        ui::msg_box(QStringLiteral("The report \"%1\" is not installed: nothing was printed.").arg(report),
                    ui::Icon::Exclamation);
        return;
    }
    if (auto* view = dynamic_cast<OrderReportView*>(ui::show_window(QStringLiteral("OrderReportView"))))
        view->show_order(file, key);
}

void register_order_print_window()
{
    ui::register_window(QStringLiteral("OrderReportView"), [] { return new OrderReportView; });
}
