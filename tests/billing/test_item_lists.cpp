// The item lists of the purchase bill's grid rows: one list of every company's items for
// row 0 and one of the session company's items for the rows added, each shared by the rows'
// code and name boxes, read as it is scrolled, read again where the window fills its lists,
// and completing what is typed.
#include <QAbstractItemView>
#include <QListView>
#include <QtTest>

#include "billing/frmPurchase.h"
#include "sales_support.h"
#include "session/session.h"

using namespace orbisk;
using namespace sales;

namespace {

// Puts an item straight into the table, past any window. A list already read does not hold it
// until it is read again, so most tests insert first and add a row afterwards.
void item(const QString& code, const QString& name, const QString& company = QStringLiteral("TOLO"))
{
    test::insert(QStringLiteral("CustomerProductList"),
                 {QStringLiteral("ProdCode"), QStringLiteral("ProdName"), QStringLiteral("MRP"), QStringLiteral("CompanyCode")},
                 {code, name, 10.0, company});
}

// Reads the whole list, as scrolling to its end does.
void scroll_to_end(QComboBox* c)
{
    // An invalid index stands for the top level of the model. Each fetchMore brings further rows
    // until canFetchMore says that none are left.
    QAbstractItemModel* m = c->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
}

QStringList items(QComboBox* c)
{
    // count() covers just the rows read so far, so a list has to be read to its end before it can
    // be compared. itemText() takes the box's own model column, which is why a code box and a name
    // box on one model give different texts.
    scroll_to_end(c);
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

}  // namespace

// Each test works on the purchase window that init opens, with row 0 and the two rows it adds, 1
// and 2. The boxes share their models, so reading or refreshing a list through one row shows in
// the others. Items are put into the table behind the window's back, and adding a row, pressing
// Add or loading a bill is what brings them into the lists.
class TestItemLists : public QObject {
    Q_OBJECT

    frmPurchase* w = nullptr;

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        // BREAD goes in before APPLE so that the lists have to sort. ZUCCHINI belongs to another
        // company and so tells row 0's list from that of the added rows.
        item(QStringLiteral("B2"), QStringLiteral("BREAD"));
        item(QStringLiteral("A1"), QStringLiteral("APPLE"));
        item(QStringLiteral("Z9"), QStringLiteral("ZUCCHINI"), QStringLiteral("XYZ"));
        w = test::open_as<frmPurchase>(QStringLiteral("frmPurchase"));
        // Comes after the items are stored, because Add fills row 0's lists.
        test::click(button(w, "cmdAdd"));
        w->grid()->add_row(1);
        w->grid()->add_row(2);
    }
    void cleanup() { test::close_windows(); }

    void rows_share_one_list_of_each_kind()
    {
        QCOMPARE(items(name(w, 0)), (QStringList{"APPLE", "BREAD", "ZUCCHINI"}));
        QCOMPARE(items(code(w, 0)), (QStringList{"A1", "B2", "Z9"}));  // in the order of the names
        QCOMPARE(items(name(w, 1)), (QStringList{"APPLE", "BREAD"}));
        QCOMPARE(items(code(w, 2)), (QStringList{"A1", "B2"}));
        // Comparing model pointers proves real sharing; two separate lists with equal texts would
        // pass the comparisons above but fail here.
        QCOMPARE(code(w, 0)->model(), name(w, 0)->model());
        QCOMPARE(code(w, 1)->model(), name(w, 2)->model());
        QVERIFY(code(w, 0)->model() != code(w, 1)->model());
        QCOMPARE(code(w, 1)->currentText(), QString());  // filling a list picks nothing
    }

    // A row's boxes are made without their drop-down lists, which come when first opened.
    void an_added_rows_lists_drop_down_with_their_items_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("by_name");
        QTest::addColumn<QString>("first");
        QTest::newRow("row 0, codes") << 0 << false << "A1";
        QTest::newRow("row 0, names") << 0 << true << "APPLE";
        QTest::newRow("an added row, codes") << 2 << false << "A1";
        QTest::newRow("an added row, names") << 2 << true << "APPLE";
    }
    void an_added_rows_lists_drop_down_with_their_items()
    {
        QFETCH(int, row);
        QFETCH(bool, by_name);
        QFETCH(QString, first);
        QComboBox* box = by_name ? name(w, row) : code(w, row);
        // The box gets the focus first, as when a user opens the list.
        test::focus(box);
        box->showPopup();
        auto* list = qobject_cast<QListView*>(box->view());
        QVERIFY(list);
        // The popup may appear a moment after showPopup() returns, so this waits for it instead of
        // checking once.
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model(), box->model());
        // Code and name sit in two columns of one model. With the wrong column the popup of a name
        // box would list codes.
        QCOMPARE(list->modelColumn(), box->modelColumn());
        QCOMPARE(list->model()->index(0, list->modelColumn()).data().toString(), first);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);  // the second item
        QCOMPARE(box->currentText(), by_name ? QStringLiteral("BREAD") : QStringLiteral("B2"));
    }

    void a_long_list_scrolls_to_its_last_item_and_picks_it()
    {
        // Numbers are padded to four digits so that alphabetical order is also numerical order,
        // which makes the last item predictable. The 7 leaves a final page that is not full.
        for (int i = 0; i < 3 * ItemListModel::kPage + 7; ++i)
            item(QStringLiteral("K%1").arg(i), QStringLiteral("KIWI %1").arg(i, 4, 10, QLatin1Char('0')));
        w->grid()->add_row(3);
        QComboBox* box = name(w, 3);
        QVERIFY(box->count() < 3 * ItemListModel::kPage);  // not read all at once
        const QStringList all = items(box);
        // The extra 2 are APPLE and BREAD from init; ZUCCHINI is another company's and does not
        // count in an added row.
        QCOMPARE(all.size(), 3 * ItemListModel::kPage + 7 + 2);
        QCOMPARE(all.last(), QStringLiteral("KIWI %1").arg(3 * ItemListModel::kPage + 6, 4, 10, QLatin1Char('0')));
        test::choose(box, all.last());
        QCOMPARE(box->currentText(), all.last());
        test::focus(qty(w, 3));  // leaving the name looks it up
        // The items were numbered alike in code and name, so the code found has to carry the
        // number of the last name.
        QCOMPARE(code(w, 3)->currentText(), QStringLiteral("K%1").arg(3 * ItemListModel::kPage + 6));
    }

    void typing_completes_from_the_items()
    {
        for (int i = 0; i < 2 * ItemListModel::kPage; ++i)
            item(QStringLiteral("K%1").arg(i), QStringLiteral("KIWI %1").arg(i, 4, 10, QLatin1Char('0')));
        // YAM sorts after two full pages of KIWI, so completing it cannot rely on the first page
        // alone.
        item(QStringLiteral("Y7"), QStringLiteral("YAM"));
        w->grid()->add_row(3);
        test::type(name(w, 3), QStringLiteral("YA"));  // beyond the rows read so far
        QCOMPARE(name(w, 3)->currentText(), QStringLiteral("YAM"));
        test::type(code(w, 0), QStringLiteral("z"));  // row 0 offers every company's items
        // Completion may leave the typed letter in lower case, so the comparison ignores case.
        QCOMPARE(code(w, 0)->currentText().toUpper(), QStringLiteral("Z9"));
        test::type(code(w, 1), QStringLiteral("z"));  // the rows added only the session company's
        QCOMPARE(code(w, 1)->currentText(), QStringLiteral("z"));
        // In an SQL LIKE the percent sign matches anything, so "a%" used as a pattern would find
        // A1. The box has to keep the text as typed.
        test::type(code(w, 2), QStringLiteral("a%"));  // typed text is taken literally
        QCOMPARE(code(w, 2)->currentText(), QStringLiteral("a%"));
    }

    void typing_completes_to_the_first_name_data()
    {
        QTest::addColumn<int>("n");  // items K1 .. Kn, named in the reverse order of their codes
        QTest::addColumn<int>("column");  // 0: typed into the code box, 1: into the name box
        QTest::addColumn<QString>("typed");
        // Just above kSortedAtMost, so these rows run with more items than that limit, while the
        // row with 12 stays far below it unless the limit is smaller still.
        const int many = ItemListModel::kSortedAtMost + 5;
        QTest::newRow("code, few") << 12 << 0 << "k1";
        QTest::newRow("code, many, sorted") << many << 0 << "k1";
        QTest::newRow("code, many, names walked") << many << 0 << "k";
        QTest::newRow("code, many, nothing") << many << 0 << "k9999";
        QTest::newRow("name, a narrower beginning") << many << 1 << "kiwi 7";
        QTest::newRow("name, many") << many << 1 << "kiwi";
        QTest::newRow("name, nothing") << many << 1 << "kiwi 5";
    }
    void typing_completes_to_the_first_name()
    {
        QFETCH(int, n);
        QFETCH(int, column);
        QFETCH(QString, typed);
        // One recursive statement makes all n items, which is much quicker than n inserts. Item i
        // is named KIWI and 10000 - i, so K1 is KIWI 9999 and K12 is KIWI 9988: the higher the
        // code, the earlier the name.
        test::execute(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                                     "insert into CustomerProductList (ProdCode, ProdName, MRP, CompanyCode) "
                                     "select 'K' || i, 'KIWI ' || (10000 - i), 10, 'TOLO' from k")
                          .arg(n));
        // The first name among the items that begin so is that of the highest number.
        QString first = typed;
        // Walks down from the highest number and stops at the first match. With n = 12 and "k1"
        // typed, K12, K11, K10 and K1 all begin so, and K12 wins because KIWI 9988 is the first of
        // their names. Without a match the expected text stays what was typed.
        for (int i = n; i >= 1; --i) {
            const QString text = column == 0 ? QStringLiteral("K%1").arg(i) : QStringLiteral("KIWI %1").arg(10000 - i);
            if (text.startsWith(typed, Qt::CaseInsensitive)) {
                first = text;
                break;
            }
        }
        // The row is added after the insert, so its lists are read with the new items in them.
        w->grid()->add_row(3);
        QComboBox* box = column == 0 ? code(w, 3) : name(w, 3);
        test::type(box, typed);
        QCOMPARE(box->currentText().toUpper(), first.toUpper());
    }

    void a_row_added_later_offers_an_item_added_meanwhile_data()
    {
        QTest::addColumn<bool>("other_till");
        QTest::addColumn<int>("more");  // items before, of a long list scrolled to its end
        QTest::newRow("this till") << false << 0;
        QTest::newRow("another till") << true << 0;
        QTest::newRow("another till, a long list") << true << 3 * ItemListModel::kPage;
    }
    void a_row_added_later_offers_an_item_added_meanwhile()
    {
        QFETCH(bool, other_till);
        QFETCH(int, more);
        QStringList expected{"APPLE", "BREAD"};
        // BUN sorts after BREAD, and the padded numbers keep their order, so appending keeps the
        // expected list sorted.
        for (int i = 0; i < more; ++i) {
            const QString name = QStringLiteral("BUN %1").arg(i, 4, 10, QLatin1Char('0'));
            item(QStringLiteral("K%1").arg(i), name);
            expected << name;
        }
        w->grid()->add_row(3);
        QCOMPARE(items(name(w, 1)), expected);  // the whole list read, before the new item
        // Set before the list changes, so the end of the test can tell whether refreshing a shared
        // model disturbs boxes that already show something.
        w->grid()->set_text(LineGrid::Name, 1, QStringLiteral("BREAD"));
        w->grid()->set_text(LineGrid::Code, 2, QStringLiteral("A1"));
        // CHEESE comes last; BUN 0150A in the middle of the long list.
        const QString added = more ? QStringLiteral("BUN 0150A") : QStringLiteral("CHEESE");
        const QStringList columns{QStringLiteral("ProdCode"), QStringLiteral("ProdName"), QStringLiteral("MRP"),
                                  QStringLiteral("CompanyCode")};
        // The new item goes in either through the session's own connection or through a second one
        // to the same database, which stands for another till.
        const QVariantList values{QStringLiteral("C3"), added, 10.0, QStringLiteral("TOLO")};
        (other_till ? data::Connection::open(connection_string()) : db_connection)
            ->insert(QStringLiteral("CustomerProductList"), columns, values);
        // APPLE and BREAD take places 0 and 1, so BUN 0150 is at 2 + 150 = 152 and BUN 0150A
        // follows at 153. In the short list CHEESE goes to place 2, the end.
        expected.insert(more ? 2 + 151 : 2, added);
        w->grid()->add_row(4);
        QCOMPARE(items(name(w, 4)), expected);
        // Row 1 was added long before the item, yet it must list it, because the refresh works on
        // the model all the added rows share.
        QCOMPARE(items(name(w, 1)), expected);  // one list
        // The other rows keep what they show.
        QCOMPARE(name(w, 1)->currentText(), QStringLiteral("BREAD"));
        QCOMPARE(code(w, 2)->currentText(), QStringLiteral("A1"));
        // A refreshed list must not pick an item for the new row.
        QCOMPARE(name(w, 4)->currentText(), QString());
    }

    void a_row_added_when_no_item_changed_leaves_the_rows_alone()
    {
        // Nothing is stored between this choice and the new row, so the shared list has no reason
        // to change.
        test::choose(name(w, 1), QStringLiteral("BREAD"));
        w->grid()->set_text(LineGrid::Code, 2, QStringLiteral("A1"));
        w->grid()->add_row(3);
        QCOMPARE(items(name(w, 3)), (QStringList{"APPLE", "BREAD"}));
        QCOMPARE(name(w, 1)->currentText(), QStringLiteral("BREAD"));
        QCOMPARE(code(w, 2)->currentText(), QStringLiteral("A1"));
        QCOMPARE(name(w, 3)->currentText(), QString());
        QCOMPARE(code(w, 3)->currentText(), QString());
    }

    void cancel_empties_row_0s_lists_and_add_fills_them()
    {
        // An empty model gives a count of 0 at once, so these checks need no reading to the end.
        test::click(button(w, "cmdCancel"));
        QCOMPARE(code(w, 0)->count(), 0);
        QCOMPARE(name(w, 0)->count(), 0);
        test::click(button(w, "cmdAdd"));
        // ZUCCHINI being back shows that Add filled row 0 with the list of all companies and not
        // with that of the session company.
        QCOMPARE(items(name(w, 0)), (QStringList{"APPLE", "BREAD", "ZUCCHINI"}));
    }

    void a_loaded_bill_shows_its_lines_with_the_lists()
    {
        const qint64 key = test::insert(QStringLiteral("Purchase_Header_Tbl"),
                                        {QStringLiteral("CompanyCode"), QStringLiteral("RegisterName"),
                                         QStringLiteral("SuppName"), QStringLiteral("DocNo"), QStringLiteral("BillAmt")},
                                        {QStringLiteral("TOLO"), QStringLiteral("Purchase Register"), QStringLiteral("RAJ"), 1, 70.0});
        // The first line is APPLE and the other two are BREAD, so a row that took its neighbour's
        // text would be noticed between rows 0 and 1.
        for (int i = 0; i < 3; ++i)
            test::insert(QStringLiteral("Purchase_Details_Tbl"),
                         {QStringLiteral("PurchaseENum"), QStringLiteral("ProdSrNo"), QStringLiteral("ProdCode"),
                          QStringLiteral("ProdName"), QStringLiteral("ProdQty"), QStringLiteral("ProdRate"),
                          QStringLiteral("ProdAmt")},
                         {key, QString::number(i + 1), i ? QStringLiteral("B2") : QStringLiteral("A1"),
                          i ? QStringLiteral("BREAD") : QStringLiteral("APPLE"), 1.0, 10.0, 10.0});
        // Stored after init opened the window and added its rows, so the lists read by then lack
        // it. It can appear below only if loading the bill reads the list again.
        item(QStringLiteral("C3"), QStringLiteral("CHEESE"));
        w->RetriveData(QString::number(key));
        QCOMPARE(w->grid()->row_count(), 3);
        // The boxes must keep the stored names even though their list is read again during the
        // load.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(name(w, i)->currentText(), i ? QStringLiteral("BREAD") : QStringLiteral("APPLE"));
        QCOMPARE(items(name(w, 2)), (QStringList{"APPLE", "BREAD", "CHEESE"}));
    }
};

QTEST_MAIN(TestItemLists)
#include "test_item_lists.moc"
