#include "platform/report/viewer.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace orbisk::report {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("preview"));
    lay->addWidget(preview_);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (!shown_)
            return;
        try {
            shown_->render(*printer);
        } catch (const ReportError&) {
            // The pages were laid out before the preview asked for them; a failure here
            // leaves the preview empty.
        }
    });
    apply_zoom();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::set_report_source(ReportPtr report) { report_ = std::move(report); }

void ReportViewer::zoom(int percent)
{
    zoom_ = percent > 0 ? percent : 100;
    apply_zoom();
}

void ReportViewer::apply_zoom()
{
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(zoom_ / 100.0);
}

void ReportViewer::view_report()
{
    if (!report_)
        throw ReportError(QStringLiteral("There is no report to show."));
    report_->prepare();  // reads the data and lays out the pages; may fail
    report_->set_up_printer(*printer_);
    shown_ = report_;
    preview_->updatePreview();
    apply_zoom();
}

void ReportViewer::print_report()
{
    const ReportPtr r = shown_ ? shown_ : report_;
    if (!r)
        throw ReportError(QStringLiteral("There is no report to print. Show a report first."));
    r->print_out();
}

int ReportViewer::page_count() const { return shown_ ? preview_->pageCount() : 0; }

}  // namespace orbisk::report
