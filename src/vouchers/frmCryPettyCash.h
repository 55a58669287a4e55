#pragma once
// The petty-cash voucher window "Petty Cash Voucher - Print": a ReportViewerForm that shows
// the entry on screen in the petty-cash window as a voucher (rptPettyCashVoucher.rpt). The
// petty-cash window's Print shows this window and calls PrintCryReporte.
#include "platform/report/ReportViewerForm.h"

class frmCryPettyCash : public orbisk::report::ReportViewerForm {
    Q_OBJECT
public:
    explicit frmCryPettyCash(QWidget* parent = nullptr);

    // Shows the voucher of the entry whose key the petty-cash window's hidden label holds.
    // A second call replaces the voucher on screen.
    void PrintCryReporte();

protected:
    // Fixed margins under and (after a resize) beside the viewer, at zoom 100.
    void size_viewer(bool on_load) override;
};
