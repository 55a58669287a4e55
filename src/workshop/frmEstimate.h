#pragma once
// The estimate window ("Estimate "): a vehicle-service estimate's header (customer, vehicle,
// insurance, dates), a grid of job lines and a grid of product lines, each with its four
// totals (quantity, rate, tax, amount). A line's amount is rate times quantity plus its tax
// value; the totals sum every line that has a code. The window saves, prints and retrieves
// nothing, and its buttons do nothing; it is closed with its own close box.
//
// The job card windows (frmJobCard, frmJobCard1) carry the same header, built here too.
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;
class EstimateGrid;

// The header of the estimate and job card windows: its 23 controls with their labels, on w.
// job_card: the job cards' captions, places and font.
void build_estimate_header(QWidget* w, bool job_card);
// The estimate's button strip (no button has an action), on w at the given top.
void build_estimate_buttons(QWidget* w, int top);

class frmEstimate : public QWidget {
    Q_OBJECT
public:
    explicit frmEstimate(QWidget* parent = nullptr);
    ~frmEstimate() override;

    EstimateGrid* jobs() const { return jobs_; }
    EstimateGrid* products() const { return products_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    EstimateGrid* jobs_;
    EstimateGrid* products_;
    bool shown_ = false;
};
