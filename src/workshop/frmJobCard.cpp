/*
 * Draws a job card that is layout only: the shared estimate header over one product grid. The grid
 * builder turns lists of columns and totals into nested frames, headings, a single row of boxes
 * and a footer, and connects no signals. It returns the outer frame, so a caller can add to the
 * grid afterwards. The window is maximised the first time it is shown.
 */
#include "workshop/frmJobCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShowEvent>

#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "workshop/frmEstimate.h"

using namespace orbisk;

// Each place counts from its parent: the viewport from the main frame, the inner frame and scroll
// bar from the viewport, the row boxes from the inner frame. With main at 3000 and the viewport at
// 600, row 0 starts 3600 twips down the window. Qt's parent links own what is made here, so the
// caller deletes nothing.
QFrame* build_static_grid(QWidget* window, const StaticGrid& g, const QList<StaticGridColumn>& columns,
                          const QList<StaticGridTotal>& totals)
{
    auto* main = new QFrame(window);
    main->setGeometry(ui::rect_twips(g.main.x(), g.main.y(), g.main.width(), g.main.height()));
    auto* out = new QFrame(main);
    out->setObjectName(QString::fromLatin1(g.viewport_name));
    out->setGeometry(ui::rect_twips(g.viewport.x(), g.viewport.y(), g.viewport.width(), g.viewport.height()));
    auto* in = new QFrame(out);
    in->setObjectName(QString::fromLatin1(g.inner_name));
    in->setGeometry(ui::rect_twips(g.inner.x(), g.inner.y(), g.inner.width(), g.inner.height()));
    auto* bar = new QScrollBar(Qt::Vertical, out);
    bar->setObjectName(QString::fromLatin1(g.scrollbar_name));
    bar->setGeometry(ui::rect_twips(g.scrollbar.x(), g.scrollbar.y(), g.scrollbar.width(), g.scrollbar.height()));
    // There is only one row, so the bar has nowhere to scroll.
    bar->setRange(0, 0);
    for (const StaticGridColumn& c : columns) {
        // A column without a heading shares the one before it, as the discount value does with
        // "Dis% |  Value".
        if (c.heading) {
            auto* h = new QLabel(QString::fromLatin1(c.heading), main);
            // The extra 400 twips let a caption outrun its box: the 720 wide discount percentage
            // gets a heading 1120 wide.
            h->setGeometry(ui::rect_twips(c.heading_left, g.heading_top, c.width + 400, 300));
        }
        QWidget* w;
        if (c.kind == StaticGridColumn::List)
            w = new QComboBox(in);
        else if (c.kind == StaticGridColumn::Check)
            w = new QCheckBox(in);
        else
            w = new QLineEdit(in);
        w->setObjectName(QStringLiteral("%1(0)").arg(QLatin1String(c.array)));
        w->setGeometry(ui::rect_twips(c.left, 0, c.width, c.kind == StaticGridColumn::Check ? 375 : 360));
        w->setEnabled(c.enabled);
        // The cast holds only while a column whose name ends in SrNo is of kind Text; a list or
        // check box under such a name would be cast to the wrong class.
        if (QString::fromLatin1(c.array).endsWith(QLatin1String("SrNo")))
            static_cast<QLineEdit*>(w)->setText(QStringLiteral("1"));
    }
    auto* total = new QLabel(QStringLiteral("Total"), main);
    total->setGeometry(ui::rect_twips(g.total_label_left, g.footer_top, 975, 360));
    for (const StaticGridTotal& t : totals) {
        auto* e = new QLineEdit(main);
        e->setObjectName(QString::fromLatin1(t.name));
        e->setEnabled(false);
        e->setGeometry(ui::rect_twips(t.left, g.footer_top, t.width, 360));
    }
    return main;
}

frmJobCard::frmJobCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmJobCard"));
    setWindowTitle(QStringLiteral("Job Card"));
    setGeometry(ui::rect_twips(60, 450, 4680, 3090));
    build_estimate_header(this, true);
    using C = StaticGridColumn;
    // Values follow the field order of StaticGrid, ending with heading top, footer top and the
    // left of the Total label. The inner frame starts at -240, so the serial number box at 240
    // lands on the viewport's left edge. The viewport ends at 600 + 2520 = 3120, and the footer
    // follows at 3240.
    build_static_grid(this,
                      {QRect(0, 3000, 17535, 3675), QRect(120, 600, 17535, 2520), "frame_out_prod", "frame_in_prod",
                       QRect(-240, 0, 17175, 1335), "ProdScrollbar", QRect(17040, 0, 375, 2520), 240, 3240, 6120},
                      // Each percentage box ends where its value box begins (735 wide, it would
                      // cover the value box's first 15 twips).
                      {{"Sr.No", 240, "txtProdSrNo", 240, 735, false},
                       {"Product Code", 1320, "cmbProdCode", 1080, 3135, true, C::List},
                       {"Product Name", 4560, "cmbProdName", 4320, 3135, true, C::List},
                       {"Qty", 7440, "txtProdQty", 7560, 855, true},
                       {"Rate", 8760, "txtProdRate", 8520, 1575, true},
                       {"Dis% |  Value", 10080, "txtProdDisPer", 10200, 720, true},
                       {nullptr, 0, "txtProdDisVal", 10920, 1095, true},
                       {"Tax %| Value", 12000, "txtProdTaxPer", 12120, 720, true},
                       {nullptr, 0, "txtProdTaxVal", 12840, 975, true},
                       {"Amt", 14040, "txtProdAmt", 13920, 1575, false},
                       {"Narration", 15600, "txtNarration", 15600, 1575, true}},
                      {{"txttotalProdQty", 7200, 1095},
                       {"txtTotalProdRate", 8520, 1695},
                       {"txtTotalDis", 10320, 1455},
                       {"txtTotaProdTax", 11880, 1695},
                       {"txtTotalProdAmt", 13680, 1815}});
}

void frmJobCard::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first showing maximises; later ones keep the size the user left.
    if (shown_)
        return;
    shown_ = true;
    ui::maximise_in_main_window(this);
}
