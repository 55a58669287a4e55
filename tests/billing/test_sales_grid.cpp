// The sales bill's line grid: look-ups, the focus flow, new rows, line arithmetic, totals,
// scrolling and clearing, driven through the bill window.
#include <QBackingStore>
#include <QScrollBar>
#include <QtTest>

#include "sales_support.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;
using namespace sales;

// Drives the line grid of the bill window as a cashier would, by typing, moving the focus and
// clicking, and reads the results back from the boxes on screen. Before each test function and
// each of its data rows, init builds a new database with two items and opens a bill in Add mode,
// so row 0 exists and is empty when a test begins. Some tests write cells straight into the grid
// with set_text, which skips the focus flow and leaves just the arithmetic. Rows count from 0,
// while the serial number on screen counts from 1. Scroll positions and heights are checked in
// twips, with a row taking 360.
class TestSalesGrid : public QObject {
    Q_OBJECT

    frmSales* w = nullptr;

    // Add, as the cashier starts every bill.
    void start()
    {
        // The window pointer is replaced here for each run of a test, since cleanup closes the
        // windows of the run before. A pointer taken from one run must not be kept for the next.
        w = sales::open();
        test::click(button(w, "cmdAdd"));
        // Cleared after Add, so a check that no message was seen covers just what the test itself
        // did.
        test::messages().clear();
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        // BREAD at 25 and MILK at 30.5 are the figures behind most sums below. Changing a rate
        // here means reworking those: three of 8901 must come to 75, and two to 50.
        add_item(QStringLiteral("8901"), QStringLiteral("BREAD"), 25);
        add_item(QStringLiteral("8902"), QStringLiteral("MILK"), 30.5);
        start();
    }
    void cleanup() { test::close_windows(); }

    void barcode_fills_name_and_rate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as stored") << "8901";
        QTest::newRow("blanks around") << "  8901 ";
    }
    // Typing the barcode must bring in both name and rate, after which the quantity gives 3 * 25 =
    // 75. With no header discount the bill amount equals the single line.
    void barcode_fills_name_and_rate()
    {
        QFETCH(QString, typed);
        type_line(w, 0, typed, QStringLiteral("3"));
        QCOMPARE(name(w, 0)->currentText(), QStringLiteral("BREAD"));
        QCOMPARE(rate(w, 0)->text(), QStringLiteral("25"));
        QCOMPARE(amt(w, 0)->text(), QStringLiteral("75"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("75"));
        QVERIFY(test::messages().seen.isEmpty());
    }

    // Covers the look-up in the other direction, from name to barcode. Letter case is ignored but
    // blanks count, unlike the barcode box, where blanks around the code do no harm. A miss leaves
    // code and rate empty and shows no message.
    void name_is_looked_up_as_typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rate");
        QTest::newRow("exact") << "MILK" << "8902" << "30.5";
        QTest::newRow("other letter case") << "milk" << "8902" << "30.5";
        QTest::newRow("leading blank is not trimmed") << " MILK" << "" << "";
        QTest::newRow("unknown") << "CHEESE" << "" << "";
    }
    void name_is_looked_up_as_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, rate);
        test::type(name(w, 0), typed);
        test::focus(qty(w, 0));
        // The fetched strings code and rate hide the helper functions of the same names inside
        // this function, so the calls need the sales:: prefix.
        QCOMPARE(sales::code(w, 0)->currentText(), code);
        QCOMPARE(sales::rate(w, 0)->text(), rate);
        QCOMPARE(name(w, 0)->currentText(), typed);  // the row keeps what was typed
        QVERIFY(test::messages().seen.isEmpty());
    }

    void name_of_another_company_is_found()
    {
        // The bill is already open when this item is stored, so the look-up has to find an item
        // that did not exist when the window was opened.
        add_item(QStringLiteral("7700"), QStringLiteral("JAM"), 99, QStringLiteral("OTHER"));
        test::type(name(w, 0), QStringLiteral("JAM"));
        test::focus(qty(w, 0));
        QCOMPARE(code(w, 0)->currentText(), QStringLiteral("7700"));
        QCOMPARE(rate(w, 0)->text(), QStringLiteral("99"));
    }

    // A barcode with no item behind it must not wipe a line the cashier filled in by hand, so name
    // and rate are typed first and the code box is then left a second time.
    void unknown_barcode_keeps_what_was_typed()
    {
        test::type(code(w, 0), QStringLiteral("0000"));
        test::type(name(w, 0), QStringLiteral("LOOSE ITEM"));
        test::type(rate(w, 0), QStringLiteral("12"));
        // The quantity was never visited, so row 0 is still the last row and leaving its rate does
        // not send the focus elsewhere. With a second row the focus could not be put here in one
        // step.
        test::focus(code(w, 0));
        tab();
        QCOMPARE(name(w, 0)->currentText(), QStringLiteral("LOOSE ITEM"));
        QCOMPARE(rate(w, 0)->text(), QStringLiteral("12"));
        QVERIFY(test::messages().seen.isEmpty());
    }

    // Leaving the barcode box looks the item up again and overwrites a rate changed by hand. The
    // typed 20 gives 2 * 20 = 40; after the second look-up the rate is 25 again and the amount 2 *
    // 25 = 50.
    void leaving_the_code_again_puts_the_rate_back()
    {
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        test::retype(rate(w, 0), QStringLiteral("20"));
        QCOMPARE(amt(w, 0)->text(), QStringLiteral("40"));
        test::focus(code(w, 0));  // leaving the rate flows on to the next row's code box ...
        QVERIFY(code(w, 1)->hasFocus());
        test::focus(code(w, 0));  // ... so the cashier goes back to the barcode
        test::focus(qty(w, 0));
        QCOMPARE(rate(w, 0)->text(), QStringLiteral("25"));
        QCOMPARE(amt(w, 0)->text(), QStringLiteral("50"));
    }

    // A row is added when the quantity box gets the focus, the row is the last one and its name
    // holds more than blanks. The steps below break one condition at a time.
    void quantity_of_the_last_filled_row_adds_one_row()
    {
        test::focus(qty(w, 0));  // no name yet: nothing is added
        QCOMPARE(w->grid()->row_count(), 1);
        test::type(name(w, 0), QStringLiteral("   "));
        test::focus(qty(w, 0));  // a name of blanks is not a name
        QCOMPARE(w->grid()->row_count(), 1);
        test::retype(name(w, 0), QStringLiteral("BREAD"));
        test::focus(qty(w, 0));
        QCOMPARE(w->grid()->row_count(), 2);
        QCOMPARE(box(w, "txtProdSrNo", 1)->text(), QStringLiteral("2"));
        QVERIFY(qty(w, 0)->hasFocus());  // the focus stays where it was
        QVERIFY(code(w, 1)->isVisible());
        // Going to the rate and back gives the quantity box the focus a second time, which would
        // add a third row if the last-row condition were missing.
        test::focus(rate(w, 0));
        test::focus(qty(w, 0));  // row 0 is no longer the last row
        QCOMPARE(w->grid()->row_count(), 2);
    }

    // A new row takes over the calculated texts of row 0 but none of the typed ones. If row 0 has
    // a rate and no quantity, its amount reads 0 and so does the new row's; if row 0 was never
    // calculated, both stay empty.
    void a_new_row_starts_from_row_0s_copy_data()
    {
        QTest::addColumn<bool>("row0_has_rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::newRow("row 0 has a rate") << true << "0" << "0";
        QTest::newRow("row 0 empty") << false << "" << "";
    }
    void a_new_row_starts_from_row_0s_copy()
    {
        QFETCH(bool, row0_has_rate);
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        if (row0_has_rate)
            test::type(code(w, 0), QStringLiteral("8901"));
        test::type(name(w, 0), QStringLiteral("BREAD"));
        // Called directly while the name box has not been left, so in the second data row BREAD is
        // not looked up and row 0 still has no rate.
        w->grid()->add_row(1);
        QCOMPARE(amt(w, 1)->text(), amount);
        QCOMPARE(box(w, "txtProdDisVal", 1)->text(), discount);
        QCOMPARE(box(w, "txtProdTaxVal", 1)->text(), discount);
        QCOMPARE(qty(w, 1)->text(), QString());
        QCOMPARE(rate(w, 1)->text(), QString());
        QCOMPARE(code(w, 1)->currentText(), QString());
        // The new row's code box must have an empty drop-down list as well as empty text.
        QCOMPARE(code(w, 1)->count(), 0);
        QCOMPARE(name(w, 1)->currentText(), QString());
    }

    // Leaving the rate sends the focus to whatever the row still lacks, its code or its name, and
    // to the next row's code box when both are there. The expected values are object names, built
    // from the box name and the row number in brackets.
    void rate_moves_the_focus_on_data()
    {
        QTest::addColumn<QString>("code0");
        QTest::addColumn<QString>("name0");
        QTest::addColumn<QString>("expected");
        QTest::newRow("filled row: next code") << "8901" << "BREAD" << "cmbProdCode(1)";
        QTest::newRow("no code: its own code") << "" << "BREAD" << "cmbProdCode(0)";
        QTest::newRow("no name: its own name") << "1234" << "" << "cmbProdName(0)";
    }
    void rate_moves_the_focus_on()
    {
        QFETCH(QString, code0);
        QFETCH(QString, name0);
        QFETCH(QString, expected);
        // Row 0 must not be the last row here, because the rate of the last row leaves the focus
        // alone.
        w->grid()->add_row(1);
        // Written into the grid without typing, so no look-up runs that could fill the other box
        // and change the case under test.
        w->grid()->set_text(LineGrid::Code, 0, code0);
        w->grid()->set_text(LineGrid::Name, 0, name0);
        test::focus(rate(w, 0));
        tab();
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }

    // Row 0 has a code but no name, which would pull the focus to the name box if another row
    // followed. As the last row it must let the focus go to the button, so the cashier can leave
    // the grid.
    void rate_of_the_last_row_moves_nothing()
    {
        test::type(code(w, 0), QStringLiteral("1234"));
        test::focus(rate(w, 0));
        test::focus(button(w, "cmdCancel"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdCancel"));
    }

    void number_boxes_take_digits_only()
    {
        // The letter is refused with one message while the digits on both sides of it stay, so 1a2
        // becomes 12. A decimal point is accepted in the rate box below.
        test::type(qty(w, 0), QStringLiteral("1a2"));
        QCOMPARE(qty(w, 0)->text(), QStringLiteral("12"));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Enter number")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        test::type(rate(w, 0), QStringLiteral("2.5"));
        QCOMPARE(rate(w, 0)->text(), QStringLiteral("2.5"));
    }

    // Discount is taken from quantity times rate, and tax is worked out on what remains: 2 * 50 =
    // 100, less 10 % is 90, 5 % of 90 is 4.5, so the amount is 94.5. Tax on the full 100 would
    // give 95.
    void calc_line_data()
    {
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("dp");
        QTest::addColumn<QString>("tp");
        QTest::addColumn<QString>("dv");
        QTest::addColumn<QString>("tv");
        QTest::addColumn<QString>("amount");
        QTest::newRow("discount and tax") << "2" << "50" << "10" << "5" << "10" << "4.5" << "94.5";
        // In binary doubles 3 * 0.1 is 0.30000000000000004, so the result has to be rounded before
        // it is shown as 0.3.
        QTest::newRow("plain") << "3" << "0.1" << "" << "" << "0" << "0" << "0.3";
        QTest::newRow("tax only") << "1" << "200" << "" << "18" << "0" << "36" << "236";
        // An empty quantity counts as zero, so the percentages have nothing to work on and the
        // three results read 0, not blank.
        QTest::newRow("no quantity") << "" << "50" << "10" << "5" << "0" << "0" << "0";
        QTest::newRow("leading number of a text") << "2kg" << "7.5" << "" << "" << "0" << "0" << "15";
        QTest::newRow("fifteen digits") << "3" << "0.3333333333333333" << "" << "" << "0" << "0" << "1";
    }
    void calc_line()
    {
        QFETCH(QString, q);
        QFETCH(QString, r);
        QFETCH(QString, dp);
        QFETCH(QString, tp);
        QFETCH(QString, dv);
        QFETCH(QString, tv);
        QFETCH(QString, amount);
        LineGrid* g = w->grid();
        g->set_text(LineGrid::Code, 0, QStringLiteral("X1"));
        g->set_text(LineGrid::Qty, 0, q);
        g->set_text(LineGrid::Rate, 0, r);
        g->set_text(LineGrid::DisPer, 0, dp);
        g->set_text(LineGrid::TaxPer, 0, tp);
        // No box was given the focus or left; the set_text calls alone must have brought the
        // calculated cells up to date.
        QCOMPARE(g->text(LineGrid::DisVal, 0), dv);
        QCOMPARE(g->text(LineGrid::TaxVal, 0), tv);
        QCOMPARE(g->text(LineGrid::Amt, 0), amount);
    }

    // A line counts when it has both a code and a rate. That leaves A and C: quantity 2 + 1 = 3,
    // rates 50 + 10.5 = 60.5, amounts 100 + 10.5 = 110.5.
    void totals_count_stored_lines_only()
    {
        LineGrid* g = w->grid();
        auto line = [g](int n, const char* code, const char* q, const char* r) {
            // Row 0 exists from the start, so just the later rows are added. The calls below go up
            // by one, each adding the row after the last.
            if (n > 0)
                g->add_row(n);
            g->set_text(LineGrid::Code, n, QString::fromLatin1(code));
            g->set_text(LineGrid::Qty, n, QString::fromLatin1(q));
            g->set_text(LineGrid::Rate, n, QString::fromLatin1(r));
        };
        line(0, "A", "2", "50");
        line(1, "", "4", "10");   // no code: left out though it has an amount
        line(2, "B", "3", "");    // no rate: not stored, so not counted
        line(3, "C", "1", "10.5");
        QCOMPARE(amt(w, 1)->text(), QStringLiteral("40"));
        QCOMPARE(edit(w, "txttotalProdQty")->text(), QStringLiteral("3"));
        QCOMPARE(edit(w, "txtTotalProdRate")->text(), QStringLiteral("60.5"));
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("110.5"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("110.5"));
    }

    // Line one comes to 94.5 and line two to 10.5, together 105. The header discount of 5 makes
    // the bill 100, and the advance of 40 leaves a balance of 60. The total discount box shows the
    // 10 from the lines and leaves the header's 5 out.
    void header_discount_and_advance_feed_the_bill()
    {
        LineGrid* g = w->grid();
        g->set_text(LineGrid::Code, 0, QStringLiteral("A"));
        g->set_text(LineGrid::Qty, 0, QStringLiteral("2"));
        g->set_text(LineGrid::Rate, 0, QStringLiteral("50"));
        g->set_text(LineGrid::DisPer, 0, QStringLiteral("10"));
        g->set_text(LineGrid::TaxPer, 0, QStringLiteral("5"));
        g->add_row(1);
        g->set_text(LineGrid::Code, 1, QStringLiteral("B"));
        g->set_text(LineGrid::Qty, 1, QStringLiteral("1"));
        g->set_text(LineGrid::Rate, 1, QStringLiteral("10.5"));
        edit(w, "txtHDiscount")->setText(QStringLiteral("5"));
        edit(w, "txtAdvance")->setText(QStringLiteral("40"));
        QCOMPARE(edit(w, "txtTotalDis")->text(), QStringLiteral("10"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("100"));
        QCOMPARE(edit(w, "txtBal")->text(), QStringLiteral("60"));
    }

    // A total of zero must still reach the bill amount. The bill first reads 50 - 5 = 45; once no
    // line counts it is 0 - 5 = -5, neither held at zero nor left at 45.
    void bill_amount_follows_a_zero_total()
    {
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        edit(w, "txtHDiscount")->setText(QStringLiteral("5"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("45"));
        test::retype(code(w, 0), QString());  // the only line no longer counts
        // Changing the quantity after the code is gone makes the grid work its totals out again,
        // now with a line that no longer counts.
        test::retype(qty(w, 0), QStringLiteral("3"));
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("0"));
        QCOMPARE(edit(w, "txtBillAmt")->text(), QStringLiteral("-5"));
        QCOMPARE(edit(w, "txtBal")->text(), QStringLiteral("-5"));
    }

    // The inner frame is 360 twips for each row plus 200, so one row gives 560. Eleven rows fit
    // without scrolling; from the twelfth on, each row adds 360 to the scroll range and the grid
    // moves to its end.
    void rows_scroll_in_twips()
    {
        LineGrid* g = w->grid();
        auto* bar = child<QScrollBar>(w, QStringLiteral("ProdScrollbar"));
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(bar->singleStep(), 360);
        QCOMPARE(g->inner_height_twips(), 560);
        QCOMPARE(g->inner_top_twips(), 120);
        for (int n = 1; n <= 10; ++n) {
            g->set_text(LineGrid::Name, n - 1, QStringLiteral("ITEM"));
            test::focus(qty(w, n - 1));  // the cashier reaches the quantity of the last row
        }
        QCOMPARE(g->row_count(), 11);
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(g->inner_height_twips(), 360 * 11 + 200);
        g->set_text(LineGrid::Name, 10, QStringLiteral("ITEM"));
        test::focus(qty(w, 10));
        QCOMPARE(bar->maximum(), 360);
        QCOMPARE(bar->value(), 360);
        // Once scrolled, the inner frame's top is the bar's value with the sign turned.
        QCOMPARE(g->inner_top_twips(), -360);
        QCOMPARE(child(w, QStringLiteral("frame_in_prod"))->y(), ui::px(-360));
        // A box's position is relative to the inner frame, so it does not change with scrolling:
        // row 11 starts at 120 + 360 * 11 = 4080 twips.
        QCOMPARE(qty(w, 11)->y(), ui::px(120 + 360 * 11));
        g->set_text(LineGrid::Name, 11, QStringLiteral("ITEM"));
        test::focus(qty(w, 11));
        QCOMPARE(bar->maximum(), 720);
        QCOMPARE(g->inner_top_twips(), -720);
        bar->setValue(0);
        // Scrolling back to the start puts the frame at 0, not at the 120 it had before the first
        // scroll.
        QCOMPARE(g->inner_top_twips(), 0);
    }

    // Rows added at the foot move the rows on screen up by copying what is painted: what the
    // window holds must be what painting it afresh gives, row by row as the bill grows.
    void the_screen_shows_the_rows_as_they_stand_after_scrolling()
    {
        QApplication::setCursorFlashTime(0);  // the text cursor stays put between the two
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* viewport = child(w, QStringLiteral("frame_out_prod"));
        auto on_screen = [&] {
            // Pending painting has to finish first, or the image would show an earlier state.
            test::settle();
            QPaintDevice* d = w->backingStore()->paintDevice();
            // The cast below is valid for a QImage alone, so any other paint device gives a null
            // image, which the test takes as its cue to skip.
            if (!d || d->devType() != QInternal::Image)
                return QImage();
            const QImage& all = *static_cast<QImage*>(d);
            const qreal dpr = all.devicePixelRatio();
            // The stored image is measured in device pixels and widget positions are not, so
            // position and size are both scaled by the device pixel ratio.
            const QRect r(viewport->mapTo(w, QPoint(0, 0)) * dpr, viewport->size() * dpr);
            return all.copy(r).convertToFormat(QImage::Format_RGB32);
        };
        auto same_as_afresh = [&] {
            const QImage shown = on_screen();
            // Grabbing the widget paints it anew, whereas the other image is what earlier painting
            // and scrolling left behind. Both are brought to one pixel format so they can be
            // compared.
            QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            fresh.setDevicePixelRatio(shown.devicePixelRatio());
            return shown == fresh;
        };
        if (on_screen().isNull())
            QSKIP("this platform keeps no image of the window to compare");
        // Sixteen rows go well past the eleven that fit. Items alternate and each quantity
        // differs, so a row copied to the wrong place would not look like its neighbour.
        for (int n = 0; n < 16; ++n) {
            type_line(w, n, n % 2 ? QStringLiteral("8901") : QStringLiteral("8902"), QString::number(n + 1));
            QVERIFY2(same_as_afresh(), qPrintable(QStringLiteral("row %1 added").arg(n + 1)));
        }
        auto* bar = child<QScrollBar>(w, QStringLiteral("ProdScrollbar"));
        QVERIFY(bar->value() > 0);  // it scrolled
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // one row back up
        QVERIFY2(same_as_afresh(), "scrolled up a row");
        bar->setValue(0);
        QVERIFY2(same_as_afresh(), "scrolled to the top");
        test::click(button(w, "cmdCancel"));  // the rows go: the grid shrinks
        QVERIFY2(same_as_afresh(), "bill cancelled");
    }

    // Cancel and Add bring the grid back to one row but leave the bar as it was: fifteen rows are
    // four more than fit, giving 4 * 360 = 1440 for both maximum and value.
    void add_leaves_row_0_and_the_scroll_position()
    {
        LineGrid* g = w->grid();
        for (int n = 1; n < 15; ++n)
            g->add_row(n);
        auto* bar = child<QScrollBar>(w, QStringLiteral("ProdScrollbar"));
        const int max = bar->maximum();
        QCOMPARE(max, 4 * 360);
        test::click(button(w, "cmdCancel"));
        test::click(button(w, "cmdAdd"));
        QCOMPARE(g->row_count(), 1);
        // The boxes of removed rows must be gone from the window, not just hidden, because they
        // are found by object name.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("txtProdQty(1)")));
        QCOMPARE(bar->maximum(), max);
        QCOMPARE(bar->value(), max);
        QCOMPARE(box(w, "txtProdSrNo", 0)->text(), QStringLiteral("1"));
    }

    void the_grid_takes_rows_past_91_and_scrolls_to_the_last()
    {
        LineGrid* g = w->grid();
        for (int n = 1; n < 100; ++n)
            QVERIFY(g->add_row(n));
        // The quantity of a filled last row adds the next row, the 101st, as every row before.
        g->set_text(LineGrid::Name, 99, QStringLiteral("ITEM"));
        test::focus(qty(w, 99));
        QCOMPARE(g->row_count(), 101);
        QCOMPARE(box(w, "txtProdSrNo", 100)->text(), QStringLiteral("101"));
        // The scroll bar stands at its end and the last row shows in the viewport.
        auto* bar = child<QScrollBar>(w, QStringLiteral("ProdScrollbar"));
        QCOMPARE(bar->value(), bar->maximum());
        QWidget* viewport = g->frame_out_prod;
        // The box is placed in viewport coordinates, because its own position is relative to the
        // scrolled inner frame and says nothing about being in view.
        const QRect last(box(w, "txtProdSrNo", 100)->mapTo(viewport, QPoint(0, 0)), box(w, "txtProdSrNo", 100)->size());
        QVERIFY2(viewport->rect().contains(last), qPrintable(QStringLiteral("%1 %2").arg(last.top()).arg(viewport->height())));
    }

    // Row 0 and an added row must agree on which columns show and which are disabled. Serial
    // number and amount are filled by the grid, so the cashier cannot type in them.
    void hidden_columns_stay_hidden()
    {
        for (const char* a : {"txtProdDisPer", "txtProdDisVal", "txtProdTaxPer", "txtProdTaxVal", "txtNarration"})
            QVERIFY2(!box(w, a, 0)->isVisible(), a);
        for (const char* a : {"txtProdSrNo", "txtProdQty", "txtProdRate", "txtProdAmt"})
            QVERIFY2(box(w, a, 0)->isVisible(), a);
        QVERIFY(!box(w, "txtProdSrNo", 0)->isEnabled());
        QVERIFY(!box(w, "txtProdAmt", 0)->isEnabled());
        w->grid()->add_row(1);
        QVERIFY(!box(w, "txtProdDisVal", 1)->isVisible());
        QVERIFY(qty(w, 1)->isVisible());
        QVERIFY(!amt(w, 1)->isEnabled());
    }
};

QTEST_MAIN(TestSalesGrid)
#include "test_sales_grid.moc"
