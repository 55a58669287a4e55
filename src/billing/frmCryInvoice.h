#pragma once
// The invoice window: a ReportViewerForm that shows the invoice report (rptInvoice.rpt) of
// one sales bill. The bill window's Print Preview (and the table-order window's) shows this
// window and calls PrintCryInvoice with the bill's entry number.
#include "platform/report/ReportViewerForm.h"

class QPushButton;

class frmCryInvoice : public orbisk::report::ReportViewerForm {
    Q_OBJECT
public:
    explicit frmCryInvoice(QWidget* parent = nullptr);

    // Shows the invoice of the bill whose SalesENum is entry_no (its leading number),
    // for the session's company. A second call replaces the invoice on screen.
    void PrintCryInvoice(const QString& entry_no);

    QPushButton* cmdPrint;

protected:
    void size_viewer(bool on_load) override;

private:
    void cmdPrint_Click();
};
