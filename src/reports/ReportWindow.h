#pragma once
// ReportWindow: the report windows of the Reports menu. Each shows one report file in the
// viewer with the company code and what its inputs hold (dates, a customer or supplier
// name, a payment mode, a product code, name or type). The windows differ only in data: their
// caption and size, the inputs along their strip, the report file and the parameters it
// takes, the lists they fill at load, and whether they show their report as they open.
// That data is a ReportWindowSetup; report_window_design(name) gives each window's.
#include <QColor>
#include <QString>
#include <vector>

#include "platform/report/ReportViewerForm.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QPushButton;

struct ReportWindowSetup {
    // One input or label: its kind, control name, caption (labels), and place in twips
    // within the strip (or the window where there is no strip).
    struct Box {
        enum class Kind { Label, Date, Names, Modes };
        Kind kind;
        const char* name;
        const char* caption;
        int left, top, width, height;
    };
    // A report parameter and where its value comes from: nullptr is the session's company
    // code; otherwise the control of that name (a date as yyyy-MM-dd, a list as its text).
    struct Param {
        const char* name;
        const char* from;
    };
    // A list filled at load from the first column of a query over the session's company.
    struct List {
        const char* combo;
        const char* sql;     // column 0 shown, and the row's key last when key is given
        const char* column;  // the shown column, by which typing completes
        const char* key = nullptr;  // nullptr: the rows are distinct values of column
    };

    const char* name;
    const char* caption;
    const char* report_file;
    int left, top, width, height;  // designed place and size, twips
    QColor back = QColor();        // invalid: the system's colour
    bool tooltip_back = false;     // the system's tooltip background instead
    bool maximised = true;
    bool strip = true;  // the red strip that holds the inputs
    int strip_left = 0, strip_top = 0, strip_width = 13695, strip_height = 615;
    std::vector<Box> boxes = {};
    const char* view_caption = "View Report";  // nullptr: no View button
    int view_left = 0, view_top = 120, view_width = 1095, view_height = 375;
    const char* print_caption = "&Print";  // nullptr: no Print button
    int print_left = 0, print_top = 120;
    int viewer_left = 0, viewer_top = 0, viewer_width = 13695, viewer_height = 6375;
    std::vector<Param> params = {};
    std::vector<List> lists = {};
    bool show_at_load = false;  // no inputs: the report shows as the window opens
};

// The design of a report window by its name (nullptr for a name that is none).
const ReportWindowSetup* report_window_design(const QString& name);
// Every report window's design, in the order of the Reports menu.
const std::vector<ReportWindowSetup>& report_window_designs();

class ReportWindow : public orbisk::report::ReportViewerForm {
    Q_OBJECT
public:
    // Builds the window of that design (which must outlive it).
    explicit ReportWindow(const ReportWindowSetup& design, QWidget* parent = nullptr);

    // Shows the report from the window's current inputs (View, and the load of a window
    // without inputs).
    void PrintCryReporte();

    QPushButton* cmdView = nullptr;
    QPushButton* cmdPrint = nullptr;

protected:
    void size_viewer(bool on_load) override;

private:
    void cmdPrint_Click();
    QVariant value_of(const char* control) const;

    const ReportWindowSetup& design_;
    QFrame* strip_ = nullptr;
};
