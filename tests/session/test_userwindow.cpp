// The login-user window: its password and user-type checks, the password that is never
// shown, and users added or changed here signing in through the sign-in window.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "rows.h"
#include "platform/ui/registry.h"
#include "session/passwords.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

// Each test opens frmUserTbl into w, and the helpers look its controls up by name at every call,
// so w must be set first. signs_in() closes all windows; after it neither w nor a control taken
// from it may be used, only the database and the session.
class TestUserWindow : public QObject {
    Q_OBJECT

    QWidget* w = nullptr;

    QLineEdit* box(const QString& name) { return child<QLineEdit>(w, name); }
    QLineEdit* user_name() { return box(QStringLiteral("txtUserName")); }
    QLineEdit* password() { return box(QStringLiteral("txtPassword")); }
    QComboBox* type_box() { return child<QComboBox>(w, QStringLiteral("cmbUserType")); }
    QAbstractButton* button(const QString& name) { return child<QAbstractButton>(w, name); }
    void click(const char* name) { test::click(button(QString::fromLatin1(name))); }

    // The stored columns in the order of the select: 0 name, 1 password, 2 type, 3 company. An
    // unknown key gives an empty list, because value(0) does not fail on an empty result.
    QVariantList row(qint64 key)
    {
        const auto r = test::rows(QStringLiteral("select UserName, Password, UserType, CompanyCode from UserTable "
                                                 "where EntryNo = ?"),
                                  {key});
        return r.value(0);
    }
    // Replaces the text of all three boxes. They are disabled until Add or Edit has been clicked,
    // so one of those comes first.
    void type_boxes(const QString& name, const QString& pw, const QString& type)
    {
        test::retype(user_name(), name);
        test::retype(password(), pw);
        test::retype(type_box(), type);
    }
    // Signs in through the sign-in window; true when the main window opened.
    bool signs_in(const QString& name, const QString& pw)
    {
        // Closing the windows and emptying the session first makes the outcome depend on this
        // sign-in alone, not on the one made in init().
        test::close_windows();
        set_session({}, {}, {});
        QWidget* login = test::open(QStringLiteral("frmLogin"));
        test::retype(child(login, QStringLiteral("txtUserCode")), name);
        test::retype(child(login, QStringLiteral("txtPassword")), pw);
        test::click(child<QAbstractButton>(login, QStringLiteral("cmdLogin")));
        // Read before the windows are closed, since closing unloads the main window too. The
        // session is left as the sign-in set it, so a caller can check it afterwards.
        const bool in = ui::loaded_window(QStringLiteral("MDIForm1")) != nullptr;
        test::close_windows();
        return in;
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    // Every test and every data row starts with the freshly seeded tables, which hold no login,
    // and a session for company TOLO.
    void init()
    {
        test::reset_database();
        test::sign_in();
        w = nullptr;
    }
    void cleanup() { test::close_windows(); }

    void the_boxes_are_as_given()
    {
        w = test::open(QStringLiteral("frmUserTbl"));
        QCOMPARE(password()->echoMode(), QLineEdit::Password);
        QVERIFY(type_box()->isEditable());
        QStringList items;
        for (int i = 0; i < type_box()->count(); ++i)
            items << type_box()->itemText(i);
        QCOMPARE(items, (QStringList{"Admin", "Supper User", "User"}));
        QStringList labels;
        // The names are listed in the order of the expected captions, not by number: Label2
        // belongs to Entry No and Label1 to Password.
        for (const char* n : {"Label2", "Label3", "Label1", "Label4"})
            labels << child<QLabel>(w, QString::fromLatin1(n))->text();
        QCOMPARE(labels, (QStringList{"Entry No", "User Name", "Password", "User Type"}));
        // The table is empty and no mode is chosen yet, so there is nothing to type into; Add is
        // what opens the boxes.
        QVERIFY(!password()->isEnabled() && !type_box()->isEnabled() && !user_name()->isEnabled());
        click("cmdAdd");
        QVERIFY(password()->isEnabled() && type_box()->isEnabled() && user_name()->isEnabled());
        QVERIFY(type_box()->currentText().isEmpty());
        // Every typed character of the password shows as "*".
        test::type(password(), QStringLiteral("ab9"));
        // displayText() is what the box draws, while text() would return ab9. The mask character
        // depends on the widget style, so it is compared literally.
        QCOMPARE(password()->displayText(), QStringLiteral("***"));
    }

    // Follows the password box through each way a record comes on show: opening, the list, Update,
    // Save and the search. The other boxes are checked beside it, which proves that a record was
    // loaded and the password box is not empty merely because nothing was.
    void the_stored_password_is_never_shown()
    {
        const qint64 anita = test::add_user(QStringLiteral("anita"), QStringLiteral("s3cret"), QStringLiteral("Admin"));
        const qint64 ravi = test::add_user(QStringLiteral("ravi"), QStringLiteral("pw2"), QStringLiteral("User"));
        w = test::open(QStringLiteral("frmUserTbl"));
        // The window opens on ravi, the user added last.
        QCOMPARE(box(QStringLiteral("txtENum"))->text(), QString::number(ravi));
        QCOMPARE(type_box()->currentText(), QStringLiteral("User"));
        QVERIFY(password()->text().isEmpty());
        // from the list
        auto* list = child<QTreeWidget>(w, QStringLiteral("ListView1"));
        // Giving the list the focus is enough to show its entry, here anita, the first user added.
        test::focus(list);
        QCOMPARE(box(QStringLiteral("txtENum"))->text(), QString::number(anita));
        QCOMPARE(type_box()->currentText(), QStringLiteral("Admin"));
        QVERIFY(password()->text().isEmpty());
        // after an Update and after a Save
        click("cmdEdit");
        // Only the password is typed; name and type stay as loaded. Update refuses an empty
        // password, so one has to be entered even when nothing else changes.
        test::retype(password(), QStringLiteral("n3w"));
        click("cmdUpdate");
        QCOMPARE(test::messages().last(), QStringLiteral("Record updated succussfully"));
        QVERIFY(password()->text().isEmpty());
        click("cmdAdd");
        type_boxes(QStringLiteral("mohan"), QStringLiteral("pw3"), QStringLiteral("User"));
        click("cmdSave");
        QCOMPARE(test::messages().last(), QStringLiteral("Record Added Succussfully"));
        QCOMPARE(user_name()->text(), QStringLiteral("mohan"));
        QVERIFY(password()->text().isEmpty());
        // after the search
        test::type(box(QStringLiteral("txtSearch")), QStringLiteral("an"));
        // Both ANITA and mohan contain "an", and the list shows ANITA. The updated user now reads
        // in capitals, while mohan, added a moment ago, read back as typed.
        test::focus(list);
        QCOMPARE(user_name()->text(), QStringLiteral("ANITA"));
        QVERIFY(password()->text().isEmpty());
    }

    // The messages are compared letter by letter in the program's own spelling, and they differ by
    // mode: a missing password reads "can not blank" on Save but "can not be bank" on Update. An
    // empty focus column means that the focus is not checked.
    void checks_run_in_order_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // All three boxes are at fault, yet only the name is reported, which shows that the name
        // is checked first.
        QTest::newRow("save, all empty") << false << "" << "" << "" << "User Name Can't Be Blank"
                                         << int(ui::Icon::Information) << "txtUserName";
        QTest::newRow("save, no password") << false << "ravi" << "" << "User" << "Password can not blank"
                                           << int(ui::Icon::None) << "txtPassword";
        QTest::newRow("save, no type") << false << "ravi" << "pw" << "" << "User Type Can Not Blank"
                                       << int(ui::Icon::None) << "cmbUserType";
        // The stored name is anita, so this row also proves that a name counts as taken whatever
        // its case.
        QTest::newRow("save, taken") << false << "ANITA" << "pw" << "User" << "Record Already already exits"
                                     << int(ui::Icon::Information) << "";
        QTest::newRow("update, no name") << true << "" << "pw" << "User" << "User Name Can't Be Blank"
                                         << int(ui::Icon::Information) << "txtUserName";
        QTest::newRow("update, no password") << true << "anita" << "" << "Admin" << "Password can not be bank"
                                             << int(ui::Icon::None) << "txtPassword";
        QTest::newRow("update, no type") << true << "anita" << "pw" << "" << "User Type Can Not Blank"
                                         << int(ui::Icon::None) << "cmbUserType";
    }
    // A refused Save or Update shows its message, puts the focus on the box at fault and
    // keeps the mode, what was typed and the stored rows.
    void checks_run_in_order()
    {
        QFETCH(bool, updating);
        QFETCH(QString, name);
        QFETCH(QString, pw);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        // Present in the Save rows too: it is the name that "save, taken" runs into, and the one
        // row that must remain.
        const qint64 key = test::add_user(QStringLiteral("anita"), QStringLiteral("s3cret"), QStringLiteral("Admin"));
        const QVariantList before = row(key);
        w = test::open(QStringLiteral("frmUserTbl"));
        // Edit works on the user on show, which is anita, the only one there is.
        click(updating ? "cmdEdit" : "cmdAdd");
        type_boxes(name, pw, type);
        click(updating ? "cmdUpdate" : "cmdSave");
        // Comparing the whole list, not just the last message, proves that the checks stop at the
        // first failure.
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(int(test::messages().last_icon()), icon);
        if (!focus.isEmpty()) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            // The type box is an editable combo box, so the focus may be on the box itself or on
            // the line edit inside it, whose parent is the box.
            QVERIFY(f == child(w, focus) || f->parentWidget() == child(w, focus));
        }
        // A Save or Update button still on show means that the mode was kept. isHidden() asks
        // about the button itself, whatever the state of the windows around it.
        QVERIFY(!button(QString::fromLatin1(updating ? "cmdUpdate" : "cmdSave"))->isHidden());
        QCOMPARE(user_name()->text(), name);
        QCOMPARE(password()->text(), pw);
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from UserTable")).toInt(), 1);
        // Covers the stored password as well, so a refused Update cannot have hashed the typed one
        // into the row.
        QCOMPARE(row(key), before);
    }

    void a_user_added_here_signs_in_with_the_typed_password()
    {
        w = test::open(QStringLiteral("frmUserTbl"));
        click("cmdAdd");
        type_boxes(QStringLiteral("ravi"), QStringLiteral("Open Sesame 1"), QStringLiteral("Supper User"));
        click("cmdSave");
        QCOMPARE(test::messages().texts(), QStringList{"Record Added Succussfully"});
        // Keys are handed out in rising order, so the highest one belongs to the user just saved.
        const qint64 key = test::scalar(QStringLiteral("select max(EntryNo) from UserTable")).toLongLong();
        const QVariantList r = row(key);
        QCOMPARE(r[0].toString(), QStringLiteral("ravi"));
        QCOMPARE(r[2].toString(), QStringLiteral("Supper User"));
        // The company was not typed; it matches the code that sign_in() put into the session.
        QCOMPARE(r[3].toString(), QStringLiteral("TOLO"));
        const QString stored = r[1].toString();
        QVERIFY(stored != QStringLiteral("Open Sesame 1"));
        QVERIFY(!stored.contains(QStringLiteral("Sesame")));
        QVERIFY(is_password_hash(stored));

        // The wrong attempts differ in case only, then use the stored hash itself as the password.
        // Neither may open the main window.
        QVERIFY(!signs_in(QStringLiteral("ravi"), QStringLiteral("open sesame 1")));
        QVERIFY(!signs_in(QStringLiteral("ravi"), stored));
        QVERIFY(signs_in(QStringLiteral("ravi"), QStringLiteral("Open Sesame 1")));
        // signs_in() emptied the session before it began, so these values come from the sign-in
        // just made.
        QCOMPARE(::user_type, QStringLiteral("Supper User"));
        QCOMPARE(user_code, QStringLiteral("ravi"));
    }

    void a_user_updated_here_signs_in_with_the_new_password_only()
    {
        test::add_user(QStringLiteral("anita"), QStringLiteral("s3cret"), QStringLiteral("Admin"));
        const qint64 ravi = test::add_user(QStringLiteral("ravi"), QStringLiteral("old-pw"), QStringLiteral("User"));
        test::add_user(QStringLiteral("zara"), QStringLiteral("z"), QStringLiteral("User"));
        w = test::open(QStringLiteral("frmUserTbl"));
        // "ra" occurs in both ravi and zara, so the entry number is compared below to make sure
        // that the right user is being edited.
        test::type(box(QStringLiteral("txtSearch")), QStringLiteral("ra"));
        click("cmdEdit");  // leaving the search shows ravi
        QCOMPARE(box(QStringLiteral("txtENum"))->text(), QString::number(ravi));
        test::retype(password(), QStringLiteral("New-pw 2"));
        test::retype(type_box(), QStringLiteral("admin"));
        click("cmdUpdate");
        QCOMPARE(test::messages().texts(), QStringList{"Record updated succussfully"});
        const QVariantList r = row(ravi);
        // The name was not retyped, but the update stores it in capitals. Signing in as ravi still
        // works below, so the sign-in does not depend on the name's case.
        QCOMPARE(r[0].toString(), QStringLiteral("RAVI"));
        QCOMPARE(r[2].toString(), QStringLiteral("admin"));  // as typed
        QVERIFY(is_password_hash(r[1].toString()));
        // Still the three users added above: the update changed a row and did not add one.
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from UserTable")).toInt(), 3);

        QVERIFY(!signs_in(QStringLiteral("ravi"), QStringLiteral("old-pw")));
        QVERIFY(signs_in(QStringLiteral("ravi"), QStringLiteral("New-pw 2")));
        // The type goes from the box to the row to the session as typed, although the list offers
        // it as Admin.
        QCOMPARE(::user_type, QStringLiteral("admin"));
        QVERIFY(signs_in(QStringLiteral("anita"), QStringLiteral("s3cret")));  // the others are untouched
    }
};

// Widgets need a QApplication, which this macro creates before initTestCase() runs.
QTEST_MAIN(TestUserWindow)
#include "test_userwindow.moc"
