// The keyboard at the counter, through the real main window: a window opened from the menu
// or the toolbar takes the focus, Tab stays inside it, and its own access keys win over the
// menu bar's.
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

// Sends synthetic keys and menu triggers to the main window and checks which child window, control
// or menu ends up active. Each test calls open_main, which signs in and fills mdi; menu and key
// then act, and active_name, focus_name, the window registry and the recorded messages give the
// result. The helpers share mdi, so those that use it must not run before open_main. The
// data-driven tests repeat one body per row, with init and cleanup around each row, so no row
// depends on windows left by another.
class TestKeyboard : public QObject {
    Q_OBJECT

    QMainWindow* mdi = nullptr;

    // Looked up by type on each call, so there is no second pointer to keep in step with mdi.
    QMdiArea* area() const { return mdi->findChild<QMdiArea*>(); }
    // The MDI area knows only the frame around a window; the object name the tests compare sits on
    // the widget inside it. Null when no child window is active.
    QWidget* active_child() const
    {
        QMdiSubWindow* sub = area()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // "(none)" takes the place of a null window, so a failed comparison prints a readable name and
    // nothing is dereferenced.
    QString active_name() const { return active_child() ? active_child()->objectName() : QStringLiteral("(none)"); }
    // Asks the application rather than the main window, so focus that strayed to another top-level
    // window shows up too.
    static QString focus_name()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }
    void open_main()
    {
        // Signing in comes first, so the main window is opened with a user already in the session.
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // A window is activated through the event loop, not at once. Until that has happened there
        // may be no focus widget, and key() would send its keys to the main window itself.
        QTRY_COMPARE(QApplication::activeWindow(), mdi);
    }
    // Triggers a menu entry or toolbar button of the main window by its name.
    void menu(const QString& name) { test::trigger(child<QAction>(mdi, name)); }
    // A key pressed where the cashier's focus is.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The target is read afresh for each key, so a run of keys follows the focus wherever the
        // one before it moved it. With no focus at all the main window gets the key.
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : static_cast<QWidget*>(mdi), Qt::Key(k), mods);
        // Settles before returning, so callers can check focus and windows on the next line.
        test::settle();
    }
    // Closes a menu the menu bar opened.
    void close_menus()
    {
        // An Alt+letter test may end with a popup still open. With no active entry, or one without
        // a menu, there is nothing to close.
        if (QAction* a = mdi->menuBar()->activeAction())
            if (a->menu())
                a->menu()->close();
        test::settle();
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        // Quitting must not end the test process, so the handler ignores the exit code.
        ui::set_end_program_handler([](int) {});
    }
    void cleanup()
    {
        // mdi is still null when a test failed before open_main got as far as setting it. Menus
        // are closed first because close_menus reaches them through the main window.
        if (mdi)
            close_menus();
        test::close_windows();
        // The window is gone after close_windows; a stale pointer here would pass the null test in
        // the next cleanup.
        mdi = nullptr;
    }

    // "entry" is the action's object name and "window" the name in the registry. The test body
    // expects a cmdAdd and a cmdClose in each window listed here.
    void an_opened_window_takes_the_keyboard_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("Masters > Customer") << "mnuCustomer" << "frmCustomer";
        QTest::newRow("Masters > Supplier") << "mnuSupplier" << "frmSupplier";
        QTest::newRow("Masters > Employee") << "mnuEmployee" << "frmEmployee";
        // The names don't match here: the Menu Item entry opens frmCustomerProductList.
        QTest::newRow("Masters > Menu Item") << "mnuMenuItem" << "frmCustomerProductList";
        QTest::newRow("Transaction > Purchase Bill Entry") << "mnuPurchaseBillEntry" << "frmPurchase";
        QTest::newRow("Transaction > Bill Entry") << "mnuBillEntry" << "frmSales";
        QTest::newRow("Setting > Product Type") << "mnuProductType" << "frmProductType";
        QTest::newRow("Setting > Login User") << "mnuLoginUser" << "frmUserTbl";
        QTest::newRow("Setting > Tables") << "mnuTables" << "frmTableName";
        // The toolbar rows reach windows that the menu rows open too, through a separate action,
        // so both routes are held to the same focus rule.
        QTest::newRow("toolbar Customer") << "Toolbar2(2)" << "frmCustomer";
        QTest::newRow("toolbar Supllier") << "Toolbar2(3)" << "frmSupplier";
        QTest::newRow("toolbar Employee") << "Toolbar2(4)" << "frmEmployee";
        QTest::newRow("toolbar Vehical List") << "Toolbar2(7)" << "frmSales";
    }
    // Opened over an older window, the window comes forward with the focus on its first
    // control (Add, in browse mode); Tab runs round its own controls and never wakes the
    // older one.
    void an_opened_window_takes_the_keyboard()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        open_main();
        // The older window must differ from the one under test, or the second trigger would only
        // bring the same window forward. So frmSales is opened over the customer window, and the
        // others over the bill window.
        const QString older = window == QLatin1String("frmSales") ? QStringLiteral("mnuCustomer") : QStringLiteral("mnuBillEntry");
        menu(older);
        menu(entry);
        QWidget* w = ui::loaded_window(window);
        QVERIFY(w);
        // The active window and the focus are checked apart, since a child window can be active
        // while the focus is still in the one behind it.
        QCOMPARE(active_name(), window);
        QCOMPARE(focus_name(), QStringLiteral("cmdAdd"));
        QVERIFY(w->isAncestorOf(QApplication::focusWidget()));

        QStringList seen;
        // Thirty presses have to be more than the window has Tab stops, so that the focus goes
        // round at least once. A window with more stops needs a higher count here and in the loop
        // below.
        for (int i = 0; i < 30; ++i) {
            key(Qt::Key_Tab);
            QCOMPARE(active_name(), window);
            QVERIFY2(w->isAncestorOf(QApplication::focusWidget()), qPrintable(focus_name()));
            // Recorded after the key, so the starting position on cmdAdd is not in the list;
            // finding cmdAdd there means the focus came back to it.
            seen << focus_name();
        }
        QVERIFY(seen.contains(QStringLiteral("cmdAdd")));  // round and back
        // Rules out a focus that merely stayed on cmdAdd through all the presses.
        QVERIFY(seen.contains(QStringLiteral("cmdClose")));
        for (int i = 0; i < 30; ++i) {
            // Shift+Tab reaches Qt as Key_Backtab with Shift held. Going backwards tests the other
            // edge, from the first control to the last.
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(active_name(), window);
            QVERIFY2(w->isAncestorOf(QApplication::focusWidget()), qPrintable(focus_name()));
        }
    }

    // A window that is open already comes forward with the focus where the cashier left it,
    // and going away and back is not a move between its controls: the box's own lost-focus
    // work (the item look-up, the search) does not run.
    void a_window_brought_forward_keeps_its_focus_and_runs_no_focus_work()
    {
        // Gives the look-up something to find: code P1 must later fill in the name TEA.
        test::insert(QStringLiteral("CustomerProductList"), {"ProdCode", "ProdName", "MRP", "CompanyCode"},
                     {"P1", "TEA", 10, "TOLO"});
        open_main();
        menu(QStringLiteral("mnuBillEntry"));
        QWidget* bill = ui::loaded_window(QStringLiteral("frmSales"));
        // Alt+A is Add, which puts the focus in the first product code box.
        key(Qt::Key_A, Qt::AltModifier);
        auto* code = child<QComboBox>(bill, QStringLiteral("cmbProdCode(0)"));
        QCOMPARE(QApplication::focusWidget(), code->lineEdit() ? static_cast<QWidget*>(code) : code);
        // Typed without leaving the box, so the look-up is still pending and the name box stays
        // empty.
        QTest::keyClicks(code, QStringLiteral("P1"));
        auto* name = child<QComboBox>(bill, QStringLiteral("cmbProdName(0)"));
        QCOMPARE(name->currentText(), QString());

        menu(QStringLiteral("mnuCustomer"));
        QCOMPARE(active_name(), QStringLiteral("frmCustomer"));
        QCOMPARE(name->currentText(), QString());  // leaving the window looked nothing up
        auto* search = child<QLineEdit>(ui::loaded_window(QStringLiteral("frmCustomer")), QStringLiteral("txtSearch"));
        // The search box gets the focus so that the switch back leaves a control with lost-focus
        // work of its own. Messages are cleared after that, so whatever is recorded later comes
        // from the switch.
        test::focus(search);
        test::messages().clear();

        // The same entry as before, but the bill window is already loaded, so it comes forward
        // with P1 still in the box and the name still empty.
        menu(QStringLiteral("mnuBillEntry"));
        QCOMPARE(active_name(), QStringLiteral("frmSales"));
        QCOMPARE(focus_name(), QStringLiteral("cmbProdCode(0)"));
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(test::messages().texts(), QStringList{});  // the customer search did not run

        // Moving on inside the window is a real move: the look-up runs.
        key(Qt::Key_Tab);
        // Also proves that the empty name above came from the look-up not running, and not from a
        // look-up that finds nothing.
        QCOMPARE(name->currentText(), QStringLiteral("TEA"));
    }

    // Closing the active window gives the keyboard to the window under it.
    void closing_a_window_gives_the_keyboard_to_the_one_under_it()
    {
        open_main();
        menu(QStringLiteral("mnuBillEntry"));
        menu(QStringLiteral("mnuCustomer"));
        // Alt+L is the customer window's Close.
        key(Qt::Key_L, Qt::AltModifier);
        // The window has to leave the registry, not just be hidden.
        QVERIFY(!ui::loaded_window(QStringLiteral("frmCustomer")));
        QCOMPARE(active_name(), QStringLiteral("frmSales"));
        // The bill window was opened in browse mode and not touched since, so its focus is still
        // on Add.
        QCOMPARE(focus_name(), QStringLiteral("cmdAdd"));
        // The right focus name alone doesn't prove that keys arrive; Alt+A has to work in the
        // uncovered window as well.
        key(Qt::Key_A, Qt::AltModifier);
        QCOMPARE(focus_name(), QStringLiteral("cmbProdCode(0)"));
    }

    // A list handing a bill over brings the bill window forward with the keyboard.
    void a_list_hands_over_with_the_keyboard()
    {
        // The returned row key is kept because the bill window is checked against it, not against
        // the bill number 7. The trailing underscore keeps the local from hiding the key() method.
        const qint64 key_ = test::insert(QStringLiteral("Sales_Header_Tbl"),
                                         {"RegisterName", "DocNo", "CustName", "PaymentMode", "BillAmt", "CompanyCode"},
                                         {"Sales Register", 7, "CounterSales", "Cash", 0, "TOLO"});
        open_main();
        menu(QStringLiteral("mnuBillEntry"));
        key(Qt::Key_R, Qt::AltModifier);  // Retrive: the list opens, the bill window unloads
        QWidget* list = ui::loaded_window(QStringLiteral("Dialog_SalesRetrive"));
        QVERIFY(list);
        QVERIFY(!ui::loaded_window(QStringLiteral("frmSales")));
        QCOMPARE(focus_name(), QStringLiteral("ListView1"));
        // The two presses depend on the list window's Tab order: from ListView1 to Show All, then
        // to cmbDocNo.
        key(Qt::Key_Tab);  // Show All
        key(Qt::Key_Tab);  // the bill number
        QCOMPARE(focus_name(), QStringLiteral("cmbDocNo"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        key(Qt::Key_B, Qt::AltModifier);  // View Bill
        test::settle();
        // Looked up again because the first bill window was unloaded when the list opened; this is
        // a new one.
        QWidget* bill = ui::loaded_window(QStringLiteral("frmSales"));
        QVERIFY(bill);
        QVERIFY(!ui::loaded_window(QStringLiteral("Dialog_SalesRetrive")));
        // Bill number 7 was typed, yet the entry box must show the row's key: the list hands over
        // the row it found, not the typed text.
        QCOMPARE(child<QLineEdit>(bill, QStringLiteral("txtEntryNo"))->text(), QString::number(key_));
        QCOMPARE(active_name(), QStringLiteral("frmSales"));
        QVERIFY(bill->isAncestorOf(QApplication::focusWidget()));
    }

    // One row per window, state and letter. The same letter comes back in different states on
    // purpose, to show who gets it: the window's visible button first, the menu bar otherwise.
    void access_keys_data()
    {
        QTest::addColumn<QString>("entry");     // the menu entry that opens the window ("" none)
        QTest::addColumn<bool>("adding");      // Add clicked first
        QTest::addColumn<int>("letter");
        // What shows the key worked: "message:TEXT", "shown:CONTROL", "window:NAME" (the
        // active window), "unloaded:NAME", "focus:CONTROL", "menu:NAME" (the menu bar's
        // menu that opened).
        QTest::addColumn<QString>("effect");

        QTest::newRow("bill, Alt+A Add") << "mnuBillEntry" << false << int(Qt::Key_A) << "shown:cmdSave";
        // Save is only on show while adding, so the row clicks Add first. The browsing row below
        // sends the same Alt+S and expects the Setting menu.
        QTest::newRow("bill, Alt+S Save")
            << "mnuBillEntry" << true << int(Qt::Key_S) << "message:Purchase Entry Done succussfully";
        QTest::newRow("bill, Alt+V Print Preview")
            << "mnuBillEntry" << false << int(Qt::Key_V) << "message:Please Retrive Date To Print Invoice";
        QTest::newRow("bill, Alt+P Print")
            << "mnuBillEntry" << false << int(Qt::Key_P) << "message:Please Retrive Date To Print Invoice";
        QTest::newRow("bill, Alt+R Retrive") << "mnuBillEntry" << false << int(Qt::Key_R) << "window:Dialog_SalesRetrive";
        QTest::newRow("bill, Alt+E Edit") << "mnuBillEntry" << false << int(Qt::Key_E) << "message:Select Data  To Edit";
        QTest::newRow("bill, Alt+C Cancel") << "mnuBillEntry" << true << int(Qt::Key_C) << "shown:cmdAdd";
        QTest::newRow("bill, Alt+L Close") << "mnuBillEntry" << false << int(Qt::Key_L) << "unloaded:frmSales";
        QTest::newRow("bill browsing, Alt+S: no Save, the Setting menu") << "mnuBillEntry" << false << int(Qt::Key_S)
                                                                         << "menu:mnuSetting";
        // No button of the bill window claims T, so the key passes on to the menu bar.
        QTest::newRow("bill, Alt+T: the Transaction menu") << "mnuBillEntry" << false << int(Qt::Key_T)
                                                           << "menu:mnuTransaction";

        QTest::newRow("purchase, Alt+A Add") << "mnuPurchaseBillEntry" << false << int(Qt::Key_A) << "shown:cmdSave";
        QTest::newRow("purchase, Alt+S Save")
            << "mnuPurchaseBillEntry" << true << int(Qt::Key_S) << "message:Select Purchase Register";
        QTest::newRow("purchase, Alt+R Retrive")
            << "mnuPurchaseBillEntry" << false << int(Qt::Key_R) << "window:Dialog_PurchaseRetrive";
        // "Nothing happens" is written as the purchase window still being active; the test body
        // adds that no message appeared.
        QTest::newRow("purchase, Alt+U: no Update, nothing") << "mnuPurchaseBillEntry" << false << int(Qt::Key_U)
                                                             << "window:frmPurchase";

        QTest::newRow("customer, Alt+A Add") << "mnuCustomer" << false << int(Qt::Key_A) << "shown:cmdSave";
        // Add leaves the form blank, so Save stops at its first check, and that message proves the
        // key reached Save.
        QTest::newRow("customer, Alt+S Save")
            << "mnuCustomer" << true << int(Qt::Key_S) << "message:Customer Name Can't Be Blank";
        // Here Alt+R belongs to the window's search; with no window open, a row further down
        // expects the Reports menu from the same key.
        QTest::newRow("customer, Alt+R Search") << "mnuCustomer" << false << int(Qt::Key_R) << "focus:txtSearch";
        QTest::newRow("customer, Alt+L Close") << "mnuCustomer" << false << int(Qt::Key_L) << "unloaded:frmCustomer";
        QTest::newRow("item, Alt+S Save") << "mnuMenuItem" << true << int(Qt::Key_S) << "message:Product Code Can't Be Blank";
        QTest::newRow("product type, Alt+A Add") << "mnuProductType" << false << int(Qt::Key_A) << "shown:cmdSave";
        QTest::newRow("product type, Alt+S Save")
            << "mnuProductType" << true << int(Qt::Key_S) << "message:Product Type Can't Be Blank";

        QTest::newRow("no window, Alt+S: the Setting menu") << "" << false << int(Qt::Key_S) << "menu:mnuSetting";
        QTest::newRow("no window, Alt+R: the Reports menu") << "" << false << int(Qt::Key_R) << "menu:mnuReports";
        // An empty name after "menu:" means no menu bar entry may be active: the body compares an
        // empty string with an empty string.
        QTest::newRow("no window, Alt+K: the hidden KOT menu does nothing") << "" << false << int(Qt::Key_K) << "menu:";
        QTest::newRow("no window, Alt+Q: Quit asks")
            << "" << false << int(Qt::Key_Q) << "message:Do You Want To Shut Down Orbisk Package";
    }
    void access_keys()
    {
        QFETCH(QString, entry);
        QFETCH(bool, adding);
        QFETCH(int, letter);
        QFETCH(QString, effect);
        open_main();
        QWidget* w = nullptr;
        if (!entry.isEmpty()) {
            menu(entry);
            // Taken from the active child, not from the registry, because a row names only the
            // entry that opens the window.
            w = active_child();
            QVERIFY(w);
            if (adding)
                test::click(child<QAbstractButton>(w, QStringLiteral("cmdAdd")));
        }
        // Cleared after the window is open and Add is clicked, so the texts compared below come
        // from the key alone.
        test::messages().clear();
        // Questions are answered No, so the Quit row sees the question without going on to quit.
        test::messages().answer(false);
        key(letter, Qt::AltModifier);

        // Splits at the first colon only: "menu:mnuSetting" gives "menu" and "mnuSetting", and a
        // colon inside a message text would stay in the argument.
        const QString what = effect.section(QLatin1Char(':'), 0, 0);
        const QString arg = effect.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("message")) {
            // Compares the whole list, so a second message fails the row as well.
            QCOMPARE(test::messages().texts(), QStringList{arg});
            // The message alone doesn't prove a save. The table is reset before each row, so
            // exactly one header must be there now.
            if (arg.startsWith(QLatin1String("Purchase Entry Done")))
                QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl")).toInt(), 1);
        } else {
            // The other effects have to come about silently.
            QCOMPARE(test::messages().texts(), QStringList{});
            if (what == QLatin1String("shown"))
                QVERIFY(child(w, arg)->isVisible());
            else if (what == QLatin1String("window"))
                QCOMPARE(active_name(), arg);
            else if (what == QLatin1String("unloaded"))
                QVERIFY(!ui::loaded_window(arg));
            else if (what == QLatin1String("focus"))
                QCOMPARE(focus_name(), arg);
            else if (what == QLatin1String("menu"))
                QCOMPARE(mdi->menuBar()->activeAction() ? mdi->menuBar()->activeAction()->objectName() : QString(), arg);
            else
                QFAIL("unknown effect");
        }
        // A "menu" row leaves its menu open on purpose, so it is left out of this check.
        if (what != QLatin1String("menu")) {
            // Neither a menu nor the menu bar took the keyboard (Alt released after the letter).
            QVERIFY(!mdi->menuBar()->activeAction() || !mdi->menuBar()->activeAction()->menu() ||
                    !mdi->menuBar()->activeAction()->menu()->isVisible());
            // With the focus on the menu bar, the cashier's next keys would go there instead of to
            // the window.
            QVERIFY(!qobject_cast<QMenuBar*>(QApplication::focusWidget()));
        }
    }
};

// Generates main() with a QApplication. The class is declared in a .cpp, so its moc output has to
// be included after it.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
