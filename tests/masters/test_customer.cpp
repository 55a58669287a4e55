// The customer window: "Bill To", the hidden percentage boxes, the birth date, the list in
// name order and the top-left placement.
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "masters_support.h"
#include "platform/ui/text_guard.h"
#include "ui_driver.h"

using namespace orbisk;
using test::list_texts;
using masters_test::mode_of;
using test::child;

// Drives the customer window through its own boxes and buttons, then checks the message log, the
// widgets and the rows of CustomerTbl. The tests start on a reset database with a signed-in user,
// so a row read back is either one the test put in or the one it has just saved. Stored customers
// go in before open(), which sets the inherited w that list(), box() and button() search. From
// there a test clicks Add or Edit, types, saves and compares both what the user sees and what was
// stored.
class TestCustomer : public QObject, test::Controls<QWidget> {
    Q_OBJECT
    QTreeWidget* list() { return child<QTreeWidget>(w, QStringLiteral("ListView1")); }
    // Writes the row straight to the table, past the window, so nothing is capitalised on the way.
    // The values 4.5, 2.0 and 1990 differ from what an empty box or a fresh date would give, so a
    // lost value shows. The returned key is the CustENum.
    qint64 add_customer(const QString& name)
    {
        return test::add_row(QStringLiteral("CustomerTbl"), {{"CustName", name},
                                                             {"BillTo", name},
                                                             {"ServiceTax", 4.5},
                                                             {"Discount", 2.0},
                                                             {"OpBal", 100.0},
                                                             {"BirthDate", QDate(1990, 7, 14)},
                                                             {"CompanyCode", QStringLiteral("TOLO")}});
    }
    void open() { w = test::open_at_rest(QStringLiteral("frmCustomer")); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }
    void cleanup() { test::close_windows(); }

    void window_without_title_label_and_hidden_percentages()
    {
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Customer Details"));
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("Label16")));
        // Hidden but still present: both boxes take part in saving, as the update test below
        // shows.
        QVERIFY(box("txtServiceTax")->isHidden());
        QVERIFY(box("txtdiscount")->isHidden());
        QCOMPARE(list()->headerItem()->text(0), QStringLiteral("Customer Name"));
    }

    void bill_to_follows_the_name_and_is_capitalised_on_save()
    {
        open();
        test::click(button("cmdAdd"));
        test::type(box("txtCustName"), QStringLiteral("meena rao"));
        // Leaving the name box is what copies the name. The copy is still in small letters here,
        // because capitals come only with the save.
        test::focus(box("txtCity"));
        QCOMPARE(box("txtBillTo")->text(), QStringLiteral("meena rao"));
        test::retype(box("txtBillTo"), QStringLiteral("rao family"));
        // Back to the name and out again: the name overwrites "Bill To".
        test::focus(box("txtCustName"));
        test::focus(box("txtCity"));
        QCOMPARE(box("txtBillTo")->text(), QStringLiteral("meena rao"));
        // Typed once more after the last exit from the name box. Without this the save would store
        // MEENA RAO in both columns, and the test could not tell them apart.
        test::retype(box("txtBillTo"), QStringLiteral("rao family"));
        // The x draws no message, as the exact message list after the save shows, and 75.25 is
        // what gets stored.
        test::type(box("txtOpBal"), QStringLiteral("75.25x"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{"Customer added succussfully"});
        const auto row = test::rows(QStringLiteral("select CustName, BillTo, ServiceTax, Discount, OpBal from CustomerTbl"));
        QCOMPARE(row[0][0].toString(), QStringLiteral("MEENA RAO"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("RAO FAMILY"));
        // Nothing was typed into the hidden percentage boxes, and empty boxes store 0.
        QCOMPARE(row[0][2].toDouble(), 0.0);
        QCOMPARE(row[0][3].toDouble(), 0.0);
        QCOMPARE(row[0][4].toDouble(), 75.25);
    }

    void update_keeps_bill_to_as_typed_and_reads_numbers()
    {
        const qint64 key = add_customer(QStringLiteral("ASHA"));
        open();
        QCOMPARE(box("txtServiceTax")->text(), QStringLiteral("4.5"));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("dtBirthDate"))->date(), QDate(1990, 7, 14));
        test::click(button("cmdEdit"));
        // Mixed letters on purpose: an update stores them unchanged, while a first save would have
        // made them capitals.
        test::retype(box("txtBillTo"), QStringLiteral("Asha & Sons"));
        test::retype(box("txtOpBal"), QString());
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{"Customer updated succussfully"});
        const auto row = test::rows(QStringLiteral("select BillTo, OpBal, ServiceTax, Discount, BirthDate from CustomerTbl where CustENum = ?"), {key});
        QCOMPARE(row[0][0].toString(), QStringLiteral("Asha & Sons"));
        QCOMPARE(row[0][1].toDouble(), 0.0);  // an emptied "Op. Bal" stores 0
        QCOMPARE(row[0][2].toDouble(), 4.5);  // the hidden boxes write back what they were shown
        QCOMPARE(row[0][3].toDouble(), 2.0);
        QCOMPARE(data::to_date(row[0][4]), QDate(1990, 7, 14));
    }

    void add_keeps_the_birth_date()
    {
        add_customer(QStringLiteral("ASHA"));
        open();
        test::click(button("cmdAdd"));
        // Add empties the text boxes but leaves the date of the customer that was on show. ASHA is
        // stored first so that this date is a known one, and BINA then inherits it.
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("dtBirthDate"))->date(), QDate(1990, 7, 14));
        QVERIFY(box("txtServiceTax")->text().isEmpty());
        test::type(box("txtCustName"), QStringLiteral("BINA"));
        test::click(button("cmdSave"));
        QCOMPARE(data::to_date(test::scalar(QStringLiteral("select BirthDate from CustomerTbl where CustName = 'BINA'"))),
                 QDate(1990, 7, 14));
    }

    void list_is_in_name_order_after_save()
    {
        // Added against the name order, so a list in order of entry would read ZARA, MEENA and
        // fail.
        add_customer(QStringLiteral("ZARA"));
        add_customer(QStringLiteral("MEENA"));
        open();
        QCOMPARE(list_texts(list()), (QStringList{"MEENA", "ZARA"}));
        test::click(button("cmdAdd"));
        // The newest row belongs at the front once stored as AMIT, so a list that merely appended
        // it would be caught.
        test::type(box("txtCustName"), QStringLiteral("amit"));
        test::click(button("cmdSave"));
        QCOMPARE(list_texts(list()), (QStringList{"AMIT", "MEENA", "ZARA"}));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    // A text pasted with characters a box cannot show: they are taken out where it went in,
    // with a word to the user, and the rest of the text is stored whole (a NUL would have
    // cut it short). The address box keeps its line breaks.
    void pasted_control_characters_never_cut_the_stored_text_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("told");
        // Built from a QChar because a NUL inside a plain string literal would end the text when
        // it is turned into a QString.
        const QString nul(QChar(0));
        QTest::newRow("a NUL in the name") << "txtCustName" << ("ab" + nul + "cd") << "CustName" << "ABCD" << true;
        QTest::newRow("a tab and a line break in the city") << "txtCity" << "Pune\t411\n001" << "City" << "Pune411001" << true;
        // A hex escape runs on as long as hex digits follow. Here the n and the closing quote end
        // the two escapes; a letter from a to f in their place would change the character.
        QTest::newRow("another control character") << "txtCity" << "Pu\x01ne\x7f" << "City" << "Pune" << true;
        QTest::newRow("a NUL in the address") << "txtAddress" << ("12 MG Road\nPune " + nul + "411001") << "Address"
                                               << "12 MG Road\nPune 411001" << true;
        // Nothing is taken out here, so no message is expected either.
        QTest::newRow("lines and a tab in the address") << "txtAddress" << "12 MG Road\n\tPune" << "Address"
                                                         << "12 MG Road\n\tPune" << false;
    }
    void pasted_control_characters_never_cut_the_stored_text()
    {
        // This local hides the inherited box() method, which is why the call below goes through
        // this->.
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(bool, told);
        open();
        test::click(button("cmdAdd"));
        // The name is filled only when the paste goes elsewhere. When the name box is the target
        // it has to start empty, or the stored text would not be ABCD alone.
        if (box != QLatin1String("txtCustName"))
            test::type(this->box("txtCustName"), QStringLiteral("meena"));
        QWidget* target = child(w, box);
        test::focus(target);
        QApplication::clipboard()->setText(pasted);
        // A real key press, not setText(), so that the text takes the paste route the test is
        // about.
        test::press(target, Qt::Key_V, Qt::ControlModifier);
        QStringList expected;
        if (told)
            expected << ui::control_characters_removed_text();
        // Compared before the save as well, which proves that the message comes from the paste
        // itself. The save then adds just its own message.
        QCOMPARE(test::messages().texts(), expected);
        test::click(button("cmdSave"));
        expected << QStringLiteral("Customer added succussfully");
        QCOMPARE(test::messages().texts(), expected);
        // A column name cannot be bound as a parameter, so it is put into the text. It comes from
        // the fixed rows above, and the table holds just the one saved customer.
        QCOMPARE(test::scalar(QStringLiteral("select %1 from CustomerTbl").arg(column)).toString(), stored);
    }
};

QTEST_MAIN(TestCustomer)
#include "test_customer.moc"
