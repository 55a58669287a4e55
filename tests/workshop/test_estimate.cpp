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
#include "platform/ui/twips.h"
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
    // All but bar are base names: a test adds the row number through el() before it looks the
    // control up. bar is used as it stands, since one scroll bar serves the whole grid.
    QString code, name, qty, rate, tax, amt, sr, bar;
    // The order matters: totals() returns the texts in it, and tests take last() as the amount
    // total.
    QStringList totals;  // quantity, rate, tax, amount
};
// The names fill the fields by position and are all strings, so a field inserted in the middle of
// GridNames would shift the later names without a compile error.
const GridNames kJobs{"cmbJobCode", "cmbJobName", "txtQty", "txtRate", "txtST", "txtAmt", "txtSrNo", "VScroll1",
                      {"txttotalJobQty", "txtTotalJobRate", "txtTotalJobST", "txtTotalJobAmt"}};
// Controls are found by these strings at run time, so uneven spellings such as txttotalProdQty
// beside txtTotalProdRate must stay exactly as the window has them.
const GridNames kProducts{"cmbProdCode", "cmbProdName", "txtProdQty", "txtProdRate", "txtProdTax", "txtProdAmt",
                          "txtProdSrNo", "ProdScrollbar",
                          {"txttotalProdQty", "txtTotalProdRate", "txtTotaProdTax", "txtTotalProdAmt"}};

// The estimate's header: each control's place (twips) and its label's left.
struct HeaderPlace {
    const char* control;
    int left, top, width, height;
    int label_left;
};
// The entries run row by row down the window, with tops from 120 to 2520 in steps of 480. A
// control listed here also needs a label named "lbl" plus its own name, because the layout test
// looks that label up and expects the control as its buddy.
const HeaderPlace kHeader[] = {
    {"txtEstNo", 1560, 120, 2535, 360, 120},    {"Text1", 6120, 120, 2415, 360, 4800},
    {"DTPicker2", 10200, 120, 2535, 375, 8640}, {"Combo4", 13800, 120, 2535, 360, 12840},
    {"cmbJobType", 1560, 600, 3135, 360, 120},  {"Text2", 6120, 600, 2415, 360, 4800},
    {"Combo3", 10200, 600, 2535, 360, 8760},    {"Combo5", 13800, 600, 2655, 360, 12840},
    {"Combo1", 1560, 1080, 3135, 360, 120},     {"Text3", 6120, 1080, 2415, 360, 4920},
    {"Text14", 10200, 1080, 2535, 360, 8760},   {"Text9", 13800, 1080, 2655, 360, 12840},
    {"Text4", 1560, 1560, 3135, 360, 120},      {"Text13", 6120, 1560, 2415, 360, 4920},
    {"Combo2", 10200, 1560, 2535, 360, 8760},   {"Text8", 13800, 1560, 2655, 360, 12840},
    {"Text6", 1560, 2040, 3135, 360, 120},      {"Text5", 6120, 2040, 2415, 360, 4920},
    {"Text10", 10200, 2040, 2535, 360, 8640},   {"Text7", 13800, 2040, 2655, 840, 12840},
    {"DTPicker3", 1560, 2520, 2415, 375, 120},  {"Text12", 6120, 2520, 2415, 360, 4920},
    {"DTPicker1", 10200, 2520, 2535, 375, 8760},
};
// Where the job cards' header differs: the control's left and width, its label's left.
struct CardPlace {
    const char* control;
    int left, width, label_left;
};
// This holds only the differences: top and height still come from kHeader, and a control not named
// here keeps its whole kHeader entry. Combo4, for example, stays at left 13800 but widens from
// 2535 to 2655, and its label moves from 12840 to 12720. Both job cards use the same list.
const CardPlace kJobCard[] = {
    {"Text1", 6120, 2415, 4920},   {"DTPicker2", 10320, 2055, 9120}, {"Combo4", 13800, 2655, 12720},
    {"Combo3", 10320, 2055, 9120}, {"Combo5", 13800, 2655, 12720},   {"Text14", 10320, 2055, 9120},
    {"Text9", 13800, 2655, 12720}, {"Combo2", 10320, 2055, 9120},    {"Text8", 13800, 2655, 12720},
    {"Text10", 10320, 2055, 9120}, {"DTPicker1", 10320, 2055, 9120},
};

}  // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each starts
// with a fresh database and a new estimate window, and nothing typed in one reaches the next. The
// window w and the look-up c() are not declared here but come from test::Controls. QObject has to
// stay the first base, as moc requires.
class TestEstimate : public QObject, test::Controls<frmEstimate> {
    Q_OBJECT

    const GridNames& names(bool jobs) { return jobs ? kJobs : kProducts; }
    // Returns the texts as displayed, not numbers, so the comparisons also pin the number format,
    // and a total that was never worked out shows up as an empty string instead of 0.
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
        // The code has to be picked before the quantity box is entered, because that is the moment
        // the next row comes. The totals test relies on it: it writes to rows 1 and 2 without
        // adding them itself. An empty code leaves the row's list as it is.
        if (!code.isEmpty())
            test::choose(c<QComboBox>(el(g.code, row)), code);
        test::type(c(el(g.rate, row)), rate);
        test::type(c(el(g.qty, row)), qty);
        test::type(c(el(g.tax, row)), tax);
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // The rows are stored before the window opens, since the tests expect its lists to be filled
    // from the start.
    void init()
    {
        test::reset_database();
        test::sign_in();
        // J2 goes in before J1 so that the expected order J1, J2 cannot come from the order of
        // insertion.
        test::insert("JobTbl", {"JobCode", "JobDesc"}, {"J2", "WASH"});
        test::insert("JobTbl", {"JobCode", "JobDesc"}, {"J1", "OIL CHANGE"});
        test::insert("CustomerProductList", {"ProdCode", "ProdName", "CompanyCode"}, {"F1", "FILTER", "TOLO"});
        // B7 serves two tests: it belongs to another company yet must appear in the lists, and it
        // has no row in ProductTbl, so choosing it is the look-up that finds nothing. F1 is in
        // both tables under different names, FILTER and OIL FILTER, which shows which table a name
        // was read from.
        test::insert("CustomerProductList", {"ProdCode", "ProdName", "CompanyCode"}, {"B7", "BULB", "XYZ"});
        // the product look-ups read the supplier products
        test::insert("ProductTbl", {"ProdCode", "ProdName", "CompanyCode"}, {"F1", "OIL FILTER", "TOLO"});
        w = test::open_as<frmEstimate>(QStringLiteral("frmEstimate"));
        // A failure inside init() makes Qt Test skip the test function, so the tests can use w
        // without checking it.
        QVERIFY(w);
        // Cleared last, so that the tests which expect no messages see only those they caused
        // themselves.
        test::messages().clear();
    }
    // Runs after a failed test too, so a window left open there does not reach the next one.
    void cleanup() { test::close_windows(); }

    void opens_with_its_header_and_one_row_per_grid()
    {
        // The blank at the end belongs to the expected title, as QCOMPARE compares the whole
        // string.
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
            // The serial number is the row index plus one: row 0 shows 1, and row 1 later shows 2.
            QCOMPARE(c<QLineEdit>(el(g.sr, 0))->text(), QStringLiteral("1"));
            // With a single row there is nothing to scroll, so the bar's range is empty.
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
        // X begins neither J1 nor J2, so the key search of a closed list has nothing to select
        // either, and the text stays empty.
        QCOMPARE(c<QComboBox>("cmbJobCode(0)")->currentText(), QString());
    }

    void its_buttons_do_nothing()
    {
        for (const char* b : {"cmdAdd", "cmdSave", "cmdUpdate", "cmdEdit", "cmdCancel", "cmdDelete", "cmdClose", "cmdSearch"}) {
            auto* button = c<QPushButton>(QString::fromLatin1(b));
            // Checked inside the loop, so it also proves that no earlier click has hidden a later
            // button.
            QVERIFY2(button->isVisibleTo(w), b);
            test::click(button);
        }
        // cmdClose was among the buttons clicked, so the window still being loaded is the real
        // check here.
        QVERIFY(ui::loaded_window(QStringLiteral("frmEstimate")));
        QVERIFY(test::messages().seen.isEmpty());
    }

    // The columns are strings so that an empty box can be told from a typed 0. The amount is rate
    // x quantity + tax, with the tax as a sum of money and not a percentage: 100 x 2 + 18 gives
    // 218, where 18 percent would give 236.
    void a_line_is_worked_out_data()
    {
        QTest::addColumn<bool>("jobs");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("amount");
        QTest::newRow("job 100 x 2 + 18") << true << "100" << "2" << "18" << "218";
        QTest::newRow("product 100 x 2 + 18") << false << "100" << "2" << "18" << "218";
        // In binary floating point 0.1 x 3 is slightly more than 0.3, so this row fails if the
        // amount is shown with all its digits.
        QTest::newRow("job 0.1 x 3, no tax") << true << "0.1" << "3" << "" << "0.3";
        // Empty rate and quantity count as 0, which leaves 0 x 0 + 7.5.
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
        // A code is always picked here, because a row without one would show its amount but stay
        // out of the total compared below.
        line(g, 0, jobs ? "J1" : "F1", rate, qty, tax);
        QCOMPARE(c<QLineEdit>(el(g.amt, 0))->text(), amount);
        // Row 0 is the only row with a code, so the grid's amount total must equal the line's
        // amount.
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
        // Only rows 0 and 1 count: quantities 1 + 2, rates 10 + 20, taxes 1 + 2, amounts 11 + 42.
        // The rate total is a plain sum of the rates, not weighted by quantity, and the 5 of row 2
        // is left out.
        QCOMPARE(totals(g), (QStringList{"3", "30", "3", "53"}));
        test::retype(c(el(g.qty, 0)), "3");  // 31: the later rows stay in the totals
        // Row 0 is now 10 x 3 + 1 = 31, so the amount is 31 + 42 = 73 and the quantity 3 + 2 = 5,
        // while the rate and tax totals stay as they were.
        QCOMPARE(totals(g), (QStringList{"5", "30", "3", "73"}));
        // the other grid keeps its own totals
        QCOMPARE(totals(names(!jobs)).last(), QString());
    }

    void rows_come_only_under_a_chosen_code()
    {
        const GridNames& g = kJobs;
        test::focus(c(el(g.qty, 0)));
        // Entering the quantity box adds nothing while the row's code is still empty.
        QCOMPARE(w->jobs()->row_count(), 1);
        test::choose(c<QComboBox>(el(g.code, 0)), "J1");
        test::focus(c(el(g.qty, 0)));
        QCOMPARE(w->jobs()->row_count(), 2);
        // Building the new row must not take the focus away from the box the user has just
        // entered.
        QCOMPARE(QApplication::focusWidget(), c(el(g.qty, 0)));
        QCOMPARE(c<QLineEdit>(el(g.sr, 1))->text(), QStringLiteral("2"));
        // The added row needs its own filled lists, with the same entries as row 0.
        QCOMPARE(items(c<QComboBox>(el(g.code, 1))), (QStringList{"J1", "J2"}));
        QVERIFY(c<QCheckBox>("chkApproved(1)")->isEnabled());
        // five rows in view: the sixth scrolls
        for (int r = 1; r <= 4; ++r) {
            // Row r exists because the previous pass added it; row 1 came from the choice in row
            // 0. The passes 1 to 4 add rows 2 to 5, which makes six in all.
            test::choose(c<QComboBox>(el(g.code, r)), "J2");
            test::focus(c(el(g.qty, r)));
        }
        QCOMPARE(w->jobs()->row_count(), 6);
        QCOMPARE(c<QScrollBar>(g.bar)->maximum(), 360);
        // The value stands at the maximum, so the grid has scrolled down to the row just added.
        QCOMPARE(c<QScrollBar>(g.bar)->value(), 360);
        // The two grids grow independently: six job rows leave the product grid at its first.
        QCOMPARE(w->products()->row_count(), 1);
    }

    // Each choice is followed by a move to the quantity box before the partner is read. The test
    // therefore promises the partner once the focus has left the list, not at the moment of
    // choosing.
    void a_choice_looks_its_partner_up()
    {
        test::choose(c<QComboBox>("cmbJobCode(0)"), "J2");
        test::focus(c("txtQty(0)"));
        QCOMPARE(c<QComboBox>("cmbJobName(0)")->currentText(), QStringLiteral("WASH"));
        // The same look-up in the other direction, from name to code. J1 must replace the J2 that
        // was chosen before.
        test::choose(c<QComboBox>("cmbJobName(0)"), "OIL CHANGE");
        test::focus(c("txtQty(0)"));
        QCOMPARE(c<QComboBox>("cmbJobCode(0)")->currentText(), QStringLiteral("J1"));
        // products: looked up among the supplier products; one that is not there leaves the name
        test::choose(c<QComboBox>("cmbProdCode(0)"), "F1");
        test::focus(c("txtProdQty(0)"));
        // The name list was filled with BULB and FILTER, so the box has to be able to show a text
        // that is not among its entries.
        QCOMPARE(c<QComboBox>("cmbProdName(0)")->currentText(), QStringLiteral("OIL FILTER"));
        test::choose(c<QComboBox>("cmbProdCode(0)"), "B7");
        test::focus(c("txtProdQty(0)"));
        QCOMPARE(c<QComboBox>("cmbProdName(0)")->currentText(), QStringLiteral("OIL FILTER"));
        // A code that is not found is passed over silently, without a message.
        QVERIFY(test::messages().seen.isEmpty());
    }

    void leaving_the_tax_box_goes_to_a_code_list()
    {
        test::type(c("txtProdTax(0)"), "1");
        // The rate box is only somewhere to go: the focus is sent there, yet must end up on the
        // code list.
        test::focus(c("txtProdRate(0)"));
        QCOMPARE(QApplication::focusWidget(), c("cmbProdCode(0)"));  // the only row: row 0's list
        test::choose(c<QComboBox>("cmbProdCode(0)"), "F1");
        test::focus(c("txtProdQty(0)"));                              // adds row 1
        // Choosing the code and entering the quantity moved the focus on, so the tax box has to be
        // entered again before it can be left a second time.
        test::focus(c("txtProdTax(0)"));
        test::focus(c("txtProdRate(0)"));
        // With row 1 present the focus goes to its list instead of back to row 0.
        QCOMPARE(QApplication::focusWidget(), c("cmbProdCode(1)"));
    }

    // The quantity, rate and tax boxes take whatever is typed; the amount takes each box's
    // leading number.
    void its_number_boxes_take_any_key_data()
    {
        // This column holds the base name of the box without a row, and the test works out the
        // grid from it.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        for (bool jobs : {true, false}) {
            const GridNames& g = jobs ? kJobs : kProducts;
            const char* grid = jobs ? "job" : "product";
            QTest::addRow("%s quantity 2x", grid) << g.qty << "2x" << "20";      // rate 10, tax 0
            QTest::addRow("%s quantity 3 pcs", grid) << g.qty << "3 pcs" << "30";
            QTest::addRow("%s rate 5 each", grid) << g.rate << "5 each" << "5";  // quantity 1
            // There is no leading number, so the rate counts as 0 and the amount is 0 x 1 + 0.
            QTest::addRow("%s rate abc", grid) << g.rate << "abc" << "0";
            // The comma ends the number: the tax is read as 1 and not 1.5, hence 11 and not 11.5.
            QTest::addRow("%s tax 1,5", grid) << g.tax << "1,5" << "11";        // 10 x 1 + 1
            // The doubled percent sign is printf escaping for the row's name. The typed percent
            // sign is ignored, so 18 is added as money: 10 + 18 = 28.
            QTest::addRow("%s tax 18%%", grid) << g.tax << "18%" << "28";
        }
    }
    void its_number_boxes_take_any_key()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        // This works because the two grids share no box name; a name common to both would be taken
        // for a job box.
        const bool jobs = kJobs.qty == box || kJobs.rate == box || kJobs.tax == box;
        const GridNames& g = names(jobs);
        // The other boxes of the line: rate 10, quantity 1.
        if (box != g.rate)
            test::type(c(el(g.rate, 0)), "10");
        // The box under test is skipped here so that it holds nothing but the typed text. The tax
        // box stays empty unless it is the one tested, and then counts as 0.
        if (box != g.qty)
            test::type(c(el(g.qty, 0)), "1");
        test::type(c(el(box, 0)), typed);
        // The text must stay exactly as typed: reading the leading number may not rewrite the box.
        QCOMPARE(c<QLineEdit>(el(box, 0))->text(), typed);
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(c<QLineEdit>(el(g.amt, 0))->text(), amount);
    }

    void the_header_stands_where_the_window_puts_it_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("label_left");
        for (const char* window : {"frmEstimate", "frmJobCard", "frmJobCard1"})
            for (const HeaderPlace& h : kHeader) {
                // The rectangle only carries four twips values through the data table; the test
                // turns them into pixels.
                QRect place(h.left, h.top, h.width, h.height);
                int label_left = h.label_left;
                // window is a plain char pointer, so qstrcmp is needed to compare the text; ==
                // would compare addresses.
                if (qstrcmp(window, "frmEstimate") != 0)
                    for (const CardPlace& d : kJobCard)
                        if (qstrcmp(d.control, h.control) == 0) {
                            place = QRect(d.left, h.top, d.width, h.height);
                            label_left = d.label_left;
                        }
                QTest::addRow("%s %s", window, h.control) << QString::fromLatin1(window) << QString::fromLatin1(h.control)
                                                         << place << label_left;
            }
    }
    void the_header_stands_where_the_window_puts_it()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        QFETCH(int, label_left);
        // init() has already opened the estimate, so only the job cards are opened here.
        QWidget* win = window == QLatin1String("frmEstimate") ? w : test::open(window);
        QWidget* box = child(win, control);
        QCOMPARE(box->geometry(), ui::rect_twips(place.x(), place.y(), place.width(), place.height()));
        auto* label = child<QLabel>(win, QStringLiteral("lbl") + control);
        QCOMPARE(label->buddy(), box);
        // The label at the top of its box and at its left; a caption longer than that room
        // reaches further left and ends where its box begins, so that none is cut off.
        const QRect l = label->geometry();
        QCOMPARE(l.top(), ui::px(place.y()));
        // QRect::right() is left + width - 1, so a label that ends exactly where its box begins
        // still passes.
        QVERIFY(l.right() < box->geometry().left());
        QVERIFY(l.width() >= label->sizeHint().width());
        // With a box at pixel 200 and a label due at 120, a caption up to 80 pixels wide fits and
        // must start at 120. A wider one must end at pixel 198 or 199, given the check on right()
        // above.
        if (ui::px(label_left) + label->sizeHint().width() <= box->geometry().left())
            QCOMPARE(l.left(), ui::px(label_left));
        else
            QVERIFY(l.right() >= box->geometry().left() - 2);
        // The job cards' labels are 12 point bold, the estimate's 11.25 point.
        const bool card = window != QLatin1String("frmEstimate");
        // pointSizeF() is needed because pointSize() returns a whole number and could not express
        // 11.25.
        QCOMPARE(label->font().pointSizeF(), card ? 12.0 : 11.25);
        QCOMPARE(label->font().bold(), card);
    }

    void the_buttons_stand_in_their_strip_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("strip_top");
        QTest::newRow("estimate") << "frmEstimate" << 9000;
        QTest::newRow("job card 1") << "frmJobCard1" << 9120;
    }
    void the_buttons_stand_in_their_strip()
    {
        QFETCH(QString, window);
        QFETCH(int, strip_top);
        QWidget* win = window == QLatin1String("frmEstimate") ? w : test::open(window);
        auto* add = child<QPushButton>(win, QStringLiteral("cmdAdd"));
        QWidget* strip = add->parentWidget();
        // geometry() is relative to the parent, so the parents are checked as well; without that
        // the coordinates would prove little.
        QCOMPARE(strip->parentWidget(), win);
        QCOMPARE(strip->geometry(), ui::rect_twips(2160, strip_top, 9375, 495));
        // Buttons with the same left lie on top of each other: cmdAdd, cmdSave and cmdUpdate at
        // 600, cmdEdit and cmdCancel at 2280. The places are 1680 apart and the buttons 1695 wide,
        // so neighbours overlap by 15 twips.
        const std::pair<const char*, int> places[] = {{"cmdAdd", 600},    {"cmdSave", 600},   {"cmdUpdate", 600},
                                                      {"cmdEdit", 2280},  {"cmdCancel", 2280}, {"cmdDelete", 3960},
                                                      {"cmdClose", 5640}, {"cmdSearch", 7320}};
        for (const auto& [name, left] : places) {
            auto* b = child<QPushButton>(win, QString::fromLatin1(name));
            QCOMPARE(b->parentWidget(), strip);
            QCOMPARE(b->geometry(), ui::rect_twips(left, 0, 1695, 495));
            // isVisibleTo() tells whether a button is hidden, not whether another covers it, so
            // stacked buttons all pass.
            QVERIFY2(b->isVisibleTo(win), name);
        }
    }

    // The job card's one product row, as the sales line with discount and tax per line.
    void the_job_card_row_stands_as_laid_out_data()
    {
        // Only the number and the amount are expected disabled. The discount shows how the pairs
        // meet: 10200 + 720 = 10920, the left of its value box.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("number") << "txtProdSrNo(0)" << 240 << 735 << false;
        QTest::newRow("code") << "cmbProdCode(0)" << 1080 << 3135 << true;
        QTest::newRow("name") << "cmbProdName(0)" << 4320 << 3135 << true;
        QTest::newRow("quantity") << "txtProdQty(0)" << 7560 << 855 << true;
        QTest::newRow("rate") << "txtProdRate(0)" << 8520 << 1575 << true;
        // The percentage boxes end where the value boxes begin.
        QTest::newRow("discount %") << "txtProdDisPer(0)" << 10200 << 720 << true;
        QTest::newRow("discount") << "txtProdDisVal(0)" << 10920 << 1095 << true;
        QTest::newRow("tax %") << "txtProdTaxPer(0)" << 12120 << 720 << true;
        QTest::newRow("tax") << "txtProdTaxVal(0)" << 12840 << 975 << true;
        QTest::newRow("amount") << "txtProdAmt(0)" << 13920 << 1575 << false;
        QTest::newRow("narration") << "txtNarration(0)" << 15600 << 1575 << true;
    }
    void the_job_card_row_stands_as_laid_out()
    {
        QFETCH(QString, control);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(bool, enabled);
        QWidget* card = test::open(QStringLiteral("frmJobCard"));
        QWidget* box = child(card, control);
        // The lefts in the table are measured inside this frame, so a box moved to another parent
        // would make them meaningless.
        QCOMPARE(box->parentWidget(), child(card, QStringLiteral("frame_in_prod")));
        QCOMPARE(box->geometry(), ui::rect_twips(left, 0, width, 360));
        QCOMPARE(box->isEnabled(), enabled);
    }

    // The second job card is not maximised: it opens at its own fixed size.
    void the_second_job_card_opens_with_its_size()
    {
        // The estimate from init() is closed first, because this test needs the card inside the
        // main window, where its parent is an MDI subwindow.
        test::close_windows();
        auto* mdi = test::open_as<MDIForm1>(QStringLiteral("MDIForm1"));
        QVERIFY(mdi);
        QWidget* card = ui::show_window(QStringLiteral("frmJobCard1"));
        QVERIFY(card);
        test::settle();
        auto* sub = qobject_cast<QMdiSubWindow*>(card->parentWidget());
        QVERIFY(sub);
        QVERIFY(!sub->isMaximized());
        // Measured on the card itself, since the subwindow around it adds its frame and title bar.
        QCOMPARE(card->size(), QSize(ui::px(4680), ui::px(3090)));
        // Equal minimum and maximum sizes are what keep the card from being resized.
        QCOMPARE(card->minimumSize(), card->maximumSize());
    }

    void the_main_window_procedures_open_the_estimate_and_the_job_card()
    {
        test::close_windows();
        auto* mdi = test::open_as<MDIForm1>(QStringLiteral("MDIForm1"));
        mdi->show_frmEstimate();
        QWidget* estimate = ui::loaded_window(QStringLiteral("frmEstimate"));
        QVERIFY(estimate);
        auto* sub = qobject_cast<QMdiSubWindow*>(estimate->parentWidget());
        // The test for sub comes first, so a window that is not in a subwindow fails the check
        // instead of dereferencing null.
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
        // A working line would show 2 x 5 = 10 here; the empty text proves that nothing is
        // calculated on this card.
        QCOMPARE(child<QLineEdit>(card, "txtProdAmt(0)")->text(), QString());
        QWidget* form2 = test::open(QStringLiteral("frmJobCard1"));
        QCOMPARE(form2->windowTitle(), QStringLiteral("Form2"));
        // A sample from both grids and the button strip, enough to show that this card carries job
        // and product rows alike.
        for (const char* n : {"txtSrNo(0)", "cmbJobCode(0)", "chkApproved(0)", "txtProdTax(0)", "txtTotalJobAmt", "VScroll1",
                              "cmdAdd", "cmdSearch"})
            QVERIFY2(child(form2, n), n);
        // Covers the whole sequence, so opening any of the three windows with a message would fail
        // here.
        QVERIFY(test::messages().seen.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that its meta-object would be missing at link time.
QTEST_MAIN(TestEstimate)
#include "test_estimate.moc"
