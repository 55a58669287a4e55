// Loading a stored bill into the line grid: the rows, totals and amounts after a load equal
// those the cashier saw when typing the same lines, on the sales and the purchase bill; the
// stored bill amount stays on screen until a line or the header discount changes.
#include <QtTest>

#include "billing/frmPurchase.h"
#include "sales_support.h"
#include "session/session.h"

using namespace orbisk;
using namespace sales;

namespace {

// The window name serves twice: test::open gets it to open the form, and the helpers below compare
// it to choose tables, columns and the extra steps a purchase needs. A QCOMPARE or QFETCH of the
// window column therefore works with these exact strings.
const QString kSales = QStringLiteral("frmSales");
const QString kPurchase = QStringLiteral("frmPurchase");

// The callers use the result at once, so the name must belong to a window derived from
// DocumentForm; qobject_cast gives null for any other.
DocumentForm* open_window(const QString& name)
{
    return qobject_cast<DocumentForm*>(test::open(name));
}

// Everything the grid shows: each row's boxes, the totals row, the bill amount and balance.
QStringList shown(DocumentForm* w)
{
    // The result is one flat list, so two windows can be compared with a single QCOMPARE: first a
    // string per row, then name=text for each total, then the bill amount and balance. last_row()
    // is an index, not a count, hence the <= in the loop.
    LineGrid* g = w->grid();
    QStringList out;
    for (int k = 0; k <= g->last_row(); ++k) {
        QStringList row;
        for (int c = 0; c < LineGrid::kColumns; ++c)
            row << g->text(LineGrid::Column(c), k);
        // Joined this way a row splits back into exactly kColumns parts, while a total such as
        // txtTotalProdAmt=75 stays in one part. The typed-against-loaded test relies on that to
        // tell rows from totals.
        out << row.join(QLatin1Char('|'));
    }
    for (const LineGrid::Total& t : g->layout().totals)
        out << t.name + QLatin1Char('=') + child<QLineEdit>(w, t.name)->text();
    // findChild with a null check lets a window without one of these boxes pass; its list then
    // simply lacks that entry.
    for (const char* b : {"txtBillAmt", "txtBal"})
        if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(b)))
            out << QString::fromLatin1(b) + QLatin1Char('=') + e->text();
    return out;
}

// Every box of the grid's rows as the window has it (name, text, shown, enabled, place, list),
// and the names of the boxes its inner frame shows.
QStringList row_boxes(DocumentForm* w)
{
    LineGrid* g = w->grid();
    QStringList out;
    for (int k = 0; k <= g->last_row(); ++k)
        for (int c = 0; c < LineGrid::kColumns; ++c) {
            // A cell of the grid may have no box, and it is then left out instead of being listed
            // as empty.
            QWidget* b = g->box(LineGrid::Column(c), k);
            if (!b)
                continue;
            const QRect r = b->geometry();
            auto* combo = qobject_cast<QComboBox*>(b);
            // isHidden() tells whether the box itself is hidden, whatever the state of its
            // parents. The list count is -1 for a box that is no combo, which keeps it apart from
            // a combo with an empty list, shown as 0.
            out << QStringLiteral("%1|%2|shown %3|enabled %4|%5,%6 %7x%8|list %9")
                       .arg(b->objectName(), g->text(LineGrid::Column(c), k))
                       .arg(!b->isHidden())
                       .arg(b->isEnabled())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(combo ? combo->count() : -1);
        }
    QStringList shown_names;
    for (QWidget* b : g->frame_in_prod->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            shown_names << b->objectName();
    // Child order follows creation and would differ between a new window and one whose rows were
    // taken over, so the names are sorted before they are compared.
    shown_names.sort();
    out << QStringLiteral("shown: ") + shown_names.join(QLatin1Char(' '));
    return out;
}

// Lines as "quantity rate discount% tax%" ("-" for an empty box).
void type_lines(DocumentForm* w, const QStringList& lines)
{
    // Each line is put in through set_text, row by row. Row 0 is there from the start, so add_row
    // is called from the second line on, and before the row's boxes are written. A failing QVERIFY
    // leaves this helper only; the calling test goes on.
    LineGrid* g = w->grid();
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList f = lines[n].split(QLatin1Char(' '));
        // A dash and a field missing at the end of the line both give an empty box, since value(i)
        // returns an empty string past the end. In "1 30.5 - 18" the discount box stays empty and
        // the tax box gets 18.
        auto text = [&f](int i) { return f.value(i) == QLatin1String("-") ? QString() : f.value(i); };
        if (n > 0)
            QVERIFY(g->add_row(n));
        g->set_text(LineGrid::Code, n, QStringLiteral("C%1").arg(n + 1));
        g->set_text(LineGrid::Name, n, QStringLiteral("ITEM %1").arg(n + 1));
        g->set_text(LineGrid::Qty, n, text(0));
        g->set_text(LineGrid::Rate, n, text(1));
        g->set_text(LineGrid::DisPer, n, text(2));
        g->set_text(LineGrid::TaxPer, n, text(3));
    }
}

}  // namespace

// Checks loading from two sides. type_and_save makes a bill through the window and keeps what the
// grid showed, while store_bill writes a bill straight into the tables, with an amount that need
// not fit its lines; load then brings either one back by its key. doc_no_ is never set back, so
// each stored bill gets its own document number even though init empties the database before each
// test and data row.
class TestGridFill : public QObject {
    Q_OBJECT

    int doc_no_ = 0;

    // A bill typed line by line and saved; returns its key and what the grid showed.
    qint64 type_and_save(const QString& window, const QStringList& lines, const QString& discount, QStringList& typed)
    {
        // The steps follow the order a cashier uses: Add, then register and supplier on a
        // purchase, then lines and header discount, then Save. The supplier chosen here has to
        // exist already, which init sees to.
        DocumentForm* w = open_window(window);
        test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
        if (window == kPurchase) {
            test::choose(child<QComboBox>(w, QStringLiteral("cmbPurchaseReg")), QStringLiteral("Purchase Register"));
            test::choose(child<QComboBox>(w, QStringLiteral("cmbSuppName")), QStringLiteral("RAJ TRADERS"));
        }
        type_lines(w, lines);
        if (!discount.isEmpty())
            child<QLineEdit>(w, QStringLiteral("txtHDiscount"))->setText(discount);
        // Taken before the save, so the list holds what typing produced and nothing that saving
        // may change on screen.
        typed = shown(w);
        // Emptied just before Save, so the comparison below sees what the save itself said.
        test::messages().clear();
        test::click(child<QPushButton>(w, QStringLiteral("cmdSave")));
        // QCOMPARE leaves its function with a plain return on failure, which does not compile in
        // one that returns a key; the lambda gives it a void function to leave. A mismatch is
        // still recorded, and the code goes on to read the key. Both windows are expected to show
        // this one text, spelled as it stands.
        [&] { QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Purchase Entry Done succussfully")}); }();
        // An empty or non-numeric box gives 0, which the caller rejects with key > 0. The box has
        // to be read before the windows are closed.
        const qint64 key = child<QLineEdit>(w, QStringLiteral("txtEntryNo"))->text().toLongLong();
        test::close_windows();
        return key;
    }

    DocumentForm* load(const QString& window, qint64 key)
    {
        // Messages are cleared after the window has opened and before the bill is retrieved, so
        // whatever a test finds afterwards comes from the load or from later steps.
        DocumentForm* w = open_window(window);
        test::messages().clear();
        w->RetriveData(QString::number(key));
        return w;
    }

    // A stored bill with the amount given, and lines of quantity x 25 when there are any (items
    // C1, C2, ... or, with another letter, of that letter).
    qint64 store_bill(const QString& window, double amount, const QList<double>& quantities, double advance = 0,
                      const QString& item = QStringLiteral("C"))
    {
        // Writes header and lines without any window, so the amount can contradict the lines on
        // purpose. The advance goes into sales headers only; for a purchase it is ignored.
        const bool sales = window == kSales;
        const QString header = sales ? QStringLiteral("Sales_Header_Tbl") : QStringLiteral("Purchase_Header_Tbl");
        const QString key_column = sales ? QStringLiteral("SalesENum") : QStringLiteral("PurchaseENum");
        QStringList cols{QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("DocNo"),
                         QStringLiteral("BillAmt")};
        // The values stand in the order of the column names above, and both lists grow together in
        // the branches below; a column added to one needs its value at the same place in the
        // other.
        QVariantList vals{QStringLiteral("TOLO"), sales ? QStringLiteral("Sales Register") : QStringLiteral("Purchase Register"),
                          ++doc_no_, amount};
        if (sales) {
            cols << QStringLiteral("CustName") << QStringLiteral("PaymentMode") << QStringLiteral("Advance")
                 << QStringLiteral("Balance");
            // The balance is stored ready worked out: an amount of 99 with an advance of 9 gives
            // 90.
            vals << QStringLiteral("WALK INN") << QStringLiteral("Cash") << advance << amount - advance;
        } else {
            cols << QStringLiteral("SuppName");
            vals << QStringLiteral("RAJ TRADERS");
        }
        const qint64 key = test::insert(header, cols, vals);
        // Quantities {1, 2} become two lines of 25 and 50. The default letter C gives code C1 with
        // name ITEM 1, the letter D gives D1 with D ITEM 1, so two bills can differ in every code
        // and name. An empty list stores a header alone.
        for (int i = 0; i < quantities.size(); ++i)
            test::insert(sales ? QStringLiteral("Sales_Details_Tbl") : QStringLiteral("Purchase_Details_Tbl"),
                         {key_column, QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"), QStringLiteral("ProdName"),
                          QStringLiteral("ProdQty"), QStringLiteral("ProdRate"), QStringLiteral("ProdAmt")},
                         {key, QString::number(i + 1), item + QString::number(i + 1),
                          (item == QLatin1String("C") ? QString() : item + QLatin1Char(' ')) + QStringLiteral("ITEM %1").arg(i + 1),
                          quantities[i], 25.0, quantities[i] * 25});
        return key;
    }

    double stored_amount(const QString& window, qint64 key)
    {
        // Asks the database instead of the window, so it shows what an update really wrote.
        return window == kSales
                   ? test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl where SalesENum = ?"), {key}).toDouble()
                   : test::scalar(QStringLiteral("select BillAmt from Purchase_Header_Tbl where PurchaseENum = ?"), {key})
                         .toDouble();
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        // Runs before each test and each data row. The supplier is added after the reset, which
        // would otherwise remove it, and type_and_save picks it in the purchase window.
        test::reset_database();
        test::sign_in();
        test::add_supplier(QStringLiteral("RAJ TRADERS"));
    }
    // QtTest calls this after a failed test too, so no window is carried into the next one.
    void cleanup() { test::close_windows(); }

    void a_loaded_bill_shows_what_was_typed_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("discount");
        // Covers both percentages, one of them alone, neither, and fractions such as 1.25 x 19.99
        // less 2%, where rounding in the load would show.
        const QStringList mixed{"2 50 10 5", "1 30.5 - 18", "3 0.1 7.5 12.5", "1.25 19.99 2 -", "4 12 - -"};
        QStringList many;
        // The formulas spread empty, zero and filled percentages over the rows. Row 0 is "1 10 -
        // -", row 1 is "2 11.5 1 6", and row 7 is "4 20.5 0 8", with a typed zero discount instead
        // of an empty one.
        for (int i = 0; i < 30; ++i)
            many << QStringLiteral("%1 %2 %3 %4").arg(1 + i % 4).arg(10 + i * 1.5).arg(i % 3 ? QString::number(i % 7) : "-")
                        .arg(i % 2 ? QString::number(5 + i % 4) : "-");
        for (const QString& window : {kSales, kPurchase}) {
            const QByteArray w = window.toLatin1();
            QTest::newRow((w + ": one plain line").constData()) << window << QStringList{"2 50 - -"} << QString();
            QTest::newRow((w + ": discount and tax").constData()) << window << QStringList{"2 50 10 5"} << QString();
            QTest::newRow((w + ": mixed lines").constData()) << window << mixed << QString();
            QTest::newRow((w + ": thirty lines, scrolled").constData()) << window << many << QString();
        }
        // The header discount is tried on the sales window alone, so it stands outside the loop
        // over both windows.
        QTest::newRow("frmSales: header discount") << kSales << mixed << QStringLiteral("5");
    }
    void a_loaded_bill_shows_what_was_typed()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, lines);
        QFETCH(QString, discount);
        QStringList typed;
        const qint64 key = type_and_save(window, lines, discount, typed);
        QVERIFY(key > 0);
        // A percentage left empty is worked out again from the stored values: it shows 0.
        for (QString& row : typed) {
            // Only strings with kColumns parts are grid rows; totals and amounts pass through
            // unchanged. For "2 50 - -" both percentage parts turn from empty to 0 in the expected
            // list, while the loaded window is compared untouched.
            QStringList f = row.split(QLatin1Char('|'));
            if (f.size() == LineGrid::kColumns)
                for (int c : {int(LineGrid::DisPer), int(LineGrid::TaxPer)})
                    if (f[c].isEmpty())
                        f[c] = QStringLiteral("0");
            row = f.join(QLatin1Char('|'));
        }
        DocumentForm* w = load(window, key);
        // Checked before the full comparison, so that a wrong number of rows is reported as such
        // and not as a long list mismatch.
        QCOMPARE(w->grid()->row_count(), int(lines.size()));
        QCOMPARE(shown(w), typed);
    }

    void the_stored_amount_stays_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<double>>("quantities");
        for (const QString& window : {kSales, kPurchase}) {
            QTest::newRow((window.toLatin1() + ": header only").constData()) << window << QList<double>{};
            QTest::newRow((window.toLatin1() + ": with lines").constData()) << window << QList<double>{1, 2};
        }
    }
    void the_stored_amount_stays()
    {
        QFETCH(QString, window);
        QFETCH(QList<double>, quantities);
        // The lines add up to 25 + 50 = 75, far from the stored 99. A load that worked the amount
        // out again would show 75, so 99 can come from the header alone.
        const qint64 key = store_bill(window, 99, quantities, 9);
        DocumentForm* w = load(window, key);
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtBillAmt"))->text(), QStringLiteral("99"));
        // The 75 shows that the lines were read and totalled although the bill amount did not
        // follow them.
        if (!quantities.isEmpty())
            QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtTotalProdAmt"))->text(), QStringLiteral("75"));
        if (window == kSales)
            QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtBal"))->text(), QStringLiteral("90"));
        // Updated unchanged, the bill keeps its amount.
        test::click(child<QPushButton>(w, QStringLiteral("cmdEdit")));
        test::click(child<QPushButton>(w, QStringLiteral("cmdUpdate")));
        QCOMPARE(stored_amount(window, key), 99.0);
    }

    void the_amount_follows_a_changed_line_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sales") << kSales;
        QTest::newRow("purchase") << kPurchase;
    }
    void the_amount_follows_a_changed_line()
    {
        QFETCH(QString, window);
        // Starts from a contradictory amount again, so the 100 below can come only from the lines.
        const qint64 key = store_bill(window, 99, {1, 2});
        DocumentForm* w = load(window, key);
        test::click(child<QPushButton>(w, QStringLiteral("cmdEdit")));
        // Rows count from 0, so this is the second line: its quantity goes from 2 to 3 and the
        // lines become 25 + 75 = 100, which replaces the stored 99.
        test::retype(qty(w, 1), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtBillAmt"))->text(), QStringLiteral("100"));
        test::click(child<QPushButton>(w, QStringLiteral("cmdUpdate")));
        QCOMPARE(stored_amount(window, key), 100.0);
    }

    void the_amount_follows_the_header_discount()
    {
        const qint64 key = store_bill(kSales, 99, {1, 2});
        DocumentForm* w = load(kSales, key);
        child<QLineEdit>(w, QStringLiteral("txtHDiscount"))->setText(QStringLiteral("5"));
        // The discount is an amount, not a percentage: 75 - 5 = 70, where 5% would leave 71.25.
        // The calculation starts from the line total, not from the stored 99, and with no advance
        // the balance is the same 70.
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtBillAmt"))->text(), QStringLiteral("70"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtBal"))->text(), QStringLiteral("70"));
    }

    void a_bill_loaded_over_another_shows_as_in_a_new_window_data()
    {
        QTest::addColumn<QList<double>>("first");
        QTest::addColumn<QList<double>>("second");
        QTest::addColumn<QString>("items");  // of the second bill
        QTest::newRow("longer over shorter") << QList<double>{1, 2} << QList<double>{3, 4, 5, 6, 7} << QStringLiteral("D");
        QTest::newRow("shorter over longer") << QList<double>{1, 2, 3, 4, 5} << QList<double>{6, 7} << QStringLiteral("D");
        QTest::newRow("as long, other items") << QList<double>{1, 2, 3} << QList<double>{4, 5, 6} << QStringLiteral("D");
        // With letter C both bills have the same codes, names and quantities, so here nothing but
        // the document number differs.
        QTest::newRow("the same items again") << QList<double>{1, 2, 3} << QList<double>{1, 2, 3} << QStringLiteral("C");
        QTest::newRow("one line over many") << QList<double>{1, 2, 3, 4} << QList<double>{9} << QStringLiteral("D");
    }

    void a_bill_loaded_over_another_shows_as_in_a_new_window()
    {
        // The rows of the bill shown before are taken over by the next one: each box ends
        // with the text, name, place, state and list a new window gives it.
        QFETCH(QList<double>, first);
        QFETCH(QList<double>, second);
        QFETCH(QString, items);
        // Both bills are stored before any window opens, so the two loads of the second bill read
        // the same data.
        const qint64 before = store_bill(kSales, 1, first);
        const qint64 after = store_bill(kSales, 1, second, 0, items);
        DocumentForm* w = load(kSales, after);
        // This is the reference: the second bill in a window that has shown no other, with texts
        // and box properties in one list.
        const QStringList fresh = shown(w) + row_boxes(w);
        const int fresh_height = w->grid()->inner_height_twips();
        // Closed so that the next load does not begin in a window already holding the second bill.
        test::close_windows();
        w = load(kSales, before);
        // Makes sure the first bill's rows were really there to be taken over.
        QCOMPARE(w->grid()->row_count(), int(first.size()));
        w->RetriveData(QString::number(after));
        QCOMPARE(shown(w) + row_boxes(w), fresh);
        if (second.size() > 1)  // the frame keeps its height until a row is added
            QCOMPARE(w->grid()->inner_height_twips(), fresh_height);
        // Covers the rows the first bill had and the second has not: with five lines and then two,
        // rows 2, 3 and 4. The loop does not run when the second bill is as long or longer.
        // findChild also finds hidden widgets, so hiding a surplus row is not enough to pass; base
        // names the box in the failure.
        for (int k = int(second.size()); k < int(first.size()); ++k)
            for (const char* base : {"txtProdSrNo", "cmbProdCode", "cmbProdName", "txtProdQty", "txtProdAmt"})
                QVERIFY2(!w->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(k)), base);
        QVERIFY(test::messages().texts().isEmpty());
    }

    void rows_loaded_again_start_afresh()
    {
        // A bill of many lines, then one of few: the rows the second bill does not use are gone
        // and the ones it uses show only its own lines.
        const qint64 big = store_bill(kSales, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // One line of 7 x 25 = 175, against the twelve lines of the big bill, whose quantities add
        // up to 78 and so to 78 x 25 = 1950.
        const qint64 small = store_bill(kSales, 1, {7});
        DocumentForm* w = load(kSales, big);
        QCOMPARE(w->grid()->row_count(), 12);
        w->RetriveData(QString::number(small));
        QCOMPARE(w->grid()->row_count(), 1);
        // Row 1 is the first one the small bill does not use; its box must be gone, not just
        // emptied.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("txtProdQty(1)")));
        QCOMPARE(qty(w, 0)->text(), QStringLiteral("7"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtTotalProdAmt"))->text(), QStringLiteral("175"));
        w->RetriveData(QString::number(big));
        QCOMPARE(w->grid()->row_count(), 12);
        QCOMPARE(qty(w, 11)->text(), QStringLiteral("12"));
        // Qt keeps a widget created inside a window already on screen hidden until it is shown, so
        // a row made again has to be shown as well as filled.
        QVERIFY(qty(w, 11)->isVisible());
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txtTotalProdAmt"))->text(), QStringLiteral("1950"));
    }
};

// The class is declared in a source file, so moc's output has to be included after it for the
// Q_OBJECT parts to link.
QTEST_MAIN(TestGridFill)
#include "test_grid_fill.moc"
