// The receipt and the payment voucher windows, each case run over both: the modes, the
// numbering, the checks, saving in each register, updating, deleting, the bill look-ups,
// and writes the database refuses.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QtTest>

#include "fixture.h"
#include "platform/data/data.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "rows.h"
#include "session/session.h"
#include "ui_driver.h"
#include "vouchers_support.h"

using namespace orbisk;
using namespace vouchers;

namespace {
// The message texts are compared letter for letter with what the windows show, so their spelling
// and blanks, such as the two spaces inside kAskDelete and the one at its end, belong to the
// check.
const QString kSaved = QStringLiteral("Data Saved Succussfully");
const QString kUpdated = QStringLiteral("Data Update Succussfully");
const QString kAskDelete = QStringLiteral("Are you sure  you want to delete Employee ");
const QString kDeleted = QStringLiteral(" Data deleted successfully");
const QString kSelectDelete = QStringLiteral("Select Data  To Delete");
const QString kBadNumber = QStringLiteral("Voucher No must be a whole number from 1 to 2147483647");

// The entries a list box offers, in their order.
QStringList items(QComboBox* b)
{
    QStringList l;
    for (int i = 0; i < b->count(); ++i)
        l << b->itemText(i);
    return l;
}

// Turns a query result into one string per row, with the columns joined by |, so that a test can
// compare a whole row with a literal. Dates and date-times become an ISO date without the time. A
// double is printed with up to six significant digits, so 12.50 reads 12.5, and an amount with
// more digits would be compared in rounded form.
QStringList row_texts(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    for (const auto& r : test::rows(sql, params)) {
        QStringList f;
        for (const QVariant& v : r) {
            // Tested before the types, because a null value can still carry one: a null double
            // would otherwise print as 0 and pass for a stored zero. An empty text is not null and
            // stays empty.
            if (!v.isValid() || v.isNull())
                f << QStringLiteral("NULL");
            else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                f << data::to_date(v).toString(Qt::ISODate);
            else if (v.metaType().id() == QMetaType::Double)
                f << QString::number(v.toDouble());
            else
                f << v.toString();
        }
        out << f.join('|');
    }
    return out;
}
}  // namespace

// Puts the receipt and the payment voucher windows through the same cases, working the controls as
// a cashier would and then reading the header, bank and bill tables to see what was stored. A test
// sets k first, since the window and table names come from it, and then opens the window into w;
// the helpers work on these two. The header's RETrackNo ties the three tables together. Rows,
// windows and refused writes are cleared between tests, so none depends on another.
class TestVouchers : public QObject {
    Q_OBJECT

    Kind k;
    // Set by open_window() and good until the windows are closed; a test that closes them has to
    // open the window again before it uses w.
    VoucherForm* w = nullptr;

    // Messages raised while the window opens are dropped once events have settled, so the message
    // checks of a test begin with its own actions.
    VoucherForm* open_window()
    {
        w = qobject_cast<VoucherForm*>(test::open(k.window));
        test::settle();
        test::messages().clear();
        return w;
    }
    // For tests that store no voucher beforehand. Where one is needed, k has to be set and the
    // rows stored first, and open_window() is then called directly.
    void start(const QString& name)
    {
        k = kind(name);
        open_window();
    }
    // Add, then the entry typed, then Save.
    void save(const Entry& e)
    {
        // Add has to come first: it empties the boxes, enables the frames and brings up Save,
        // which is hidden while browsing.
        test::click(button(w, "cmdAdd"));
        fill(w, e);
        test::click(button(w, "cmdSave"));
    }
    // A stored voucher opened as the list opens it, then Edit.
    void edit_stored(qint64 key)
    {
        // Loading sets the hidden entry key that Update goes by, so Edit without this step would
        // leave nothing to update. Messages are cleared at the end so that a test sees those of
        // its own Update.
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdEdit"));
        test::messages().clear();
    }
    // Number and amount are left unset. A test either gives them or relies on the window, which
    // proposes a number when the register box is left and copies the new payment, here 300, into
    // the received amount.
    Entry full_entry(const QString& reg)
    {
        Entry e;
        e.reg = reg;
        e.party = k.party;
        e.narration = QStringLiteral("first part");
        e.bank_name = QStringLiteral("STATE BANK");
        e.branch = QStringLiteral("MAIN ROAD");
        e.cheque_no = QStringLiteral("004512");
        e.cheque_amt = QStringLiteral("300");
        e.bill = k.bill_no;
        e.payment = QStringLiteral("300");
        return e;
    }
    // The fields come back as register, number, party, received amount, narration and company, for
    // example "Bank Register|5|...". A key without a header row gives an empty list, not an empty
    // string.
    QStringList header_of(qint64 key)
    {
        return row_texts("select RegisterName, VoucherNo, CustomerName, ReceivedAmount, Narration, CompanyCode from " +
                             k.header + " where RETrackNo = ?",
                         {key});
    }
    // Sorted by DetailENum so that a voucher with more than one row would still compare in a fixed
    // order; no bank row gives an empty list.
    QStringList bank_of(qint64 key)
    {
        return row_texts("select BankName, BranchName, ChequeAmount, InstNo, CompanyCode from " + k.bank +
                             " where RETrackNo = ? order by DetailENum",
                         {key});
    }
    QStringList bill_of(qint64 key)
    {
        return row_texts("select BillNo, PaymentAmt, CompanyCode from " + k.bill + " where RETrackNo = ? order by DetailENum",
                         {key});
    }
    // A save leaves no key on screen, so the highest key in the header table stands for the
    // voucher just saved. With an empty table max() is null and the result is 0.
    qint64 newest() { return test::scalar("select max(RETrackNo) from " + k.header).toLongLong(); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        arrange_parties();
    }
    void cleanup()
    {
        test::close_windows();
        // A failed check leaves the test function at once, before it reaches its own allow_all().
        // Lifting the refusals here as well keeps them out of the tests that follow.
        test::allow_all();
    }

    // ------------------------------------------------------------------ the window

    void the_main_window_opens_it_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::newRow("receipt") << "receipt" << "mnuReceiptEntry";
        QTest::newRow("payment") << "payment" << "mnuPaymentEntry";
    }
    void the_main_window_opens_it()
    {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        k = vouchers::kind(kind);
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* a = child<QAction>(mdi, entry);
        QVERIFY(a->isEnabled());
        test::trigger(a);
        w = ui::loaded_window_as<VoucherForm>(k.window);
        QVERIFY(w);
        // A QMdiSubWindow as parent shows that the window opened inside the main window and not as
        // one of its own.
        QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        // The window takes the focus: its Add button, the only way on from a fresh window.
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdAdd"));
        // Choosing the menu entry a second time has to bring back the same window, not open
        // another beside it.
        test::trigger(a);
        QCOMPARE(ui::loaded_window(k.window), static_cast<QWidget*>(w));
    }

    void opens_with_its_captions_data() { both_kinds(); }
    void opens_with_its_captions()
    {
        QFETCH(QString, kind);
        start(kind);
        const bool receipt = kind == QLatin1String("receipt");
        QCOMPARE(w->windowTitle(), receipt ? QStringLiteral("Receipt Entry") : QStringLiteral("Payment"));
        QCOMPARE(child<QLabel>(w, "lblCustomerName")->text(), receipt ? "Customer Name" : "Supplier Name");
        if (receipt) {
            // The receipt window has one fixed size, while the payment window below is expected to
            // fill the space it is given.
            QCOMPARE(w->size(), QSize(ui::px(12780), ui::px(7230)));
            QCOMPARE(w->minimumSize(), w->maximumSize());
        } else {
            // The window may or may not sit in an MDI frame here, as this test opens no main
            // window, so the check asks whichever of the two is the outer one.
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            QVERIFY(sub ? sub->isMaximized() : w->isMaximized());
        }
        QCOMPARE(combo(w, "cmbRegisterName")->count(), 2);
        QCOMPARE(combo(w, "cmbRegisterName")->itemText(0), QStringLiteral("Bank Register"));
        QCOMPARE(combo(w, "cmbRegisterName")->itemText(1), QStringLiteral("Cash Register"));
        // The list has two entries but none is chosen to begin with, so the register has to be
        // picked or typed before a voucher passes the checks.
        QCOMPARE(combo(w, "cmbRegisterName")->currentText(), QString());
        QStringList captions;
        // isVisibleTo(w) asks whether the label would show when its window does, so labels hidden
        // within the window are left out whatever the state of the window itself.
        for (auto* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                captions << l->text();
        for (const char* t : {"Register Name", "VoucherNo", "Voucher Date", "Received Amt", "Narration", "Bank Name",
                              "Branach Name", "Cheque Date", "Cheque No", "Cheque Amt", "Sr. No", "Bill No", "Bill Amount",
                              "New Payment"})
            QVERIFY2(captions.contains(QString::fromLatin1(t)), t);
        // Hidden boxes still take part in the work: txtRETrackNo holds the key of the voucher on
        // show, which Update and Delete go by, and the tests read it even though the cashier
        // cannot see it.
        for (const char* hidden : {"txtRETrackNo", "txtPaidAmount(0)", "txtBalAmount(0)", "txtNewBalance(0)",
                                   "lblHeadNewBalance", "lblPaidAmt", "lblBalAmt"})
            QVERIFY2(!child(w, hidden)->isVisibleTo(w), hidden);
        for (const char* b : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose", "cmdSearch",
                              "cmdRetrive"})
            QVERIFY2(child(w, b)->parentWidget()->objectName() == "Frame4", b);
        QCOMPARE(button(w, "cmdRetrive")->text(), QStringLiteral("&Retrive"));
        QCOMPARE(button(w, "cmdSearch")->text(), QStringLiteral("Sea&rch"));
    }

    void the_modes_data() { both_kinds(); }
    void the_modes()
    {
        QFETCH(QString, kind);
        start(kind);
        // True when the three frames are enabled together. Its opposite would not prove that they
        // are all disabled, which is why the browsing state is checked frame by frame below.
        auto frames_enabled = [this] {
            return child(w, "grpHeader")->isEnabled() && child(w, "grpbankDetails")->isEnabled() &&
                   child(w, "grpInner")->isEnabled();
        };
        const QStringList browse{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdSearch", "cmdRetrive"};
        // Save, Update and Cancel are missing while browsing, and Retrive is offered in the three
        // modes alike.
        QCOMPARE(shown_buttons(w), browse);
        QVERIFY(!child(w, "grpHeader")->isEnabled());
        QVERIFY(!child(w, "grpbankDetails")->isEnabled());
        QVERIFY(!child(w, "grpInner")->isEnabled());
        // grpOuter is not switched off along with the other three.
        QVERIFY(child(w, "grpOuter")->isEnabled());

        test::click(button(w, "cmdAdd"));
        QCOMPARE(shown_buttons(w), (QStringList{"cmdSave", "cmdCancel", "cmdRetrive"}));
        QVERIFY(frames_enabled());
        // Add fills the party box's list with the company's parties in name order.
        QCOMPARE(combo(w, "cmbCustomerName")->count(), 2);
        QCOMPARE(combo(w, "cmbCustomerName")->itemText(0), kind == "receipt" ? "ANITA" : "MEHTA AGENCIES");
        // Add fills the list but chooses nobody, so the party check still has something to catch.
        QCOMPARE(combo(w, "cmbCustomerName")->currentText(), QString());
        test::retype(edit(w, "txtNarration"), "kept");
        test::click(button(w, "cmdCancel"));
        QCOMPARE(shown_buttons(w), browse);
        QVERIFY(!child(w, "grpHeader")->isEnabled());
        QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("kept"));  // Cancel clears nothing

        // Edit can be pressed with no voucher loaded, and it leaves the boxes as they are. Whether
        // there is anything to update is decided later, when Update is pressed.
        test::click(button(w, "cmdEdit"));
        QCOMPARE(shown_buttons(w), (QStringList{"cmdUpdate", "cmdCancel", "cmdRetrive"}));
        QVERIFY(frames_enabled());
        QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("kept"));
        test::click(button(w, "cmdCancel"));
        QCOMPARE(shown_buttons(w), browse);

        // Search does nothing; Delete with nothing on show deletes nothing.
        test::click(button(w, "cmdSearch"));
        QVERIFY(test::messages().seen.isEmpty());
        // The narration typed above is still on show, but there is no entry key, so Delete gives a
        // notice and does not even ask.
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().texts(), QStringList{kSelectDelete});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
    }

    // ------------------------------------------------------------------ numbering

    void the_next_number_per_company_and_register_data() { both_kinds(); }
    void the_next_number_per_company_and_register()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        // The number proposed is the highest one of that company and register plus 1. Cash
        // Register holds 41 and 12, which gives 42 whatever the order of storing; Bank Register
        // holds 7, which gives 8; the 90 of XYZ does not count.
        store(k, {.reg = "Cash Register", .number = 41});
        store(k, {.reg = "Cash Register", .number = 12});
        store(k, {.reg = "Bank Register", .number = 7});
        store(k, {.reg = "Cash Register", .number = 90, .company = "XYZ"});
        store(k, {.reg = "Petty Register", .number = 5, .company = "XYZ"});
        open_window();
        test::click(button(w, "cmdAdd"));
        // The number is proposed when the register box loses the focus, so the focus has to move
        // on before the number is read.
        auto proposed = [this](const QString& reg) {
            test::retype(combo(w, "cmbRegisterName"), reg);
            test::focus(edit(w, "txtVoucherNo"));
            return edit(w, "txtVoucherNo")->text();
        };
        QCOMPARE(proposed("Cash Register"), QStringLiteral("42"));
        QCOMPARE(proposed("Bank Register"), QStringLiteral("8"));
        QCOMPARE(proposed("Petty Register"), QStringLiteral("1"));  // another company's series
        QCOMPARE(proposed("Bank Register "), QStringLiteral("1"));  // a series of its own
        // An empty register still gets a number, 1, since no voucher is stored under an empty
        // name.
        QCOMPARE(proposed(""), QStringLiteral("1"));
        // Each time the box is left, also without a change.
        test::retype(combo(w, "cmbRegisterName"), "Cash Register");
        test::focus(edit(w, "txtVoucherNo"));
        // A number typed by hand does not outlive another visit to the register box: 77 is
        // replaced by 42 on leaving it, though the register itself was not touched.
        test::retype(edit(w, "txtVoucherNo"), "77");
        test::focus(combo(w, "cmbRegisterName"));
        test::focus(edit(w, "txtNarration"));
        QCOMPARE(edit(w, "txtVoucherNo")->text(), QStringLiteral("42"));
    }

    void editing_renumbers_only_a_voucher_moved_to_another_series_data() { both_kinds(); }
    void editing_renumbers_only_a_voucher_moved_to_another_series()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        // The numbers are chosen so that a wrong renumbering shows. The voucher has 3 while its
        // register goes up to 9, so a new number there would be 10 and not 3. Bank Register goes
        // up to 4, so a voucher moved there gets 5.
        const qint64 key = store(k, {.reg = "Cash Register", .number = 3});
        store(k, {.reg = "Cash Register", .number = 9});
        store(k, {.reg = "Bank Register", .number = 4});
        open_window();
        edit_stored(key);
        // A null string, as opposed to an empty one, means that the box is visited and left
        // without a change.
        auto leave_register = [this](const QString& reg) {
            if (!reg.isNull())
                test::retype(combo(w, "cmbRegisterName"), reg);
            else
                test::focus(combo(w, "cmbRegisterName"));
            test::focus(edit(w, "txtNarration"));
            return edit(w, "txtVoucherNo")->text();
        };
        QCOMPARE(leave_register(QString()), QStringLiteral("3"));  // a plain edit keeps its number
        QCOMPARE(leave_register("Bank Register"), QStringLiteral("5"));
        QCOMPARE(leave_register("Cash Register"), QStringLiteral("3"));  // back in its own series
        // Moved to the other register once more, so that Update stores the voucher there and not
        // back where it came from.
        QCOMPARE(leave_register("Bank Register"), QStringLiteral("5"));
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        // section() keeps the first two of the joined fields, the register and the number.
        QCOMPARE(header_of(key).value(0).section('|', 0, 1), QStringLiteral("Bank Register|5"));
        // Stored there now: editing it again keeps 5.
        test::click(button(w, "cmdEdit"));
        // The window has to take Bank Register as the voucher's own series from now on. If it
        // still went by Cash Register, leaving the box would propose the next bank number, 6.
        QCOMPARE(leave_register(QString()), QStringLiteral("5"));
    }

    // ------------------------------------------------------------------ checks

    void checks_in_their_order_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        struct Case {
            const char* name;
            const char *reg, *number, *party, *amount, *message, *focus;
        };
        // The first four cases fill in one more box at a time, so the message shows which check
        // comes first: register, number, party, amount. The last four have the boxes filled and
        // differ in the number alone; 2147483648 is one more than a signed 32-bit integer can
        // hold.
        const Case cases[] = {
            {"all empty", "", "", "", "", "Register Name Can't Be Blank", "cmbRegisterName"},
            {"no number", "Cash Register", "", "", "", "Voucher No Can't Be Blank", "txtVoucherNo"},
            {"no party", "Cash Register", "4", "", "", "Customer Name Can Not Br Blank", "cmbCustomerName"},
            {"no amount", "Cash Register", "4", "ANYONE", "", "Received Amount Can Not Br Blank", "txtReceivedAmt"},
            {"number in words", "Cash Register", "four", "ANYONE", "10", "Voucher No must be a whole number from 1 to 2147483647",
             "txtVoucherNo"},
            {"number with a fraction", "Cash Register", "4.5", "ANYONE", "10",
             "Voucher No must be a whole number from 1 to 2147483647", "txtVoucherNo"},
            {"number zero", "Cash Register", "0", "ANYONE", "10", "Voucher No must be a whole number from 1 to 2147483647",
             "txtVoucherNo"},
            {"number too large", "Cash Register", "2147483648", "ANYONE", "10",
             "Voucher No must be a whole number from 1 to 2147483647", "txtVoucherNo"},
        };
        // Eight cases, for save and update, for two kinds, make 32 rows. The row name is built
        // from the three parts, so a failure says which combination it was.
        for (const char* kind : {"receipt", "payment"})
            for (bool updating : {false, true})
                for (const Case& c : cases)
                    QTest::addRow("%s %s: %s", kind, updating ? "update" : "save", c.name)
                        << kind << updating << c.reg << c.number << c.party << c.amount << c.message << c.focus;
    }
    void checks_in_their_order()
    {
        QFETCH(QString, kind);
        QFETCH(bool, updating);
        QFETCH(QString, reg);
        QFETCH(QString, number);
        QFETCH(QString, party);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        k = vouchers::kind(kind);
        // One voucher is stored in either case. An update works on it, and for a save it is the
        // bystander that must come through unchanged.
        const qint64 key = store(k, {.reg = "Bank Register", .number = 2, .bank = true, .bill = k.bill_no, .payment = 1});
        const QStringList before = header_of(key);
        open_window();
        if (updating)
            edit_stored(key);
        else
            test::click(button(w, "cmdAdd"));
        Entry e{.reg = reg, .number = number, .party = party, .amount = amount};
        fill(w, e);
        // Typed once more after fill(), because leaving the register box proposes a number and a
        // loaded voucher brings its own number and amount. Without this, the cases that need an
        // empty box would not have one.
        test::retype(edit(w, "txtReceivedAmt"), amount);
        test::retype(edit(w, "txtVoucherNo"), number);
        test::messages().clear();
        test::click(button(w, updating ? "cmdUpdate" : "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // The focus goes to the box that the message is about, so the cashier can correct it
        // straight away.
        QCOMPARE(QApplication::focusWidget(), child(w, focus));
        QCOMPARE(count(k.header), 1);
        QCOMPARE(header_of(key), before);
        // A refused check must not end the entry: the mode stays Adding or Editing, and the same
        // button can be pressed again.
        QCOMPARE(w->mode(), updating ? VoucherForm::Mode::Editing : VoucherForm::Mode::Adding);
        QCOMPARE(edit(w, "txtVoucherNo")->text(), number);  // what was typed stays
    }

    void blanks_pass_the_checks_data() { both_kinds(); }
    void blanks_pass_the_checks()
    {
        QFETCH(QString, kind);
        start(kind);
        // The checks look for an empty text, not for one that is empty after trimming, so a single
        // blank passes as register and as party. The number " 6 " is stored as 6, and the amount
        // "abc" passes because it is not empty and is stored as 0.
        save({.reg = " ", .number = " 6 ", .party = " ", .amount = "abc"});
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(header_of(newest()), QStringList{" |6| |0||TOLO"});
    }

    // ------------------------------------------------------------------ saving

    void saves_in_each_register_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<bool>("bank_row");
        for (const char* kind : {"receipt", "payment"}) {
            QTest::addRow("%s bank", kind) << kind << "Bank Register" << true;
            QTest::addRow("%s cash", kind) << kind << "Cash Register" << false;
            // A bank row depends on the register's name. A blank after Bank Register makes no
            // difference to that, whereas small letters do, so "bank register" is saved without
            // one.
            QTest::addRow("%s bank with a blank after", kind) << kind << "Bank Register " << true;
            QTest::addRow("%s bank in small letters", kind) << kind << "bank register" << false;
        }
    }
    void saves_in_each_register()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reg);
        QFETCH(bool, bank_row);
        k = vouchers::kind(kind);
        // A voucher of the same number already stored: the new rows belong to the new voucher.
        const qint64 old = store(k, {.reg = reg, .number = 1});
        open_window();
        Entry e = full_entry(reg);
        e.number = QStringLiteral("1");
        // Differs from the payment of 300, so the header shows that it took the received amount
        // box and not the bill row. 12.50 is read back as 12.5.
        e.amount = QStringLiteral("12.50");
        save(e);
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        const qint64 key = newest();
        QVERIFY(key != old);
        QCOMPARE(header_of(key), QStringList{reg + "|1|" + k.party + "|12.5|first part|TOLO"});
        // The entry gives no date, so the window's own starting date, today, is expected.
        QCOMPARE(row_texts("select VoucherDate from " + k.header + " where RETrackNo = ?", {key}),
                 QStringList{QDate::currentDate().toString(Qt::ISODate)});
        // The bank boxes are filled in for the other registers too, so the empty list shows that
        // they are left unsaved there.
        QCOMPARE(bank_of(key), bank_row ? QStringList{"STATE BANK|MAIN ROAD|300|004512|TOLO"} : QStringList{});
        QCOMPARE(bill_of(key), QStringList{k.bill_no + "|300|TOLO"});
        // Both vouchers have the number 1, so rows tied to the voucher number could land on the
        // old one. They have to follow RETrackNo, and the old voucher must still own none.
        QCOMPARE(count(k.bank, old) + count(k.bill, old), 0);
        // Browsing again, what was saved still on show, and no entry key set by a save.
        QCOMPARE(w->mode(), VoucherForm::Mode::Browse);
        QCOMPARE(combo(w, "cmbRegisterName")->currentText(), reg);
        QCOMPARE(edit(w, "txtRETrackNo")->text(), QString());
        test::messages().clear();
        // The saved voucher is still on show, but without a key Delete treats the window as having
        // nothing to delete. The voucher has to be loaded through the list first.
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().texts(), QStringList{kSelectDelete});
    }

    void no_bill_row_without_a_bill_number_data() { both_kinds(); }
    void no_bill_row_without_a_bill_number()
    {
        QFETCH(QString, kind);
        start(kind);
        Entry e = full_entry("Cash Register");
        // Three blanks count as no bill number, unlike the single blank that passes as a register.
        // The payment of 300 typed beside it is then not stored in a bill row.
        e.bill = QStringLiteral("   ");
        e.amount = QStringLiteral("40");
        save(e);
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(count(k.header), 1);
        // The bank count is 0 as well, since the voucher is in Cash Register although its bank
        // boxes are filled.
        QCOMPARE(count(k.bill) + count(k.bank), 0);
    }

    void amounts_stored_as_their_text_stands_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (const char* kind : {"receipt", "payment"}) {
            // An empty box is stored as null and not as 0. Otherwise the number at the start of
            // the text counts: 75abc gives 75, and abc, which has none, gives 0.
            QTest::addRow("%s empty", kind) << kind << "" << "NULL";
            QTest::addRow("%s a number", kind) << kind << "12.50" << "12.5";
            QTest::addRow("%s a number and letters", kind) << kind << "75abc" << "75";
            QTest::addRow("%s letters", kind) << kind << "abc" << "0";
        }
    }
    void amounts_stored_as_their_text_stands()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        start(kind);
        Entry e = full_entry("Bank Register");
        // The same text goes into the cheque amount and the new payment, so one run covers the
        // bank row and the bill row.
        e.cheque_amt = typed;
        e.payment = typed;
        // Given separately because the received amount follows the new payment. With an empty
        // payment it could end up empty too, and the save would stop at the check for a blank
        // amount.
        e.amount = QStringLiteral("10");
        save(e);
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        const qint64 key = newest();
        QCOMPARE(bank_of(key), QStringList{"STATE BANK|MAIN ROAD|" + stored + "|004512|TOLO"});
        QCOMPARE(bill_of(key), QStringList{k.bill_no + "|" + stored + "|TOLO"});
    }

    void typed_register_and_party_are_stored_as_typed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("party");
        QTest::addColumn<bool>("bank_row");
        // The short texts are beginnings of list entries, such as Bank for Bank Register and ra
        // for RAVI KUMAR or RAJ TRADERS. A box that completes or corrects what is typed would turn
        // them into those entries, and the comparison would fail.
        for (const char* kind : {"receipt", "payment"}) {
            QTest::addRow("%s Bank", kind) << kind << "Bank" << "ra" << false;
            QTest::addRow("%s Cash", kind) << kind << "Cash" << "RA" << false;
            QTest::addRow("%s bank in small letters", kind) << kind << "bank" << "me" << false;
            QTest::addRow("%s Bank Register typed whole", kind) << kind << "Bank Register" << "an" << true;
        }
    }
    void typed_register_and_party_are_stored_as_typed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reg);
        QFETCH(QString, party);
        QFETCH(bool, bank_row);
        start(kind);
        test::click(button(w, "cmdAdd"));
        // The lists still offer their entries.
        QCOMPARE(items(combo(w, "cmbRegisterName")), (QStringList{"Bank Register", "Cash Register"}));
        QCOMPARE(items(combo(w, "cmbCustomerName")).size(), 2);
        // Typed letter by letter, then left as a cashier leaves them.
        test::type(combo(w, "cmbRegisterName"), reg);
        test::focus(edit(w, "txtVoucherNo"));
        QCOMPARE(combo(w, "cmbRegisterName")->currentText(), reg);
        test::type(combo(w, "cmbCustomerName"), party);
        test::focus(edit(w, "txtNarration"));
        QCOMPARE(combo(w, "cmbCustomerName")->currentText(), party);
        Entry e = full_entry(QString());
        // Null strings make fill() pass over these boxes, so the register and the party typed
        // above reach Save as they stand.
        e.reg = QString();
        e.party = QString();
        e.bill = QString();
        e.amount = QStringLiteral("40");
        fill(w, e);
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        const qint64 key = newest();
        // The number 1 was proposed when the register box was left, as no voucher is stored under
        // that name yet.
        QCOMPARE(header_of(key), QStringList{reg + "|1|" + party + "|40|first part|TOLO"});
        // Bank alone does not count as Bank Register and gets no bank row; the full name does,
        // even when it was typed and not chosen from the list.
        QCOMPARE(count(k.bank, key), bank_row ? 1 : 0);
    }

    void an_amount_beyond_a_number_is_refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        for (const char* kind : {"receipt", "payment"}) {
            QTest::addRow("%s received amount", kind) << kind << "txtReceivedAmt" << "The Received Amt is too large to be stored";
            QTest::addRow("%s cheque amount", kind) << kind << "txtChequeAmt" << "The Cheque Amt is too large to be stored";
            QTest::addRow("%s new payment", kind) << kind << "txtNewPayment(0)" << "The New Payment is too large to be stored";
        }
    }
    void an_amount_beyond_a_number_is_refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, message);
        // A double ends near 1.8e308, so a 1 with 400 zeros and 2e400 are both out of its reach.
        // The second also has a word after the number, which shows that the limit holds for mixed
        // text, where the number at the start is what counts.
        for (const QString& huge : {QStringLiteral("1") + QString(400, QLatin1Char('0')), QStringLiteral("2e400 cash")}) {
            start(kind);
            Entry e = full_entry("Bank Register");
            e.amount = QStringLiteral("10");
            // An ordinary voucher is saved first. It is what the update step edits, and it is the
            // measure for the check that nothing changed.
            save(e);
            QCOMPARE(test::messages().texts(), QStringList{kSaved});
            const qint64 key = newest();
            // A new voucher and the stored one edited, each with the amount too large.
            for (const char* step : {"save", "update"}) {
                test::messages().clear();
                if (QLatin1String(step) == QLatin1String("save")) {
                    test::click(button(w, "cmdAdd"));
                    fill(w, e);
                } else {
                    edit_stored(key);
                }
                test::retype(child<QLineEdit>(w, box), huge);
                // For the cheque amount, the received amount is set to a plain 10, so that the
                // cheque is the one thing wrong. In the other two cases it is left alone: it is
                // either the box under test or follows the new payment, and there the message
                // still has to name the new payment.
                if (box != QLatin1String("txtReceivedAmt") && box != QLatin1String("txtNewPayment(0)"))
                    test::retype(edit(w, "txtReceivedAmt"), "10");
                test::click(button(w, QLatin1String(step) == QLatin1String("save") ? "cmdSave" : "cmdUpdate"));
                QCOMPARE(test::messages().texts(), QStringList{message});
                QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
                QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, box));
                // The window is still adding or editing, and the text that was refused stays in
                // its box for the cashier to correct.
                QVERIFY(w->mode() != VoucherForm::Mode::Browse);
                QCOMPARE(child<QLineEdit>(w, box)->text(), huge);
                // Nothing stored: the one voucher, as it was saved.
                QCOMPARE(count(k.header), 1);
                QCOMPARE(header_of(key), QStringList{"Bank Register|1|" + k.party + "|10|first part|TOLO"});
                QCOMPARE(bank_of(key), QStringList{"STATE BANK|MAIN ROAD|300|004512|TOLO"});
                QCOMPARE(bill_of(key), QStringList{k.bill_no + "|300|TOLO"});
                // Cancel returns to browsing, where the update step finds the Edit button that it
                // presses next.
                test::click(button(w, "cmdCancel"));
            }
            // The second text runs within the same test function, and init() is not called between
            // the two. The reset is therefore repeated here, in the order of init(), or the
            // voucher from the first round would upset the counts.
            test::close_windows();
            test::reset_database();
            test::sign_in();
            arrange_parties();
        }
    }

    // ------------------------------------------------------------------ the bill row

    void the_received_amount_follows_the_new_payment_data() { both_kinds(); }
    void the_received_amount_follows_the_new_payment()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        // The amount, 500, and the payment, 300, differ, so that loading shows which of them ends
        // up in the received amount box.
        const qint64 key = store(k, {.amount = 500, .bill = k.bill_no, .payment = 300});
        const qint64 plain = store(k, {.number = 2, .amount = 80});
        open_window();
        test::click(button(w, "cmdAdd"));
        test::type(edit(w, "txtNewPayment(0)"), "500");
        QCOMPARE(edit(w, "txtReceivedAmt")->text(), QStringLiteral("500"));
        // An amount typed by hand holds until the payment is next changed; 750 then replaces the
        // 450.
        test::retype(edit(w, "txtReceivedAmt"), "450");
        test::retype(edit(w, "txtNewPayment(0)"), "750");
        QCOMPARE(edit(w, "txtReceivedAmt")->text(), QStringLiteral("750"));
        // Loading: the bill row's payment shows in the received amount box.
        test::click(button(w, "cmdCancel"));
        w->RetriveData(QString::number(key));
        QCOMPARE(edit(w, "txtNewPayment(0)")->text(), QStringLiteral("300"));
        QCOMPARE(edit(w, "txtReceivedAmt")->text(), QStringLiteral("300"));
        // A voucher without a bill row shows its own amount and no bill.
        w->RetriveData(QString::number(plain));
        QCOMPARE(edit(w, "txtReceivedAmt")->text(), QStringLiteral("80"));
        QCOMPARE(combo(w, "cmbBillNo(0)")->currentText(), QString());
        QCOMPARE(edit(w, "txtNewPayment(0)")->text(), QString());
        // Add empties everything.
        test::click(button(w, "cmdAdd"));
        QCOMPARE(edit(w, "txtReceivedAmt")->text(), QString());
        QCOMPARE(edit(w, "txtRETrackNo")->text(), QString());
    }

    void the_party_box_refills_the_bill_list_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QStringList>("bills");
        QTest::newRow("receipt") << "receipt" << "RAVI KUMAR" << QStringList{"101", "102"};
        // The customer's name is matched without regard to capital letters, so a name typed in
        // small letters still finds the bills.
        QTest::newRow("receipt, small letters") << "receipt" << "ravi kumar" << QStringList{"101", "102"};
        QTest::newRow("receipt, no bills") << "receipt" << "ELSEWHERE" << QStringList{};
        // A supplier's bill numbers in the order of the purchase bills' DocNo.
        QTest::newRow("payment") << "payment" << "RAJ TRADERS" << QStringList{"Z-1", "101", "INV-7"};
        QTest::newRow("payment, other company's") << "payment" << "FAR AWAY" << QStringList{};
    }
    void the_party_box_refills_the_bill_list()
    {
        QFETCH(QString, kind);
        QFETCH(QString, party);
        QFETCH(QStringList, bills);
        start(kind);
        test::click(button(w, "cmdAdd"));
        // Text already in the bill box has to go as well when the party changes, since it may
        // belong to another party's bill; the last check expects the box to be empty.
        test::type(combo(w, "cmbBillNo(0)"), "typed before");
        test::retype(combo(w, "cmbCustomerName"), party);
        // The bill list is refilled when the party box is left, not while the name is being typed,
        // so the focus has to move on before the list is read.
        test::focus(edit(w, "txtNarration"));
        QComboBox* list = combo(w, "cmbBillNo(0)");
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        QCOMPARE(items, bills);
        QCOMPARE(list->currentText(), QString());
    }

    void the_bill_box_looks_the_amount_up_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("amount");
        QTest::newRow("receipt") << "receipt" << "RAVI KUMAR" << "101" << "500";
        QTest::newRow("receipt, blanks around") << "receipt" << "RAVI KUMAR" << " 102 " << "250";
        // For a receipt the bill number alone decides: ANITA is chosen, yet 101 gives the 500 of
        // the bill listed under RAVI KUMAR.
        QTest::newRow("receipt, any customer's") << "receipt" << "ANITA" << "101" << "500";
        // "kept" is the text the test types into the amount box beforehand. A look-up that finds
        // nothing has to leave it standing, neither emptied nor set to 0.
        QTest::newRow("receipt, no such bill") << "receipt" << "RAVI KUMAR" << "555" << "kept";
        QTest::newRow("receipt, not a number") << "receipt" << "RAVI KUMAR" << "101a" << "kept";
        QTest::newRow("receipt, a fraction") << "receipt" << "RAVI KUMAR" << "101.5" << "kept";
        QTest::newRow("receipt, too large") << "receipt" << "RAVI KUMAR" << "99999999999" << "kept";
        // A receipt's bill number is compared as a whole number, so 7.0, 07 and " 7.00 " all mean
        // bill 7 and give 70. A real fraction such as 101.5 or a trailing letter as in 101a finds
        // nothing.
        QTest::newRow("receipt, 7.0 is bill 7") << "receipt" << "RAVI KUMAR" << "7.0" << "70";
        QTest::newRow("receipt, 07 is bill 7") << "receipt" << "RAVI KUMAR" << "07" << "70";
        QTest::newRow("receipt, 7.00 with blanks") << "receipt" << "RAVI KUMAR" << " 7.00 " << "70";
        // For a payment the supplier counts too: bill 101 is 800 for RAJ TRADERS and 650 for MEHTA
        // AGENCIES.
        QTest::newRow("payment") << "payment" << "RAJ TRADERS" << "101" << "800";
        QTest::newRow("payment, the other supplier's 101") << "payment" << "MEHTA AGENCIES" << "101" << "650";
        // A supplier's bill number is a text, compared without regard to capital letters, so inv-7
        // finds INV-7.
        QTest::newRow("payment, text") << "payment" << "RAJ TRADERS" << "inv-7" << "120";
        QTest::newRow("payment, not his bill") << "payment" << "MEHTA AGENCIES" << "INV-7" << "kept";
        QTest::newRow("payment, no such bill") << "payment" << "RAJ TRADERS" << "555" << "kept";
    }
    void the_bill_box_looks_the_amount_up()
    {
        QFETCH(QString, kind);
        QFETCH(QString, party);
        QFETCH(QString, bill);
        QFETCH(QString, amount);
        // Bill 7, of a customer of its own.
        test::add_row("Sales_Header_Tbl", {{"CompanyCode", "TOLO"}, {"RegisterName", "Sales Register"}, {"DocNo", 7},
                                           {"CustName", "WALK INN"}, {"BillAmt", 70.0}});
        start(kind);
        test::click(button(w, "cmdAdd"));
        test::retype(combo(w, "cmbCustomerName"), party);
        test::focus(edit(w, "txtNarration"));
        test::type(edit(w, "txtBillAmount(0)"), "kept");
        test::type(combo(w, "cmbBillNo(0)"), bill);
        // Leaving the bill box starts the look-up, so the amount is read after the focus has
        // moved.
        test::focus(edit(w, "txtNewPayment(0)"));
        QCOMPARE(edit(w, "txtBillAmount(0)")->text(), amount);
        QVERIFY(test::messages().seen.isEmpty());
    }

    void a_key_without_its_voucher_loads_nothing_data() { both_kinds(); }
    void a_key_without_its_voucher_loads_nothing()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        const qint64 shown = store(k, {.number = 4, .bill = "SHOWN", .payment = 7});
        // A voucher deleted at another workstation, its bill row left behind.
        const qint64 gone = store(k, {.number = 5, .bill = "LEFT", .payment = 3});
        // The header row alone is deleted, so a load that went to the bill table by key would
        // still find the bill LEFT and show it.
        test::execute("delete from " + k.header + " where RETrackNo = ?", {gone});
        open_window();
        w->RetriveData(QString::number(shown));
        test::messages().clear();
        // The header has to be found before the screen is touched. If the key or some of the boxes
        // changed first, the window would show one voucher under the key of another, and the next
        // Delete or Update would hit the wrong rows.
        w->RetriveData(QString::number(gone));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Data Not Found")});
        // The voucher on show stays, with its own key: Delete and Update act on it alone.
        QCOMPARE(edit(w, "txtRETrackNo")->text(), QString::number(shown));
        QCOMPARE(edit(w, "txtVoucherNo")->text(), QStringLiteral("4"));
        QCOMPARE(combo(w, "cmbBillNo(0)")->currentText(), QStringLiteral("SHOWN"));
        // A failed load does not tidy up either: the bill row left behind is still there.
        QCOMPARE(bill_of(gone), QStringList{"LEFT|3|TOLO"});
    }

    // ------------------------------------------------------------------ updating

    void update_rewrites_the_voucher_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("had_rows");
        for (const char* kind : {"receipt", "payment"}) {
            QTest::addRow("%s with a bank and a bill row", kind) << kind << true;
            // Without the two rows there is nothing for Update to change, so it has to add them;
            // the other case changes rows that exist. The result expected is the same for both.
            QTest::addRow("%s without them", kind) << kind << false;
        }
    }
    void update_rewrites_the_voucher()
    {
        QFETCH(QString, kind);
        QFETCH(bool, had_rows);
        k = vouchers::kind(kind);
        const qint64 key = store(k, {.reg = had_rows ? "Bank Register" : "Cash Register", .number = 2, .bank = had_rows,
                                     .bill = had_rows ? QStringLiteral("OLD") : QString(), .payment = 1});
        // A second voucher with its own bank and bill row, which shows whether Update keeps to the
        // key it was given.
        const qint64 other = store(k, {.number = 3, .bank = true, .bill = "OTHER", .payment = 9});
        open_window();
        edit_stored(key);
        Entry e = full_entry("Bank Register");
        e.party = k.other_party;
        e.amount = QStringLiteral("275");
        e.bank_name = QStringLiteral("CITY BANK");
        fill(w, e);
        // A voucher that was in Bank Register already keeps its 2. One that comes from Cash
        // Register takes the next bank number, which is 1, as no other voucher is stored in that
        // register.
        QCOMPARE(edit(w, "txtVoucherNo")->text(), had_rows ? QStringLiteral("2") : QStringLiteral("1"));
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(w->mode(), VoucherForm::Mode::Browse);
        QCOMPARE(header_of(key), QStringList{"Bank Register|" + QString(had_rows ? "2" : "1") + "|" + k.other_party +
                                             "|275|first part|TOLO"});
        QCOMPARE(bank_of(key), QStringList{"CITY BANK|MAIN ROAD|300|004512|TOLO"});
        QCOMPARE(bill_of(key), QStringList{k.bill_no + "|300|TOLO"});
        QCOMPARE(bill_of(other), QStringList{"OTHER|9|TOLO"});
        QCOMPARE(count(k.bank, other), 1);
    }

    void update_to_cash_keeps_the_bank_row_data() { both_kinds(); }
    void update_to_cash_keeps_the_bank_row()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        const qint64 key = store(k, {.reg = "Bank Register", .bank = true, .bill = "77", .payment = 5});
        open_window();
        edit_stored(key);
        test::retype(combo(w, "cmbRegisterName"), "Cash Register");
        test::focus(edit(w, "txtNarration"));
        // With the bill number emptied and the register at cash, Update writes neither a bill row
        // nor a bank row. It does not delete the ones already stored, so both come back unchanged
        // below.
        test::retype(combo(w, "cmbBillNo(0)"), "");
        test::retype(edit(w, "txtReceivedAmt"), "5");
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        // 500 and 000111 are the values store() wrote, so the bank row has not been rewritten by
        // the update.
        QCOMPARE(bank_of(key), QStringList{"STATE BANK|MAIN ROAD|500|000111|TOLO"});
        QCOMPARE(bill_of(key), QStringList{"77|5|TOLO"});
        // The window is closed and opened again so that the bank name seen below is read from the
        // database and not left over in its box.
        test::close_windows();
        open_window();
        w->RetriveData(QString::number(key));
        QCOMPARE(combo(w, "cmbRegisterName")->currentText(), QStringLiteral("Cash Register"));
        QCOMPARE(edit(w, "txtBankName")->text(), QStringLiteral("STATE BANK"));
    }

    void update_without_a_stored_voucher_writes_nothing_data() { both_kinds(); }
    void update_without_a_stored_voucher_writes_nothing()
    {
        QFETCH(QString, kind);
        start(kind);
        Entry e = full_entry("Bank Register");
        e.amount = QStringLiteral("10");
        save(e);
        const qint64 key = newest();
        const QStringList stored = header_of(key);
        // A save leaves no entry key in the window, so Edit opens the boxes of a voucher that
        // Update cannot name. Update has to say so and leave the three tables as they are,
        // although the right voucher is on show.
        test::click(button(w, "cmdEdit"));
        test::retype(edit(w, "txtNarration"), "changed");
        test::messages().clear();
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().contains("nothing was updated"));
        QCOMPARE(header_of(key), stored);
        QCOMPARE(count(k.header), 1);
        QCOMPARE(count(k.bank), 1);
        QCOMPARE(count(k.bill), 1);
        // The window stays in Editing with the changed text, so the typing is not lost with the
        // refusal.
        QCOMPARE(w->mode(), VoucherForm::Mode::Editing);
        QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("changed"));
    }

    void update_of_a_vanished_voucher_writes_nothing_data() { both_kinds(); }
    void update_of_a_vanished_voucher_writes_nothing()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        const qint64 key = store(k, {.reg = "Bank Register", .bank = true, .bill = "1", .payment = 1});
        open_window();
        edit_stored(key);
        // The rows are deleted after the window has loaded the key, as would happen if someone
        // else removed the voucher while it was being edited.
        for (const QString& t : {k.header, k.bank, k.bill})
            test::execute("delete from " + t);
        test::retype(edit(w, "txtNarration"), "changed");
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().contains("no longer stored"));
        // Adding up the three counts shows that Update did not put a bank or bill row back for a
        // header that it could no longer find.
        QCOMPARE(count(k.header) + count(k.bank) + count(k.bill), 0);
        QCOMPARE(w->mode(), VoucherForm::Mode::Editing);
    }

    // ------------------------------------------------------------------ deleting

    void delete_removes_the_voucher_and_its_rows_data() { both_kinds(); }
    void delete_removes_the_voucher_and_its_rows()
    {
        QFETCH(QString, kind);
        k = vouchers::kind(kind);
        const qint64 key = store(k, {.reg = "Bank Register", .bank = true, .bill = "101", .payment = 5});
        // A second voucher in the same register, whose three rows have to survive the deletion of
        // the first.
        const qint64 other = store(k, {.reg = "Bank Register", .number = 2, .bank = true, .bill = "102", .payment = 6});
        open_window();
        w->RetriveData(QString::number(key));
        // No: nothing happens.
        test::messages().answer(false);
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().texts(), QStringList{kAskDelete});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Question);
        QCOMPARE(count(k.header, key), 1);
        test::messages().clear();
        test::messages().answer(true);
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().texts(), (QStringList{kAskDelete, kDeleted}));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(count(k.header, key) + count(k.bank, key) + count(k.bill, key), 0);
        // One header, one bank and one bill row of the other voucher make 3.
        QCOMPARE(count(k.header, other) + count(k.bank, other) + count(k.bill, other), 3);
        // The window is emptied and stays browsing.
        QCOMPARE(edit(w, "txtRETrackNo")->text(), QString());
        QCOMPARE(combo(w, "cmbRegisterName")->currentText(), QString());
        QCOMPARE(edit(w, "txtBankName")->text(), QString());
        QCOMPARE(w->mode(), VoucherForm::Mode::Browse);
        test::messages().clear();
        // Emptying the window also cleared the key, so a second press cannot delete anything and
        // gives the notice for an empty window.
        test::click(button(w, "cmdDelete"));
        QCOMPARE(test::messages().texts(), QStringList{kSelectDelete});
    }

    // ------------------------------------------------------------------ refused writes

    void a_refused_write_stores_nothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("table");  // header, bank or bill
        QTest::addColumn<QString>("op");
        for (const char* kind : {"receipt", "payment"}) {
            QTest::addRow("%s save, header", kind) << kind << "save" << "header" << "insert";
            // Refusing a row beside the header shows that a voucher is written as a whole: a
            // header that had already gone in must be taken back when its bill row is refused.
            QTest::addRow("%s save, bill row", kind) << kind << "save" << "bill" << "insert";
            QTest::addRow("%s update, header", kind) << kind << "update" << "header" << "update";
            // The operation refused is an update, which the window meets because it changes the
            // stored bank row in place. Code that deleted the row and inserted a new one would not
            // run into this refusal.
            QTest::addRow("%s update, bank row", kind) << kind << "update" << "bank" << "update";
            QTest::addRow("%s update, bill row", kind) << kind << "update" << "bill" << "update";
            QTest::addRow("%s delete, bill row", kind) << kind << "delete" << "bill" << "delete";
        }
    }
    void a_refused_write_stores_nothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(QString, table);
        QFETCH(QString, op);
        k = vouchers::kind(kind);
        const qint64 key = store(k, {.reg = "Bank Register", .bank = true, .bill = "OLD", .payment = 1});
        // Taken before anything is refused, so that the rows can be compared field by field once
        // the attempt is over.
        const QStringList header = header_of(key), bank = bank_of(key), bill = bill_of(key);
        test::refuse(table == "header" ? k.header : table == "bank" ? k.bank : k.bill, op);
        open_window();
        Entry e = full_entry("Bank Register");
        e.amount = QStringLiteral("10");
        if (action == "save") {
            test::click(button(w, "cmdAdd"));
            fill(w, e);
            test::click(button(w, "cmdSave"));
        } else if (action == "update") {
            edit_stored(key);
            fill(w, e);
            test::click(button(w, "cmdUpdate"));
        } else {
            w->RetriveData(QString::number(key));
            // Delete asks first, so the question has to be answered with yes or the refused write
            // would not be reached.
            test::messages().answer(true);
            test::click(button(w, "cmdDelete"));
        }
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QVERIFY2(test::messages().last().contains(action == "save" ? "not saved" : action == "update" ? "not updated"
                                                                                                      : "not deleted"),
                 qPrintable(test::messages().last()));
        // Looks through the whole list of messages and not just the last, so a report of success
        // given before the failure is caught as well.
        QVERIFY(!test::messages().texts().contains(kSaved));
        QVERIFY(!test::messages().texts().contains(kUpdated));
        QVERIFY(!test::messages().texts().contains(kDeleted));
        // Lifted at this point so that the second Save further down can go through.
        test::allow_all();
        QCOMPARE(count(k.header), 1);
        QCOMPARE(header_of(key), header);
        QCOMPARE(bank_of(key), bank);
        QCOMPARE(bill_of(key), bill);
        // Counts over the whole table. A failed save could leave rows under a new key, which the
        // comparisons for the old key would not show.
        QCOMPARE(count(k.bank), 1);
        QCOMPARE(count(k.bill), 1);
        // The entry stays on screen as it was.
        if (action == "save") {
            QCOMPARE(w->mode(), VoucherForm::Mode::Adding);
            QCOMPARE(edit(w, "txtBankName")->text(), QStringLiteral("STATE BANK"));
            QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("first part"));
            // Once the database takes it again, the same Save stores it.
            test::messages().clear();
            // Pressed again without retyping, which works because the mode and the boxes were
            // kept. Two headers are expected afterwards, the one stored at the start and this one.
            test::click(button(w, "cmdSave"));
            QCOMPARE(test::messages().texts(), QStringList{kSaved});
            QCOMPARE(count(k.header), 2);
        } else if (action == "update") {
            QCOMPARE(w->mode(), VoucherForm::Mode::Editing);
            QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("first part"));
        } else {
            QCOMPARE(edit(w, "txtRETrackNo")->text(), QString::number(key));
        }
    }

    // Another till holds the table (PostgreSQL) or the database (SQLite) longer than a save
    // waits, or the server ends the session: the window says so as every other window does,
    // nothing is stored, the entry stays, and a later Save stores it once.
    void an_outage_keeps_the_voucher_on_screen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lost");
        for (const char* kind : {"receipt", "payment"}) {
            QTest::addRow("%s, busy", kind) << kind << false;
            QTest::addRow("%s, connection lost", kind) << kind << true;
        }
    }
    void an_outage_keeps_the_voucher_on_screen()
    {
        QFETCH(QString, kind);
        QFETCH(bool, lost);
        if (lost && !test::is_postgres())
            QSKIP("an embedded database has no server connection to lose");
        start(kind);
        test::click(button(w, "cmdAdd"));
        // No received amount is given; the payment of 300 fills that box, so the entry passes the
        // checks and the save gets as far as the database.
        fill(w, full_entry("Bank Register"));
        test::messages().clear();
        if (lost) {
            // Asked over the application's own connection, because the process number needed is
            // that of the session the window saves through. The tests' helpers then end that
            // session and must go on working themselves, as they do the counting below.
            const qint64 pid = db_connection->scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
            test::scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            // The server takes a moment to end a session, so the test waits until the process is
            // no longer listed. A save sent before that might still get through.
            QTRY_VERIFY(test::scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid}).toInt() == 0);
            test::click(button(w, "cmdSave"));
        } else {
            // Opened on the tests' connection and held to the end of this block, so the lock is in
            // place while Save is tried. Leaving the block ends the transaction, which is what
            // allows the second Save to succeed.
            data::Transaction other(test::db());
            // In PostgreSQL an exclusive table lock keeps other sessions from writing to the
            // header table but lets them read it. SQLite allows one writer for the whole database,
            // so an insert not yet committed is enough there, even into a table that the voucher
            // does not use.
            if (test::is_postgres())
                test::execute(QStringLiteral("lock table %1 in exclusive mode").arg(k.header));
            else
                test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("OTHER TILL")});
            test::click(button(w, "cmdSave"));
        }
        // One message and no more, whichever of the voucher's statements met the trouble.
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().contains(lost ? QStringLiteral("The connection to the database was lost")
                                                       : QStringLiteral("The database is busy")),
                 qPrintable(test::messages().last()));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        // The three tables are counted separately, so a header stored without its rows, or the
        // other way round, would show.
        QCOMPARE(count(k.header), 0);
        QCOMPARE(count(k.bank), 0);
        QCOMPARE(count(k.bill), 0);
        QCOMPARE(w->mode(), VoucherForm::Mode::Adding);
        QCOMPARE(edit(w, "txtBankName")->text(), QStringLiteral("STATE BANK"));
        QCOMPARE(edit(w, "txtNarration")->text(), QStringLiteral("first part"));
        test::messages().clear();
        // Nothing is reopened or typed again in between. After a lost connection this second Save
        // therefore has to get a working one by itself.
        test::click(button(w, "cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(count(k.header), 1);
        QCOMPARE(count(k.bill), 1);
    }
};

// Supplies main() together with the QApplication that the windows need. The .moc include below
// must stay, since the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestVouchers)
#include "test_vouchers.moc"
