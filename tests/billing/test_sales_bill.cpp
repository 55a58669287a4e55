// The sales bill window: numbering, save, update, delete and retrieval, every check message,
// and the whole-bill guarantees (one transaction, the key of the row just inserted, unique
// numbers, nothing of one bill leaking into the next).
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>

#include "documents.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "sales_support.h"
#include "session/session.h"

using namespace orbisk;
using namespace sales;
using Mode = DocumentForm::Mode;
using test::count;

namespace {

// The register the window picks on Add. Bills stored under it share one run of numbers, so tests
// that need an unrelated bill pass another name, such as "Old Register".
const QString kReg = QStringLiteral("Sales Register");

// A stored bill as another workstation (or the table-order window) writes it.
qint64 store_header(int doc_no, const QString& company = QStringLiteral("TOLO"), const QString& reg = kReg)
{
    // Returns the new row's key, which the tests use as SalesENum for lines and queries. Discount,
    // Advance, Balance, ChallanNo and the remark are not written here, so a test that needs them
    // runs an update afterwards. The bill date is fixed to the second, which lets retrieval be
    // checked exactly, and BillAmt stays 0 whatever lines are added later.
    return test::insert(QStringLiteral("Sales_Header_Tbl"),
                        {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), QStringLiteral("CustName"),
                         QStringLiteral("DocNo"), QStringLiteral("BillDate"), QStringLiteral("PaymentMode"),
                         QStringLiteral("BillAmt")},
                        {company, reg, QStringLiteral("WALK INN"), doc_no,
                         QDateTime(QDate(2026, 5, 4), QTime(13, 45, 10)), QStringLiteral("Cash"), 0.0});
}

// Adds one line under the header with this key. The amount is quantity times rate, less discount,
// plus tax: 2 x 50 - 10 + 4.5 = 94.5. An empty code also gives an empty name, which is how tests
// make a line without an item. The header's BillAmt is not touched, so a test that compares totals
// must set it itself.
void store_line(qint64 key, const QString& sr, const QString& code, double q, double r, double dv = 0, double tv = 0)
{
    test::insert(QStringLiteral("Sales_Details_Tbl"),
                 {QStringLiteral("SalesENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"),
                  QStringLiteral("ProdName"), QStringLiteral("ProdQty"), QStringLiteral("ProdRate"),
                  QStringLiteral("ProdDisVal"), QStringLiteral("ProdTaxVal"), QStringLiteral("ProdAmt"),
                  QStringLiteral("Narration")},
                 {key, sr, code, code.isEmpty() ? QString() : QStringLiteral("ITEM ") + code, q, r, dv, tv,
                  q * r - dv + tv, QString()});
}

// Lists the visible buttons by object name, which stands for the window's mode in most checks.
// isVisible() is also false when a parent is hidden, so the window itself must be on screen for
// the result to mean anything.
QStringList shown_buttons(QWidget* w)
{
    QStringList out;
    // The result follows this order, not the order on the window. The expected lists below are
    // compared as whole lists, so a button added here must go into them at the same position.
    for (const char* b : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose",
                          "cmdRetrive", "cmdDirectPrint", "cmdPrint"})
        if (button(w, b)->isVisible())
            out << QString::fromLatin1(b);
    return out;
}

// The buttons of the three modes, in the order shown_buttons() reports them. Adding and editing
// differ in one button, cmdSave against cmdUpdate, so these lists also tell which of the two
// actions the window offers.
const QStringList kBrowse = {"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive", "cmdDirectPrint", "cmdPrint"};
const QStringList kAdding = {"cmdSave", "cmdCancel", "cmdClose"};
const QStringList kEditing = {"cmdUpdate", "cmdCancel", "cmdClose"};

}  // namespace

// Qt Test runs the private slots as test functions and calls init() and cleanup() around each one,
// and around each row of a data table. The plain private methods are helpers and are not run as
// tests. The pointer w is set by init() and belongs to the window opened there; a test that closes
// that window must assign w again before using it.
class TestSalesBill : public QObject {
    Q_OBJECT

    frmSales* w = nullptr;

    void add()
    {
        // The message list is emptied after the click, so a test can compare texts() with exactly
        // the messages its own steps cause. A test that cares about messages from Add itself has
        // to click the button directly, as the database failure test does.
        test::click(button(w, "cmdAdd"));
        test::messages().clear();
    }
    // A bill of three lines: two by barcode, one by name.
    void type_three_lines()
    {
        // With the prices from init() the amounts are 2 x 25 = 50, 1 x 30.5 = 30.5 and 4 x 6 = 24,
        // together 104.5. The last argument of type_line makes the second line go in by item name,
        // so its code must come from the look-up.
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        type_line(w, 1, QStringLiteral("MILK"), QStringLiteral("1"), true);
        type_line(w, 2, QStringLiteral("8903"), QStringLiteral("4"));
    }
    void save()
    {
        test::click(button(w, "cmdSave"));
    }
    // Reads the lines of one bill in the order of their own key, not of the serial number, which
    // is stored as text. Callers index the columns by position: 0 is the serial, 1 the code, 2 the
    // name, 3 the quantity, 4 the rate and 5 the amount.
    QList<QVariantList> lines_of(qint64 key)
    {
        return test::rows(QStringLiteral("select ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, ProdAmt from "
                                         "Sales_Details_Tbl where SalesENum = ? order by DetailENum"),
                          {key});
    }
    // Makes statements on the details table fail while the header table still works, which is the
    // case where half a bill could be left behind. Call it in pairs, and rename back before the
    // first QCOMPARE or QVERIFY: a failed check returns from the test at once and would leave the
    // table under the other name.
    void rename_details(bool away)
    {
        if (away)
            test::execute(QStringLiteral("alter table Sales_Details_Tbl rename to Sales_Details_Away"));
        else
            test::execute(QStringLiteral("alter table Sales_Details_Away rename to Sales_Details_Tbl"));
    }

private slots:
    // Runs once, before the first test; the setup that has to be fresh for each test is in init().
    void initTestCase() { test::init_test_process(); }
    // Runs before each test and each data row, so no test sees bills stored by another, and
    // numbering starts at 1 unless the test stores headers first.
    void init()
    {
        test::reset_database();
        test::sign_in();
        // These three prices, 25, 30.5 and 6, are behind the expected totals of bills typed into
        // the window. The items are stored before the window opens.
        add_item(QStringLiteral("8901"), QStringLiteral("BREAD"), 25);
        add_item(QStringLiteral("8902"), QStringLiteral("MILK"), 30.5);
        add_item(QStringLiteral("8903"), QStringLiteral("EGGS"), 6);
        w = sales::open();
    }
    // Qt Test calls this after a failed test too, so a window left in the middle of a bill does
    // not reach the next test.
    void cleanup() { test::close_windows(); }

    // ------------------------------------------------------------------ opening and modes

    void opens_in_browse_mode()
    {
        // These captions are compared literally, with the ampersand that marks the keyboard
        // shortcut, so changing a caption or its shortcut letter fails here.
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(shown_buttons(w), kBrowse);
        // In browse mode the entry frames are disabled as a whole, so header and line boxes cannot
        // be typed into until Add or Edit.
        QVERIFY(!child(w, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(!child(w, QStringLiteral("frame_out_prod"))->isEnabled());
        QCOMPARE(button(w, "cmdDirectPrint")->text(), QStringLiteral("&Print"));
        QCOMPARE(button(w, "cmdPrint")->text(), QStringLiteral("Print Pre&view"));
        QCOMPARE(button(w, "cmdClose")->text(), QStringLiteral("C&lose"));
        QCOMPARE(box(w, "txtProdSrNo", 0)->text(), QStringLiteral("1"));
        // These boxes are hidden but still in use: later tests read the bill's key from
        // txtEntryNo, and the discount, advance and balance from their boxes. QVERIFY2 prints the
        // name of the box that turned out visible.
        for (const char* hidden : {"txtEntryNo", "txtHDiscount", "txtAdvance", "txtBal", "txtBillN0", "txtChallanNo"})
            QVERIFY2(!edit(w, hidden)->isVisible(), hidden);
    }

    void without_a_bill_data()
    {
        // Each row clicks one button while no bill is loaded. The icon travels as an int, so the
        // enum needs no metatype declaration for QFETCH.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("edit") << "cmdEdit" << "Select Data  To Edit" << int(ui::Icon::Information);
        QTest::newRow("delete") << "cmdDelete" << "Select Data  To Delete" << int(ui::Icon::Information);
        QTest::newRow("print") << "cmdDirectPrint" << "Please Retrive Date To Print Invoice" << int(ui::Icon::None);
        QTest::newRow("preview") << "cmdPrint" << "Please Retrive Date To Print Invoice" << int(ui::Icon::None);
    }
    void without_a_bill()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // The sales:: qualifier is needed because the fetched string named button hides the helper
        // function of the same name.
        test::click(sales::button(w, button.toLatin1().constData()));
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(int(test::messages().last_icon()), icon);
        // The refusal must not change the mode: Edit without a bill leaves the browse buttons in
        // place.
        QCOMPARE(shown_buttons(w), kBrowse);
    }

    void add_starts_a_counter_bill()
    {
        add();
        QCOMPARE(shown_buttons(w), kAdding);
        QCOMPARE(w->mode(), Mode::Adding);
        QCOMPARE(w->cmbSalesReg->currentText(), kReg);
        // One entry in the list means the register is settled without a choice by the cashier.
        QCOMPARE(w->cmbSalesReg->count(), 1);
        QCOMPARE(w->cmbCustName->currentText(), QStringLiteral("CounterSales"));
        QCOMPARE(w->cmbPaymentMode->currentText(), QStringLiteral("Cash"));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("1"));
        // The cursor waits in the code box of the first row, so a barcode can be scanned straight
        // after Add.
        QVERIFY(code(w, 0)->hasFocus());
        QVERIFY(child(w, QStringLiteral("Frame1"))->isEnabled());
    }

    void add_proposes_the_next_number_of_the_register()
    {
        // Numbers 1 to 7 in one register, the odd ones for TOLO and the even ones for OTHER.
        for (int n = 1; n <= 7; ++n)
            store_header(n, n % 2 ? QStringLiteral("TOLO") : QStringLiteral("OTHER"));
        // Bill 7 becomes an open table order. It must still count: skipping it would propose 7, a
        // number already taken.
        test::execute(QStringLiteral("update Sales_Header_Tbl set SONo = 'T1', TableStatus = 'Open' where DocNo = 7"));
        // Number 50 belongs to another register. If numbering ran across registers the proposal
        // would be 51 instead of 7 + 1 = 8.
        store_header(50, QStringLiteral("TOLO"), QStringLiteral("Old Register"));
        add();
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("8"));
    }

    void register_exit_renumbers_only_a_new_bill()
    {
        // Bill 4 makes 5 the proposed number for the new bill.
        store_header(4);
        add();
        test::retype(w->txtDocNo, QStringLiteral("20"));
        // Entering the register box and moving on to the customer fires its exit handling, which
        // replaces the typed 20 with the next free number, 5.
        test::focus(w->cmbSalesReg);
        test::focus(w->cmbCustName);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("5"));
        // Editing a stored bill keeps its number.
        const qint64 key = store_header(2);
        // The window is still adding at this point. Cancel ends that and also blanks the header,
        // so the bill has to be loaded a second time before Edit has something to work on.
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdCancel"));
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdEdit"));
        QCOMPARE(w->mode(), Mode::Editing);
        // The same exit as before, now while editing. The highest stored number is 4, so a
        // renumbering would show 5 instead of the bill's own 2.
        test::focus(w->cmbSalesReg);
        test::focus(w->cmbCustName);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("2"));
    }

    // ------------------------------------------------------------------ save

    void a_cashiers_bill_is_stored()
    {
        add();
        // Taken before the lines are typed, so the stored date is compared with the moment the
        // bill was started and not with the moment of saving.
        const QDateTime billed = w->DtpBillDate->dateTime();
        QVERIFY(billed.time() != QTime(0, 0));
        type_three_lines();
        // 50 + 30.5 + 24 from the three typed lines, shown without a trailing zero.
        QCOMPARE(w->txtBillAmt->text(), QStringLiteral("104.5"));
        save();
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Purchase Entry Done succussfully")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(shown_buttons(w), kBrowse);
        QCOMPARE(w->mode(), Mode::Browse);
        // The key is read from the table first and then compared with the hidden entry box, which
        // proves that the window took over the key of the stored row.
        const qint64 key = test::scalar(QStringLiteral("select SalesENum from Sales_Header_Tbl")).toLongLong();
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(key));
        const auto h = test::rows(QStringLiteral("select CompanyCode, RegisterName, CustName, DocNo, BillAmt, PaymentMode, "
                                                 "ChallanNo, BillNo, SalesRemark, Balance, Advance, Discount, BillDate, "
                                                 "SalesEDate, ChallanDate from Sales_Header_Tbl"));
        // Checked before indexing: with no row, h[0] below would be out of range.
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0][0].toString(), QStringLiteral("TOLO"));
        QCOMPARE(h[0][1].toString(), kReg);
        QCOMPARE(h[0][2].toString(), QStringLiteral("CounterSales"));
        QCOMPARE(h[0][3].toInt(), 1);
        QCOMPARE(h[0][4].toDouble(), 104.5);
        QCOMPARE(h[0][5].toString(), QStringLiteral("Cash"));
        // Challan number, bill number and remark were left blank. toString() gives an empty string
        // for both null and empty text, so this accepts either form in the table.
        QCOMPARE(h[0][6].toString(), QString());
        QCOMPARE(h[0][7].toString(), QString());
        QCOMPARE(h[0][8].toString(), QString());
        QCOMPARE(h[0][9].toDouble(), 104.5);  // balance: nothing paid
        QCOMPARE(h[0][10].toDouble(), 0.0);
        QCOMPARE(h[0][11].toDouble(), 0.0);
        // The bill date keeps its time of day; the entry and delivery dates are today's.
        QCOMPARE(data::to_datetime(h[0][12]).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 billed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Compared by day alone; a time stored along with either date plays no part.
        QCOMPARE(data::to_date(h[0][13]), QDate::currentDate());
        QCOMPARE(data::to_date(h[0][14]), QDate::currentDate());
        const auto l = lines_of(key);
        QCOMPARE(l.size(), 3);
        // The serial is expected as text and the quantities and amounts as doubles. The second
        // line was typed by name, so its code 8902 shows that the look-up filled it in.
        QCOMPARE(l[0], (QVariantList{"1", "8901", "BREAD", 2.0, 25.0, 50.0}));
        QCOMPARE(l[1], (QVariantList{"2", "8902", "MILK", 1.0, 30.5, 30.5}));
        QCOMPARE(l[2], (QVariantList{"3", "8903", "EGGS", 4.0, 6.0, 24.0}));
        QCOMPARE(w->grid()->row_count(), 4);  // the empty row the last quantity added is not stored
    }

    void save_checks_in_order_data()
    {
        // The rows stand in the order in which Save is expected to check the boxes. The last
        // column names the box that must have the focus after the refusal.
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        QTest::newRow("number") << "txtDocNo" << "Document Number Can Not Blank" << int(ui::Icon::Information) << "txtDocNo";
        QTest::newRow("payment mode") << "cmbPaymentMode" << "Select Payment Mode" << int(ui::Icon::None) << "cmbPaymentMode";
        QTest::newRow("register") << "cmbSalesReg" << "Select Purchase Register" << int(ui::Icon::None) << "cmbSalesReg";
        QTest::newRow("customer") << "cmbCustName" << "Select Customer" << int(ui::Icon::None) << "cmbCustName";
    }
    void save_checks_in_order()
    {
        QFETCH(QString, blank);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        add();
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("1"));
        // Blank the box under test and every box checked after it.
        const QStringList order = {"txtDocNo", "cmbPaymentMode", "cmbSalesReg", "cmbCustName"};
        // Blanking the later boxes as well is what proves the order. In the payment mode row the
        // number stays filled while payment mode, register and customer are all blank, and the one
        // message must be about the payment mode.
        for (int i = order.indexOf(blank); i < order.size(); ++i) {
            // The boxes are emptied in different ways: the customer is free text in an editable
            // combo box, while the other two combo boxes are emptied by selecting no entry.
            if (order[i] == "txtDocNo")
                w->txtDocNo->clear();
            else if (order[i] == "cmbCustName")
                w->cmbCustName->setEditText(QString());
            else
                child<QComboBox>(w, order[i])->setCurrentIndex(-1);
        }
        save();
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(int(test::messages().last_icon()), icon);
        // The focus goes to the box the message is about, so the user can correct it directly.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused save keeps the window in adding mode, and the line typed above has not reached
        // the database.
        QCOMPARE(w->mode(), Mode::Adding);
        QCOMPARE(shown_buttons(w), kAdding);
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
    }

    void a_bill_without_lines_is_a_header_alone()
    {
        add();
        // Save is pressed with just the empty first row in the grid. That is accepted: a bill may
        // have no lines, and its amount is then 0.
        save();
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Purchase Entry Done succussfully")});
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl")).toDouble(), 0.0);
    }

    void only_lines_with_code_quantity_and_rate_are_stored()
    {
        add();
        LineGrid* g = w->grid();
        // The one complete line: 2 x 25 = 50.
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        // Row 1: quantity but no rate; row 2: quantity and rate but no code.
        test::type(name(w, 1), QStringLiteral("SOMETHING"));
        // Entering the quantity box of the last row is what adds the next row, and row 2 has to
        // exist before the lines below type into it.
        test::focus(qty(w, 1));
        test::type(qty(w, 1), QStringLiteral("2"));
        test::type(qty(w, 2), QStringLiteral("3"));
        test::type(rate(w, 2), QStringLiteral("10"));
        QCOMPARE(g->row_count(), 3);
        // Row 2 holds 3 x 10 = 30 but has no code, so it adds nothing to the total. The amount
        // shown thus matches the lines that will be stored.
        QCOMPARE(w->txtBillAmt->text(), QStringLiteral("50"));
        save();
        const qint64 key = edit(w, "txtEntryNo")->text().toLongLong();
        QCOMPARE(lines_of(key).size(), 1);
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl")).toDouble(), 50.0);
    }

    void duplicate_number_on_save_stores_nothing()
    {
        // The existing bill 1 belongs to another company but to the same register, so its number
        // counts as taken, and Add proposes 2.
        store_header(1, QStringLiteral("OTHER"));
        add();
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("2"));
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        // Overwrites the proposal with the number in use; the check therefore has to happen on
        // save, not just when the number is proposed.
        test::retype(w->txtDocNo, QStringLiteral("1"));
        save();
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("Invoice Number Already Exist. To Save Invoice either delete old invoice or "
                                            "change the current invoice number")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(w->mode(), Mode::Adding);
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        // The hidden entry box stays empty after a refusal. A key in it would make the window look
        // as if it held a stored bill.
        QVERIFY(edit(w, "txtEntryNo")->text().isEmpty());
    }

    void a_concurrent_save_of_the_same_number()
    {
        // The cashier starts bill 1 ...
        add();
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("1"));
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("2"));
        // ... while another workstation stores bill 1 on its own connection.
        auto other = data::Connection::open(connection_string());
        // Two columns are enough for the clash: a number has to be unique within its register. The
        // window proposed 1 before this row existed and has not been told of it.
        other->insert(QStringLiteral("Sales_Header_Tbl"), {QStringLiteral("RegisterName"), QStringLiteral("DocNo")},
                      {kReg, 1});
        save();
        // The window looks at the table again when saving, so it notices a bill stored after Add.
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Invoice Number Already Exist.")));
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        // Between the test and the insert only the unique index stands: it refuses the second
        // header, and the bill's lines go with it.
        DocumentStore store(w->store().tables());
        DocumentStore::Lines lines{{QStringLiteral("ProdSrNo")}, {{QStringLiteral("1")}}};
        try {
            // Calling the store directly leaves out the window's own check, so the database alone
            // decides here. A single line with just a serial number is enough to see whether lines
            // outlive the refused header.
            store.insert({{QStringLiteral("RegisterName"), kReg}, {QStringLiteral("DocNo"), 1}}, lines);
            QFAIL("the second bill 1 was stored");
        } catch (const data::DbError& e) {
            // The failure must be recognisable as a duplicate and not as a general database error,
            // since the two need different messages.
            QCOMPARE(e.kind(), data::DbError::Kind::Duplicate);
        }
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
    }

    void the_key_is_that_of_the_row_just_inserted()
    {
        // The same number in another register, with a lower key.
        const qint64 older = store_header(1, QStringLiteral("TOLO"), QStringLiteral("Old Register"));
        // Bills of the old register do not count, so the new bill also gets number 1. There are
        // now two headers with the same number, and a key looked up by number alone could be the
        // older one.
        add();
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("1"));
        save();
        const qint64 key = edit(w, "txtEntryNo")->text().toLongLong();
        QVERIFY(key != older);
        QCOMPARE(test::scalar(QStringLiteral("select RegisterName from Sales_Header_Tbl where SalesENum = ?"), {key})
                     .toString(),
                 kReg);
        // The line must hang on the new key. With the wrong key the bill would show no lines and
        // the old bill would gain one.
        QCOMPARE(lines_of(key).size(), 1);
    }

    void a_failure_while_saving_lines_leaves_nothing()
    {
        add();
        type_three_lines();
        // The table goes away after the lines are typed, so the item look-ups have already worked
        // and the failure falls in the save itself.
        rename_details(true);
        save();
        rename_details(false);
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Nothing was saved")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        // The header table could be written throughout, so a count of 0 shows that header and
        // lines are stored together or not at all.
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 0);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 0);
        QCOMPARE(w->mode(), Mode::Adding);
        QVERIFY(edit(w, "txtEntryNo")->text().isEmpty());
        // Once the database is back, the same bill saves whole.
        test::messages().clear();
        // Nothing is typed again: the window kept the whole bill after the failure, and the second
        // attempt stores its three lines.
        save();
        QCOMPARE(test::messages().last(), QStringLiteral("Purchase Entry Done succussfully"));
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 3);
    }

    void add_after_a_bill_starts_clean()
    {
        const qint64 key = store_header(1);
        test::execute(QStringLiteral("update Sales_Header_Tbl set Discount = 5, Advance = 40, Balance = 100, "
                                     "ChallanNo = 'CH9', BillNo = 'B9' where SalesENum = ?"),
                      {key});
        store_line(key, QStringLiteral("1"), QStringLiteral("8901"), 2, 50);
        w->RetriveData(QString::number(key));
        // Confirms that the old discount really was loaded; without this the empty box after Add
        // would prove nothing.
        QCOMPARE(edit(w, "txtHDiscount")->text(), QStringLiteral("5"));
        // Add is pressed straight from the loaded bill, with no Cancel between, so Add itself has
        // to clear the header and the lines.
        add();
        QCOMPARE(edit(w, "txtHDiscount")->text(), QString());
        QCOMPARE(edit(w, "txtAdvance")->text(), QString());
        QCOMPARE(code(w, 0)->currentText(), QString());
        QCOMPARE(qty(w, 0)->text(), QString());
        type_line(w, 0, QStringLiteral("8903"), QStringLiteral("1"));
        save();
        // The stored bill has number 1, so the new one is found under number 2.
        const auto h = test::rows(QStringLiteral("select Discount, Advance, Balance, BillAmt, ChallanNo, BillNo from "
                                                 "Sales_Header_Tbl where DocNo = 2"));
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0][0].toDouble(), 0.0);
        QCOMPARE(h[0][1].toDouble(), 0.0);
        // One piece at 6 gives both the amount and the balance. The old advance of 40 and the old
        // balance of 100 must leave no trace in the new row, even though their boxes are hidden
        // from the cashier.
        QCOMPARE(h[0][2].toDouble(), 6.0);
        QCOMPARE(h[0][3].toDouble(), 6.0);
        QCOMPARE(h[0][4].toString(), QString());
        QCOMPARE(h[0][5].toString(), QString());
    }

    // ------------------------------------------------------------------ retrieve

    void retrieve_shows_the_bill()
    {
        const qint64 key = store_header(9);
        test::execute(QStringLiteral("update Sales_Header_Tbl set ChallanNo = 'CH1', SalesRemark = 'Against C Form', "
                                     "Discount = 5, BillAmt = 120 where SalesENum = ?"),
                      {key});
        // Discount and tax are stored as values, not percentages; the window has to work the
        // percentages out when it loads the line.
        store_line(key, QStringLiteral("1"), QStringLiteral("8901"), 2, 50, 10, 4.5);
        store_line(key, QStringLiteral("2"), QStringLiteral("8902"), 1, 30.5);
        w->RetriveData(QString::number(key));
        // A successful retrieval is silent, so any message here means that loading went wrong.
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(w->mode(), Mode::Browse);
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(key));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("9"));
        QCOMPARE(w->cmbCustName->currentText(), QStringLiteral("WALK INN"));
        QCOMPARE(w->cmbSalesRemark->currentText(), QStringLiteral("Against C Form"));
        QCOMPARE(w->txtChallanNo->text(), QStringLiteral("CH1"));
        QCOMPARE(w->DtpBillDate->dateTime(), QDateTime(QDate(2026, 5, 4), QTime(13, 45, 10)));
        // The line is 2 x 50 = 100. A discount of 10 is 10 percent of that, leaving 90, and a tax
        // of 4.5 is 5 percent of those 90. The amount is 90 + 4.5 = 94.5. The tax percentage is
        // therefore based on the discounted value; based on 100 it would come out as 4.5.
        QCOMPARE(box(w, "txtProdDisPer", 0)->text(), QStringLiteral("10"));
        QCOMPARE(box(w, "txtProdDisVal", 0)->text(), QStringLiteral("10"));
        QCOMPARE(box(w, "txtProdTaxPer", 0)->text(), QStringLiteral("5"));
        QCOMPARE(amt(w, 0)->text(), QStringLiteral("94.5"));
        // The name comes from the stored line. The item list calls 8902 MILK, so a fresh look-up
        // would show a different name from the one billed.
        QCOMPARE(name(w, 1)->currentText(), QStringLiteral("ITEM 8902"));
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("125"));  // 94.5 + 30.5
        QCOMPARE(w->txtBillAmt->text(), QStringLiteral("120"));               // as stored: 125 - 5
    }

    void retrieve_of_a_missing_bill()
    {
        w->RetriveData(QStringLiteral("999"));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Data Not Found")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
    }

    void retrieve_puts_lines_in_serial_order()
    {
        const qint64 key = store_header(3);
        // The lines are stored out of order on purpose. Serial numbers are text, and a text sort
        // would give 1, 10, 11, 12, 2; the window has to sort them as numbers.
        for (int n : {12, 2, 11, 1, 10, 3, 4, 5, 6, 7, 8, 9})
            store_line(key, QString::number(n), QStringLiteral("C%1").arg(n), 1, n);
        w->RetriveData(QString::number(key));
        QCOMPARE(w->grid()->row_count(), 12);
        for (int row = 0; row < 12; ++row) {
            QCOMPARE(box(w, "txtProdSrNo", row)->text(), QString::number(row + 1));
            QCOMPARE(code(w, row)->currentText(), QStringLiteral("C%1").arg(row + 1));
        }
        // Each quantity is 1 and the rate equals the serial, so the total is 1 + 2 + ... + 12 =
        // 78. A line lost or loaded twice would change it.
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("78"));
    }

    void lines_without_a_code_are_not_shown_and_leave_no_gap()
    {
        const qint64 key = store_header(3);
        store_line(key, QStringLiteral("1"), QStringLiteral("A"), 1, 5);
        // The middle line has a price but no code, so it gets no row and the third line moves up
        // to row 1.
        store_line(key, QStringLiteral("2"), QString(), 1, 7);
        store_line(key, QStringLiteral("3"), QStringLiteral("C"), 2, 5);
        w->RetriveData(QString::number(key));
        QCOMPARE(w->grid()->row_count(), 2);
        QCOMPARE(code(w, 1)->currentText(), QStringLiteral("C"));
        // The row keeps the serial 3 it was stored with, although it is now the second row on
        // screen. Loading does not renumber.
        QCOMPARE(box(w, "txtProdSrNo", 1)->text(), QStringLiteral("3"));
    }

    void a_bill_without_lines_shows_no_line_of_the_bill_before()
    {
        // The reminder window hands a bill to the window while it still shows another one.
        const qint64 first = store_header(3);
        store_line(first, QStringLiteral("1"), QStringLiteral("8901"), 2, 25);
        const qint64 bare = store_header(4);
        w->RetriveData(QString::number(first));
        // Loaded straight over the first bill, without Cancel or Add between. There are no lines
        // to overwrite the old rows with, so they have to be cleared explicitly.
        w->RetriveData(QString::number(bare));
        // One empty row numbered 1 remains, the same state a freshly opened window shows.
        QCOMPARE(w->grid()->row_count(), 1);
        QCOMPARE(box(w, "txtProdSrNo", 0)->text(), QStringLiteral("1"));
        QCOMPARE(code(w, 0)->currentText(), QString());
        QCOMPARE(qty(w, 0)->text(), QString());
        QCOMPARE(w->txtBillAmt->text(), QStringLiteral("0"));
        // An update of the bare bill stores no line of the other bill.
        test::click(button(w, "cmdEdit"));
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Updated Successfully")});
        // Had the old line stayed in the grid, this update would have written it under the key of
        // the bare bill.
        QCOMPARE(lines_of(bare).size(), 0);
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl where SalesENum = ?"), {bare}).toDouble(),
                 0.0);
    }

    void a_table_order_reads_its_empty_columns_as_empty()
    {
        // The table-order window writes no Balance, Advance or Discount.
        const qint64 key = test::insert(QStringLiteral("Sales_Header_Tbl"),
                                        {QStringLiteral("RegisterName"), QStringLiteral("DocNo"), QStringLiteral("SONo"),
                                         QStringLiteral("TableStatus"), QStringLiteral("HDiscount"),
                                         QStringLiteral("PaymentMode"), QStringLiteral("CustName"), QStringLiteral("BillAmt")},
                                        {kReg, 4, QStringLiteral("T1"), QStringLiteral("Open"), 0.0,
                                         QStringLiteral("Complimentary"), QStringLiteral("WALK INN"), 75.0});
        // 3 x 25 = 75, equal to the BillAmt written above.
        store_line(key, QStringLiteral("1"), QStringLiteral("8901"), 3, 25);
        w->RetriveData(QString::number(key));
        QVERIFY(test::messages().seen.isEmpty());
        // With no balance stored, the box shows the whole bill amount as still owed. Advance and
        // discount are shown as empty, not as 0, and the nulls cause no message.
        QCOMPARE(edit(w, "txtBal")->text(), QStringLiteral("75"));
        QCOMPARE(edit(w, "txtAdvance")->text(), QString());
        QCOMPARE(edit(w, "txtHDiscount")->text(), QString());
        QCOMPARE(w->txtBillAmt->text(), QStringLiteral("75"));
        QCOMPARE(w->cmbPaymentMode->currentText(), QStringLiteral("Complimentary"));
    }

    // ------------------------------------------------------------------ update

    void update_replaces_the_lines_and_keeps_the_key()
    {
        add();
        type_three_lines();
        save();
        const qint64 key = edit(w, "txtEntryNo")->text().toLongLong();
        // The window is closed and opened again so that the bill comes from the database and not
        // from what was left in the grid. The old pointer is of no use after this, hence the new
        // assignment to w.
        test::close_windows();
        w = sales::open();
        w->RetriveData(QString::number(key));
        // Three rows, where the window showed four after typing: loading adds no spare row at the
        // end.
        QCOMPARE(w->grid()->row_count(), 3);
        test::click(button(w, "cmdEdit"));
        QCOMPARE(shown_buttons(w), kEditing);
        // Milk goes from 1 to 2 pieces, so its amount must be worked out again as 2 x 30.5 = 61.
        test::retype(qty(w, 1), QStringLiteral("2"));
        test::focus(qty(w, 2));  // the last row's quantity: a row for a fourth line
        type_line(w, 3, QStringLiteral("BREAD"), QStringLiteral("1"), true);
        w->cmbCustName->setEditText(QStringLiteral("RAVI"));
        test::messages().clear();
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Updated Successfully")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(shown_buttons(w), kBrowse);
        // The update changes the header row in place. A delete and a new insert would give the
        // bill another key, and anything that refers to it by key would lose it.
        QCOMPARE(edit(w, "txtEntryNo")->text(), QString::number(key));
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        const auto l = lines_of(key);
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[1], (QVariantList{"2", "8902", "MILK", 2.0, 30.5, 61.0}));
        QCOMPARE(l[3], (QVariantList{"4", "8901", "BREAD", 1.0, 25.0, 25.0}));
        QCOMPARE(test::scalar(QStringLiteral("select CustName from Sales_Header_Tbl")).toString(), QStringLiteral("RAVI"));
        // 50 + 61 + 24 + 25 = 160, from the two unchanged lines, the changed one and the added
        // one.
        QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl")).toDouble(), 160.0);
        QCOMPARE(test::scalar(QStringLiteral("select DocNo from Sales_Header_Tbl")).toInt(), 1);
    }

    // A bill of more lines than a screen shows, some of them without an item code, opened
    // and updated unchanged: every stored line stays, and so does its amount.
    void a_long_bill_is_updated_unchanged_data()
    {
        QTest::addColumn<int>("codeless_every");
        QTest::newRow("121 lines") << 0;
        QTest::newRow("121 lines, every tenth without a code") << 10;
    }
    void a_long_bill_is_updated_unchanged()
    {
        QFETCH(int, codeless_every);
        const qint64 key = store_header(5);
        double amount = 0;
        int shown = 0;
        for (int i = 1; i <= 121; ++i) {
            // The test for 0 comes first because i % 0 is undefined; the && skips the division in
            // that row.
            const bool codeless = codeless_every && i % codeless_every == 0;
            const double q = 1 + i % 3, r = 10 + i % 7 * 5;
            store_line(key, QString::number(i), codeless ? QString() : QStringLiteral("C%1").arg(i), q, r);
            if (!codeless) {
                // Lines without a code are left out of the sum because the window neither shows
                // nor adds them.
                amount += q * r;
                ++shown;
            }
        }
        // store_header() wrote 0. The header gets the sum of the shown lines, the figure the
        // window arrives at, so that an unchanged update leaves it the same.
        test::execute(QStringLiteral("update Sales_Header_Tbl set BillAmt = ? where SalesENum = ?"), {amount, key});
        // An update may write the lines back in a different order, which would change the order of
        // their keys. Sorting by serial number, read as a number, makes the lists before and after
        // comparable.
        auto stored = [&] {
            QList<QVariantList> l = lines_of(key);
            std::sort(l.begin(), l.end(), [](const QVariantList& a, const QVariantList& b) {
                return a[0].toInt() < b[0].toInt();
            });
            return l;
        };
        const QList<QVariantList> before = stored();
        QCOMPARE(before.size(), 121);
        w->RetriveData(QString::number(key));
        QCOMPARE(w->grid()->row_count(), shown);
        // 121 is not a multiple of 10, so the last line has a code in both data rows and ends up
        // in the last row of the grid.
        QCOMPARE(code(w, shown - 1)->currentText(), QStringLiteral("C121"));
        QCOMPARE(ui::val(w->txtBillAmt->text()), amount);
        auto* bar = child<QScrollBar>(w, QStringLiteral("ProdScrollbar"));
        // After loading, the scroll bar stands at its end, so the last lines of the bill are the
        // ones on screen.
        QCOMPARE(bar->value(), bar->maximum());
        // Updated twice: once as loaded, once more as this window wrote it.
        for (int pass = 0; pass < 2; ++pass) {
            test::click(button(w, "cmdEdit"));
            test::messages().clear();
            test::click(button(w, "cmdUpdate"));
            QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Updated Successfully")});
            // Compares all 121 lines, including those without a code. They have no row in the
            // grid, so the update has to keep them by other means than rewriting what is shown.
            QCOMPARE(stored(), before);
            QCOMPARE(test::scalar(QStringLiteral("select BillAmt from Sales_Header_Tbl where SalesENum = ?"), {key}).toDouble(),
                     amount);
        }
    }

    void update_checks_in_order_data()
    {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << "txtDocNo" << "Document Number Can Not Blank";
        QTest::newRow("register") << "cmbSalesReg" << "Select Purchase Register";
        QTest::newRow("customer") << "cmbCustName" << "Select Customer";
        // Unlike Save, Update accepts a bill without a payment mode, so this row expects success.
        QTest::newRow("payment mode is not checked") << "cmbPaymentMode" << "Updated Successfully";
    }
    void update_checks_in_order()
    {
        QFETCH(QString, blank);
        QFETCH(QString, message);
        const qint64 key = store_header(3);
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdEdit"));
        // Just the one box is emptied here, whereas the save test also blanks the boxes checked
        // later. The emptying itself differs by box type in the same way.
        if (blank == "txtDocNo")
            w->txtDocNo->clear();
        else if (blank == "cmbCustName")
            w->cmbCustName->setEditText(QString());
        else
            child<QComboBox>(w, blank)->setCurrentIndex(-1);
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{message});
        // After a success the window has left editing mode, so these checks apply to the refusals:
        // still editing, the focus in the blank box, and the number 3 untouched in the table.
        if (message != "Updated Successfully") {
            QCOMPARE(w->mode(), Mode::Editing);
            QCOMPARE(QApplication::focusWidget()->objectName(), blank);
            QCOMPARE(test::scalar(QStringLiteral("select DocNo from Sales_Header_Tbl")).toInt(), 3);
        }
    }

    void update_refuses_another_bills_number()
    {
        store_header(1);
        const qint64 key = store_header(2);
        store_line(key, QStringLiteral("1"), QStringLiteral("8901"), 1, 25);
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdEdit"));
        // Number 1 belongs to the other bill of the same register.
        test::retype(w->txtDocNo, QStringLiteral("1"));
        test::click(button(w, "cmdUpdate"));
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Invoice Number Already Exist.")));
        QCOMPARE(w->mode(), Mode::Editing);
        // Both header and line are as before; the refusal comes before anything is written.
        QCOMPARE(test::scalar(QStringLiteral("select DocNo from Sales_Header_Tbl where SalesENum = ?"), {key}).toInt(), 2);
        QCOMPARE(lines_of(key).size(), 1);
        // Its own number passes.
        test::messages().clear();
        // The bill finds its own number in the table as well, so the duplicate check has to leave
        // out the row being edited. Otherwise no bill could be updated without a new number.
        test::retype(w->txtDocNo, QStringLiteral("2"));
        test::click(button(w, "cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Updated Successfully")});
    }

    void a_failure_while_updating_leaves_the_bill_as_it_was()
    {
        const qint64 key = store_header(5);
        store_line(key, QStringLiteral("1"), QStringLiteral("8901"), 1, 25);
        store_line(key, QStringLiteral("2"), QStringLiteral("8902"), 2, 30.5);
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdEdit"));
        // Both a header field and a line are changed, so a partial update would show in one table
        // or the other.
        w->cmbCustName->setEditText(QStringLiteral("CHANGED"));
        test::retype(qty(w, 0), QStringLiteral("9"));
        // The header could still be written; the old customer name found afterwards shows that it
        // was not left changed without its lines.
        rename_details(true);
        test::click(button(w, "cmdUpdate"));
        rename_details(false);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("Nothing was changed")));
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(test::scalar(QStringLiteral("select CustName from Sales_Header_Tbl")).toString(), QStringLiteral("WALK INN"));
        const auto l = lines_of(key);
        QCOMPARE(l.size(), 2);
        // The quantity stored at first, not the 9 typed before the failed update.
        QCOMPARE(l[0][3].toDouble(), 1.0);
    }

    // ------------------------------------------------------------------ delete

    void deleting_data()
    {
        // The second column is how many lines the bill to be deleted has; a bill with none must be
        // deletable too.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("lines");
        QTest::newRow("yes, with lines") << true << 2;
        QTest::newRow("no, with lines") << false << 2;
        QTest::newRow("yes, without lines") << true << 0;
    }
    void deleting()
    {
        QFETCH(bool, yes);
        QFETCH(int, lines);
        const qint64 key = store_header(5);
        const qint64 other = store_header(6);
        // A second bill with one line stays in the database throughout, to show that the delete is
        // limited to the loaded bill.
        store_line(other, QStringLiteral("1"), QStringLiteral("8903"), 1, 6);
        for (int n = 1; n <= lines; ++n)
            store_line(key, QString::number(n), QStringLiteral("8901"), n, 25);
        w->RetriveData(QString::number(key));
        // The answer must be set before the click, because the question is asked and answered
        // while the click is being handled.
        test::messages().answer(yes);
        test::click(button(w, "cmdDelete"));
        // The texts are compared exactly, including the double space and the spaces at the ends.
        QStringList expected{QStringLiteral("Are you sure  you want to delete Purchase Entry ")};
        if (yes)
            expected << QStringLiteral(" Data deleted successfully");
        QCOMPARE(test::messages().texts(), expected);
        QVERIFY(test::messages().seen.first().question);
        QCOMPARE(test::messages().seen.first().icon, ui::Icon::Question);
        // After yes, one header and one line remain, both of the other bill. After no, both
        // headers remain and the lines are 2 + 1 = 3.
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), yes ? 1 : 2);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), yes ? 1 : lines + 1);
        // Whatever the answer, the window is cleared, in browse mode.
        QVERIFY(edit(w, "txtEntryNo")->text().isEmpty());
        QVERIFY(w->txtDocNo->text().isEmpty());
        QCOMPARE(shown_buttons(w), kBrowse);
        QVERIFY(!child(w, QStringLiteral("Frame1"))->isEnabled());
    }

    void a_failed_delete_removes_nothing()
    {
        const qint64 key = store_header(5);
        store_line(key, QStringLiteral("1"), QStringLiteral("8901"), 1, 25);
        w->RetriveData(QString::number(key));
        rename_details(true);
        // The user confirms, so the failure falls in the delete itself and not in the question.
        test::messages().answer(true);
        test::click(button(w, "cmdDelete"));
        rename_details(false);
        QCOMPARE(test::messages().last(), QStringLiteral("Transaction  Exist Against This Purchase Entry"));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // Counted after the table has its name back. The header table was available all along, so
        // a header still there shows that it is not removed without its lines.
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 1);
        QCOMPARE(shown_buttons(w), kBrowse);
    }

    // ------------------------------------------------------------------ other buttons

    void cancel_after_a_bill_blanks_header_and_row_0()
    {
        const qint64 key = store_header(5);
        store_line(key, QStringLiteral("1"), QStringLiteral("A"), 1, 5);
        store_line(key, QStringLiteral("2"), QStringLiteral("B"), 2, 5);
        store_line(key, QStringLiteral("3"), QStringLiteral("C"), 3, 5);
        w->RetriveData(QString::number(key));
        test::click(button(w, "cmdEdit"));
        // Cancel clears the header and the first row and leaves the other rows as they were until
        // the next Add or retrieval.
        test::click(button(w, "cmdCancel"));
        QCOMPARE(shown_buttons(w), kBrowse);
        QVERIFY(w->txtDocNo->text().isEmpty());
        QCOMPARE(code(w, 0)->currentText(), QString());
        QCOMPARE(code(w, 2)->currentText(), QStringLiteral("C"));
        // The full bill was 5 + 10 + 15 = 30. With row 0 blank the total is 10 + 15 = 25, so the
        // totals follow the rows still on screen.
        QCOMPARE(edit(w, "txtTotalProdAmt")->text(), QStringLiteral("25"));
        QCOMPARE(w->txtBillAmt->text(), QStringLiteral("25"));
        // The register list is emptied altogether, not just left without a selection.
        QCOMPARE(w->cmbSalesReg->count(), 0);
        QCOMPARE(count(QStringLiteral("Sales_Details_Tbl")), 3);
    }

    void close_and_retrive_unload_the_window()
    {
        int lists = 0;
        // Registers a plain widget under the name of the list window, so the test sees how often
        // it is opened without needing the real list. The counter is taken by reference so that
        // the test can read it afterwards.
        ui::register_window(QStringLiteral("Dialog_SalesRetrive"), [&lists] {
            ++lists;
            auto* l = new QWidget;
            l->setObjectName(QStringLiteral("Dialog_SalesRetrive"));
            return l;
        });
        // Close is tried in the middle of a new bill, so it has to work while adding as well.
        add();
        test::click(button(w, "cmdClose"));
        // settle() comes between the click and the check, so the window is looked for after
        // pending work has been handled, not during its own click handler.
        test::settle();
        QVERIFY(!ui::loaded_window(QStringLiteral("frmSales")));
        // The first window is gone, so w must point to a new one before the second button is
        // tried.
        w = sales::open();
        test::click(button(w, "cmdRetrive"));
        test::settle();
        // The list is opened exactly once, and the bill window unloads itself in favour of it.
        QCOMPARE(lists, 1);
        QVERIFY(ui::loaded_window(QStringLiteral("Dialog_SalesRetrive")));
        QVERIFY(!ui::loaded_window(QStringLiteral("frmSales")));
    }

    void a_saved_bill_can_be_printed()
    {
        add();
        type_line(w, 0, QStringLiteral("8901"), QStringLiteral("1"));
        save();
        test::messages().clear();
        // Printing follows the save directly, without a retrieval: the saved bill counts as
        // loaded. Without a bill these same buttons ask for one, so the empty message list below
        // shows that both got past that check.
        test::click(button(w, "cmdDirectPrint"));
        test::click(button(w, "cmdPrint"));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(count(QStringLiteral("Sales_Header_Tbl")), 1);
    }

    void a_database_failure_in_a_handler_is_reported()
    {
        test::execute(QStringLiteral("alter table CustomerTbl rename to CustomerTbl_Away"));
        // Clicked directly and not through add(), which would clear the message this test is
        // about.
        test::click(button(w, "cmdAdd"));
        // The name is restored before the first check, since a failed check would return and skip
        // it.
        test::execute(QStringLiteral("alter table CustomerTbl_Away rename to CustomerTbl"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("The database \"Zol_DB\" could not be read or written")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(shown_buttons(w), kBrowse);  // a failed Add leaves the window in browse mode
        QCOMPARE(w->mode(), Mode::Browse);
        test::messages().clear();
        add();
        // Now the failure comes in the middle of a bill: the items table goes away after Add has
        // worked, and leaving the code box starts the look-up that needs it.
        test::execute(QStringLiteral("alter table CustomerProductList rename to Items_Away"));
        test::type(code(w, 0), QStringLiteral("8901"));
        tab();
        test::execute(QStringLiteral("alter table Items_Away rename to CustomerProductList"));
        QCOMPARE(test::messages().count(), 1);
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        // The failed look-up leaves the name empty; the typed code stays in its box, which the
        // second attempt below relies on.
        QCOMPARE(name(w, 0)->currentText(), QString());
        // Once the table is back the look-up works again.
        test::focus(code(w, 0));
        // Leaving the box again repeats the look-up for the code already there, so an earlier
        // failure is not remembered.
        tab();
        QCOMPARE(name(w, 0)->currentText(), QStringLiteral("BREAD"));
    }

    // ------------------------------------------------------------------ from the main window

    void main_window_opens_one_bill_window_data()
    {
        // The window can be opened in two ways, and both orders are tried, so each way is tested
        // once as the opener and once with the window already open.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("toolbar, then menu") << "Toolbar2(7)" << "mnuBillEntry";
        QTest::newRow("menu, then toolbar") << "mnuBillEntry" << "Toolbar2(7)";
    }
    void main_window_opens_one_bill_window()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // init() has opened a bill window of its own. It must go first, or the first action would
        // find a window instead of opening one.
        test::close_windows();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // The action that opens the bill carries this caption, so it is found by object name and
        // not by text.
        QCOMPARE(child<QAction>(mdi, QStringLiteral("Toolbar2(7)"))->text(), QStringLiteral("Vehical List"));
        QVERIFY(child<QAction>(mdi, QStringLiteral("mnuBillEntry"))->isEnabled());
        test::trigger(child<QAction>(mdi, first));
        auto* bill = ui::loaded_window_as<frmSales>(QStringLiteral("frmSales"));
        // Checked before use, because the lines below dereference the pointer.
        QVERIFY(bill);
        auto* area = mdi->findChild<QMdiArea*>();
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->activeSubWindow()->widget(), bill);
        // A bill is begun and a code typed but not saved, so there is something to lose if the
        // second action reloads the window.
        test::click(button(bill, "cmdAdd"));
        test::type(code(bill, 0), QStringLiteral("8901"));
        test::trigger(child<QAction>(mdi, second));
        // The same pointer and a single subwindow mean that the second action brought the open
        // window forward instead of creating another.
        QCOMPARE(ui::loaded_window_as<frmSales>(QStringLiteral("frmSales")), bill);
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->activeSubWindow()->widget(), bill);
        // The half-typed code and the adding mode survive, so activating the window does not reset
        // it.
        QCOMPARE(code(bill, 0)->currentText(), QStringLiteral("8901"));
        QCOMPARE(bill->mode(), Mode::Adding);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the class. Because the
// Q_OBJECT class is defined in a .cpp file, the moc output has to be included below; without it
// the meta-object code would be undefined at link time.
QTEST_MAIN(TestSalesBill)
#include "test_sales_bill.moc"
