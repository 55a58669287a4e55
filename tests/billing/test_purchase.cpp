// The purchase bill window: entering, numbering, saving, bringing back, changing and
// deleting a supplier's bill, the line grid's purchase rules and its messages.
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "billing/frmPurchase.h"
#include "documents.h"
#include "fixture.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "rows.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;
using test::count;
using test::el;

namespace {

// kWindow is the name under which the registry opens and finds the window. The texts are compared
// letter by letter with what the window stores or shows, so the spelling of kSaved has to match
// its message exactly.
const QString kWindow = QStringLiteral("frmPurchase");
const QString kRegister = QStringLiteral("Purchase Register");
const QString kSaved = QStringLiteral("Purchase Entry Done succussfully");

using test::add_item;

using test::add_supplier;

// Writes a header straight to the table, past the window, and returns the new key, which add_line
// and RetriveData take as PurchaseENum. The three dates fall on 1, 2 and 3 February so that a
// mix-up between them shows. BillAmt is 999 whatever the lines add up to, which lets a test tell
// the stored amount from a computed one. The bill number follows the document number: 7 gives
// INV-7.
qint64 add_header(int doc_no, const QString& supplier = "RAJ TRADERS", const QString& company = "TOLO",
                  const QString& reg = "Purchase Register")
{
    return test::insert(QStringLiteral("Purchase_Header_Tbl"),
                        {"PurchaseEDate", "CompanyCode", "RegisterName", "SuppName", "ChallanNo", "ChallanDate", "BillNo",
                         "BillDate", "BillAmt", "DocNo"},
                        {QDate(2026, 2, 1), company, reg, supplier, "CH-9", QDate(2026, 2, 2), "INV-" + QString::number(doc_no),
                         QDate(2026, 2, 3), 999, doc_no});
}

// The key must be one returned by add_header. The amount is worked out here as quantity times
// rate, less discount, plus tax: 1 at 50 with discount 10 and tax 4.5 is stored as 44.5.
void add_line(qint64 key, const QString& sr, const QString& code, const QString& name, double qty, double rate,
              double dis = 0, double tax = 0, const QString& narration = {})
{
    test::insert(QStringLiteral("Purchase_Details_Tbl"),
                 {"PurchaseENum", "ProdSrNo", "ProdCode", "ProdName", "ProdQty", "ProdRate", "ProdDisVal", "ProdTaxVal",
                  "ProdAmt", "Narration"},
                 {key, sr, code, name, qty, rate, dis, tax, qty * rate - dis + tax, narration});
}

// Refuses some writes on the test database, to see a bill kept whole when one step fails.
void refuse(const QString& name, const QString& table, const QString& when_sqlite, const QString& when_pg,
            const QString& event = "insert")
{
    // The two databases need different triggers. PostgreSQL runs a function that raises the error
    // and wants its condition in brackets, while SQLite raises it in the trigger body. That is why
    // the caller passes the condition in both forms.
    if (test::is_postgres()) {
        // The function has to exist before the trigger that names it. With "or replace" a later
        // test can call this again, since allow drops the trigger but leaves the function.
        test::execute("create or replace function orbisk_refuse() returns trigger as $f$ begin "
                      "raise exception 'refused by the test'; end $f$ language plpgsql");
        test::execute(QStringLiteral("create trigger %1 before %2 on %3 for each row %4 execute function orbisk_refuse()")
                          .arg(name, event, table, when_pg));
    } else {
        // In SQLite, raise(abort) undoes the failing statement but leaves earlier writes of an
        // open transaction in place. The bill therefore stays whole only if the code under test
        // rolls back by itself.
        test::execute(QStringLiteral("create trigger %1 before %2 on %3 for each row %4 begin "
                                     "select raise(abort, 'refused by the test'); end")
                          .arg(name, event, table, when_sqlite));
    }
}
// Undoes refuse. PostgreSQL needs the table to find a trigger, SQLite just the name. With "if
// exists" it may also be called when nothing was refused, as cleanup does after each test.
void allow(const QString& name, const QString& table)
{
    if (test::is_postgres())
        test::execute(QStringLiteral("drop trigger if exists %1 on %2").arg(name, table));
    else
        test::execute(QStringLiteral("drop trigger if exists %1").arg(name));
}

}  // namespace

// Drives the real window through its controls and then compares the controls, the messages and the
// tables. The helper base gives access to the window w and its controls; box and combo take a name
// and a row, as the grid repeats its controls per line, counted from 0. Qt Test runs a slot once
// per row of the slot with the same name plus _data, with init before and cleanup after each run.
class TestPurchase : public QObject, test::Controls<frmPurchase> {
    Q_OBJECT

    QStringList shown_buttons()
    {
        // The expected lists in the tests name the buttons in this same order, so a change of
        // order here has to be made there too. The set of shown buttons serves as the sign of the
        // mode: browsing, adding or editing.
        return test::shown_buttons(w, {"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose",
                                       "cmdRetrive"});
    }

    // Add, then the register and the supplier picked as a user would, and the supplier's bill number.
    void start_bill(const QString& supplier = "RAJ TRADERS", const QString& bill_no = "INV-77")
    {
        // The order matters. Add opens the fields for entry, and going from the register list to
        // the supplier list is what gives the bill its number, so after this call txtDocNo is
        // filled.
        test::click(button("cmdAdd"));
        test::choose(c<QComboBox>("cmbPurchaseReg"), kRegister);
        test::choose(c<QComboBox>("cmbSuppName"), supplier);
        test::type(c<QLineEdit>("txtBillN0"), bill_no);
    }
    // A line typed by its code: the look-up fills the name and the rate, then the quantity.
    void line_by_code(int row, const QString& code, const QString& qty)
    {
        // Rows have to be filled from 0 upwards, because the next row comes into being while the
        // one before it is being entered. The last step moves the focus to the rate so that
        // leaving the quantity box runs its check.
        test::type(combo("cmbProdCode", row), code);
        test::type(box("txtProdQty", row), qty);
        test::focus(box("txtProdRate", row));
    }
    // Gives the stored lines of one bill as text, one string per line with the fields joined by
    // bars, so a whole bill can be compared at once. An empty narration leaves a bar at the end,
    // as in "2|B2|BREAD|4|20|0|0|80|".
    QStringList stored_lines(qint64 key)
    {
        QStringList out;
        // Sorting by the detail key rather than by ProdSrNo shows the lines in the order of their
        // keys, so a wrong serial number is seen as such and not hidden by the sort.
        for (const auto& r : test::rows("select ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, ProdDisVal, ProdTaxVal, "
                                        "ProdAmt, Narration from Purchase_Details_Tbl where PurchaseENum = ? "
                                        "order by DetailENum",
                                        {key})) {
            QStringList f;
            // Doubles go through QString::number so that whole numbers lose their decimals: 2.0
            // reads "2" and 94.5 stays "94.5". A null text reads the same as an empty one.
            for (const QVariant& v : r)
                f << (v.metaType().id() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            out << f.join('|');
        }
        return out;
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // Runs before each test and each data row, so no run sees the bills of another. The suppliers
    // and items are put in before the window opens, so that they are there whenever it fills its
    // lists.
    void init()
    {
        test::reset_database();
        test::sign_in();
        add_supplier("RAJ TRADERS");
        add_supplier("MEHTA AGENCIES");
        // FAR AWAY and, below, ZUCCHINI belong to company XYZ, while the session works for TOLO.
        // They show which lists are limited to the session's company and which are not.
        add_supplier("FAR AWAY", "XYZ");
        add_item("A1", "APPLE", 50);
        add_item("B2", "BREAD", 20);
        add_item("C3", "CHEESE", 120);
        add_item("Z9", "ZUCCHINI", 7, "XYZ");
        w = test::open_as<frmPurchase>(kWindow);
        // When this fails in init, Qt Test skips the test itself, so the tests may use w without
        // checking it.
        QVERIFY(w);
    }
    // Runs after a failed test as well. A failing QCOMPARE returns at once and skips the rest of
    // the test, including its own call of allow, so both triggers are dropped here before they can
    // refuse the writes of the next test.
    void cleanup()
    {
        test::close_windows();
        allow("refuse_line", "Purchase_Details_Tbl");
        allow("refuse_header", "Purchase_Header_Tbl");
    }

    // ------------------------------------------------------------------ opening

    void opens_in_browse_mode()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Entry"));
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
        QCOMPARE(button("cmdAdd")->text(), QStringLiteral("&Add"));
        QCOMPARE(button("cmdClose")->text(), QStringLiteral("C&lose"));
        QCOMPARE(button("cmdRetrive")->text(), QStringLiteral("&Retrive"));
        // Browsing is shown by the enabled state as well as by the buttons: these two frames take
        // no input until Add or Edit, while Frame2 stays usable.
        QVERIFY(!c("Frame1")->isEnabled());
        QVERIFY(!c("frame_out_prod")->isEnabled());
        QVERIFY(c("Frame2")->isEnabled());
        // The expected size is given in twips and converted by ui::px, so the comparison does not
        // rest on a pixel count written here.
        QCOMPARE(w->size(), QSize(ui::px(17670), ui::px(8670)));
        QCOMPARE(box("txtProdSrNo", 0)->text(), QStringLiteral("1"));
        // The register list is already filled but nothing is picked. The user has to choose, even
        // from a single entry, and leaving that list is what numbers the bill.
        QCOMPARE(c<QComboBox>("cmbPurchaseReg")->count(), 1);
        QCOMPARE(c<QComboBox>("cmbPurchaseReg")->currentText(), QString());
        // These fields are hidden but still carry data. Other tests read the document number from
        // txtDocNo and the key of the saved bill from txtEntryNo, so they have to exist even
        // though the user never sees them. isVisibleTo asks about the control relative to w,
        // whether or not w itself is on screen.
        for (const char* hidden : {"txtDocNo", "DtpEntryDate", "txtChallanNo", "DtpChallanDate", "txtEntryNo"})
            QVERIFY2(!c(hidden)->isVisibleTo(w), hidden);
    }

    void every_column_shows_with_its_caption()
    {
        QStringList labels;
        // The captions are collected from the visible labels, so a caption that exists but is
        // hidden counts as absent.
        for (auto* l : c("frame_main_prod")->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                labels << l->text();
        for (const char* t : {"Sr.No", "Product Code", "Product Name", "Qty", "Rate", "Dis% |  Value", "Tax %| Value", "Amt",
                              "Narration", "Total"})
            QVERIFY2(labels.contains(QString::fromLatin1(t)), t);
        for (const char* b : {"txtProdSrNo", "cmbProdCode", "cmbProdName", "txtProdQty", "txtProdRate", "txtProdDisPer",
                              "txtProdDisVal", "txtProdTaxPer", "txtProdTaxVal", "txtProdAmt", "txtNarration"})
            QVERIFY2(c(el(b, 0))->isVisibleTo(w), b);
        // The totals are shown but disabled because the window computes them. The uneven spelling
        // of these names has to match the object names, or the look-up fails.
        for (const char* t : {"txttotalProdQty", "txtTotalProdRate", "txtTotalDis", "txtTotaProdTax", "txtTotalProdAmt"}) {
            QVERIFY2(c(t)->isVisibleTo(w), t);
            QVERIFY2(!c(t)->isEnabled(), t);
        }
    }

    void opens_at_the_top_left_of_the_main_window()
    {
        // init opened the window without a main window around it. It is closed and opened again
        // after MDIForm1 so that it lands in a subwindow, and from here on the new pointer is used
        // instead of w.
        test::close_windows();
        test::open(QStringLiteral("MDIForm1"));
        auto* opened = test::open(kWindow);
        auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->pos(), QPoint(0, 0));
        // Besides standing in the corner, the subwindow must offer no maximize button.
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void the_menu_entry_opens_it()
    {
        // The window from init has to go first. Otherwise the last check would find that one and
        // pass even if the menu entry did nothing.
        test::close_windows();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* entry = child<QAction>(mdi, "mnuPurchaseBillEntry");
        QVERIFY(entry->isEnabled());
        test::trigger(entry);
        QVERIFY(qobject_cast<frmPurchase*>(ui::loaded_window(kWindow)));
    }

    void number_boxes_take_digits_only()
    {
        start_bill();
        // The letter is turned away with a message and the digit typed before it stays.
        test::type(box("txtProdDisPer", 0), "1a");
        QCOMPARE(test::messages().texts(), QStringList{"Enter number"});
        QCOMPARE(box("txtProdDisPer", 0)->text(), QStringLiteral("1"));
    }

    void lists_are_filled_as_given()
    {
        // The numbers go in as 12 and then 3, and are expected back as 3 and 12. That order is
        // neither the order of entry nor that of text, where "12" comes before "3", so the list is
        // sorted by number. Order 12 belongs to XYZ and is listed all the same.
        test::insert("SO_Header_Tbl", {"SONo", "CompanyCode"}, {12, "XYZ"});
        test::insert("SO_Header_Tbl", {"SONo", "CompanyCode"}, {3, "TOLO"});
        test::click(button("cmdAdd"));
        QStringList so, suppliers, codes0, names0, codes1;
        auto items = [](QComboBox* b) {
            QStringList l;
            for (int i = 0; i < b->count(); ++i)
                l << b->itemText(i);
            return l;
        };
        so = items(c<QComboBox>("cmbSoNo"));
        suppliers = items(c<QComboBox>("cmbSuppName"));
        codes0 = items(combo("cmbProdCode", 0));
        names0 = items(combo("cmbProdName", 0));
        QCOMPARE(so, (QStringList{"3", "12"}));
        // Here the company does count: FAR AWAY is left out. RAJ TRADERS was added first but comes
        // second, so the list is sorted by name.
        QCOMPARE(suppliers, (QStringList{"MEHTA AGENCIES", "RAJ TRADERS"}));
        QCOMPARE(codes0, (QStringList{"A1", "B2", "C3", "Z9"}));  // every company's, by name
        QCOMPARE(names0, (QStringList{"APPLE", "BREAD", "CHEESE", "ZUCCHINI"}));
        QCOMPARE(items(c<QComboBox>("cmbPurchaseReg")), QStringList{kRegister});
        QCOMPARE(c<QComboBox>("cmbPurchaseReg")->currentText(), QString());
        test::type(combo("cmbProdCode", 0), "A1");
        test::focus(box("txtProdQty", 0));  // adds row 1
        codes1 = items(combo("cmbProdCode", 1));
        QCOMPARE(codes1, (QStringList{"A1", "B2", "C3"}));  // the session company's only
        QCOMPARE(items(combo("cmbProdName", 1)), (QStringList{"APPLE", "BREAD", "CHEESE"}));
        // enabled boxes of an added row; its narration is shown but takes no input
        QVERIFY(box("txtNarration", 0)->isEnabled());
        QVERIFY(box("txtNarration", 1)->isVisibleTo(w));
        QVERIFY(!box("txtNarration", 1)->isEnabled());
        for (const char* b : {"txtProdDisPer", "txtProdDisVal", "txtProdTaxPer", "txtProdTaxVal", "txtProdQty", "txtProdRate"})
            QVERIFY2(box(b, 1)->isEnabled(), b);
        QVERIFY(!box("txtProdSrNo", 1)->isEnabled());
        QVERIFY(!box("txtProdAmt", 1)->isEnabled());
    }

    // ------------------------------------------------------------------ numbering

    void leaving_the_register_numbers_the_bill_data()
    {
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("expected");
        // In each row the register also holds bill 40 under another name, see the test below. The
        // company makes no difference: four bills of XYZ lead to 5 for TOLO just as its own four
        // do.
        QTest::newRow("empty register") << 0 << "TOLO" << "1";
        QTest::newRow("up to 4, this company") << 4 << "TOLO" << "5";
        QTest::newRow("up to 4, another company") << 4 << "XYZ" << "5";
    }
    void leaving_the_register_numbers_the_bill()
    {
        QFETCH(int, highest);
        QFETCH(QString, company);
        QFETCH(QString, expected);
        for (int n = 1; n <= highest; ++n)
            add_header(n, "RAJ TRADERS", company);
        // A bill numbered 40 in a different register must not count. If the numbering ignored the
        // register name, the result would be 41 in all three cases.
        add_header(40, "RAJ TRADERS", "TOLO", "Other Register");
        test::click(button("cmdAdd"));
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), QString());
        test::choose(c<QComboBox>("cmbPurchaseReg"), kRegister);
        // Choosing the register is not enough; the number appears when the focus leaves the list.
        // Before that, right after Add, it is empty.
        test::focus(c("cmbSuppName"));
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), expected);
    }

    // ------------------------------------------------------------------ save

    void save_checks_the_header_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // The rows also settle the order of the checks. The first case has neither number,
        // register nor supplier and yet reports the number; the second has neither register nor
        // supplier and reports the register. One message is shown at a time.
        QTest::newRow("no number") << "no number" << "Document Number Can Not Blank" << int(ui::Icon::Information) << "";
        QTest::newRow("no register") << "no register" << "Select Purchase Register" << int(ui::Icon::None)
                                     << "cmbPurchaseReg";
        QTest::newRow("no supplier") << "no supplier" << "Select Supplier From Supplier List" << int(ui::Icon::None)
                                     << "cmbSuppName";
    }
    void save_checks_the_header()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        test::click(button("cmdAdd"));
        if (how == "no number") {
            button("cmdSave")->click();  // by its access key: the focus stays in the register list
        } else {
            // In the "no register" case the list is left with nothing chosen, and the bill still
            // gets a number, as the check below confirms. Without that number the save would stop
            // at the earlier check and never reach the register.
            if (how == "no supplier")
                test::choose(c<QComboBox>("cmbPurchaseReg"), kRegister);
            test::focus(c("txtBillN0"));  // leaving the register list numbers the bill
            QVERIFY(!c<QLineEdit>("txtDocNo")->text().isEmpty());
            test::click(button("cmdSave"));
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(int(test::messages().last_icon()), icon);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget(), c(focus));
        QCOMPARE(count("Purchase_Header_Tbl"), 0);
        // A refused save leaves the window in adding mode, so the user can complete the header and
        // try again.
        QCOMPARE(shown_buttons(), (QStringList{"cmdSave", "cmdCancel", "cmdClose", "cmdRetrive"}));
    }

    // Follows one bill with two lines from typing to the tables. It covers both ways of naming an
    // item, the sums per line, the totals, the stored header and lines, and the return to browse
    // mode.
    void save_stores_the_bill_as_typed()
    {
        start_bill();
        c<QDateTimeEdit>("DtpBillDate")->setDate(QDate(2026, 3, 5));
        // row 0 by its code, typed with blanks around it (stored as typed); discount and tax by per cent
        line_by_code(0, " A1 ", "2");
        QCOMPARE(combo("cmbProdName", 0)->currentText(), QStringLiteral("APPLE"));
        QCOMPARE(box("txtProdRate", 0)->text(), QStringLiteral("50"));
        test::type(box("txtProdDisPer", 0), "10");
        test::type(box("txtProdTaxPer", 0), "5");
        test::type(box("txtNarration", 0), "fresh");
        // Discount comes first and tax is taken on what is left: 2 at 50 is 100, 10 per cent off
        // is 10, 5 per cent of the remaining 90 is 4.5, and the amount is 100 - 10 + 4.5 = 94.5.
        QCOMPARE(box("txtProdDisVal", 0)->text(), QStringLiteral("10"));
        QCOMPARE(box("txtProdTaxVal", 0)->text(), QStringLiteral("4.5"));
        QCOMPARE(box("txtProdAmt", 0)->text(), QStringLiteral("94.5"));
        // leaving row 0's narration goes to row 1's code box
        test::focus(box("txtProdQty", 0));
        QCOMPARE(QApplication::focusWidget(), combo("cmbProdCode", 1));
        // row 1 by its name: the code follows, the rate does not
        test::type(combo("cmbProdName", 1), "BREAD");
        test::focus(box("txtProdRate", 1));
        QCOMPARE(combo("cmbProdCode", 1)->currentText(), QStringLiteral("B2"));
        QCOMPARE(box("txtProdRate", 1)->text(), QString());
        test::type(box("txtProdRate", 1), "20");
        test::type(box("txtProdQty", 1), "3");
        test::type(box("txtProdTaxPer", 1), "2.5");
        // The focus is moved off the tax box before reading, so that whatever runs on leaving it
        // has run. The line is 3 at 20, or 60, with 2.5 per cent tax of 1.5, which makes 61.5.
        test::focus(box("txtProdRate", 1));
        QCOMPARE(box("txtProdTaxVal", 1)->text(), QStringLiteral("1.5"));
        // The totals over both lines are 94.5 + 61.5 = 156 for the amount, 2 + 3 = 5 for the
        // quantity and 4.5 + 1.5 = 6 for the tax. The rate total is a plain sum of the rates, 50 +
        // 20 = 70, not weighted by quantity.
        QCOMPARE(c<QLineEdit>("txtBillAmt")->text(), QStringLiteral("156"));
        QCOMPARE(c<QLineEdit>("txttotalProdQty")->text(), QStringLiteral("5"));
        QCOMPARE(c<QLineEdit>("txtTotalProdRate")->text(), QStringLiteral("70"));
        QCOMPARE(c<QLineEdit>("txtTotalDis")->text(), QStringLiteral("10"));
        QCOMPARE(c<QLineEdit>("txtTotaProdTax")->text(), QStringLiteral("6"));
        QCOMPARE(c<QLineEdit>("txtTotalProdAmt")->text(), QStringLiteral("156"));
        // Typing a valid bill brings up no message. This also means the list compared after the
        // save holds nothing but the message of the save itself.
        QVERIFY(test::messages().seen.isEmpty());

        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        const qint64 key = test::scalar("select max(PurchaseENum) from Purchase_Header_Tbl").toLongLong();
        // After a save the window holds the key of the new row. Edit and Delete depend on it to
        // know which bill is meant.
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString::number(key));
        const auto header = test::rows("select PurchaseEDate, CompanyCode, RegisterName, SuppName, ChallanNo, ChallanDate, "
                                       "BillNo, BillDate, BillAmt, DocNo from Purchase_Header_Tbl");
        QCOMPARE(header.size(), 1);
        QCOMPARE(data::to_date(header[0][0]), QDate::currentDate());
        QCOMPARE(header[0][1].toString(), QStringLiteral("TOLO"));
        QCOMPARE(header[0][2].toString(), kRegister);
        QCOMPARE(header[0][3].toString(), QStringLiteral("RAJ TRADERS"));
        // The fields the user cannot see are stored too: the challan number empty, and the entry
        // and challan dates as today's date.
        QCOMPARE(header[0][4].toString(), QString());
        QCOMPARE(data::to_date(header[0][5]), QDate::currentDate());
        QCOMPARE(header[0][6].toString(), QStringLiteral("INV-77"));
        // Compared with its time to make sure that midnight is stored and no time of day slips in
        // with the date.
        QCOMPARE(data::to_datetime(header[0][7]), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QCOMPARE(header[0][8].toDouble(), 156.0);
        QCOMPARE(header[0][9].toInt(), 1);
        QCOMPARE(stored_lines(key), (QStringList{"1| A1 |APPLE|2|50|10|4.5|94.5|fresh", "2|B2|BREAD|3|20|0|1.5|61.5|"}));
        // browse mode, still showing the saved bill
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
        QVERIFY(!c("Frame1")->isEnabled());
        QCOMPARE(combo("cmbProdCode", 1)->currentText(), QStringLiteral("B2"));
    }

    void save_stores_lines_by_their_code_data()
    {
        QTest::addColumn<bool>("with_code");
        // What decides whether a line is stored is its code, not its quantity.
        QTest::newRow("code without quantity") << true;
        QTest::newRow("no line with a code") << false;
    }
    void save_stores_lines_by_their_code()
    {
        QFETCH(bool, with_code);
        start_bill();
        if (with_code)
            test::type(combo("cmbProdCode", 0), "C3");
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        const qint64 key = test::scalar("select PurchaseENum from Purchase_Header_Tbl").toLongLong();
        if (with_code) {
            // Leaving the code box filled in the name and the rate of 120. The quantity was never
            // entered, so its check did not run, and the line is stored with quantity 0 and amount
            // 0.
            QCOMPARE(stored_lines(key), QStringList{"1|C3|CHEESE|0|120|0|0|0|"});
        } else {
            // A bill without a single line is accepted: the header is stored with amount 0.
            QCOMPARE(stored_lines(key), QStringList{});
            QCOMPARE(test::scalar("select BillAmt from Purchase_Header_Tbl").toDouble(), 0.0);
        }
    }

    void the_new_key_is_the_saved_rows()
    {
        start_bill();
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), QStringLiteral("1"));
        // another workstation saves a bill with the same register and number meanwhile
        const qint64 other = add_header(1, "MEHTA AGENCIES");
        line_by_code(0, "A1", "1");
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        const qint64 mine = test::scalar("select PurchaseENum from Purchase_Header_Tbl where SuppName = ?", {"RAJ TRADERS"})
                                .toLongLong();
        QVERIFY(mine != other);
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString::number(mine));
        QCOMPARE(stored_lines(mine).size(), 1);
        QCOMPARE(stored_lines(other).size(), 0);
    }

    void add_after_a_save_starts_empty()
    {
        start_bill();
        line_by_code(0, "A1", "1");
        line_by_code(1, "B2", "2");
        line_by_code(2, "C3", "3");
        test::click(button("cmdSave"));
        test::click(button("cmdAdd"));
        // The added rows must be gone as objects, not just emptied, so findChild has to come back
        // with null. Row 0 always stays and is merely cleared.
        QVERIFY(!w->findChild<QWidget*>(el("txtProdQty", 1)));
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QString());
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString());
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), QString());
        test::choose(c<QComboBox>("cmbPurchaseReg"), kRegister);
        test::choose(c<QComboBox>("cmbSuppName"), "MEHTA AGENCIES");
        // One bill is stored in the register by now, so the next number is 1 + 1 = 2.
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), QStringLiteral("2"));
        test::click(button("cmdSave"));
        const qint64 second = test::scalar("select PurchaseENum from Purchase_Header_Tbl where DocNo = 2").toLongLong();
        QCOMPARE(stored_lines(second), QStringList{});
        // The three lines belong to the first bill. Lines left over in the window would have been
        // stored again under the second one and raised this count.
        QCOMPARE(count("Purchase_Details_Tbl"), 3);
    }

    // ------------------------------------------------------------------ line checks

    void quantity_and_rate_checks_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("leave");     // the box the user leaves
        QTest::addColumn<QString>("message");   // "" when none
        QTest::addColumn<QString>("focus");     // where the focus ends
        // A quantity of 0 and an empty one are refused alike, and the focus goes back to the box.
        QTest::newRow("quantity 0") << "0" << "5" << "txtProdQty" << "Product Quantity can not be zero" << "txtProdQty";
        QTest::newRow("quantity empty") << "" << "5" << "txtProdQty" << "Product Quantity can not be zero" << "txtProdQty";
        QTest::newRow("quantity 2") << "2" << "5" << "txtProdQty" << "" << "txtProdTaxVal";
        // The rate differs from the quantity: an empty rate is refused, but a typed 0 passes. With
        // no quantity either, leaving the rate gives no message and sends the user to the quantity
        // box.
        QTest::newRow("rate empty") << "2" << "" << "txtProdRate" << "Product rate can not be zero" << "txtProdRate";
        QTest::newRow("rate 0") << "2" << "0" << "txtProdRate" << "" << "txtProdTaxVal";
        QTest::newRow("rate, no quantity") << "" << "" << "txtProdRate" << "" << "txtProdQty";
    }
    void quantity_and_rate_checks()
    {
        QFETCH(QString, qty);
        QFETCH(QString, rate);
        QFETCH(QString, leave);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        start_bill();
        // A name that matches no item keeps the look-up from filling in a rate over the values the
        // row sets.
        test::type(combo("cmbProdName", 0), "no such item");  // a name that fills nothing
        // setText changes the boxes without moving the focus, so the checks do not run yet. They
        // come from the two focus steps below: enter the box named in the row, then try to go on
        // to the tax value. The focus ends there if the value passes, and is sent elsewhere if
        // not.
        box("txtProdQty", 0)->setText(qty);
        box("txtProdRate", 0)->setText(rate);
        test::messages().clear();
        test::focus(box(leave.toLatin1().constData(), 0));
        test::focus(box("txtProdTaxVal", 0));
        if (message.isEmpty())
            QCOMPARE(test::messages().texts(), QStringList{});
        else
            QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(QApplication::focusWidget(), box(focus.toLatin1().constData(), 0));
    }

    void the_grid_scrolls_from_the_eighth_row_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("maximum");
        // A row is 360 twips high and seven fit in view, so the scroll range is 360 times the rows
        // beyond seven: 8 rows give 360, 9 give 720, and 121 give 360 * 114 = 41040, more than a
        // signed 16-bit number holds.
        QTest::newRow("seven rows") << 7 << 0;
        QTest::newRow("eight rows") << 8 << 360;
        QTest::newRow("nine rows") << 9 << 720;
        QTest::newRow("121 rows") << 121 << 360 * 114;
    }
    void the_grid_scrolls_from_the_eighth_row()
    {
        QFETCH(int, lines);
        QFETCH(int, maximum);
        const qint64 key = add_header(1);
        for (int i = 1; i <= lines; ++i)
            add_line(key, QString::number(i), "A1", "APPLE", i, 50);
        w->RetriveData(QString::number(key));
        auto* bar = c<QScrollBar>("ProdScrollbar");
        QCOMPARE(bar->maximum(), maximum);
        // The bar stands at its end, so the last row is in view after a bill is loaded.
        QCOMPARE(bar->value(), maximum);
        // Scrolling works by shifting the inner frame up by the value of the bar. Its height is
        // the full height of all rows, converted to pixels in one step, so rounding per row does
        // not add up.
        QCOMPARE(c("frame_in_prod")->y(), ui::px(-maximum));
        QCOMPARE(c("frame_in_prod")->height(), ui::px(360 * lines));
        QCOMPARE(box("txtProdSrNo", lines - 1)->text(), QString::number(lines));
    }

    // ------------------------------------------------------------------ bringing back

    void a_bill_without_lines_shows_no_line_of_the_bill_before()
    {
        // The order of the two loads is the point: the bill with a line comes first, so its values
        // would still be there if loading the bare one did not clear row 0.
        const qint64 first = add_header(1);
        add_line(first, "1", "A1", "APPLE", 2, 50);
        const qint64 bare = add_header(2);
        w->RetriveData(QString::number(first));
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QStringLiteral("A1"));
        w->RetriveData(QString::number(bare));
        QCOMPARE(box("txtProdSrNo", 0)->text(), QStringLiteral("1"));
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QString());
        QCOMPARE(box("txtProdQty", 0)->text(), QString());
    }

    void retrieve_shows_what_is_stored()
    {
        const qint64 key = add_header(7);
        // twelve lines stored out of order; a line with an empty code is not shown
        for (int i : {12, 3, 1, 10, 2, 11, 4, 5, 6, 7, 8, 9})
            add_line(key, QString::number(i), "A1", "APPLE", i, 50, i == 1 ? 10 : 0, i == 1 ? 4.5 : 0,
                     i == 1 ? "first" : "");
        test::insert("SO_Header_Tbl", {"SONo", "CompanyCode"}, {3, "TOLO"});
        // The order number is set by hand because the header row written here holds none. Loading
        // a bill has to leave that list as it was, as checked further down.
        c<QComboBox>("cmbSoNo")->setEditText("3");
        w->RetriveData(QString::number(key));
        // RetriveData shows the key it was given in a plain message. Tests that count messages
        // later on therefore clear them after loading.
        QCOMPARE(test::messages().texts(), QStringList{QString::number(key)});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString::number(key));
        QCOMPARE(c<QComboBox>("cmbPurchaseReg")->currentText(), kRegister);
        QCOMPARE(c<QComboBox>("cmbSuppName")->currentText(), QStringLiteral("RAJ TRADERS"));
        QCOMPARE(c<QLineEdit>("txtChallanNo")->text(), QStringLiteral("CH-9"));
        QCOMPARE(c<QDateTimeEdit>("DtpEntryDate")->date(), QDate(2026, 2, 1));
        QCOMPARE(c<QDateTimeEdit>("DtpChallanDate")->date(), QDate(2026, 2, 2));
        QCOMPARE(c<QLineEdit>("txtBillN0")->text(), QStringLiteral("INV-7"));
        QCOMPARE(c<QDateTimeEdit>("DtpBillDate")->date(), QDate(2026, 2, 3));
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), QStringLiteral("7"));
        QCOMPARE(c<QComboBox>("cmbSoNo")->currentText(), QStringLiteral("3"));
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(box("txtProdSrNo", i)->text(), QString::number(i + 1));
            QCOMPARE(box("txtProdQty", i)->text(), QString::number(i + 1));
        }
        QCOMPARE(box("txtProdDisPer", 0)->text(), QStringLiteral("20"));
        QCOMPARE(box("txtProdDisVal", 0)->text(), QStringLiteral("10"));
        QCOMPARE(box("txtProdTaxPer", 0)->text(), QStringLiteral("11.25"));
        QCOMPARE(box("txtProdTaxVal", 0)->text(), QStringLiteral("4.5"));
        QCOMPARE(box("txtProdAmt", 0)->text(), QStringLiteral("44.5"));
        QCOMPARE(box("txtNarration", 0)->text(), QStringLiteral("first"));
        // 50 * (1 + ... + 12) - 10 + 4.5; the bill amount shown is the stored one.
        QCOMPARE(c<QLineEdit>("txtTotalProdAmt")->text(), QStringLiteral("3894.5"));
        QCOMPARE(c<QLineEdit>("txtBillAmt")->text(), QStringLiteral("999"));
        QCOMPARE(c<QLineEdit>("txtTotaProdTax")->text(), QStringLiteral("4.5"));
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
    }

    void retrieve_shows_a_supplier_no_longer_listed()
    {
        // This supplier is not in the supplier table, so the list has no entry for it. The name
        // has to be shown as text all the same; picking it by its place in the list would leave
        // the field empty, and an update would then lose it.
        const qint64 key = add_header(1, "GONE BROTHERS");
        add_line(key, "1", "A1", "APPLE", 1, 50);
        w->RetriveData(QString::number(key));
        QCOMPARE(c<QComboBox>("cmbSuppName")->currentText(), QStringLiteral("GONE BROTHERS"));
        QCOMPARE(c<QComboBox>("cmbPurchaseReg")->currentText(), kRegister);
        // and an update keeps it as stored
        test::click(button("cmdEdit"));
        test::click(button("cmdUpdate"));
        QCOMPARE(test::scalar("select SuppName from Purchase_Header_Tbl").toString(), QStringLiteral("GONE BROTHERS"));
    }

    void retrieve_of_an_unknown_key_says_so()
    {
        w->RetriveData(QStringLiteral("4711"));
        // The key message comes first even when nothing is found, and the notice follows it.
        QCOMPARE(test::messages().texts(), (QStringList{"4711", "Data Not Found"}));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
    }

    // ------------------------------------------------------------------ update

    void update_replaces_the_lines_and_keeps_the_number()
    {
        start_bill();
        line_by_code(0, "A1", "1");
        line_by_code(1, "B2", "2");
        line_by_code(2, "C3", "3");
        test::click(button("cmdSave"));
        const qint64 key = c<QLineEdit>("txtEntryNo")->text().toLongLong();
        // If editing gave out a number again, the bill would now get 5 + 1 = 6. The check after
        // leaving the register list expects it to keep 1.
        add_header(5, "MEHTA AGENCIES");  // the register has moved on meanwhile
        test::messages().clear();
        test::click(button("cmdEdit"));
        QCOMPARE(shown_buttons(), (QStringList{"cmdUpdate", "cmdCancel", "cmdClose", "cmdRetrive"}));
        // Edit puts the focus in the register list, so typing in the bill number box really does
        // leave that list, which for a new bill would set the number.
        QCOMPARE(QApplication::focusWidget(), c("cmbPurchaseReg"));
        QVERIFY(!c("cmbSuppName")->isEnabled());
        test::retype(c<QLineEdit>("txtBillN0"), "INV-78");  // leaves the register list
        QCOMPARE(c<QLineEdit>("txtDocNo")->text(), QStringLiteral("1"));
        // Emptying the code is how a line is removed: a row without a code is not stored, so C3 is
        // gone after the update.
        test::retype(combo("cmbProdCode", 2), "");
        test::retype(box("txtProdQty", 1), "4");
        test::focus(box("txtProdRate", 1));
        test::click(button("cmdUpdate"));
        // Unlike a save, a successful update shows no message.
        QCOMPARE(test::messages().texts(), QStringList{});
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString::number(key));
        // The lines are now 1 at 50 and 4 at 20, so the bill amount below becomes 50 + 80 = 130.
        QCOMPARE(stored_lines(key), (QStringList{"1|A1|APPLE|1|50|0|0|50|", "2|B2|BREAD|4|20|0|0|80|"}));
        const auto h = test::rows("select BillNo, DocNo, BillAmt from Purchase_Header_Tbl where PurchaseENum = ?", {key});
        QCOMPARE(h[0][0].toString(), QStringLiteral("INV-78"));
        QCOMPARE(h[0][1].toInt(), 1);
        QCOMPARE(h[0][2].toDouble(), 130.0);
        // Two headers, this bill and the one added above: the update changed the row and did not
        // insert another.
        QCOMPARE(count("Purchase_Header_Tbl"), 2);
    }

    void update_checks_the_header()
    {
        const qint64 key = add_header(1);
        add_line(key, "1", "A1", "APPLE", 1, 50);
        w->RetriveData(QString::number(key));
        test::messages().clear();
        test::click(button("cmdEdit"));
        // Index -1 clears the choice. The update must make the same register check as a save, stay
        // in editing mode and leave the stored row alone.
        c<QComboBox>("cmbPurchaseReg")->setCurrentIndex(-1);
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{"Select Purchase Register"});
        QCOMPARE(shown_buttons(), (QStringList{"cmdUpdate", "cmdCancel", "cmdClose", "cmdRetrive"}));
        QCOMPARE(test::scalar("select DocNo from Purchase_Header_Tbl").toInt(), 1);
    }

    void edit_needs_a_bill_and_locks_the_supplier()
    {
        // Without a loaded bill Edit is refused and the window stays in browse mode, yet the
        // supplier list is locked. Add therefore has to unlock it again.
        test::click(button("cmdEdit"));
        QCOMPARE(test::messages().texts(), QStringList{"Select Data  To Edit"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QVERIFY(!c("cmbSuppName")->isEnabled());
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
        // Add frees the supplier list again, after Edit and Cancel too
        start_bill("MEHTA AGENCIES");
        QVERIFY(c("cmbSuppName")->isEnabled());
        test::click(button("cmdCancel"));
        // Cancel has emptied the window, so this Edit is refused and locks the list a second time.
        // The save that follows proves that Add unlocks it.
        test::click(button("cmdEdit"));
        start_bill("MEHTA AGENCIES");
        test::click(button("cmdSave"));
        // Just the last message is compared, because the refused edits have left theirs in the
        // list.
        QCOMPARE(test::messages().last(), kSaved);
        QCOMPARE(test::scalar("select SuppName from Purchase_Header_Tbl").toString(), QStringLiteral("MEHTA AGENCIES"));
    }

    void cancel_clears_and_keeps_nothing()
    {
        start_bill();
        line_by_code(0, "A1", "1");
        test::click(button("cmdCancel"));
        QCOMPARE(count("Purchase_Header_Tbl"), 0);
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
        QCOMPARE(combo("cmbProdCode", 0)->currentText(), QString());
        // The supplier list itself is emptied, not just its choice. Add fills it again, as the
        // test above shows by picking a supplier after a cancel.
        QCOMPARE(c<QComboBox>("cmbSuppName")->count(), 0);
        QVERIFY(!c("Frame1")->isEnabled());
    }

    // ------------------------------------------------------------------ delete

    void delete_needs_a_bill()
    {
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().texts(), QStringList{"Select Data  To Delete"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
    }

    void delete_asks_and_removes_the_bill_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("yes");
        QTest::newRow("lines, yes") << 2 << true;
        QTest::newRow("lines, no") << 2 << false;
        QTest::newRow("no lines, yes") << 0 << true;
        QTest::newRow("no lines, no") << 0 << false;
    }
    void delete_asks_and_removes_the_bill()
    {
        QFETCH(int, lines);
        QFETCH(bool, yes);
        // A second bill with a line of its own, to prove that the delete is limited to the key
        // shown.
        const qint64 keep = add_header(1);
        add_line(keep, "1", "B2", "BREAD", 1, 20);
        const qint64 key = add_header(2);
        for (int i = 1; i <= lines; ++i)
            add_line(key, QString::number(i), "A1", "APPLE", i, 50);
        w->RetriveData(QString::number(key));
        test::messages().clear();
        // The answer has to be set before the click, because the question comes up while the click
        // is being handled.
        test::messages().answer(yes);
        test::click(button("cmdDelete"));
        // The spaces inside and at the ends of these texts are part of the messages and are
        // compared too.
        QStringList expected{"Are you sure  you want to delete Purchase Entry "};
        if (yes)
            expected << " Data deleted successfully";
        QCOMPARE(test::messages().texts(), expected);
        QCOMPARE(test::messages().seen.first().icon, ui::Icon::Question);
        QVERIFY(test::messages().seen.first().question);
        if (yes)
            QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(test::scalar("select count(*) from Purchase_Header_Tbl where PurchaseENum = ?", {key}).toInt(), yes ? 0 : 1);
        QCOMPARE(test::scalar("select count(*) from Purchase_Details_Tbl where PurchaseENum = ?", {key}).toInt(),
                 yes ? 0 : lines);
        QCOMPARE(stored_lines(keep).size(), 1);
        // the window is cleared either way, in browse mode
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString());
        // Answering no keeps the bill in the database but still clears the window, so to go on
        // with it the user has to load it again.
        QCOMPARE(c<QLineEdit>("txtBillN0")->text(), QString());
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive"}));
        QVERIFY(!c("Frame1")->isEnabled());
    }

    // ------------------------------------------------------------------ a bill is one unit

    void a_failed_save_stores_nothing()
    {
        add_item("BAD", "REFUSED ITEM", 1);
        refuse("refuse_line", "Purchase_Details_Tbl", "when new.ProdCode = 'BAD'", "when (new.ProdCode = 'BAD')");
        start_bill();
        // The good line goes before the refused one, so the save fails after part of the bill has
        // been written. Both tables are expected empty afterwards, which holds only if header and
        // lines share one transaction.
        line_by_code(0, "A1", "1");
        line_by_code(1, "BAD", "1");
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().contains("refused by the test"));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(count("Purchase_Header_Tbl"), 0);
        QCOMPARE(count("Purchase_Details_Tbl"), 0);
        // nothing typed is lost: still adding, the entry number empty
        QCOMPARE(shown_buttons(), (QStringList{"cmdSave", "cmdCancel", "cmdClose", "cmdRetrive"}));
        // The key stays empty because no row exists for it. The bill is still a new one, and the
        // next save has to insert it.
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString());
        allow("refuse_line", "Purchase_Details_Tbl");
        // Putting in a valid code and saving again works from the same window, without entering
        // the rest anew. The counts of 1 and 2 show that nothing of the first attempt was kept or
        // stored twice.
        test::retype(combo("cmbProdCode", 1), "B2");
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().last(), kSaved);
        QCOMPARE(count("Purchase_Header_Tbl"), 1);
        QCOMPARE(count("Purchase_Details_Tbl"), 2);
    }

    void a_failed_update_keeps_the_stored_bill()
    {
        add_item("BAD", "REFUSED ITEM", 1);
        const qint64 key = add_header(1);
        add_line(key, "1", "A1", "APPLE", 1, 50);
        add_line(key, "2", "B2", "BREAD", 2, 20);
        w->RetriveData(QString::number(key));
        // Drops the key message from loading, so the single message counted below is the one from
        // the failed update.
        test::messages().clear();
        refuse("refuse_line", "Purchase_Details_Tbl", "when new.ProdCode = 'BAD'", "when (new.ProdCode = 'BAD')");
        test::click(button("cmdEdit"));
        test::retype(c<QLineEdit>("txtBillN0"), "CHANGED");
        test::retype(combo("cmbProdCode", 1), "BAD");
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().count(), 1);
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(test::scalar("select BillNo from Purchase_Header_Tbl").toString(), QStringLiteral("INV-1"));
        // An update replaces the lines, so the old ones must come back when a new one is refused.
        // Both the changed bill number and the changed line are expected in their stored form, and
        // the window stays in editing mode.
        QCOMPARE(stored_lines(key), (QStringList{"1|A1|APPLE|1|50|0|0|50|", "2|B2|BREAD|2|20|0|0|40|"}));
        QCOMPARE(shown_buttons(), (QStringList{"cmdUpdate", "cmdCancel", "cmdClose", "cmdRetrive"}));
    }

    void a_failed_delete_removes_nothing()
    {
        const qint64 key = add_header(1);
        add_line(key, "1", "A1", "APPLE", 1, 50);
        add_line(key, "2", "B2", "BREAD", 2, 20);
        // Here the header refuses to be deleted while the lines do not. If the lines went in a
        // separate step outside the transaction, they would be lost and the header left bare; both
        // lines must still be there.
        refuse("refuse_header", "Purchase_Header_Tbl", "", "", "delete");
        w->RetriveData(QString::number(key));
        test::messages().clear();
        test::messages().answer(true);
        test::click(button("cmdDelete"));
        // A delete refused by the database is put to the user as a bill still in use, with the
        // information icon, and not as the critical error that a failed save or update shows.
        QCOMPARE(test::messages().texts(), (QStringList{"Are you sure  you want to delete Purchase Entry ",
                                                        "Transaction  Exist Against This Purchase Entry"}));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(count("Purchase_Header_Tbl"), 1);
        QCOMPARE(stored_lines(key).size(), 2);
        // The window is cleared although the bill is still stored, just as when the user answers
        // no.
        QCOMPARE(c<QLineEdit>("txtEntryNo")->text(), QString());
    }

    void close_unloads_the_window()
    {
        start_bill();
        // Closing in the middle of a new bill unloads the window and stores nothing of it.
        test::click(button("cmdClose"));
        QVERIFY(!ui::loaded_window(kWindow));
        QCOMPARE(count("Purchase_Header_Tbl"), 0);
    }
};

// Creates the application object and runs the slots of the class. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPurchase)
#include "test_purchase.moc"
