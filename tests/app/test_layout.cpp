// Every window at the default font: no caption is cut off, no two boxes side by side cover
// one another, and a window shown maximised keeps its controls where its layout puts them.
// ORBISK_SCREENSHOTS=folder saves a picture of each window there.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// Turns a caption into the text that is drawn: a single & marks the access key and is not shown, a
// double one shows as &. The doubles are parked as a control character while the singles are
// removed, so "Save && &Exit" becomes "Save & Exit".
QString shown_text(const QString& caption)
{
    QString t = caption;
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Names a control by its named parents, outermost first and without the window, as in
// "frame_main/cmdCustomer". Parents without a name are passed over.
QString path_of(const QWidget* w, const QWidget* window)
{
    QStringList names;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            names.prepend(p->objectName());
    return names.join(QLatin1Char('/'));
}

// The room a control gives its caption.
QRect text_room(QWidget* w)
{
    // A label loses its margin on all four sides and a set indent on the left. The default indent
    // is negative and takes nothing off.
    if (auto* l = qobject_cast<QLabel*>(w)) {
        QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->indent() > 0)
            r.adjust(l->indent(), 0, 0, 0);
        return r;
    }
    // What is not a label must be a button, as layout_faults() makes sure; the cast is used
    // without a null test.
    auto* b = qobject_cast<QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        element = QStyle::SE_RadioButtonContents;
    // The style decides where the text may go, so the indicator of a check box or radio button is
    // already taken off here.
    QRect r = b->style()->subElementRect(element, &opt, b);
    if (element == QStyle::SE_PushButtonContents) {
        // The focus frame and the button's own text margin.
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 2;
        // Half the margin comes off each side: a metric of 6 takes 3 on the left and 3 on the
        // right.
        r.adjust(margin, 0, -margin, 0);
    }
    return r;
}

// Decides what the overlap test looks at. Labels and push buttons are not in the list, so those
// sharing one place are not reported.
bool is_box(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// A box inside another control (a combo box's line edit, a spin box's editor) is that
// control's own business.
bool is_part_of_a_control(const QWidget* w)
{
    // The walk begins at the parent, since a box would otherwise find itself and count as part of
    // a control.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (is_box(p))
            return true;
    return false;
}

}  // namespace

// The tests open a window, bring it into a state and hand it to layout_faults(), which measures
// what is on show at that moment. A state that is not brought up, such as another tab page, is
// therefore not checked.
class TestLayout : public QObject {
    Q_OBJECT

    QMainWindow* mdi = nullptr;

    QWidget* open_window(const QString& name)
    {
        QWidget* w = test::open(name);
        if (auto* add = w->findChild<QAbstractButton*>(QStringLiteral("cmdAdd")); add && add->isVisible())
            prepare_adding(w);
        return w;
    }

    static void prepare_adding(QWidget* w)
    {
        test::click(child<QAbstractButton>(w, QStringLiteral("cmdAdd")));
        // This frame marks the windows with a product grid. Filling rows 0 and 1, and moving from
        // the product to the quantity each time, brings the further lines on show before the
        // layout is measured.
        if (w->findChild<QWidget*>(QStringLiteral("frame_in_prod")))
            for (int row = 0; row < 2; ++row) {
                // Grids whose rows carry other names are looked at with their first row only.
                if (!w->findChild<QWidget*>(QStringLiteral("cmbProdName(%1)").arg(row)) ||
                    !w->findChild<QWidget*>(QStringLiteral("txtProdQty(%1)").arg(row)))
                    break;
                test::type(child(w, QStringLiteral("cmbProdName(%1)").arg(row)), QStringLiteral("TEA"));
                test::focus(child(w, QStringLiteral("txtProdQty(%1)").arg(row)));
            }
        test::settle();
    }

    // What the window shows now: captions cut off, boxes of one frame covering one another.
    static QStringList layout_faults(QWidget* w)
    {
        // Faults are gathered as text and not asserted one by one, so a single run reports all of
        // them for the window.
        QStringList faults;
        const auto controls = w->findChildren<QWidget*>();
        for (QWidget* c : controls) {
            if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c))
                continue;
            if (!c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
                continue;  // hidden now, or Qt's own parts (a tool bar's buttons, a scroll area's corners)
            auto* label = qobject_cast<QLabel*>(c);
            const QString text = shown_text(label ? label->text() : qobject_cast<QAbstractButton*>(c)->text());
            // Wrapped and rich text may take several lines or carry markup, so the width of the
            // bare string on one line says nothing about the room it needs.
            if (text.trimmed().isEmpty() || (label && (label->wordWrap() || label->textFormat() == Qt::RichText)))
                continue;
            const QFontMetrics fm = c->fontMetrics();
            const QRect room = text_room(c);
            const int wide = fm.horizontalAdvance(text.trimmed());
            // The width has no tolerance, the height has 2 pixels: a font 17 high passes in a room
            // of 15 and fails in one of 14.
            if (wide > room.width() || fm.height() > room.height() + 2)
                faults << QStringLiteral("%1 \"%2\": %3x%4 needed, %5x%6 given")
                              .arg(path_of(c, w), text)
                              .arg(wide)
                              .arg(fm.height())
                              .arg(room.width())
                              .arg(room.height());
        }
        // findChildren() does not return the window itself, so it is added for the boxes that lie
        // directly on it.
        QList<QWidget*> parents{w};
        parents << controls;
        for (QWidget* p : parents) {
            QList<QWidget*> boxes;
            for (QObject* o : p->children()) {
                auto* b = qobject_cast<QWidget*>(o);
                // Only the direct children of one parent are gathered, because geometry() is
                // relative to the parent and cannot be compared across two frames.
                if (b && is_box(b) && !is_part_of_a_control(b) && b->isVisibleTo(w))
                    boxes << b;
            }
            // Each pair is compared once. Boxes that merely touch are no fault: one at x 10 with
            // width 100 ends at pixel 109, so its neighbour may begin at 110.
            for (int i = 0; i < boxes.size(); ++i)
                for (int j = i + 1; j < boxes.size(); ++j)
                    if (boxes[i]->geometry().intersects(boxes[j]->geometry()))
                        faults << QStringLiteral("%1 and %2 overlap: (%3) and (%4)")
                                      .arg(path_of(boxes[i], w), path_of(boxes[j], w), rect_text(boxes[i]->geometry()),
                                           rect_text(boxes[j]->geometry()));
        }
        return faults;
    }
    static QString rect_text(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    void screenshot(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("ORBISK_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // A child of the main window is pictured with its frame and title bar, other windows by
        // themselves.
        QWidget* shown = w->parentWidget() && qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        shown->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        // The main window is opened after the sign-in and before the window under test, which then
        // opens as a child of its area. The maximised test needs that parent.
        test::reset_database();
        test::sign_in();
        mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
    }
    void cleanup() { test::close_windows(); }

    void every_window_data()
    {
        QTest::addColumn<QString>("window");
        // A new window is checked here only once its name is added to this list.
        for (const char* w : {"frmLogin", "MDIForm1", "frmUserTbl", "frmSales", "Dialog_SalesRetrive", "frmCryInvoice",
                              "DialogReminder", "frmPurchase", "Dialog_PurchaseRetrive", "frmCustomer", "frmSupplier",
                              "frmEmployee", "frmCustomerProductList", "DialogViewProducts", "frmProductType",
                              "frmTableName", "FrmSupplierProduct", "frmVehical", "frmVehicalType", "frmJobList",
                              "frmReceipt", "frmPayment", "DialogREList", "Dialoag_PYList", "frmPettyCash",
                              "Dialog_PettyCashRetrive", "frmCryPettyCash", "frmTable", "Dialog_RetriveTbl",
                              "FrmPurchaseOrder", "Dialog_PORetrive", "frmSalesOrder", "Dialog_SORetrive",
                              "frmEstimate", "frmJobCard", "frmJobCard1", "FrmCustomerWiseSales"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    // In the state the window opens in, and again in adding mode (document windows with three
    // lines), so that the controls each mode shows are all looked at.
    void every_window()
    {
        QFETCH(QString, window);
        QWidget* w = test::open(window);
        screenshot(w, window);
        QStringList faults = layout_faults(w);
        // Controls on a page that is not current count as hidden, so each page is brought to the
        // front and measured in turn.
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                faults << layout_faults(w);
            }
        if (auto* add = w->findChild<QAbstractButton*>(QStringLiteral("cmdAdd")); add && add->isVisible()) {
            prepare_adding(w);
            screenshot(w, window + QStringLiteral("-adding"));
            faults << layout_faults(w);
        }
        // A fault outside the tabs turns up again in each pass with the same text; one mention is
        // enough.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void a_maximised_window_keeps_its_layout_data()
    {
        QTest::addColumn<QString>("maximised");
        QTest::addColumn<QString>("window");
        QTest::newRow("bill after the sales list") << "Dialog_SalesRetrive" << "frmSales";
        QTest::newRow("bill after the invoice") << "frmCryInvoice" << "frmSales";
        QTest::newRow("purchase after the sales list") << "Dialog_SalesRetrive" << "frmPurchase";
        QTest::newRow("customer after the invoice") << "frmCryInvoice" << "frmCustomer";
        QTest::newRow("product type after the invoice") << "frmCryInvoice" << "frmProductType";
        QTest::newRow("the invoice after the sales list") << "Dialog_SalesRetrive" << "frmCryInvoice";
        QTest::newRow("the sales list after the invoice") << "frmCryInvoice" << "Dialog_SalesRetrive";
    }
    // The main window's children are maximised together: a window of fixed size then stands in
    // the top left corner of its frame, as it does when it is not maximised.
    void a_maximised_window_keeps_its_layout()
    {
        QFETCH(QString, maximised);
        QFETCH(QString, window);
        QWidget* w = open_window(window);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        // Checks the place before maximising, so that a failure further down is due to the
        // maximised state.
        QCOMPARE(w->geometry().topLeft(), sub->contentsRect().topLeft());

        // The other window opens maximised, and the area passes that state on to the child
        // activated next. Opening the first window again is what maximises it; without this order
        // the test would look at a normal window.
        test::open(maximised);
        QVERIFY(qobject_cast<QMdiSubWindow*>(ui::loaded_window(maximised)->parentWidget())->isMaximized());
        test::open(window);
        QVERIFY(sub->isMaximized());
        screenshot(sub, window + QStringLiteral("-maximised"));
        // Equal minimum and maximum sizes mean a fixed size: such a window keeps its size, so only
        // its corner is compared.
        if (w->minimumSize() == w->maximumSize())
            QCOMPARE(w->geometry().topLeft(), sub->contentsRect().topLeft());
        else
            QCOMPARE(w->geometry(), sub->contentsRect());  // a window that can grow fills its frame
    }
};

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
