// Rendering: paints laid-out pages on a printer or into a PDF file, and the print job.
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/report_internal.h"

namespace orbisk::report {

using namespace detail;

namespace {

// Paints a page's items on a painter whose unit is a twip.
void paint_items(QPainter& painter, const Page& pg, const QString& total_pages)
{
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
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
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

void Report::set_up_printer(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageSize(def_->page_size);
    printer.setPageOrientation(def_->orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(title());
}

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
    const double scale = printer.resolution() / 1440.0;
    // The pages the printer was given (all when none), and the copies it does not make
    // itself (a PDF file), painted here: whole sets when collated, else each page in turn.
    const QPageRanges ranges = printer.pageRanges();
    std::vector<const Page*> chosen;
    for (int i = 0; i < int(layout_->pages.size()); ++i)
        if (ranges.isEmpty() || ranges.contains(i + 1))
            chosen.push_back(&layout_->pages[size_t(i)]);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<const Page*> sheets;
    const bool collate = printer.collateCopies();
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
        if (!first)
            printer.newPage();
        first = false;
        painter.save();
        painter.scale(scale, scale);
        paint_items(painter, pg, QString());
        painter.restore();
    }
    painter.end();
    if (total > kProgressPages && settings().progress)
        settings().progress(step, total, total);  // the step is over: the handler closes its window
}

void Report::export_pdf(const QString& path)
{
    prepare();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    set_up_printer(printer);
    render(printer);
    if (!QFileInfo::exists(path))
        throw ReportError(QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

void Report::print_out()
{
    const PrintTarget target = settings().target;
    switch (target.kind) {
    case PrintTarget::Kind::NoPrinter:
        throw ReportError(QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
    case PrintTarget::Kind::PdfFile:
        QFile::remove(target.pdf_path);
        export_pdf(target.pdf_path);
        break;
    case PrintTarget::Kind::DefaultPrinter: {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw ReportError(QStringLiteral("No default printer is set up on this workstation. Set one up and print again."));
        prepare();
        QPrinter printer(info, QPrinter::HighResolution);
        if (!printer.isValid())
            throw ReportError(QStringLiteral("The printer \"%1\" could not take the report \"%2\".").arg(info.printerName(), file_name_));
        set_up_printer(printer);
        printer.setCopyCount(1);
        render(printer);
        break;
    }
    }
    ++settings().jobs;
}

}  // namespace orbisk::report
