// Signing in: the checks in order, wrong passwords, old plain passwords, and what the
// main window shows afterwards.
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/passwords.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {
qint64 add_user(const QString& name, const QString& stored, const QString& type)
{
    return test::insert(QStringLiteral("UserTable"),
                        {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("UserType"),
                         QStringLiteral("CompanyCode")},
                        {name, stored, type, QStringLiteral("TOLO")});
}
QString stored_password(const QString& name)
{
    return test::scalar(QStringLiteral("select Password from UserTable where UserName = ?"), {name}).toString();
}
}  // namespace

class TestSignIn : public QObject {
    Q_OBJECT

    QWidget* login = nullptr;

    void sign_in_as(const QString& user, const QString& password)
    {
        test::retype(child(login, QStringLiteral("txtUserCode")), user);
        test::retype(child(login, QStringLiteral("txtPassword")), password);
        test::click(child<QAbstractButton>(login, QStringLiteral("cmdLogin")));
    }
    QMainWindow* main_window() { return ui::loaded_window_as<QMainWindow>(QStringLiteral("MDIForm1")); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        set_session({}, {}, {});
        add_user(QStringLiteral("anita"), hash_password(QStringLiteral("s3cret")), QStringLiteral("Supper User"));
        login = test::open(QStringLiteral("frmLogin"));
    }
    void cleanup() { test::close_windows(); }

    void the_window_is_laid_out_as_given()
    {
        QCOMPARE(child<QLabel>(login, QStringLiteral("Label1"))->text(), QStringLiteral("Retail Management POS"));
        QCOMPARE(child<QLabel>(login, QStringLiteral("Label6"))->text(), QStringLiteral("Developed By : Corvalent"));
        QCOMPARE(child<QLineEdit>(login, QStringLiteral("txtUserCode"))->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(login, QStringLiteral("txtPassword"))->echoMode(), QLineEdit::Password);
        // Every typed character shows as "*".
        for (const char* name : {"txtUserCode", "txtPassword"}) {
            auto* box = child<QLineEdit>(login, QString::fromLatin1(name));
            test::type(box, QStringLiteral("ab9"));
            QCOMPARE(box->displayText(), QStringLiteral("***"));
        }
        QVERIFY(!child(login, QStringLiteral("cmbDept"))->isVisibleTo(login));
        QVERIFY(login->windowFlags() & Qt::FramelessWindowHint);
        // The hidden department list holds DeptTbl's names in order.
        auto* dept = child<QComboBox>(login, QStringLiteral("cmbDept"));
        const auto names = test::rows(QStringLiteral("select DeptType from DeptTbl order by DeptType"));
        QCOMPARE(dept->count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(dept->itemText(i), names[i][0].toString());
    }

    void checks_run_in_order_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both empty") << "" << "" << "Please Enter User Code" << "txtUserCode";
        QTest::newRow("password empty") << "anita" << "" << "Please Enter Password" << "txtPassword";
        QTest::newRow("wrong password") << "anita" << "S3CRET" << "Please Enter Valid User Code & Password" << "txtUserCode";
        QTest::newRow("no such user") << "nobody" << "s3cret" << "Please Enter Valid User Code & Password" << "txtUserCode";
        QTest::newRow("hash typed as password") << "anita" << QString() << "Please Enter Valid User Code & Password"
                                                << "txtUserCode";
    }
    void checks_run_in_order()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (QByteArray(QTest::currentDataTag()) == "hash typed as password")
            password = stored_password(QStringLiteral("anita"));
        sign_in_as(user, password);
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(QApplication::focusWidget(), child(login, focus));
        QVERIFY(!main_window());
        QVERIFY(company_code.isEmpty());
        if (message.startsWith(QLatin1String("Please Enter Valid"))) {
            QVERIFY(child<QLineEdit>(login, QStringLiteral("txtUserCode"))->text().isEmpty());
            QVERIFY(child<QLineEdit>(login, QStringLiteral("txtPassword"))->text().isEmpty());
        }
    }

    void blanks_pass_the_empty_checks()
    {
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
        test::settle();
        QVERIFY(!ui::loaded_window(QStringLiteral("frmLogin")));
    }

    void a_plain_password_is_rewritten_as_a_hash()
    {
        add_user(QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("plain1"));
        QVERIFY(main_window());
        const QString stored = stored_password(QStringLiteral("ravi"));
        QVERIFY(is_password_hash(stored));
        QVERIFY(verify_password(QStringLiteral("plain1"), stored));
        // and the same password signs in again against the hash
        test::close_windows();
        set_session({}, {}, {});
        login = test::open(QStringLiteral("frmLogin"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("plain1"));
        QVERIFY(main_window());
        QCOMPARE(user_type, QStringLiteral("User"));
    }

    void a_plain_password_must_match_exactly()
    {
        add_user(QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"));
        sign_in_as(QStringLiteral("ravi"), QStringLiteral("PLAIN1"));
        QCOMPARE(test::messages().last(), QStringLiteral("Please Enter Valid User Code & Password"));
        QCOMPARE(stored_password(QStringLiteral("ravi")), QStringLiteral("plain1"));
    }

    void the_first_matching_row_of_several_signs_in()
    {
        add_user(QStringLiteral("twin"), hash_password(QStringLiteral("one")), QStringLiteral("User"));
        add_user(QStringLiteral("twin"), hash_password(QStringLiteral("two")), QStringLiteral("Admin"));
        sign_in_as(QStringLiteral("twin"), QStringLiteral("two"));
        QVERIFY(main_window());
        QCOMPARE(user_type, QStringLiteral("Admin"));
    }

    void a_failed_attempt_can_be_retried_at_once()
    {
        sign_in_as(QStringLiteral("anita"), QStringLiteral("nope"));
        sign_in_as(QStringLiteral("anita"), QStringLiteral("s3cret"));
        QVERIFY(main_window());
    }
};

QTEST_MAIN(TestSignIn)
#include "test_signin.moc"
