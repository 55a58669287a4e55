/*
 * Shows a report in a scrolling preview with a toolbar, and prints or exports it. ReportViewer
 * keeps report_, the report set, apart from shown_, the one on screen, which view_report replaces
 * only once the first pages are laid out. More pages are laid out as the user nears the end;
 * show_laid_out passes their count and a paint function to PagePreview, whose page items call back
 * into the report. The moving_ flag marks the viewer's own scrolling, so that preview_moved does
 * not take it for the user's.
 */
#include "platform/report/viewer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPageRanges>
#include <QPrintDialog>
#include <QGraphicsScene>
#include <QPainter>
#include <QResizeEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <QRegularExpression>
#include <QSettings>
#include <cmath>
#include <optional>

#include "platform/spool/spool.h"
#include "platform/ui/messages.h"

namespace orbisk::report {

namespace {

// One hook shared by all viewers. While it is empty print_with_dialog opens the real dialog, so
// setting an empty hook brings that back.
PrintDialogHook& print_dialog_hook()
{
    static PrintDialogHook hook;
    return hook;
}

// Works as print_dialog_hook does: an empty chooser means the real file dialog.
SaveFileChooser& save_file_chooser()
{
    static SaveFileChooser chooser;
    return chooser;
}

bool real_print_dialog(QPrinter& printer, int page_count, int current_page, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // "Current page" is offered only when there is one; print_with_dialog later turns that choice
    // into a page range.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize |
                      (current_page > 0 ? QAbstractPrintDialog::PrintCurrentPage : QAbstractPrintDialog::PrintDialogOptions()));
    // The upper limit is kept at 1 or more, so that an empty report does not give a range that
    // ends before it starts.
    dialog.setMinMax(1, std::max(1, page_count));
    return dialog.exec() == QDialog::Accepted;
}

// Returns an empty text when the user cancels, which export_pdf takes as a quiet end.
QString real_save_file_chooser(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export as PDF"), suggested,
                                        QStringLiteral("PDF files (*.pdf)"));
}

// The folder an export proposes: the one last written to, else the documents folder.
constexpr const char* kExportFolderKey = "Export/Folder";

QString export_folder()
{
    const QString last = QSettings().value(QLatin1String(kExportFolderKey)).toString();
    // The folder is checked again because it may have been removed since the last export.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

// Magnifications the zoom buttons step through, in per cent.
constexpr int kZoomSteps[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};

}  // namespace

namespace {

// The progress window of a long step: it appears once the step has taken a moment, shows how
// far it is, and its Cancel stops the step. Other windows keep working meanwhile.
bool show_progress(const QString& step, int done, int total)
{
    // The state is shared by all calls, so one step at a time is followed. The dialog is held by a
    // QPointer because its parent window may close and destroy it between calls or during
    // processEvents.
    static QPointer<QProgressDialog> dialog;
    static QElapsedTimer since;
    static QString current;
    // A step starts at done 0 or when its name changes, and the waiting time is counted afresh.
    if (done == 0 || step != current) {
        current = step;
        since.start();
    }
    // The closing call with done equal to total removes the window, if one was opened, and reports
    // no cancelling. A total of 0 ends here at once too.
    if (done >= total) {
        delete dialog;
        return true;
    }
    // The window opens at the first call after 300 ms, so a step that is over sooner shows
    // nothing.
    if (!dialog && since.elapsed() >= 300) {
        dialog = new QProgressDialog(step, QStringLiteral("Cancel"), 0, total, QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("ReportProgress"));
        dialog->setWindowTitle(QStringLiteral("Report"));
        dialog->setWindowModality(Qt::NonModal);
        // The waiting has been done above, so the dialog's own delay is switched off; its closing
        // and resetting are off too because this function decides when it goes.
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->show();
    }
    if (dialog) {
        dialog->setLabelText(step);
        dialog->setMaximum(total);
        dialog->setValue(done);
    }
    // Without this a click on Cancel would not be seen while the step keeps the thread busy. Other
    // events run here as well, hence the second test of dialog below.
    QCoreApplication::processEvents();
    if (dialog && dialog->wasCanceled()) {
        delete dialog;
        // False tells the caller to stop the step.
        return false;
    }
    return true;
}

}  // namespace

// ================================================================== the page preview

namespace {

// Room around and between the pages, in twips.
constexpr double kPageGap = 300;

// One page of the preview: the paper, and the report's page painted on it when it is in view.
class PageItem : public QGraphicsItem {
public:
    // The item keeps a pointer to the preview's paint function, not a copy, so that a function set
    // later also serves the pages already there. The function must therefore outlive the item.
    PageItem(int page, QSizeF paper, const std::function<void(QPainter&, int)>* paint) : page_(page), paper_(paper), paint_(paint) {}
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), paper_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), Qt::white);
        // A pen of width 0 stays one pixel wide at every zoom.
        painter->setPen(QPen(Qt::darkGray, 0));
        painter->drawRect(boundingRect());
        if (*paint_)
            (*paint_)(*painter, page_);
    }

private:
    int page_;
    QSizeF paper_;
    const std::function<void(QPainter&, int)>* paint_;
};

}  // namespace

PagePreview::PagePreview(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    scene_ = new QGraphicsScene(this);
    scene_->setBackgroundBrush(palette().brush(QPalette::Dark));
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName(QStringLiteral("pageView"));
    view_->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    view_->setDragMode(QGraphicsView::ScrollHandDrag);
    // The view must not scroll by itself when the scale changes, since apply() puts the page back.
    view_->setTransformationAnchor(QGraphicsView::NoAnchor);
    lay->addWidget(view_);
    setFocusProxy(view_);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &PagePreview::previewChanged);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &PagePreview::previewChanged);
}

// The scroll bars outlive this destructor's body, and emptying the scene can move them, so they
// are disconnected first. The items go before paint_, which they point to.
PagePreview::~PagePreview()
{
    view_->verticalScrollBar()->disconnect(this);
    view_->horizontalScrollBar()->disconnect(this);
    clear();
}

// Brings the preview to count pages, keeping the items already there, so that growing a report by
// some pages adds only those. The kept items reach the new paint function through their pointer.
void PagePreview::set_pages(int count, QSizeF paper, std::function<void(QPainter&, int)> paint)
{
    // Items carry their size and place from when they were made, so another paper size means
    // building all of them anew.
    if (paper != paper_)
        clear();
    paper_ = paper;
    paint_ = std::move(paint);
    while (int(pages_.size()) > count) {
        delete pages_.back();
        pages_.pop_back();
    }
    while (int(pages_.size()) < count) {
        const int i = int(pages_.size());
        auto* item = new PageItem(i + 1, paper_, &paint_);
        // Pages stand one below another. For paper 15840 twips high, page 1 starts at 300 and page
        // 2 at 300 + 16140 = 16440.
        item->setPos(0, kPageGap + i * (paper_.height() + kPageGap));
        scene_->addItem(item);
        pages_.push_back(item);
    }
    // The scene leaves a gap on every side, after the last page too.
    scene_->setSceneRect(-kPageGap, 0, paper_.width() + 2 * kPageGap, kPageGap + count * (paper_.height() + kPageGap));
    apply();
}

void PagePreview::clear()
{
    // Deleting an item also takes it out of the scene.
    for (QGraphicsItem* item : pages_)
        delete item;
    pages_.clear();
    scene_->setSceneRect(QRectF());
}

void PagePreview::refresh() { view_->viewport()->update(); }

// At 96 dots an inch a twip is 1/15 of a pixel, so zoom 1 shows an inch of paper as 96 pixels.
double PagePreview::pixels_per_twip() const { return logicalDpiY() / 1440.0; }

// Returns the page, from 1, with the greatest height in view, or 0 without pages. Only the pages
// between the view's top and bottom edge are compared. With paper 15840 high and a view from 20000
// to 36000, page 2 shows 12280 twips and page 3 shows 3420, so the answer is 2.
int PagePreview::currentPage() const
{
    const int n = pageCount();
    if (n == 0)
        return 0;
    const QRectF seen = view_->mapToScene(view_->viewport()->rect()).boundingRect();
    const double step = paper_.height() + kPageGap;
    const int first = std::clamp(int((seen.top() - kPageGap) / step), 0, n - 1);
    const int last = std::clamp(int((seen.bottom() - kPageGap) / step), 0, n - 1);
    int best = first;
    double most = -1;
    for (int i = first; i <= last; ++i) {
        const double top = kPageGap + i * step;
        const double shown = std::min(seen.bottom(), top + paper_.height()) - std::max(seen.top(), top);
        // The small margin lets the earlier page win a tie despite rounding. When only a gap is in
        // view the heights are negative, and if none exceeds -1 the first page stays.
        if (shown > most + 1e-6) {
            most = shown;
            best = i;
        }
    }
    return best + 1;
}

void PagePreview::setCurrentPage(int page)
{
    const int n = pageCount();
    if (n == 0)
        return;
    page = std::clamp(page, 1, n);
    QGraphicsItem* item = pages_[size_t(page - 1)];
    if (mode_ == QPrintPreviewWidget::FitInView) {
        // With whole pages shown the page is centred; otherwise its top left corner is brought to
        // that of the view.
        view_->centerOn(item);
    } else {
        // The scroll bars count in pixels, so the item's place goes through the view's scale
        // first; 10 pixels of the gap stay visible. The bars stop at their ends, so the last page
        // may not reach the top.
        const QPointF at = view_->transform().map(item->pos());
        view_->verticalScrollBar()->setValue(int(at.y()) - 10);
        view_->horizontalScrollBar()->setValue(int(at.x()) - 10);
    }
}

void PagePreview::setZoomFactor(double factor)
{
    // Zero or a negative factor means full size. A factor set by hand also ends any fitting to the
    // window.
    zoom_ = factor > 0 ? factor : 1.0;
    mode_ = QPrintPreviewWidget::CustomZoom;
    apply();
}

void PagePreview::setZoomMode(ZoomMode mode)
{
    mode_ = mode;
    apply();
}

// The magnification the mode asks for, on the view; the page in view stays there.
void PagePreview::apply()
{
    if (!paper_.isEmpty() && mode_ != QPrintPreviewWidget::CustomZoom) {
        // The size without scroll bars is taken and a bar's width always deducted, so the result
        // does not depend on whether a bar happens to show, and fitting cannot make it come and
        // go.
        const QSize room = view_->maximumViewportSize() - QSize(view_->verticalScrollBar()->sizeHint().width() + 4, 4);
        const double per = pixels_per_twip();
        // On a 96-dot screen, paper 12240 wide with its two gaps is 12840 twips or 856 pixels;
        // with 1070 pixels of room the zoom is 1.25.
        const double wide = room.width() / ((paper_.width() + 2 * kPageGap) * per);
        const double high = room.height() / ((paper_.height() + 2 * kPageGap) * per);
        zoom_ = mode_ == QPrintPreviewWidget::FitToWidth ? wide : std::min(wide, high);
    }
    // Must be read before the scale changes, since it follows from what the view shows now.
    const int page = currentPage();
    const double scale = zoom_ * pixels_per_twip();
    // An unchanged scale leaves the scroll position alone, so pages added below do not move the
    // reader.
    if (std::abs(view_->transform().m11() - scale) > 1e-12) {
        view_->setTransform(QTransform::fromScale(scale, scale));
        if (page > 0)
            setCurrentPage(page);
    }
    // Sent even when nothing moved, so that a listener can follow the zoom and the page count.
    emit previewChanged();
}

void PagePreview::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only the fitted modes depend on the window's size; a fixed zoom needs no new calculation.
    if (mode_ != QPrintPreviewWidget::CustomZoom)
        apply();
}

void PagePreview::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    apply();
}

// ================================================================== the viewer

void set_print_dialog_hook(PrintDialogHook hook) { print_dialog_hook() = std::move(hook); }
void set_save_file_chooser(SaveFileChooser chooser) { save_file_chooser() = std::move(chooser); }

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    // Qt never asks the print service for what the preview shows.
    spool::keep_this_thread_off_print_service();
    // A handler set by the application beforehand is kept.
    if (!has_progress_handler())
        set_progress_handler(show_progress);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // Runs before preview_ exists although it ends in update_controls: page_count asks the preview
    // only once a report is shown, and zoom_percent only while a fit is chosen.
    build_toolbar();
    lay->addWidget(toolbar_);
    preview_ = new PagePreview(this);
    preview_->setObjectName(QStringLiteral("preview"));
    lay->addWidget(preview_, 1);
    connect(preview_, &PagePreview::previewChanged, this, &ReportViewer::preview_moved);
    apply_zoom();
}

// The preview is a child destroyed after this class's members, so its signal is cut off here and
// cannot reach preview_moved any more.
ReportViewer::~ReportViewer() { preview_->disconnect(this); }

void ReportViewer::build_toolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tbReportViewer"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto make = [this](QAction*& act, const char* name, const QString& text, QIcon icon,
                       const QList<QKeySequence>& keys, const std::function<void()>& run) {
        act = new QAction(icon, text, this);
        act->setObjectName(QLatin1String(name));
        act->setShortcuts(keys);
        // The keys work while the focus is anywhere inside this viewer, so two viewers in one
        // window do not compete for them. That needs the action on the viewer itself as well as on
        // the toolbar, hence both addAction calls.
        act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (!keys.isEmpty())
            act->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys.front().toString(QKeySequence::NativeText)));
        connect(act, &QAction::triggered, this, run);
        addAction(act);
        toolbar_->addAction(act);
    };
    QStyle* st = style();
    make(actFirstPage, "actFirstPage", QStringLiteral("First Page"), st->standardIcon(QStyle::SP_MediaSkipBackward),
         {QKeySequence(Qt::CTRL | Qt::Key_Home)}, [this] { go_to_page(1); });
    make(actPrevPage, "actPrevPage", QStringLiteral("Previous Page"), st->standardIcon(QStyle::SP_MediaSeekBackward),
         {QKeySequence(Qt::Key_PageUp)}, [this] { go_to_page(current_page() - 1); });
    lblPage_ = new QLabel(toolbar_);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setContentsMargins(6, 0, 6, 0);
    toolbar_->addWidget(lblPage_);
    make(actNextPage, "actNextPage", QStringLiteral("Next Page"), st->standardIcon(QStyle::SP_MediaSeekForward),
         {QKeySequence(Qt::Key_PageDown)}, [this] { go_to_page(current_page() + 1); });
    make(actLastPage, "actLastPage", QStringLiteral("Last Page"), st->standardIcon(QStyle::SP_MediaSkipForward),
         {QKeySequence(Qt::CTRL | Qt::Key_End)}, [this] {
             // The last page is known only once the whole report is laid out. If that fails, the
             // error has been shown and the view stays where it is.
             if (shown_ && lay_out_to(0))
                 go_to_page(page_count());
         });
    toolbar_->addSeparator();
    make(actZoomOut, "actZoomOut", QStringLiteral("Zoom Out"), QIcon::fromTheme(QStringLiteral("zoom-out")),
         {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoom_out(); });
    lblZoom_ = new QLabel(toolbar_);
    lblZoom_->setObjectName(QStringLiteral("lblZoom"));
    lblZoom_->setContentsMargins(6, 0, 6, 0);
    toolbar_->addWidget(lblZoom_);
    // Ctrl and the equals key is accepted too, since on many keyboards plus shares that key and
    // needs Shift.
    make(actZoomIn, "actZoomIn", QStringLiteral("Zoom In"), QIcon::fromTheme(QStringLiteral("zoom-in")),
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { zoom_in(); });
    make(actFitWidth, "actFitWidth", QStringLiteral("Fit Width"), QIcon::fromTheme(QStringLiteral("zoom-fit-width")), {},
         [this] { fit_width(); });
    make(actWholePage, "actWholePage", QStringLiteral("Whole Page"), QIcon::fromTheme(QStringLiteral("zoom-fit-best")), {},
         [this] { whole_page(); });
    toolbar_->addSeparator();
    make(actPrint, "actPrint", QStringLiteral("Print..."), QIcon::fromTheme(QStringLiteral("document-print")),
         {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { print_with_dialog(); });
    make(actExportPdf, "actExportPdf", QStringLiteral("Export PDF..."), st->standardIcon(QStyle::SP_DialogSaveButton), {},
         [this] { export_pdf(); });
    update_controls();
}

// Changes nothing on screen: the report shown before stays until view_report succeeds.
void ReportViewer::set_report_source(ReportPtr report) { report_ = std::move(report); }

// Zero or less means 100 per cent, and any fit in force ends.
void ReportViewer::zoom(int percent)
{
    zoom_ = percent > 0 ? percent : 100;
    fit_ = Fit::None;
    apply_zoom();
}

int ReportViewer::zoom_percent() const
{
    if (fit_ == Fit::None)
        return zoom_;
    // While fitting, the preview decides the zoom, and it is rounded for display: 0.8333 gives 83.
    return std::max(1, int(std::lround(preview_->zoomFactor() * 100)));
}

void ReportViewer::zoom_in()
{
    const int now = zoom_percent();
    // Takes the first step above the present zoom, so a fit at 83 per cent goes to 100. At 400 or
    // more nothing happens.
    for (int step : kZoomSteps)
        if (step > now) {
            zoom(step);
            return;
        }
}

void ReportViewer::zoom_out()
{
    const int now = zoom_percent();
    // The steps are searched from the top down, so 83 per cent goes to 75, and at 10 or less
    // nothing happens.
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < now) {
            zoom(*it);
            return;
        }
}

void ReportViewer::fit_width()
{
    fit_ = Fit::Width;
    apply_zoom();
}

void ReportViewer::whole_page()
{
    fit_ = Fit::WholePage;
    apply_zoom();
}

void ReportViewer::apply_zoom()
{
    // Changing the zoom makes the preview send previewChanged; without the flag preview_moved
    // could replace page_ before it is used below.
    moving_ = true;
    switch (fit_) {
    case Fit::None:
        preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview_->setZoomFactor(zoom_ / 100.0);
        break;
    case Fit::Width:
        preview_->fitToWidth();
        break;
    case Fit::WholePage:
        preview_->fitInView();
        break;
    }
    moving_ = false;
    // A new magnification keeps the page on screen.
    if (page_ > 0)
        show_page(page_);
    update_controls();
}

void ReportViewer::view_report()
{
    if (!report_)
        throw ReportError(QStringLiteral("There is no report to show."));
    const bool same = shown_ == report_;
    // A new report opens at its first page; the same one read again stays where it was.
    const int page = same ? std::max(1, page_) : 1;
    // Comes before any change to the viewer, so an error leaves the earlier report on screen. It
    // goes to the caller, unlike in lay_out_to of this class, which shows it.
    report_->lay_out_to(page + kPagesAhead);  // reads the data and lays out the first pages; may fail
    shown_ = report_;
    // All page items are made anew, also when the same report was read again.
    preview_->clear();
    moving_ = true;
    show_laid_out();
    moving_ = false;
    // The report may now have fewer pages than before. An empty one leaves page_ at 1, and
    // current_page() answers 0.
    page_ = std::clamp(page, 1, std::max(1, page_count()));
    apply_zoom();
}

void ReportViewer::print_report()
{
    // The report on screen comes first; one that was set but not yet shown is printed only when
    // none is.
    const ReportPtr r = shown_ ? shown_ : report_;
    if (!r)
        throw ReportError(QStringLiteral("There is no report to print. Show a report first."));
    r->print_out();
    // Printing may have laid out more pages than the preview had, so it takes them over.
    if (r == shown_)
        show_laid_out();
}

// Lays out up to the given page, or the whole report for 0 and below. A failure is shown to the
// user and returned as false; the pages laid out until then are still taken into the preview.
bool ReportViewer::lay_out_to(int page)
{
    if (!shown_)
        return false;
    bool done = true;
    try {
        if (page <= 0)
            shown_->prepare();
        else
            shown_->lay_out_to(page);
    } catch (const ReportError& e) {
        show_report_error(e);
        done = false;
    }
    show_laid_out();
    return done;
}

// The preview takes the pages laid out so far.
void ReportViewer::show_laid_out()
{
    if (!shown_)
        return;
    const ReportPtr r = shown_;
    // The earlier state is put back rather than cleared, because preview_moved and view_report
    // call this with the flag already set.
    const bool moving = moving_;
    moving_ = true;
    // The function holds its own pointer to the report, so the report lives as long as the preview
    // can paint it.
    preview_->set_pages(r->pages_laid_out(), r->paper_twips(), [r](QPainter& painter, int page) { r->paint_page(painter, page); });
    moving_ = moving;
    page_count_final_ = r->laid_out_whole();
    preview_->refresh();  // the pages' "of M" may have grown
    update_controls();
}

int ReportViewer::page_count() const { return shown_ ? preview_->pageCount() : 0; }

bool ReportViewer::page_count_final() const { return shown_ && page_count_final_; }

int ReportViewer::current_page() const { return page_count() > 0 ? page_ : 0; }

QString ReportViewer::page_caption() const
{
    if (page_count() == 0)
        return QString();
    // The plus sign says that more pages may follow: "page 3 of 12+" turns into "page 3 of 15"
    // once the layout is complete.
    return QStringLiteral("page %1 of %2%3").arg(current_page()).arg(page_count()).arg(page_count_final() ? QString() : QStringLiteral("+"));
}

void ReportViewer::go_to_page(int page)
{
    if (page_count() == 0)
        return;
    // The page and the one after it are laid out, so that Next knows whether there is one.
    if (!page_count_final() && page + 1 > page_count() - 1)
        lay_out_to(page + 1);
    // Run even if laying out failed: show_page limits the number to the pages there are, so page 0
    // from the Previous button's step ends at 1.
    show_page(page);
}

// Scrolls the preview so that the page's top stands at the top of the view (the whole page
// in the middle when the view shows whole pages).
void ReportViewer::show_page(int page)
{
    const int n = page_count();
    if (n == 0)
        return;
    page = std::clamp(page, 1, n);
    moving_ = true;
    preview_->setCurrentPage(page);
    moving_ = false;
    // The page asked for is kept, not the one the preview reports: near the end the view cannot
    // scroll far enough, and an earlier page may fill most of it.
    page_ = page;
    update_controls();
}

// The user scrolled the preview: the page it now shows most of is the current one.
void ReportViewer::preview_moved()
{
    // Moves made by the viewer itself, which set page_ on their own, are left out.
    if (moving_ || !shown_)
        return;
    const int p = preview_->currentPage();
    if (p >= 1 && p != page_) {
        page_ = p;
        update_controls();
    }
    // Scrolled down to the last pages laid out: the next ones are laid out.
    if (p >= 1 && !page_count_final() && p >= page_count() - 1) {
        // New pages change the scroll range and send the signal again; the flag keeps this method
        // from calling itself. With 12 pages laid out, reaching page 11 starts the next layout.
        moving_ = true;
        lay_out_to(p + kPagesAhead);
        moving_ = false;
    }
}

void ReportViewer::update_controls()
{
    const int n = page_count();
    const int p = current_page();
    actFirstPage->setEnabled(n > 0 && p > 1);
    actPrevPage->setEnabled(n > 0 && p > 1);
    // On the last page laid out, Next and Last stay enabled while the report is not complete,
    // since using them lays out more.
    const bool more = !page_count_final();
    actNextPage->setEnabled(n > 0 && (p < n || more));
    actLastPage->setEnabled(n > 0 && (p < n || more));
    actPrint->setEnabled(bool(shown_));
    actExportPdf->setEnabled(bool(shown_));
    lblPage_->setText(page_caption());
    lblZoom_->setText(QStringLiteral("%1%").arg(zoom_percent()));
}

// Lets the user choose printer and pages, then renders there. True means the report was handed
// over or written; false covers both a cancelled dialog and an error, which has then already been
// shown.
bool ReportViewer::print_with_dialog()
{
    try {
        if (!shown_)
            throw ReportError(QStringLiteral("There is no report to print. Show a report first."));
        // The dialog offers the report's every page.
        if (!lay_out_to(0))
            return false;
        const int n = page_count();
        // The print service is asked first, bounded and on a thread of its own: one that keeps
        // silent is told, instead of a dialog that waits for it. One that cannot be reached at
        // all leaves the dialog its files to print to.
        bool answers = false;
        spool::run_responsive([&] { answers = spool::service_answers(); });
        // Only a service that keeps silent ends the printing here; after any other failure the
        // dialog still opens.
        if (!answers && spool::last_failure() == spool::Failure::NoAnswer)
            throw ReportError(QStringLiteral("The report \"%1\" was not printed: %2.").arg(shown_->title(), spool::last_error()));
        // Made only when the service answered, and kept until the try block is left, so it covers
        // the dialog and the rendering.
        std::optional<spool::PrintServiceScope> service;
        if (answers)
            service.emplace();
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        QPrinter printer(info, QPrinter::HighResolution);
        shown_->set_up_printer(printer);
        printer.setFromTo(1, n);
        const PrintDialogHook& hook = print_dialog_hook();
        const bool go = hook ? hook(printer, n, current_page(), this) : real_print_dialog(printer, n, current_page(), this);
        if (!go)
            return false;
        // render() looks only at the page ranges and takes none as all pages. The current page
        // therefore becomes a range of one, and for all pages the 1 to n set above is removed.
        switch (printer.printRange()) {
        case QPrinter::CurrentPage:
            printer.setFromTo(current_page(), current_page());
            break;
        case QPrinter::PageRange:
            break;
        default:
            printer.setPageRanges(QPageRanges());
            break;
        }
        const QPageRanges ranges = printer.pageRanges();
        // A range that overlaps the report in part is accepted: of 5 pages, 4-9 prints 4 and 5,
        // while 7-9 is refused here.
        if (!ranges.isEmpty() && (ranges.firstPage() > n || ranges.lastPage() < 1))
            throw ReportError(QStringLiteral("The report has %1 page(s); the pages chosen (%2) are not among them.")
                                  .arg(n)
                                  .arg(ranges.toString()));
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            // Printed to a file: written whole or not at all, as an export is.
            const QString path = printer.outputFileName();
            write_pdf_file(path, [&](const QString& pending) {
                // The printer writes to the pending file for now; the name the user chose is put
                // back afterwards.
                printer.setOutputFileName(pending);
                shown_->render(printer);
            });
            printer.setOutputFileName(path);
        } else {
            shown_->render(printer);
        }
        return true;
    } catch (const ReportError& e) {
        show_report_error(e);
        show_laid_out();
        return false;
    }
}

QString ReportViewer::proposed_file_name()
{
    if (!shown_)
        return QString();
    QString name = shown_->title().trimmed();
    QString document;
    // The document's name is only an addition to the proposal, so failing to read it does not stop
    // the export.
    try {
        document = shown_->document_name();
    } catch (const ReportError&) {
    }
    if (!document.isEmpty())
        name += QLatin1Char(' ') + document;
    // Characters that file names cannot hold on common systems become underscores: "Invoice 12/A"
    // gives "Invoice 12_A".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("report");
    return QDir(export_folder()).filePath(name + QStringLiteral(".pdf"));
}

bool ReportViewer::export_pdf()
{
    try {
        if (!shown_)
            throw ReportError(QStringLiteral("There is no report to export. Show a report first."));
        const QString suggested = proposed_file_name();
        const SaveFileChooser& chooser = save_file_chooser();
        QString path = chooser ? chooser(this, suggested) : real_save_file_chooser(this, suggested);
        if (path.isEmpty())
            return false;
        // Only a missing pdf ending is added, whatever its case: "bill.2024" becomes
        // "bill.2024.pdf" and "bill.PDF" stays. An existing path that is no regular file, such as
        // a device, is left as it is so that the output reaches it.
        if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0 &&
            !(QFileInfo(path).exists() && !QFileInfo(path).isFile()))
            path += QStringLiteral(".pdf");
        try {
            shown_->export_pdf(path);
        } catch (const ReportError&) {
            // The export may have laid out further pages before it failed, and the preview takes
            // them before the error goes on to the outer handler.
            show_laid_out();
            throw;
        }
        show_laid_out();
        const QFileInfo written(path);
        // The folder is remembered only after a regular file was written, so a device's folder is
        // not proposed next time.
        if (written.isFile())
            QSettings().setValue(QLatin1String(kExportFolderKey), written.absolutePath());
        ui::msg_box(QStringLiteral("The report \"%1\" was saved as \"%2\".").arg(shown_->title(), written.absoluteFilePath()),
                    ui::Icon::Information);
        return true;
    } catch (const ReportError& e) {
        show_report_error(e);
        return false;
    }
}

}  // namespace orbisk::report
