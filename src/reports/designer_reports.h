#pragma once
// The report designers: nine banded reports laid out over the rows of a command of
// DataEnvironment1, each shown in a report window of its own (the viewer with its toolbar:
// pages, zoom, print, export). Their layouts are the files CRRports/designers/<name>.rpt.
//
// Launching one (the hidden Master Reports entries, the customer-wise sales window's View,
// the kitchen order ticket and supplier order prints) is one sequence, launch_designer:
//   1. the shared connection is opened afresh (open_connection);
//   2. the command's rows are closed when they are open;
//   3. the command runs with the argument;
//   4. no row: the plain message "No  record found", and no report;
//   5. else the designer shows the rows (its window opens, or shows them afresh when open).
// A designer shown without the sequence (the main window's procedures for ProductRpt and
// OutStandingRpt) runs its command itself when the command's rows are not open.
#include <QString>
#include <vector>

#include "platform/report/ReportViewerForm.h"

struct DesignerInfo {
    const char* name;     // the designer ("CustomerRpt"), its window's name and its file's
    const char* command;  // its data member, a command of DataEnvironment1
    const char* caption;  // its window's caption
};
const std::vector<DesignerInfo>& designer_infos();
const DesignerInfo* designer_info(const QString& name);

class DesignerReport : public orbisk::report::ReportViewerForm {
    Q_OBJECT
public:
    explicit DesignerReport(const DesignerInfo& info, QWidget* parent = nullptr);

    // The command whose rows it lays out: always the designer's own (another name is refused
    // with a message and changes nothing).
    bool set_data_member(const QString& command);
    QString data_member() const { return QString::fromLatin1(info_.command); }

    // Lays the command's rows out and shows them; runs the command first when its rows are
    // not open. A failure is shown and leaves what was shown; the result is then false.
    bool Refresh();
    // The report on screen (nullptr before a refresh succeeded).
    orbisk::report::ReportPtr shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    const DesignerInfo& info_;
    orbisk::report::ReportPtr shown_;
    bool refreshed_once_ = false;
};

// The launch sequence above; true when the designer shows the command's rows.
bool launch_designer(const QString& designer, const QString& argument);
