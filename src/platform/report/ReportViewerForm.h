#pragma once
// ReportViewerForm: the pattern of the windows that show one report in a viewer (the
// invoice window, the petty-cash voucher, the report windows).
//
// A member derives from it, adds its own inputs and buttons, and in its public print
// method calls show_report with its report file and its parameters by name:
//
//     void frmDateWiseSales::PrintCryReporte()
//     {
//         show_report(QStringLiteral("rptDateWiseSales.rpt"),
//                     {{QStringLiteral("CompanyCode"), company_code},
//                      {QStringLiteral("FromBillDate"), dtpFromBillDate->date()},
//                      {QStringLiteral("ToBillDate"), dtpToBillDate->date()}});
//     }
//
// show_report opens the file afresh from the reports folder, discards saved data, sets
// each parameter by name, hands the report to the viewer, zooms to 75 and views it. A
// failure (missing file, unknown parameter, a query the database refuses) is shown to
// the user and the viewer keeps what it showed; show_report then returns false.
// print_shown prints the report the viewer shows (a member's Print button); with
// read_afresh it reads the report's data again first and shows what it prints.
//
// What members differ in is given to the base, not copied:
//  - the viewer's size on load and on every resize: override size_viewer(on_load); the
//    default fills the window and zooms to 100;
//  - whether the window shows maximised: set_maximised(true) in the constructor.
// The viewer control is named "CrystalActiveXReportViewer1" in every member. Its toolbar
// (pages, zoom, Print with the print dialog, Export PDF) and their keys work anywhere in the
// window; a member's own Print button prints on the default printer without a dialog.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/report/viewer.h"

namespace orbisk::report {

using NamedValues = QList<QPair<QString, QVariant>>;

class ReportViewerForm : public QWidget {
    Q_OBJECT
public:
    ReportViewer* CrystalActiveXReportViewer1 = nullptr;

protected:
    explicit ReportViewerForm(QWidget* parent = nullptr);

    bool show_report(const QString& report_file, const NamedValues& parameters);
    bool print_shown(bool read_afresh = false);

    // Sets the viewer's place and size, and its zoom: on load (on_load true) and after
    // every resize.
    virtual void size_viewer(bool on_load);
    void set_maximised(bool on) { maximised_ = on; }

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool loaded_ = false;
    bool maximised_ = false;
    bool busy_ = false;  // a report is being laid out or printed (its progress window is up)
};

}  // namespace orbisk::report
