/*
 * Builds a report window from a ReportWindowSetup and runs its report. Control names tie the steps
 * together: the constructor names the boxes from the setup, and value_of finds them again by those
 * names when the report needs its parameters. The view button and, with show_at_load, the load
 * call of size_viewer both go through PrintCryReporte, which reads the boxes as they stand at that
 * moment.
 */
#include "reports/ReportWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using ui::px;

namespace {

// The viewer's margins below and right of it, twips: the windows with inputs keep 1200
// under the viewer; the three without inputs 1000 on load and 10 on every resize.
constexpr int kBelowWithInputs = 1200;
constexpr int kBelowAtLoad = 1000;
constexpr int kBelowOnResize = 10;
constexpr int kRight = 1500;

const QStringList kPaymentModes = {QStringLiteral("Cash"), QStringLiteral("Credit"), QStringLiteral("Card"),
                                   QStringLiteral("Cheque"), QStringLiteral("Complimentary")};

}  // namespace

// The order matters: the strip comes before the boxes, which take it as parent, and the boxes
// before the lists, which look up their combos by name; a list whose combo is not found is
// skipped.
ReportWindow::ReportWindow(const ReportWindowSetup& design, QWidget* parent) : ReportViewerForm(parent), design_(design)
{
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(QString::fromLatin1(design.caption));
    setGeometry(ui::rect_twips(design.left, design.top, design.width, design.height));
    set_maximised(design.maximised);
    // tooltip_back wins when both are set. A child widget does not paint its own Window colour
    // unless it fills its background, hence the flag.
    if (design.back.isValid() || design.tooltip_back) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, design.tooltip_back ? pal.color(QPalette::ToolTipBase) : design.back);
        setPalette(pal);
        setAutoFillBackground(true);
    }

    // In a strip, box and button positions count from the strip's corner, not the window's.
    // findChild also searches nested children, so lookups by name work either way.
    QWidget* holder = this;
    if (design.strip) {
        strip_ = new QFrame(this);
        strip_->setObjectName(QStringLiteral("Frame1"));
        strip_->setFrameShape(QFrame::NoFrame);
        strip_->setGeometry(ui::rect_twips(design.strip_left, design.strip_top, design.strip_width, design.strip_height));
        QPalette pal = strip_->palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        strip_->setPalette(pal);
        strip_->setAutoFillBackground(true);
        holder = strip_;
    }

    for (const ReportWindowSetup::Box& b : design.boxes) {
        const QRect at = ui::rect_twips(b.left, b.top, b.width, b.height);
        switch (b.kind) {
        case ReportWindowSetup::Box::Kind::Label: {
            auto* l = new QLabel(QString::fromLatin1(b.caption), holder);
            l->setObjectName(QString::fromLatin1(b.name));
            if (design.strip) {
                // Transparent, auto-sized, Century Gothic 12 bold in the highlight-text colour.
                QFont f(QStringLiteral("Century Gothic"));
                f.setPointSizeF(12);
                f.setBold(true);
                l->setFont(f);
                QPalette pal = l->palette();
                pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
                l->setPalette(pal);
            }
            // The label is sized to its caption, so the box's width and height go unused here; the
            // font has to be set first.
            l->move(at.topLeft());
            l->adjustSize();
            break;
        }
        case ReportWindowSetup::Box::Kind::Date: {
            auto* d = new QDateEdit(QDate::currentDate(), holder);
            d->setObjectName(QString::fromLatin1(b.name));
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            d->setGeometry(at);
            break;
        }
        // NoInsert keeps a typed name out of the list, yet value_of still returns it, since it
        // reads the text and not the index.
        case ReportWindowSetup::Box::Kind::Names: {
            auto* c = new QComboBox(holder);
            c->setObjectName(QString::fromLatin1(b.name));
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setGeometry(at);
            break;
        }
        case ReportWindowSetup::Box::Kind::Modes: {
            auto* c = new QComboBox(holder);
            c->setObjectName(QString::fromLatin1(b.name));
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setPointSizeF(9.75);
            f.setBold(true);
            c->setFont(f);
            c->addItems(kPaymentModes);
            c->setCurrentIndex(-1);  // nothing picked at first
            c->setGeometry(at);
            break;
        }
        }
    }

    if (design.view_caption) {
        cmdView = new QPushButton(QString::fromLatin1(design.view_caption), holder);
        cmdView->setObjectName(QStringLiteral("cmdView"));
        cmdView->setGeometry(ui::rect_twips(design.view_left, design.view_top, design.view_width, design.view_height));
        ui::on_click(cmdView, [this] { PrintCryReporte(); });
    }
    if (design.print_caption) {
        cmdPrint = new QPushButton(QString::fromLatin1(design.print_caption), holder);
        cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
        cmdPrint->setGeometry(ui::rect_twips(design.print_left, design.print_top, design.view_width, design.view_height));
        ui::on_click(cmdPrint, [this] { cmdPrint_Click(); });
    }
    CrystalActiveXReportViewer1->setGeometry(
        ui::rect_twips(design.viewer_left, design.viewer_top, design.viewer_width, design.viewer_height));

    // Load: the lists, each from the company's rows.
    for (const ReportWindowSetup::List& l : design.lists)
        if (auto* c = findChild<QComboBox*>(QString::fromLatin1(l.combo)))
            fill_combo_paged(c, QString::fromLatin1(l.sql), {company_code},
                             QString::fromLatin1(l.key ? l.key : l.column), l.key != nullptr, QString::fromLatin1(l.column));
}

// A null name stands for the company code. Any other is tried as a date box, then as a combo box;
// a name that fits neither gives an empty string.
QVariant ReportWindow::value_of(const char* control) const
{
    if (!control)
        return company_code;
    const QString name = QString::fromLatin1(control);
    // Dates travel as ISO text, so no regional setting can swap day and month.
    if (auto* d = findChild<QDateEdit*>(name))
        return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (auto* c = findChild<QComboBox*>(name))
        return c->currentText();
    return QString();
}

void ReportWindow::PrintCryReporte()
{
    orbisk::report::NamedValues values;
    for (const ReportWindowSetup::Param& p : design_.params)
        values.append({QString::fromLatin1(p.name), value_of(p.from)});
    show_report(QString::fromLatin1(design_.report_file), values);
}

void ReportWindow::cmdPrint_Click() { print_shown(); }

// The viewer keeps its designed top and left; its height is the window's less its top and
// the margin below, its width the window's (on load) or less its left and 1500 (on resize).
// Sizes never go below nothing, so a small or minimised window keeps the viewer inside it.
void ReportWindow::size_viewer(bool on_load)
{
    // Only the load call runs the report; later resizes just refit the viewer.
    if (on_load && design_.show_at_load)
        PrintCryReporte();
    // With inputs, a window 600 pixels high and a viewer top of 40 give a height of 600 - (40 +
    // 80) = 480. With show_at_load they give 600 - (40 + 67) = 493 on load and 600 - (40 + 1) =
    // 559 on resize.
    const int below = design_.show_at_load ? (on_load ? kBelowAtLoad : kBelowOnResize) : kBelowWithInputs;
    const int left = px(design_.viewer_left), top = px(design_.viewer_top);
    const int h = height() - (top + px(below));
    const int w = on_load ? width() : width() - (left + px(kRight));
    // The room from the viewer's left edge to the window's right. In a window 800 wide with left
    // at 20, load asks for 800 and is cut to 780; a resize asks for 800 - (20 + 100) = 680 and
    // keeps it.
    const int fit_w = width() - std::max(0, left);
    // std::clamp needs an upper bound no lower than its lower one, so fit_w is raised to 0 first,
    // for a window narrower than the viewer's left.
    CrystalActiveXReportViewer1->setGeometry(left, top, std::clamp(w, 0, std::max(0, fit_w)), std::max(0, h));
    CrystalActiveXReportViewer1->zoom(100);
}
