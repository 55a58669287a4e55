/*
 * Lays out and runs the job grid and the product grid of an estimate, one class serving both
 * through its kind. The layout function gives the base grid its places, captions, totals and
 * control names, and the constructor then adds the approved check box and the tax handler. Leaving
 * a code or a name box looks up its partner in the database, and recalculating a line writes the
 * amount before the totals are summed. Job lists are read from JobTbl here, while product lists
 * are left to the base class.
 */
#include "workshop/EstimateGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;

namespace {

// Places are in twips. The job grid starts at 3000 and is 2955 high, so it ends at 5955, 45 above
// the product grid at 6000. The columns stand alike in both kinds, but the totals boxes have their
// own lefts.
LineGrid::Layout estimate_layout(EstimateGrid::Kind kind)
{
    using C = LineGrid::Column;
    const bool jobs = kind == EstimateGrid::Kind::Jobs;
    // Prefix of the caption names: the quantity heading becomes lblJobQty or lblProdQty.
    const QString p = jobs ? QStringLiteral("lblJob") : QStringLiteral("lblProd");
    LineGrid::Layout s = OrderLineGrid::make_layout(
        QRect(0, jobs ? 3000 : 6000, 16455, 2955), QRect(jobs ? 240 : 120, 600, 17535, 1800), QRect(15840, 0, 375, 1800),
        15840,
        {{C::SrNo, p + "SrNo", QStringLiteral("Sr.No"), 240, 975},
         {C::Code, p + "Code", jobs ? QStringLiteral("Job Code") : QStringLiteral("Product Code"), 1320, 3135},
         {C::Name, p + "Name", jobs ? QStringLiteral("Job Description") : QStringLiteral("Product Name"), 4560, 3135},
         {C::Qty, p + "Qty", QStringLiteral("Qty"), 7800, 1095},
         {C::Rate, p + "Rate", QStringLiteral("Rate"), 9000, 1695},
         {C::TaxVal, p + "Tax", QStringLiteral("S.T / VAT"), 10920, 1695},
         {C::Amt, p + "Amt", QStringLiteral("Amt"), 12720, 1695}},
        120);
    s.captions << LineGrid::Caption{p + "Approved", QStringLiteral("Approved"), QRect(15000, 120, 1200, 300), true, false};
    s.total_label = QRect(6600, 2520, 975, 360);
    // The quantity, rate and tax boxes take any key; each reads its leading number.
    s.number_keys_only = false;
    s.totals_top = 2520;
    s.totals_height = 360;
    if (jobs) {
        s.totals = {{QStringLiteral("txttotalJobQty"), C::Qty, 7920, 1095},
                    {QStringLiteral("txtTotalJobRate"), C::Rate, 9120, 1695},
                    {QStringLiteral("txtTotalJobST"), C::TaxVal, 10920, 1935},
                    {QStringLiteral("txtTotalJobAmt"), C::Amt, 12960, 1695}};
        s.names.main = QStringLiteral("frame_main_job");
        s.names.viewport = QStringLiteral("frame_out");
        s.names.inner = QStringLiteral("frame_in");
        s.names.scrollbar = QStringLiteral("VScroll1");
        s.names.arrays[C::SrNo] = QStringLiteral("txtSrNo");
        s.names.arrays[C::Code] = QStringLiteral("cmbJobCode");
        s.names.arrays[C::Name] = QStringLiteral("cmbJobName");
        s.names.arrays[C::Qty] = QStringLiteral("txtQty");
        s.names.arrays[C::Rate] = QStringLiteral("txtRate");
        s.names.arrays[C::TaxVal] = QStringLiteral("txtST");
        s.names.arrays[C::Amt] = QStringLiteral("txtAmt");
    } else {
        s.totals = {{QStringLiteral("txttotalProdQty"), C::Qty, 7680, 1095},
                    {QStringLiteral("txtTotalProdRate"), C::Rate, 8880, 1695},
                    {QStringLiteral("txtTotaProdTax"), C::TaxVal, 10680, 1935},
                    {QStringLiteral("txtTotalProdAmt"), C::Amt, 12720, 1695}};
        // The product grid keeps the names make_layout gave it, apart from this array.
        s.names.arrays[C::TaxVal] = QStringLiteral("txtProdTax");
    }
    return s;
}

}  // namespace

EstimateGrid::EstimateGrid(QWidget* window, Kind kind) : OrderLineGrid(window, estimate_layout(kind)), kind_(kind)
{
    // The shared lists exist for jobs only. For products both pointers stay null, so any use of
    // them has to stay behind a test of the kind.
    if (kind_ == Kind::Jobs) {
        job_codes_ = new SharedTextList(this);
        job_names_ = new SharedTextList(this);
    }
    auto* chk = new QCheckBox(frame_in_prod);
    approved.set_element0(kind_ == Kind::Jobs ? QStringLiteral("chkApproved") : QStringLiteral("chkProdApproved"), chk);
    chk->setGeometry(ui::rect_twips(15120, 0, 255, 375));
    choice_only(0);
    // The tax array goes by this member name in both kinds, though its boxes are called txtST in
    // the job grid.
    txtProdTaxVal.on_lost_focus([this](int n) { tax_lost_focus(n); });
}

void EstimateGrid::choice_only(int n)
{
    // The code and name lists take a choice, not typing.
    for (Column c : {Code, Name})
        if (auto* b = qobject_cast<QComboBox*>(box(c, n)))
            if (QLineEdit* e = b->lineEdit())
                e->setReadOnly(true);
}

// A name without a code does not count, while a code with an amount of 0 does.
bool EstimateGrid::counts(int n) const { return !text(Code, n).isEmpty(); }

bool EstimateGrid::row_is_filled(int n) const { return !text(Code, n).isEmpty(); }

void EstimateGrid::calc_line(int n)
{
    if (!box(Amt, n))
        return;
    // The tax is an amount added once per line, not a percentage: rate 250, quantity 2 and tax 50
    // give 550. The amount is written before the totals are summed, so that they take it in.
    set_text(Amt, n, ui::num_str(number(Rate, n) * number(Qty, n) + number(TaxVal, n)));
    calc_totals();  // every row with a code
}

// One query fills both lists, so the same index means the same job in each. The order is by
// description, which leaves the code list out of code order.
void EstimateGrid::read_jobs()
{
    QStringList codes, names;
    for (const auto& r : db_connection->rows(QStringLiteral("select JobCode, JobDesc from JobTbl order by JobDesc, JobENum"))) {
        codes << r[0].toString();
        names << r[1].toString();
    }
    set_shared_lists(job_codes_, job_names_, codes, names);
}

void EstimateGrid::refresh_lists()
{
    if (kind_ == Kind::Jobs)
        read_jobs();
    else
        OrderLineGrid::refresh_lists();
}

void EstimateGrid::show_lists(int n, bool refresh)
{
    if (kind_ == Kind::Products) {
        OrderLineGrid::show_lists(n, refresh);
        return;
    }
    // Without a refresh the row shows the lists as they were last read, which spares a query.
    if (refresh)
        read_jobs();
    show_text_list(qobject_cast<QComboBox*>(box(Code, n)), job_codes_);
    show_text_list(qobject_cast<QComboBox*>(box(Name, n)), job_names_);
}

void EstimateGrid::fill_lists(int n)
{
    OrderLineGrid::fill_lists(n);
    choice_only(n);
    if (QCheckBox* chk = approved.load(n)) {
        // Row n stands n row heights below row 0, level with its other boxes.
        chk->setGeometry(ui::rect_twips(15120, row_height_twips() * n, 255, 375));
        chk->setChecked(false);
        chk->setEnabled(true);
        chk->show();
    }
}

void EstimateGrid::code_lost_focus(int n) { fill_other_box(n, Code, Name); }

void EstimateGrid::name_lost_focus(int n) { fill_other_box(n, Name, Code); }

// For a job code the statement reads: select JobDesc from JobTbl where JobCode = ? order by
// JobENum. Only the fixed table and column names are put into the text; what the user chose is
// bound as a value. If several rows match, the lowest entry number wins.
void EstimateGrid::fill_other_box(int n, Column from, Column to)
{
    const QString value = text(from, n).trimmed();
    if (value.isEmpty())
        return;
    const bool jobs = kind_ == Kind::Jobs;
    const QString code = jobs ? QStringLiteral("JobCode") : QStringLiteral("ProdCode");
    const QString name = jobs ? QStringLiteral("JobDesc") : QStringLiteral("ProdName");
    const QString sql = QStringLiteral("select %1 from %2 where %3 = ? order by %4")
                            .arg(to == Code ? code : name, jobs ? QStringLiteral("JobTbl") : QStringLiteral("ProductTbl"),
                                 from == Code ? code : name, jobs ? QStringLiteral("JobENum") : QStringLiteral("ProdENum"));
    const auto found = db_connection->rows(sql, {value}, 1);
    // Without a match the other box keeps what it had.
    if (!found.isEmpty())
        set_text(to, n, found[0][0].toString());
}

void EstimateGrid::tax_lost_focus(int n)
{
    if (stopped_)
        return;
    // With rows 0 to 2, leaving row 1 goes to row 2 and leaving row 2 goes back to row 0.
    focus_box(Code, n < last_row() ? n + 1 : 0);
}
