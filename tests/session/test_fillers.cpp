// List fillers and key filters.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "fixture.h"
#include "rows.h"
#include "platform/ui/events.h"
#include "session/fillers.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;

// Before each case the database is fresh and a user is signed in. The fillers that keep to one
// company take it from that session, which is TOLO here; rows marked XYZ stand for another
// company.
class TestFillers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }

    void filling_replaces_items_and_text()
    {
        // Entered out of order, so a sorted list cannot come from the order of the rows.
        for (const char* n : {"ZARA", "AMIT", "MEENA"})
            test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName"), QStringLiteral("CompanyCode")},
                         {QString::fromLatin1(n), QStringLiteral("TOLO")});
        test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName"), QStringLiteral("CompanyCode")},
                     {QStringLiteral("OTHERCO"), QStringLiteral("XYZ")});
        QComboBox combo;
        // Editable, so that the box can hold typed text that is not in its list; both the text and
        // the old items have to go.
        combo.setEditable(true);
        combo.addItems({QStringLiteral("old1"), QStringLiteral("old2")});
        combo.setEditText(QStringLiteral("typed"));
        fill_customer_names(&combo);
        QStringList got;
        for (int i = 0; i < combo.count(); ++i)
            got << combo.itemText(i);
        // every company's customers, by name
        QCOMPARE(got, (QStringList{"AMIT", "MEENA", "OTHERCO", "ZARA"}));
        // QComboBox picks the first item when an empty list is filled, so "AMIT" would show here
        // unless the filler cleared the text afterwards.
        QCOMPARE(combo.currentText(), QString());
    }

    void company_fillers_keep_to_the_session_company()
    {
        test::add_supplier(QStringLiteral("OURS"));
        test::add_supplier(QStringLiteral("THEIRS"), QStringLiteral("XYZ"));
        test::add_item(QStringLiteral("B2"), QStringLiteral("BREAD"), {}, QStringLiteral("TOLO"));
        test::add_item(QStringLiteral("A1"), QStringLiteral("APPLE"), {}, QStringLiteral("XYZ"));
        // One box serves all four fills, so every count also shows that the items of the fill
        // before are gone.
        QComboBox c;
        fill_supplier_names(&c);
        QCOMPARE(c.count(), 1);
        QCOMPARE(c.itemText(0), QStringLiteral("OURS"));
        fill_item_codes(&c);  // all companies, ordered by name
        QCOMPARE(c.count(), 2);
        QCOMPARE(c.itemText(0), QStringLiteral("A1"));
        // The second argument has no effect on the list: it is still the one item of TOLO.
        fill_company_item_names(&c, QStringLiteral("ignored"));
        QCOMPARE(c.count(), 1);
        QCOMPARE(c.itemText(0), QStringLiteral("BREAD"));
        // The value in the list is bound to the ? of the query. No company is added to it: A1
        // belongs to XYZ and is found.
        fill_combo_from_query(&c, QStringLiteral("select ProdName from CustomerProductList where ProdCode = ?"),
                              {QStringLiteral("A1")});
        QCOMPARE(c.count(), 1);
        QCOMPARE(c.itemText(0), QStringLiteral("APPLE"));
    }

    void key_filters_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refused");
        QTest::newRow("decimal digits") << true << "123" << "123" << 0;
        // A filter is given one key and not the text of the box, so it cannot know that a point is
        // already there: "1.5.2" passes whole.
        QTest::newRow("decimal points") << true << "1.5.2" << "1.5.2" << 0;
        QTest::newRow("decimal letter") << true << "1a" << "1" << 1;
        // The minus is refused and the 5 after it goes in, so "-5" leaves "5" and one message. A
        // refused key does not stop the ones that follow.
        QTest::newRow("decimal minus") << true << "-5" << "5" << 1;
        QTest::newRow("decimal blank") << true << " 5" << "5" << 1;
        QTest::newRow("integer digits") << false << "42" << "42" << 0;
        QTest::newRow("integer point") << false << "4.2" << "42" << 1;
    }
    void key_filters()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, refused);
        QLineEdit box;
        box.show();
        // The key comes by reference and the filter returns nothing, so a change to k is its way
        // of dropping the key before the box takes it.
        ui::on_key_press(&box, [decimal](int& k) { decimal ? decimal_key_filter(k) : integer_key_filter(k); });
        test::type(&box, keys);
        QCOMPARE(box.text(), text);
        // One message for each refused key, and none for those let through.
        QCOMPARE(test::messages().count(), refused);
        for (const auto& m : test::messages().seen) {
            QCOMPARE(m.text, QStringLiteral("Enter number"));
            QCOMPARE(m.icon, ui::Icon::None);
        }
    }

    void backspace_passes_and_enter_is_dropped()
    {
        QLineEdit box;
        box.show();
        ui::on_key_press(&box, [](int& k) { decimal_key_filter(k); });
        test::type(&box, QStringLiteral("12"));
        // Backspace is no digit, yet it must pass, or a typing error could not be taken back: "12"
        // becomes "1" without a message.
        test::press(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("1"));
        QCOMPARE(test::messages().count(), 0);
        test::press(&box, Qt::Key_Return);
        QCOMPARE(test::messages().last(), QStringLiteral("Enter number"));
        // Ctrl+V is refused like a letter; the count goes from 1 after Enter to 2.
        test::press(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(test::messages().count(), 2);
    }
};

QTEST_MAIN(TestFillers)
#include "test_fillers.moc"
