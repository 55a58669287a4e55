// Master windows when another till holds the database: a plain message, nothing stored,
// the window still adding with what was typed, and a later Save that stores the row once.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "masters_support.h"
#include "session/session.h"

using namespace orbisk;
using masters_test::mode_of;
using test::child;

// The cases go through one function, fed by the data rows below. Save is clicked twice on the same
// open window: first while an open transaction object holds the lock, then after the closing brace
// has destroyed that object. Nothing is retyped in between, so the second Save can only store what
// the window itself kept.
class TestMasterOutages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }
    void cleanup() { test::close_windows(); }

    void a_busy_database_keeps_the_entry_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        // The two windows confirm a save in different words, so the expected text travels with the
        // data row.
        QTest::addColumn<QString>("added");
        QTest::newRow("customers") << "frmCustomer" << "txtCustName" << "CustomerTbl" << "Customer added succussfully";
        QTest::newRow("product types") << "frmProductType" << "txtProdType" << "ProductTypeTbl"
                                       << "Record Added Succussfully";
    }
    void a_busy_database_keeps_the_entry()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, added);
        QWidget* w = test::open(window);
        QVERIFY(w);
        test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
        test::type(child<QLineEdit>(w, box), QStringLiteral("KIRAN"));
        test::messages().clear();
        {
            // Another till is in the middle of its own save.
            data::Transaction other(test::db());
            // On PostgreSQL an exclusive table lock stops writers and still lets plain reads
            // through. Otherwise an uncommitted insert holds the database; it goes to SupplierTbl,
            // which neither data row uses, so the count of 0 below is not disturbed.
            if (test::is_postgres())
                test::execute(QStringLiteral("lock table %1 in exclusive mode").arg(table));
            else
                test::insert(QStringLiteral("SupplierTbl"), {QStringLiteral("SuppName")}, {QStringLiteral("OTHER TILL")});
            QElapsedTimer waited;
            waited.start();
            test::click(child<QPushButton>(w, QStringLiteral("cmdSave")));
            // The lock is held until this block ends, so a Save that waited for it without a limit
            // would not come back. It has to give up by itself within twice the lock wait.
            QVERIFY(waited.elapsed() < 2 * data::kLockWaitMs);
        }
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().contains(QStringLiteral("The database is busy")), qPrintable(test::messages().last()));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 0);
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
        QCOMPARE(child<QLineEdit>(w, box)->text(), QStringLiteral("KIRAN"));
        test::messages().clear();
        test::click(child<QPushButton>(w, QStringLiteral("cmdSave")));
        // The list was cleared just before, so this also proves that no second "busy" message came
        // along.
        QCOMPARE(test::messages().texts(), QStringList{added});
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 1);
    }
};

QTEST_MAIN(TestMasterOutages)
#include "test_master_outages.moc"
