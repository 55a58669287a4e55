// Rendering: paints laid-out pages on a printer or into a PDF file, and the print job.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "platform/report/report_internal.h"
#include "platform/spool/spool.h"
#include "platform/ui/numbers.h"

namespace orbisk::report {

using namespace detail;

namespace {

// Paints a page's items on a painter whose unit is a twip.
void paint_items(QPainter& painter, const Page& pg, const QString& total_pages)
{
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    // Rectangles and pen widths are in twips, 1440 to the inch; the caller's painter must already
    // be scaled to that.
    for (const Item& it : pg.items) {
        switch (it.kind) {
        case Item::Kind::Text:
            painter.setFont(it.font);
            painter.setPen(it.color);
            painter.drawText(it.r, it.flags, item_text(it, total_pages));
            break;
        case Item::Kind::Line: {
            painter.setPen(QPen(it.color, it.width));
            painter.drawLine(it.r.topLeft(), it.r.bottomRight());
            break;
        }
        case Item::Kind::Box: {
            painter.setPen(QPen(it.color, it.width));
            // An invalid fill colour means a hollow box, through which the items painted before it
            // still show.
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            // The corner radius of 120 twips is a twelfth of an inch, at every zoom and printer
            // resolution.
            if (it.rounded)
                painter.drawRoundedRect(it.r, 120, 120);
            else
                painter.drawRect(it.r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
}

}  // namespace

// Paints one page, counted from 1, for a caller whose painter already works in twips, such as the
// preview. Without a layout, or for a page not laid out yet, it paints nothing, and it gives the
// painter back in the state it came.
void Report::paint_page(QPainter& painter, int page) const
{
    if (!layout_ || page < 1 || page > int(layout_->pages.size()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint_items(painter, layout_->pages[size_t(page - 1)], total_pages_text());
    painter.restore();
}

// Full page mode and zero margins put the painter's origin at the corner of the paper, where the
// layout's coordinates start. render() does not call this, so whoever creates the printer must do
// so first.
void Report::set_up_printer(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageSize(def_->page_size);
    printer.setPageOrientation(def_->orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(title());
}

// Lays out the whole report if need be, then paints the chosen pages on the printer, which
// set_up_printer must have prepared. Throws a ReportError when the printer or file cannot be
// opened or finished.
void Report::render(QPrinter& printer)
{
    prepare();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty())
            throw ReportError(QStringLiteral("The file \"%1\" could not be written.").arg(printer.outputFileName()));
        throw ReportError(QStringLiteral("The printer \"%1\" could not take the report \"%2\".").arg(printer.printerName(), file_name_));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Converts twips to device dots: at 1200 dots an inch the scale is 0.833, and an inch of 1440
    // twips covers 1200 dots.
    const double scale = printer.resolution() / 1440.0;
    // The pages the printer was given (all when none), and the copies it does not make
    // itself (a PDF file), painted here: whole sets when collated, else each page in turn.
    const QPageRanges ranges = printer.pageRanges();
    // These point into layout_, so the layout must stay in place until the last sheet is painted.
    std::vector<const Page*> chosen;
    for (int i = 0; i < int(layout_->pages.size()); ++i)
        if (ranges.isEmpty() || ranges.contains(i + 1))
            chosen.push_back(&layout_->pages[size_t(i)]);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<const Page*> sheets;
    const bool collate = printer.collateCopies();
    // For pages 1 and 2 in two copies, collated gives 1 2 1 2 and uncollated 1 1 2 2. With no page
    // chosen both orders give no sheets.
    for (int outer = 0; outer < (collate ? copies : int(chosen.size())); ++outer)
        for (int inner = 0; inner < (collate ? int(chosen.size()) : copies); ++inner)
            sheets.push_back(chosen[size_t(collate ? inner : outer)]);
    bool first = true;
    const QString step = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
                             ? QStringLiteral("Writing the PDF file")
                             : QStringLiteral("Preparing the pages");
    constexpr int kProgressPages = 10;
    const int total = int(sheets.size());
    int done = 0;
    for (const Page* page : sheets) {
        // Short jobs report no progress. For 25 sheets the handler is called at 0, 10 and 20, and
        // once more after the end with 25 of 25.
        if (total > kProgressPages && done % kProgressPages == 0) {
            try {
                progress(step, done, total);
            } catch (...) {
                painter.end();
                throw;
            }
        }
        ++done;
        const Page& pg = *page;
        // begin() has already opened the first page, so asking for a new one before the first
        // sheet would put a blank page in front.
        if (!first)
            printer.newPage();
        first = false;
        // The scale is set and undone for each sheet; without the restore it would multiply from
        // page to page.
        painter.save();
        painter.scale(scale, scale);
        paint_items(painter, pg, QString());
        painter.restore();
    }
    // Some failures show only when the document is closed, so the result of end() is checked as
    // that of begin() was.
    if (!painter.end()) {
        if (!printer.outputFileName().isEmpty())
            throw ReportError(QStringLiteral("The file \"%1\" could not be written.").arg(printer.outputFileName()));
        throw ReportError(QStringLiteral("The printer \"%1\" could not take the report \"%2\".").arg(printer.printerName(), file_name_));
    }
    if (total > kProgressPages && settings().progress)
        settings().progress(step, total, total);  // the step is over: the handler closes its window
}

namespace {

// The reason is passed without its full stop, which is added here.
QString cannot_write(const QString& path, const QString& why)
{
    return why.isEmpty() ? QStringLiteral("The file \"%1\" could not be written.").arg(path)
                         : QStringLiteral("The file \"%1\" could not be written: %2.").arg(path, why);
}

// Whether a PDF file was written to its end (the engine writes its end mark last).
bool complete_pdf(const QString& path)
{
    QFile f(path);
    // A file under 64 bytes is taken as cut short without looking inside.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 64)
        return false;
    // Only the last 1024 bytes are searched. For a file of 500 bytes the difference would be
    // negative, and the search starts at 0.
    f.seek(std::max<qint64>(0, f.size() - 1024));
    return f.readAll().contains("%%EOF");
}

// Copies the complete file to the target: a regular file through a file beside it that
// replaces it only once all is written; a device (which a rename would replace) directly.
void put_in_place(const QString& from, const QString& path)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw ReportError(cannot_write(path, source.errorString()));
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile out(path);
        // Unbuffered, so that a device's refusal shows at the write that met it and not later.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw ReportError(cannot_write(path, out.errorString()));
        while (!source.atEnd()) {
            const QByteArray block = source.read(1 << 16);
            if (out.write(block) != block.size())
                throw ReportError(cannot_write(path, out.errorString()));
        }
        if (!out.flush())
            throw ReportError(cannot_write(path, out.errorString()));
        return;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw ReportError(cannot_write(path, out.errorString()));
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        // After cancelWriting, commit() returns false, so a short write ends in the same throw
        // below as a failed commit.
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    if (!out.commit())  // a failed write leaves the target as it was, and nothing beside it
        throw ReportError(cannot_write(path, out.errorString()));
}

}  // namespace

// Has paint write the PDF to a temporary file, checks that it is complete and only then puts it at
// path. A failure while painting therefore leaves an existing file at path untouched. The paint
// function must have closed the file when it returns.
void write_pdf_file(const QString& path, const std::function<void(const QString& pending)>& paint)
{
    const QFileInfo target(path);
    if (target.isDir())
        throw ReportError(QStringLiteral("\"%1\" is a folder; choose a file name for the PDF.").arg(path));
    if (!target.absoluteDir().exists())
        throw ReportError(QStringLiteral("The folder \"%1\" does not exist.").arg(target.absolutePath()));
    // The folder and the pending file in it are removed when this object goes out of scope, on a
    // throw as well.
    QTemporaryDir work;
    if (!work.isValid())
        throw ReportError(cannot_write(path, QStringLiteral("no room for a temporary file")));
    const QString pending = work.filePath(QStringLiteral("report.pdf"));
    try {
        paint(pending);
    } catch (const ReportError& e) {
        // A cancelled step passes through unchanged so that callers can still tell it from a
        // failure. Other errors are worded again because they name the pending file, which the
        // user did not choose.
        if (e.cancelled())
            throw;
        throw ReportError(cannot_write(path, QString()));
    }
    if (!complete_pdf(pending))
        throw ReportError(cannot_write(path, QStringLiteral("the disk may be full")));
    put_in_place(pending, path);
}

void Report::export_pdf(const QString& path)
{
    // Done before write_pdf_file, which would replace the message of a failed read by "could not
    // be written". render() calls it again inside.
    prepare();
    // A PDF needs no printer: Qt's printing is kept from asking the print service for one.
    spool::keep_this_thread_off_print_service();
    write_pdf_file(path, [this](const QString& pending) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pending);
        set_up_printer(printer);
        render(printer);
    });
}

// Gives the value that identifies the printed document, taken from the first row of one data
// level. The definition names it as "level.column", or as a column alone, which is then sought in
// the outermost level. No definition, unknown column or no rows gives an empty text.
QString Report::document_name()
{
    if (!def_ || def_->document.isEmpty())
        return QString();
    const int dot = def_->document.indexOf(QLatin1Char('.'));
    const QString member = dot > 0 ? def_->document.left(dot) : def_->levels.empty() ? QString() : def_->levels.front().name;
    const QString column = dot > 0 ? def_->document.mid(dot + 1) : def_->document;
    // This reads all the report's data, so it can take long and can throw.
    const TableRows rows = member_rows(member);
    int col = -1;
    for (int i = 0; i < rows.columns.size(); ++i)
        if (rows.columns[i].compare(column, Qt::CaseInsensitive) == 0)
            col = i;
    if (col < 0 || rows.rows.empty())
        return QString();
    const QVariant v = rows.rows.front().value(col);
    // The text becomes part of a proposed file name, hence dates with dashes: 5 March 2024 gives
    // "05-03-2024", and a time of day is dropped.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return ui::num_str(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
    default: return v.toString().trimmed();
    }
}

// Prints without a dialog to the target in the settings. Failures and a cancelled export leave by
// an exception, so the job count at the end rises only for jobs that went through.
void Report::print_out()
{
    const PrintTarget target = settings().target;
    switch (target.kind) {
    case PrintTarget::Kind::NoPrinter:
        throw ReportError(QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
    case PrintTarget::Kind::PdfFile:
        export_pdf(target.pdf_path);
        break;
    case PrintTarget::Kind::DefaultPrinter: {
        prepare();
        // The print service is asked on a thread of its own, each call bounded, so that a
        // service that keeps silent is told after a few seconds and the windows stay painted.
        QString queue;
        bool asked = false;
        // The function writes to locals by reference and they are read right after, so
        // run_responsive must not return before it has finished.
        spool::run_responsive([&] { asked = spool::default_queue(&queue); });
        if (!asked)
            throw ReportError(QStringLiteral("The report \"%1\" was not printed: %2.").arg(title(), spool::last_error()));
        if (queue.isEmpty())
            throw ReportError(QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
        // The pages go to the printer as a PDF document, which the print service renders for it.
        QTemporaryDir work;
        if (!work.isValid())
            throw ReportError(QStringLiteral("The report \"%1\" was not printed: there is no room for a temporary file.").arg(title()));
        const QString pdf = work.filePath(QStringLiteral("print.pdf"));
        export_pdf(pdf);
        int sent = 0;
        // The title is taken here so that the function run below does not have to call the report.
        // The temporary folder above must likewise last until the file has been sent.
        const QString name = title();
        spool::run_responsive([&] {
            spool::PrinterHandle h = spool::open_printer(queue);
            // A printer that could not be opened counts as nothing sent, and the throw below
            // covers both cases.
            sent = h ? spool::send_file_as(h, pdf, name, QStringLiteral("application/pdf")) : 0;
        });
        if (!sent)
            throw ReportError(QStringLiteral("The report \"%1\" was not printed: %2.").arg(title(), spool::last_error()));
        break;
    }
    }
    ++settings().jobs;
}

}  // namespace orbisk::report
