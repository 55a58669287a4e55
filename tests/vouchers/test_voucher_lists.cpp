// The receipt and payment lists: what they list, and a voucher found again by a
// double-click and opened in its window, from the voucher window's Retrive button.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QAbstractItemView>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"
#include "ui_driver.h"
#include "vouchers_support.h"

using namespace orbisk;
using namespace vouchers;

// Puts the receipt list and the payment list through the same checks, from what a fresh list shows
// to a voucher picked there, edited and updated. A test first sets k, which holds the names of the
// list, the voucher window and the tables of the side under test; the helpers read it, so it must
// be set before they are called. Because init() resets the database, the row counts in a test
// cover just what that test stored.
class TestVoucherLists : public QObject {
    Q_OBJECT

    Kind k;

    QWidget* open_list() { return test::open(k.list); }
    QAbstractItemView* view(QWidget* list) { return child<QAbstractItemView>(list, QStringLiteral("ListView1")); }
    VoucherForm* voucher_window() { return ui::loaded_window_as<VoucherForm>(k.window); }

private slots:
    void initTestCase() { test::init_test_process_uk(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        arrange_parties();
    }
    void cleanup() { test::close_windows(); }

    // both_kinds() supplies the kind column, so the test that follows runs once for receipts and
    // once for payments.
    void the_list_as_it_opens_data() { both_kinds(); }
    void the_list_as_it_opens()
    {
        QFETCH(QString, kind);
        // QFETCH has declared a local string named kind, which hides the function of that name,
        // hence the qualified call.
        k = vouchers::kind(kind);
        const qint64 a = store(k, {.reg = "Cash Register", .number = 4, .bill = "101", .payment = 3});
        const qint64 b = store(k, {.reg = "Bank Register", .number = 9, .bank = true});
        // Another company's voucher, in the same register as the first, which has to stay out of
        // the list.
        store(k, {.reg = "Cash Register", .number = 5, .company = "XYZ"});
        QWidget* list = open_list();
        const bool receipt = kind == QLatin1String("receipt");
        QCOMPARE(list->windowTitle(), receipt ? QStringLiteral("Dialog Caption") : QStringLiteral("Payment List"));
        // The receipt list is a dialog of its own, the payment list a child of the main window.
        QCOMPARE(list->property(ui::kStandaloneProperty).toBool(), receipt);
        if (receipt) {
            QCOMPARE(list->size(), QSize(ui::px(9855), ui::px(7965)));
            // Equal smallest and largest sizes mean that the dialog cannot be resized.
            QCOMPARE(list->minimumSize(), list->maximumSize());
        }
        QAbstractItemView* v = view(list);
        QCOMPARE(test::headings(v), (QStringList{"Entry No", "Mode", "Voucher No", "Voucher Date", "Bill No"}));
        QCOMPARE(child<QLabel>(list, "lblRegisterName")->text(), QStringLiteral("PO Register"));
        QCOMPARE(child<QPushButton>(list, "cmdView")->text(), QStringLiteral("&View"));
        auto* reg = child<QComboBox>(list, "cmbRegisterName");
        QCOMPARE(reg->count(), 2);
        QCOMPARE(reg->itemText(0), QStringLiteral("Bank Register"));
        // The company's vouchers only; the bill number column stays empty.
        QCOMPARE(test::list_texts(v), (QStringList{QString::number(a), QString::number(b)}));
        QCOMPARE(test::list_texts(v, 1), (QStringList{"Cash Register", "Bank Register"}));
        QCOMPARE(test::list_texts(v, 2), (QStringList{"4", "9"}));
        QCOMPARE(test::list_texts(v, 3), (QStringList{"02/04/2026", "02/04/2026"}));
        // The first voucher was stored with bill 101, so the blank cell is not for want of a bill.
        QCOMPARE(test::list_texts(v, 4), (QStringList{"", ""}));
        // The register box and View change nothing.
        test::choose(reg, "Bank Register");
        test::click(child<QPushButton>(list, "cmdView"));
        // The Cash Register voucher is still listed although Bank Register is chosen, which shows
        // that no filter was applied.
        QCOMPARE(test::list_texts(v), (QStringList{QString::number(a), QString::number(b)}));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void an_empty_list_opens_nothing_data() { both_kinds(); }
    void an_empty_list_opens_nothing()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        // The table is not empty, but its one voucher belongs to XYZ, so the list has no lines.
        store(k, {.company = "XYZ"});
        QWidget* list = open_list();
        QCOMPARE(test::rows_read(view(list)), 0);
        // The point lies near the top of the view, where a first line would be if there were one.
        QTest::mouseDClick(view(list)->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        test::settle();
        QVERIFY(ui::loaded_window(k.list));
        QVERIFY(!voucher_window());
    }

    void retrive_then_a_double_click_opens_the_voucher_data() { both_kinds(); }
    void retrive_then_a_double_click_opens_the_voucher()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        // Takes row 0, so that the double-click below has to pick out the second voucher by its
        // line.
        store(k, {.reg = "Cash Register", .number = 4});
        // An entry key past the range of 16-bit numbers.
        const qint64 key = store(k, {.reg = "Bank Register", .number = 9, .party = k.other_party, .amount = 700,
                                     .narration = "cheque for march", .bank = true, .bill = k.bill_no, .payment = 650,
                                     .key = 70000});
        auto* w = qobject_cast<VoucherForm*>(test::open(k.window));
        test::click(button(w, "cmdRetrive"));
        // The voucher window goes; the list opens.
        QVERIFY(!voucher_window());
        QWidget* list = ui::loaded_window(k.list);
        QVERIFY(list);
        test::dbl_click_row(view(list), 1);
        QVERIFY(!ui::loaded_window(k.list));
        // Looked up afresh: the earlier window went when Retrive was pressed, so the old pointer
        // must not be used.
        w = voucher_window();
        QVERIFY(w);
        QCOMPARE(edit(w, "txtRETrackNo")->text(), QString::number(key));
        QCOMPARE(combo(w, "cmbRegisterName")->currentText(), QStringLiteral("Bank Register"));
        QCOMPARE(edit(w, "txtVoucherNo")->text(), QStringLiteral("9"));
        QCOMPARE(child<QDateEdit>(w, "dtpVoucherDate")->date(), QDate(2026, 4, 2));
        QCOMPARE(combo(w, "cmbCustomerName")->currentText(), k.other_party);
        QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("cheque for march"));
        QCOMPARE(edit(w, "txtBankName")->text(), QStringLiteral("STATE BANK"));
        QCOMPARE(edit(w, "txtBranchName")->text(), QStringLiteral("MAIN ROAD"));
        QCOMPARE(edit(w, "txtChequeNo")->text(), QStringLiteral("000111"));
        // The cheque amount comes from the bank row, which store() filled with the voucher's
        // amount, 700; the 650 below comes from the bill row.
        QCOMPARE(edit(w, "txtChequeAmt")->text(), QStringLiteral("700"));
        QCOMPARE(child<QDateEdit>(w, "dtpChequeDate")->date(), QDate(2026, 4, 1));
        QCOMPARE(combo(w, "cmbBillNo(0)")->currentText(), k.bill_no);
        QCOMPARE(edit(w, "txtNewPayment(0)")->text(), QStringLiteral("650"));
        QCOMPARE(edit(w, "txtReceivedAmt")->text(), QStringLiteral("650"));  // the bill row's payment
        // Browsing, ready for Edit or Delete.
        QCOMPARE(w->mode(), VoucherForm::Mode::Browse);
        QCOMPARE(shown_buttons(w), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdSearch", "cmdRetrive"}));
        QVERIFY(!child(w, "grpHeader")->isEnabled());

        // Edit and Update rewrite that voucher, which keeps one bank and one bill row.
        test::click(button(w, "cmdEdit"));
        test::retype(edit(w, "txtNarration"), "changed");
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{"Data Update Succussfully"});
        QCOMPARE(test::scalar("select Narration from " + k.header + " where RETrackNo = ?", {key}).toString(),
                 QStringLiteral("changed"));
        // The stored amount was 700. Loading put the bill row's payment, 650, into the received
        // amount box, and Update writes what that box shows, even though the narration is the one
        // thing retyped here.
        QCOMPARE(test::scalar("select ReceivedAmount from " + k.header + " where RETrackNo = ?", {key}).toDouble(), 650.0);
        QCOMPARE(count(k.bank, key), 1);
        QCOMPARE(count(k.bill, key), 1);
        // Still the two vouchers stored at the start, so Update changed a row and added none.
        QCOMPARE(count(k.header), 2);
    }
};

QTEST_MAIN(TestVoucherLists)
#include "test_voucher_lists.moc"
