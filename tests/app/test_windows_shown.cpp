// Every window, opened the way the shop opens it (a menu entry, a main-window procedure, a
// hidden button, or the window that owns it), shows itself whole in the main window: at least
// the size it is laid out at, or the whole client area when it is maximised; alone, while
// another window is maximised, brought forward again, and after another window closes. Each
// keeps the frame it is laid out with and carries the program's icon.
//
// The run uses a screen of 1920 x 1080 pixels (the offscreen platform's default is 800 x 600,
// smaller than the bill windows), so every window fits the main window's client area.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtTest>
#include <unistd.h>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/MDIForm1.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;

namespace {

enum class Shows {
    Normal,     // at its laid-out size
    Maximised,  // opens maximised in the main window
    OwnWindow,  // a window of its own, not in the main window
    Screen,     // the main window: maximised on the screen
};
enum class Frame {
    Sizable,     // minimise and maximise buttons
    NoMaximise,  // fixed single border: a minimise button and no maximise button
    NoMinMax,    // fixed dialog or tool-window border: neither
    Borderless,  // no title bar at all
};

struct Row {
    const char* window;
    // How the shop opens it: a main-window menu entry (mnu...), hidden button (cmd...) or
    // procedure (Show..., show_...); empty: by name, as its owner window does.
    const char* opener;
    int width_twips;
    int height_twips;
    Shows shows;
    Frame frame;
};

// Sizes in twips as each window is laid out (for a maximised window, its normal size).
const Row kRows[] = {
    {"frmLogin", "", 6495, 3255, Shows::OwnWindow, Frame::Borderless},
    {"MDIForm1", "", 0, 0, Shows::Screen, Frame::Sizable},
    {"frmUserTbl", "mnuLoginUser", 13580, 7260, Shows::Normal, Frame::Sizable},
    {"frmProductType", "mnuProductType", 13580, 7260, Shows::Normal, Frame::Sizable},
    {"frmTableName", "mnuTables", 13580, 7260, Shows::Normal, Frame::Sizable},
    {"frmSales", "mnuBillEntry", 15855, 8400, Shows::Normal, Frame::Sizable},
    {"Dialog_SalesRetrive", "", 0, 0, Shows::Maximised, Frame::Sizable},
    {"frmCryInvoice", "", 12030, 9075, Shows::Maximised, Frame::Sizable},
    {"DialogReminder", "mnuReminder", 13140, 8040, Shows::Normal, Frame::Borderless},
    {"frmPurchase", "mnuPurchaseBillEntry", 17670, 8670, Shows::Normal, Frame::NoMaximise},
    {"Dialog_PurchaseRetrive", "", 9855, 6465, Shows::Normal, Frame::NoMinMax},
    {"frmCustomer", "mnuCustomer", 13590, 9345, Shows::Normal, Frame::NoMaximise},
    {"frmSupplier", "mnuSupplier", 13590, 9345, Shows::Normal, Frame::NoMaximise},
    {"frmEmployee", "mnuEmployee", 13590, 9345, Shows::Normal, Frame::NoMaximise},
    {"frmCustomerProductList", "mnuMenuItem", 14800, 9345, Shows::Normal, Frame::NoMaximise},
    {"DialogViewProducts", "", 11400, 7500, Shows::Normal, Frame::Sizable},
    {"FrmSupplierProduct", "mnuSupplierProduct", 14800, 9345, Shows::Normal, Frame::NoMaximise},
    {"frmVehical", "show_frmVehical", 13590, 9345, Shows::Normal, Frame::NoMaximise},
    {"frmVehicalType", "show_frmVehicalType", 13580, 7260, Shows::Normal, Frame::NoMaximise},
    {"frmJobList", "show_frmJobList", 14800, 9345, Shows::Normal, Frame::NoMaximise},
    {"frmEstimate", "show_frmEstimate", 4680, 3090, Shows::Maximised, Frame::Sizable},
    {"frmJobCard", "show_frmJobCard", 4680, 3090, Shows::Maximised, Frame::Sizable},
    {"frmJobCard1", "", 4680, 3090, Shows::Normal, Frame::NoMaximise},
    {"frmReceipt", "mnuReceiptEntry", 12780, 7230, Shows::Normal, Frame::NoMinMax},
    {"frmPayment", "mnuPaymentEntry", 11400, 6825, Shows::Maximised, Frame::Sizable},
    {"DialogREList", "", 9855, 7965, Shows::OwnWindow, Frame::NoMinMax},
    {"Dialoag_PYList", "", 11130, 7635, Shows::Normal, Frame::Sizable},
    {"frmPettyCash", "mnuPettyCash", 11325, 6255, Shows::Normal, Frame::NoMinMax},
    {"Dialog_PettyCashRetrive", "", 12885, 8475, Shows::Normal, Frame::NoMinMax},
    {"frmCryPettyCash", "", 0, 0, Shows::Maximised, Frame::Sizable},
    {"frmTable", "cmdNewTable", 15855, 9000, Shows::Maximised, Frame::Sizable},
    {"Dialog_RetriveTbl", "cmdOrder", 9855, 7965, Shows::Maximised, Frame::NoMinMax},
    {"FrmPurchaseOrder", "mnuKOT", 13700, 9345, Shows::Normal, Frame::NoMaximise},
    {"Dialog_PORetrive", "", 12645, 10695, Shows::Maximised, Frame::NoMinMax},
    {"frmSalesOrder", "mnuSalesOrder", 15180, 7560, Shows::Normal, Frame::NoMaximise},
    {"Dialog_SORetrive", "", 8925, 8700, Shows::Normal, Frame::NoMinMax},
    {"FrmCustomerWiseSales", "ShowCustomerWiseSales", 6060, 2565, Shows::Normal, Frame::NoMinMax},
    {"rptStockReport", "ShowStockReport", 4680, 3090, Shows::OwnWindow, Frame::Sizable},
    {"frmPurchaseSlip", "", 4680, 3090, Shows::OwnWindow, Frame::Sizable},
    {"frmCryCustomerProductReport", "mnuCustomerProductDetails", 13680, 7440, Shows::Maximised, Frame::Sizable},
    {"frmCrySupplierProductReport", "mnuSupplierProductDetails", 13920, 6750, Shows::Maximised, Frame::Sizable},
    {"frmCoveringLetter", "mnuCoveringLetter", 14085, 7455, Shows::Maximised, Frame::Sizable},
    {"frmDateWiseSales", "mnuSalesRegister", 13965, 8055, Shows::Maximised, Frame::Sizable},
    {"frmpaymentmodewise", "mnuSalesRegisterPaymentModeWise", 14700, 8775, Shows::Normal, Frame::Sizable},
    {"frmcryDateWisePurchase", "mnuDateWisePurchase", 13035, 8145, Shows::Maximised, Frame::Sizable},
    {"frmCrySupplierWisePurchase", "mnuSupplierWisePurchase", 12645, 7155, Shows::Maximised, Frame::Sizable},
    {"frmCryProductWiseSales", "mnuProductWiseSalesHidden", 14520, 7845, Shows::Maximised, Frame::Sizable},
    {"frmCryCustOutStanding", "mnuCustomerWiseOutstanding", 13215, 7245, Shows::Maximised, Frame::Sizable},
    {"frmCrySupplierWiseOutStanding", "mnuSupplierWiseOutstanding", 11100, 7680, Shows::Maximised, Frame::Sizable},
    {"frmOnAccount", "mnuOnAccountPayment", 4680, 3090, Shows::Maximised, Frame::Sizable},
    {"frmCryPettyCashRep", "mnuPettyCashReport", 13410, 7290, Shows::Maximised, Frame::Sizable},
    {"frmCustomerLedger", "mnuCustomerLedger", 4680, 3090, Shows::Maximised, Frame::Sizable},
    {"frmSupplierLedger", "mnuSupplierLedger", 4680, 3090, Shows::Maximised, Frame::Sizable},
    {"frmPaymentModeWiseSales", "mnuSalesPaymentModeWise", 14805, 9120, Shows::Maximised, Frame::Sizable},
    {"frmSalesProductWiseAll", "mnuProductWiseSales", 14625, 8790, Shows::Maximised, Frame::Sizable},
    {"frmCryMenuType", "mnuProductTypeWiseSales", 12330, 9765, Shows::Maximised, Frame::Sizable},
    // The report designers' preview windows.
    {"CustomerRpt", "mnuCustomerDetails", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"SupplierRpt", "mnuSupplierDetails", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"ProductRpt", "ShowProductRpt", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"OutStandingRpt", "ShowOutStandingRpt", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"CustomerWiseSalesRpt", "", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"rptPODetails", "", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"rptSalesOrder", "", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"CustomerSalesRpt", "", 12600, 8400, Shows::Normal, Frame::Sizable},
    {"RptInvoice", "", 12600, 8400, Shows::Normal, Frame::Sizable},
};

const Row* row_of(const QString& window)
{
    for (const Row& r : kRows)
        if (window == QLatin1String(r.window))
            return &r;
    return nullptr;
}

QSize design_size(const Row& r) { return QSize(ui::px(r.width_twips), ui::px(r.height_twips)); }

QMdiSubWindow* sub_of(const QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

QString size_text(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

bool same_picture(const QIcon& a, const QIcon& b)
{
    return !a.isNull() && a.pixmap(32, 32).toImage() == b.pixmap(32, 32).toImage();
}

}  // namespace

class TestWindowsShown : public QObject {
    Q_OBJECT

    MDIForm1* main_ = nullptr;

    QMdiArea* area() const { return main_->area(); }
    QRect client() const { return area()->viewport()->rect(); }

    // What of the window the user sees: its part inside its frame's inner area, inside the
    // main window's client area.
    QRect seen(QWidget* w) const
    {
        QMdiSubWindow* sub = sub_of(w);
        QWidget* vp = area()->viewport();
        const QRect inner(sub->mapTo(vp, sub->contentsRect().topLeft()), sub->contentsRect().size());
        const QRect own(w->mapTo(vp, QPoint(0, 0)), w->size());
        return own & inner & vp->rect();
    }

    QWidget* open_by(const Row& r)
    {
        const QString opener = QString::fromLatin1(r.opener);
        const QString window = QString::fromLatin1(r.window);
        if (opener.startsWith(QLatin1String("mnu"))) {
            auto* a = main_->findChild<QAction*>(opener);
            if (!a)
                throw std::runtime_error(("no menu entry " + opener).toStdString());
            test::trigger(a);
        } else if (opener.startsWith(QLatin1String("cmd"))) {
            test::child<QAbstractButton>(main_, opener)->click();  // hidden: clicked by the program only
            test::settle();
        } else if (!opener.isEmpty()) {
            invoke_procedure(opener);
            test::settle();
        } else {
            test::open(window);
        }
        return ui::loaded_window(window);
    }
    void invoke_procedure(const QString& name)
    {
        if (name == QLatin1String("ShowStockReport"))
            main_->ShowStockReport();
        else if (name == QLatin1String("ShowCustomerWiseSales"))
            main_->ShowCustomerWiseSales();
        else if (name == QLatin1String("ShowOutStandingRpt"))
            main_->ShowOutStandingRpt();
        else if (name == QLatin1String("ShowProductRpt"))
            main_->ShowProductRpt();
        else if (name == QLatin1String("show_frmVehicalType"))
            main_->show_frmVehicalType();
        else if (name == QLatin1String("show_frmVehical"))
            main_->show_frmVehical();
        else if (name == QLatin1String("show_frmJobList"))
            main_->show_frmJobList();
        else if (name == QLatin1String("show_frmEstimate"))
            main_->show_frmEstimate();
        else if (name == QLatin1String("show_frmJobCard"))
            main_->show_frmJobCard();
        else
            throw std::runtime_error(("no procedure " + name).toStdString());
    }

    // What is wrong with how the window shows now. Behind the active window, a window that
    // opens maximised may stand at its normal size (the main window maximises only the active
    // one of its children); it is maximised again when it comes forward.
    QStringList faults(QWidget* w, const Row& r, bool behind = false) const
    {
        QStringList f;
        const QString name = QString::fromLatin1(r.window);
        if (!w || !w->isVisible())
            return {name + QStringLiteral(" is not shown")};
        const QIcon icon = ui::program_icon();
        if (r.shows == Shows::OwnWindow || r.shows == Shows::Screen) {
            if (!w->isWindow())
                f << name + QStringLiteral(" is not a window of its own");
            if (r.shows == Shows::Screen && !w->isMaximized())
                f << name + QStringLiteral(" is not maximised");
            if (r.shows == Shows::OwnWindow && (w->width() < design_size(r).width() || w->height() < design_size(r).height()))
                f << QStringLiteral("%1 shows %2, laid out %3").arg(name, size_text(w->size()), size_text(design_size(r)));
            if (!same_picture(w->windowIcon(), icon))
                f << name + QStringLiteral(" does not carry the program's icon");
            return f;
        }
        QMdiSubWindow* sub = sub_of(w);
        if (!sub)
            return {name + QStringLiteral(" is not in the main window")};
        const QRect s = seen(w);
        const bool fixed = w->minimumSize() == w->maximumSize();
        if (sub->isMaximized()) {
            // The whole client area, or all of a window of fixed size that is smaller.
            const QSize want = fixed ? w->size().boundedTo(client().size()) : client().size();
            if (s.width() < want.width() || s.height() < want.height())
                f << QStringLiteral("%1 maximised shows %2 of the client area's %3")
                         .arg(name, size_text(s.size()), size_text(client().size()));
        } else {
            if (r.shows == Shows::Maximised && !behind)
                f << name + QStringLiteral(" is not maximised");
            const QSize want = design_size(r);
            if (s.width() < want.width() || s.height() < want.height())
                f << QStringLiteral("%1 shows %2, laid out %3").arg(name, size_text(s.size()), size_text(want));
        }
        // A report's viewer takes the window's area but for the margins its sizing keeps.
        if (auto* viewer = w->findChild<QWidget*>(QStringLiteral("CrystalActiveXReportViewer1"));
            viewer && viewer->isVisibleTo(w)) {
            const QRect v = viewer->geometry() & w->rect();
            const bool fills = v.height() > 0 && v.width() > 0 &&
                               v.bottom() + 1 >= w->height() - ui::px(1200) - 1 &&
                               v.right() + 1 >= w->width() - ui::px(1500) - 1;
            if (!fills)
                f << QStringLiteral("%1's viewer is %2 at %3,%4 in %5")
                         .arg(name, size_text(v.size()))
                         .arg(v.x())
                         .arg(v.y())
                         .arg(size_text(w->size()));
        }
        if (!same_picture(sub->windowIcon(), icon))
            f << name + QStringLiteral(" does not carry the program's icon");
        return f;
    }

private slots:
    void initTestCase()
    {
        test::init_test_process();
        QVERIFY2(QGuiApplication::primaryScreen()->size().width() >= 1920 ||
                     QGuiApplication::platformName() != QLatin1String("offscreen"),
                 "the screen of 1920 x 1080 was not set up");
    }
    void init()
    {
        test::reset_database();
        test::sign_in();
        main_ = test::open_as<MDIForm1>(QStringLiteral("MDIForm1"));
        QVERIFY(main_);
        // The master list reports list the company's customers and suppliers.
        test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName"), QStringLiteral("CompanyCode")},
                     {QStringLiteral("Meera Stores"), QStringLiteral("TOLO")});
        test::insert(QStringLiteral("SupplierTbl"), {QStringLiteral("SuppName"), QStringLiteral("CompanyCode")},
                     {QStringLiteral("Deccan Dairy"), QStringLiteral("TOLO")});
    }
    void cleanup() { test::close_windows(); }

    // The table below covers every window there is.
    void every_registered_window_is_looked_at()
    {
        QStringList missing;
        for (const QString& w : ui::registered_windows())
            if (!row_of(w))
                missing << w;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    void shown_whole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("after_maximised");
        for (const Row& r : kRows) {
            QTest::newRow(r.window) << QString::fromLatin1(r.window) << false;
            if (r.shows != Shows::OwnWindow && r.shows != Shows::Screen)
                QTest::newRow(qPrintable(QStringLiteral("%1 while another is maximised").arg(QLatin1String(r.window))))
                    << QString::fromLatin1(r.window) << true;
        }
    }
    void shown_whole()
    {
        QFETCH(QString, window);
        QFETCH(bool, after_maximised);
        const Row& r = *row_of(window);
        for (const Row& other : kRows)
            if (other.shows == Shows::Normal || other.shows == Shows::Maximised)
                QVERIFY2(design_size(other).width() <= client().width() && design_size(other).height() <= client().height(),
                         "the main window's client area is smaller than the windows");

        const Row& first = *row_of(QStringLiteral("frmDateWiseSales"));
        QWidget* maximised = nullptr;
        if (after_maximised) {
            maximised = open_by(first);
            QVERIFY(maximised && sub_of(maximised)->isMaximized());
        }
        QWidget* w = open_by(r);
        QVERIFY2(w, qPrintable(window + QStringLiteral(" did not open")));
        QStringList f = faults(w, r);
        if (maximised && maximised != w)
            f << faults(maximised, first, true);
        if (r.shows == Shows::OwnWindow || r.shows == Shows::Screen) {
            QVERIFY2(f.isEmpty(), qPrintable(f.join(QLatin1Char('\n'))));
            return;
        }

        // Another window comes forward and goes again; this one is brought forward again.
        const Row& other = *row_of(window == QLatin1String("frmReceipt") ? QStringLiteral("frmCustomer")
                                                                         : QStringLiteral("frmReceipt"));
        QWidget* o = open_by(other);
        f << faults(o, other);
        if (maximised && maximised != w)
            f << faults(maximised, first, true);
        open_by(r);
        f << faults(w, r);
        ui::unload(o);
        test::settle();
        f << faults(w, r);
        if (maximised && maximised != w) {
            f << faults(maximised, first, true);
            // This one goes too: the window opened first comes forward, maximised again.
            ui::unload(w);
            test::settle();
            f << faults(maximised, first);
        }
        f.removeDuplicates();
        QVERIFY2(f.isEmpty(), qPrintable(f.join(QLatin1Char('\n'))));
    }

    void frame_data()
    {
        QTest::addColumn<QString>("window");
        for (const Row& r : kRows)
            if (r.shows != Shows::Screen)
                QTest::newRow(r.window) << QString::fromLatin1(r.window);
    }
    // A window of fixed size has no maximise button; a window that can grow keeps it.
    void frame()
    {
        QFETCH(QString, window);
        const Row& r = *row_of(window);
        QWidget* w = open_by(r);
        QVERIFY(w);
        const QWidget* framed = r.shows == Shows::OwnWindow ? w : sub_of(w);
        QVERIFY(framed);
        const Qt::WindowFlags flags = framed->windowFlags();
        const bool titled = !(flags & Qt::FramelessWindowHint);
        const bool max = flags & Qt::WindowMaximizeButtonHint;
        const bool min = flags & Qt::WindowMinimizeButtonHint;
        switch (r.frame) {
        case Frame::Sizable:
            QVERIFY(titled);
            QVERIFY2(max && min, qPrintable(QStringLiteral("flags %1").arg(uint(flags), 0, 16)));
            break;
        case Frame::NoMaximise:
            QVERIFY(titled);
            QVERIFY2(!max && min, qPrintable(QStringLiteral("flags %1").arg(uint(flags), 0, 16)));
            QCOMPARE(w->minimumSize(), w->maximumSize());  // and the user cannot resize it
            break;
        case Frame::NoMinMax:
            QVERIFY(titled);
            QVERIFY2(!max && !min, qPrintable(QStringLiteral("flags %1").arg(uint(flags), 0, 16)));
            break;
        case Frame::Borderless:
            QVERIFY(!titled);
            break;
        }
    }

    void the_desktop_knows_the_program()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("orbisk"));
        QVERIFY(QFile::exists(QStringLiteral(ORBISK_SOURCE_DIR "/packaging/orbisk.desktop")));
        const QImage picture(QStringLiteral(":/orbisk/orbisk.png"));
        QVERIFY(!picture.isNull());
        QVERIFY(same_picture(QGuiApplication::windowIcon(), QIcon(QPixmap::fromImage(picture))));
    }
};

// The offscreen platform with a screen of 1920 x 1080 pixels, unless the run names another
// platform.
int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = QDir::temp().filePath(QStringLiteral("orbisk-screen-%1.json").arg(getpid()));
        QFile f(config);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            f.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    TestWindowsShown t;
    QTEST_SET_MAIN_SOURCE_PATH
    const int rc = QTest::qExec(&t, argc, argv);
    QFile::remove(QDir::temp().filePath(QStringLiteral("orbisk-screen-%1.json").arg(getpid())));
    return rc;
}
#include "test_windows_shown.moc"
