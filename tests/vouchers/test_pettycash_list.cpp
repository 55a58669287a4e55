// The petty-cash list (its register filter, the hand-over of an entry by double-click) and
// the petty-cash voucher print.
#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "lists.h"
#include "pdf.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/twips.h"
#include "test_pettycash_support.h"
#include "vouchers/Dialog_PettyCashRetrive.h"
#include "vouchers/frmCryPettyCash.h"

using namespace orbisk;
using namespace pettycash;

// Drives the petty-cash list and the voucher print through simulated clicks, then compares what
// the controls show, what the report holds and what reaches a PDF file with rows stored
// beforehand. Before a test, init() gives it a fresh database, a signed-in session and the source
// reports; afterwards cleanup() removes the print hook and closes the windows. Windows are looked
// up by name at the moment of use, because the list closes when it hands an entry over, and a null
// result is how a test sees that it has gone.
class TestPettyCashList : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    QWidget* list_window() { return ui::loaded_window(QStringLiteral("Dialog_PettyCashRetrive")); }
    QWidget* open_list() { return test::open(QStringLiteral("Dialog_PettyCashRetrive")); }
    QTreeView* view(QWidget* l) { return child<QTreeView>(l, QStringLiteral("ListView1")); }
    frmCryPettyCash* print_window() { return ui::loaded_window_as<frmCryPettyCash>(QStringLiteral("frmCryPettyCash")); }
    frmPettyCash* open_entry_window()
    {
        return qobject_cast<frmPettyCash*>(test::open_at_rest(QStringLiteral("frmPettyCash")));
    }
    // Starts from Entry's defaults, so the company stays TOLO and the key stays unset, which
    // leaves the database to number the row when it is stored.
    Entry voucher(int doc_no, double amount, const QString& narration)
    {
        Entry e;
        e.reg = kPayment;
        e.doc_no = doc_no;
        e.amount = amount;
        e.cash_to_from = QStringLiteral("RAVI KUMAR");
        e.ledger = QStringLiteral("OFFICE EXPENSES");
        e.narration = narration;
        e.date = QDate(2026, 3, 5);
        return e;
    }
    // Loads the entry through the list, as the cashier does, and presses Print.
    void print_through_the_list(frmPettyCash* w, int row)
    {
        // Retrive opens the list, so list_window() can be asked for after this click and not
        // before. The double-click loads the row, counted from 0, into w, which is still open, and
        // Print then acts on the entry just loaded.
        test::click(w->cmdRetrive);
        test::dbl_click_row(view(list_window()), row);
        test::click(w->cmdPrint);
    }

private slots:
    // The dates expected below are day first: 5 March 2026 has to read 05/03/2026 in the list and
    // in the printed voucher.
    void initTestCase() { test::init_test_process_uk(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::use_source_reports();
    }
    void cleanup()
    {
        // The hook set by the print test captures that test's locals by reference, so it has to be
        // replaced by an empty one before another test can print.
        report::set_print_dialog_hook({});
        test::close_windows();
    }

    void the_list_as_it_opens()
    {
        Entry e = voucher(7, 250.5, QStringLiteral("tea"));
        const qint64 k = store(e);
        store(kReceipt, 3, 10.0, QStringLiteral("ZZZ"));  // another company's
        QWidget* l = open_list();
        QCOMPARE(l->windowTitle(), QStringLiteral("Petty Cash"));
        QCOMPARE(child<QLabel>(l, QStringLiteral("Label1"))->text(), QStringLiteral("PO Register"));
        auto* reg = child<QComboBox>(l, QStringLiteral("cmbRegister"));
        QVERIFY(!reg->isEditable());
        QCOMPARE(reg->count(), 2);
        QCOMPARE(reg->itemText(0), QStringLiteral("Cash In"));
        QCOMPARE(reg->itemText(1), QStringLiteral("Cash Out"));
        QCOMPARE(child<QPushButton>(l, QStringLiteral("cmdView"))->text(), QStringLiteral("&View"));
        QCOMPARE(child<QPushButton>(l, QStringLiteral("cmdShowAll"))->text(), QStringLiteral("Show &All"));
        QCOMPARE(test::headings(view(l)),
                 (QStringList{"Entry No", "Doc No", "Register", "Date", "Amount", "Description", "Ledger"}));
        // A single line is expected although two entries are stored, since the list keeps to the
        // company signed in, TOLO.
        QCOMPARE(test::list_texts(view(l)), QStringList{QString::number(k)});
        QStringList line;
        for (int i = 0; i < 7; ++i)
            line << test::cell_text(view(l), 0, i);
        // The amount cell shows the bare number, 250.5 and not 250.50. The column headed
        // Description holds the entry's CashToFrom, RAVI KUMAR; its narration, tea, has no column
        // here.
        QCOMPARE(line, (QStringList{QString::number(k), "7", kPayment, "05/03/2026", "250.5", "RAVI KUMAR", "OFFICE EXPENSES"}));
        QCOMPARE(QApplication::focusWidget(), view(l));
    }

    void the_register_filter_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("listed");  // Doc No of the lines, top to bottom
        QTest::newRow("cash in: the receipts") << "Cash In" << QStringList{"1", "2"};
        QTest::newRow("cash out: the payments") << "Cash Out" << QStringList{"7"};
        // An empty choice makes the test leave the register box alone. View then lists the entries
        // whose register is an empty string, here Doc No 4, and not the whole company.
        QTest::newRow("no choice: saved without a register") << "" << QStringList{"4"};
    }
    void the_register_filter()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, listed);
        // The lines are expected in the order of storing, 1, 7, 2, 4, and not sorted by Doc No.
        // Doc No 9 belongs to ZZZ and must be missing before the filter, under it and after Show
        // All.
        store(kReceipt, 1);
        store(kPayment, 7);
        store(kReceipt, 9, 100.0, QStringLiteral("ZZZ"));
        store(kReceipt, 2);
        store(QString(""), 4);
        QWidget* l = open_list();
        QCOMPARE(test::list_texts(view(l), 1), (QStringList{"1", "7", "2", "4"}));
        auto* reg = child<QComboBox>(l, QStringLiteral("cmbRegister"));
        if (!choice.isEmpty())
            test::choose(reg, choice);
        test::click(child<QPushButton>(l, QStringLiteral("cmdView")));
        QCOMPARE(test::list_texts(view(l), 1), listed);
        QVERIFY(test::messages().seen.isEmpty());
        // Show All lists every entry of the company again.
        test::click(child<QPushButton>(l, QStringLiteral("cmdShowAll")));
        QCOMPARE(test::list_texts(view(l), 1), (QStringList{"1", "7", "2", "4"}));
    }

    void double_click_hands_the_entry_over_data()
    {
        QTest::addColumn<QVariant>("key");
        // An invalid QVariant leaves Entry::key unset, so the database gives the number. The other
        // row stores 40000 as the key itself, past 32767, where a signed 16-bit number ends.
        QTest::newRow("a small key") << QVariant();
        QTest::newRow("past 16 bits") << QVariant(40000);
    }
    // Whatever its mode, the petty-cash window takes the entry; the list closes.
    void double_click_hands_the_entry_over()
    {
        QFETCH(QVariant, key);
        store(kReceipt, 1);
        Entry e = voucher(8, 75.0, QStringLiteral("courier"));
        e.key = key;
        const qint64 k = store(e);
        frmPettyCash* w = open_entry_window();
        // Puts the window into Adding before the list is opened, so that the last check can show
        // that loading an entry leaves the mode as it was.
        test::click(w->cmdAdd);
        test::click(w->cmdRetrive);
        QVERIFY(ui::loaded_window(QStringLiteral("frmPettyCash")));  // it stays open
        QWidget* l = list_window();
        QVERIFY(l);
        // Row 1 is the courier voucher; row 0 is the receipt stored before it.
        test::dbl_click_row(view(l), 1);
        QVERIFY(!list_window());
        QCOMPARE(window(), w);
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(w->lblPCEnum->text(), QString::number(k));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("8"));
        QCOMPARE(w->txtNarration->toPlainText(), QStringLiteral("courier"));
        QCOMPARE(w->mode(), EntryMode::Adding);
    }

    void the_list_opens_the_entry_window_when_it_is_closed()
    {
        const qint64 k = store(voucher(8, 75.0, QStringLiteral("courier")));
        QWidget* l = open_list();
        // Aimed 5 pixels above the bottom edge of the viewport, well below the single line, so the
        // click meets no entry.
        QTest::mouseDClick(view(l)->viewport(), Qt::LeftButton, {}, QPoint(5, view(l)->viewport()->height() - 5));
        test::settle();
        QVERIFY(list_window());  // a double-click beside the lines opens nothing
        QVERIFY(!window());
        test::dbl_click_row(view(l), 0);
        QVERIFY(!list_window());
        QVERIFY(window());
        QCOMPARE(window()->lblPCEnum->text(), QString::number(k));
        // A window that the list had to open by itself is left in Browse, whereas one that was
        // already adding stays in Adding.
        QCOMPARE(window()->mode(), EntryMode::Browse);
    }

    void double_click_on_an_empty_list_does_nothing()
    {
        QWidget* l = open_list();
        QTest::mouseDClick(view(l)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        test::settle();
        QVERIFY(list_window());
        QVERIFY(!window());
    }

    void print_shows_the_voucher_and_prints_it()
    {
        test::set_shop_profile({{QStringLiteral("Companyname"), QStringLiteral("ANNAPURNA CAFE")},
                                {QStringLiteral("CompanyAddress"), QStringLiteral("12 Station Road")},
                                {QStringLiteral("PhoneNo"), QStringLiteral("0712 555 0199")}});
        // Two vouchers are stored so that the print can be seen to pick one: row 1 is the second,
        // and the narration of the first must be missing from the PDF.
        store(voucher(3, 10.0, QStringLiteral("first voucher")));
        const qint64 k = store(voucher(1234, 250.75, QStringLiteral("milk for the kitchen")));
        // The main window has to be open first, because the print window is expected inside one of
        // its QMdiSubWindow frames, which parentWidget() returns below.
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QVERIFY(mdi);
        frmPettyCash* w = open_entry_window();
        print_through_the_list(w, 1);
        frmCryPettyCash* p = print_window();
        QVERIFY(p);
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(p->windowTitle(), QStringLiteral("Petty Cash Voucher - Print"));
        auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        report::ReportViewer* viewer = p->CrystalActiveXReportViewer1;
        QCOMPARE(viewer->objectName(), QStringLiteral("CrystalActiveXReportViewer1"));
        QCOMPARE(viewer->zoom_percent(), 75);
        QCOMPARE(viewer->page_count(), 1);
        auto rpt = viewer->report_source();
        // The report parameter carries the entry key k, not the Doc No 1234, so two entries with
        // the same Doc No would still print apart.
        QCOMPARE(rpt->parameter_fields().get_item_by_name(QStringLiteral("PCENum")).current_value().toDouble(), double(k));

        // The viewer's Print, into a PDF file.
        const QString file = tmp.filePath(QStringLiteral("voucher.pdf"));
        // Takes the place of the print dialog, which would otherwise wait for someone to answer
        // it. It points the printer at the PDF file, and returning true lets the print go ahead.
        report::set_print_dialog_hook([&](QPrinter& printer, int, int, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        test::trigger(viewer->actPrint);
        QVERIFY(test::messages().seen.isEmpty());
        const QString text = test::pdf_text(file);
        for (const char* s : {"ANNAPURNA CAFE", "12 Station Road", "0712 555 0199", "Petty Cash Voucher", "Cash Payment", "1234", "05/03/2026",
                              "OFFICE EXPENSES", "RAVI KUMAR", "250.75", "milk for the kitchen"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QVERIFY(!text.contains(QStringLiteral("first voucher")));

        // Print again: the same window shows the other entry.
        print_through_the_list(w, 0);
        // The open print window is used again, so p and viewer stay good and the report source is
        // what changes. The texts are therefore read from a newly fetched report_source(), not
        // from rpt.
        QCOMPARE(print_window(), p);
        const QStringList texts = viewer->report_source()->page_texts();
        QVERIFY(texts.contains(QStringLiteral("first voucher")));
        QVERIFY(!texts.contains(QStringLiteral("milk for the kitchen")));
    }

    // Fixed margins under and beside the viewer; every resize sets its zoom back to 100.
    void resizing_the_print_window()
    {
        store(voucher(5, 20.0, QStringLiteral("stamps")));
        QVERIFY(test::open_as<QMainWindow>(QStringLiteral("MDIForm1")));
        frmPettyCash* w = open_entry_window();
        print_through_the_list(w, 0);
        frmCryPettyCash* p = print_window();
        QVERIFY(p);
        report::ReportViewer* viewer = p->CrystalActiveXReportViewer1;
        QCOMPARE(viewer->zoom_percent(), 75);
        auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        QVERIFY(sub);
        // The frame opens maximized, so it is put back to normal before it is given a size of its
        // own.
        sub->showNormal();
        sub->resize(900, 700);
        // Lets the resize events through; zoom and geometry read before this could still be the
        // old ones.
        test::settle();
        QCOMPARE(viewer->zoom_percent(), 100);
        // The margin is measured from the viewer's own top left corner: window height less the
        // viewer's y less 1200 twips, turned into pixels by ui::px. The width follows the same sum
        // with 1500.
        QCOMPARE(viewer->height(), p->height() - (viewer->y() + ui::px(1200)));
        QCOMPARE(viewer->width(), p->width() - (viewer->x() + ui::px(1500)));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPettyCashList)
#include "test_pettycash_list.moc"
