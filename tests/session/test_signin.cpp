// Signing in: the checks in order, wrong passwords, old plain passwords, the wait after
// repeated failures, and what the main window shows afterwards.
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QtTest>
#include <chrono>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/frmLogin.h"
#include "session/passwords.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {
// The password is stored just as given, so the caller decides whether the row holds a hash or an
// old plain password. The company code is the same for all users, and the tests expect it after
// signing in.
qint64 add_user(const QString& name, const QString& stored, const QString& type)
{
    return test::insert(QStringLiteral("UserTable"),
                        {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("UserType"),
                         QStringLiteral("CompanyCode")},
                        {name, stored, type, QStringLiteral("TOLO")});
}
// Reads the row afresh at each call, so a test sees what a sign-in has written back to it.
QString stored_password(const QString& name)
{
    return test::scalar(QStringLiteral("select Password from UserTable where UserName = ?"), {name}).toString();
}
}  // namespace

class TestSignIn : public QObject {
    Q_OBJECT

    QWidget* login = nullptr;

    // Goes through the real boxes and button, so a disabled button blocks it as it would a user.
    // It needs login to be open: after a successful sign-in the window has to be opened again
    // first.
    void sign_in_as(const QString& user, const QString& password)
    {
        test::retype(child(login, QStringLiteral("txtUserCode")), user);
        test::retype(child(login, QStringLiteral("txtPassword")), password);
        test::click(child<QAbstractButton>(login, QStringLiteral("cmdLogin")));
    }
    // Null while no main window is loaded, so the tests use it as their sign of success or
    // refusal.
    QMainWindow* main_window() { return ui::loaded_window_as<QMainWindow>(QStringLiteral("MDIForm1")); }
    QAbstractButton* login_button() { return child<QAbstractButton>(login, QStringLiteral("cmdLogin")); }
    QLabel* wait_label() { return child<QLabel>(login, QStringLiteral("lblWait")); }
    QTimer* wait_timer() { return login->findChild<QTimer*>(QStringLiteral("tmrWait")); }
    // Makes one refused attempt and checks that it brings exactly one more message and puts the
    // focus back on the user code. A failed check returns from this helper only, so the calling
    // test goes on but is still marked as failed.
    void fail_once()
    {
        const int before = test::messages().count();
        sign_in_as(QStringLiteral("anita"), QStringLiteral("wrong"));
        QCOMPARE(test::messages().count(), before + 1);
        QCOMPARE(test::messages().last(), QStringLiteral("Please Enter Valid User Code & Password"));
        QCOMPARE(QApplication::focusWidget(), child(login, QStringLiteral("txtUserCode")));
    }
    // The settings at the start of a hash string: "$argon2id$v=19$m=65536,t=2,p=1$".
    static QString settings_of(const QString& hash) { return hash.section(QLatin1Char('$'), 0, 3); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        // The session values are globals. Cleared here, they cannot carry a company code from an
        // earlier test into the checks that expect none.
        set_session({}, {}, {});
        add_user(QStringLiteral("anita"), hash_password(QStringLiteral("s3cret")), QStringLiteral("Supper User"));
        // The window opens last, once the user it is to check exists.
        login = test::open(QStringLiteral("frmLogin"));
    }
    void cleanup()
    {
        test::close_windows();
        // The unit is set on the class and not on one window, so it would outlive the test that
        // changed it.
        frmLogin::set_wait_unit(std::chrono::seconds(1));
    }

    void the_window_is_laid_out_as_given()
    {
        QCOMPARE(child<QLabel>(login, QStringLiteral("Label1"))->text(), QStringLiteral("Retail Management POS"));
        QCOMPARE(child<QLabel>(login, QStringLiteral("Label6"))->text(), QStringLiteral("Developed By : Corvalent"));
        // The user code is masked as well, not just the password.
        QCOMPARE(child<QLineEdit>(login, QStringLiteral("txtUserCode"))->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(login, QStringLiteral("txtPassword"))->echoMode(), QLineEdit::Password);
        // Every typed character shows as "*".
        for (const char* name : {"txtUserCode", "txtPassword"}) {
            auto* box = child<QLineEdit>(login, QString::fromLatin1(name));
            test::type(box, QStringLiteral("ab9"));
            // The echo mode alone does not fix which character is drawn, so the displayed text is
            // compared too.
            QCOMPARE(box->displayText(), QStringLiteral("***"));
        }
        // isVisibleTo asks whether the list itself is hidden, whatever the state of the window
        // around it.
        QVERIFY(!child(login, QStringLiteral("cmbDept"))->isVisibleTo(login));
        QVERIFY(login->windowFlags() & Qt::FramelessWindowHint);
        // The hidden department list holds DeptTbl's names in order.
        auto* dept = child<QComboBox>(login, QStringLiteral("cmbDept"));
        const auto names = test::rows(QStringLiteral("select DeptType from DeptTbl order by DeptType"));
        // The counts are compared first, so extra entries in the list cannot slip past the loop.
        QCOMPARE(dept->count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(dept->itemText(i), names[i][0].toString());
    }

    // The rows follow the order of the checks: with both boxes empty only the user code is asked
    // for, and the password is asked for once a user code is there. A wrong password and an
    // unknown user get the same message, so the text does not tell which of the two was wrong.
    void checks_run_in_order_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both empty") << "" << "" << "Please Enter User Code" << "txtUserCode";
        QTest::newRow("password empty") << "anita" << "" << "Please Enter Password" << "txtPassword";
        // Differs from the right password in case only.
        QTest::newRow("wrong password") << "anita" << "S3CRET" << "Please Enter Valid User Code & Password" << "txtUserCode";
        QTest::newRow("no such user") << "nobody" << "s3cret" << "Please Enter Valid User Code & Password" << "txtUserCode";
        // The password is left null here and filled in by the test. This table is built before
        // init() runs, so the stored hash does not exist yet.
        QTest::newRow("hash typed as password") << "anita" << QString() << "Please Enter Valid User Code & Password"
                                                << "txtUserCode";
    }
    void checks_run_in_order()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The hash is made anew for each row by init(), so it has to be read now. Typing the
        // stored text itself must not sign anyone in.
        if (QByteArray(QTest::currentDataTag()) == "hash typed as password")
            password = stored_password(QStringLiteral("anita"));
        sign_in_as(user, password);
        // Comparing the whole list of messages proves that the first check to fail ends the
        // attempt: two empty boxes give one message, not two.
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(QApplication::focusWidget(), child(login, focus));
        QVERIFY(!main_window());
        QVERIFY(company_code.isEmpty());
        // Both boxes are emptied after a refused sign-in. The messages about an empty box are not
        // held to this, as what was typed into the other box may still be wanted.
        if (message.startsWith(QLatin1String("Please Enter Valid"))) {
            QVERIFY(child<QLineEdit>(login, QStringLiteral("txtUserCode"))->text().isEmpty());
            QVERIFY(child<QLineEdit>(login, QStringLiteral("txtPassword"))->text().isEmpty());
        }
    }

    void blanks_pass_the_empty_checks()
    {
        // A blank is not an empty text, so the input passes both empty checks and is refused only
        // when the user is looked up.
        sign_in_as(QStringLiteral(" "), QStringLiteral(" "));
        QCOMPARE(test::messages().last(), QStringLiteral("Please Enter Valid User Code & Password"));
    }

    void a_valid_sign_in_opens_the_main_window()
    {
        sign_in_as(QStringLiteral("anita"), QStringLiteral("s3cret"));
        QVERIFY(test::messages().seen.isEmpty());
        QMainWindow* mdi = main_window();
        QVERIFY(mdi);
        QCOMPARE(mdi->windowTitle(), QStringLiteral("Tavrin - Corvalent"));
        QCOMPARE(child<QLabel>(mdi, QStringLiteral("Panels(1)"))->text(), QStringLiteral("Login Details :TOLO"));
        QCOMPARE(company_code, QStringLiteral("TOLO"));
        QCOMPARE(user_code, QStringLiteral("anita"));
        QCOMPARE(user_type, QStringLiteral("Supper User"));
        // The sign-in window is looked for only after pending events have run, as its closing may
        // still be under way when the main window is up. From here on login must not be used.
        test::settle();
        QVERIFY(!ui::loaded_window(QStringLiteral("frmLogin")));
    }

    void a_plain_password_is_rewritten_as_a_hash()
    {
        add_user(QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("plain1"));
        QVERIFY(main_window());
        // The row is read after the sign-in, since signing in is what turns "plain1" into a hash.
        const QString stored = stored_password(QStringLiteral("ravi"));
        QVERIFY(is_password_hash(stored));
        QVERIFY(verify_password(QStringLiteral("plain1"), stored));
        // and the same password signs in again against the hash
        test::close_windows();
        // Emptying the session makes sure that the user type checked below comes from the second
        // sign-in. The window is opened again because the first sign-in closed it.
        set_session({}, {}, {});
        login = test::open(QStringLiteral("frmLogin"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("plain1"));
        QVERIFY(main_window());
        QCOMPARE(user_type, QStringLiteral("User"));
    }

    // A database that takes no write (read only for this workstation): the old plain password
    // still signs in, the user is told it could not be upgraded, and the row is unchanged.
    void a_plain_password_on_a_read_only_database_signs_in()
    {
        add_user(QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"));
        // Both statements act on this one session and not on the database file or server, so the
        // user has to be added before. From here on reads still work and writes are refused, which
        // is what the password upgrade runs into.
        db_connection->execute(test::is_postgres() ? QStringLiteral("set session characteristics as transaction read only")
                                                   : QStringLiteral("pragma query_only = 1"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("plain1"));
        // The failed upgrade does not undo the sign-in; it only adds a message.
        QVERIFY(main_window());
        QCOMPARE(user_type, QStringLiteral("User"));
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().contains(QStringLiteral("could not be upgraded")), qPrintable(test::messages().last()));
        // The message must not show the password that could not be rewritten.
        QVERIFY(!test::messages().last().contains(QStringLiteral("plain1")));
        QCOMPARE(stored_password(QStringLiteral("ravi")), QStringLiteral("plain1"));
    }

    void a_plain_password_must_match_exactly()
    {
        add_user(QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("PLAIN1"));
        QCOMPARE(test::messages().last(), QStringLiteral("Please Enter Valid User Code & Password"));
        // A refused attempt must not rewrite the row either, or "PLAIN1" would have replaced the
        // real password.
        QCOMPARE(stored_password(QStringLiteral("ravi")), QStringLiteral("plain1"));
    }

    void the_first_matching_row_of_several_signs_in()
    {
        test::allow_names_twice();  // a database made before the names were kept once
        add_user(QStringLiteral("twin"), hash_password(QStringLiteral("one")), QStringLiteral("User"));
        add_user(QStringLiteral("twin"), hash_password(QStringLiteral("two")), QStringLiteral("Admin"));
        // The password "two" fits only the second row. The sign-in therefore has to go on past the
        // row for "one" and take the user type from the row that matched: Admin, not User.
        sign_in_as(QStringLiteral("twin"), QStringLiteral("two"));
        QVERIFY(main_window());
        QCOMPARE(user_type, QStringLiteral("Admin"));
    }

    void a_failed_attempt_can_be_retried_at_once()
    {
        sign_in_as(QStringLiteral("anita"), QStringLiteral("nope"));
        // No wait follows a single failure, so the button is enabled again straight away.
        sign_in_as(QStringLiteral("anita"), QStringLiteral("s3cret"));
        QVERIFY(main_window());
    }

    void after_three_failures_each_try_waits_twice_as_long()
    {
        // The real one-second unit, so that no wait can run out before it is looked at; each
        // wait is then cut short by restarting its timer at zero.
        const std::chrono::milliseconds unit(1000);
        frmLogin::set_wait_unit(unit);
        // Entry i is the wait in units after failure i + 1. The first two failures cost nothing,
        // the third costs 1, then each wait doubles up to 16 at the seventh. The eighth would be
        // 32 but is capped at 30, and the ninth stays there.
        const QList<int> waits = {0, 0, 1, 2, 4, 8, 16, 30, 30};
        for (int i = 0; i < waits.size(); ++i) {
            fail_once();
            if (waits[i] == 0) {
                QVERIFY2(login_button()->isEnabled(), qPrintable(QString::number(i + 1)));
                QVERIFY(!wait_label()->isVisibleTo(login));
                QVERIFY(!wait_timer()->isActive());
                continue;
            }
            QVERIFY2(!login_button()->isEnabled(), qPrintable(QString::number(i + 1)));
            QVERIFY(wait_label()->isVisibleTo(login));
            QVERIFY(wait_timer()->isActive());
            // The interval has to be compared before the timer is restarted below, as start(0)
            // overwrites it. For the seventh failure it is 16 * 1000 ms.
            QCOMPARE(wait_timer()->intervalAsDuration(), unit * waits[i]);
            // The timer fires at the next turn of the event loop and ends the wait the usual way,
            // while the count of failures goes on. Otherwise the loop would take 91 seconds.
            wait_timer()->start(0);
            QTRY_VERIFY_WITH_TIMEOUT(login_button()->isEnabled(), 5000);
            QVERIFY(!wait_label()->isVisibleTo(login));
        }
        // The right password still signs in after the wait.
        sign_in_as(QStringLiteral("anita"), QStringLiteral("s3cret"));
        QVERIFY(main_window());
    }

    void while_waiting_the_window_says_so_and_takes_typing()
    {
        // Three failures are the fewest that bring a wait, here one second, as cleanup() puts the
        // unit back after each test.
        fail_once();
        fail_once();
        fail_once();
        QVERIFY(!login_button()->isEnabled());
        QCOMPARE(wait_label()->text(), QStringLiteral("Too many failed sign-ins. Next try in 1 s"));
        QVERIFY(wait_label()->isVisibleTo(login));
        // Access key and clicks do nothing; nothing is checked meanwhile.
        const long verified = password_verifications();
        // Alt+L is the access key of the sign-in button, a second way to press it that must be
        // blocked as well.
        QTest::keyClick(child(login, QStringLiteral("txtUserCode")), Qt::Key_L, Qt::AltModifier);
        test::settle();
        QCOMPARE(test::messages().count(), 3);
        QCOMPARE(password_verifications(), verified);
        // The boxes take what is typed meanwhile.
        test::retype(child(login, QStringLiteral("txtUserCode")), QStringLiteral("anita"));
        test::retype(child(login, QStringLiteral("txtPassword")), QStringLiteral("s3cret"));
        QCOMPARE(child<QLineEdit>(login, QStringLiteral("txtUserCode"))->text(), QStringLiteral("anita"));
        // The wait is one second; the limit of three leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(login_button()->isEnabled(), 3000);
        QVERIFY(!wait_label()->isVisibleTo(login));
        // Nothing is typed again here, so the sign-in also proves that the end of the wait leaves
        // the boxes as they were.
        test::click(login_button());
        QVERIFY(main_window());
    }

    // Covers the cases with no hash to check against: an unknown user has no row, and ravi's row
    // holds plain text. They must still cost one verification, so that the time taken does not
    // tell them from a wrong password.
    void every_check_costs_one_hash_verification_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signs_in");
        QTest::newRow("wrong password") << "anita" << "wrong" << false;
        QTest::newRow("unknown user name") << "nobody" << "wrong" << false;
        QTest::newRow("old plain password, wrong") << "ravi" << "wrong" << false;
        QTest::newRow("right password") << "anita" << "s3cret" << true;
    }
    void every_check_costs_one_hash_verification()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, signs_in);
        add_user(QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"));
        // Counted from here, so that only the sign-in itself is measured.
        const long before = password_verifications();
        sign_in_as(user, password);
        // Exactly one: none would make the answer come early, and a second would make it come
        // late.
        QCOMPARE(password_verifications() - before, 1L);
        QCOMPARE(bool(main_window()), signs_in);
    }

    void the_stand_in_hash_costs_what_a_stored_one_costs()
    {
        // The same algorithm, version and cost settings mean the same work for each verification.
        QCOMPARE(settings_of(dummy_password_hash()), settings_of(hash_password(QStringLiteral("s3cret"))));
        QVERIFY(!verify_password(QString(), dummy_password_hash()));
        QVERIFY(!verify_password(QStringLiteral("s3cret"), dummy_password_hash()));
    }
};

QTEST_MAIN(TestSignIn)
#include "test_signin.moc"
