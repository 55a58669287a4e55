// The purchase bill list: the company's bills, the register and number filters that apply
// as the user leaves their boxes, and the hand-over to the purchase bill window.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "lists.h"
#include "rows.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// These are the keys under which windows are opened and looked up, so they must match the
// registered names letter for letter, "Retrive" included.
const QString kList = QStringLiteral("Dialog_PurchaseRetrive");
const QString kBill = QStringLiteral("frmPurchase");
const QString kReg = QStringLiteral("Purchase Register");
const QString kOther = QStringLiteral("Other Register");

// Returns what the insert gives back, which the tests use as the bill's entry number: it appears
// in the first list column and in txtEntryNo. Dates and amount are fixed; the 70 has to agree with
// the detail line added in init (2 x 35 = 70).
qint64 add_bill(const QString& reg, int doc_no, const QString& bill_no, const QString& supplier,
                const QString& company = "TOLO")
{
    return test::insert(QStringLiteral("Purchase_Header_Tbl"),
                        {"PurchaseEDate", "CompanyCode", "RegisterName", "SuppName", "BillNo", "BillDate", "BillAmt", "DocNo"},
                        {QDate(2026, 1, 5), company, reg, supplier, bill_no, QDate(2026, 1, 4), 70, doc_no});
}

}  // namespace

// Each test starts from a database rebuilt in init with the list window already open on it. The
// helpers look widgets up through w at every call, so a test that closes that window must work
// with the window it opens itself.
class TestPurchaseList : public QObject {
    Q_OBJECT

    QWidget* w = nullptr;
    // p1, p2 and p3 belong to kReg and carry their document number in the name; o2 is number 2 of
    // kOther; x1 belongs to another company and must not turn up in any expected list.
    qint64 p1 = 0, p2 = 0, p3 = 0, o2 = 0, x1 = 0;

    QTreeView* list() { return child<QTreeView>(w, "ListView1"); }
    QComboBox* reg() { return child<QComboBox>(w, "cmbPurchaseRegister"); }
    QComboBox* num() { return child<QComboBox>(w, "cmbDocNo"); }
    QStringList keys()
    {
        return test::list_texts(list());
    }
    // For checks where the row order is not the point. The sort is numeric because as text "10"
    // would come before "9".
    QStringList sorted_keys()
    {
        QStringList k = keys();
        std::sort(k.begin(), k.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return k;
    }
    static QStringList items(QComboBox* c) { return test::items(c); }
    static QString k(qint64 key) { return QString::number(key); }
    // Passes the focus through a box without picking anything. The filters apply when a box loses
    // the focus, so this is the way to test an empty box.
    void leave(QWidget* box)
    {
        test::focus(box);
        test::focus(list());
    }
    void dbl_click(int row)
    {
        test::dbl_click_row(list(), row);
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // The rows must be in place before the window opens, since the tests expect to find them
    // listed at once. Number 3 is entered before number 2, so entry order and document number
    // order differ and a number box that merely followed entry order would be noticed.
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::add_supplier("RAJ TRADERS");
        p1 = add_bill(kReg, 1, "R-11", "RAJ TRADERS");
        o2 = add_bill(kOther, 2, "O-2", "MEHTA AGENCIES");
        p3 = add_bill(kReg, 3, "R-33", "RAJ TRADERS");
        p2 = add_bill(kReg, 2, "R-22", "MEHTA AGENCIES");
        x1 = add_bill(kReg, 1, "X-1", "FAR AWAY", "XYZ");
        // Only p3 gets a detail line, because it is the bill whose product row is checked after
        // the double click.
        test::insert("Purchase_Details_Tbl", {"PurchaseENum", "ProdSrNo", "ProdCode", "ProdName", "ProdQty", "ProdRate",
                                              "ProdDisVal", "ProdTaxVal", "ProdAmt", "Narration"},
                     {p3, "1", "A1", "APPLE", 2, 35, 0, 0, 70, ""});
        w = test::open(kList);
    }
    void cleanup() { test::close_windows(); }

    void opens_with_the_company_bills()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Retrive Purchase "));
        QCOMPARE(test::headings(list()), (QStringList{"Entry No", "Doc No", "Bill No", "Supplier Name", "Register Name"}));
        // Four of the five bills are expected: x1 has the same register and number as p1, and only
        // its company keeps it out.
        QCOMPARE(sorted_keys(), (QStringList{k(p1), k(o2), k(p3), k(p2)}));
        // The row is found by its key, as this test does not fix the list order. indexOf gives -1
        // for a missing key, hence the check before the cells are read.
        const int row = int(keys().indexOf(k(p3)));
        QVERIFY(row >= 0);
        QCOMPARE(test::cell_text(list(), row, 1), QStringLiteral("3"));
        QCOMPARE(test::cell_text(list(), row, 2), QStringLiteral("R-33"));
        QCOMPARE(test::cell_text(list(), row, 3), QStringLiteral("RAJ TRADERS"));
        QCOMPARE(test::cell_text(list(), row, 4), kReg);
        // The registers come in alphabetical order, although the first bill entered belongs to
        // kReg.
        QCOMPARE(items(reg()), (QStringList{kOther, kReg}));
        QCOMPARE(reg()->currentText(), QString());
        // Numbers are offered only after a register has been chosen, so this box starts empty.
        QCOMPARE(num()->count(), 0);
        QCOMPARE(QApplication::focusWidget(), list());
        QCOMPARE(child<QPushButton>(w, "cmdView")->text(), QStringLiteral("&View"));
        QCOMPARE(child<QPushButton>(w, "cmdShowAll")->text(), QStringLiteral("Show &All"));
    }

    void a_child_window_of_fixed_size()
    {
        // The window from init was opened without a main window. It is closed first so that the
        // list can be opened again as a child of MDIForm1.
        test::close_windows();
        test::open(QStringLiteral("MDIForm1"));
        QWidget* opened = test::open(kList);
        auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        QVERIFY(sub);
        QVERIFY(!sub->isMaximized());
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        // Equal minimum and maximum sizes are what makes a Qt widget impossible to resize.
        QCOMPARE(opened->minimumSize(), opened->maximumSize());
    }

    void leaving_the_boxes_narrows_the_list()
    {
        test::choose(reg(), kReg);
        // Picking an entry is only half of the step; moving the focus to the list is what applies
        // it.
        test::focus(list());
        QCOMPARE(sorted_keys(), (QStringList{k(p1), k(p3), k(p2)}));
        QCOMPARE(items(num()), (QStringList{"1", "2", "3"}));  // this company's numbers of the register
        test::choose(num(), "2");
        test::focus(list());
        // o2 also has number 2, so finding p2 alone shows that the register still counts once a
        // number is picked.
        QCOMPARE(keys(), QStringList{k(p2)});
        // another register holds number 2 as well: the number always applies with the register
        test::choose(reg(), kOther);
        test::focus(list());
        QCOMPARE(keys(), QStringList{k(o2)});
        QCOMPARE(items(num()), QStringList{"2"});
        QCOMPARE(num()->currentText(), QString());  // the number picked before is gone
        test::choose(num(), "2");
        test::focus(list());
        QCOMPARE(keys(), QStringList{k(o2)});
        // Show All drops both filters, so bills of both registers return, though still none of the
        // other company.
        test::click(child<QPushButton>(w, "cmdShowAll"));
        QCOMPARE(sorted_keys(), (QStringList{k(p1), k(o2), k(p3), k(p2)}));
    }

    void leaving_an_empty_box_lists_nothing_data()
    {
        QTest::addColumn<bool>("pick_register");
        QTest::newRow("no register") << false;
        QTest::newRow("register, no number") << true;
    }
    // An empty box does not mean "no filter": leaving it empties the list, and does so without a
    // message. The first case leaves the register box untouched; the second picks a register
    // first, so the number box has entries but none is chosen.
    void leaving_an_empty_box_lists_nothing()
    {
        QFETCH(bool, pick_register);
        if (pick_register) {
            test::choose(reg(), kReg);
            test::focus(list());
            leave(num());
        } else {
            leave(reg());
            QCOMPARE(num()->count(), 0);
        }
        QCOMPARE(keys(), QStringList{});
        QVERIFY(test::messages().seen.isEmpty());
    }

    void double_click_opens_the_bill()
    {
        const int row = int(keys().indexOf(k(p3)));
        QVERIFY(row >= 0);
        dbl_click(row);
        // The list closes itself once it has handed the bill over.
        QVERIFY(!ui::loaded_window(kList));
        QWidget* bill = ui::loaded_window(kBill);
        QVERIFY(bill);
        // Exactly one message is expected on the way, and its text is the entry number.
        QCOMPARE(test::messages().texts(), QStringList{k(p3)});
        QCOMPARE(child<QLineEdit>(bill, "txtEntryNo")->text(), k(p3));
        QCOMPARE(child<QLineEdit>(bill, "txtBillN0")->text(), QStringLiteral("R-33"));
        QCOMPARE(child<QComboBox>(bill, "cmbSuppName")->currentText(), QStringLiteral("RAJ TRADERS"));
        QCOMPARE(child<QComboBox>(bill, "cmbProdCode(0)")->currentText(), QStringLiteral("A1"));
        QCOMPARE(child<QLineEdit>(bill, "txtBillAmt")->text(), QStringLiteral("70"));
        // A disabled frame disables the widgets inside it as well, so the bill opens with that
        // part locked.
        QVERIFY(!child(bill, "Frame1")->isEnabled());
    }

    void double_click_on_an_empty_list_does_nothing()
    {
        // The database still holds bills; leaving the blank register box is a quick way to get a
        // list without rows.
        leave(reg());
        QCOMPARE(test::rows_read(list()), 0);
        // With no row to aim at, the double click goes to a fixed point of the viewport instead of
        // through dbl_click.
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        test::settle();
        QVERIFY(ui::loaded_window(kList));
        QVERIFY(!ui::loaded_window(kBill));
    }

    void view_opens_the_picked_bill()
    {
        test::click(child<QPushButton>(w, "cmdView"));  // nothing picked: nothing happens
        QVERIFY(ui::loaded_window(kList));
        test::choose(reg(), kReg);
        test::focus(list());
        test::choose(num(), "1");
        // View is clicked straight after the pick, without moving the focus to the list first.
        test::click(child<QPushButton>(w, "cmdView"));
        QVERIFY(!ui::loaded_window(kList));
        QCOMPARE(test::messages().texts(), QStringList{k(p1)});
        QCOMPARE(child<QLineEdit>(ui::loaded_window(kBill), "txtEntryNo")->text(), k(p1));
    }

    // The way back from bill to list. A half-entered bill is given up without a question, and the
    // count read from the database shows that it was not stored either.
    void retrive_swaps_the_bill_window_for_the_list()
    {
        test::close_windows();
        QWidget* bill = test::open(kBill);
        test::click(child<QPushButton>(bill, "cmdAdd"));
        test::choose(child<QComboBox>(bill, "cmbPurchaseReg"), kReg);
        test::type(child<QLineEdit>(bill, "txtBillN0"), "UNSAVED");
        test::click(child<QPushButton>(bill, "cmdRetrive"));
        QVERIFY(!ui::loaded_window(kBill));
        QVERIFY(ui::loaded_window(kList));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(test::scalar("select count(*) from Purchase_Header_Tbl where BillNo = 'UNSAVED'").toInt(), 0);
    }
};

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TestPurchaseList)
#include "test_purchase_list.moc"
