// The main window: menus, the administrator-only entry, quitting, single windows.
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

// Opens the main window for a signed-in user and checks what it shows and what its menu entries
// and toolbar buttons do. Each test signs in, opens MDIForm1 into mdi and then finds actions and
// labels by object name. Effects outside the window are caught in two members: ended takes the
// code given to the end-program handler, and loads counts how often the registry builds the
// testProbe window. init resets ended for each run, while loads is reset by the one test that
// reads it.
class TestMainWindow : public QObject {
    Q_OBJECT

    QMainWindow* mdi = nullptr;
    // -1 means the handler was not called; quitting hands it 0, so the two can't be confused.
    int ended = -1;
    int loads = 0;

    // Looks in the current mdi, so a test has to open the main window before calling this.
    QAction* action(const QString& name) { return child<QAction>(mdi, name); }

private slots:
    void initTestCase()
    {
        // Runs once for the whole class, which is why testProbe is registered here and not in
        // init.
        test::init_test_process();
        // A stand-in window to watch how the registry opens windows.
        ui::register_window(QStringLiteral("testProbe"), [this] {
            // Counts constructions, not requests: showing a window that is already loaded must not
            // come through here.
            ++loads;
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("testProbe"));
            return w;
        });
    }
    void init()
    {
        test::reset_database();
        ended = -1;
        // Records the exit code instead of ending the process, so a test can go on and check it.
        ui::set_end_program_handler([this](int code) { ended = code; });
    }
    void cleanup()
    {
        test::close_windows();
        // Replaced only after the windows are closed, by a handler that no longer refers to this
        // object.
        ui::set_end_program_handler([](int) {});
    }

    // Two user types with one expected text: the title and the company panel must not depend on
    // who signs in.
    void status_bar_shows_the_company_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("Admin") << "Admin";
        QTest::newRow("User") << "User";
    }
    void status_bar_shows_the_company()
    {
        QFETCH(QString, type);
        test::sign_in(type);
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QCOMPARE(mdi->windowTitle(), QStringLiteral("Tavrin - Corvalent"));
        QCOMPARE(child<QLabel>(mdi, QStringLiteral("Panels(1)"))->text(), QStringLiteral("Login Details :TOLO"));
    }

    void child_windows_carry_their_captions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bill") << "frmSales" << "Form1";
        QTest::newRow("purchase") << "frmPurchase" << "Purchase Entry";
        QTest::newRow("customer") << "frmCustomer" << "Customer Details";
        QTest::newRow("supplier") << "frmSupplier" << "Supplier Details";
        QTest::newRow("sales list") << "Dialog_SalesRetrive" << "Sales List";
    }
    void child_windows_carry_their_captions()
    {
        // The window name goes to the registry; the caption is what the user reads, and the two
        // need not be alike, as frmSales with "Form1" shows.
        QFETCH(QString, window);
        QFETCH(QString, caption);
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QWidget* w = test::open(window);
        // In an MDI area the parent of the window's widget is its frame. A window opened on its
        // own would give null here.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        // Both titles are compared because the frame draws its own, which could differ from the
        // widget's.
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(sub->windowTitle(), caption);
    }

    // Captions are compared as stored, with the & of the access key and even the space that ends
    // "&Customer Details ".
    void menus_show_and_hide_as_given_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shown");
        QTest::newRow("reminder") << "mnuReminder" << "&Reminder" << false;
        QTest::newRow("kot top") << "mnuKOTMain" << "&KOT" << false;
        QTest::newRow("customer") << "mnuCustomer" << "&Customer" << true;
        QTest::newRow("supplier product") << "mnuSupplierProduct" << "&Supplier Product List" << false;
        QTest::newRow("menu item") << "mnuMenuItem" << "&Menu Item" << true;
        QTest::newRow("purchase") << "mnuPurchaseBillEntry" << "&Purchase Bill Entry" << true;
        QTest::newRow("po") << "mnuSalesOrder" << "PO @To Supplier" << false;
        QTest::newRow("bill") << "mnuBillEntry" << "&Bill Entry" << true;
        QTest::newRow("invoice") << "mnuInvoice" << "&Invoice" << false;
        QTest::newRow("master reports") << "mnuMasterReports" << "Master Reports" << false;
        QTest::newRow("customer details") << "mnuCustomerDetails" << "&Customer Details " << true;
        QTest::newRow("outstanding") << "mnuOutStanding" << "&Out Standing Report" << false;
        // Two entries share this caption and differ only in name and visibility, so entries have
        // to be looked up by name.
        QTest::newRow("product wise visible") << "mnuProductWiseSales" << "Product Wise Sales" << true;
        QTest::newRow("product wise hidden") << "mnuProductWiseSalesHidden" << "Product Wise Sales" << false;
        QTest::newRow("close day") << "mnuCloseDay" << "&Close Day" << true;
        QTest::newRow("login user") << "mnuLoginUser" << "&Login User" << true;
        QTest::newRow("quit") << "mnuQuit" << "&Quit" << true;
    }
    void menus_show_and_hide_as_given()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, shown);
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* a = action(name);
        QCOMPARE(a->text(), caption);
        // Reads the action's own flag, so the menu doesn't have to be opened for the check.
        QCOMPARE(a->isVisible(), shown);
        QVERIFY(!child(mdi, QStringLiteral("Picture1"))->isVisible());
    }

    void toolbar_buttons_carry_their_captions()
    {
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // Buttons count from 1 and this list from 0: Toolbar2(2) is compared with captions[1],
        // "Customer". Buttons 1 and 8 have no text.
        const QStringList captions = {"", "Customer", "Supllier", "Employee", "Product", "Job List", "Vehical List", "", "Exit"};
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(action(QStringLiteral("Toolbar2(%1)").arg(i))->text(), captions[i - 1]);
        // Button 1 has neither text nor icon; button 2 is the contrast that shows icons do get
        // loaded.
        QVERIFY(action(QStringLiteral("Toolbar2(1)"))->icon().isNull());
        QVERIFY(!action(QStringLiteral("Toolbar2(2)"))->icon().isNull());
    }

    void login_user_is_for_admin_only_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("User") << "User";
        QTest::newRow("Supper User") << "Supper User";
        // "admin" in small letters is refused too, so the test for the right must be
        // case-sensitive.
        QTest::newRow("lower-case admin") << "admin";
    }
    void login_user_is_for_admin_only()
    {
        QFETCH(QString, type);
        test::sign_in(type);
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // The entry can be triggered by any user; the refusal comes as a message when it is used,
        // and the window must not load.
        test::trigger(action(QStringLiteral("mnuLoginUser")));
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Only admin have rights")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QVERIFY(!ui::loaded_window(QStringLiteral("frmUserTbl")));
    }

    // Both ways of quitting are paired with both answers, so menu and toolbar can't drift apart.
    void quit_asks_first_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("how");
        QTest::newRow("menu, no") << false << "mnuQuit";
        QTest::newRow("menu, yes") << true << "mnuQuit";
        QTest::newRow("toolbar, no") << false << "Toolbar2(9)";
        QTest::newRow("toolbar, yes") << true << "Toolbar2(9)";
    }
    void quit_asks_first()
    {
        QFETCH(bool, yes);
        QFETCH(QString, how);
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // Has to be set before the trigger, because the question is asked and answered while the
        // trigger runs.
        test::messages().answer(yes);
        test::trigger(action(how));
        QCOMPARE(test::messages().count(), 1);
        QCOMPARE(test::messages().last(), QStringLiteral("Do You Want To Shut Down Orbisk Package"));
        QCOMPARE(test::messages().seen.last().icon, ui::Icon::Question);
        QVERIFY(test::messages().seen.last().question);
        // Yes passes 0 to the handler; No leaves the -1 from init.
        QCOMPARE(ended, yes ? 0 : -1);
        // Holds for Yes as well: the handler here only stores the code, so the main window is
        // still loaded.
        QVERIFY(ui::loaded_window(QStringLiteral("MDIForm1")));
    }

    void toolbar_buttons_without_action_do_nothing()
    {
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        auto* area = mdi->findChild<QMdiArea*>();
        // Buttons 5 and 6 carry the captions Product and Job List but open nothing; 1 and 8 are
        // the ones without text.
        for (int i : {1, 5, 6, 8})
            test::trigger(action(QStringLiteral("Toolbar2(%1)").arg(i)));
        QCOMPARE(area->subWindowList().size(), 0);
        QVERIFY(test::messages().seen.isEmpty());
    }

    void a_window_opens_once_and_loads_again_after_closing()
    {
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        auto* area = mdi->findChild<QMdiArea*>();
        // Not reset in init, so it is zeroed here before the first request.
        loads = 0;
        QWidget* first = test::open(QStringLiteral("testProbe"));
        QWidget* again = test::open(QStringLiteral("testProbe"));
        // The second request must return the loaded window, not build another: same pointer, one
        // construction, one frame in the area.
        QCOMPARE(first, again);
        QCOMPARE(loads, 1);
        QCOMPARE(area->subWindowList().size(), 1);
        ui::unload(first);
        // Unloading is given time to finish before the registry is asked. The pointer in first
        // must not be used from here on.
        test::settle();
        QVERIFY(!ui::loaded_window(QStringLiteral("testProbe")));
        test::open(QStringLiteral("testProbe"));
        // One more construction after unloading, so the window was built anew and not kept hidden.
        QCOMPARE(loads, 2);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
