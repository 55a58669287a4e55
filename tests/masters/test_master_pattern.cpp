// What the supplier, employee and customer windows share: each case runs on all three.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "masters_support.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/name_indexes.h"
#include "session/session.h"
#include "ui_driver.h"
#include "workstation.h"

using namespace orbisk;
using test::click_entry;
using test::list_texts;
using masters_test::mode_of;
using masters_test::kSearchStock;
using masters_test::search_cases;
using masters_test::SearchCase;
using test::child;

namespace {

// What differs between the three windows: the window's name, its table with the key and name
// columns, the boxes that show those two, and the word its messages are built from. The helpers of
// the test class put their SQL and widget lookups together from these fields, so a wrong entry
// shows up as a missing child or a failing query.
struct Master {
    const char* window;
    const char* table;
    const char* key;
    const char* name;
    const char* entry_box;
    const char* name_box;
    const char* word;
};
// The position in this array is the value of the "master" data column. The loops that make the
// data rows run to a fixed 3, so a fourth entry would not be tested until those loops are raised
// too.
const Master kMasters[] = {
    {"frmSupplier", "SupplierTbl", "SuppENum", "SuppName", "txtSuppENum", "txtSuppName", "Supplier"},
    {"frmEmployee", "EmployeeTbl", "EmpEnum", "EmpName", "txtEmpENum", "txtEmpName", "Employee"},
    {"frmCustomer", "CustomerTbl", "CustENum", "CustName", "txtCustENum", "txtCustName", "Customer"},
};

// fromLatin1 turns each byte into one character, so this is meant for plain ASCII such as the
// names in kMasters. Text with accents would come out wrong.
QString s(const char* t) { return QString::fromLatin1(t); }

}  // namespace

// Most cases run once for each entry of kMasters. init gives each run a fresh database and a
// signed-in user; the test calls fetch to set m, adds rows straight to the table, opens the window
// into w and drives it through its widgets. Results are checked in three places: the recorded
// messages, the boxes and mode of the window, and the table itself. cleanup then undoes refusals,
// open windows and dropped indexes, also after a failed check.
class TestMasterPattern : public QObject {
    Q_OBJECT

    const Master* m = nullptr;
    // cleanup closes the windows but leaves this pointer as it was, so a test has to open its own
    // window before it uses the accessors below.
    QWidget* w = nullptr;

    QString word() const { return s(m->word); }
    // The accessors look the widget up by name on each call and keep nothing, so they follow
    // whatever w and m are at that moment.
    QLineEdit* entry() { return child<QLineEdit>(w, s(m->entry_box)); }
    QLineEdit* name() { return child<QLineEdit>(w, s(m->name_box)); }
    QLineEdit* search() { return child<QLineEdit>(w, QStringLiteral("txtSearch")); }
    QTreeWidget* list() { return child<QTreeWidget>(w, QStringLiteral("ListView1")); }
    QPushButton* button(const char* n) { return child<QPushButton>(w, s(n)); }

    // Writes past the window, so the name is stored in the letter case given and none of the
    // window's checks apply. The return value serves as the row's key. TOLO is the company whose
    // rows the tests expect to see; rows given XYZ stand for another company and should stay out
    // of sight.
    qint64 add_row(const QString& name, const QString& company = QStringLiteral("TOLO"))
    {
        QStringList cols{s(m->name), QStringLiteral("CompanyCode")};
        QVariantList vals{name, company};
        // An employee row is given a designation as well, the same one that fill_required chooses
        // in the window.
        if (QLatin1String(m->table) == QLatin1String("EmployeeTbl")) {
            cols << QStringLiteral("EmpDesignation");
            vals << QStringLiteral("COOK");
        }
        return test::insert(s(m->table), cols, vals);
    }
    QVariant stored(const QString& column, qint64 key)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text;
        // the key is a value and is bound.
        return test::scalar(QStringLiteral("select %1 from %2 where %3 = ?").arg(column, s(m->table), s(m->key)), {key});
    }
    int count_named(const QString& n)
    {
        // There is no filter on CompanyCode, so rows of all companies count. A name held by both
        // TOLO and XYZ gives 2.
        return test::scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(s(m->table), s(m->name)), {n}).toInt();
    }
    // What a save needs besides the name.
    void fill_required()
    {
        // Only the employee window gets a designation chosen here. The other two are saved with
        // the name alone, so calling this for them does nothing.
        if (QLatin1String(m->window) == QLatin1String("frmEmployee"))
            test::choose(child<QComboBox>(w, QStringLiteral("cmbDesignation")), QStringLiteral("COOK"));
    }
    void open() { w = test::open_at_rest(s(m->window)); }

    // Qt Test finds the data of a test by the test's name with _data added, so each test that
    // needs just the three windows has a one-line function that calls this one.
    static void windows_data()
    {
        QTest::addColumn<int>("master");
        for (int i = 0; i < 3; ++i)
            QTest::newRow(kMasters[i].window) << i;
    }
    // Has to come before the helpers, as they read m. It works from any function called by the
    // test, because QFETCH reads the data row that is running; that row must have an int column
    // "master".
    void fetch()
    {
        QFETCH(int, master);
        m = &kMasters[master];
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // Qt Test runs this before each data row, not just once per function, so no row sees what an
    // earlier one stored.
    void init()
    {
        test::reset_database();
        test::sign_in();
    }
    void cleanup()
    {
        // Refusals set by test::refuse are lifted here and not at the end of the tests, because a
        // failed check returns from the test at once while cleanup still runs.
        test::allow_all();
        test::close_windows();
        name_indexes::make_missing(test::db());  // an index a test dropped is there again
    }

    // ------------------------------------------------------------------ two workstations

    void two_workstations_saving_one_new_name_store_it_once_data() { windows_data(); }
    // One window is in this process and the other is driven by commands to a second workstation.
    // run sends a command and returns its answer; send leaves the answer to be fetched later with
    // answer, which is what lets the two saves overlap.
    void two_workstations_saving_one_new_name_store_it_once()
    {
        fetch();
        test::Workstation o;
        QVERIFY(o.started());
        const QString win = s(m->window);
        o.run({QStringLiteral("open"), win});
        open();
        const QString exists = word() + QStringLiteral(" Name already exits");
        // Timing decides who wins a round, so the race is run eight times, each with a name not
        // used before. Both windows have to be back in browse at the end of a round for the next
        // Add to work.
        for (int round = 0; round < 8; ++round) {
            const QString n = QStringLiteral("NEW NAME %1").arg(round);
            o.run({QStringLiteral("click"), win, QStringLiteral("cmdAdd")});
            // The other side types "new name 3" where this side types "NEW NAME 3", so the race
            // also covers names that differ only in letter case.
            o.run({QStringLiteral("type"), win, s(m->name_box), n.toLower()});
            if (QLatin1String(m->window) == QLatin1String("frmEmployee"))
                o.run({QStringLiteral("choose"), win, QStringLiteral("cmbDesignation"), QStringLiteral("COOK")});
            test::click(button("cmdAdd"));
            test::type(name(), n);
            fill_required();
            // Messages from opening or adding must not be taken for the outcome of the save.
            test::messages().clear();
            // Both press Save at once.
            o.send({QStringLiteral("click"), win, QStringLiteral("cmdSave")});
            test::click(button("cmdSave"));
            // Fetched only after the local click has returned. Had the other Save been sent with
            // run, it would have been finished before the local one began, and there would be no
            // race.
            const QStringList theirs = test::Workstation::messages_of(o.answer());
            const QStringList mine = test::messages().texts();
            // Names are stored in capitals, so the search for the capital form finds the row
            // whichever side stored it.
            QCOMPARE(count_named(n), 1);
            const QString added = word() + QStringLiteral(" added succussfully");
            // Exactly one side may report the name as added and the other must report it as taken.
            // Two successes, two refusals or an extra message on either side fail the round.
            QVERIFY2((mine == QStringList{added} && theirs == QStringList{exists}) ||
                         (theirs == QStringList{added} && mine == QStringList{exists}),
                     qPrintable((mine + theirs).join(QStringLiteral(" | "))));
            // The one refused stays in adding with the name typed; both go back to browse.
            if (mode_of(w) == QLatin1String("adding")) {
                QCOMPARE(name()->text(), n);
                test::click(button("cmdCancel"));
            } else {
                // The refused window still holds the small letters that were typed: the change to
                // capitals does not show in the box when a save is refused.
                QCOMPARE(test::Workstation::value_of(o.run({QStringLiteral("text"), win, s(m->name_box)})), n.toLower());
                o.run({QStringLiteral("click"), win, QStringLiteral("cmdCancel")});
            }
        }
    }

    // The database itself keeps each master's name once, letter case ignored: the last
    // word, whatever two workstations send at the same moment.
    void the_database_keeps_each_name_once_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("first");
        QTest::addColumn<QVariantList>("second");
        QTest::addColumn<bool>("refused");
        // The data row is named after the second record, since that is the one that differs
        // between cases on one table, as in "CustomerProductList XYZ DOSA". The first two values
        // must therefore tell the rows of a table apart.
        auto row = [](const char* table, const QStringList& cols, QVariantList a, QVariantList b, bool refused) {
            QTest::addRow("%s %s %s", table, qPrintable(b.value(0).toString()), qPrintable(b.value(1).toString()))
                << s(table) << cols << a << b << refused;
        };
        const QStringList cust{"CompanyCode", "CustName"}, supp{"CompanyCode", "SuppName"}, emp{"CompanyCode", "EmpName"};
        const QStringList item{"CompanyCode", "ProdName", "ProdCode"}, type{"CompanyCode", "ProdType"},
            table{"CompanyCode", "TableName"};
        row("CustomerTbl", cust, {"TOLO", "ASHA"}, {"TOLO", "asha"}, true);
        // Names are kept once per company, so the same name under another company is accepted.
        row("CustomerTbl", cust, {"TOLO", "ASHA"}, {"XYZ", "ASHA"}, false);
        row("SupplierTbl", supp, {"TOLO", "RAJ TRADERS"}, {"TOLO", "Raj Traders"}, true);
        row("EmployeeTbl", emp, {"TOLO", "MEENA"}, {"TOLO", "MEENA"}, true);
        row("CustomerProductList", item, {"TOLO", "IDLI", "M1"}, {"TOLO", "idli", "M2"}, true);
        // An item's code follows another rule than its name: "m1" clashes with "M1" although both
        // the company and the name differ. The row after this one shows that the name alone may
        // repeat in another company.
        row("CustomerProductList", item, {"TOLO", "IDLI", "M1"}, {"XYZ", "DOSA", "m1"}, true);
        row("CustomerProductList", item, {"TOLO", "IDLI", "M1"}, {"XYZ", "IDLI", "M2"}, false);
        row("ProductTypeTbl", type, {"TOLO", "SNACKS"}, {"TOLO", "Snacks"}, true);
        row("tableTbl", table, {"TOLO", "T1"}, {"TOLO", "t1"}, true);
        const QStringList user{"CompanyCode", "UserName", "Password", "UserType"};
        // A different password and user type do not make the user a different one; company and
        // user name decide.
        row("UserTable", user, {"TOLO", "ravi", "pw1", "User"}, {"TOLO", "RAVI", "pw2", "Admin"}, true);
        row("UserTable", user, {"TOLO", "ravi", "pw1", "User"}, {"XYZ", "ravi", "pw1", "User"}, false);
    }
    void the_database_keeps_each_name_once()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, first);
        QFETCH(QVariantList, second);
        QFETCH(bool, refused);
        // Outside the try block on purpose: if the first record is rejected, the case is not set
        // up and the test must fail.
        test::insert(table, columns, first);
        bool duplicate = false;
        try {
            test::insert(table, columns, second);
        } catch (const data::DbError& e) {
            // Only the Duplicate kind counts as the expected refusal. Any other database error
            // leaves the flag false.
            duplicate = e.kind() == data::DbError::Kind::Duplicate;
        }
        QCOMPARE(duplicate, refused);
        // This catches what the flag cannot. Where the second record should be accepted and fails
        // for some other reason, duplicate is false as expected, but the table holds 1 row and not
        // 2.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), refused ? 1 : 2);
    }

    // A database that holds a name twice (made before the names were kept once) works on
    // without that name's index, which is made once the rows are merged.
    void a_name_held_twice_leaves_its_index_out_until_merged_data() { windows_data(); }
    void a_name_held_twice_leaves_its_index_out_until_merged()
    {
        fetch();
        // For the customer window this gives ux_CustomerTbl_Company_CustName. It has to agree with
        // the name that name_indexes uses.
        const QString index = QStringLiteral("ux_%1_Company_%2").arg(s(m->table), s(m->name));
        QVERIFY(test::db()->has_object(index));
        // With the index in place the second insert below, "asha" after "ASHA", would be rejected
        // and the state under test could not be built.
        test::execute(QStringLiteral("drop index ") + index);
        add_row(QStringLiteral("ASHA"));
        const qint64 second = add_row(QStringLiteral("asha"));
        // What is written about the index left out (to standard error and to the log) never
        // names the name held twice, one entry a line.
        const QString log_path = data::log_file_path();
        // The log may already hold entries from earlier tests, so only what is appended after this
        // point is read. QFileInfo gives size 0 for a file that does not exist yet, in which case
        // the whole log is read.
        const qint64 log_before = QFileInfo(log_path).size();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("asha"), QRegularExpression::CaseInsensitiveOption));
        // The pattern matches a real line break as well as one written out as a backslash followed
        // by r or n.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[\\r\\n]|\\\\[rn]")));
        // The text after the colon is left open, since the reason depends on the database. Qt Test
        // fails the case if no such warning appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^the unique index %1 was not made: ").arg(index)));
        const QStringList not_made = name_indexes::make_missing(test::db());
        // make_missing returns the names of the indexes it could not make. Just this one may be in
        // the list, so the other indexes are unaffected.
        QCOMPARE(not_made, QStringList{index});
        QVERIFY(!test::db()->has_object(index));
        QFile log(log_path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(std::max<qint64>(log_before, 0));
        const QStringList logged = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& entry : logged) {
            QVERIFY2(!entry.contains(QLatin1String("asha"), Qt::CaseInsensitive), qPrintable(entry));
            QVERIFY2(!entry.contains(QLatin1Char('\n')), qPrintable(entry));
        }
        // The window works as before, and its own test still refuses the name.
        open();
        // Both spellings are listed: opening the window does not merge or hide the double.
        QCOMPARE(list_texts(list()).size(), 2);
        test::click(button("cmdAdd"));
        // Spelled unlike either stored row, so the refusal has to come from a comparison that
        // ignores letter case. The index is missing at this point and cannot be what refuses it.
        test::type(name(), QStringLiteral("Asha"));
        fill_required();
        test::messages().clear();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Name already exits")});
        // A refused save leaves the window in adding, so it is cancelled before Add is clicked
        // again.
        test::click(button("cmdCancel"));
        test::click(button("cmdAdd"));
        test::type(name(), QStringLiteral("BHARAT"));
        fill_required();
        test::messages().clear();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" added succussfully")});
        // Merged (the second row removed), the index is made.
        test::execute(QStringLiteral("delete from %1 where %2 = ?").arg(s(m->table), s(m->key)), {second});
        // An empty list means that no index had to be left out.
        QCOMPARE(name_indexes::make_missing(test::db()), QStringList{});
        QVERIFY(test::db()->has_object(index));
    }

    void opening_lists_the_company_and_shows_the_newest_data() { windows_data(); }
    void opening_lists_the_company_and_shows_the_newest()
    {
        fetch();
        add_row(QStringLiteral("ALPHA"));
        // The XYZ rows are placed between and after the TOLO rows. A window that took the highest
        // key of the whole table would show LATER and not GAMMA.
        add_row(QStringLiteral("OTHERS"), QStringLiteral("XYZ"));
        const qint64 newest = add_row(QStringLiteral("GAMMA"));
        add_row(QStringLiteral("LATER"), QStringLiteral("XYZ"));
        open();
        QStringList names = list_texts(list());
        // Sorted because the order of the list is not what this test is about.
        names.sort();
        QCOMPARE(names, (QStringList{"ALPHA", "GAMMA"}));
        QCOMPARE(entry()->text(), QString::number(newest));
        QCOMPARE(name()->text(), QStringLiteral("GAMMA"));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        QVERIFY(!name()->isEnabled());
        QVERIFY(!entry()->isEnabled());
        QVERIFY(!button("cmdClose")->isHidden());
        QVERIFY(!button("cmdSearch")->isHidden());
    }

    void opening_without_rows_data() { windows_data(); }
    void opening_without_rows()
    {
        fetch();
        // The table is not empty, so the message has to come from looking at the signed-in
        // company's rows alone.
        add_row(QStringLiteral("ELSEWHERE"), QStringLiteral("XYZ"));
        // Uses test::open directly where the other tests go through open(), because here the
        // message raised while the window loads is the thing to check.
        w = test::open(s(m->window));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Not Found")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(list()->topLevelItemCount(), 0);
        QVERIFY(entry()->text().isEmpty());
        QVERIFY(name()->text().isEmpty());
        test::messages().clear();
        // With no row on show, neither button may change the mode, and Delete must not get as far
        // as its question. The texts are compared exactly, the double blank included.
        test::click(button("cmdEdit"));
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().texts(), (QStringList{"Select Data  To Edit", "Select Data  To Delete"}));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void add_stores_the_name_in_capitals_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s small letters", kMasters[i].window) << i << "veg shop" << "VEG SHOP";
            // A name made of blanks is accepted and stored as typed. Only a truly empty box is
            // refused, which save_refusals checks.
            QTest::addRow("%s blanks only", kMasters[i].window) << i << "   " << "   ";
        }
    }
    void add_stores_the_name_in_capitals()
    {
        fetch();
        QFETCH(QString, typed);
        // This local variable hides the member function of the same name, so the test reads the
        // table with a query of its own.
        QFETCH(QString, stored);
        add_row(QStringLiteral("FIRST"));
        add_row(QStringLiteral("OTHER"), QStringLiteral("XYZ"));
        open();
        test::click(button("cmdAdd"));
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
        QVERIFY(name()->hasFocus());
        QVERIFY(entry()->text().isEmpty());
        QVERIFY(name()->text().isEmpty());
        test::type(name(), typed);
        fill_required();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" added succussfully")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // Ordered by key, rows[0] is FIRST and rows[1] the row just saved. The filter keeps the
        // XYZ row out, which makes the expected size 2.
        const auto rows = test::rows(QStringLiteral("select %1, %2 from %3 where CompanyCode = 'TOLO' order by %1")
                                         .arg(s(m->key), s(m->name), s(m->table)));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1][1].toString(), stored);
        // The window shows the row just added, in browse, and lists it.
        QCOMPARE(entry()->text(), rows[1][0].toString());
        QCOMPARE(name()->text(), stored);
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        QVERIFY(!name()->isEnabled());
        QVERIFY(list_texts(list()).contains(stored));
    }

    void save_refusals_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // "" : accepted
        for (int i = 0; i < 3; ++i) {
            const QString exists = s(kMasters[i].word) + QStringLiteral(" Name already exits");
            QTest::addRow("%s empty name", kMasters[i].window) << i << "ACME" << "TOLO" << "" << s(kMasters[i].word) + " Name Can't Be Blank";
            QTest::addRow("%s same name", kMasters[i].window) << i << "ACME" << "TOLO" << "ACME" << exists;
            QTest::addRow("%s other letter case", kMasters[i].window) << i << "ACME" << "TOLO" << "acme" << exists;
            // The comparison must fold letters outside ASCII too. A database function that folds
            // only A to Z would let "café" through beside "CAFÉ".
            QTest::addRow("%s other case beyond ASCII", kMasters[i].window) << i << "CAFÉ" << "TOLO" << "café" << exists;
            // The empty message marks the one case per window where the save has to succeed.
            QTest::addRow("%s other company's name", kMasters[i].window) << i << "ACME" << "XYZ" << "acme" << "";
        }
    }
    void save_refusals()
    {
        fetch();
        QFETCH(QString, existing);
        QFETCH(QString, company);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        add_row(existing, company);
        open();
        test::click(button("cmdAdd"));
        masters_test::type_text(name(), typed);
        fill_required();
        test::click(button("cmdSave"));
        if (message.isEmpty()) {
            QCOMPARE(test::messages().last(), word() + QStringLiteral(" added succussfully"));
            // "acme" is stored as "ACME", and count_named looks across companies: one row in XYZ
            // plus the new one in TOLO makes 2.
            QCOMPARE(count_named(existing), 2);
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // Still 1, so the refused save stored nothing, not even under the capital form of what was
        // typed.
        QCOMPARE(count_named(existing), 1);
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
        // The box keeps the letter case that was typed; a refusal must not rewrite it.
        QCOMPARE(name()->text(), typed);
        if (typed.isEmpty())
            QVERIFY(name()->hasFocus());
    }

    void update_rewrites_the_row_and_shows_the_newest_data() { windows_data(); }
    void update_rewrites_the_row_and_shows_the_newest()
    {
        fetch();
        const qint64 older = add_row(QStringLiteral("OLDER"));
        const qint64 newest = add_row(QStringLiteral("NEWEST"));
        // Has the highest key in the table but belongs to XYZ, so the window must not land on it
        // after the update.
        add_row(QStringLiteral("NEWEST"), QStringLiteral("XYZ"));
        open();
        // The row that is edited must not be the newest one. Otherwise the check that the window
        // moves to the newest row after the update would prove nothing.
        click_entry(list(), QStringLiteral("OLDER"));
        QCOMPARE(entry()->text(), QString::number(older));
        test::click(button("cmdEdit"));
        QCOMPARE(mode_of(w), QStringLiteral("editing"));
        QVERIFY(name()->isEnabled());
        // The name another company's row has is free here.
        test::retype(name(), QStringLiteral("elsewhere"));
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" updated succussfully")});
        QCOMPARE(stored(s(m->name), older).toString(), QStringLiteral("ELSEWHERE"));
        // The company is read back as well, since an update that rewrote the whole row could lose
        // or change it.
        QCOMPARE(stored(QStringLiteral("CompanyCode"), older).toString(), QStringLiteral("TOLO"));
        QCOMPARE(entry()->text(), QString::number(newest));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        // The list is filled again after the update and shows the new name once, not beside a
        // leftover entry.
        QCOMPARE(list_texts(list()).count(QStringLiteral("ELSEWHERE")), 1);
    }

    void update_refuses_a_name_another_row_has_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        for (int i = 0; i < 3; ++i) {
            const char* n = kMasters[i].window;
            QTest::addRow("%s another row's name", n) << i << "CEDAR" << true;
            QTest::addRow("%s in small letters", n) << i << "cedar" << true;
            QTest::addRow("%s its own name", n) << i << "OAK" << false;
            // Typing "oak" on the row OAK gives the row's own name again. The check has to leave
            // out the row being edited, or no record could be updated without renaming it.
            QTest::addRow("%s its own name in small letters", n) << i << "oak" << false;
            QTest::addRow("%s another company's name", n) << i << "ELM" << false;
            QTest::addRow("%s a free name", n) << i << "PINE" << false;
        }
    }
    void update_refuses_a_name_another_row_has()
    {
        fetch();
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        const qint64 cedar = add_row(QStringLiteral("CEDAR"));
        add_row(QStringLiteral("ELM"), QStringLiteral("XYZ"));
        // Added last among the TOLO rows, so it is the one on show after opening and needs no pick
        // from the list.
        const qint64 oak = add_row(QStringLiteral("OAK"));
        open();
        QCOMPARE(entry()->text(), QString::number(oak));
        test::click(button("cmdEdit"));
        test::retype(name(), typed);
        test::click(button("cmdUpdate"));
        if (refused) {
            // Save's own message; the window stays in editing with what was typed.
            QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Name already exits")});
            QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
            QCOMPARE(mode_of(w), QStringLiteral("editing"));
            QCOMPARE(name()->text(), typed);
            QCOMPARE(entry()->text(), QString::number(oak));
            QCOMPARE(stored(s(m->name), oak).toString(), QStringLiteral("OAK"));
            // The row that owns the name is checked too, in case the update hit the wrong record.
            QCOMPARE(stored(s(m->name), cedar).toString(), QStringLiteral("CEDAR"));
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" updated succussfully")});
        // Holds for the accepted cases alike: "oak" gives "OAK", while "ELM" and "PINE" are in
        // capitals already.
        QCOMPARE(stored(s(m->name), oak).toString(), typed.toUpper());
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void update_failures_keep_what_was_typed_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("how");
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s refused", kMasters[i].window) << i << "refused";
            QTest::addRow("%s row gone", kMasters[i].window) << i << "gone";
        }
    }
    void update_failures_keep_what_was_typed()
    {
        fetch();
        QFETCH(QString, how);
        add_row(QStringLiteral("OLDER"));
        const qint64 key = add_row(QStringLiteral("SHOWN"));
        open();
        test::click(button("cmdEdit"));
        test::retype(name(), QStringLiteral("CHANGED"));
        // Two ways for an update to fail. In the first the database is made to reject it; in the
        // second the row is deleted behind the window's back, so the update raises no error and
        // simply finds no row to change.
        if (how == QLatin1String("refused"))
            test::refuse(s(m->table), QStringLiteral("update"));
        else
            test::execute(QStringLiteral("delete from %1 where %2 = ?").arg(s(m->table), s(m->key)), {key});
        test::click(button("cmdUpdate"));
        if (how == QLatin1String("refused")) {
            // A rejected update shows this short text without an icon, and the stored name stays
            // SHOWN.
            QCOMPARE(test::messages().texts(), QStringList{"uk"});
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
            QCOMPARE(stored(s(m->name), key).toString(), QStringLiteral("SHOWN"));
        } else {
            // The window has to notice that no row was changed; reporting success here would lose
            // the edit silently. The count shows that it did not add a new row instead.
            QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Not Found")});
            QCOMPARE(count_named(QStringLiteral("CHANGED")), 0);
        }
        // After either failure the mode, the typed name and the entry number are still there, so
        // the user can try again or cancel.
        QCOMPARE(mode_of(w), QStringLiteral("editing"));
        QCOMPARE(name()->text(), QStringLiteral("CHANGED"));
        QCOMPARE(entry()->text(), QString::number(key));
    }

    void update_without_a_row_on_show_data() { windows_data(); }
    void update_without_a_row_on_show()
    {
        fetch();
        add_row(QStringLiteral("ONLY"));
        open();
        test::click(button("cmdEdit"));
        // A search that finds nothing while editing empties the boxes.
        test::type(search(), QStringLiteral("ZZZ"));
        // Moving the focus out of the search box is what runs the search and fills or empties the
        // boxes.
        test::focus(name());
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Not Found")});
        QVERIFY(entry()->text().isEmpty());
        // The name and, for employees, the designation are filled in so that the empty entry
        // number is the only thing left to refuse.
        test::type(name(), QStringLiteral("X"));
        fill_required();
        test::messages().clear();
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Entry Number Can't Be Blank")});
        QCOMPARE(mode_of(w), QStringLiteral("editing"));
        // An update without a key must not reach the table, so the one row still has its name.
        QCOMPARE(count_named(QStringLiteral("ONLY")), 1);
    }

    void delete_row_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("how");  // yes, no, refused, last
        for (int i = 0; i < 3; ++i)
            for (const char* how : {"yes", "no", "refused", "last"})
                QTest::addRow("%s %s", kMasters[i].window, how) << i << s(how);
    }
    void delete_row()
    {
        fetch();
        QFETCH(QString, how);
        const bool last = how == QLatin1String("last");
        // In the "last" case NEWEST is the only row. The 0 is a filler, as target takes newest in
        // that case.
        const qint64 older = last ? 0 : add_row(QStringLiteral("OLDER"));
        const qint64 newest = add_row(QStringLiteral("NEWEST"));
        open();
        if (!last)
            click_entry(list(), QStringLiteral("OLDER"));
        const qint64 target = last ? newest : older;
        QCOMPARE(entry()->text(), QString::number(target));
        // Set after the rows are in place and before the click. The question is still answered
        // with yes, so the delete is tried and rejected.
        if (how == QLatin1String("refused"))
            test::refuse(s(m->table), QStringLiteral("delete"));
        // The answer has to be set before the click, because the question comes up while the click
        // is being handled.
        test::messages().answer(how != QLatin1String("no"));
        test::click(button("cmdDelete"));
        const QString ask = QStringLiteral("Are you sure  you want to delete ") + word() + QLatin1Char(' ');
        // The double blank and the blank at the end are part of the text.
        QCOMPARE(test::messages().seen.first().text, ask);
        QCOMPARE(test::messages().seen.first().icon, ui::Icon::Question);
        QVERIFY(test::messages().seen.first().question);
        const bool gone = how == QLatin1String("yes") || last;
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(s(m->table), s(m->key)), {target}).toInt(),
                 gone ? 0 : 1);
        // The list is built in the order the messages appear. For "last" it is the question, the
        // deletion message and then Not Found from the refill; for "no" it is the question alone.
        QStringList expected{ask};
        if (gone)
            expected << QStringLiteral(" Data deleted successfully");
        if (how == QLatin1String("refused"))
            expected << QStringLiteral("Transaction Already Exist");
        if (last)
            expected << word() + QStringLiteral(" Not Found");
        QCOMPARE(test::messages().texts(), expected);
        if (how == QLatin1String("refused"))
            QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // Whatever happened: the list refilled and the newest row on show.
        QCOMPARE(entry()->text(), last ? QString() : QString::number(newest));
        // Of two rows, "yes" leaves 1 while "no" and "refused" leave 2; "last" starts with one row
        // and ends with 0.
        QCOMPARE(list()->topLevelItemCount(), last ? 0 : (gone ? 1 : 2));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
    }

    void search_as_you_type_and_on_leaving_data() { windows_data(); }
    void search_as_you_type_and_on_leaving()
    {
        fetch();
        const qint64 ace = add_row(QStringLiteral("ACE"));
        const qint64 able = add_row(QStringLiteral("ABLE"));
        add_row(QStringLiteral("BAKER"));
        add_row(QStringLiteral("ABBOT"), QStringLiteral("XYZ"));
        open();
        // Small letters find names in capitals, and only from the start of the name: BAKER
        // contains an A but is not listed. ABBOT would match but belongs to XYZ.
        test::type(search(), QStringLiteral("a"));
        QStringList names = list_texts(list());
        names.sort();
        QCOMPARE(names, (QStringList{"ABLE", "ACE"}));
        // test::type adds to what is in the box, so the search text is now "ac".
        test::type(search(), QStringLiteral("c"));
        QCOMPARE(list_texts(list()), QStringList{"ACE"});
        // The list follows each key typed, but the boxes change only when the focus leaves the
        // search box.
        test::focus(button("cmdAdd"));
        QCOMPARE(entry()->text(), QString::number(ace));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        // Leaving an empty search box shows the company's first row in name order.
        test::click(button("cmdSearch"));
        QVERIFY(search()->hasFocus());
        QVERIFY(search()->text().isEmpty());
        QCOMPARE(list()->topLevelItemCount(), 3);
        test::focus(button("cmdAdd"));
        // ABLE is first by name though ACE has the lower key and BAKER is the newest, so this
        // tells name order from both key orders.
        QCOMPARE(entry()->text(), QString::number(able));
        QVERIFY(test::messages().seen.isEmpty());
        // Nothing matches: the message, every box empty, the whole list again.
        test::type(search(), QStringLiteral("q"));
        // Typing alone gives an empty list and no message; the message comes on leaving, and the
        // list is then filled again.
        QCOMPARE(list()->topLevelItemCount(), 0);
        test::focus(button("cmdAdd"));
        QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Not Found")});
        QVERIFY(entry()->text().isEmpty());
        QVERIFY(name()->text().isEmpty());
        QVERIFY(search()->text().isEmpty());
        QCOMPARE(list()->topLevelItemCount(), 3);
    }

    void search_texts_match_themselves_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // The cases and the stock of names come from shared lists, so each window is held to the
        // same rules about what a typed text matches.
        for (int i = 0; i < 3; ++i)
            for (const SearchCase& c : search_cases())
                QTest::addRow("%s %s", kMasters[i].window, c.tag) << i << QString::fromLatin1(c.typed) << c.found;
    }
    void search_texts_match_themselves()
    {
        fetch();
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        for (const char* n : kSearchStock)
            add_row(QString::fromLatin1(n));
        // A name from another company; it must not turn up for any of the typed texts.
        add_row(QStringLiteral("A_C ELSEWHERE"), QStringLiteral("XYZ"));
        open();
        test::type(search(), typed);
        QStringList names = list_texts(list());
        names.sort();
        // The names from the list were sorted first, so the expected list of a case has to be in
        // sorted order too.
        QCOMPARE(names, found);
        // Leaving the search box shows the match, or says that there is none.
        test::focus(button("cmdAdd"));
        if (found.isEmpty()) {
            QCOMPARE(test::messages().texts(), QStringList{word() + QStringLiteral(" Not Found")});
            QVERIFY(name()->text().isEmpty());
        } else {
            QVERIFY(test::messages().seen.isEmpty());
            // Several names may match, and which of them is shown is left open here; it only has
            // to be one of them.
            QVERIFY2(found.contains(name()->text()), qPrintable(name()->text()));
        }
    }

    void down_and_backspace_move_between_box_and_list_data() { windows_data(); }
    void down_and_backspace_move_between_box_and_list()
    {
        fetch();
        // Added before ACE, so ACE is on show after opening. That BAKER appears later is then the
        // work of the search and the Down key.
        const qint64 baker = add_row(QStringLiteral("BAKER"));
        add_row(QStringLiteral("ACE"));
        open();
        test::type(search(), QStringLiteral("B"));
        test::press(search(), Qt::Key_Down);
        QVERIFY(list()->hasFocus());
        QCOMPARE(entry()->text(), QString::number(baker));
        test::press(list(), Qt::Key_Backspace);
        QVERIFY(search()->hasFocus());
    }

    void search_while_adding_or_editing_keeps_the_mode_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("start");
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("%s adding", kMasters[i].window) << i << "cmdAdd";
            QTest::addRow("%s editing", kMasters[i].window) << i << "cmdEdit";
        }
    }
    void search_while_adding_or_editing_keeps_the_mode()
    {
        fetch();
        QFETCH(QString, start);
        const qint64 baker = add_row(QStringLiteral("BAKER"));
        const qint64 ace = add_row(QStringLiteral("ACE"));
        open();
        // The temporary byte array lives until the whole statement is finished, so the pointer is
        // still valid while button looks up the name.
        test::click(button(start.toLatin1().constData()));
        const QString before = mode_of(w);
        // This text is there to be overwritten. The search puts BAKER into the boxes, and the
        // checks at the end show that the lost text was not stored under either key.
        test::retype(name(), QStringLiteral("ACE CHANGED"));
        test::type(search(), QStringLiteral("BA"));
        test::focus(name());
        // The boxes hold BAKER now, and the window is still adding or editing.
        QCOMPARE(entry()->text(), QString::number(baker));
        QCOMPARE(name()->text(), QStringLiteral("BAKER"));
        QCOMPARE(mode_of(w), before);
        // The box stays open for input, so the mode is real and not just the name that mode_of
        // reports.
        QVERIFY(name()->isEnabled());
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(stored(s(m->name), ace).toString(), QStringLiteral("ACE"));
        QCOMPARE(stored(s(m->name), baker).toString(), QStringLiteral("BAKER"));
    }

    void list_pick_selects_by_key_data() { windows_data(); }
    void list_pick_selects_by_key()
    {
        fetch();
        // "A1C" also matches the pattern "A_C", and comes first in key and in name order.
        const qint64 other = add_row(QStringLiteral("A1C"));
        const qint64 pattern = add_row(QStringLiteral("A_C"));
        add_row(QStringLiteral("ZED"));
        open();
        click_entry(list(), QStringLiteral("A_C"));
        // In an SQL like pattern the underscore stands for any one character. A pick that looked
        // its row up by such a pattern could show A1C here; the key of the picked entry must
        // decide.
        QCOMPARE(entry()->text(), QString::number(pattern));
        QCOMPARE(name()->text(), QStringLiteral("A_C"));
        click_entry(list(), QStringLiteral("A1C"));
        QCOMPARE(entry()->text(), QString::number(other));
    }

    void list_pick_while_adding_drops_the_input_data() { windows_data(); }
    void list_pick_while_adding_drops_the_input()
    {
        fetch();
        const qint64 ace = add_row(QStringLiteral("ACE"));
        add_row(QStringLiteral("BAKER"));
        open();
        test::click(button("cmdAdd"));
        test::type(name(), QStringLiteral("NEW ONE"));
        // Picking a row takes the window out of adding without asking, and the typed name is
        // dropped.
        click_entry(list(), QStringLiteral("ACE"));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        QCOMPARE(entry()->text(), QString::number(ace));
        QCOMPARE(name()->text(), QStringLiteral("ACE"));
        QVERIFY(!name()->isEnabled());
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(count_named(QStringLiteral("NEW ONE")), 0);
    }

    void cancel_and_add_data() { windows_data(); }
    void cancel_and_add()
    {
        fetch();
        const qint64 older = add_row(QStringLiteral("OLDER"));
        const qint64 newest = add_row(QStringLiteral("NEWEST"));
        open();
        click_entry(list(), QStringLiteral("OLDER"));
        test::click(button("cmdEdit"));
        test::retype(name(), QStringLiteral("EDITED"));
        test::click(button("cmdCancel"));
        // Cancel goes to the newest row, not back to OLDER, which was being edited.
        QCOMPARE(entry()->text(), QString::number(newest));
        QCOMPARE(stored(s(m->name), older).toString(), QStringLiteral("OLDER"));
        QCOMPARE(mode_of(w), QStringLiteral("browse"));
        // Add empties the search box, so the whole list shows again.
        test::type(search(), QStringLiteral("OL"));
        // Only OLDER starts with "OL", so the list is narrowed before Add is clicked and its
        // refill can be seen.
        QCOMPARE(list()->topLevelItemCount(), 1);
        test::click(button("cmdAdd"));
        QVERIFY(search()->text().isEmpty());
        QCOMPARE(list()->topLevelItemCount(), 2);
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
    }

    void close_unloads_without_a_question_data() { windows_data(); }
    void close_unloads_without_a_question()
    {
        fetch();
        add_row(QStringLiteral("ONE"));
        open();
        test::click(button("cmdAdd"));
        test::type(name(), QStringLiteral("TYPED"));
        // QPointer turns null when the widget is deleted, which tells a window that was destroyed
        // from one that is only hidden. After the click w points to a deleted widget, so nothing
        // below goes through the accessors.
        QPointer<QWidget> guard(w);
        test::click(button("cmdClose"));
        QVERIFY(guard.isNull());
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(count_named(QStringLiteral("TYPED")), 0);
    }

    void leaving_for_another_window_or_closing_runs_no_search()
    {
        // This test has no data rows, so m would still point to the entry of an earlier test. It
        // is cleared, and the helpers that read it are not used here.
        m = nullptr;
        auto* main = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        test::trigger(child<QAction>(main, QStringLiteral("mnuSupplier")));
        QWidget* supplier = ui::loaded_window(QStringLiteral("frmSupplier"));
        test::messages().clear();
        // Left unfinished on purpose: if moving to another window counted as leaving the box, this
        // search would run and find nothing.
        test::type(child<QLineEdit>(supplier, QStringLiteral("txtSearch")), QStringLiteral("zz"));
        test::trigger(child<QAction>(main, QStringLiteral("mnuCustomer")));
        QWidget* customer = ui::loaded_window(QStringLiteral("frmCustomer"));
        test::focus(child<QLineEdit>(customer, QStringLiteral("txtSearch")));
        // A search run by the supplier window would have added "Supplier Not Found" to this list.
        QCOMPARE(test::messages().texts(), QStringList{"Customer Not Found"});  // its own load
        test::messages().clear();
        test::type(child<QLineEdit>(customer, QStringLiteral("txtSearch")), QStringLiteral("zz"));
        // Closes the frame around the window and not the window's own button, with search text
        // still in the box. Closing must not run that search either, so no message may follow.
        qobject_cast<QMdiSubWindow*>(customer->parentWidget())->close();
        test::settle();
        QVERIFY(!ui::loaded_window(QStringLiteral("frmCustomer")));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void windows_take_their_place_in_the_main_window()
    {
        m = nullptr;
        // The list's first entry is not the newest row.
        for (const char* t : {"SupplierTbl", "CustomerTbl"}) {
            const QString n = QString::fromLatin1(t) == QLatin1String("SupplierTbl") ? QStringLiteral("SuppName") : QStringLiteral("CustName");
            // AAA goes in first and ZZZ second, so the first name in the list and the newest row
            // differ. ZZZ in the name box below then shows that the newest row was chosen.
            test::insert(QString::fromLatin1(t), {n, QStringLiteral("CompanyCode")}, {QStringLiteral("AAA"), QStringLiteral("TOLO")});
            test::insert(QString::fromLatin1(t), {n, QStringLiteral("CompanyCode")}, {QStringLiteral("ZZZ"), QStringLiteral("TOLO")});
        }
        auto* main = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        main->showNormal();
        // Placed away from the screen's left edge so that main->x() can be told from 0, the
        // position expected of the customer window.
        main->setGeometry(40, 30, 1500, 1000);
        test::settle();
        test::trigger(child<QAction>(main, QStringLiteral("mnuSupplier")));
        test::trigger(child<QAction>(main, QStringLiteral("mnuCustomer")));
        test::trigger(child<QAction>(main, QStringLiteral("mnuEmployee")));
        QMdiArea* area = main->findChild<QMdiArea*>();
        const auto subs = area->subWindowList();
        QCOMPARE(subs.size(), 3);
        for (QMdiSubWindow* sub : subs) {
            const QString n = sub->widget()->objectName();
            // The customer window sits in the corner of the area; the other two take the main
            // window's own x as their left inside the area.
            const QPoint expected = n == QLatin1String("frmCustomer") ? QPoint(0, 0) : QPoint(main->x(), 0);
            QCOMPARE(sub->pos(), expected);
            QCOMPARE(sub->widget()->size(), QSize(ui::px(13590), ui::px(9345)));
            // No employee rows were added, so that window has no name to compare.
            if (n != QLatin1String("frmEmployee")) {
                const char* nameBox = n == QLatin1String("frmSupplier") ? "txtSuppName" : "txtCustName";
                QCOMPARE(child<QLineEdit>(sub->widget(), s(nameBox))->text(), QStringLiteral("ZZZ"));
            }
        }
        // The toolbar's buttons 2, 3 and 4 bring the same windows forward.
        for (int b : {2, 3, 4})
            test::trigger(child<QAction>(main, QStringLiteral("Toolbar2(%1)").arg(b)));
        // Still 3: the buttons bring the open windows forward and do not load second copies.
        QCOMPARE(area->subWindowList().size(), 3);
        // Button 4 was the last one triggered, so its window is the active one.
        QCOMPARE(area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmEmployee"));
        // The item master takes the main window's left too; its product list the corner.
        test::trigger(child<QAction>(main, QStringLiteral("mnuMenuItem")));
        QWidget* items = ui::loaded_window(QStringLiteral("frmCustomerProductList"));
        QVERIFY(items);
        // Position is read from the parent, the frame inside the area, while the size is that of
        // the window itself without the frame.
        QCOMPARE(items->parentWidget()->pos(), QPoint(main->x(), 0));
        QCOMPARE(items->size(), QSize(ui::px(14800), ui::px(9345)));
        test::click(child<QPushButton>(items, QStringLiteral("cmdList")));
        QWidget* products = ui::loaded_window(QStringLiteral("DialogViewProducts"));
        QVERIFY(products);
        QCOMPARE(products->parentWidget()->pos(), QPoint(0, 0));
    }
};

ORBISK_TEST_MAIN(TestMasterPattern)
#include "test_master_pattern.moc"
