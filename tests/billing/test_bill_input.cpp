// What the sales and purchase bill windows take from the user: document numbers that every
// engine stores and reads back whole, number boxes that take by paste or drop only what
// typing could give them, and amounts that are finite numbers.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "billing/frmPurchase.h"
#include "billing/frmSales.h"
#include "documents.h"
#include "fixture.h"
#include "platform/ui/numbers.h"
#include "rows.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;
using test::el;
using Mode = DocumentForm::Mode;

namespace {

// Feeds awkward numbers to the sales and purchase bill windows and checks both what the boxes show
// and what the database holds. The data functions cross the two windows with their cases, and
// is_sales() splits the steps where the windows differ. open() sets b and w, on which the other
// helpers rely; start() and line() then build a new bill, while store_header() writes a header
// straight into the table. Messages are cleared before the step under test, because many checks
// compare the whole list of messages.
const QString kSaved = QStringLiteral("Purchase Entry Done succussfully");
// Compared letter for letter with what the window says. 2147483647 is the top of a signed 32-bit
// integer, the range of the server's integer column.
const QString kBadNumber = QStringLiteral("Document Number must be a whole number from 1 to 2147483647");
const QString kTopReached =
    QStringLiteral("The register's numbers have reached 2147483647: type a free number from 1 to 2147483647");

// Beside the window and its header table: the header's key column and the register that the bills
// are filed under.
struct Bill {
    QString window, header, key, reg;
};
const Bill kSales{"frmSales", "Sales_Header_Tbl", "SalesENum", "Sales Register"};
const Bill kPurchase{"frmPurchase", "Purchase_Header_Tbl", "PurchaseENum", "Purchase Register"};
// Must return a reference to the constant and not a copy, because is_sales() compares addresses.
const Bill& bill(const QString& window) { return window == kSales.window ? kSales : kPurchase; }

// Reads text as a number with the program's own ui::val, so expected amounts follow the same rule
// as the boxes.
double ui_val(const QString& t) { return ui::val(t); }

}  // namespace

class TestBillInput : public QObject {
    Q_OBJECT

    const Bill* b = nullptr;
    // Held as a DocumentForm, since the tests call mode() and RetriveData() on both windows.
    DocumentForm* w = nullptr;

    QLineEdit* box(const QString& name) { return child<QLineEdit>(w, name); }
    QLineEdit* row_box(const char* base, int n) { return box(el(base, n)); }
    QPushButton* button(const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
    QLineEdit* number_box() { return box(QStringLiteral("txtDocNo")); }
    bool is_sales() const { return b == &kSales; }

    // b is set along with the window, so the table names used by headers() and stored_number()
    // belong to the window on screen.
    void open(const QString& window)
    {
        b = &bill(window);
        w = test::open_as<DocumentForm>(window);
        QVERIFY(w);
    }
    // Add, and the header a save needs (the purchase window numbers the bill when its
    // register list is left).
    void start()
    {
        test::click(button("cmdAdd"));
        if (!is_sales()) {
            test::choose(child<QComboBox>(w, QStringLiteral("cmbPurchaseReg")), b->reg);
            test::choose(child<QComboBox>(w, QStringLiteral("cmbSuppName")), QStringLiteral("RAJ TRADERS"));
        }
        test::messages().clear();
    }
    // One line: the item by its code, then quantity and rate typed.
    void line(int n, const QString& qty, const QString& rate)
    {
        test::type(child<QComboBox>(w, el("cmbProdCode", n)), QStringLiteral("A1"));
        test::focus(row_box("txtProdQty", n));
        // retype() replaces what the box holds, which lets a test call line() again on a row that
        // is already filled.
        test::retype(row_box("txtProdQty", n), qty);
        test::retype(row_box("txtProdRate", n), rate);
        // Taking the focus to the Save button leaves the rate box, as a user would before saving.
        // What the window says while the line is typed is then dropped, so tests see the messages
        // of the save alone.
        test::focus(button("cmdSave"));
        test::messages().clear();
    }
    // The number box as the user left it: typed in the sales window; the purchase window's box
    // is hidden and holds what the program put there.
    void set_number(const QString& text)
    {
        if (is_sales())
            test::retype(number_box(), text);
        else
            number_box()->setText(text);
    }
    int headers() { return test::scalar(QStringLiteral("select count(*) from %1").arg(b->header)).toInt(); }
    // Writes a header without lines past the window's own checks, so the table can hold numbers
    // that the window would refuse. Returns the new row's key.
    qint64 store_header(qlonglong doc_no)
    {
        const QString party = is_sales() ? QStringLiteral("CustName") : QStringLiteral("SuppName");
        return test::insert(b->header, {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"), party,
                                        QStringLiteral("DocNo"), QStringLiteral("BillAmt")},
                            {QStringLiteral("TOLO"), b->reg, QStringLiteral("RAJ TRADERS"), doc_no, 10.0});
    }
    // The cast makes the database hand the number over as text. 100000000000000000 then arrives
    // digit by digit and cannot be rounded or cut on its way through a numeric type.
    QVariant stored_number(qint64 key)
    {
        return test::scalar(QStringLiteral("select cast(DocNo as varchar(40)) from %1 where %2 = ?").arg(b->header, b->key),
                            {key});
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::add_supplier("RAJ TRADERS");
        test::add_item(QStringLiteral("A1"), QStringLiteral("APPLE"), 50);
    }
    void cleanup() { test::close_windows(); }

    // ------------------------------------------------------------------ document numbers

    void number_box_on_save_and_update_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("stored");  // 0: refused
        struct Case {
            const char* tag;
            const char* text;
            qlonglong stored;
        };
        // The accepted rows show that the text is read as a number: " 5" is stored as 5 and "007"
        // as 7. "1e17" is refused although it could be read as a whole number, and "2147483648" is
        // the first value past the top.
        const Case cases[] = {
            {"zero", "0", 0},
            {"negative", "-1", 0},
            {"letters", "abc", 0},
            {"number then letters", "12a", 0},
            {"fraction", "12.5", 0},
            {"blanks only", "   ", 0},
            {"one above the top", "2147483648", 0},
            {"exponent", "1e17", 0},
            {"far too long", "99999999999999999999999", 0},
            {"the top", "2147483647", 2147483647},
            {"one", "1", 1},
            {"a blank before", " 5", 5},
            {"leading zeros", "007", 7},
        };
        // Two windows, save and update, and 13 cases make 52 rows.
        for (const Bill* bb : {&kSales, &kPurchase})
            for (bool updating : {false, true})
                for (const Case& c : cases)
                    QTest::addRow("%s %s %s", qPrintable(bb->window), updating ? "update" : "save", c.tag)
                        << bb->window << updating << QString::fromLatin1(c.text) << c.stored;
    }
    void number_box_on_save_and_update()
    {
        QFETCH(QString, window);
        QFETCH(bool, updating);
        QFETCH(QString, text);
        QFETCH(qlonglong, stored);
        open(window);
        qint64 key = 0;
        if (updating) {
            // The bill to update starts with the valid number 3, so a refused update can be told
            // from one that changed the row.
            key = store_header(3);
            w->RetriveData(QString::number(key));
            test::click(button("cmdEdit"));
            QCOMPARE(w->mode(), Mode::Editing);
            test::messages().clear();
        } else {
            start();
            line(0, QStringLiteral("2"), QStringLiteral("5"));
        }
        // The number goes in last: in the purchase window start() has the bill numbered when the
        // register is chosen, which would overwrite a number set earlier.
        set_number(text);
        test::click(button(updating ? "cmdUpdate" : "cmdSave"));
        if (stored == 0) {
            // The whole list is compared, so a second message beside the refusal fails the test.
            QCOMPARE(test::messages().texts(), QStringList{kBadNumber});
            QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
            QCOMPARE(w->mode(), updating ? Mode::Editing : Mode::Adding);
            // The refused text stays in the box as it was entered, for the user to correct.
            QCOMPARE(number_box()->text(), text);
            QCOMPARE(headers(), updating ? 1 : 0);
            if (updating)
                QCOMPARE(stored_number(key).toString(), QStringLiteral("3"));
            // The number box takes the focus where the user can see it.
            QCOMPARE(QApplication::focusWidget()->objectName(),
                     is_sales() ? QStringLiteral("txtDocNo") : QStringLiteral("cmbPurchaseReg"));
            return;
        }
        QCOMPARE(w->mode(), Mode::Browse);
        QCOMPARE(headers(), 1);
        // No condition is needed because the check above found exactly one header. For a new bill
        // this is how the test learns its key.
        key = qint64(test::scalar(QStringLiteral("select %1 from %2").arg(b->key, b->header)).toLongLong());
        QCOMPARE(stored_number(key).toString(), QString::number(stored));
        // What is stored reads back unchanged.
        w->RetriveData(QString::number(key));
        QCOMPARE(number_box()->text(), QString::number(stored));
    }

    void the_next_number_never_overflows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<qlonglong>("highest");
        QTest::addColumn<QString>("proposed");  // "" : the message instead
        for (const Bill* bb : {&kSales, &kPurchase}) {
            // n points into this array, so the array needs a name: a temporary would be gone
            // before the rows below use the pointer.
            const QByteArray window_name = bb->window.toLatin1();
            const char* n = window_name.constData();
            // The last step that still fits: 2147483646 plus 1 is the top number itself.
            QTest::addRow("%s below the top", n) << bb->window << qlonglong(2147483646) << "2147483647";
            QTest::addRow("%s at the top", n) << bb->window << qlonglong(2147483647) << "";
            // Only an older SQLite database can hold these.
            QTest::addRow("%s above the top", n) << bb->window << qlonglong(2147483648LL) << "";
            QTest::addRow("%s far above", n) << bb->window << qlonglong(100000000000000000LL) << "";
        }
    }
    void the_next_number_never_overflows()
    {
        QFETCH(QString, window);
        QFETCH(qlonglong, highest);
        QFETCH(QString, proposed);
        // Set ahead of open() because store_header() already needs the table, and the headers must
        // be there before Add looks for the next number.
        b = &bill(window);
        if (highest > 2147483647 && test::is_postgres())
            QSKIP("the server's integer column holds no such number");
        store_header(highest);
        // Stored later but lower, so a proposal taken from the newest row would give 13 and fail;
        // the highest number has to count.
        store_header(12);
        open(window);
        test::messages().clear();
        test::click(button("cmdAdd"));
        if (!is_sales()) {
            // Leaving the register list numbers the bill.
            test::choose(child<QComboBox>(w, QStringLiteral("cmbPurchaseReg")), b->reg);
            test::choose(child<QComboBox>(w, QStringLiteral("cmbSuppName")), QStringLiteral("RAJ TRADERS"));
        }
        QCOMPARE(number_box()->text(), proposed);
        // With no number left to propose, the box stays empty and the message explains why;
        // otherwise there is no message at all.
        QCOMPARE(test::messages().texts(), proposed.isEmpty() ? QStringList{kTopReached} : QStringList{});
        // The last part is for the sales window at the top of its range, since the purchase
        // window's number box is hidden and cannot be typed in.
        if (!proposed.isEmpty() || !is_sales())
            return;
        // The cashier types a free number and the bill is stored under it.
        line(0, QStringLiteral("1"), QStringLiteral("5"));
        // 13 is free because the table holds 12 and the highest number. It shows that a full top
        // end does not block the gaps below it.
        set_number(QStringLiteral("13"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{kSaved});
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from Sales_Header_Tbl where DocNo = 13")).toInt(), 1);
    }

    void a_stored_number_reads_back_whole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<qlonglong>("number");
        QTest::addColumn<QString>("shown");
        for (const Bill* bb : {&kSales, &kPurchase}) {
            const QByteArray window_name = bb->window.toLatin1();
            const char* n = window_name.constData();
            QTest::addRow("%s the top", n) << bb->window << qlonglong(2147483647) << "2147483647";
            QTest::addRow("%s above the top", n) << bb->window << qlonglong(2147483648LL) << "2147483648";
            // The box shows this one in short form, "1E+17", while 2147483648 above still appears
            // with its full digits.
            QTest::addRow("%s far above", n) << bb->window << qlonglong(100000000000000000LL) << "1E+17";
        }
    }
    void a_stored_number_reads_back_whole()
    {
        QFETCH(QString, window);
        QFETCH(qlonglong, number);
        QFETCH(QString, shown);
        b = &bill(window);
        if (number > 2147483647 && test::is_postgres())
            QSKIP("the server's integer column holds no such number");
        const qint64 key = store_header(number);
        open(window);
        w->RetriveData(QString::number(key));
        QCOMPARE(number_box()->text(), shown);
        // Update keeps a number in range and refuses one beyond it: never a number cut short.
        test::click(button("cmdEdit"));
        test::messages().clear();
        test::click(button("cmdUpdate"));
        // Being shown is not enough to be accepted: 2147483648 appears whole in the box, yet
        // Update refuses it and the window stays in editing mode.
        if (number <= 2147483647) {
            QCOMPARE(w->mode(), Mode::Browse);
        } else {
            QCOMPARE(test::messages().texts(), QStringList{kBadNumber});
            QCOMPARE(w->mode(), Mode::Editing);
        }
        // Checked after both outcomes. With "1E+17" in the box the table must still hold
        // 100000000000000000.
        QCOMPARE(stored_number(key).toString(), QString::number(number));
    }

    // ------------------------------------------------------------------ pasted and dropped text

    void pasted_text_passes_the_key_filter_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        struct Case {
            const char* tag;
            const char* text;
            bool refused;
        };
        // The characters decide, not the value: "5 " and "5" with a line break would read as 5,
        // and "-5" and "1e308" are numbers, yet they are refused. One wrong character refuses the
        // whole text.
        const Case cases[] = {
            {"digits", "12", false},        {"decimals", "2.5", false},     {"negative", "-5", true},
            {"exponent", "1e308", true},    {"letters", "abc", true},       {"trailing blank", "5 ", true},
            {"line break", "5\n", true},
        };
        // Two windows, two boxes, three ways in and seven cases make 84 rows; the Ctrl+V row below
        // is one more.
        for (const Bill* bb : {&kSales, &kPurchase})
            for (const char* box : {"txtProdQty", "txtProdRate"})
                for (const char* how : {"shift+insert", "context menu", "drop"})
                    for (const Case& c : cases)
                        QTest::addRow("%s %s %s %s", qPrintable(bb->window), box, how, c.tag)
                            << bb->window << QString::fromLatin1(box) << QString::fromLatin1(how)
                            << QString::fromLatin1(c.text) << c.refused;
        // Ctrl+V is a key the filter sees, whatever the clipboard holds.
        QTest::newRow("frmSales ctrl+v digits") << kSales.window << "txtProdQty" << "ctrl+v" << "12" << true;
    }
    void pasted_text_passes_the_key_filter()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        open(window);
        start();
        line(0, QStringLiteral("3"), QStringLiteral("4"));
        QLineEdit* target = row_box(qPrintable(box), 0);
        test::focus(target);
        // Puts the cursor at the end and drops a selection that the focus may have made. Otherwise
        // the pasted text could replace the old text instead of following it.
        target->setCursorPosition(target->text().size());
        const QString before = target->text();
        QApplication::clipboard()->setText(text);
        if (how == QLatin1String("shift+insert")) {
            test::press(target, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("ctrl+v")) {
            test::press(target, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("context menu")) {
            // The box's own menu; its Paste entry is picked.
            QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
            // The box opens its menu without waiting for a choice, so the call returns with the
            // menu still up and the next line can find it.
            QApplication::sendEvent(target, &menu_event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            // Only the start of the entry's text is compared, because Qt may add the shortcut
            // after the word.
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Paste")))
                    paste = a;
            QVERIFY(paste);
            paste->trigger();
            // Triggering the action from code pastes but does not close the menu, so the test
            // closes it.
            menu->close();
            test::settle();
        } else {
            // Dragged in from elsewhere and dropped at the end of the text.
            QMimeData mime;
            mime.setText(text);
            const QPoint at(target->width() - 2, 2);
            // A drop comes at the end of a drag, so the box gets the enter and move events first,
            // in the order Qt sends them. All three point to the same mime data, which must
            // outlive them.
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            test::settle();
        }
        if (refused) {
            QCOMPARE(target->text(), before);
            QCOMPARE(test::messages().texts(), QStringList{"Enter number"});
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        } else {
            // Accepted text is added to the old: "12" put into a quantity of "3" gives "312".
            QCOMPARE(target->text(), before + text);
            QCOMPARE(test::messages().texts(), QStringList{});
        }
        // The line amount follows what the boxes hold.
        const double amount = ui_val(row_box("txtProdQty", 0)->text()) * ui_val(row_box("txtProdRate", 0)->text());
        // With that quantity of 312 and the rate of 4 the amount must read 1248. After a refusal
        // it must still be 3 times 4, which is 12.
        QCOMPARE(ui_val(row_box("txtProdAmt", 0)->text()), amount);
    }

    // ------------------------------------------------------------------ amounts

    void an_amount_beyond_a_double_is_never_stored_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("second_qty");  // "" : no second line
        QTest::addColumn<QString>("message");
        // This number fits a double, whose top is about 1.8E+308, but its product with itself
        // would be 1E+400 and does not.
        const QString big = QStringLiteral("1") + QString(200, u'0');      // 1E+200
        const QString huge = QString(400, u'9');                            // beyond any double
        // Fits as the amount of one line at rate 1. Two such lines make 2E+308, which does not, so
        // only the total is too large.
        const QString near_top = QStringLiteral("1") + QString(308, u'0');  // 1E+308
        const QString line1 = QStringLiteral("The amount of line 1 is too large: change its quantity or rate");
        const QString total = QStringLiteral("The bill amount is too large: split the bill");
        for (const Bill* bb : {&kSales, &kPurchase})
            for (bool updating : {false, true}) {
                const QByteArray window_name = bb->window.toLatin1();
                const char* n = window_name.constData();
                const char* op = updating ? "update" : "save";
                QTest::addRow("%s %s product too large", n, op) << bb->window << updating << big << big << "" << line1;
                QTest::addRow("%s %s quantity too large", n, op) << bb->window << updating << huge << "2" << "" << line1;
                QTest::addRow("%s %s rate too large", n, op) << bb->window << updating << "2" << huge << "" << line1;
                QTest::addRow("%s %s sum too large", n, op) << bb->window << updating << near_top << "1" << near_top << total;
                // The counterpart to the refusals: 1E+200 times 3 is huge but finite, so it has to
                // be stored.
                QTest::addRow("%s %s large but finite", n, op) << bb->window << updating << big << "3" << "" << "";
            }
    }
    void an_amount_beyond_a_double_is_never_stored()
    {
        QFETCH(QString, window);
        QFETCH(bool, updating);
        QFETCH(QString, qty);
        QFETCH(QString, rate);
        QFETCH(QString, second_qty);
        QFETCH(QString, message);
        open(window);
        start();
        // An ordinary line first, so that the update rows have a good bill to save and then
        // change. In the save rows it is simply typed over.
        line(0, QStringLiteral("1"), QStringLiteral("1"));
        if (updating) {
            test::click(button("cmdSave"));
            QCOMPARE(test::messages().texts(), QStringList{kSaved});
            test::click(button("cmdEdit"));
            test::messages().clear();
        }
        line(0, qty, rate);
        if (!second_qty.isEmpty())
            line(1, second_qty, QStringLiteral("1"));
        const QString lines_table = is_sales() ? QStringLiteral("Sales_Details_Tbl") : QStringLiteral("Purchase_Details_Tbl");
        test::click(button(updating ? "cmdUpdate" : "cmdSave"));
        // Asked of the database at the time of the call. The largest quantity is the line's own
        // when there is one line, and stays 1 when an update was refused.
        const auto stored_qty = [&] {
            return test::scalar(QStringLiteral("select max(ProdQty) from %1").arg(lines_table)).toDouble();
        };
        if (message.isEmpty()) {
            QCOMPARE(w->mode(), Mode::Browse);
            // QCOMPARE allows doubles a tiny relative difference, so this asks for the same value
            // and not the same bits.
            QCOMPARE(stored_qty(), ui_val(qty));
            return;
        }
        // (The purchase window first says that a quantity reading as 0 cannot be zero.)
        QCOMPARE(test::messages().last(), message);
        // Counts this message alone, because another may come before it; the refusal itself must
        // not be repeated.
        QCOMPARE(test::messages().texts().count(message), 1);
        QCOMPARE(w->mode(), updating ? Mode::Editing : Mode::Adding);
        // Even a quantity of 400 digits stays in the box as typed, not shortened or turned into
        // another number.
        QCOMPARE(row_box("txtProdQty", 0)->text(), qty);
        QCOMPARE(headers(), updating ? 1 : 0);
        if (updating)
            QCOMPARE(stored_qty(), 1.0);  // the stored line as it was
        if (message != QLatin1String("The bill amount is too large: split the bill"))
            QCOMPARE(QApplication::focusWidget(), row_box("txtProdQty", 0));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestBillInput)
#include "test_bill_input.moc"
