#pragma once
// The estimate's grids: an order grid whose line is a code and a name picked from lists, a
// quantity, a rate, a tax value and the amount rate x quantity + tax, with an "approved"
// check box, and four totals over every row that has a code. A row is added when the
// quantity box of the last row is entered while its code is chosen; leaving a tax box moves
// to the next row's code list (from the last row to row 0's). No check or message of its own.
#include "platform/ui/control_array.h"
#include "tables/OrderLineGrid.h"

class QCheckBox;

class EstimateGrid : public OrderLineGrid {
    Q_OBJECT
public:
    enum class Kind { Jobs, Products };
    EstimateGrid(QWidget* window, Kind kind);

    Kind kind() const { return kind_; }
    bool counts(int n) const override;
    void calc_line(int n) override;
    void show_lists(int n, bool refresh) override;

    orbisk::ui::ControlArray<QCheckBox> approved;
    // The window is closing: no handler of the grid runs any more.
    void stop()
    {
        stopped_ = true;
        set_unloading();
    }

protected:
    bool row_is_filled(int n) const override;
    void code_lost_focus(int n) override;
    void name_lost_focus(int n) override;
    void qty_lost_focus(int) override {}
    void rate_lost_focus(int) override {}
    void fill_lists(int n) override;
    void refresh_lists() override;

private:
    void tax_lost_focus(int n);
    // The code box left fills the name box from the first stored job (or product) with that
    // code; the name box left, the code box likewise. An empty box looks nothing up.
    void fill_other_box(int n, Column from, Column to);
    void read_jobs();
    void choice_only(int n);
    Kind kind_;
    bool stopped_ = false;
    SharedTextList* job_codes_ = nullptr;
    SharedTextList* job_names_ = nullptr;
};
