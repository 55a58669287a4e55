// The estimate window: its header, its job and product grids (lists, look-ups, line amounts,
// the four totals over every row with a code, rows added and scrolled, the focus after the
// tax box), buttons without action; the job card layouts; the main window's procedures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/MDIForm1.h"
#include "ui_driver.h"
#include "workshop/EstimateGrid.h"
#include "workshop/frmEstimate.h"

using namespace orbisk;
using test::child;
using test::el;
using test::items;

namespace {

// The arrays of one grid, by the grid's own names.
struct GridNames {
    QString code, name, qty, rate, tax, amt, sr, bar;
    QStringList totals;  // quantity, rate, tax, amount
};
const GridNames kJobs{"cmbJobCode", "cmbJobName", "txtQty", "txtRate", "txtST", "txtAmt", "txtSrNo", "VScroll1",
                      {"txttotalJobQty", "txtTotalJobRate", "txtTotalJobST", "txtTotalJobAmt"}};
const GridNames kProducts{"cmbProdCode", "cmbProdName", "txtProdQty", "txtProdRate", "txtProdTax", "txtProdAmt",
                          "txtProdSrNo", "ProdScrollbar",
                          {"txttotalProdQty", "txtTotalProdRate", "txtTotaProdTax", "txtTotalProdAmt"}};

}  // namespace

class TestEstimate : public QObject, test::Controls<frmEstimate> {
    Q_OBJECT

    const GridNames& names(bool jobs) { return jobs ? kJobs : kProducts; }
    QStringList totals(const GridNames& g)
    {
        QStringList t;
        for (const QString& n : g.totals)
            t << c<QLineEdit>(n)->text();
        return t;
    }
    // A line: its code picked from the list, then rate, quantity and tax typed.
    void line(const GridNames& g, int row, const QString& code, const QString& rate, const QString& qty, const QString& tax)
    {
        if (!code.isEmpty())
            test::choose(c<QComboBox>(el(g.code, row)), code);
        test::type(c(el(g.rate, row)), rate);
        test::type(c(el(g.qty, row)), qty);
        test::type(c(el(g.tax, row)), tax);
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::insert("JobTbl", {"JobCode", "JobDesc"}, {"J2", "WASH"});
        test::insert("JobTbl", {"JobCode", "JobDesc"}, {"J1", "OIL CHANGE"});
        test::insert("CustomerProductList", {"ProdCode", "ProdName", "CompanyCode"}, {"F1", "FILTER", "TOLO"});
        test::insert("CustomerProductList", {"ProdCode", "ProdName", "CompanyCode"}, {"B7", "BULB", "XYZ"});
        // the product look-ups read the supplier products
        test::insert("ProductTbl", {"ProdCode", "ProdName", "CompanyCode"}, {"F1", "OIL FILTER", "TOLO"});
        w = test::open_as<frmEstimate>(QStringLiteral("frmEstimate"));
        QVERIFY(w);
        test::messages().clear();
    }
    void cleanup() { test::close_windows(); }

    void opens_with_its_header_and_one_row_per_grid()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Estimate "));
        for (const char* t : {"txtEstNo", "Text1", "Text2", "Text3", "Text14", "Text9", "Text4", "Text13", "Text8", "Text6",
                              "Text5", "Text10", "Text12"})
            QVERIFY2(!c(t)->isEnabled(), t);
        QVERIFY(!c("Text7")->isEnabled());
        for (const char* l : {"Combo4", "cmbJobType", "Combo3", "Combo5", "Combo1", "Combo2"})
            QCOMPARE(items(c<QComboBox>(l)), QStringList{"Mechanic"});
        QCOMPARE(c("Combo5")->toolTip(), QStringLiteral("Mod Of Payment"));
        QVERIFY(c<QDateTimeEdit>("DTPicker1"));
        QCOMPARE(c<QDateTimeEdit>("DTPicker3")->displayFormat(), QStringLiteral("HH:mm"));
        for (bool jobs : {true, false}) {
            const GridNames& g = names(jobs);
            QCOMPARE(c<QLineEdit>(el(g.sr, 0))->text(), QStringLiteral("1"));
            QCOMPARE(c<QScrollBar>(g.bar)->maximum(), 0);
            QVERIFY(!c(el(g.amt, 0))->isEnabled());
            for (const QString& t : g.totals)
                QVERIFY(!c(t)->isEnabled());
        }
        QVERIFY(c<QCheckBox>("chkApproved(0)"));
        QVERIFY(c<QCheckBox>("chkProdApproved(0)"));
        // jobs by description; items of every company by name
        QCOMPARE(items(c<QComboBox>("cmbJobCode(0)")), (QStringList{"J1", "J2"}));
        QCOMPARE(items(c<QComboBox>("cmbJobName(0)")), (QStringList{"OIL CHANGE", "WASH"}));
        QCOMPARE(items(c<QComboBox>("cmbProdCode(0)")), (QStringList{"B7", "F1"}));
        QCOMPARE(items(c<QComboBox>("cmbProdName(0)")), (QStringList{"BULB", "FILTER"}));
        // the lists take a choice, not typing
        test::type(c("cmbJobCode(0)"), "X");
        QCOMPARE(c<QComboBox>("cmbJobCode(0)")->currentText(), QString());
    }

    void its_buttons_do_nothing()
    {
        for (const char* b : {"cmdAdd", "cmdSave", "cmdUpdate", "cmdEdit", "cmdCancel", "cmdDelete", "cmdClose", "cmdSearch"}) {
            auto* button = c<QPushButton>(QString::fromLatin1(b));
            QVERIFY2(button->isVisibleTo(w), b);
            test::click(button);
        }
        QVERIFY(ui::loaded_window(QStringLiteral("frmEstimate")));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void a_line_is_worked_out_data()
    {
        QTest::addColumn<bool>("jobs");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("amount");
        QTest::newRow("job 100 x 2 + 18") << true << "100" << "2" << "18" << "218";
        QTest::newRow("product 100 x 2 + 18") << false << "100" << "2" << "18" << "218";
        QTest::newRow("job 0.1 x 3, no tax") << true << "0.1" << "3" << "" << "0.3";
        QTest::newRow("product tax alone") << false << "" << "" << "7.5" << "7.5";
        QTest::newRow("job no quantity") << true << "40" << "" << "2" << "2";
    }
    void a_line_is_worked_out()
    {
        QFETCH(bool, jobs);
        QFETCH(QString, rate);
        QFETCH(QString, qty);
        QFETCH(QString, tax);
        QFETCH(QString, amount);
        const GridNames& g = names(jobs);
        line(g, 0, jobs ? "J1" : "F1", rate, qty, tax);
        QCOMPARE(c<QLineEdit>(el(g.amt, 0))->text(), amount);
        QCOMPARE(totals(g).last(), amount);
    }

    void the_totals_sum_every_row_with_a_code_data()
    {
        QTest::addColumn<bool>("jobs");
        QTest::newRow("jobs") << true;
        QTest::newRow("products") << false;
    }
    void the_totals_sum_every_row_with_a_code()
    {
        QFETCH(bool, jobs);
        const GridNames& g = names(jobs);
        const QString code = jobs ? "J2" : "B7";
        line(g, 0, code, "10", "1", "1");   // 11
        line(g, 1, code, "20", "2", "2");   // 42
        line(g, 2, "", "5", "1", "0");      // no code: an amount, but no total
        QCOMPARE(c<QLineEdit>(el(g.amt, 2))->text(), QStringLiteral("5"));
        QCOMPARE(totals(g), (QStringList{"3", "30", "3", "53"}));
        test::retype(c(el(g.qty, 0)), "3");  // 31: the later rows stay in the totals
        QCOMPARE(totals(g), (QStringList{"5", "30", "3", "73"}));
        // the other grid keeps its own totals
        QCOMPARE(totals(names(!jobs)).last(), QString());
    }

    void rows_come_only_under_a_chosen_code()
    {
        const GridNames& g = kJobs;
        test::focus(c(el(g.qty, 0)));
        QCOMPARE(w->jobs()->row_count(), 1);
        test::choose(c<QComboBox>(el(g.code, 0)), "J1");
        test::focus(c(el(g.qty, 0)));
        QCOMPARE(w->jobs()->row_count(), 2);
        QCOMPARE(QApplication::focusWidget(), c(el(g.qty, 0)));
        QCOMPARE(c<QLineEdit>(el(g.sr, 1))->text(), QStringLiteral("2"));
        QCOMPARE(items(c<QComboBox>(el(g.code, 1))), (QStringList{"J1", "J2"}));
        QVERIFY(c<QCheckBox>("chkApproved(1)")->isEnabled());
        // five rows in view: the sixth scrolls
        for (int r = 1; r <= 4; ++r) {
            test::choose(c<QComboBox>(el(g.code, r)), "J2");
            test::focus(c(el(g.qty, r)));
        }
        QCOMPARE(w->jobs()->row_count(), 6);
        QCOMPARE(c<QScrollBar>(g.bar)->maximum(), 360);
        QCOMPARE(c<QScrollBar>(g.bar)->value(), 360);
        QCOMPARE(w->products()->row_count(), 1);
    }

    void a_choice_looks_its_partner_up()
    {
        test::choose(c<QComboBox>("cmbJobCode(0)"), "J2");
        test::focus(c("txtQty(0)"));
        QCOMPARE(c<QComboBox>("cmbJobName(0)")->currentText(), QStringLiteral("WASH"));
        test::choose(c<QComboBox>("cmbJobName(0)"), "OIL CHANGE");
        test::focus(c("txtQty(0)"));
        QCOMPARE(c<QComboBox>("cmbJobCode(0)")->currentText(), QStringLiteral("J1"));
        // products: looked up among the supplier products; one that is not there leaves the name
        test::choose(c<QComboBox>("cmbProdCode(0)"), "F1");
        test::focus(c("txtProdQty(0)"));
        QCOMPARE(c<QComboBox>("cmbProdName(0)")->currentText(), QStringLiteral("OIL FILTER"));
        test::choose(c<QComboBox>("cmbProdCode(0)"), "B7");
        test::focus(c("txtProdQty(0)"));
        QCOMPARE(c<QComboBox>("cmbProdName(0)")->currentText(), QStringLiteral("OIL FILTER"));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void leaving_the_tax_box_goes_to_a_code_list()
    {
        test::type(c("txtProdTax(0)"), "1");
        test::focus(c("txtProdRate(0)"));
        QCOMPARE(QApplication::focusWidget(), c("cmbProdCode(0)"));  // the only row: row 0's list
        test::choose(c<QComboBox>("cmbProdCode(0)"), "F1");
        test::focus(c("txtProdQty(0)"));                              // adds row 1
        test::focus(c("txtProdTax(0)"));
        test::focus(c("txtProdRate(0)"));
        QCOMPARE(QApplication::focusWidget(), c("cmbProdCode(1)"));
    }

    void the_main_window_procedures_open_the_estimate_and_the_job_card()
    {
        test::close_windows();
        auto* mdi = test::open_as<MDIForm1>(QStringLiteral("MDIForm1"));
        mdi->show_frmEstimate();
        QWidget* estimate = ui::loaded_window(QStringLiteral("frmEstimate"));
        QVERIFY(estimate);
        auto* sub = qobject_cast<QMdiSubWindow*>(estimate->parentWidget());
        QVERIFY(sub && sub->isMaximized());
        mdi->show_frmJobCard();
        QWidget* card = ui::loaded_window(QStringLiteral("frmJobCard"));
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Job Card"));
        QCOMPARE(child<QLabel>(card, "lblText1")->text(), QStringLiteral("Est. No."));
        for (const char* n : {"txtProdSrNo(0)", "cmbProdCode(0)", "txtProdDisPer(0)", "txtNarration(0)", "txtTotalDis",
                              "ProdScrollbar"})
            QVERIFY2(child(card, n), n);
        QCOMPARE(child<QLineEdit>(card, "txtProdSrNo(0)")->text(), QStringLiteral("1"));
        // layout only: typing changes nothing else
        test::type(child(card, "txtProdQty(0)"), "2");
        test::type(child(card, "txtProdRate(0)"), "5");
        QCOMPARE(child<QLineEdit>(card, "txtProdAmt(0)")->text(), QString());
        QWidget* form2 = test::open(QStringLiteral("frmJobCard1"));
        QCOMPARE(form2->windowTitle(), QStringLiteral("Form2"));
        for (const char* n : {"txtSrNo(0)", "cmbJobCode(0)", "chkApproved(0)", "txtProdTax(0)", "txtTotalJobAmt", "VScroll1",
                              "cmdAdd", "cmdSearch"})
            QVERIFY2(child(form2, n), n);
        QVERIFY(test::messages().seen.isEmpty());
    }
};

QTEST_MAIN(TestEstimate)
#include "test_estimate.moc"
