#pragma once
// The report viewer: a page preview of one report, with zoom and print.
//
//     viewer->set_report_source(rpt);   // hands the report to the viewer
//     viewer->zoom(75);                 // per cent of the page's real size
//     viewer->view_report();            // reads the data when needed and shows the pages
//     viewer->print_report();           // prints what it shows on the print target
//
// view_report and print_report raise ReportError; the viewer keeps what it showed
// before a failed view.
#include <QWidget>
#include <memory>

#include "platform/report/report.h"

class QPrintPreviewWidget;
class QPrinter;

namespace orbisk::report {

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void set_report_source(ReportPtr report);
    ReportPtr report_source() const { return report_; }

    void zoom(int percent);
    int zoom_percent() const { return zoom_; }

    void view_report();
    void print_report();

    // The pages the preview shows (0 before a report is viewed).
    int page_count() const;
    QPrintPreviewWidget* preview() const { return preview_; }

private:
    void apply_zoom();

    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    ReportPtr report_;    // handed to the viewer
    ReportPtr shown_;     // the report on screen
    int zoom_ = 100;
};

}  // namespace orbisk::report
