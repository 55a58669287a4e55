/*
 * Draws a job card of fixed size and without behaviour, stacking the shared header, a job grid, a
 * product grid and the button strip. One column list serves both grids, with a flag choosing names
 * and captions. The places are fixed numbers, so a change in one part's height means moving the
 * parts below it.
 */
#include "workshop/frmJobCard1.h"

#include <QFrame>

#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "workshop/frmEstimate.h"
#include "workshop/frmJobCard.h"

using namespace orbisk;

namespace {

// The column places repeat those of the live estimate grid, so a column moved there has to be
// moved here as well to keep the windows alike. The strings are literals, which matters because
// the columns hold bare pointers to them.
QList<StaticGridColumn> estimate_columns(bool jobs)
{
    using C = StaticGridColumn;
    return {{"Sr.No", 240, jobs ? "txtSrNo" : "txtProdSrNo", 240, 975, false},
            {jobs ? "Job Code" : "Product Code", 1320, jobs ? "cmbJobCode" : "cmbProdCode", 1320, 3135, true, C::List},
            {jobs ? "Job Description" : "Product Name", 4560, jobs ? "cmbJobName" : "cmbProdName", 4560, 3135, true, C::List},
            {"Qty", 7800, jobs ? "txtQty" : "txtProdQty", 7800, 1095, true},
            {"Rate", 9000, jobs ? "txtRate" : "txtProdRate", 9000, 1695, true},
            {"S.T / VAT", 10920, jobs ? "txtST" : "txtProdTax", 10920, 1695, true},
            {"Amt", 12720, jobs ? "txtAmt" : "txtProdAmt", 12720, 1695, false},
            {"Approved", 15000, jobs ? "chkApproved" : "chkProdApproved", 15120, 255, true, C::Check}};
}

}  // namespace

frmJobCard1::frmJobCard1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmJobCard1"));
    setWindowTitle(QStringLiteral("Form2"));
    // A fixed single border, not maximised: the window opens at its design size, without a
    // maximise button.
    setGeometry(ui::rect_twips(60, 450, 4680, 3090));
    // Takes the size just set, so it has to follow setGeometry.
    setFixedSize(size());
    ui::set_border(this, ui::Border::FixedSingle);
    build_estimate_header(this, true);
    build_static_grid(this,
                      {QRect(0, 3000, 16455, 2955), QRect(240, 600, 17535, 1800), "frame_out", "frame_in",
                       QRect(0, 0, 15840, 360), "VScroll1", QRect(15840, 0, 375, 1800), 120, 2520, 6600},
                      estimate_columns(true),
                      {{"txttotalJobQty", 7920, 1095},
                       {"txtTotalJobRate", 9120, 1695},
                       {"txtTotalJobST", 10920, 1935},
                       {"txtTotalJobAmt", 12960, 1695}});
    // Starts 45 twips below the job grid, which ends at 3000 + 2955 = 5955. The returned frame is
    // kept as the parent of the closing line.
    QFrame* prod = build_static_grid(this,
                                     {QRect(0, 6000, 16455, 2955), QRect(120, 600, 17535, 1800), "frame_out_prod",
                                      "frame_in_prod", QRect(0, 0, 15840, 360), "ProdScrollbar", QRect(15960, 0, 375, 1800),
                                      120, 2520, 6600},
                                     estimate_columns(false),
                                     {{"txttotalProdQty", 7680, 1095},
                                      {"txtTotalProdRate", 8880, 1695},
                                      {"txtTotaProdTax", 10680, 1935},
                                      {"txtTotalProdAmt", 12720, 1695}});
    // A line closes the product grid at its foot.
    auto* line = new QFrame(prod);
    line->setFrameShape(QFrame::HLine);
    // Counted from the top of the product grid: 2900 + 30 = 2930, just inside its height of 2955.
    line->setGeometry(ui::rect_twips(0, 2900, 16455, 30));
    build_estimate_buttons(this, 9120);
}
