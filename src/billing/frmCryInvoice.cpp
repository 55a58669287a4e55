#include "billing/frmCryInvoice.h"

#include <QPushButton>

#include "platform/ui/events.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using ui::px;

namespace {
const QString kInvoiceReport = QStringLiteral("rptInvoice.rpt");
constexpr int kButtonStrip = 465;  // twips under the viewer that hold the Print button
}  // namespace

frmCryInvoice::frmCryInvoice(QWidget* parent) : ReportViewerForm(parent)
{
    setObjectName(QStringLiteral("frmCryInvoice"));
    setWindowTitle(QStringLiteral("Invoice"));
    setGeometry(ui::rect_twips(60, 450, 12030, 9075));
    set_maximised(true);
    CrystalActiveXReportViewer1->setGeometry(ui::rect_twips(0, 0, 11295, 8655));

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(ui::rect_twips(120, 8760, 615, 255));
    ui::on_click(cmdPrint, [this] { cmdPrint_Click(); });
}

void frmCryInvoice::PrintCryInvoice(const QString& entry_no)
{
    show_report(kInvoiceReport, {{QStringLiteral("SalesENum"), ui::val(entry_no)},
                                 {QStringLiteral("CompanyCode"), company_code}});
}

// The viewer takes the window's whole width and its height above the Print button's strip,
// at zoom 75; the button stays reachable under it whatever the window's size.
void frmCryInvoice::size_viewer(bool)
{
    const int strip = px(kButtonStrip);
    CrystalActiveXReportViewer1->setGeometry(0, 0, width(), std::max(0, height() - strip));
    CrystalActiveXReportViewer1->zoom(75);
    cmdPrint->move(px(120), std::max(0, height() - strip) + (strip - cmdPrint->height()) / 2);
}

// Prints the invoice on screen, read afresh, on the default printer.
void frmCryInvoice::cmdPrint_Click() { print_shown(true); }
