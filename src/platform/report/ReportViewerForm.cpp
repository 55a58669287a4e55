#include "platform/report/ReportViewerForm.h"

#include <QResizeEvent>
#include <QShowEvent>

#include "platform/ui/window_frame.h"

namespace orbisk::report {

ReportViewerForm::ReportViewerForm(QWidget* parent) : QWidget(parent)
{
    CrystalActiveXReportViewer1 = new ReportViewer(this);
    CrystalActiveXReportViewer1->setObjectName(QStringLiteral("CrystalActiveXReportViewer1"));
    // The viewer's keys (pages, zoom, Ctrl+P) work wherever the focus is in the window.
    addActions(CrystalActiveXReportViewer1->actions());
}

namespace {
// Marks the window busy while a long step runs, so that a second View or Print pressed
// meanwhile is let go.
struct Busy {
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    bool& flag_;
};
}  // namespace

bool ReportViewerForm::show_report(const QString& report_file, const NamedValues& parameters)
{
    if (busy_)
        return false;
    const Busy busy(busy_);
    try {
        Application app;
        ReportPtr rpt = app.open_report(report_path(report_file));
        rpt->discard_saved_data();
        for (const auto& [name, value] : parameters)
            rpt->parameter_fields().get_item_by_name(name).add_current_value(value);
        // The viewer gets the report only once its first page could be laid out, so a
        // failure leaves the report it showed before.
        rpt->lay_out_to(1);
        const ReportPtr before = CrystalActiveXReportViewer1->report_source();
        CrystalActiveXReportViewer1->set_report_source(rpt);
        CrystalActiveXReportViewer1->zoom(75);
        try {
            CrystalActiveXReportViewer1->view_report();
        } catch (...) {
            CrystalActiveXReportViewer1->set_report_source(before);
            throw;
        }
        return true;
    } catch (const ReportError& e) {
        show_report_error(e);
        return false;
    }
}

bool ReportViewerForm::print_shown(bool read_afresh)
{
    if (busy_)
        return false;
    const Busy busy(busy_);
    try {
        if (read_afresh && CrystalActiveXReportViewer1->report_source()) {
            CrystalActiveXReportViewer1->report_source()->discard_saved_data();
            CrystalActiveXReportViewer1->view_report();
        }
        CrystalActiveXReportViewer1->print_report();
        return true;
    } catch (const ReportError& e) {
        show_report_error(e);
        return false;
    }
}

void ReportViewerForm::size_viewer(bool)
{
    CrystalActiveXReportViewer1->setGeometry(rect());
    CrystalActiveXReportViewer1->zoom(100);
}

void ReportViewerForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (loaded_)
        return;
    loaded_ = true;
    if (maximised_)
        ui::show_maximised(this);
    size_viewer(true);
    // The window's first resize, the one that comes as it opens, follows its load: the viewer
    // takes the size every resize gives it.
    size_viewer(false);
}

void ReportViewerForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (loaded_)
        size_viewer(false);
}

}  // namespace orbisk::report
