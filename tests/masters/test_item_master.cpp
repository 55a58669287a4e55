// The item master: no list, empty on opening, its category list, its two duplicate tests,
// its own messages, and items that the bill window's look-ups then find.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "masters/frmCustomerProductList.h"
#include "masters_support.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using masters_test::mode_of;
using test::child;

// Drives the item master and checks its messages, mode and boxes against the rows of
// CustomerProductList, then looks new items up the way the bill window does. The window opens
// empty and has no list, so a test either enters an item with add() or stores one with add_item()
// and brings it up with show_item(). Both need open() first, because the look-ups go through w.
// Items are stored for TOLO unless a test names another company, and that difference carries the
// duplicate tests.
class TestItemMaster : public QObject {
    Q_OBJECT
    QWidget* w = nullptr;
    // Searches the window on each call and keeps nothing, so it follows w when a test opens the
    // window anew.
    QLineEdit* box(const char* n) { return child<QLineEdit>(w, QString::fromLatin1(n)); }
    QPushButton* button(const char* n) { return child<QPushButton>(w, QString::fromLatin1(n)); }
    QComboBox* category() { return child<QComboBox>(w, QStringLiteral("cmbProdType")); }

    // Stores an item without the window's checks and returns its key, the number txtProdENum
    // shows. BAKERY is one of the two types init() stores, so the category box has an entry to
    // match it.
    static qint64 add_item(const QString& code, const QString& name, const QString& company = QStringLiteral("TOLO"))
    {
        return test::add_item(code, name, 40.0, company, {{"ProdType", QStringLiteral("BAKERY")}, {"NDP", 30.0}});
    }
    void open() { w = test::open_at_rest(QStringLiteral("frmCustomerProductList")); }
    // Add, then the three required boxes.
    void add(const QString& code, const QString& name, const QString& type = QStringLiteral("BAKERY"))
    {
        // Add comes first: the code box is disabled while browsing, and Add drops any category
        // already chosen.
        test::click(button("cmdAdd"));
        test::type(box("txtProdCode"), code);
        test::type(box("txtProdName"), name);
        // An empty type leaves the category without a choice, which the "no category" refusal
        // relies on.
        if (!type.isEmpty())
            test::choose(category(), type);
    }
    // Stands in for a user picking an item: the window opens empty, so the record is loaded by its
    // code through the window's own fill_data().
    void show_item(const QString& code)
    {
        auto* items = qobject_cast<frmCustomerProductList*>(w);
        items->fill_data(QStringLiteral("select * from CustomerProductList where ProdCode = ?"), {code});
        // Empties the log, so that the exact comparisons later on see just the messages of the
        // steps under test.
        test::messages().clear();
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        // Stored out of name order and under another company than the items' usual one. A category
        // list that is unsorted, or limited to one company, then fails the opening test.
        for (const char* t : {"DAIRY", "BAKERY"})
            test::insert(QStringLiteral("ProductTypeTbl"), {QStringLiteral("ProdType"), QStringLiteral("CompanyCode")},
                         {QString::fromLatin1(t), QStringLiteral("XYZ")});
    }
    void cleanup()
    {
        // Counterpart of the refuse() calls. It stands here and not at the end of those tests
        // because a failed QCOMPARE leaves the test at once, while cleanup() still runs.
        test::allow_all();
        test::close_windows();
    }

    void opens_empty_without_a_list()
    {
        // An item is stored so that the empty boxes below mean the window loads nothing by itself,
        // not that there was nothing to load.
        add_item(QStringLiteral("B1"), QStringLiteral("BUN"));
        w = test::open(QStringLiteral("frmCustomerProductList"));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Customer Product List"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label16"))->text(), QStringLiteral("Product Master"));
        QVERIFY(!w->findChild<QTreeWidget*>(QStringLiteral("ListView1")));
        QVERIFY(box("txtProdENum")->text().isEmpty());
        QVERIFY(box("txtProdCode")->text().isEmpty());
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        // The label quantity can be typed while browsing, when the product code is locked.
        QVERIFY(box("txtLblQty")->isEnabled());
        QVERIFY(!box("txtProdCode")->isEnabled());
        QCOMPARE(button("cmdList")->text(), QStringLiteral("&View List"));
        QCOMPARE(button("cmdPrintLable")->text(), QStringLiteral("Print Label"));
        // Every type of every company, in name order, and no choice.
        QCOMPARE(category()->count(), 2);
        QCOMPARE(category()->itemText(0), QStringLiteral("BAKERY"));
        QCOMPARE(category()->currentIndex(), -1);
        test::click(button("cmdSearch"));
        test::click(button("cmdEdit"));
        // The list is exact, so it also shows that the click on Search before it gave no message.
        // The two blanks inside the text are part of it.
        QCOMPARE(test::messages().texts(), QStringList{"Select Data  To Edit"});
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().last(), QStringLiteral("Select Data  To Delete"));
    }

    void save_stores_every_column()
    {
        open();
        // The blanks around the code are trimmed and both texts become capitals, giving AB12 and
        // BROWN BREAD. The location keeps its letters as typed.
        add(QStringLiteral(" ab12 "), QStringLiteral("brown bread"));
        test::type(box("txtLocation"), QStringLiteral("Pcs"));
        test::type(box("txtNDP"), QStringLiteral("30"));
        test::type(box("txtMRP"), QStringLiteral("1.2.3"));
        test::type(box("txtCoast"), QStringLiteral("35.5"));
        test::type(box("txtOpStock"), QStringLiteral("12"));
        test::type(box("txtReOrder"), QStringLiteral("4"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{"Product added succussfully"});
        const auto row = test::rows(QStringLiteral("select ProdCode, ProdName, ProdType, Location, NDP, MRP, Coast, OpStock, "
                                                   "ReOrder, CompanyCode, ProdENum from CustomerProductList"));
        QCOMPARE(row.size(), 1);
        // In the order of the select above. The ten values end at CompanyCode, and the key in
        // column 10 is compared with its box after the loop.
        const QVariantList expected{"AB12", "BROWN BREAD", "BAKERY", "Pcs", 30.0, 1.2, 35.5, 12.0, 4.0, "TOLO"};
        // Compared as text, so the number type the database hands back does not matter: 30.0 reads
        // 30 on both sides.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(row[0][i].toString(), expected[i].toString());
        QCOMPARE(box("txtProdENum")->text(), row[0][10].toString());
        // The box held 1.2.3 when Save was clicked. It now shows the number that was stored.
        QCOMPARE(box("txtMRP")->text(), QStringLiteral("1.2"));
        QCOMPARE(category()->currentText(), QStringLiteral("BAKERY"));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void save_refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");  // "" : accepted
        QTest::addColumn<QString>("focus");
        // Stored: A1 / APPLE in this company, X9 / XENIA in another.
        QTest::newRow("empty code") << "" << "PEAR" << "DAIRY" << "Product Code Can't Be Blank" << "txtProdCode";
        QTest::newRow("empty name") << "P1" << "" << "DAIRY" << "Product Name Can't Be Blank" << "txtProdName";
        QTest::newRow("no category") << "P1" << "PEAR" << "" << "Product Type Can't Be Blank" << "cmbProdType";
        QTest::newRow("name in other case") << "P1" << "apple" << "DAIRY" << "Product Name already exist" << "";
        // Codes must be unique over all companies: x9 meets the X9 of XYZ. Names are compared
        // within the own company only, so xenia passes further down.
        QTest::newRow("code of another company") << "x9" << "PEAR" << "DAIRY" << "Product Code already exist" << "";
        // Both are taken but one message comes, the one for the name, so the name is tested before
        // the code.
        QTest::newRow("name and code taken") << "a1" << "APPLE" << "DAIRY" << "Product Name already exist" << "";
        QTest::newRow("name of another company only") << "P1" << "xenia" << "DAIRY" << "" << "";
        // A single blank counts as filled where an empty code is refused, yet the next row shows
        // that blanks are trimmed before codes are compared.
        QTest::newRow("blank code passes") << " " << "PEAR" << "DAIRY" << "" << "";
        QTest::newRow("code with blanks around") << " a1 " << "PEAR" << "DAIRY" << "Product Code already exist" << "";
    }
    void save_refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        add_item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        add_item(QStringLiteral("X9"), QStringLiteral("XENIA"), QStringLiteral("XYZ"));
        open();
        add(code, name, type);
        test::click(button("cmdSave"));
        // Two items are stored beforehand, so 3 means the new one went in and 2 that it was kept
        // out.
        const int stored = test::scalar(QStringLiteral("select count(*) from CustomerProductList")).toInt();
        if (message.isEmpty()) {
            QCOMPARE(test::messages().texts(), QStringList{"Product added succussfully"});
            QCOMPARE(stored, 3);
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(stored, 2);
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
        // The name stays as typed, in small letters too, so a refusal does not touch the entry.
        QCOMPARE(box("txtProdName")->text(), name);
        // The duplicate rows leave this column empty, and the focus is then not checked.
        if (!focus.isEmpty())
            QVERIFY(child<QWidget>(w, focus)->hasFocus());
    }

    void entering_the_category_refills_it_without_a_choice()
    {
        add_item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        open();
        show_item(QStringLiteral("A1"));
        QCOMPARE(category()->currentText(), QStringLiteral("BAKERY"));
        // Stored while the window is open, so only a list read again can hold three types.
        test::insert(QStringLiteral("ProductTypeTbl"), {QStringLiteral("ProdType")}, {QStringLiteral("COLD DRINKS")});
        test::click(button("cmdEdit"));
        // Entering the box reads the types afresh and loses the choice, even though the item has a
        // category.
        test::focus(category());
        QCOMPARE(category()->currentIndex(), -1);
        QCOMPARE(category()->count(), 3);
        // An update is therefore refused until a category is picked again. The other edit tests
        // choose one before they click Update for this reason.
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{"Product Type Can't Be Blank"});
        QCOMPARE(mode_of(w), QStringLiteral("editing"));
        // Add refills the list and drops the choice too.
        test::click(button("cmdCancel"));
        // Cancel shows the stored item again, and its category comes back with it.
        QCOMPARE(category()->currentText(), QStringLiteral("BAKERY"));
        test::click(button("cmdAdd"));
        QCOMPARE(category()->currentIndex(), -1);
    }

    void update_reads_numbers_and_shows_the_newest()
    {
        // The item to edit is the older one, so that the jump to the newest after the update can
        // be seen.
        const qint64 older = add_item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        const qint64 newest = add_item(QStringLiteral("B2"), QStringLiteral("BUN"));
        open();
        show_item(QStringLiteral("A1"));
        test::click(button("cmdEdit"));
        test::retype(box("txtNDP"), QString());
        test::retype(box("txtProdCode"), QStringLiteral("c3"));
        test::choose(category(), QStringLiteral("DAIRY"));
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{"Product updated succussfully"});
        // Read by the key of the edited item, since the window has moved on to the other one.
        const auto row = test::rows(QStringLiteral("select ProdCode, NDP, ProdType from CustomerProductList where ProdENum = ?"), {older});
        QCOMPARE(row[0][0].toString(), QStringLiteral("C3"));
        QCOMPARE(row[0][1].toDouble(), 0.0);
        QCOMPARE(row[0][2].toString(), QStringLiteral("DAIRY"));
        // After the update the window shows BUN, the newest item, and not the one just changed.
        QCOMPARE(box("txtProdENum")->text(), QString::number(newest));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void update_refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // "" : accepted
        // On show: A1 / APPLE. Stored too: B2 / BUN in this company, X9 / XENIA in another.
        QTest::newRow("another item's name") << "A1" << "bun" << "Product Name already exist";
        QTest::newRow("another company's code") << "x9" << "APPLE" << "Product Code already exist";
        QTest::newRow("name and code taken") << "B2" << "BUN" << "Product Name already exist";
        // An item does not clash with itself: its own row is left out of both duplicate tests,
        // whatever the case of the letters.
        QTest::newRow("its own code and name") << "a1" << "apple" << "";
        QTest::newRow("another company's name") << "A1" << "XENIA" << "";
    }
    void update_refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const qint64 key = add_item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        add_item(QStringLiteral("B2"), QStringLiteral("BUN"));
        add_item(QStringLiteral("X9"), QStringLiteral("XENIA"), QStringLiteral("XYZ"));
        open();
        show_item(QStringLiteral("A1"));
        test::click(button("cmdEdit"));
        // Picked again after Edit, so that a missing category cannot hide the duplicate message
        // under test.
        test::choose(category(), QStringLiteral("DAIRY"));
        test::retype(box("txtProdCode"), code);
        test::retype(box("txtProdName"), name);
        test::click(button("cmdUpdate"));
        // Read by key before the outcomes part: an accepted update shows the typed texts in
        // capitals, a refused one still A1 and APPLE.
        const auto row = test::rows(QStringLiteral("select ProdCode, ProdName from CustomerProductList where ProdENum = ?"), {key});
        if (message.isEmpty()) {
            QCOMPARE(test::messages().texts(), QStringList{"Product updated succussfully"});
            QCOMPARE(row[0][0].toString(), code.toUpper());
            QCOMPARE(row[0][1].toString(), name.toUpper());
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(mode_of(w), QStringLiteral("editing"));
        // The boxes keep what was typed, such as x9, while the row keeps the old values.
        QCOMPARE(box("txtProdCode")->text(), code);
        QCOMPARE(box("txtProdName")->text(), name);
        QCOMPARE(row[0][0].toString(), QStringLiteral("A1"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("APPLE"));
    }

    void update_failures_keep_editing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("refused") << "refused";
        QTest::newRow("row gone") << "gone";
    }
    void update_failures_keep_editing()
    {
        QFETCH(QString, how);
        const qint64 key = add_item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        open();
        show_item(QStringLiteral("A1"));
        test::click(button("cmdEdit"));
        test::choose(category(), QStringLiteral("DAIRY"));
        test::retype(box("txtProdName"), QStringLiteral("GREEN APPLE"));
        // Two ways to fail: the database turns the update down, or the row is deleted behind the
        // window while it is being edited.
        if (how == QLatin1String("refused"))
            test::refuse(QStringLiteral("CustomerProductList"), QStringLiteral("update"));
        else
            test::execute(QStringLiteral("delete from CustomerProductList"));
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{how == QLatin1String("refused") ? "uk" : "Product Not Found"});
        if (how == QLatin1String("refused"))
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        // Either way the window stays in editing mode with the typed name and the key in place, so
        // the user loses nothing.
        QCOMPARE(mode_of(w), QStringLiteral("editing"));
        QCOMPARE(box("txtProdName")->text(), QStringLiteral("GREEN APPLE"));
        QCOMPARE(box("txtProdENum")->text(), QString::number(key));
        // Looks for the new name in the whole table, so a vanished item must not come back as a
        // new row either.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerProductList where ProdName = 'GREEN APPLE'")).toInt(), 0);
    }

    void delete_row_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"yes", "no", "refused", "last"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void delete_row()
    {
        QFETCH(QString, how);
        const bool last = how == QLatin1String("last");
        // The item to delete is not the newest one, unless it is the last.
        const qint64 target = add_item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        // With "last" no second item is stored. The 0 is only a filler, because the key box is
        // then expected to be empty.
        const qint64 newest = last ? 0 : add_item(QStringLiteral("N1"), QStringLiteral("NAAN"));
        open();
        show_item(QStringLiteral("A1"));
        if (how == QLatin1String("refused"))
            test::refuse(QStringLiteral("CustomerProductList"), QStringLiteral("delete"));
        // Set before the click, because the question is asked and answered while the click runs.
        // Only "no" declines; "refused" and "last" confirm and differ in what follows.
        test::messages().answer(how != QLatin1String("no"));
        test::click(button("cmdDelete"));
        const bool gone = how == QLatin1String("yes") || last;
        // Built in the order the messages appear. For "last" that is the question, the success
        // message, and then "Product Not Found", as there is no item left to show.
        QStringList expected{"Are you sure  you want to delete Product"};
        if (gone)
            expected << QStringLiteral(" Data deleted successfully");
        if (how == QLatin1String("refused"))
            expected << QStringLiteral("Transaction Alerdy Exist");
        if (last)
            expected << QStringLiteral("Product Not Found");
        QCOMPARE(test::messages().texts(), expected);
        QCOMPARE(test::messages().seen.first().icon, ui::Icon::Question);
        if (how == QLatin1String("refused"))
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from CustomerProductList where ProdENum = ?"), {target}).toInt(),
                 gone ? 0 : 1);
        // The window goes to the newest item in the other three cases, even after "no" and
        // "refused", where A1 is still stored.
        QCOMPARE(box("txtProdENum")->text(), last ? QString() : QString::number(newest));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void number_boxes_filter_keys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refused");
        // The box lets any number of points through. The text is cut down to a number only when it
        // is saved.
        QTest::newRow("MRP two points") << "txtMRP" << "1.2.3" << "1.2.3" << 0;
        QTest::newRow("NDP letter") << "txtNDP" << "4x" << "4" << 1;
        QTest::newRow("Sale Rate") << "txtCoast" << "9.5" << "9.5" << 0;
        // The two stock boxes take digits alone. The point is dropped with one message and the 5
        // still goes in, so 1.5 becomes 15.
        QTest::newRow("Op. Stock point") << "txtOpStock" << "1.5" << "15" << 1;
        QTest::newRow("Re-order point") << "txtReOrder" << "2." << "2" << 1;
        QTest::newRow("label quantity takes any key") << "txtLblQty" << "3a" << "3a" << 0;
    }
    void number_boxes_filter_keys()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, refused);
        open();
        test::click(button("cmdAdd"));
        auto* e = child<QLineEdit>(w, box);
        test::type(e, keys);
        QCOMPARE(e->text(), text);
        QCOMPARE(test::messages().count(), refused);
        if (refused) {
            QCOMPARE(test::messages().last(), QStringLiteral("Enter number"));
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        }
    }

    void number_boxes_filter_pasted_text_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("MRP negative") << "txtMRP" << "-5" << true;
        // Refused because of the letter, although the text is a valid number in exponent form.
        QTest::newRow("MRP exponent") << "txtMRP" << "1e308" << true;
        QTest::newRow("MRP decimals") << "txtMRP" << "12.50" << false;
        // A paste is taken or refused as a whole. Typed key by key the same text would leave 15,
        // but here nothing of it goes in.
        QTest::newRow("Op. Stock point") << "txtOpStock" << "1.5" << true;
        QTest::newRow("Op. Stock digits") << "txtOpStock" << "40" << false;
        QTest::newRow("label quantity takes any text") << "txtLblQty" << "-5" << false;
    }
    void number_boxes_filter_pasted_text()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(bool, refused);
        open();
        test::click(button("cmdAdd"));
        auto* e = child<QLineEdit>(w, box);
        // Gives the box something to keep: a refused paste must leave the 7, and an accepted 12.50
        // must follow it as 712.50.
        test::type(e, QStringLiteral("7"));
        test::messages().clear();
        QApplication::clipboard()->setText(pasted);
        // The other paste shortcut; the customer test uses Ctrl+V.
        test::press(e, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(e->text(), refused ? QStringLiteral("7") : QStringLiteral("7") + pasted);
        QCOMPARE(test::messages().texts(), refused ? QStringList{"Enter number"} : QStringList{});
    }

    void label_quantity_survives_every_step()
    {
        open();
        // Typed before Add, while browsing. Add, Save, Edit and Cancel refill the item's own boxes
        // but must leave this one alone.
        test::type(box("txtLblQty"), QStringLiteral("7"));
        add(QStringLiteral("L1"), QStringLiteral("LOAF"));
        QCOMPARE(box("txtLblQty")->text(), QStringLiteral("7"));
        test::click(button("cmdSave"));
        QCOMPARE(box("txtLblQty")->text(), QStringLiteral("7"));
        test::click(button("cmdEdit"));
        test::click(button("cmdCancel"));
        QCOMPARE(box("txtLblQty")->text(), QStringLiteral("7"));
        QVERIFY(box("txtLblQty")->isEnabled());
        test::click(button("cmdPrintLable"));  // the label job runs in every mode
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void add_restores_the_place()
    {
        open();
        // Moved away first, or the check that Add puts the window back at the top left would prove
        // nothing.
        w->move(120, 90);
        test::settle();
        test::click(button("cmdAdd"));
        QCOMPARE(w->pos(), QPoint(0, 0));
        // The expected size goes through the same twip conversion, ui::px(), so it is not tied to
        // a fixed number of pixels.
        QCOMPARE(w->size(), QSize(ui::px(14800), ui::px(9345)));
    }

    void view_list_opens_the_product_list()
    {
        open();
        test::click(button("cmdAdd"));
        test::click(button("cmdList"));
        QVERIFY(ui::loaded_window(QStringLiteral("DialogViewProducts")));
        // Opening the list must not end or cancel the entry that was begun.
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
    }

    // The bill window finds an item by its barcode (trimmed, over every company) and by its
    // name as typed; its name list holds the item too.
    void bill_look_ups_find_a_new_item_data()
    {
        QTest::addColumn<QString>("company");
        QTest::newRow("this company") << "TOLO";
        QTest::newRow("signed in elsewhere") << "XYZ";
    }
    void bill_look_ups_find_a_new_item()
    {
        QFETCH(QString, company);
        open();
        add(QStringLiteral("89012"), QStringLiteral("milk bread"));
        test::type(box("txtMRP"), QStringLiteral("42.5"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().last(), QStringLiteral("Product added succussfully"));
        // Changes only the company and passes the current user code and type back in. It comes
        // after the save, so the item belongs to TOLO in both cases.
        set_session(company, user_code, user_type);
        data::Recordset rs;
        // There is no company in the condition, so the item is found from XYZ as well. The blanks
        // are trimmed before the value is bound.
        rs.open(QStringLiteral("select * from CustomerProductList where ProdCode = ?"), db_connection,
                {QStringLiteral(" 89012 ").trimmed()});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(QStringLiteral("ProdName")), QStringLiteral("MILK BREAD"));
        QCOMPARE(rs.number(QStringLiteral("MRP")), 42.5);
        // The name is stored in capitals and looked up in small letters, so this also relies on a
        // comparison that ignores case.
        rs.open(QStringLiteral("select ProdCode, MRP from CustomerProductList where ProdName = ?"), db_connection,
                {QStringLiteral("milk bread")});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.text(QStringLiteral("ProdCode")), QStringLiteral("89012"));
        QComboBox names;
        fill_item_names(&names);
        // It is the only item stored, so it comes first. The "signed in elsewhere" case shows that
        // this list is not limited to one company.
        QCOMPARE(names.findText(QStringLiteral("MILK BREAD")), 0);
    }

    // The same through the bill window itself: the barcode, then the name, of a new item.
    void bill_window_takes_a_new_item()
    {
        open();
        // Saved with blanks around the code and typed into the bill without them, so the look-up
        // works only if the save trimmed it.
        add(QStringLiteral(" 4711 "), QStringLiteral("rye loaf"));
        test::type(box("txtMRP"), QStringLiteral("55"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().last(), QStringLiteral("Product added succussfully"));
        QWidget* bill = test::open(QStringLiteral("frmSales"));
        test::click(child<QPushButton>(bill, QStringLiteral("cmdAdd")));
        auto* code0 = child<QComboBox>(bill, QStringLiteral("cmbProdCode(0)"));
        auto* name0 = child<QComboBox>(bill, QStringLiteral("cmbProdName(0)"));
        auto* rate0 = child<QLineEdit>(bill, QStringLiteral("txtProdRate(0)"));
        test::type(code0, QStringLiteral("4711"));
        // Leaving the code box starts the look-up, which fills in the name and the rate.
        test::focus(name0);
        QCOMPARE(name0->currentText(), QStringLiteral("RYE LOAF"));
        QCOMPARE(rate0->text(), QStringLiteral("55"));
        // The rate and then the code are emptied, so that the values checked at the end can come
        // only from the look-up by name.
        test::retype(rate0, QString());
        test::focus(code0);
        test::retype(code0, QString());
        test::focus(name0);
        test::retype(name0, QStringLiteral("rye loaf"));
        // Moving on to the quantity leaves the name box, and that runs the second look-up. The
        // name typed in small letters brings back the code 4711 and the rate 55.
        test::focus(child<QLineEdit>(bill, QStringLiteral("txtProdQty(0)")));
        QCOMPARE(code0->currentText(), QStringLiteral("4711"));
        QCOMPARE(rate0->text(), QStringLiteral("55"));
    }
};

QTEST_MAIN(TestItemMaster)
#include "test_item_master.moc"
