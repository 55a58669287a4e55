// The supplier window: its boxes and columns, and the opening balance on Save and Update.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "masters_support.h"
#include "ui_driver.h"

using namespace orbisk;
using masters_test::mode_of;
using test::child;

namespace {
// Box, column and a text typed into it.
struct Column {
    // The name handed to box() and, when the emptied box is checked, the text of the failure.
    // Letter case differs between entries, as in "TxtVATNo" beside "txtSTNo", so a name must be
    // copied as it stands.
    const char* box;
    const char* column;
    // Turned into a QString with fromLatin1, so a text here has to stay within Latin-1.
    const char* typed;
};
// The order is tied to the select list of the test that stores all boxes: entry i is compared with
// result column 2 + i, so City is column 2 and BankACNO, entry 8, is column 10. A new entry needs
// its column at the same place in that query, and moves the fixed indexes 11, 12 and 13 behind it.
const Column kColumns[] = {
    {"txtCity", "City", "Pune"},          {"txtPhoneNo", "PhoneNo", "020-555"},   {"txtFaxNo", "FaxNo", "020-556"},
    {"txtEmail", "EmailId", "a@b.example"}, {"txtRefName", "RefName", "Mr. Rao"}, {"txtMobileNo", "MobileNo", "98200"},
    {"txtSTNo", "STNo", "st-1"},          {"TxtVATNo", "VATNo", "vat-2"},       {"txtBankNo", "BankACNO", "0042"},
};
}  // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each starts
// on a reset database with a fresh sign-in. A test first adds the rows it needs, then calls
// open(), and only then uses box() and button().
class TestSupplier : public QObject, test::Controls<QWidget> {
    Q_OBJECT
    qint64 add_supplier(const QString& name, const QVariant& company = QStringLiteral("TOLO"), double opbal = 0)
    {
        // A company of QVariant() stores a null CompanyCode; the default puts the supplier under
        // "TOLO", the code the window itself gives to a supplier saved in these tests.
        return test::add_row(QStringLiteral("SupplierTbl"), {{"SuppName", name}, {"CompanyCode", company}, {"OpBal", opbal}});
    }
    void open() { w = test::open_at_rest(QStringLiteral("frmSupplier")); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        // The reset comes first, so that the sign-in works on the new database and nothing it sets
        // up there is wiped.
        test::reset_database();
        test::sign_in();
    }
    // Runs after a failed test as well, so a window left open by an early return does not reach
    // the next test.
    void cleanup() { test::close_windows(); }

    void captions_and_header()
    {
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Supplier Details"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label16"))->text(), QStringLiteral("Supplier Details"));
        QCOMPARE(child<QTreeWidget>(w, QStringLiteral("ListView1"))->headerItem()->text(0), QStringLiteral("Supplier Name"));
        const QStringList captions{"&Add", "&Edit", "&Delete", "&Save", "&Update", "&Cancel", "C&lose", "Sea&rch"};
        const QStringList names{"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose", "cmdSearch"};
        // Names and captions are paired by position. The "&" that marks the shortcut key is part
        // of text(), so it is compared too.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(child<QPushButton>(w, names[i])->text(), captions[i]);
    }

    void every_box_is_stored_and_shown_again()
    {
        open();
        test::click(button("cmdAdd"));
        test::type(box("txtSuppName"), QStringLiteral("acme traders"));
        test::type(child<QPlainTextEdit>(w, QStringLiteral("txtAddress")), QStringLiteral("1 Road"));
        for (const Column& c : kColumns)
            test::type(box(c.box), QString::fromLatin1(c.typed));
        test::type(box("txtOpBal"), QStringLiteral("250"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{"Supplier added succussfully"});
        const auto row = test::rows(QStringLiteral("select SuppName, Address, City, PhoneNo, FaxNo, EmailId, RefName, MobileNo, "
                                                   "STNo, VATNo, BankACNO, OpBal, CompanyCode, SuppENum from SupplierTbl"));
        // A failed QCOMPARE returns from the test, so row[0] below is read only when there is
        // exactly one row.
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toString(), QStringLiteral("ACME TRADERS"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("1 Road"));
        for (int i = 0; i < int(std::size(kColumns)); ++i)
            QCOMPARE(row[0][2 + i].toString(), QString::fromLatin1(kColumns[i].typed));
        QCOMPARE(row[0][11].toDouble(), 250.0);
        QCOMPARE(row[0][12].toString(), QStringLiteral("TOLO"));
        // After the save the window shows the key of the row just stored, not an empty or earlier
        // number.
        QCOMPARE(box("txtSuppENum")->text(), row[0][13].toString());
        QCOMPARE(box("txtBankNo")->text(), QStringLiteral("0042"));
        QCOMPARE(box("txtOpBal")->text(), QStringLiteral("250"));
        // Add empties every box, "Bank No." and "Op. Bal." included.
        test::click(button("cmdAdd"));
        for (const Column& c : kColumns)
            QVERIFY2(box(c.box)->text().isEmpty(), c.box);
        QVERIFY(box("txtOpBal")->text().isEmpty());
        QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("txtAddress"))->toPlainText().isEmpty());
    }

    void opening_balance_is_the_leading_number_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // Two ways of storing times four texts gives eight rows, each named after its way, such as
        // "update letters".
        for (bool update : {false, true}) {
            const char* how = update ? "update" : "save";
            QTest::addRow("%s decimals", how) << update << "1500.50" << 1500.5;
            QTest::addRow("%s number then letters", how) << update << "12ab" << 12.0;
            QTest::addRow("%s letters", how) << update << "abc" << 0.0;
            QTest::addRow("%s empty", how) << update << "" << 0.0;
        }
    }
    void opening_balance_is_the_leading_number()
    {
        QFETCH(bool, update);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        // The old balance is 99, a value no data row expects. With "abc" or an empty box the
        // stored 0 therefore proves that the update wrote it, and that the old balance was not
        // simply left alone.
        if (update)
            add_supplier(QStringLiteral("ACME"), QStringLiteral("TOLO"), 99);
        open();
        test::click(button(update ? "cmdEdit" : "cmdAdd"));
        if (!update)
            test::type(box("txtSuppName"), QStringLiteral("ACME"));
        test::retype(box("txtOpBal"), typed);
        test::click(button(update ? "cmdUpdate" : "cmdSave"));
        QCOMPARE(test::messages().texts(),
                 QStringList{update ? "Supplier updated succussfully" : "Supplier added succussfully"});
        // The query needs no condition because the table holds one supplier in either case: the
        // one added above or the one the window has just saved.
        QCOMPARE(test::scalar(QStringLiteral("select OpBal from SupplierTbl")).toDouble(), stored);
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void quick_added_suppliers_without_company_stay_out()
    {
        add_supplier(QStringLiteral("LISTED"));
        // An invalid QVariant gives a null CompanyCode; this row differs from the listed one in
        // nothing else but its name.
        add_supplier(QStringLiteral("QUICK"), QVariant());
        open();
        QCOMPARE(test::list_texts(child<QTreeWidget>(w, QStringLiteral("ListView1"))), QStringList{"LISTED"});
        QCOMPARE(box("txtSuppName")->text(), QStringLiteral("LISTED"));
    }
};

QTEST_MAIN(TestSupplier)
#include "test_supplier.moc"
