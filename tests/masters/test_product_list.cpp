// The product list: the company's items, the search over names and codes, the barcode box,
// and the hand-over of a double-clicked item to the item master.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSet>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "masters_support.h"
#include "platform/data/like.h"
#include "platform/ui/registry.h"
#include "ui_driver.h"

using namespace orbisk;
using masters_test::mode_of;
using test::child;

// Drives the product list window through a real grid, search box and barcode box, and compares
// what the grid shows with items stored for the test. Before each test function and data row,
// init() rebuilds the same five items; open() then sets w, which grid(), search() and barcode()
// look their children up in. A double click on a row destroys the list window, so after it w no
// longer points to a window and those helpers must not be called until w is set again.
class TestProductList : public QObject {
    Q_OBJECT
    QWidget* w = nullptr;
    QTableView* grid() { return child<QTableView>(w, QStringLiteral("DataGrid1")); }
    QLineEdit* search() { return child<QLineEdit>(w, QStringLiteral("txtSearch")); }
    QLineEdit* barcode() { return child<QLineEdit>(w, QStringLiteral("txtBarcodeSearch")); }

    // Price and type are the same for all items added here, so a test can expect 25.5 whatever row
    // it reads. Without a company argument the item belongs to TOLO, the company whose items the
    // list shows.
    static void add_item(const QString& code, const QString& name, const QString& company = QStringLiteral("TOLO"))
    {
        test::add_item(code, name, 25.5, company, {{"ProdType", QStringLiteral("BAKERY")}});
    }
    // Gives the code column in grid order, so comparing it with a list also checks the sorting.
    QStringList codes()
    {
        return test::list_texts(grid(), 0);
    }
    // Messages raised while the window opens are dropped, so later checks on test::messages() see
    // only what the test itself caused.
    void open()
    {
        w = test::open(QStringLiteral("DialogViewProducts"));
        test::messages().clear();
    }
    // Takes a row number, or -1 to click on the empty part of the grid. The -1 case needs a list
    // short enough to leave the bottom of the viewport free.
    void double_click_row(int row)
    {
        test::activate(w);
        QRect r = grid()->viewport()->rect();
        QPoint at(r.width() / 2, r.height() - 2);  // below the rows when there are few
        if (row >= 0) {
            // Making the row current also scrolls it into view. The rectangle must be taken after
            // that, or for a row far down, such as 429, the click would land outside the viewport.
            grid()->setCurrentIndex(grid()->model()->index(row, 1));
            at = grid()->visualRect(grid()->model()->index(row, 1)).center();
        }
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
        test::settle();
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // Runs before each test function and again for each data row, so changes made by one row don't
    // reach the next. The two XYZ items share the text BREAD and the code start RE with TOLO's
    // items, so a search that ignored the company would show them.
    void init()
    {
        test::reset_database();
        test::sign_in();
        add_item(QStringLiteral("B100"), QStringLiteral("WHITE BREAD"));
        add_item(QStringLiteral("RE7"), QStringLiteral("MILK"));
        add_item(QStringLiteral("C3"), QStringLiteral("BREAD ROLL"));
        add_item(QStringLiteral("OTH1"), QStringLiteral("OTHER BREAD"), QStringLiteral("XYZ"));
        add_item(QStringLiteral("RE9"), QStringLiteral("THEIR MILK"), QStringLiteral("XYZ"));
    }
    // QtTest calls this also after a failed check, so a window left open by a failing test doesn't
    // stay loaded for the next one.
    void cleanup() { test::close_windows(); }

    void opens_with_the_company_items()
    {
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Product List"));
        QCOMPARE(grid()->model()->columnCount(), 4);
        QCOMPARE(test::headings(grid()).join(u',').toLower().split(u','), (QStringList{"prodcode", "prodname", "prodtype", "mrp"}));
        QStringList c = codes();
        // Sorted because this test checks which items are listed, not the order in which the list
        // opens.
        c.sort();
        QCOMPARE(c, (QStringList{"B100", "C3", "RE7"}));
        QCOMPARE(test::cell_text(grid(), 0, 3), QStringLiteral("25.5"));
    }

    // QtTest pairs this with the test of the same name without _data and runs that once per row.
    // The expected codes stand in name order: BREAD ROLL (C3), MILK (RE7), WHITE BREAD (B100).
    void search_over_names_and_codes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("name part, name order") << "bread" << QStringList{"C3", "B100"};
        QTest::newRow("code part") << "re" << QStringList{"C3", "RE7", "B100"};  // BREAD holds "re" too
        QTest::newRow("code only") << "e7" << QStringList{"RE7"};
        QTest::newRow("nothing") << "zz" << QStringList{};
        QTest::newRow("empty lists all in name order") << "" << QStringList{"C3", "RE7", "B100"};
    }
    void search_over_names_and_codes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        open();
        // An empty text can't be typed, so the box first gets "x", which no item holds, and is
        // then cleared. The full list that follows can therefore only come from the clearing.
        test::type(search(), text.isEmpty() ? QStringLiteral("x") : text);
        if (text.isEmpty())
            test::retype(search(), QString());
        // The fetched column hides the member function of the same name, hence this->.
        QCOMPARE(this->codes(), codes);
        QVERIFY(test::messages().seen.isEmpty());
    }

    // An item is found by any part of its name, also one within a word, on both engines,
    // and what is typed matches itself: no wildcard, quote or escape character means more.
    void search_texts_match_themselves_data()
    {
        // Several rows depend on a near twin that must stay out. Were "_" a wildcard, "a_c" would
        // also find U2 (ABC MIX); were the backslash taken as an escape, "K\S" would find S2
        // (BACKSLASH) instead of S1. "OR NOT" consists of words that a full-text query could read
        // as operators.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("middle of a word") << "HITE BR" << QStringList{"B100"};
        QTest::newRow("middle, other case") << "ead ro" << QStringList{"C3"};
        QTest::newRow("percent alone") << "%" << QStringList{"P1"};
        QTest::newRow("percent in a part") << "0% OF" << QStringList{"P1"};
        QTest::newRow("underscore alone") << "_" << QStringList{"U1"};
        QTest::newRow("underscore in a part") << "a_c" << QStringList{"U1"};
        QTest::newRow("backslash alone") << "\\" << QStringList{"S1"};
        QTest::newRow("backslash in a part") << "K\\S" << QStringList{"S1"};
        QTest::newRow("quotes") << "\"HI\"" << QStringList{"Q1"};
        QTest::newRow("a quote alone") << "'" << QStringList{"Q2"};
        QTest::newRow("search words") << "OR NOT" << QStringList{"W1"};
        QTest::newRow("a code part") << "00" << QStringList{"B100"};
    }
    void search_texts_match_themselves()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        add_item(QStringLiteral("P1"), QStringLiteral("50% OFF SOAP"));
        add_item(QStringLiteral("U1"), QStringLiteral("A_C MIX"));
        add_item(QStringLiteral("U2"), QStringLiteral("ABC MIX"));
        add_item(QStringLiteral("S1"), QStringLiteral("BACK\\SLASH"));
        add_item(QStringLiteral("S2"), QStringLiteral("BACKSLASH"));
        add_item(QStringLiteral("Q1"), QStringLiteral("SAY \"HI\""));
        add_item(QStringLiteral("Q2"), QStringLiteral("TOM'S JAM"));
        add_item(QStringLiteral("W1"), QStringLiteral("THIS OR NOT"));
        open();
        test::type(search(), text);
        QCOMPARE(this->codes(), codes);
        QVERIFY(test::messages().seen.isEmpty());
    }

    // A text that many items hold is read in name order until a page is full, one that few
    // hold through the search index: either way the list holds exactly the company's items
    // whose name or code holds the text as typed, in name order (equal names by entry),
    // page after page, also where a wildcard or the escape character is part of the text.
    void search_lists_the_same_items_however_many_hold_the_text_data()
    {
        // The counts follow from the items built in the test. "P 1" needs a name number from 1000
        // to 1499, 500 numbers on two items each, so 1000. "0421" is held by code 89000421, by the
        // two names numbered 0421 and by the nameless 77000421, so 4. "890" is in all 3000
        // generated codes and two of the nameless ones, so 3002.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("held");  // by how many items: more than 2,000 is "many"
        QTest::newRow("every name") << "SOAP" << 3000;
        QTest::newRow("every code") << "890" << 3002;
        QTest::newRow("a part of some names, five pages") << "P 1" << 1000;
        QTest::newRow("other letter case") << "soap 14" << 200;
        QTest::newRow("names and codes") << "0421" << 4;
        QTest::newRow("wildcards, many") << "5%_" << 2250;
        QTest::newRow("underscore, few") << "A_B" << 375;
        QTest::newRow("nothing") << "qqq" << 0;
        QTest::newRow("one character") << "7" << 1392;
        QTest::newRow("two characters") << "42" << 131;
        QTest::newRow("percent alone") << "%" << 3000;
        QTest::newRow("backslash alone") << "\\" << 2250;
        QTest::newRow("two, with the escape character") << "_\\" << 2250;
    }
    void search_lists_the_same_items_however_many_hold_the_text()
    {
        QFETCH(QString, text);
        QFETCH(int, held);
        // Must come before the insert below, which stores equal names.
        test::allow_names_twice();  // an older shop's items, two to a name
        // 3,000 items, two to each name; a fourth of them hold "5%X" where the others hold
        // "5%_\\", half of those "AXB" where the other half hold "A_B". Three more have no
        // name, one more is another company's.
        const QString number = test::is_postgres() ? QStringLiteral("lpad(cast(%1 as text), %2, '0')")
                                                   : QStringLiteral("substr('00000' || (%1), -%2, %2)");
        // As 7 and 1500 share no factor, i * 7 % 1500 gives each number from 0 to 1499 exactly
        // twice, for i and i + 1500: items 1 and 1501 are both SOAP 0007. Where i is no multiple
        // of 4 the whole names are equal, so the tie on ProdENum counts. Where it is, i and i +
        // 1500 differ in their remainder by 8, so one gets AXB and the other A_B.
        test::execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                     "insert into CustomerProductList (ProdCode, ProdName, MRP, CompanyCode) "
                                     "select '890' || %1, 'SOAP ' || %2 || case when i % 4 <> 0 then ' 5%_\\' "
                                     "when i % 8 = 0 then ' 5%X AXB' else ' 5%X A_B' end, 10, 'TOLO' from n")
                          .arg(number.arg(QStringLiteral("i")).arg(5), number.arg(QStringLiteral("i * 7 % 1500")).arg(4)));
        // With no name stored, these can be found by their code alone.
        for (const char* code : {"89099991", "89099992", "77000421"})
            test::insert(QStringLiteral("CustomerProductList"), {QStringLiteral("ProdCode"), QStringLiteral("CompanyCode")},
                         {QString::fromLatin1(code), QStringLiteral("TOLO")});
        // Has the code of TOLO's seventh item and a name holding most of the searched texts, so a
        // missing company condition would show up as an extra row.
        add_item(QStringLiteral("89000007"), QStringLiteral("SOAP 0007 5%_\\ A_B"), QStringLiteral("XYZ"));
        // The expected list comes from a plain LIKE over the table, apart from the window's own
        // search. The escape clause belongs to the pattern from like_contains, so that a typed %
        // or _ stands for itself.
        const auto rows = test::rows(
            QStringLiteral("select ProdCode from CustomerProductList where CompanyCode = ? and "
                           "(ProdName like ? escape '\\' or ProdCode like ? escape '\\') order by ProdName, ProdENum"),
            {QStringLiteral("TOLO"), data::like_contains(text), data::like_contains(text)});
        QStringList expected;
        for (const QVariantList& r : rows)
            expected << r.value(0).toString();
        // Checks the query against the count worked out by hand; otherwise a wrong pattern could
        // agree with an equally wrong window.
        QCOMPARE(int(expected.size()), held);
        open();
        test::type(search(), text);
        // The grid reads page by page, so all pages have to be read before the codes are compared.
        test::scroll_to_end(grid());
        QCOMPARE(codes(), expected);
        QVERIFY(test::messages().seen.isEmpty());
    }

    // More items than one page: the grid reads on as it scrolls, in name order for a
    // search, and the last item can be picked.
    void a_long_list_scrolls_to_its_last_item_and_hands_it_over()
    {
        // 7 and 430 share no factor, so the names run through SOAP 000 to SOAP 429 once each, but
        // in another order than the codes: K001 is SOAP 007 and K307 is SOAP 429. Items listed in
        // order of entry would fail the sort check. Three digits make text order equal to number
        // order.
        const int n = 430;
        for (int i = 0; i < n; ++i)
            add_item(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("SOAP %1").arg((i * 7) % n, 3, 10, QLatin1Char('0')));
        open();
        QVERIFY(test::rows_read(grid()) < n);
        // The three more are TOLO's items from init(); the search for "oap" below leaves them out
        // again.
        QCOMPARE(test::scroll_to_end(grid()), n + 3);
        test::type(search(), QStringLiteral("oap"));
        QVERIFY(test::rows_read(grid()) < n);
        QCOMPARE(test::scroll_to_end(grid()), n);
        const QStringList names = test::list_texts(grid(), 1);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QCOMPARE(names.last(), QStringLiteral("SOAP %1").arg(n - 1));
        // Together with the row count this shows that no item was repeated or skipped where one
        // page meets the next.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), n);
        double_click_row(n - 1);
        QWidget* items = ui::loaded_window(QStringLiteral("frmCustomerProductList"));
        QVERIFY(items);
        QCOMPARE(child<QLineEdit>(items, QStringLiteral("txtProdName"))->text(), QStringLiteral("SOAP %1").arg(n - 1));
        QVERIFY(!ui::loaded_window(QStringLiteral("DialogViewProducts")));
    }

    // The search index follows the items as they are renamed and removed.
    void the_search_follows_changed_items()
    {
        // The table is changed by SQL directly, not through a window, so the search has to notice
        // changes that no form reported.
        test::execute(QStringLiteral("update CustomerProductList set ProdName = ? where ProdCode = ?"),
                      {QStringLiteral("BROWN LOAF"), QStringLiteral("B100")});
        test::execute(QStringLiteral("delete from CustomerProductList where ProdCode = ?"), {QStringLiteral("C3")});
        open();
        // B100 has lost the word and C3 is gone, so a hit here would come from an outdated index
        // entry.
        test::type(search(), QStringLiteral("bread"));
        QCOMPARE(codes(), QStringList{});
        test::retype(search(), QStringLiteral("own lo"));
        QCOMPARE(codes(), QStringList{"B100"});
    }

    // A key searches for the text as it was before that key took effect, and only a whole code
    // matches. Typing 7 after RE therefore still searches "RE" and finds nothing; Return adds no
    // character, so it searches the full "RE7".
    void barcode_box_searches_the_text_before_each_key()
    {
        open();
        test::type(barcode(), QStringLiteral("RE"));
        // After "E" the grid holds the items whose code is "R": none.
        QCOMPARE(test::rows_read(grid()), 0);
        test::type(barcode(), QStringLiteral("7"));
        QCOMPARE(test::rows_read(grid()), 0);
        test::press(barcode(), Qt::Key_Return);
        QCOMPARE(codes(), QStringList{"RE7"});
        // Backspace searches the text as it stood, blanks around it removed.
        test::retype(barcode(), QStringLiteral(" b100 "));
        test::press(barcode(), Qt::Key_Backspace);
        QCOMPARE(codes(), QStringList{"B100"});
        QCOMPARE(barcode()->text(), QStringLiteral(" b100"));
        // Another company's code is never found.
        test::retype(barcode(), QStringLiteral("RE9"));
        test::press(barcode(), Qt::Key_Return);
        QCOMPARE(test::rows_read(grid()), 0);
    }

    void double_click_hands_the_item_over_data()
    {
        QTest::addColumn<bool>("master_open");
        QTest::newRow("item master not loaded") << false;
        QTest::newRow("item master adding") << true;
    }
    // The list is reached in two ways: opened by itself, or from the item master through cmdList
    // while an item is being added. The hand-over must fill the same boxes in both cases and leave
    // the master's mode alone: adding stays adding, and a newly loaded master is in browse.
    void double_click_hands_the_item_over()
    {
        QFETCH(bool, master_open);
        QWidget* items = nullptr;
        if (master_open) {
            items = test::open(QStringLiteral("frmCustomerProductList"));
            test::click(child<QPushButton>(items, QStringLiteral("cmdAdd")));
            test::click(child<QPushButton>(items, QStringLiteral("cmdList")));
            w = ui::loaded_window(QStringLiteral("DialogViewProducts"));
            QVERIFY(w);
            test::messages().clear();
        } else {
            open();
        }
        test::type(search(), QStringLiteral("roll"));
        QCOMPARE(codes(), QStringList{"C3"});
        // A QPointer turns null when its widget is deleted, which the plain pointer w can't show.
        QPointer<QWidget> list(w);
        double_click_row(0);
        QVERIFY(list.isNull());
        // Looked up again because in the first case the double click itself loads the item master
        // and items is still null.
        items = ui::loaded_window(QStringLiteral("frmCustomerProductList"));
        QVERIFY(items);
        QCOMPARE(child<QLineEdit>(items, QStringLiteral("txtProdCode"))->text(), QStringLiteral("C3"));
        QCOMPARE(child<QLineEdit>(items, QStringLiteral("txtProdName"))->text(), QStringLiteral("BREAD ROLL"));
        QCOMPARE(child<QLineEdit>(items, QStringLiteral("txtMRP"))->text(), QStringLiteral("25.5"));
        QCOMPARE(mode_of(items), master_open ? QStringLiteral("adding") : QStringLiteral("browse"));
        QVERIFY(test::messages().seen.isEmpty());
        if (master_open) {
            // The boxes hold a stored item, so Save refuses its name.
            auto* category = child<QComboBox>(items, QStringLiteral("cmbProdType"));
            test::insert(QStringLiteral("ProductTypeTbl"), {QStringLiteral("ProdType")}, {QStringLiteral("BAKERY")});
            test::focus(category);
            test::choose(category, QStringLiteral("BAKERY"));
            test::click(child<QPushButton>(items, QStringLiteral("cmdSave")));
            // Compares the whole message list, so choosing the category and saving may raise this
            // one message and no other.
            QCOMPARE(test::messages().texts(), QStringList{"Product Name already exist"});
        }
    }

    // "zz" matches nothing, which leaves the grid without rows to hit. The double click must then
    // give just the message, without an icon, keep the list open and not load the item master.
    void double_click_without_a_row()
    {
        open();
        test::type(search(), QStringLiteral("zz"));
        double_click_row(-1);
        QCOMPARE(test::messages().texts(), QStringList{"data is not selected"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QVERIFY(ui::loaded_window(QStringLiteral("DialogViewProducts")));
        QVERIFY(!ui::loaded_window(QStringLiteral("frmCustomerProductList")));
    }
};

// Q_OBJECT stands in a .cpp file here, so the generated .moc has to be included after the class;
// without it the class has no meta-object code and the program doesn't link.
QTEST_MAIN(TestProductList)
#include "test_product_list.moc"
