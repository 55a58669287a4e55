/*
 * Prints one petty-cash entry by handing its key to a stored report as the parameter PCENum. The
 * key is read from the open entry window at the moment of the call, so no text typed into its
 * boxes is passed on.
 */
#include "vouchers/frmCryPettyCash.h"

#include <QLabel>

#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "vouchers/frmPettyCash.h"

using namespace orbisk;
using ui::px;

namespace {
const QString kVoucherReport = QStringLiteral("rptPettyCashVoucher.rpt");
constexpr int kMarginBelow = 1200;  // twips
constexpr int kMarginBeside = 1500;
}  // namespace

frmCryPettyCash::frmCryPettyCash(QWidget* parent) : ReportViewerForm(parent)
{
    setObjectName(QStringLiteral("frmCryPettyCash"));
    setWindowTitle(QStringLiteral("Petty Cash Voucher - Print"));
    setGeometry(ui::rect_twips(0, 0, 12030, 9075));
    set_maximised(true);
    CrystalActiveXReportViewer1->setGeometry(ui::rect_twips(0, 0, 12030, 7875));
}

void frmCryPettyCash::PrintCryReporte()
{
    QString key;
    if (auto* entry = ui::loaded_window_as<frmPettyCash>(QStringLiteral("frmPettyCash")))
        key = entry->lblPCEnum->text();
    show_report(kVoucherReport, {{QStringLiteral("PCENum"), ui::val(key)}});
}

void frmCryPettyCash::size_viewer(bool on_load)
{
    report::ReportViewer* v = CrystalActiveXReportViewer1;
    const int h = std::max(0, height() - (v->y() + px(kMarginBelow)));
    // On load the viewer takes the full width; later calls take off its left edge and the side
    // margin, and max stops a narrow window from giving a negative width.
    const int w = on_load ? width() : std::max(0, width() - (v->x() + px(kMarginBeside)));
    v->resize(w, h);
    v->zoom(100);
}
