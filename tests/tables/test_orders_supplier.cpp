// The supplier order window and its list: orders numbered per register, the supplier added
// on the spot, the supplier's products in the rows, saved, brought back from the list,
// changed and deleted; the window's checks in order; writes the database refuses.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include "lists.h"
#include "orders_support.h"
#include "platform/ui/registry.h"
#include "rows.h"
#include "session/session.h"
#include "tables/OrderLineGrid.h"
#include "tables/frmSalesOrder.h"

using namespace orbisk;
using namespace orders_test;
using test::child;

namespace {

const QString kWindow = QStringLiteral("frmSalesOrder");
const QString kList = QStringLiteral("Dialog_SORetrive");
const QString kReg = QStringLiteral("SO Reg 15-16");
// Message texts are compared character by character, so the spelling, the double space in the
// delete question and the leading space in the deleted notice are part of what the tests expect.
// Changing a text in the window means changing it here too.
const QString kSaved = QStringLiteral("Sales Entry Done succussfully");
const QString kUpdated = QStringLiteral("Sales Entry Updated succussfully");
const QString kAskDelete = QStringLiteral("Are you sure  you want to delete Sales Entry ");
const QString kDeleted = QStringLiteral(" Data deleted successfully");
const QString kAskAdd = QStringLiteral("Supplier Name is not exits. Do you want to add");

// Stores an order header alone, without lines, with a fixed date and an amount of 0. The result is
// the entry key that RetriveData and the "where SOENum = ?" queries take, not the order number
// so_no.
qint64 add_order(int so_no, const QString& reg = "SO Reg 15-16", const QString& supplier = "RAJ TRADERS",
                 const QString& company = "TOLO")
{
    return test::insert(QStringLiteral("SO_Header_Tbl"), {"CompanyCode", "SODate", "RegisterName", "SuppName", "SOAmt", "SONo"},
                        {company, QDate(2026, 4, 2), reg, supplier, 0, so_no});
}

// The supplier's name goes into the Narration column, which is how a product is tied to its
// supplier. The statement watched in the_rows_share_one_product_list_read_once filters on the same
// column.
void add_product(const QString& code, const QString& name, double mrp, const QString& supplier,
                 const QString& company = "TOLO")
{
    test::insert(QStringLiteral("ProductTbl"), {"ProdCode", "ProdName", "MRP", "Narration", "CompanyCode"},
                 {code, name, mrp, supplier, company});
}

}  // namespace

// QtTest runs init before and cleanup after each test and each data row, so a test can count on
// exactly the rows init stores. The pointer w is valid only while that window is open. A test that
// closes and reopens the window has to set it again.
class TestOrdersSupplier : public QObject, test::Controls<frmSalesOrder> {
    Q_OBJECT

    // Add, the register picked and left (which numbers the order), the supplier typed and left.
    void start_order(const QString& supplier = "RAJ TRADERS", const QString& reg = kReg)
    {
        test::click(button("cmdAdd"));
        // With an empty reg the register is left untouched, and so no number is drawn.
        if (!reg.isEmpty())
            test::choose(c<QComboBox>("cmbSOReg"), reg);
        // Moving the focus is a step of its own: the number is filled in when the register box
        // loses the focus, not when an entry is chosen.
        test::focus(c("txtSONo"));
        test::type(c("cmbSuppName"), supplier);
        // Leaving the supplier box brings the question about an unknown supplier and fills the
        // product lists. An answer to that question must therefore be set before start_order is
        // called.
        test::focus(c("DtpSODate"));
    }
    // Takes the highest key as the order just saved, so call it right after the save, before
    // another header is inserted.
    qint64 saved_key() { return test::scalar("select max(SOENum) from SO_Header_Tbl").toLongLong(); }

private slots:
    void initTestCase() { test::init_test_process(); }
    // The rows must be in place before the window opens, because it fills its supplier list while
    // opening. FAR AWAY and P9 belong to company XYZ, which lets the tests tell lookups limited to
    // TOLO from those across companies. The two suppliers are the base for the later counts of 2
    // and 3.
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::add_supplier("RAJ TRADERS");
        test::add_supplier("FAR AWAY", "XYZ");
        add_product("P1", "PAINT", 30, "RAJ TRADERS");
        add_product("P2", "PUTTY", 15, "RAJ TRADERS");
        add_product("P9", "PIPE", 99, "FAR AWAY", "XYZ");
        w = test::open_as<frmSalesOrder>(kWindow);
        QVERIFY(w);
        // Tests compare the whole list of messages, so it has to start out empty.
        test::messages().clear();
    }
    void cleanup()
    {
        test::close_windows();
        // Lifts what test::refuse has blocked, or the next test would meet the same refusals.
        test::allow_all();
    }

    // ------------------------------------------------------------------ opening

    void opens_without_a_mode()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Sales Order"));
        // Before the first mode is entered, Save, Update and Cancel are still visible. After an
        // update they are gone, as the_order's life test below checks with a shorter list.
        QCOMPARE(shown_buttons(w), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel",
                                                 "cmdClose", "cmdRetrive", "cmdSearch", "cmdPrint"}));
        QVERIFY(!c("Frame1")->isEnabled());
        // The entry number is on display but can't be typed into. isVisibleTo asks whether the box
        // would show with w shown, so it does not depend on the state of w itself.
        QVERIFY(c("txtEntryNo")->isVisibleTo(w));
        QVERIFY(!c("txtEntryNo")->isEnabled());
        QCOMPARE(items(c<QComboBox>("cmbSOReg")), (QStringList{"Sales Register", "SO Reg 14-15", "SO Reg 15-16", "SO Reg 16-17"}));
        // FAR AWAY is missing because it is a supplier of XYZ.
        QCOMPARE(items(c<QComboBox>("cmbSuppName")), QStringList{"RAJ TRADERS"});
        QCOMPARE(box("txtProdSrNo", 0)->text(), QStringLiteral("1"));
        QVERIFY(c<QComboBox>("cmbProdCode(0)"));
        // One row fits without scrolling, so the range of the scroll bar is empty.
        QCOMPARE(c<QScrollBar>("ProdScrollbar")->maximum(), 0);
    }

    void the_window_has_its_colours()
    {
        auto back = [](QWidget* x) { return x->palette().color(QPalette::Window); };
        QCOMPARE(back(w), QColor(64, 64, 64));
        QVERIFY(w->autoFillBackground());
        for (const char* f : {"Frame1", "Frame2", "frame_main_prod"}) {
            QCOMPARE(back(c(f)), QColor(128, 128, 255));
            // A plain child widget paints its palette's window colour only with autoFillBackground
            // on. The colour check alone would also pass for a frame that shows none of it.
            QVERIFY(c(f)->autoFillBackground());
        }
        for (const char* b : {"cmdAdd", "cmdSave", "cmdUpdate", "cmdEdit", "cmdCancel", "cmdDelete", "cmdClose", "cmdRetrive",
                              "cmdSearch", "cmdPrint"}) {
            QPushButton* p = button(b);
            QCOMPARE(p->palette().color(QPalette::Button), QColor(255, 255, 192));
            QCOMPARE(p->font().family(), QStringLiteral("Arial"));
            QCOMPARE(p->font().pointSize(), 12);
            QVERIFY(p->font().bold());
        }
    }

    // Both texts are beginnings of RAJ TRADERS, one of them in another case. A box that completed
    // or corrected the entry would store the full name, and the test would fail.
    void a_typed_supplier_is_stored_as_typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the beginning of a supplier") << "RA";
        QTest::newRow("in small letters") << "raj";
    }
    void a_typed_supplier_is_stored_as_typed()
    {
        QFETCH(QString, typed);
        // The answer has to be ready before start_order, since the question comes up while that
        // helper leaves the supplier box.
        test::messages().answer(false);  // not added to the suppliers
        start_order(typed);
        QCOMPARE(test::messages().texts(), QStringList{kAskAdd});
        QCOMPARE(c<QComboBox>("cmbSuppName")->currentText(), typed);
        test::click(button("cmdSave"));
        // No key is needed in the query: the database was reset, so this order is the only one.
        QCOMPARE(test::scalar("select SuppName from SO_Header_Tbl").toString(), typed);
        QCOMPARE(count("SupplierTbl"), 2);
    }

    // Loads three stored lines of which two are shown, then updates without a change. The shown
    // lines must come back as they were, and the line not shown must survive.
    void a_reopened_order_is_updated_whole()
    {
        const qint64 key = add_order(3, kReg);
        // The lambda stores one detail line under key and works out its amount, here 60, 15 and
        // 20.
        auto line = [key](const char* sr, const QVariant& name, const QVariant& code, double qty, double rate) {
            test::insert(QStringLiteral("SO_Details_Tbl"),
                         {"SOENum", "ProdSrNo", "ProdName", "ProdCode", "ProdQty", "ProdRate", "ProdAmt"},
                         {key, sr, name, code, qty, rate, qty * rate});
        };
        line("1", "PAINT", "P1", 2, 30);
        line("2", QVariant(), "P2", 1, 15);  // a code without a name: not shown
        line("3", "SAND", "", 4, 5);          // a name without a code: shown
        w->RetriveData(QString::number(key));
        QCOMPARE(w->grid()->row_count(), 2);
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QStringLiteral("SAND"));
        // Only the shown lines count: 60 + 20 = 80. The 15 of the line not shown is left out.
        QCOMPARE(c<QLineEdit>("txtSOAmt")->text(), QStringLiteral("80"));
        test::click(button("cmdEdit"));
        // Loading an order shows its key as a message, which has to go before the update's own
        // message is compared.
        test::messages().clear();
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        // The line not shown is kept and now comes ahead of the two shown ones. The header amount
        // checked next is still 80, without its 15.
        QCOMPARE(stored_lines("SO_Details_Tbl", "SOENum", key),
                 (QStringList{"2||P2|1|15|15", "1|PAINT|P1|2|30|60", "3|SAND||4|5|20"}));
        QCOMPARE(test::scalar("select SOAmt from SO_Header_Tbl where SOENum = ?", {key}).toDouble(), 80.0);
    }

    void the_hidden_menu_entry_opens_it()
    {
        // The window init opened has to go first. Otherwise loaded_window would find that one and
        // the last check would pass without the menu doing anything.
        test::close_windows();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* entry = child<QAction>(mdi, "mnuSalesOrder");
        // Hiding the action does not disable it, so it can still be triggered from code.
        QVERIFY(!entry->isVisible());
        test::trigger(entry);
        QVERIFY(qobject_cast<frmSalesOrder*>(ui::loaded_window(kWindow)));
    }

    // ------------------------------------------------------------------ numbering

    void leaving_the_register_numbers_the_order_data()
    {
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no order in the register") << 0 << "1";
        QTest::newRow("orders 1 to 7, any company") << 7 << "8";
    }
    void leaving_the_register_numbers_the_order()
    {
        QFETCH(int, highest);
        QFETCH(QString, expected);
        // Odd numbers go to TOLO and even ones to XYZ. With 7 orders TOLO owns four of them, yet
        // the expected number is 8: the highest in the register plus one, not the company's count
        // plus one.
        for (int n = 1; n <= highest; ++n)
            add_order(n, kReg, "RAJ TRADERS", n % 2 ? "TOLO" : "XYZ");
        // A high number in another register: if numbering ran across registers, the result would
        // be 41.
        add_order(40, "SO Reg 14-15");
        test::click(button("cmdAdd"));
        QCOMPARE(QApplication::focusWidget(), c("cmbSOReg"));
        // Add alone draws no number; the box stays empty until the register has been chosen and
        // left.
        QCOMPARE(c<QLineEdit>("txtSONo")->text(), QString());
        test::choose(c<QComboBox>("cmbSOReg"), kReg);
        test::focus(c("txtSONo"));
        QCOMPARE(c<QLineEdit>("txtSONo")->text(), expected);
    }

    void editing_renumbers_only_for_another_register()
    {
        add_order(1, "SO Reg 14-15");
        add_order(2, "SO Reg 14-15");
        const qint64 key = add_order(5, kReg);
        // A higher order in the same register shows whether the number is drawn again: order 5
        // would then turn into 10.
        add_order(9, kReg);
        w->RetriveData(QString::number(key));
        test::click(button("cmdEdit"));
        QCOMPARE(QApplication::focusWidget(), c("cmbSOReg"));
        test::focus(c("txtSONo"));  // the stored register: the number stays
        QCOMPARE(c<QLineEdit>("txtSONo")->text(), QStringLiteral("5"));
        test::choose(c<QComboBox>("cmbSOReg"), "SO Reg 14-15");
        test::focus(c("txtSONo"));
        // The other register holds 1 and 2, so the order moved there becomes 3.
        QCOMPARE(c<QLineEdit>("txtSONo")->text(), QStringLiteral("3"));
        test::click(button("cmdUpdate"));
        // Read by key, since the update changes both the register and the number of the same
        // header row.
        const auto h = test::rows("select RegisterName, SONo from SO_Header_Tbl where SOENum = ?", {key});
        QCOMPARE(h[0][0].toString(), QStringLiteral("SO Reg 14-15"));
        QCOMPARE(h[0][1].toInt(), 3);
    }

    // The two flags cross: whether the order was saved in this window or loaded from the database,
    // and whether its register is changed and changed back before the update. In each of the four
    // cases the number must hold.
    void an_order_keeps_its_number_while_edited_data()
    {
        QTest::addColumn<bool>("saved_here");
        QTest::addColumn<bool>("moved");
        QTest::newRow("saved, register left as it is") << true << false;
        QTest::newRow("saved, register moved and back") << true << true;
        QTest::newRow("opened, register left as it is") << false << false;
        QTest::newRow("opened, register moved and back") << false << true;
    }
    void an_order_keeps_its_number_while_edited()
    {
        QFETCH(bool, saved_here);
        QFETCH(bool, moved);
        // Seven orders make 8 the next free number, so an order saved here gets 8.
        for (int n = 1; n <= 7; ++n)
            add_order(n, kReg);
        add_order(1, "SO Reg 14-15");
        qint64 key = 0;
        QString number;
        if (saved_here) {
            start_order();
            test::type(combo("cmbProdName", 0), "PAINT");
            test::type(box("txtProdQty", 0), "2");
            test::click(button("cmdSave"));
            QCOMPARE(test::messages().texts(), QStringList{kSaved});
            key = saved_key();
            number = QStringLiteral("8");
        } else {
            // A second order numbered 5 in the same register. Numbers may repeat, which is why the
            // checks below go by key. If it were renumbered it would become 8.
            key = add_order(5, kReg);
            w->RetriveData(QString::number(key));
            number = QStringLiteral("5");
        }
        QCOMPARE(c<QLineEdit>("txtSONo")->text(), number);
        // Twice: the number also holds after an Update.
        for (int round = 0; round < 2; ++round) {
            test::click(button("cmdEdit"));
            QCOMPARE(QApplication::focusWidget(), c("cmbSOReg"));
            if (moved) {
                test::choose(c<QComboBox>("cmbSOReg"), "SO Reg 14-15");
                // Tab leaves the box the way a user does. The other register holds only number 1,
                // so 2 is offered there. The second round gets 2 again, because the update in
                // between stored the order back in its own register.
                test::press(c("cmbSOReg"), Qt::Key_Tab);
                QCOMPARE(c<QLineEdit>("txtSONo")->text(), QStringLiteral("2"));
                test::choose(c<QComboBox>("cmbSOReg"), kReg);
            }
            test::press(c("cmbSOReg"), Qt::Key_Tab);
            // Back in its own register the order gets its old number again, not the next free one,
            // which would be 9 for the order saved here and 8 for the loaded one.
            QCOMPARE(c<QLineEdit>("txtSONo")->text(), number);
            test::messages().clear();
            test::click(button("cmdUpdate"));
            QCOMPARE(test::messages().texts(), QStringList{kUpdated});
            const auto h = test::rows("select RegisterName, SONo from SO_Header_Tbl where SOENum = ?", {key});
            QCOMPARE(h[0][0].toString(), kReg);
            QCOMPARE(QString::number(h[0][1].toInt()), number);
        }
        // Seven orders plus one in the other register plus the edited one make 9, so neither round
        // has stored a copy.
        QCOMPARE(count("SO_Header_Tbl"), 9);
    }

    // ------------------------------------------------------------------ the supplier quick add

    void a_missing_supplier_can_be_added_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("added");
        QTest::newRow("new, yes") << "new mart" << true << true << true;
        QTest::newRow("new, no") << "new mart" << false << true << false;
        QTest::newRow("empty") << "" << true << false << false;
        // The lookup ignores case and looks across companies: XYZ's FAR AWAY counts as known, so
        // nothing is asked. The prepared yes would add a supplier if the question did come up.
        QTest::newRow("another company's, other case") << "far away" << true << false << false;
    }
    void a_missing_supplier_can_be_added()
    {
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, added);
        test::messages().answer(answer);
        start_order(typed);
        QCOMPARE(test::messages().texts(), asked ? QStringList{kAskAdd} : QStringList{});
        // Without a message there is no icon to check.
        if (asked)
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        // The box keeps the typed spelling even though the supplier is stored in capitals.
        QCOMPARE(c<QComboBox>("cmbSuppName")->currentText(), typed);
        const auto rows = test::rows("select SuppName, CompanyCode, BillTo, Address, City, PhoneNo, FaxNo, EmailId, RefName, "
                                     "MobileNo, ServiceTax, Discount from SupplierTbl where SuppName = 'NEW MART'");
        // The supplier "new mart" is stored as NEW MART, so the query by the capital form finds
        // one row when it was added and none otherwise.
        QCOMPARE(rows.size(), added ? 1 : 0);
        QCOMPARE(count("SupplierTbl"), added ? 3 : 2);
        if (added) {
            QCOMPARE(rows[0][0].toString(), QStringLiteral("NEW MART"));
            QCOMPARE(rows[0][1].toString(), QStringLiteral("TOLO"));
            for (int i = 2; i <= 9; ++i) {
                // A null value also turns into an empty string, so the text check alone could not
                // tell the two apart. These eight columns must hold empty text.
                QVERIFY(!rows[0][i].isNull());
                QCOMPARE(rows[0][i].toString(), QString());
            }
            QCOMPARE(rows[0][10].toDouble(), 0.0);
            QCOMPARE(rows[0][11].toDouble(), 0.0);
            // the order keeps the name as typed
            test::click(button("cmdSave"));
            QCOMPARE(test::scalar("select SuppName from SO_Header_Tbl").toString(), typed);
        }
    }

    void a_refused_quick_add_keeps_the_order()
    {
        // Set before start_order, because the insert happens as soon as the question is answered
        // with yes.
        test::refuse("SupplierTbl", "insert");
        test::messages().answer(true);
        start_order("new mart");
        // The question comes first, then a message about the failed insert, whose wording is left
        // open here.
        QCOMPARE(test::messages().count(), 2);
        QCOMPARE(test::messages().seen[0].text, kAskAdd);
        QCOMPARE(count("SupplierTbl"), 2);
        QCOMPARE(c<QComboBox>("cmbSuppName")->currentText(), QStringLiteral("new mart"));
        // The failed supplier insert does not end the entry: the form is still adding and the
        // typed name is still in its box.
        QCOMPARE(w->mode(), DocumentForm::Mode::Adding);
    }

    // ------------------------------------------------------------------ an order's life

    void an_order_is_saved_reopened_updated_and_deleted()
    {
        start_order();
        // the supplier's products, of every company, as they come
        QCOMPARE(items(combo("cmbProdName", 0)), (QStringList{"PAINT", "PUTTY"}));
        QCOMPARE(items(combo("cmbProdCode", 0)), (QStringList{"P1", "P2"}));
        w->DtpSODate->setDate(QDate(2026, 6, 1));
        // by name: the code and the rate come
        test::type(combo("cmbProdName", 0), "PAINT");
        test::type(box("txtProdQty", 0), "2");
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QStringLiteral("P1"));
        QCOMPARE(box("txtProdRate", 0)->text(), QStringLiteral("30"));
        // A quantity in a row that has a product code adds the next row, which starts with the
        // same supplier's product list.
        QCOMPARE(w->lines()->row_count(), 2);
        QCOMPARE(items(combo("cmbProdName", 1)), (QStringList{"PAINT", "PUTTY"}));
        // by code: the name comes, the rate does not
        test::type(combo("cmbProdCode", 1), "P2");
        test::type(box("txtProdQty", 1), "4");
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QStringLiteral("PUTTY"));
        // The rate comes along only when the product is chosen by name. Chosen by code, it stays
        // empty and has to be typed.
        QCOMPARE(box("txtProdRate", 1)->text(), QString());
        test::type(box("txtProdRate", 1), "15");
        // 2 x 30 + 4 x 15 = 120.
        QCOMPARE(c<QLineEdit>("txtSOAmt")->text(), QStringLiteral("120"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        const qint64 key = saved_key();
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString::number(key));
        const auto h = test::rows("select CompanyCode, SODate, RegisterName, SuppName, SOAmt, SONo from SO_Header_Tbl");
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0][0].toString(), QStringLiteral("TOLO"));
        QCOMPARE(data::to_date(h[0][1]), QDate(2026, 6, 1));
        QCOMPARE(h[0][2].toString(), kReg);
        QCOMPARE(h[0][3].toString(), QStringLiteral("RAJ TRADERS"));
        QCOMPARE(h[0][4].toDouble(), 120.0);
        // The register had no orders before, so numbering starts at 1.
        QCOMPARE(h[0][5].toInt(), 1);
        QCOMPARE(stored_lines("SO_Details_Tbl", "SOENum", key), (QStringList{"1|PAINT|P1|2|30|60", "2|PUTTY|P2|4|15|60"}));

        // reopened from the list
        test::click(button("cmdRetrive"));
        // Opening the list closes the order window, so w must not be used from here until it is
        // set again below.
        QVERIFY(!ui::loaded_window(kWindow));
        QWidget* list = ui::loaded_window(kList);
        QVERIFY(list);
        auto* view = child<QTreeView>(list, "ListView1");
        QCOMPARE(test::headings(view), (QStringList{"Entry No", "Doc No", "Bill No", "Supplier Name", "Register Name"}));
        // The first column carries the entry key, by which a double click loads the order.
        QCOMPARE(test::list_texts(view), QStringList{QString::number(key)});
        QCOMPARE(test::cell_text(view, 0, 4), kReg);
        test::messages().clear();
        test::dbl_click_row(view, 0);
        QVERIFY(!ui::loaded_window(kList));
        w = qobject_cast<frmSalesOrder*>(ui::loaded_window(kWindow));
        QVERIFY(w);
        // Loading shows the key as a message. The list was cleared before the double click, so it
        // is the only one.
        QCOMPARE(test::messages().texts(), QStringList{QString::number(key)});
        QCOMPARE(c<QComboBox>("cmbSOReg")->currentText(), kReg);
        QCOMPARE(c<QLineEdit>("txtSONo")->text(), QStringLiteral("1"));
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QStringLiteral("PUTTY"));
        QCOMPARE(c<QLineEdit>("txtSOAmt")->text(), QStringLiteral("120"));

        // changed
        test::messages().clear();
        test::click(button("cmdEdit"));
        // The supplier is locked while a stored order is edited.
        QVERIFY(!c("cmbSuppName")->isEnabled());
        // Replaces the 4 by a 1. The line drops from 60 to 15 and the total from 120 to 75.
        test::retype(box("txtProdQty", 1), "1");
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{kUpdated});
        QCOMPARE(stored_lines("SO_Details_Tbl", "SOENum", key), (QStringList{"1|PAINT|P1|2|30|60", "2|PUTTY|P2|1|15|15"}));
        QCOMPARE(test::scalar("select SOAmt from SO_Header_Tbl").toDouble(), 75.0);
        QCOMPARE(shown_buttons(w), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive", "cmdSearch",
                                                 "cmdPrint"}));

        // deleted
        test::messages().clear();
        // The yes must be set before the click, which asks at once.
        test::messages().answer(true);
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().texts(), (QStringList{kAskDelete, kDeleted}));
        QCOMPARE(count("SO_Header_Tbl"), 0);
        // Deleting an order takes its lines along with the header.
        QCOMPARE(count("SO_Details_Tbl"), 0);
    }

    // Changes the supplier after row 0 has been filled. The row keeps its product while the lists
    // in its boxes change to those of the new supplier.
    void going_back_to_the_supplier_keeps_row_0()
    {
        add_product("P8", "PLUG", 12, "FAR AWAY");  // this company's, of the other supplier
        start_order();
        test::type(combo("cmbProdName", 0), "PAINT");
        test::type(box("txtProdQty", 0), "2");
        test::retype(c("cmbSuppName"), "FAR AWAY");  // another company's supplier: no question
        // Leaves the supplier box, which is what brings in the new supplier's products.
        test::focus(box("txtProdRate", 0));
        QVERIFY(test::messages().seen.isEmpty());
        // The text stays although the new list no longer holds PAINT, so the row can still be
        // saved as entered.
        QCOMPARE(combo("cmbProdName", 0)->currentText(), QStringLiteral("PAINT"));
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QStringLiteral("P1"));
        // The supplier's products of this company only.
        QCOMPARE(items(combo("cmbProdName", 0)), QStringList{"PLUG"});
        QCOMPARE(items(combo("cmbProdCode", 0)), QStringList{"P8"});
        QCOMPARE(combo("cmbProdName", 1)->currentText(), QString());
        test::click(button("cmdSave"));
        // Row 1 was added by the quantity but never filled, so only row 0 is stored.
        QCOMPARE(stored_lines("SO_Details_Tbl", "SOENum", saved_key()), QStringList{"1|PAINT|P1|2|30|60"});
    }

    void the_rows_share_one_product_list_read_once()
    {
        start_order();
        QStringList reads;
        // Watching starts after start_order, so what was read when the supplier was left does not
        // count. Only statements that look up products by supplier are kept.
        data::watch_statements([&reads](const QString& sql, const QVariantList&) {
            if (sql.contains(QLatin1String("Narration = ?")))
                reads << sql;
        });
        for (int n = 0; n < 3; ++n) {
            // Rows 0, 1 and 2 take PAINT, PUTTY and PAINT. Each quantity adds the next row, which
            // the following round fills, so three rounds leave four rows.
            test::type(combo("cmbProdName", n), n % 2 ? "PUTTY" : "PAINT");
            test::type(box("txtProdQty", n), "1");
        }
        // The watcher holds a reference to the local list reads, so it must be removed before the
        // test returns.
        data::watch_statements({});
        QCOMPARE(w->lines()->row_count(), 4);
        // Row 0 keeps the company's list it took when the supplier was left; the rows added
        // show the one list of the supplier's products, read once for the supplier.
        QCOMPARE(reads.size(), 1);
        for (int n = 1; n < 4; ++n) {
            // Compares the model pointers, not just the texts: rows 1 to 3 use one and the same
            // model. The code boxes share it with the name boxes and show another column of it.
            QCOMPARE(combo("cmbProdName", n)->model(), combo("cmbProdName", 1)->model());
            QCOMPARE(combo("cmbProdCode", n)->model(), combo("cmbProdName", 1)->model());
            QCOMPARE(items(combo("cmbProdName", n)), (QStringList{"PAINT", "PUTTY"}));
            QCOMPARE(items(combo("cmbProdCode", n)), (QStringList{"P1", "P2"}));
        }
    }

    void a_row_without_code_or_name_is_not_stored()
    {
        start_order();
        test::type(combo("cmbProdName", 0), "UNLISTED");
        test::type(box("txtProdQty", 0), "3");
        QCOMPARE(w->lines()->row_count(), 1);  // no code: no row added
        test::type(box("txtProdRate", 0), "5");
        // 3 x 5 would be 15, but a row without a code does not count towards the total.
        QCOMPARE(c<QLineEdit>("txtSOAmt")->text(), QStringLiteral("0"));
        test::click(button("cmdSave"));
        QCOMPARE(count("SO_Details_Tbl"), 0);
        QCOMPARE(test::scalar("select SOAmt from SO_Header_Tbl").toDouble(), 0.0);
    }

    // ------------------------------------------------------------------ checks

    void checks_show_their_messages_in_order_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        // The icon travels through the data table as an int, which needs no metatype declaration
        // for the enum. The comparison below casts in the same way.
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        QTest::newRow("save, no number") << "no number" << "Document Number Can Not Blank" << int(ui::Icon::Information)
                                         << "txtSONo";
        QTest::newRow("save, no register") << "no register" << "Select Sales Register" << int(ui::Icon::None) << "cmbSOReg";
        QTest::newRow("save, no supplier") << "no supplier" << "Select Supplier From Supplier List" << int(ui::Icon::None)
                                           << "cmbSuppName";
        QTest::newRow("save, number 0") << "number 0" << "Document Number must be a whole number from 1 to 2147483647"
                                        << int(ui::Icon::Information) << "txtSONo";
        QTest::newRow("update, no register") << "update" << "Select Sales Register" << int(ui::Icon::None) << "cmbSOReg";
    }
    // Each case fills in just enough to get past the earlier checks: nothing for the number, a
    // number for the register, number and register for the supplier. The case with number 0 has
    // everything filled in and fails only on the range.
    void checks_show_their_messages_in_order()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        QStringList expected{message};
        if (how == "update") {
            // The order is stored with an empty register, so the update has something to stop at.
            const qint64 key = add_order(3, QString());
            w->RetriveData(QString::number(key));
            test::click(button("cmdEdit"));
            test::type(c("txtSONo"), "");
            test::click(button("cmdUpdate"));
            // The key shown on loading is still in the message list, ahead of the check's own
            // message.
            expected.prepend(QString::number(key));
        } else {
            test::click(button("cmdAdd"));
            if (how == "no register" || how == "number 0")
                test::type(c("txtSONo"), how == "number 0" ? "0" : "4");
            if (how == "no supplier" || how == "number 0") {
                test::choose(c<QComboBox>("cmbSOReg"), kReg);
                test::focus(c("txtSONo"));  // numbers the order
            }
            if (how == "number 0") {
                // Leaving the register has just replaced the number, so the 0 has to be entered
                // again, after that step.
                test::retype(c("txtSONo"), "0");
                test::type(c("cmbSuppName"), "RAJ TRADERS");
            }
            button("cmdSave")->click();  // by its access key: the focus moves only by the check
        }
        QCOMPARE(test::messages().texts(), expected);
        QCOMPARE(int(test::messages().last_icon()), icon);
        QCOMPARE(QApplication::focusWidget(), c(focus));
        QCOMPARE(count("SO_Details_Tbl"), 0);
        // In the update case the header stored at the start is there on purpose. A refused save
        // must leave none.
        if (how != "update")
            QCOMPARE(count("SO_Header_Tbl"), 0);
    }

    // The check goes by the text, not the value: "0" is refused, while "0.0" and an empty rate
    // pass.
    void the_rate_check_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "0" << "Product Rate can not be zero";
        QTest::newRow("0.0") << "0.0" << "";
        QTest::newRow("empty") << "" << "";
    }
    void the_rate_check()
    {
        QFETCH(QString, rate);
        QFETCH(QString, message);
        start_order();
        test::type(box("txtProdRate", 0), rate);
        // Leaving the rate box starts the check. After a refusal the focus is back on the rate;
        // otherwise it stays on the quantity.
        test::focus(box("txtProdQty", 0));
        QCOMPARE(test::messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(QApplication::focusWidget(), message.isEmpty() ? static_cast<QWidget*>(box("txtProdQty", 0))
                                                                : static_cast<QWidget*>(box("txtProdRate", 0)));
    }

    void a_refused_save_keeps_the_order()
    {
        // Only the insert of lines is refused. That no header remains either shows that header and
        // lines are saved together or not at all.
        test::refuse("SO_Details_Tbl", "insert");
        start_order();
        test::type(combo("cmbProdName", 0), "PAINT");
        test::type(box("txtProdQty", 0), "2");
        test::messages().clear();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().count(), 1);
        // Only the beginning is compared, so the rest of the text may vary. The second argument
        // prints the actual message if the check fails.
        QVERIFY2(test::messages().last().startsWith("Nothing was saved"), qPrintable(test::messages().last()));
        QCOMPARE(count("SO_Header_Tbl"), 0);
        QCOMPARE(w->mode(), DocumentForm::Mode::Adding);
        // The entered row is still there after the refusal, so the user can try again without
        // typing it anew.
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QStringLiteral("P1"));
    }

    // ------------------------------------------------------------------ the list

    void the_list_narrows_by_register_and_number()
    {
        // Order 2 is stored before order 1, so the expected list a, b, c15 follows the order of
        // entry and not the number.
        const qint64 a = add_order(2, "SO Reg 14-15");
        const qint64 b = add_order(1, "SO Reg 14-15");
        const qint64 c15 = add_order(1, kReg);
        // An order of XYZ, which must not appear in the list, although its register and number
        // match those of b.
        add_order(1, "SO Reg 14-15", "FAR AWAY", "XYZ");
        auto* list = test::open(kList);
        auto* view = child<QTreeView>(list, "ListView1");
        auto k = [](qint64 key) { return QString::number(key); };
        QCOMPARE(test::list_texts(view), (QStringList{k(a), k(b), k(c15)}));
        auto* reg = child<QComboBox>(list, "cmbSORegister");
        // Only registers that hold orders are offered, each of them once.
        QCOMPARE(items(reg), (QStringList{"SO Reg 14-15", kReg}));
        test::choose(reg, "SO Reg 14-15");
        // The list narrows when the register box is left, not on the choice itself.
        test::focus(child(list, "cmbSoNo"));
        QCOMPARE(test::list_texts(view), (QStringList{k(a), k(b)}));
        auto* num = child<QComboBox>(list, "cmbSoNo");
        // The number box offers the numbers of the chosen register, in ascending order, unlike the
        // list itself.
        QCOMPARE(items(num), (QStringList{"1", "2"}));
        test::choose(num, "2");
        // Leaves the number box, which applies it on top of the register: only order 2 in SO Reg
        // 14-15 remains.
        test::focus(reg);
        QCOMPARE(test::list_texts(view), QStringList{k(a)});
        test::click(child<QPushButton>(list, "cmdShowAll"));
        // Both choices are dropped and the three TOLO orders are back.
        QCOMPARE(test::list_texts(view).size(), 3);
        QCOMPARE(test::cell_text(view, 0, 2), QString());
    }

    void print_launches_the_orders_designer_report()
    {
        add_company();
        test::messages().clear();
        // No order is loaded yet, so printing only shows a message and opens no report. The two
        // spaces in the expected text count.
        test::click(button("cmdPrint"));
        QCOMPARE(test::messages().texts(), QStringList{"No  record found"});
        QVERIFY(!ui::loaded_window(QStringLiteral("rptSalesOrder")));
        // An order whose supplier has no master row still prints.
        const qint64 stranger = add_order(1, kReg, "NOBODY");
        w->RetriveData(QString::number(stranger));
        // Drops the key shown by loading, so that a message still found below can only come from
        // printing.
        test::messages().clear();
        test::click(button("cmdPrint"));
        QVERIFY2(test::messages().texts().isEmpty(), qPrintable(test::messages().texts().join(" | ")));
        // The order was stored without lines, so the report opens for an order that has only a
        // header too.
        QVERIFY(ui::loaded_window(QStringLiteral("rptSalesOrder")));
    }
};

// Supplies main with a QApplication, which widgets need, and runs the private slots. The class is
// declared in a .cpp file, so its moc output has to be included after it, or its meta object would
// be missing at link time.
QTEST_MAIN(TestOrdersSupplier)
#include "test_orders_supplier.moc"
