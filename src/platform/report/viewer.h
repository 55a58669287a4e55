#pragma once
// The report viewer: a page preview of one report with a toolbar to page through it, zoom,
// print with the print dialog and save it as a PDF file.
//
//     viewer->set_report_source(rpt);   // hands the report to the viewer
//     viewer->zoom(75);                 // per cent of the page's real size
//     viewer->view_report();            // reads the data when needed and shows the pages
//     viewer->print_report();           // prints what it shows on the print target
//
// view_report and print_report raise ReportError; the viewer keeps what it showed
// before a failed view.
//
// The toolbar's actions (their keys in brackets) work while the focus is in the viewer or,
// once a window adds them to itself (ReportViewerForm does), anywhere in that window:
//   actFirstPage (Ctrl+Home), actPrevPage (PageUp), actNextPage (PageDown),
//   actLastPage (Ctrl+End), with "page N of M" beside them;
//   actZoomIn (Ctrl++), actZoomOut (Ctrl+-), actFitWidth, actWholePage;
//   actPrint (Ctrl+P): the print dialog (printer, copies, page range), then prints;
//   actExportPdf: asks for a file name, then writes the report into that PDF file.
// A failure of print or export is shown to the user and loses nothing on screen.
//
// The viewer lays out and paints only what it shows: the first pages when it opens, more as
// the user pages or scrolls on; "page N of M+" says that the report goes on past the pages
// laid out so far. Last Page, Print and Export lay out the whole report first, behind the
// progress window with its Cancel.
#include <QPrintPreviewWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/report/report.h"

class QAction;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPrinter;
class QToolBar;

namespace orbisk::report {

// The viewer's page preview: the pages laid out so far, one under the other, each painted
// only when it comes into view.
class PagePreview : public QWidget {
    Q_OBJECT
public:
    using ZoomMode = QPrintPreviewWidget::ZoomMode;
    explicit PagePreview(QWidget* parent = nullptr);
    ~PagePreview() override;

    // The pages to show (paper in twips): a larger count adds pages below the ones shown;
    // paint draws one page (from 1) on a painter whose unit is a twip.
    void set_pages(int count, QSizeF paper, std::function<void(QPainter&, int)> paint);
    void clear();
    // Repaints the pages in view (their total pages may have changed).
    void refresh();

    int pageCount() const { return int(pages_.size()); }
    // The page that fills most of the view (from 1; 0 when there is none).
    int currentPage() const;
    void setCurrentPage(int page);

    double zoomFactor() const { return zoom_; }
    void setZoomFactor(double factor);
    ZoomMode zoomMode() const { return mode_; }
    void setZoomMode(ZoomMode mode);
    void fitToWidth() { setZoomMode(QPrintPreviewWidget::FitToWidth); }
    void fitInView() { setZoomMode(QPrintPreviewWidget::FitInView); }

    QGraphicsView* view() const { return view_; }

signals:
    // The view scrolled or its magnification changed.
    void previewChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void apply();
    double pixels_per_twip() const;

    QGraphicsView* view_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
    std::vector<QGraphicsItem*> pages_;
    QSizeF paper_;
    std::function<void(QPainter&, int)> paint_;
    double zoom_ = 1.0;
    ZoomMode mode_ = QPrintPreviewWidget::CustomZoom;
};

// The print dialog: set up the printer (which printer or file, copies, page range) and
// return true to print, false when the user cancels. page_count and current_page let it
// offer the range and "current page".
using PrintDialogHook = std::function<bool(QPrinter& printer, int page_count, int current_page, QWidget* parent)>;
// The save-file dialog for an export: the chosen path, or an empty text when cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested_path)>;
// Tests put their own in place of the real dialogs; an empty function restores them.
void set_print_dialog_hook(PrintDialogHook hook);
void set_save_file_chooser(SaveFileChooser chooser);

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void set_report_source(ReportPtr report);
    ReportPtr report_source() const { return report_; }

    // A fixed magnification in per cent (the toolbar's fit modes end with the next call).
    void zoom(int percent);
    // The magnification in per cent, also after a fit to the width or the whole page.
    int zoom_percent() const;

    void view_report();
    void print_report();

    // The pages the preview shows, those laid out so far (0 before a report is viewed).
    int page_count() const;
    // Whether they are all of the report's pages.
    bool page_count_final() const;
    // The page on screen, from 1 (0 before a report is viewed).
    int current_page() const;
    void go_to_page(int page);
    // "page N of M", as the toolbar shows it ("page N of M+" while the report goes on past
    // the pages laid out; empty before a report is viewed).
    QString page_caption() const;

    void zoom_in();
    void zoom_out();
    void fit_width();
    void whole_page();

    // The toolbar's Print and Export: false when cancelled or failed (a failure is shown).
    // The export proposes the report's title and its document ("Invoice 123.pdf") in the
    // folder last exported to, writes the file whole or not at all, and says where it wrote.
    bool print_with_dialog();
    bool export_pdf();
    // The path an export proposes.
    QString proposed_file_name();

    PagePreview* preview() const { return preview_; }
    QToolBar* toolbar() const { return toolbar_; }

    QAction* actFirstPage = nullptr;
    QAction* actPrevPage = nullptr;
    QAction* actNextPage = nullptr;
    QAction* actLastPage = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actFitWidth = nullptr;
    QAction* actWholePage = nullptr;
    QAction* actPrint = nullptr;
    QAction* actExportPdf = nullptr;

private:
    enum class Fit { None, Width, WholePage };

    void build_toolbar();
    // Lays the pages out up to the given one (0: all of them) and shows what is laid out;
    // false when the user cancelled or it failed (a failure is shown).
    bool lay_out_to(int page);
    void show_laid_out();
    void apply_zoom();
    void show_page(int page);
    void preview_moved();
    void update_controls();

    QToolBar* toolbar_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QLabel* lblZoom_ = nullptr;
    PagePreview* preview_ = nullptr;
    ReportPtr report_;    // handed to the viewer
    ReportPtr shown_;     // the report on screen
    int zoom_ = 100;
    Fit fit_ = Fit::None;
    int page_ = 0;
    bool page_count_final_ = false;  // every page of the shown report is laid out
    bool moving_ = false;  // the viewer itself scrolls or zooms the preview
    // The pages laid out past the one the user goes to.
    static constexpr int kPagesAhead = 10;
};

}  // namespace orbisk::report
