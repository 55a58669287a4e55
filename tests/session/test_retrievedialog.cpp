// The list-window pattern: filling the list and handing a row to the owner window.
#include <QLocale>
#include <QTreeView>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "platform/ui/registry.h"
#include "session/RetrieveDialog.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// An owner window that records what it was handed and whether it was shown by then.
class ProbeOwner : public QWidget {
public:
    ProbeOwner() { setObjectName(QStringLiteral("probeOwner")); }
    void RetriveData(const QString& key)
    {
        // Keeping a list, not just the last key, lets a test see a key handed over twice.
        keys << key;
        // Visibility is taken at the moment of the call. Checked after the event, it could not
        // tell a window shown before the hand-over from one shown after it.
        shown_at_hand_over = isVisible();
    }
    QStringList keys;
    bool shown_at_hand_over = false;
};

using Kind = RetrieveDialog::Column::Kind;

// The columns pair a heading with a field of the query and a kind, and cover number, date, text
// and empty. The last one has no field name, so its cells are expected to stay blank whatever the
// query returns.
class ProbeList : public RetrieveDialog {
    Q_OBJECT
public:
    ProbeList()
        : RetrieveDialog({.name = QStringLiteral("probeList"),
                          .caption = QStringLiteral("Probe List"),
                          .columns = {{QStringLiteral("Entry No"), QStringLiteral("SalesENum"), Kind::Number},
                                      {QStringLiteral("Bill No"), QStringLiteral("DocNo"), Kind::Number},
                                      {QStringLiteral("Bill Date"), QStringLiteral("BillDate"), Kind::Date},
                                      {QStringLiteral("Customer"), QStringLiteral("CustName"), Kind::Text},
                                      {QStringLiteral("Nothing"), QString(), Kind::Empty}},
                          .hand_over =
                              [](QString& key) {
                                  // The owner is shown first and gets the key second, which is the
                                  // order shown_at_hand_over checks. The cast gives null for a
                                  // missing window or one of another type, and then nothing is
                                  // handed over.
                                  if (auto* w = dynamic_cast<ProbeOwner*>(ui::show_window(QStringLiteral("probeOwner"))))
                                      w->RetriveData(key);
                              }})
    {
    }
};

}  // namespace

class TestRetrieveDialog : public QObject {
    Q_OBJECT

    ProbeList* list = nullptr;
    // The view is looked up through list at each call, so it may be used only while the list
    // window is open. After a hand-over the tests ask the registry by name instead.
    QTreeView* view() { return child<QTreeView>(list, QStringLiteral("ListView1")); }
    // Null means that no owner window is loaded, which is how the tests show that no hand-over
    // took place.
    ProbeOwner* owner() { return dynamic_cast<ProbeOwner*>(ui::loaded_window(QStringLiteral("probeOwner"))); }
    // The order is by DocNo, not by entry number, so a test can tell the result order from the
    // order of insertion.
    const QString all = QStringLiteral("select SalesENum, DocNo, BillDate, CustName from Sales_Header_Tbl order by DocNo");

    // The entry number is not passed in: the table numbers the rows itself, and the tests count on
    // 1, 2, 3 in the order of the calls. An invalid QVariant stands for a missing value.
    void add(int doc_no, const QVariant& when, const QVariant& customer)
    {
        test::insert(QStringLiteral("Sales_Header_Tbl"),
                     {QStringLiteral("RegisterName"), QStringLiteral("DocNo"), QStringLiteral("BillDate"), QStringLiteral("CustName")},
                     {QStringLiteral("Sales Register"), doc_no, when, customer});
    }

private slots:
    void initTestCase()
    {
        // The date texts expected below depend on this set-up: they put the day first, so 5 March
        // 2026 reads 05/03/2026.
        test::init_test_process_uk();
        ui::register_window(QStringLiteral("probeOwner"), [] { return new ProbeOwner; });
        ui::register_window(QStringLiteral("probeList"), [] { return new ProbeList; });
    }
    void init()
    {
        // The database is reset before the window opens, so each test starts without sales rows
        // and with entry numbers from 1. A failed check in init() makes Qt Test skip the test
        // function, so no test runs with a null list.
        test::reset_database();
        test::sign_in();
        list = test::open_as<ProbeList>(QStringLiteral("probeList"));
        QVERIFY(list);
    }
    void cleanup() { test::close_windows(); }

    void fill_list_shows_the_rows_in_the_result_order()
    {
        // Bill 12 goes in first and becomes entry 1, bill 3 becomes entry 2. Sorted by DocNo, bill
        // 3 comes first, so row 0 shows entry 2 and row 1 shows entry 1.
        add(12, QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)), QStringLiteral("RAVI"));
        add(3, QDateTime(QDate(2026, 3, 3), QTime(0, 0)), QVariant());
        QVERIFY(list->fill_list(all));
        QCOMPARE(test::rows_read(view()), 2);
        QCOMPARE(test::headings(view()).value(0), QStringLiteral("Entry No"));
        QCOMPARE(test::cell_text(view(), 0, 0), QStringLiteral("2"));
        QCOMPARE(test::cell_text(view(), 0, 1), QStringLiteral("3"));
        // A time of exactly midnight is left out of the text, while 10:15:30 in the other row is
        // shown after its date.
        QCOMPARE(test::cell_text(view(), 0, 2), QStringLiteral("03/03/2026"));
        QCOMPARE(test::cell_text(view(), 0, 3), QString());  // no customer: the cell stays empty
        QCOMPARE(test::cell_text(view(), 1, 0), QStringLiteral("1"));
        QCOMPARE(test::cell_text(view(), 1, 2), QStringLiteral("05/03/2026 10:15:30"));
        QCOMPARE(test::cell_text(view(), 1, 3), QStringLiteral("RAVI"));
        QCOMPARE(test::cell_text(view(), 1, 4), QString());

        // A second fill replaces the first: one row is left, not three. The query also returns
        // just two of the fields the columns name, and that must raise no message.
        QVERIFY(list->fill_list(QStringLiteral("select SalesENum, DocNo from Sales_Header_Tbl where DocNo = ?"), {12}));
        QCOMPARE(test::rows_read(view()), 1);
        QVERIFY(test::messages().seen.isEmpty());
    }

    void double_click_hands_the_entry_to_the_owner_and_closes()
    {
        add(1, QDateTime::currentDateTime(), QStringLiteral("A"));
        add(2, QDateTime::currentDateTime(), QStringLiteral("B"));
        list->fill_list(all);
        // Rows count from 0, so row 1 is the second bill, whose entry number is 2.
        test::dbl_click_row(view(), 1);
        QVERIFY(owner());
        QCOMPARE(owner()->keys, QStringList{QStringLiteral("2")});
        QVERIFY(owner()->shown_at_hand_over);
        QVERIFY(!ui::loaded_window(QStringLiteral("probeList")));
    }

    void a_click_only_selects()
    {
        add(1, QDateTime::currentDateTime(), QStringLiteral("A"));
        list->fill_list(all);
        // visualRect gives viewport coordinates, so the click must go to the viewport and not to
        // the view itself.
        const QRect r = view()->visualRect(view()->model()->index(0, 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, r.center());
        test::settle();
        QCOMPARE(view()->selectionModel()->selectedRows().size(), 1);
        QVERIFY(!owner());
        QVERIFY(ui::loaded_window(QStringLiteral("probeList")));
    }

    void double_click_without_a_row_does_nothing()
    {
        list->fill_list(all);  // empty
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        test::settle();
        add(1, QDateTime::currentDateTime(), QStringLiteral("A"));
        list->fill_list(all);
        // The refill puts one row in the list. Clearing the selection makes sure that a
        // double-click beside the row cannot pick up a row selected earlier.
        view()->clearSelection();
        // Five pixels above the bottom edge lies well below the single row, so the click meets no
        // index.
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, QPoint(20, view()->viewport()->height() - 5));
        test::settle();
        QVERIFY(!owner());
        QVERIFY(ui::loaded_window(QStringLiteral("probeList")));
    }

    // The list keeps reading its pages from the connection it was filled on, whatever
    // becomes of the shared one meanwhile (replaced, and that one even closed).
    void a_long_list_reads_on_after_the_shared_connection_is_replaced()
    {
        const int n = 450;
        for (int i = 1; i <= n; ++i)
            add(i, QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QStringLiteral("C"));
        QVERIFY(list->fill_list(all));
        // This proves that the list has not read everything yet. If all 450 rows had come at once,
        // the rest of the test would say nothing about reading on.
        QVERIFY(test::rows_read(view()) < n);
        open_connection();
        // db_connection is read after open_connection(), so the connection closed here is the new
        // shared one and not the one the list was filled on.
        db_connection->close_now();
        QCOMPARE(test::scroll_to_end(view()), n);
        QCOMPARE(test::cell_text(view(), n - 1, 1), QString::number(n));
        QVERIFY(test::messages().seen.isEmpty());
        // The last row, 449 counted from 0, holds bill 450, which is also entry 450. It came from
        // a page read after the switch, so the hand-over must work for such rows too.
        test::dbl_click_row(view(), n - 1);
        QVERIFY(owner());
        QCOMPARE(owner()->keys, QStringList{QString::number(n)});
    }

    void a_refused_query_is_shown_and_leaves_the_list_empty()
    {
        // The first fill puts a row in the list, so the count of 0 below shows that the refused
        // query cleared it and did not just leave an empty list empty.
        add(1, QDateTime::currentDateTime(), QStringLiteral("A"));
        list->fill_list(all);
        QVERIFY(!list->fill_list(QStringLiteral("select NoSuchColumn from Sales_Header_Tbl")));
        QCOMPARE(test::rows_read(view()), 0);
        QCOMPARE(test::messages().count(), 1);
        // Only the opening words are compared, as the reason after the line break is not fixed
        // here.
        QVERIFY(test::messages().last().startsWith(QStringLiteral("The list could not be read:\n")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Exclamation);
    }
};

// Classes with Q_OBJECT are declared in this source file, so their moc output has to be included
// at its end.
QTEST_MAIN(TestRetrieveDialog)
#include "test_retrievedialog.moc"
