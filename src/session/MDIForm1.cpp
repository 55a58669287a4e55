/*
 * Runs the main window: an MDI area in the middle, a menu bar and toolbar built from tables, a
 * status bar, and a filter for Alt plus a letter. Menu entries, toolbar buttons and the Show
 * methods that open a window all end in open(), which asks the registry for it by name and shows a
 * database error as a message. Entries are enabled according to what the registry knows while the
 * menus are built, so windows and actions must be registered before this object is constructed.
 */
#include "session/MDIForm1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "session/session.h"

using namespace orbisk;

namespace {

// One menu entry: its caption, its control name, whether the window shows it, and what it
// opens ("window:NAME"), runs ("action:NAME"), or "special:..." handled here.
struct Entry {
    const char* caption;
    // Becomes the object name of the action or submenu. A caption cannot identify an entry:
    // "Product Wise Sales" occurs twice under Reports.
    const char* name;
    // A hidden entry is still created and bound; only its visibility is turned off.
    bool shown;
    const char* target;  // nullptr: a submenu or an entry without action
};

// Alt + a letter. The active child window's own buttons come first: a shown, enabled
// button whose caption marks that letter is pressed (the focus moves to it first, as a click
// would move it). Only where the child has no such button does the menu bar act, and then
// only through its shown entries.
class AccessKeys : public QObject {
public:
    // Installed on the application, the filter sees a key before the widget that has the focus.
    // The main window owns it, and Qt drops the filter when the object is destroyed.
    explicit AccessKeys(MDIForm1* main) : QObject(main), main_(main) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Qt asks with ShortcutOverride before it looks for a shortcut, and sends KeyPress once
        // that is accepted. Both go through the same search below, so they reach the same answer
        // unless the window changes in between.
        if (ev->type() != QEvent::ShortcutOverride && ev->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Shift is masked out, so Alt+Shift+V counts as Alt+V, while Ctrl+Alt+V does not pass the
        // next test.
        const Qt::KeyboardModifiers mods = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only printable ASCII keys count. Function keys and Tab have far larger codes in Qt, so
        // Alt+F4 goes on to its normal handling.
        if (mods != Qt::AltModifier || ke->key() < Qt::Key_Space || ke->key() > Qt::Key_AsciiTilde)
            return false;
        auto* w = qobject_cast<QWidget*>(obj);
        // Dialogs and other top-level windows keep their own access keys; objects that are not
        // widgets fail the cast.
        if (!w || w->window() != main_)
            return false;
        // QKeySequence::mnemonic turns "&View" into Alt+V, so the pressed key is put into the same
        // form for comparison.
        const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(ke->key())));
        QAbstractButton* button = child_button(key);
        bool hidden_only = false;
        QAction* entry = button ? nullptr : menu_entry(key, hidden_only);
        if (!button && !entry && !hidden_only)
            return false;
        // Nothing is pressed at this stage; acting on both events would run the command twice for
        // one keystroke.
        if (ev->type() == QEvent::ShortcutOverride) {
            // The key comes to us as a key press instead of going to the menu bar's shortcuts.
            ev->accept();
            return true;
        }
        // The letter of an entry the window keeps hidden does nothing.
        if (button)
            press(button);
        else if (entry && entry->menu())
            main_->menuBar()->setActiveAction(entry);
        else if (entry)
            entry->trigger();
        return true;
    }

private:
    // Searches the active child at every depth and takes the first match. isVisible is false for a
    // button inside a hidden parent, so those are passed over too. Returns nullptr when no child
    // window is active.
    QAbstractButton* child_button(const QKeySequence& key) const
    {
        QMdiSubWindow* sub = main_->area()->activeSubWindow();
        if (!sub || !sub->widget())
            return nullptr;
        const auto buttons = sub->widget()->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons)
            if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key)
                return b;
        return nullptr;
    }
    // The shown entry of the menu bar with that letter; hidden_only tells that only entries
    // the window keeps hidden have it.
    QAction* menu_entry(const QKeySequence& key, bool& hidden_only) const
    {
        // Covers the top level only, not the entries inside the menus.
        const auto entries = main_->menuBar()->actions();
        for (QAction* a : entries)
            if (QKeySequence::mnemonic(a->text()) == key) {
                if (a->isVisible() && a->isEnabled())
                    return a;
                // The search goes on, since a later entry may be shown with the same letter. Alt+R
                // first meets the hidden Reminder and then returns Reports. Alt+K finds only the
                // hidden KOT, so the result is nullptr with the flag set and the caller swallows
                // the key. A disabled entry counts as hidden here.
                hidden_only = true;
            }
        return nullptr;
    }
    static void press(QAbstractButton* b)
    {
        if (b->focusPolicy() != Qt::NoFocus)
            b->setFocus(Qt::ShortcutFocusReason);
        // The focus move may have changed the window's mode.
        if (b->isVisible() && b->isEnabled())
            b->click();
    }

    MDIForm1* main_;
};

}  // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setProperty(ui::kStandaloneProperty, true);
    setWindowTitle(QStringLiteral("Tavrin - Corvalent"));

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    area_->setBackground(QColor(0x40, 0x40, 0x40));
    setCentralWidget(area_);

    // The hidden picture box with the two table buttons; nothing shows it.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdNewTable = new QPushButton(QStringLiteral("&New Table"), Picture1);
    cmdNewTable->setObjectName(QStringLiteral("cmdNewTable"));
    cmdOrder = new QPushButton(QStringLiteral("&Open Table"), Picture1);
    cmdOrder->setObjectName(QStringLiteral("cmdOrder"));
    // A child widget appears together with its parent unless it is hidden explicitly, so leaving
    // this out would show the box.
    Picture1->hide();
    connect(cmdNewTable, &QPushButton::clicked, this, [this] { open(QStringLiteral("frmTable")); });
    connect(cmdOrder, &QPushButton::clicked, this, [this] { open(QStringLiteral("Dialog_RetriveTbl")); });

    build_menus();
    build_toolbar();
    // Needs no stored pointer: the main window is its parent and deletes it.
    new AccessKeys(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    panel1_ = new QLabel(StatusBar1);
    panel1_->setObjectName(QStringLiteral("Panels(1)"));
    StatusBar1->addWidget(panel1_, 1);
    setStatusBar(StatusBar1);

    // Gives the ui layer the area for child windows; the destructor withdraws it.
    ui::set_mdi_area(area_);
    // Writes to panel1_, so the status bar has to exist by now.
    load();
    // Opened maximised; the geometry first, for desktops whose window manager does not maximise.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // Adds the flag to the current state, so other state bits are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

MDIForm1::~MDIForm1()
{
    // area_ is a child and is deleted only after this body, by the base class. Clearing the
    // pointer keeps the ui layer from holding a dead area; the test leaves alone one that another
    // window has set since.
    if (ui::mdi_area() == area_)
        ui::set_mdi_area(nullptr);
}

void MDIForm1::load()
{
    // Shows the company code as it is at this moment; nothing in this class refreshes the panel
    // later.
    panel1_->setText(QStringLiteral("Login Details :") + company_code);
    open_connection();
    // The toolbar's images are set in build_toolbar.
}

// Describes the menus as tables first, then walks them. The tables are local, which works because
// the connected lambdas keep their own QString copy of the target's name.
void MDIForm1::build_menus()
{
    struct Menu {
        const char* caption;
        const char* name;
        bool shown;
        std::vector<Entry> entries;
        // Used only while entries is empty; a menu with entries becomes a drop-down and its target
        // is ignored.
        const char* target = nullptr;  // a top-level entry that acts itself
    };
    const std::vector<Menu> menus = {
        {"&Reminder", "mnuReminder", false, {}, "window:DialogReminder"},
        {"&KOT", "mnuKOTMain", false, {}, nullptr},
        {"&Masters", "mnuMasters", true,
         {{"&Customer", "mnuCustomer", true, "window:frmCustomer"},
          {"&Supplier", "mnuSupplier", true, "window:frmSupplier"},
          {"&Employee", "mnuEmployee", true, "window:frmEmployee"},
          {"&Supplier Product List", "mnuSupplierProduct", false, "window:FrmSupplierProduct"},
          {"&Menu Item", "mnuMenuItem", true, "window:frmCustomerProductList"}}},
        {"&Transaction", "mnuTransaction", true,
         {{"&KOT", "mnuKOT", false, "window:FrmPurchaseOrder"},
          {"&Purchase Bill Entry", "mnuPurchaseBillEntry", true, "window:frmPurchase"},
          {"PO @To Supplier", "mnuSalesOrder", false, "window:frmSalesOrder"},
          {"&Bill Entry", "mnuBillEntry", true, "window:frmSales"},
          {"&Invoice", "mnuInvoice", false, nullptr}}},
        {"&Vouchers", "mnuVouchers", true,
         {{"&Receipt Entry", "mnuReceiptEntry", true, "window:frmReceipt"},
          {"&Payment Entry", "mnuPaymentEntry", true, "window:frmPayment"},
          {"&PettyCash", "mnuPettyCash", true, "window:frmPettyCash"}}},
        {"&Reports", "mnuReports", true,
         {{"Master Reports", "mnuMasterReports", false, "submenu:master"},
          {"&CoveringLetter", "mnuCoveringLetter", false, "window:frmCoveringLetter"},
          {"&Sales Register", "mnuSalesRegister", true, "window:frmDateWiseSales"},
          {"Sales Register Payment Mode Wise", "mnuSalesRegisterPaymentModeWise", true, "window:frmpaymentmodewise"},
          {"&DateWisePurchase", "mnuDateWisePurchase", true, "window:frmcryDateWisePurchase"},
          {"Supplier Wise &Purchase Report", "mnuSupplierWisePurchase", true, "window:frmCrySupplierWisePurchase"},
          {"Product Wise Sales", "mnuProductWiseSalesHidden", false, "window:frmCryProductWiseSales"},
          {"&Out Standing Report", "mnuOutStanding", false, "submenu:outstanding"},
          {"On &Account Payment", "mnuOnAccountPayment", false, "window:frmOnAccount"},
          {"&Petty Cash Report", "mnuPettyCashReport", true, "window:frmCryPettyCashRep"},
          {"Customer &Ledger", "mnuCustomerLedger", true, "window:frmCustomerLedger"},
          {"Supplier Ledger", "mnuSupplierLedger", true, "window:frmSupplierLedger"},
          {"Sales Payment Mode Wise", "mnuSalesPaymentModeWise", true, "window:frmPaymentModeWiseSales"},
          {"Product Wise Sales", "mnuProductWiseSales", true, "window:frmSalesProductWiseAll"},
          {"Product Type Wise Sales", "mnuProductTypeWiseSales", true, "window:frmCryMenuType"}}},
        {"&Setting", "mnuSetting", true,
         {{"&Close Day", "mnuCloseDay", true, "action:close_day"},
          {"&Product Type", "mnuProductType", true, "window:frmProductType"},
          {"&Login User", "mnuLoginUser", true, "special:loginuser"},
          {"&Tables", "mnuTables", true, "window:frmTableName"}}},
    };
    // Keyed by the text after "submenu:" in a target. The lookup uses at(), which throws on a
    // missing key, so each such target needs a row here.
    const std::map<std::string, std::vector<Entry>> submenus = {
        {"master",
         {{"&Customer Details ", "mnuCustomerDetails", true, "action:CustomerRpt"},
          {"&Supplier Details", "mnuSupplierDetails", true, "action:SupplierRpt"},
          {"Customer &Product Details", "mnuCustomerProductDetails", true, "window:frmCryCustomerProductReport"},
          {"Supplier Product Details", "mnuSupplierProductDetails", true, "window:frmCrySupplierProductReport"}}},
        {"outstanding",
         {{"Customer Wise Outstanding", "mnuCustomerWiseOutstanding", false, "window:frmCryCustOutStanding"},
          {"Supplier Wise Outstanding", "mnuSupplierWiseOutstanding", true, "window:frmCrySupplierWiseOutStanding"}}},
    };

    // Connects an action by its target's prefix. "window:" and "action:" are both seven
    // characters, so mid(7) of "window:frmSales" leaves "frmSales". An empty or unknown target
    // matches no branch: the action stays enabled but triggers nothing, as with mnuInvoice.
    auto bind = [this](QAction* a, const QString& target) {
        if (target.startsWith(QLatin1String("window:"))) {
            const QString w = target.mid(7);
            // Decided once, while the menus are built; a window registered later would leave its
            // entry disabled.
            a->setEnabled(ui::has_window(w));
            connect(a, &QAction::triggered, this, [this, w] { open(w); });
        } else if (target.startsWith(QLatin1String("action:"))) {
            const QString n = target.mid(7);
            a->setEnabled(ui::has_action(n));
            connect(a, &QAction::triggered, this, [n] { ui::run_action(n); });
        } else if (target == QLatin1String("special:loginuser")) {
            connect(a, &QAction::triggered, this, [this] { mnuLoginUser_Click(); });
        }
    };
    // A lambda cannot name itself, so it receives itself as `self` to go down into submenus. The
    // explicit void return type is what lets it call itself before its type could be deduced.
    auto add_entries = [&](QMenu* menu, const std::vector<Entry>& entries, auto& self) -> void {
        for (const Entry& e : entries) {
            const QString target = e.target ? QString::fromLatin1(e.target) : QString();
            if (target.startsWith(QLatin1String("submenu:"))) {
                QMenu* sub = menu->addMenu(QString::fromLatin1(e.caption));
                sub->setObjectName(QString::fromLatin1(e.name));
                sub->menuAction()->setObjectName(QString::fromLatin1(e.name));
                // Visibility is set on the menu's action, the entry seen in the parent. The
                // QMenu's own visibility is that of its popup.
                sub->menuAction()->setVisible(e.shown);
                self(sub, submenus.at(target.mid(8).toStdString()), self);
                continue;
            }
            QAction* a = menu->addAction(QString::fromLatin1(e.caption));
            a->setObjectName(QString::fromLatin1(e.name));
            a->setVisible(e.shown);
            bind(a, target);
        }
    };
    for (const Menu& m : menus) {
        // Menus without entries become plain actions in the bar. Reminder is bound to its window;
        // KOT has no target and is left unconnected.
        if (m.entries.empty()) {
            QAction* a = menuBar()->addAction(QString::fromLatin1(m.caption));
            a->setObjectName(QString::fromLatin1(m.name));
            a->setVisible(m.shown);
            if (m.target)
                bind(a, QString::fromLatin1(m.target));
            continue;
        }
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(m.name));
        menu->menuAction()->setVisible(m.shown);
        add_entries(menu, m.entries, add_entries);
    }
    // Added after the loop, so it stands last in the bar.
    QAction* quit = menuBar()->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("mnuQuit"));
    connect(quit, &QAction::triggered, this, [this] { mnuQuit_Click(); });
}

void MDIForm1::build_toolbar()
{
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setMovable(false);
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, Toolbar2);

    // ImageList1's pictures, by their index.
    QStyle* s = style();
    // The numbers have gaps, and at() below throws for one that is absent, so an index used in
    // `images` must have its picture here.
    const std::map<int, QIcon> ImageList1 = {
        {1, s->standardIcon(QStyle::SP_FileDialogDetailedView)}, {2, s->standardIcon(QStyle::SP_FileDialogInfoView)},
        {3, s->standardIcon(QStyle::SP_DialogCloseButton)},      {5, s->standardIcon(QStyle::SP_DirHomeIcon)},
        {6, s->standardIcon(QStyle::SP_FileDialogContentsView)}, {7, s->standardIcon(QStyle::SP_DriveNetIcon)},
        {10, s->standardIcon(QStyle::SP_FileDialogListView)},    {14, s->standardIcon(QStyle::SP_FileIcon)},
    };
    const char* captions[9] = {"", "Customer", "Supllier", "Employee", "Product", "Job List", "Vehical List", "", "Exit"};
    // One index per button, in the order of the captions; 0 means no picture.
    const int images[9] = {0, 5, 7, 6, 1, 10, 14, 2, 3};
    // Buttons count from 1 and the arrays from 0. For i = 2 the caption is captions[1],
    // "Customer", the picture is images[1] = 5, the home icon, and a click calls toolbar_click(2),
    // which opens frmCustomer.
    for (int i = 1; i <= 9; ++i) {
        QAction* a = Toolbar2->addAction(QString::fromLatin1(captions[i - 1]));
        a->setObjectName(QStringLiteral("Toolbar2(%1)").arg(i));
        if (images[i - 1])
            a->setIcon(ImageList1.at(images[i - 1]));
        connect(a, &QAction::triggered, this, [this, i] { toolbar_click(i); });
    }
}

// Cases go by position, so a button inserted in the caption list shifts the numbers after it and
// these have to follow.
void MDIForm1::toolbar_click(int button)
{
    switch (button) {
    case 2: open(QStringLiteral("frmCustomer")); break;
    case 3: open(QStringLiteral("frmSupplier")); break;
    case 4: open(QStringLiteral("frmEmployee")); break;
    case 7: open(QStringLiteral("frmSales")); break;
    case 9: mnuQuit_Click(); break;
    default: break;  // 1, 5, 6 and 8 do nothing
    }
}

void MDIForm1::ShowStockReport() { open(QStringLiteral("rptStockReport")); }
void MDIForm1::ShowCustomerWiseSales() { open(QStringLiteral("FrmCustomerWiseSales")); }
void MDIForm1::ShowOutStandingRpt() { open(QStringLiteral("OutStandingRpt")); }
void MDIForm1::ShowProductRpt() { open(QStringLiteral("ProductRpt")); }

// Catches database errors only, such as one raised while the window loads its data; other
// exceptions pass through to the caller.
void MDIForm1::open(const QString& window)
{
    try {
        ui::show_window(window);
    } catch (const data::DbError& e) {
        ui::msg_box(e.text(), ui::Icon::Critical);
    }
}

void MDIForm1::show_frmVehicalType() { open(QStringLiteral("frmVehicalType")); }
void MDIForm1::show_frmVehical() { open(QStringLiteral("frmVehical")); }
void MDIForm1::show_frmJobList() { open(QStringLiteral("frmJobList")); }
void MDIForm1::show_frmEstimate() { open(QStringLiteral("frmEstimate")); }
void MDIForm1::show_frmJobCard() { open(QStringLiteral("frmJobCard")); }

// Checks the type at each click, and the match is exact: "admin" in lower case is refused.
void MDIForm1::mnuLoginUser_Click()
{
    if (user_type == QLatin1String("Admin"))
        open(QStringLiteral("frmUserTbl"));
    else
        ui::msg_box(QStringLiteral("Only admin have rights"));
}

// Reached from the Quit entry and from toolbar button 9. Any answer but yes leaves the program
// running.
void MDIForm1::mnuQuit_Click()
{
    if (ui::ask_yes_no(QStringLiteral("Do You Want To Shut Down Orbisk Package"), ui::Icon::Question))
        ui::end_program(0);
}
