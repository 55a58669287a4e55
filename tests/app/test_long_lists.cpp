// The customer, item and bill drop-downs of the windows read what they show: a box holds the
// first rows when it is filled and the rest as its list is scrolled, a second Add reads only
// the first rows again, and what is typed completes from the rows that begin with it, also
// from rows the box has not read yet (in the windows whose boxes complete what is typed). The entries and their order are those of the whole list.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "platform/data/data.h"
#include "platform/data/paged_model.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

constexpr int kMany = 250;  // more than a page of a list

QString customer(int i) { return QStringLiteral("CUST %1").arg(i, 3, 10, QLatin1Char('0')); }
QString item_name(int i) { return QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')); }

// Every entry of a box's list, read to its end as a cashier scrolling down would.
QStringList every_entry(QComboBox* box)
{
    while (box->model()->canFetchMore({}))
        box->model()->fetchMore({});
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The statements that read a table whole (or the company's rows of it, or every row that
// begins with a text) without a bound on their rows; look-ups of a row are not among them.
struct Unbounded {
    explicit Unbounded(const QString& table) : table_(table)
    {
        data::watch_statements([this](const QString& sql, const QVariantList&) {
            if (!sql.contains(QStringLiteral("from ") + table_, Qt::CaseInsensitive) ||
                sql.contains(QStringLiteral(" limit "), Qt::CaseInsensitive) || sql.contains(QStringLiteral("count(")) ||
                sql.contains(QStringLiteral("max(")))
                return;
            // Only the company filter, or a name's beginning: a whole list.
            const int values = int(sql.count(u'?'));
            const int company = int(sql.count(QStringLiteral("CompanyCode = ?"), Qt::CaseInsensitive));
            if (values == company || sql.contains(QStringLiteral("like ?"), Qt::CaseInsensitive))
                seen << sql;
        });
    }
    ~Unbounded() { data::watch_statements({}); }
    QString table_;
    QStringList seen;
};

}  // namespace

class TestLongLists : public QObject {
    Q_OBJECT

    static void arrange()
    {
        data::ConnectionPtr c = test::db();
        data::Transaction tx(c);
        // Names stored out of order: the lists put them in order.
        for (int k = 0; k < kMany; ++k) {
            const int i = (k * 97) % kMany + 1;
            c->insert(QStringLiteral("CustomerTbl"), {"CustName", "CompanyCode"}, {customer(i), QStringLiteral("TOLO")});
            c->insert(QStringLiteral("CustomerProductList"), {"ProdCode", "ProdName", "MRP", "CompanyCode"},
                      {QStringLiteral("C%1").arg(i), item_name(i), 10.0, QStringLiteral("TOLO")});
            // A bill for each customer, and as many more for the first one.
            for (int doc : {i, kMany + i})
                c->insert(QStringLiteral("Sales_Header_Tbl"), {"CompanyCode", "RegisterName", "DocNo", "CustName", "BillDate", "BillAmt"},
                          {QStringLiteral("TOLO"), QStringLiteral("Sales Register"), doc, doc > kMany ? customer(1) : customer(i),
                           QDateTime(QDate(2026, 3, 4), QTime(9, 0)), 10.0});
        }
        c->insert(QStringLiteral("tableTbl"), {"TableName", "CompanyCode"}, {QStringLiteral("T1"), QStringLiteral("TOLO")});
        for (int k = 0; k < kMany; ++k) {
            const int i = (k * 97) % kMany + 1;
            c->insert(QStringLiteral("ProductTypeTbl"), {"ProdType", "CompanyCode"},
                      {QStringLiteral("TYPE %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("TOLO")});
            c->insert(QStringLiteral("ProductTbl"), {"ProdCode", "ProdName", "MRP", "CompanyCode"},
                      {QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("PART %1").arg(i, 3, 10, QLatin1Char('0')), 5.0,
                       QStringLiteral("TOLO")});
        }
        tx.commit();
    }

    // Add, as the cashier reaches it: a window in the middle of an entry cancels it first.
    static void click_add(QWidget* w, const QString& add)
    {
        auto* b = child<QPushButton>(w, add);
        if (!b->isVisible())
            test::click(child<QPushButton>(w, QStringLiteral("cmdCancel")));
        test::click(b);
    }

    // Opens the window and does what fills the box; returns the box.
    static QComboBox* fill(const QString& window, const QString& add, const QString& box)
    {
        QWidget* w = test::open(window);
        if (add == QLatin1String("cmdViewTable")) {
            // A table order begins with its table.
            test::click(child<QPushButton>(w, add));
            auto* table = child<QComboBox>(w, QStringLiteral("cmbPoNo"));
            table->lineEdit()->clear();
            QTest::keyClicks(table->lineEdit(), QStringLiteral("T1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::settle();
            test::messages().clear();
        } else if (!add.isEmpty()) {
            click_add(w, add);
        }
        if (box == QLatin1String("cmbBillNo(0)")) {
            auto* party = child<QComboBox>(w, QStringLiteral("cmbCustomerName"));
            test::focus(party);
            party->setEditText(customer(1));
            test::focus(child<QComboBox>(w, box));
        }
        return child<QComboBox>(w, box);
    }

private slots:
    void initTestCase()
    {
        test::init_test_process();
        test::use_source_reports();
    }
    void init()
    {
        test::reset_database();
        test::sign_in();
        arrange();
        test::messages().clear();
    }
    void cleanup() { test::close_windows(); }

    void a_long_list_is_read_as_it_is_scrolled_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("add");  // the button that fills the list
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("kind");    // customers, items, bills
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");  // what the box shows then: the bills, orders and
                                                  // vouchers keep what is typed as typed
        QTest::newRow("bill") << "frmSales" << "cmdAdd" << "cmbCustName" << "CustomerTbl" << "customers" << "cust 24" << "CUST 24";
        QTest::newRow("table order") << "frmTable" << "cmdViewTable" << "cmbCustName" << "CustomerTbl" << "customers" << "CUST 2"
                                     << "CUST 2";
        QTest::newRow("ticket") << "FrmPurchaseOrder" << "cmdAdd" << "cmbCustName" << "CustomerTbl" << "customers" << "CUST 19"
                                << "CUST 19";
        QTest::newRow("receipt") << "frmReceipt" << "cmdAdd" << "cmbCustomerName" << "CustomerTbl" << "customers" << "CUST 25"
                                 << "CUST 25";
        QTest::newRow("customer-wise sales") << "FrmCustomerWiseSales" << "" << "cmbCustomerName" << "Sales_Header_Tbl"
                                             << "customers" << "CUST 2" << "CUST 200";
        QTest::newRow("product-wise report") << "frmCryProductWiseSales" << "" << "cmbProdName" << "CustomerProductList"
                                             << "items" << "item 23" << "ITEM 230";
        QTest::newRow("receipt's bill list") << "frmReceipt" << "cmdAdd" << "cmbBillNo(0)" << "Sales_Header_Tbl" << "bills"
                                             << "49" << "49";
    }
    void a_master_list_is_read_as_it_is_scrolled_data();
    void a_master_list_is_read_as_it_is_scrolled();

    void a_long_list_is_read_as_it_is_scrolled()
    {
        QFETCH(QString, window);
        QFETCH(QString, add);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QStringList whole;
        if (kind == QLatin1String("bills")) {
            whole << QStringLiteral("1");
            for (int doc = kMany + 1; doc <= 2 * kMany; ++doc)
                whole << QString::number(doc);
        } else {
            for (int i = 1; i <= kMany; ++i)
                whole << (kind == QLatin1String("items") ? item_name(i) : customer(i));
        }

        QComboBox* b = nullptr;
        {
            Unbounded whole_reads(table);
            b = fill(window, add, box);
            QCOMPARE(whole_reads.seen, QStringList());
        }
        QVERIFY2(b->count() < whole.size(), qPrintable(QString::number(b->count())));
        QCOMPARE(every_entry(b), whole);

        if (!add.isEmpty() && add != QLatin1String("cmdViewTable") && kind != QLatin1String("bills")) {
            // Add again: the box's first rows are read again, not the whole list.
            Unbounded whole_reads(table);
            click_add(test::open(window), add);
            QCOMPARE(whole_reads.seen, QStringList());
            QCOMPARE(every_entry(b), whole);
        }

        // Typing completes from the rows that begin with the text, read through the index, where
        // the window completes at all.
        Unbounded whole_reads(table);
        test::focus(b);
        b->lineEdit()->clear();
        test::type(b->lineEdit(), typed);
        QCOMPARE(b->currentText().toUpper(), completed);
        QCOMPARE(whole_reads.seen, QStringList());
        QCOMPARE(test::messages().texts(), QStringList());
    }
};

// The texts of a master list's first column, read to its end as a cashier holding End would.
QStringList every_entry(QTreeWidget* list)
{
    test::focus(list);
    for (int before = -1; before != list->topLevelItemCount();) {
        before = list->topLevelItemCount();
        QTest::keyClick(list, Qt::Key_End);
    }
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

void TestLongLists::a_master_list_is_read_as_it_is_scrolled_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("shown");  // the list's first column
    QTest::addColumn<QString>("order");  // the list's order
    QTest::addColumn<QString>("name");   // what a search matches, and its order
    QTest::addColumn<QString>("typed");
    QTest::newRow("customers") << "frmCustomer" << "CustomerTbl" << "CustName" << "CustName" << "CustName" << "CUST 2";
    QTest::newRow("item types") << "frmProductType" << "ProductTypeTbl" << "ProdType" << "ProdType" << "ProdType" << "TYPE 1";
    QTest::newRow("supplier products") << "FrmSupplierProduct" << "ProductTbl" << "ProdCode" << "ProdENum" << "ProdName"
                                       << "PART 1";
}

void TestLongLists::a_master_list_is_read_as_it_is_scrolled()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, shown);
    QFETCH(QString, order);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    auto column = [](const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        for (const QVariantList& r : test::rows(sql, params))
            out << r.value(0).toString();
        return out;
    };
    const QString key = test::db()->key_column(table);
    const QStringList whole = column(QStringLiteral("select %1 from %2 where CompanyCode = 'TOLO' order by %3, %4").arg(shown, table, order, key));
    QVERIFY(whole.size() > 200);

    QWidget* w = nullptr;
    {
        Unbounded whole_reads(table);
        w = test::open(window);
        QCOMPARE(whole_reads.seen, QStringList());
    }
    auto* list = child<QTreeWidget>(w, QStringLiteral("ListView1"));
    QVERIFY2(list->topLevelItemCount() < whole.size(), qPrintable(QString::number(list->topLevelItemCount())));
    QCOMPARE(every_entry(list), whole);

    // Each key of a search lists the names that begin with the text, read as they scroll.
    {
        Unbounded whole_reads(table);
        auto* search = child<QLineEdit>(w, QStringLiteral("txtSearch"));
        test::focus(search);
        test::type(search, typed);
        QCOMPARE(whole_reads.seen, QStringList());
    }
    const QStringList begins = every_entry(list);
    QVERIFY(!begins.isEmpty());
    QCOMPARE(begins, column(QStringLiteral("select %1 from %2 where CompanyCode = 'TOLO' and %3 like ? order by %3, %4")
                                .arg(shown, table, name, key),
                            {typed + QLatin1Char('%')}));

    // Add reads no list.
    Unbounded whole_reads(table);
    test::click(child<QPushButton>(w, QStringLiteral("cmdAdd")));
    QCOMPARE(whole_reads.seen, QStringList());
    QCOMPARE(test::messages().texts(), QStringList());
}

QTEST_MAIN(TestLongLists)
#include "test_long_lists.moc"
