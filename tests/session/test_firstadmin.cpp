// orbisk-firstadmin on a new database: the first login, and the shop's profile from the
// ORBISK_SHOP_* variables, from answers, or left empty with a word on how to fill it in.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include "fixture.h"
#include "session/passwords.h"

using namespace orbisk;

namespace {

// An exit code of -1 stands for a tool that did not start, did not finish in time or crashed, so
// it matches neither the 0 nor the 1 the cases expect.
struct Run {
    int exit_code = -1;
    QString out;  // standard output and standard error together
};

// Looks beside the folder of the test program first, then in the current folder. If neither holds
// an executable, the bare name is returned and QProcess searches the PATH for it.
QString tool()
{
    for (const QString& p : {QCoreApplication::applicationDirPath() + QStringLiteral("/../orbisk-firstadmin"),
                             QStringLiteral("./orbisk-firstadmin")})
        if (QFileInfo(p).isExecutable())
            return p;
    return QStringLiteral("orbisk-firstadmin");
}

// Runs the tool on the test database with these variables (and no other ORBISK_SHOP_*).
Run run(const QStringList& args, const QMap<QString, QString>& vars, const QByteArray& input = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing entries inside the loop does not disturb it.
    for (const QString& k : env.keys())
        if (k.startsWith(QLatin1String("ORBISK_SHOP_")) || k == QLatin1String("ORBISK_ADMIN_PASSWORD"))
            env.remove(k);
    // Put in before the case's own variables, so a case could replace it. With the password given
    // here, the answers in input are left for the questions about the shop.
    env.insert(QStringLiteral("ORBISK_ADMIN_PASSWORD"), QStringLiteral("first-pass"));
    for (auto it = vars.begin(); it != vars.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    // Both outputs arrive in one text, so a case need not know whether a message, a prompt or a
    // warning of the driver went to one or the other.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool(), args);
    if (!p.waitForStarted(10000))
        return {-1, QStringLiteral("could not start ") + tool()};
    p.write(input);
    // Ends the tool's input. A tool that asks for more than input holds then meets the end of it
    // instead of waiting until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        return {-1, QStringLiteral("did not finish")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// This order is shared by kAllValues, kOtherShop, the expected rows of the cases and the answers
// typed for --shop. Moving or adding a column means changing all of them.
const QStringList kColumns = {QStringLiteral("Companyname"), QStringLiteral("CompanyAddress"), QStringLiteral("PhoneNo"),
                              QStringLiteral("MobileNo"),    QStringLiteral("FaxNo"),          QStringLiteral("EmailId"),
                              QStringLiteral("WebSite"),     QStringLiteral("VatNo"),          QStringLiteral("TinNo"),
                              QStringLiteral("STNo")};

// The TOLO rows, each its columns in kColumns' order (empty and NULL alike as "").
QList<QStringList> profile_rows()
{
    // Returns a list of rows and not just the first, so a second TOLO row would fail the
    // comparisons as surely as a missing one.
    QList<QStringList> out;
    for (const auto& r : test::rows(QStringLiteral("select %1 from CompanyTbl where CompanyCode = 'TOLO'")
                                        .arg(kColumns.join(QStringLiteral(", "))))) {
        QStringList row;
        for (const QVariant& v : r)
            row << v.toString();
        out << row;
    }
    return out;
}

const QMap<QString, QString> kAllVariables = {
    {QStringLiteral("ORBISK_SHOP_NAME"), QStringLiteral("Kamat Lunch Home")},
    {QStringLiteral("ORBISK_SHOP_ADDRESS"), QStringLiteral("3 Tilak Road, Pune 411002")},
    {QStringLiteral("ORBISK_SHOP_PHONE"), QStringLiteral("020 2445 1187")},
    {QStringLiteral("ORBISK_SHOP_MOBILE"), QStringLiteral("98220 11870")},
    {QStringLiteral("ORBISK_SHOP_FAX"), QStringLiteral("020 2445 1188")},
    {QStringLiteral("ORBISK_SHOP_EMAIL"), QStringLiteral("desk@kamat.example")},
    {QStringLiteral("ORBISK_SHOP_WEBSITE"), QStringLiteral("www.kamat.example")},
    {QStringLiteral("ORBISK_SHOP_VAT_NO"), QStringLiteral("27AAB1187V")},
    {QStringLiteral("ORBISK_SHOP_TIN_NO"), QStringLiteral("27AAB1187C")},
    {QStringLiteral("ORBISK_SHOP_ST_NO"), QStringLiteral("ST-1187")},
};
// In the order of kColumns. The values all differ, so a variable stored in the wrong column shows.
const QStringList kAllValues = {"Kamat Lunch Home", "3 Tilak Road, Pune 411002", "020 2445 1187", "98220 11870",
                                "020 2445 1188",    "desk@kamat.example",        "www.kamat.example", "27AAB1187V",
                                "27AAB1187C",       "ST-1187"};
// The first three columns are filled, the other seven empty; it serves both as the profile before
// a run and as the row expected when the run must not change it.
const QStringList kOtherShop = {"Ravi Stores", "9 MG Road", "0832 22 1010", "", "", "", "", "", "", ""};

// What databases made by earlier versions held.
void set_earlier_sample()
{
    // The e-mail address is set on purpose: when the sample is replaced by a shop without one, the
    // column has to end up empty.
    test::set_shop_profile({{QStringLiteral("Companyname"), QStringLiteral("Orbisk Demo Store")},
                            {QStringLiteral("CompanyAddress"), QStringLiteral("14 Market Street, Riverside Business Park")},
                            {QStringLiteral("PhoneNo"), QStringLiteral("+1 555 0142 100")},
                            {QStringLiteral("EmailId"), QStringLiteral("store@orbisk.example")}});
}

void set_other_shop()
{
    // Taken from kOtherShop, so the row written here and the row expected later cannot drift
    // apart.
    test::set_shop_profile({{QStringLiteral("Companyname"), kOtherShop[0]},
                            {QStringLiteral("CompanyAddress"), kOtherShop[1]},
                            {QStringLiteral("PhoneNo"), kOtherShop[2]}});
}

}  // namespace

// Each case starts on a fresh database, sets up a profile if it needs one and runs the real tool
// as a process of its own. The result is then read back over the test's connection, so what the
// tool says and what it stored are checked apart.
class TestFirstAdmin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::init_test_process(); }
    void init() { test::reset_database(); }

    // The cases without a preset rest on this: a row they find was written by the tool.
    void a_new_database_has_no_shop_profile() { QVERIFY(profile_rows().isEmpty()); }

    void the_first_run_makes_the_login_and_the_profile_from_the_variables()
    {
        const Run r = run({}, kAllVariables);
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.out.contains(QLatin1String("Created the login \"Admin\".")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QLatin1String("The shop's profile now holds \"Kamat Lunch Home\".")), qPrintable(r.out));
        QCOMPARE(profile_rows(), QList<QStringList>{kAllValues});
        // The stored value is put to verify_password() together with the password that run()
        // handed over, so the case does not depend on the form in which it is stored.
        QVERIFY(verify_password(QStringLiteral("first-pass"),
                                test::scalar(QStringLiteral("select Password from UserTable where UserName = 'Admin'")).toString()));
        // It ends as quietly as it worked: no warning of the driver about statements left
        // open when the connection closed.
        for (const char* warning : {"QODBCDriver", "unfinished statements", "Function sequence error"})
            QVERIFY2(!r.out.contains(QLatin1String(warning)), qPrintable(r.out));
    }

    void the_profile_follows_the_variables_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("preset");  // the profile before: 0 none, 1 another shop, 2 the earlier sample
        QTest::addColumn<QStringList>("variables");  // NAME=value, without the ORBISK_SHOP_ prefix
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QStringList>("row");  // empty: no row

        // The least that makes a profile: name, address and phone. The rows below that give less
        // are refused, except the one that gives nothing at all.
        const QStringList three = {"NAME=Kamat Lunch Home", "ADDRESS=3 Tilak Road, Pune 411002", "PHONE=020 2445 1187"};
        const QStringList three_values = {"Kamat Lunch Home", "3 Tilak Road, Pune 411002", "020 2445 1187", "", "", "", "",
                                          "", "", ""};
        QTest::newRow("the three needed only") << QStringList() << 0 << three << 0
                                               << "now holds \"Kamat Lunch Home\"" << three_values;
        // Giving nothing is no error: the exit code is 0, no row is written and the output names
        // the variables to set.
        QTest::newRow("nothing given: left empty, says how") << QStringList() << 0 << QStringList() << 0
                                                             << "ORBISK_SHOP_NAME='...' ORBISK_SHOP_ADDRESS='...'"
                                                             << QStringList();
        // Without --shop the variables do not replace a real shop, and leaving it alone still ends
        // with 0.
        QTest::newRow("a profile that holds a shop stays") << QStringList() << 1 << three << 0
                                                           << "holds \"Ravi Stores\"; left as it is" << kOtherShop;
        // The sample counts as no shop of the user's, so it is replaced without --shop. None of it
        // is merged in: its e-mail address is gone from the row expected.
        QTest::newRow("the earlier sample shop is replaced") << QStringList() << 2 << three << 0
                                                            << "still holds the sample shop \"Orbisk Demo Store\""
                                                            << three_values;
        QTest::newRow("--shop changes it") << QStringList{"--shop"} << 1 << three << 0
                                           << "now holds \"Kamat Lunch Home\"" << three_values;
        // A profile is stored whole or not at all: the name that was given leaves no row behind.
        QTest::newRow("a name alone is refused")
            << QStringList() << 0 << QStringList{"NAME=Kamat Lunch Home"} << 1
            << "Address (ORBISK_SHOP_ADDRESS) is missing" << QStringList();
        // Once variables are given, a missing one is not filled in from the profile in place. The
        // run ends with 1, and the old name and address stay too, not just the phone.
        QTest::newRow("--shop without a phone keeps the old one")
            << QStringList{"--shop"} << 1 << QStringList{"NAME=Kamat Lunch Home", "ADDRESS=3 Tilak Road"} << 1
            << "Phone No. (ORBISK_SHOP_PHONE) is missing" << kOtherShop;
        // 101 letters is one past the limit of 100. The other two values are valid, so the length
        // alone causes the refusal.
        QTest::newRow("a name too long is refused")
            << QStringList() << 0 << QStringList{"NAME=" + QString(101, QLatin1Char('K')), "ADDRESS=3 Tilak Road", "PHONE=1"}
            << 1 << "Shop name (ORBISK_SHOP_NAME) is longer than 100 characters" << QStringList();
    }
    void the_profile_follows_the_variables()
    {
        QFETCH(QStringList, args);
        QFETCH(int, preset);
        QFETCH(QStringList, variables);
        QFETCH(int, exit_code);
        QFETCH(QString, says);
        QFETCH(QStringList, row);
        if (preset == 1)
            set_other_shop();
        else if (preset == 2)
            set_earlier_sample();
        QMap<QString, QString> vars;
        // Splits at the first "=" only: "NAME=Kamat Lunch Home" becomes ORBISK_SHOP_NAME with the
        // value "Kamat Lunch Home", and a value with a "=" of its own would stay whole.
        for (const QString& v : variables)
            vars.insert(QStringLiteral("ORBISK_SHOP_") + v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        const Run r = run(args, vars);
        // Checked ahead of the exit code, so a failed run shows the tool's own words and not just
        // a number.
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        QCOMPARE(r.exit_code, exit_code);
        // An empty row in the table stands for no profile at all, not for a profile with empty
        // columns.
        QCOMPARE(profile_rows(), row.isEmpty() ? QList<QStringList>{} : QList<QStringList>{row});
    }

    void shop_asks_for_each_item_and_enter_keeps_what_is_there()
    {
        set_other_shop();
        // Name and address kept, a new phone, a mobile number, then the rest left empty.
        const Run r = run({QStringLiteral("--shop")}, {}, "\n\n0832 22 2020\n98220 55555\n\n\n\n\n\n\n");
        QCOMPARE(r.exit_code, 0);
        // The prompt shows the present value in brackets, which is what Enter keeps.
        QVERIFY2(r.out.contains(QLatin1String("Shop name [Ravi Stores]: ")), qPrintable(r.out));
        QCOMPARE(profile_rows(), (QList<QStringList>{{"Ravi Stores", "9 MG Road", "0832 22 2020", "98220 55555", "", "", "",
                                                      "", "", ""}}));
    }

    void shop_without_answers_changes_nothing()
    {
        // The input ends before the first answer. That must not count as ten times Enter: the tool
        // gives up with 1, names --shop in its output and writes no row.
        const Run r = run({QStringLiteral("--shop")}, {}, "");
        QCOMPARE(r.exit_code, 1);
        QVERIFY2(r.out.contains(QLatin1String("--shop")), qPrintable(r.out));
        QVERIFY(profile_rows().isEmpty());
    }
};

QTEST_MAIN(TestFirstAdmin)
#include "test_firstadmin.moc"
