// The single-list master windows (login users, item types, restaurant tables): one table
// of cases run on each of them — load, add, duplicates, update, delete, search and list.
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "masters_support.h"
#include "rows.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;
using masters_test::kSearchStock;
using masters_test::search_cases;
using masters_test::SearchCase;

namespace {

// One master window as the tests see it. table, key and name are pasted into SQL text as
// identifiers, and box is the object name of the name entry. caption, title, header and blank are
// compared letter for letter with the window title, Label16, the list header and the refusal of an
// empty name. The rows in members() are filled by position, so a new field goes at the end or into
// every row.
struct Member {
    QString window, table, key, name, box, caption, title, header, blank;
};

// Adding a row here runs the shared cases on one more window, but fill_rest(), add_row() and the
// menu test choose by window or table name and need a look as well.
const QList<Member>& members()
{
    // The list is built on the first call and stays for the whole run. TestSingleList::m keeps a
    // pointer to one of its elements, so the list must not become a temporary or be changed later.
    static const QList<Member> m{
        {"frmUserTbl", "UserTable", "EntryNo", "UserName", "txtUserName", "User Table", "Login User", "User Name",
         "User Name Can't Be Blank"},
        {"frmProductType", "ProductTypeTbl", "ProdTypeENum", "ProdType", "txtProdType", "Product Type",
         "Product Type", "Product Type", "Product Type Can't Be Blank"},
        {"frmTableName", "tableTbl", "TblEntryNo", "TableName", "txtTableName", "Tables", "Tables", "Table Name",
         "Table Name Can't Be Blank"},
    };
    return m;
}

// Returns a reference into members(), so its address may be kept. An unknown name throws, because
// there is no row that could stand in for it.
const Member& member(const QString& window)
{
    for (const Member& m : members())
        if (m.window == window)
            return m;
    throw std::runtime_error("no such member");
}

// Qt Test calls the slot named after a test plus _data first and then runs the test once for each
// row it made. The column name must be the same word that the test gives to QFETCH.
void add_member_rows()
{
    QTest::addColumn<QString>("window");
    for (const Member& m : members())
        QTest::newRow(qPrintable(m.window)) << m.window;
}

}  // namespace

// Each test picks its member into m, stores its rows with add_row(), and then opens the window
// into w. add_row(), stored() and max_key() need m alone; box(), button(), list() and what builds
// on them look inside w and need an open window.
class TestSingleList : public QObject {
    Q_OBJECT

    const Member* m = nullptr;
    // Set by open(), or by the menu test from the loaded window, and set back to null before every
    // data row. It does not own the window: cleanup() closes what a test leaves open.
    QWidget* w = nullptr;

    // Writes a row straight to the database and returns its key, which the tests later compare
    // with shown_key(). Login users go through their own helper because they also take a password
    // and a user type; the other tables get just the name and the company. Rows added after open()
    // are not in the list until the window fills it again.
    qint64 add_row(const QString& name, const QString& company = QStringLiteral("TOLO"))
    {
        if (m->table == QLatin1String("UserTable"))
            return test::add_user(name, QStringLiteral("pw"), QStringLiteral("User"), company);
        return test::add_row(m->table, {{m->name, name}, {"CompanyCode", company}});
    }
    // Rows the window should show at load have to be stored before this call.
    QWidget* open()
    {
        w = test::open(m->window);
        return w;
    }
    QLineEdit* box(const QString& name) { return child<QLineEdit>(w, name); }
    QLineEdit* name_box() { return box(m->box); }
    QAbstractButton* button(const QString& name) { return child<QAbstractButton>(w, name); }
    QTreeWidget* list() { return child<QTreeWidget>(w, QStringLiteral("ListView1")); }
    QStringList list_texts() { return test::list_texts(list()); }
    // The mode, as the visible buttons and the entry boxes tell it.
    QString mode()
    {
        // isHidden() tells whether a button itself was hidden. isVisible() would also depend on
        // its parents being on screen, and so would say less about the mode.
        auto shown = [this](const char* n) { return !button(QString::fromLatin1(n))->isHidden(); };
        if (!shown("cmdClose") || !shown("cmdSearch"))
            return QStringLiteral("Close or Search hidden");
        // Each mode needs its full set: the buttons it shows, the buttons it hides, and the state
        // of the name box. A window with Save shown but the name box still disabled is therefore
        // not "adding".
        if (shown("cmdAdd") && shown("cmdEdit") && shown("cmdDelete") && !shown("cmdSave") && !shown("cmdUpdate") &&
            !shown("cmdCancel") && !name_box()->isEnabled())
            return QStringLiteral("browse");
        if (shown("cmdSave") && shown("cmdCancel") && !shown("cmdAdd") && !shown("cmdEdit") && !shown("cmdDelete") &&
            !shown("cmdUpdate") && name_box()->isEnabled())
            return QStringLiteral("adding");
        if (shown("cmdUpdate") && shown("cmdCancel") && !shown("cmdAdd") && !shown("cmdEdit") &&
            !shown("cmdDelete") && !shown("cmdSave") && name_box()->isEnabled())
            return QStringLiteral("editing");
        // A half-switched window ends here, so a comparison with any of the three real modes fails
        // instead of passing on a near match.
        return QStringLiteral("mixed");
    }
    // The boxes beyond the name that the login-user window also needs.
    void fill_rest(const QString& password = QStringLiteral("pw"))
    {
        // Does nothing for the other two windows, so add() and edit_to() can call it without
        // asking which window is open.
        if (m->window != QLatin1String("frmUserTbl"))
            return;
        test::retype(box(QStringLiteral("txtPassword")), password);
        test::choose(child<QComboBox>(w, QStringLiteral("cmbUserType")), QStringLiteral("User"));
    }
    // Starts from browse mode, since cmdAdd is hidden in the other modes. It checks nothing
    // itself: a stored row leaves the window in browse, a refused one in adding, and the caller
    // tests for the one it expects.
    void add(const QString& name)
    {
        test::click(button(QStringLiteral("cmdAdd")));
        test::type(name_box(), name);
        fill_rest();
        test::click(button(QStringLiteral("cmdSave")));
    }
    // Edits the row on show, which right after open() is the company's newest row and not the
    // first in the list.
    void edit_to(const QString& name)
    {
        test::click(button(QStringLiteral("cmdEdit")));
        // Edit leaves the row's name in the box, so the text has to be replaced. After Add the box
        // is empty and add() can simply type.
        test::retype(name_box(), name);
        fill_rest();
        test::click(button(QStringLiteral("cmdUpdate")));
    }
    // The names of one company in key order, which is the order they were added, so last() is the
    // newest. list_texts() gives name order instead: "cedar", "oak", "pine", "ash" here is "ash",
    // "cedar", "oak", "pine" there. Identifiers cannot be bound as parameters and are put in with
    // arg(); the company is bound.
    QStringList stored(const QString& company = QStringLiteral("TOLO"))
    {
        QStringList names;
        for (const auto& r : test::rows(QStringLiteral("select %1 from %2 where CompanyCode = ? order by %3")
                                            .arg(m->name, m->table, m->key),
                                        {company}))
            names << r[0].toString();
        return names;
    }
    // Looks at the whole table, whatever the company, so it names the row just saved only while no
    // other company has a newer one. An empty table gives null, which turns into 0.
    qint64 max_key() { return test::scalar(QStringLiteral("select max(%1) from %2").arg(m->key, m->table)).toLongLong(); }
    // Empty text means that no row is on show.
    QString shown_key() { return box(QStringLiteral("txtENum"))->text(); }
    void click_entry(const QString& text) { test::click_entry(list(), text); }

private slots:
    void initTestCase() { test::init_test_process(); }
    // Runs before every data row, not once per test, so the three windows never see each other's
    // rows. The tests expect the signed-in user to belong to "TOLO", the default company of
    // add_row() and stored().
    void init()
    {
        test::reset_database();
        test::sign_in();
        w = nullptr;
    }
    // Qt Test calls this even when a failed check has left the test early, so a window left open
    // or a refusal set by one row does not reach the next.
    void cleanup()
    {
        test::close_windows();
        test::allow_all();
    }

    void load_shows_the_company_list_and_newest_row_data() { add_member_rows(); }
    void load_shows_the_company_list_and_newest_row()
    {
        QFETCH(QString, window);
        m = &member(window);
        add_row(QStringLiteral("Cedar"));
        // Added last for this company but first by name, so the key check and the order check
        // cannot pass for the same reason. The order ignores case: by character code "Cedar" would
        // come first, as C is 67 and a is 97.
        const qint64 newest = add_row(QStringLiteral("alder"));
        add_row(QStringLiteral("Birch"), QStringLiteral("OTHER"));
        add_row(QStringLiteral("Zelkova"), QStringLiteral("OTHER"));  // newest of the table, not of the company
        open();
        QCOMPARE(w->windowTitle(), m->caption);
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label16"))->text(), m->title);
        QCOMPARE(list()->headerItem()->text(0), m->header);
        QCOMPARE(list()->columnCount(), 1);
        QCOMPARE(list_texts(), (QStringList{"alder", "Cedar"}));
        // The newest row of the company, not the highest key in the table, which belongs to
        // "Zelkova".
        QCOMPARE(shown_key(), QString::number(newest));
        QCOMPARE(name_box()->text(), QStringLiteral("alder"));
        QVERIFY(!box(QStringLiteral("txtENum"))->isEnabled());
        QVERIFY(box(QStringLiteral("txtSearch"))->text().isEmpty());
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(button(QStringLiteral("cmdAdd"))->text(), QStringLiteral("&Add"));
        QCOMPARE(button(QStringLiteral("cmdClose"))->text(), QStringLiteral("C&lose"));
        QCOMPARE(button(QStringLiteral("cmdSearch"))->text(), QStringLiteral("Sea&rch"));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void an_empty_company_asks_for_a_row_first_data() { add_member_rows(); }
    void an_empty_company_asks_for_a_row_first()
    {
        QFETCH(QString, window);
        m = &member(window);
        // The table is not empty, only the company's share of it is. A window that forgot the
        // company filter would list "Elsewhere" and fail below.
        add_row(QStringLiteral("Elsewhere"), QStringLiteral("OTHER"));
        open();
        QVERIFY(list_texts().isEmpty());
        QVERIFY(shown_key().isEmpty());
        QVERIFY(name_box()->text().isEmpty());
        test::click(button(QStringLiteral("cmdEdit")));
        test::click(button(QStringLiteral("cmdDelete")));
        // With no row on show, Edit and Delete each give one message and go no further: no
        // question is asked and the mode stays browse. The double spaces are part of the texts.
        QCOMPARE(test::messages().texts(), (QStringList{"Select Data  To Edit", "Select Data  To Delete"}));
        QCOMPARE(test::messages().seen[0].icon, ui::Icon::Information);
        QCOMPARE(test::messages().seen[1].icon, ui::Icon::Information);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void save_stores_the_name_as_typed_data() { add_member_rows(); }
    void save_stores_the_name_as_typed()
    {
        QFETCH(QString, window);
        m = &member(window);
        add_row(QStringLiteral("Cedar"));
        open();
        test::click(button(QStringLiteral("cmdAdd")));
        QCOMPARE(mode(), QStringLiteral("adding"));
        // Add clears the key and the name of the row that was on show, and puts the cursor in the
        // name box.
        QVERIFY(shown_key().isEmpty() && name_box()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), name_box());
        QTest::keyClicks(name_box(), QStringLiteral("table 7b"));
        fill_rest();
        test::click(button(QStringLiteral("cmdSave")));
        QCOMPARE(test::messages().texts(), QStringList{"Record Added Succussfully"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // Save keeps the small letters, whereas Update writes capitals, as
        // update_stores_the_name_in_capitals checks.
        QCOMPARE(stored(), (QStringList{"Cedar", "table 7b"}));
        QCOMPARE(shown_key(), QString::number(max_key()));
        QCOMPARE(name_box()->text(), QStringLiteral("table 7b"));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(list_texts(), (QStringList{"Cedar", "table 7b"}));
        // A name of blanks is a name.
        add(QStringLiteral("  "));
        QCOMPARE(test::messages().last(), QStringLiteral("Record Added Succussfully"));
        // The two spaces come back untrimmed. Only a name without any character is refused.
        QCOMPARE(stored().last(), QStringLiteral("  "));
    }

    void an_empty_name_is_refused_data() { add_member_rows(); }
    void an_empty_name_is_refused()
    {
        QFETCH(QString, window);
        m = &member(window);
        const qint64 key = add_row(QStringLiteral("Cedar"));
        open();
        // Nothing is typed into the name box, but the login window still gets its password and
        // type, so the name is the one thing missing.
        add(QString());
        QCOMPARE(test::messages().texts(), QStringList{m->blank});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(QApplication::focusWidget(), name_box());
        QCOMPARE(mode(), QStringLiteral("adding"));
        QCOMPARE(stored(), QStringList{"Cedar"});
        // the same check on Update
        test::click(button(QStringLiteral("cmdCancel")));
        test::messages().clear();
        edit_to(QString());
        QCOMPARE(test::messages().texts(), QStringList{m->blank});
        QCOMPARE(QApplication::focusWidget(), name_box());
        QCOMPARE(mode(), QStringLiteral("editing"));
        QCOMPARE(shown_key(), QString::number(key));
        QCOMPARE(stored(), QStringList{"Cedar"});
    }

    // Three rows for each window. Names count as equal without regard to case, but only within one
    // company, so "cEDAR" is refused beside "Cedar" of TOLO and "Cedar" is accepted when the other
    // one belongs to OTHER.
    void a_duplicate_name_is_refused_on_save_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("refused");
        for (const Member& mm : members()) {
            QTest::newRow(qPrintable(mm.window + " same")) << mm.window << "Cedar" << "TOLO" << true;
            QTest::newRow(qPrintable(mm.window + " other case")) << mm.window << "cEDAR" << "TOLO" << true;
            QTest::newRow(qPrintable(mm.window + " other company")) << mm.window << "Cedar" << "OTHER" << false;
        }
    }
    void a_duplicate_name_is_refused_on_save()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, company);
        QFETCH(bool, refused);
        m = &member(window);
        add_row(QStringLiteral("Cedar"), company);
        open();
        add(typed);
        if (refused) {
            QCOMPARE(test::messages().texts(), QStringList{"Record Already already exits"});
            QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
            QCOMPARE(mode(), QStringLiteral("adding"));
            QCOMPARE(name_box()->text(), typed);
            // Counted over the whole table, so a row saved under some other company would show up
            // too.
            QCOMPARE(test::scalar(QStringLiteral("select count(*) from %1").arg(m->table)).toInt(), 1);
        } else {
            QCOMPARE(test::messages().texts(), QStringList{"Record Added Succussfully"});
            // stored() reads TOLO alone, so the "Cedar" of the other company is not in the result.
            QCOMPARE(stored(), QStringList{typed});
        }
    }

    void update_stores_the_name_in_capitals_data() { add_member_rows(); }
    void update_stores_the_name_in_capitals()
    {
        QFETCH(QString, window);
        m = &member(window);
        const qint64 first = add_row(QStringLiteral("cedar"));
        const qint64 newest = add_row(QStringLiteral("oak"));
        add_row(QStringLiteral("cedar"), QStringLiteral("OTHER"));
        open();
        // The window opens on "oak", the newest row, so the older one has to be picked first.
        click_entry(QStringLiteral("cedar"));
        QCOMPARE(shown_key(), QString::number(first));
        test::click(button(QStringLiteral("cmdEdit")));
        QCOMPARE(mode(), QStringLiteral("editing"));
        QCOMPARE(name_box()->text(), QStringLiteral("cedar"));  // the boxes keep the row
        fill_rest();
        // "CEDAR" equals the stored "cedar" when case is ignored, so this passes only if the
        // duplicate check leaves out the row being edited.
        test::click(button(QStringLiteral("cmdUpdate")));  // unchanged name: written in capitals
        QCOMPARE(test::messages().texts(), QStringList{"Record updated succussfully"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(stored(), (QStringList{"CEDAR", "oak"}));
        // The row with the same name in the other company keeps its small letters: the update goes
        // to one row, not to a name.
        QCOMPARE(stored(QStringLiteral("OTHER")), QStringList{"cedar"});
        // The newest row is shown afterwards, not the edited one.
        QCOMPARE(shown_key(), QString::number(newest));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(list_texts(), (QStringList{"CEDAR", "oak"}));
        // A new name, in capitals too.
        test::messages().clear();
        // No pick is needed here, because the first update left the newest row, "oak", on show.
        edit_to(QStringLiteral("Old Oak"));
        QCOMPARE(test::messages().texts(), QStringList{"Record updated succussfully"});
        QCOMPARE(stored(), (QStringList{"CEDAR", "OLD OAK"}));
        // The update changes the name and leaves the row with its company.
        QCOMPARE(test::scalar(QStringLiteral("select CompanyCode from %1 where %2 = ?").arg(m->table, m->key), {newest})
                     .toString(),
                 QStringLiteral("TOLO"));
    }

    void update_refuses_a_duplicate_and_keeps_the_typing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        for (const Member& mm : members()) {
            QTest::newRow(qPrintable(mm.window + " same")) << mm.window << "CEDAR";
            QTest::newRow(qPrintable(mm.window + " other case")) << mm.window << "Cedar";
        }
    }
    void update_refuses_a_duplicate_and_keeps_the_typing()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        const qint64 oak = add_row(QStringLiteral("oak"));
        open();
        // The row being edited is "oak", so both "CEDAR" and "Cedar" clash with a different row.
        edit_to(typed);
        QCOMPARE(test::messages().texts(), QStringList{"Dublicate Entry Can Not Allow"});
        // This refusal comes without an icon, while the duplicate message on Save carries the
        // information icon.
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(stored(), (QStringList{"cedar", "oak"}));
        QCOMPARE(mode(), QStringLiteral("editing"));
        QCOMPARE(shown_key(), QString::number(oak));
        QCOMPARE(name_box()->text(), typed);
        // The user mends the name and updates again.
        test::messages().clear();
        // The window is still editing, so Update can be clicked without Edit. Only the name is
        // typed again: the login window would refuse an empty password, so its success also shows
        // that the refusal kept the other boxes.
        test::retype(name_box(), QStringLiteral("Pine"));
        test::click(button(QStringLiteral("cmdUpdate")));
        QCOMPARE(test::messages().texts(), QStringList{"Record updated succussfully"});
        QCOMPARE(stored(), (QStringList{"cedar", "PINE"}));
    }

    void an_update_the_database_refuses_stays_in_editing_data() { add_member_rows(); }
    void an_update_the_database_refuses_stays_in_editing()
    {
        QFETCH(QString, window);
        m = &member(window);
        const qint64 key = add_row(QStringLiteral("cedar"));
        open();
        // Set after the row is stored and the window is open, so the update from the window is
        // what meets the refusal.
        test::refuse(m->table, QStringLiteral("update"));
        edit_to(QStringLiteral("Pine"));
        // "Pine" has no rival in the table, so this text comes from the refused write and not from
        // a name that was found.
        QCOMPARE(test::messages().texts(), QStringList{"Dublicate Entry Can Not Allow"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(stored(), QStringList{"cedar"});
        QCOMPARE(mode(), QStringLiteral("editing"));
        QCOMPARE(shown_key(), QString::number(key));
        QCOMPARE(name_box()->text(), QStringLiteral("Pine"));
    }

    void update_of_a_vanished_row_ends_silently_data() { add_member_rows(); }
    void update_of_a_vanished_row_ends_silently()
    {
        QFETCH(QString, window);
        m = &member(window);
        const qint64 key = add_row(QStringLiteral("cedar"));
        open();
        test::click(button(QStringLiteral("cmdEdit")));
        // Edit has already loaded the row, so the window goes on with a key that no longer exists.
        test::execute(QStringLiteral("delete from %1").arg(m->table));  // another workstation
        test::retype(name_box(), QStringLiteral("Pine"));
        fill_rest();
        test::click(button(QStringLiteral("cmdUpdate")));
        // An update that meets no row reports neither success nor failure. The window stays in
        // editing with the old key until the user cancels.
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(mode(), QStringLiteral("editing"));
        QCOMPARE(shown_key(), QString::number(key));
        QVERIFY(stored().isEmpty());
        test::click(button(QStringLiteral("cmdCancel")));
        // Cancel goes back to the newest row, and as the table is now empty the boxes are emptied.
        QVERIFY(shown_key().isEmpty());
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void delete_asks_and_removes_the_row_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("yes");
        for (const Member& mm : members()) {
            QTest::newRow(qPrintable(mm.window + " yes")) << mm.window << true;
            QTest::newRow(qPrintable(mm.window + " no")) << mm.window << false;
        }
    }
    void delete_asks_and_removes_the_row()
    {
        QFETCH(QString, window);
        QFETCH(bool, yes);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        const qint64 oak = add_row(QStringLiteral("oak"));
        const qint64 pine = add_row(QStringLiteral("pine"));
        open();
        // "oak" is neither the newest nor the first row, so the delete has to follow the pick to
        // remove the right one.
        click_entry(QStringLiteral("oak"));
        QCOMPARE(shown_key(), QString::number(oak));
        // Another workstation adds a row meanwhile; the list shows it after the delete.
        const qint64 ash = add_row(QStringLiteral("ash"));
        // The answer has to be ready before the click, since the question is asked and answered
        // while the click is handled.
        test::messages().answer(yes);
        test::click(button(QStringLiteral("cmdDelete")));
        QCOMPARE(test::messages().seen.first().text, QStringLiteral("Are you sure  you want to delete Entry "));
        QCOMPARE(test::messages().seen.first().icon, ui::Icon::Question);
        QVERIFY(test::messages().seen.first().question);
        if (yes) {
            QCOMPARE(test::messages().texts(),
                     (QStringList{"Are you sure  you want to delete Entry ", "Entry deleted successfully"}));
            QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
            // In key order, so "ash" comes last here and first in the list below.
            QCOMPARE(stored(), (QStringList{"cedar", "pine", "ash"}));
        } else {
            QCOMPARE(test::messages().count(), 1);
            QCOMPARE(stored(), (QStringList{"cedar", "oak", "pine", "ash"}));
        }
        // In both cases the list is refilled and the newest row shown.
        QCOMPARE(list_texts(), yes ? (QStringList{"ash", "cedar", "pine"}) : (QStringList{"ash", "cedar", "oak", "pine"}));
        // The picked row does not stay on show, even after "no": "oak" is still stored, but "ash"
        // has the highest key.
        QCOMPARE(shown_key(), QString::number(ash));
        QCOMPARE(mode(), QStringLiteral("browse"));
        Q_UNUSED(pine);
    }

    void a_delete_the_database_refuses_keeps_the_row_data() { add_member_rows(); }
    void a_delete_the_database_refuses_keeps_the_row()
    {
        QFETCH(QString, window);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        open();
        test::refuse(m->table, QStringLiteral("delete"));
        test::messages().answer(true);
        test::click(button(QStringLiteral("cmdDelete")));
        // The user has already said yes, so the question comes first and the refusal second. The
        // row then stays in the table, in the list and in the boxes.
        QCOMPARE(test::messages().texts(),
                 (QStringList{"Are you sure  you want to delete Entry ", "Transaction Already Exist"}));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(stored(), QStringList{"cedar"});
        QCOMPARE(list_texts(), QStringList{"cedar"});
        QCOMPARE(name_box()->text(), QStringLiteral("cedar"));
    }

    void a_save_the_database_refuses_keeps_the_entry_data() { add_member_rows(); }
    void a_save_the_database_refuses_keeps_the_entry()
    {
        QFETCH(QString, window);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        open();
        test::refuse(m->table, QStringLiteral("insert"));
        add(QStringLiteral("Pine"));
        QCOMPARE(test::messages().count(), 1);
        // Only the start is compared, because the text after the line break is not fixed by this
        // test.
        QVERIFY(test::messages().last().startsWith(QLatin1String("The entry could not be saved:\n")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        // A failed save does not throw the typing away: the window stays in adding with "Pine" in
        // its box.
        QCOMPARE(mode(), QStringLiteral("adding"));
        QCOMPARE(name_box()->text(), QStringLiteral("Pine"));
        QCOMPARE(stored(), QStringList{"cedar"});
    }

    void search_narrows_the_list_and_shows_the_first_match_data() { add_member_rows(); }
    void search_narrows_the_list_and_shows_the_first_match()
    {
        QFETCH(QString, window);
        m = &member(window);
        // The rows are added out of name order, with one name that drops out at the first letters,
        // one that drops out as the text grows, and one of another company that must not appear at
        // all.
        add_row(QStringLiteral("Table 2"));
        const qint64 t1 = add_row(QStringLiteral("table 1"));
        add_row(QStringLiteral("Bar 1"));
        add_row(QStringLiteral("TAB_X"));
        add_row(QStringLiteral("Table 9"), QStringLiteral("OTHER"));
        open();
        QLineEdit* search = box(QStringLiteral("txtSearch"));
        test::type(search, QStringLiteral("tab"));
        // The order fits a comparison in small letters: after "tab" the underscore is 95 and "l"
        // is 108, so "TAB_X" comes first. Compared in capitals, "L" is 76 and it would come after
        // "Table 2".
        QCOMPARE(list_texts(), (QStringList{"TAB_X", "table 1", "Table 2"}));
        test::type(search, QStringLiteral("le"));
        QCOMPARE(list_texts(), (QStringList{"table 1", "Table 2"}));
        // Typing narrows the list but does not touch the mode.
        QCOMPARE(mode(), QStringLiteral("browse"));
        // Leaving the search box shows the first match in name order.
        test::click(button(QStringLiteral("cmdEdit")));
        // The click on Edit takes the focus from the search box, so the match is loaded before
        // editing begins. "table 1" is first by name among the two matches; "Table 2" is older and
        // "TAB_X" newer, so key order would not explain it.
        QCOMPARE(shown_key(), QString::number(t1));
        QCOMPARE(name_box()->text(), QStringLiteral("table 1"));
        QCOMPARE(mode(), QStringLiteral("editing"));
        test::click(button(QStringLiteral("cmdCancel")));
        // Nothing matches: the boxes are emptied.
        test::retype(search, QStringLiteral("zz"));
        QVERIFY(list_texts().isEmpty());
        // The empty list alone does not clear the boxes; they follow when the focus leaves the
        // search box.
        test::focus(list());
        QVERIFY(shown_key().isEmpty() && name_box()->text().isEmpty());
        // Search empties the box, whose change lists every name again.
        test::click(button(QStringLiteral("cmdSearch")));
        QVERIFY(search->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(list_texts(), (QStringList{"Bar 1", "TAB_X", "table 1", "Table 2"}));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void search_texts_match_themselves_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Every search case is run on every window, and the tag joins both so that a failing row
        // can be told apart.
        for (const Member& mm : members())
            for (const SearchCase& c : search_cases())
                QTest::newRow(qPrintable(mm.window + QLatin1Char(' ') + QLatin1String(c.tag)))
                    << mm.window << QString::fromLatin1(c.typed) << c.found;
    }
    void search_texts_match_themselves()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        m = &member(window);
        for (const char* n : kSearchStock)
            add_row(QString::fromLatin1(n));
        // A row of another company, which must stay out of the list whatever is typed.
        add_row(QStringLiteral("A_C ELSEWHERE"), QStringLiteral("OTHER"));
        open();
        test::type(box(QStringLiteral("txtSearch")), typed);
        QStringList names = list_texts();
        // sort() goes by character code while the list ignores case, so both sides are compared in
        // sorted order. The found lists in search_cases() must be kept in that same order.
        names.sort();
        QCOMPARE(names, found);
        // Leaving the search box shows the match, or empties the boxes.
        test::focus(list());
        // Which match is shown depends on name order, so it is enough that the name is one of
        // those found.
        if (found.isEmpty())
            QVERIFY(shown_key().isEmpty() && name_box()->text().isEmpty());
        else
            QVERIFY2(found.contains(name_box()->text()), qPrintable(name_box()->text()));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void leaving_the_search_while_editing_keeps_the_mode_data() { add_member_rows(); }
    void leaving_the_search_while_editing_keeps_the_mode()
    {
        QFETCH(QString, window);
        m = &member(window);
        const qint64 cedar = add_row(QStringLiteral("cedar"));
        add_row(QStringLiteral("oak"));
        // Read before the window opens, to be compared once Update has been refused. The other
        // windows have no password and keep a null value that is not used.
        const QVariant password_before = m->window == QLatin1String("frmUserTbl")
            ? test::scalar(QStringLiteral("select Password from UserTable where EntryNo = ?"), {cedar})
            : QVariant();
        open();
        test::click(button(QStringLiteral("cmdEdit")));
        test::retype(name_box(), QStringLiteral("Old Oak"));
        fill_rest(QStringLiteral("new-secret"));
        test::type(box(QStringLiteral("txtSearch")), QStringLiteral("ced"));
        // The search found "cedar", so leaving its box loads that row over the edit of "oak". The
        // typed "Old Oak" is dropped without a question and without being stored.
        test::focus(name_box());
        // The search's row is on show, and the window is still editing.
        QCOMPARE(shown_key(), QString::number(cedar));
        QCOMPARE(name_box()->text(), QStringLiteral("cedar"));
        QCOMPARE(mode(), QStringLiteral("editing"));
        QVERIFY(name_box()->isEnabled());
        QCOMPARE(stored(), (QStringList{"cedar", "oak"}));
        QVERIFY(test::messages().seen.isEmpty());
        if (m->window == QLatin1String("frmUserTbl")) {
            // The password typed for oak is gone with oak: cedar's takes one typed for it.
            QVERIFY(box(QStringLiteral("txtPassword"))->text().isEmpty());
            // If the password typed for "oak" were still in its box, this click would store it for
            // "cedar". The empty box makes Update refuse, and the stored password is the same as
            // before.
            test::click(button(QStringLiteral("cmdUpdate")));
            QCOMPARE(test::messages().texts(), QStringList{"Password can not be bank"});
            QCOMPARE(mode(), QStringLiteral("editing"));
            QCOMPARE(test::scalar(QStringLiteral("select Password from UserTable where EntryNo = ?"), {cedar}), password_before);
        }
    }

    // The start column holds the name of the button that brings the window into its mode, so one
    // test covers both adding and editing.
    void leaving_a_search_without_match_keeps_the_mode_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("start");
        for (const Member& mm : members()) {
            QTest::newRow(qPrintable(mm.window + " adding")) << mm.window << "cmdAdd";
            QTest::newRow(qPrintable(mm.window + " editing")) << mm.window << "cmdEdit";
        }
    }
    void leaving_a_search_without_match_keeps_the_mode()
    {
        QFETCH(QString, window);
        QFETCH(QString, start);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        open();
        test::click(button(start));
        // Taken from the window and not from the row's tag, so the check below asks only that the
        // search did not change it.
        const QString mode_before = mode();
        test::retype(name_box(), QStringLiteral("birch"));
        test::type(box(QStringLiteral("txtSearch")), QStringLiteral("zz"));
        test::focus(name_box());
        // No row came up: the boxes are emptied and the window stays in its mode.
        QVERIFY(shown_key().isEmpty() && name_box()->text().isEmpty());
        // Emptied boxes do not mean browse mode: the entry can be typed again and saved or updated
        // from here.
        QCOMPARE(mode(), mode_before);
        QCOMPARE(stored(), QStringList{"cedar"});
        QVERIFY(test::messages().seen.isEmpty());
    }

    void a_list_pick_shows_that_very_row_data() { add_member_rows(); }
    void a_list_pick_shows_that_very_row()
    {
        QFETCH(QString, window);
        m = &member(window);
        // Must come before the second "oak" is stored, as the table otherwise keeps a name once.
        test::allow_names_twice();  // as in a database made before the names were kept once
        const qint64 x1 = add_row(QStringLiteral("x1"));
        const qint64 x_ = add_row(QStringLiteral("x_"));  // as a pattern it matches "x1" too
        const qint64 oak1 = add_row(QStringLiteral("oak"));
        const qint64 oak2 = add_row(QStringLiteral("oak"));  // held twice from before
        add_row(QStringLiteral("zz"));
        open();
        click_entry(QStringLiteral("x_"));
        // A lookup with the name as a LIKE pattern would also match "x1", because the underscore
        // stands for any one character, and "x1" has the lower key. The pick has to go by the row
        // itself.
        QCOMPARE(shown_key(), QString::number(x_));
        QCOMPARE(name_box()->text(), QStringLiteral("x_"));
        click_entry(QStringLiteral("x1"));
        QCOMPARE(shown_key(), QString::number(x1));
        // The second of two equal names shows the second row.
        QTreeWidget* l = list();
        // click_entry() finds an entry by its text and could not tell these two apart, so the
        // items are fetched and clicked one by one.
        const auto oaks = l->findItems(QStringLiteral("oak"), Qt::MatchExactly);
        QCOMPARE(oaks.size(), 2);
        QSet<QString> shown;
        for (QTreeWidgetItem* item : oaks) {
            // visualItemRect() gives coordinates of the viewport, so the click has to go to the
            // viewport and not to the tree widget.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
            test::settle();
            shown << shown_key();
        }
        // A set, because the order of two equal names in the list does not matter here. If the
        // pick went by name, both clicks would show the same key and the set would hold one value
        // instead of two.
        QCOMPARE(shown, (QSet<QString>{QString::number(oak1), QString::number(oak2)}));
    }

    void the_list_drops_an_entry_in_progress_data() { add_member_rows(); }
    void the_list_drops_an_entry_in_progress()
    {
        QFETCH(QString, window);
        m = &member(window);
        const qint64 cedar = add_row(QStringLiteral("cedar"));
        add_row(QStringLiteral("oak"));
        open();
        test::click(button(QStringLiteral("cmdAdd")));
        test::type(name_box(), QStringLiteral("birch"));
        // A click in the list while adding gives up "birch" without a question, returns to browse
        // and shows the picked row.
        click_entry(QStringLiteral("cedar"));
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(mode(), QStringLiteral("browse"));
        QCOMPARE(shown_key(), QString::number(cedar));
        QCOMPARE(stored(), (QStringList{"cedar", "oak"}));
    }

    void keys_move_between_search_and_list_data() { add_member_rows(); }
    void keys_move_between_search_and_list()
    {
        QFETCH(QString, window);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        const qint64 oak = add_row(QStringLiteral("oak"));
        const qint64 olive = add_row(QStringLiteral("olive"));
        add_row(QStringLiteral("pine"));
        open();
        QLineEdit* search = box(QStringLiteral("txtSearch"));
        test::type(search, QStringLiteral("o"));
        // The text "o" leaves "oak" and "olive" in the list. Down moves the focus into the list
        // and shows the first of them at once.
        test::press(search, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), list());
        QCOMPARE(shown_key(), QString::number(oak));
        // Down in the list shows the next row when the key is released.
        QTest::keyClick(list(), Qt::Key_Down);
        test::settle();
        QCOMPARE(shown_key(), QString::number(olive));
        test::press(list(), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), search);
        // Backspace in the list only moves the focus back; it does not take the "o" out of the
        // search text.
        QCOMPARE(search->text(), QStringLiteral("o"));
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void cancel_and_close_data() { add_member_rows(); }
    void cancel_and_close()
    {
        QFETCH(QString, window);
        m = &member(window);
        add_row(QStringLiteral("cedar"));
        const qint64 oak = add_row(QStringLiteral("oak"));
        open();
        click_entry(QStringLiteral("cedar"));
        test::click(button(QStringLiteral("cmdAdd")));
        test::type(name_box(), QStringLiteral("birch"));
        test::click(button(QStringLiteral("cmdCancel")));
        QCOMPARE(mode(), QStringLiteral("browse"));
        // Cancel shows the newest row, not "cedar", which was on show when Add was clicked.
        QCOMPARE(shown_key(), QString::number(oak));
        QCOMPARE(stored(), (QStringList{"cedar", "oak"}));
        // Close unloads the window at once, even while adding.
        test::click(button(QStringLiteral("cmdAdd")));
        test::click(button(QStringLiteral("cmdClose")));
        test::settle();
        // Asked by window name, because after Close w may point to a window that is gone. box(),
        // button() and mode() must not be used from here on.
        QVERIFY(!ui::loaded_window(m->window));
        QVERIFY(test::messages().seen.isEmpty());
    }

    void the_setting_menu_opens_each_window_data() { add_member_rows(); }
    void the_setting_menu_opens_each_window()
    {
        QFETCH(QString, window);
        m = &member(window);
        // The child window is opened from the menu of the main window this time, so open() is not
        // called and w is filled from the loaded window below.
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        // The last branch takes everything that is not named above it, so a fourth member would be
        // tested against mnuTables until it gets a branch of its own.
        const QString entry = window == QLatin1String("frmUserTbl")      ? QStringLiteral("mnuLoginUser")
                              : window == QLatin1String("frmProductType") ? QStringLiteral("mnuProductType")
                                                                          : QStringLiteral("mnuTables");
        QAction* a = child<QAction>(mdi, entry);
        QVERIFY(a->isEnabled());
        test::trigger(a);
        w = ui::loaded_window(window);
        QVERIFY(w);
        // The window has to sit inside the main window as an MDI child, not stand beside it.
        QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        // Opened again: the same window, brought forward, its load not run again.
        test::click(button(QStringLiteral("cmdAdd")));
        test::trigger(a);
        QCOMPARE(ui::loaded_window(window), w);
        QCOMPARE(mode(), QStringLiteral("adding"));
    }
};

// Makes the main() that creates the application object and runs the slots. The class is declared
// in a .cpp file with Q_OBJECT, so the generated .moc file has to be included after it.
QTEST_MAIN(TestSingleList)
#include "test_singlelist.moc"
