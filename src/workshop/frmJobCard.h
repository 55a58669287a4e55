#pragma once
// The job card windows: the layout of a workshop job card and no behaviour at all (nothing
// reacts to a click, a key or a change; nothing is read or written).
//   frmJobCard ("Job Card"): the estimate's header over one product grid laid out as a
//     sales line grid with discount and tax per line; opens maximised.
//   frmJobCard1 ("Form2"): the estimate's header, job grid, product grid and button strip;
//     a fixed size, not maximised.
#include <QWidget>

class QFrame;

// A grid's layout without behaviour: frames, headings, row 0 and the footer, by twips.
struct StaticGridColumn {
    const char* heading;  // nullptr: no heading of its own
    int heading_left;
    const char* array;    // row 0 is named "<array>(0)"
    int left, width;
    bool enabled;
    enum Kind { Text, List, Check } kind = Text;
};
struct StaticGridTotal {
    const char* name;
    int left, width;
};
struct StaticGrid {
    QRect main;        // in the window
    QRect viewport;    // frame_out..., in main
    const char* viewport_name;
    const char* inner_name;
    QRect inner;       // in the viewport
    const char* scrollbar_name;
    QRect scrollbar;   // in the viewport
    int heading_top;
    int footer_top;
    int total_label_left;
};
QFrame* build_static_grid(QWidget* window, const StaticGrid& g, const QList<StaticGridColumn>& columns,
                          const QList<StaticGridTotal>& totals);

class frmJobCard : public QWidget {
    Q_OBJECT
public:
    explicit frmJobCard(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
};
