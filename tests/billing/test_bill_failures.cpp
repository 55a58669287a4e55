// Sales and purchase bills when the database fails under them: a unit the engine ends by
// itself, a full disk, a lost server connection, another till holding a lock. Nothing is
// half stored, the bill stays on screen with a plain message, and a later Save stores it
// once.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "billing/frmPurchase.h"
#include "billing/frmSales.h"
#include "documents.h"
#include "fixture.h"
#include "rows.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;
using test::count;
using test::el;

namespace {

// Drives the sales and purchase bill windows through saves that the database makes fail, then
// through one that has to work. A test opens a window by name, types lines, upsets the database,
// presses Save and compares the message, the two bill tables and the visible buttons. open() keeps
// the window's name in a field, and the store checks pick their tables by it, so it has to run
// before them. init() rebuilds the data before a test row, and cleanup() closes the windows and
// takes the triggers away again.
const QString kSaved = QStringLiteral("Purchase Entry Done succussfully");
// 20000 letters fill about five SQLite pages of 4096 bytes, so a row that holds this name does not
// fit into the room left in existing pages and the file has to grow.
const QString kBigName = QString(20000, QLatin1Char('N'));

// The tables a window saves to, so that one test body serves both windows.
struct Bill {
    QString window, header, details;
};
const Bill kSales{QStringLiteral("frmSales"), QStringLiteral("Sales_Header_Tbl"), QStringLiteral("Sales_Details_Tbl")};
const Bill kPurchase{QStringLiteral("frmPurchase"), QStringLiteral("Purchase_Header_Tbl"),
                     QStringLiteral("Purchase_Details_Tbl")};
// A name other than the sales window's gives the purchase bill. The reference stays valid because
// it points at one of the two constants above.
const Bill& bill_of(const QString& window) { return window == kSales.window ? kSales : kPurchase; }


// A trigger that refuses a line of the item "BAD": on SQLite it ends the whole transaction
// (as the engine itself does on some failures), on PostgreSQL it raises an error.
void refuse_bad_lines(const QString& details)
{
    if (test::is_postgres()) {
        // "create or replace" because the function outlives the test: drop_refusals() takes away
        // the triggers and leaves the function in place.
        test::execute(QStringLiteral("create or replace function orbisk_refuse() returns trigger as $f$ begin "
                                     "raise exception 'refused by the test'; end $f$ language plpgsql"));
        test::execute(QStringLiteral("create trigger refuse_bad before insert on %1 for each row "
                                     "when (new.ProdCode = 'BAD') execute function orbisk_refuse()")
                          .arg(details));
    } else {
        // raise(rollback) undoes the header as well and leaves no transaction open. A rollback the
        // program then tries has nothing to end, and the user must still see the first error.
        test::execute(QStringLiteral("create trigger refuse_bad before insert on %1 for each row "
                                     "when new.ProdCode = 'BAD' begin select raise(rollback, 'refused by the test'); end")
                          .arg(details));
    }
}
void drop_refusals()
{
    // PostgreSQL keeps trigger names per table, so both tables are visited; SQLite has one set of
    // names for the database, so the single drop below is enough. "if exists" lets this run after
    // tests that made no trigger.
    for (const QString& t : {kSales.details, kPurchase.details})
        if (test::is_postgres())
            test::execute(QStringLiteral("drop trigger if exists refuse_bad on %1").arg(t));
    if (!test::is_postgres())
        test::execute(QStringLiteral("drop trigger if exists refuse_bad"));
}

}  // namespace

class TestBillFailures : public QObject {
    Q_OBJECT

    QWidget* w = nullptr;
    // Set by open() and read by the two store checks to find the right tables.
    QString window;

    QPushButton* button(const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
    QComboBox* code_box(int n) { return child<QComboBox>(w, el("cmbProdCode", n)); }

    // Leaves the window in adding mode, ready for lines. A purchase bill gets its register,
    // supplier and bill number first; the sales bill needs none of these to be saved.
    void open(const QString& name)
    {
        window = name;
        w = test::open(name);
        QVERIFY(w);
        test::click(button("cmdAdd"));
        if (window == kPurchase.window) {
            test::choose(child<QComboBox>(w, QStringLiteral("cmbPurchaseReg")), QStringLiteral("Purchase Register"));
            test::choose(child<QComboBox>(w, QStringLiteral("cmbSuppName")), QStringLiteral("RAJ TRADERS"));
            test::type(child<QLineEdit>(w, QStringLiteral("txtBillN0")), QStringLiteral("INV-77"));
        }
        // Message counts start from here, so a test that expects exactly one message after its
        // save also expects none from typing the lines.
        test::messages().clear();
    }
    // A line as the cashier types it: the item's code, Tab, the quantity, on.
    void line(int n, const QString& code, const QString& qty)
    {
        test::type(code_box(n), code);
        // The focus has to leave the code box before the quantity is typed, as it does when a
        // cashier presses Tab.
        test::focus(child<QLineEdit>(w, el("txtProdQty", n)));
        test::type(child<QLineEdit>(w, el("txtProdQty", n)), qty);
        // No rate is typed: the line keeps what the window put there. The move also takes the
        // focus off the quantity box before the save.
        test::focus(child<QLineEdit>(w, el("txtProdRate", n)));
    }
    void change_code(int n, const QString& code)
    {
        test::retype(code_box(n), code);
        test::focus(child<QLineEdit>(w, el("txtProdQty", n)));
    }
    void save() { test::click(button("cmdSave")); }
    // Reads the mode from the buttons: Save visible and Add hidden means the bill is still open
    // for entry.
    bool still_adding() { return button("cmdSave")->isVisible() && !button("cmdAdd")->isVisible(); }
    // Both tables are counted, so a header left without its lines fails too. Zero is the right
    // number because init() starts from a reset database.
    void check_nothing_stored()
    {
        const Bill& b = bill_of(window);
        QCOMPARE(count(b.header), 0);
        QCOMPARE(count(b.details), 0);
    }
    void check_stored_once(int lines)
    {
        const Bill& b = bill_of(window);
        QCOMPARE(test::messages().last(), kSaved);
        // A count of 2 here would mean that an earlier, failed attempt had been stored after all.
        QCOMPARE(count(b.header), 1);
        QCOMPARE(count(b.details), lines);
    }

    static void windows()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sales bill") << kSales.window;
        QTest::newRow("purchase bill") << kPurchase.window;
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // The reset goes first so that the rows added below are there for the test. BAD is the code
    // the refusing trigger looks for, and BIG carries the long name for the full disk.
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::add_supplier(QStringLiteral("RAJ TRADERS"));
        test::add_item(QStringLiteral("A1"), QStringLiteral("APPLE"), 50);
        test::add_item(QStringLiteral("B2"), QStringLiteral("BREAD"), 20);
        test::add_item(QStringLiteral("BAD"), QStringLiteral("REFUSED ITEM"), 1);
        test::add_item(QStringLiteral("BIG"), kBigName, 1);
    }
    void cleanup()
    {
        // The windows go first, so none is still at work on a table when its trigger is dropped.
        test::close_windows();
        drop_refusals();
    }

    // A bill the engine refuses as a whole, saved twice, leaves nothing; once the refused
    // line is changed it is stored whole.
    void a_refused_bill_saved_twice_leaves_nothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("full_disk");
        QTest::newRow("sales bill, line refused") << kSales.window << false;
        QTest::newRow("purchase bill, line refused") << kPurchase.window << false;
        QTest::newRow("sales bill, disk full") << kSales.window << true;
        QTest::newRow("purchase bill, disk full") << kPurchase.window << true;
    }
    void a_refused_bill_saved_twice_leaves_nothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, full_disk);
        if (full_disk && test::is_postgres())
            QSKIP("the page limit is SQLite's");
        open(name);
        line(0, QStringLiteral("A1"), QStringLiteral("2"));
        // The line that fails is the second one. The header and line A1 are good in themselves, so
        // finding either in the tables would show a half stored bill.
        line(1, full_disk ? QStringLiteral("BIG") : QStringLiteral("BAD"), QStringLiteral("1"));
        if (full_disk) {
            // The disk is full: the program's connection may not grow the file.
            db_connection->execute(QStringLiteral("vacuum"));
            // The vacuum has just removed the free pages, so the limit leaves no room at all: with
            // a file of 40 pages the limit is 40, and asking for page 41 fails.
            const int pages = db_connection->scalar(QStringLiteral("pragma page_count")).toInt();
            db_connection->execute(QStringLiteral("pragma max_page_count = %1").arg(pages));
        } else {
            refuse_bad_lines(bill_of(name).details);
        }
        // The second round shows that the first failure left nothing behind, such as an open
        // transaction, that would change the outcome of another Save.
        for (int attempt = 0; attempt < 2; ++attempt) {
            test::messages().clear();
            save();
            QCOMPARE(test::messages().count(), 1);
            QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
            // The engine's own reason must reach the user: SQLite's "full", or the text raised by
            // the trigger.
            QVERIFY2(test::messages().last().contains(full_disk ? QStringLiteral("full") : QStringLiteral("refused by the test")),
                     qPrintable(test::messages().last()));
            check_nothing_stored();
            QVERIFY(still_adding());
        }
        // Each failure has its own cure: the disk gets room again and the BIG line stays, or BAD
        // is replaced by B2. Both ways the bill still has two lines.
        if (full_disk)
            db_connection->execute(QStringLiteral("pragma max_page_count = 1073741823"));
        else
            change_code(1, QStringLiteral("B2"));
        test::messages().clear();
        save();
        check_stored_once(2);
    }

    void a_lost_connection_keeps_the_bill_data() { windows(); }
    void a_lost_connection_keeps_the_bill()
    {
        QFETCH(QString, name);
        if (!test::is_postgres())
            QSKIP("an embedded database has no server connection to lose");
        open(name);
        line(0, QStringLiteral("A1"), QStringLiteral("2"));
        line(1, QStringLiteral("B2"), QStringLiteral("3"));
        // The server ends the program's session (a restart, a network cut).
        const qint64 pid = db_connection->scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
        // The id was read through db_connection, so it names the program's session. The order to
        // end it comes from the test's own connection, which lives on to watch.
        test::scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid});
        // pg_terminate_backend only sends a signal. Without this wait the save could still reach a
        // live session and succeed.
        QTRY_VERIFY(test::scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid}).toInt() == 0);
        save();
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().contains(QStringLiteral("connection to the database was lost")),
                 qPrintable(test::messages().last()));
        QVERIFY(test::messages().last().contains(QStringLiteral("Nothing was saved")));
        check_nothing_stored();
        // What was typed is still there, and the next Save stores it once.
        QVERIFY(still_adding());
        QCOMPARE(code_box(1)->currentText(), QStringLiteral("B2"));
        test::messages().clear();
        // Nothing in the test reconnects, so this save works only if the program gets itself a new
        // session.
        save();
        check_stored_once(2);
    }

    void a_busy_database_keeps_the_bill_data() { windows(); }
    void a_busy_database_keeps_the_bill()
    {
        QFETCH(QString, name);
        const Bill& b = bill_of(name);
        open(name);
        line(0, QStringLiteral("A1"), QStringLiteral("2"));
        QElapsedTimer waited;
        {
            // Another till is in the middle of its own save.
            data::Transaction other(test::db());
            // On PostgreSQL an exclusive lock holds off inserts into the header table but lets
            // plain reads through. SQLite has one writer for the whole database, so an insert into
            // an unrelated table is enough.
            if (test::is_postgres())
                test::execute(QStringLiteral("lock table %1 in exclusive mode").arg(b.header));
            else
                test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("OTHER TILL")});
            waited.start();
            save();
            qInfo("%s: the save gave up after %lld ms", qPrintable(name), waited.elapsed());
            // The wait must have an end: with a lock wait of 1000 ms the save has to give up in
            // under 2000.
            QVERIFY(waited.elapsed() < 2 * data::kLockWaitMs);
        }
        // The other till's transaction went out of scope with the block above; the second Save
        // below needs its lock gone.
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().contains(QStringLiteral("The database is busy")), qPrintable(test::messages().last()));
        QVERIFY(test::messages().last().contains(QStringLiteral("Nothing was saved")));
        check_nothing_stored();
        QVERIFY(still_adding());
        test::messages().clear();
        save();
        check_stored_once(1);
    }
};

QTEST_MAIN(TestBillFailures)
#include "test_bill_failures.moc"
