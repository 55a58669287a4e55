// Prepares a new database for the shop:
//  - creates the first login when the user table is empty: user "Admin", type "Admin". The
//    password comes from ORBISK_ADMIN_PASSWORD, else it is asked on the terminal, else one
//    is made up and printed once. Only its hash is stored.
//  - fills in the shop's profile (the CompanyTbl row of "TOLO") while it is still empty,
//    from the ORBISK_SHOP_* variables, else by asking on the terminal; without either it
//    stays empty and we say how to fill it in.
// With --shop it only writes the profile, whether it is empty or not: from the variables
// when any is set, else by asking (on the terminal or from lines on standard input).
#include <QCoreApplication>
#include <cstdio>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include "platform/data/data.h"
#include "session/passwords.h"
#include "session/session.h"
#include "session/shop_profile.h"

namespace {

// One line from standard input (without its line end); nothing at the end of input.
std::optional<QString> read_line(const QString& prompt, bool hidden)
{
    std::fprintf(stderr, "%s", prompt.toUtf8().constData());
    std::fflush(stderr);
    termios old{};
    const bool tty = hidden && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QByteArray line;
    char buf[1024];
    bool got = false;
    while (std::fgets(buf, sizeof buf, stdin)) {
        got = true;
        line += buf;
        if (line.endsWith('\n'))
            break;
    }
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    } else if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "\n");
    }
    if (!got)
        return std::nullopt;
    QString s = QString::fromUtf8(line);
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

QString ask(const char* prompt)
{
    return read_line(QString::fromUtf8(prompt), true).value_or(QString());
}

QString make_password()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 16; ++i)
        p += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return p;
}

int first_login()
{
    const qint64 users = db_connection->scalar(QStringLiteral("select count(*) from UserTable")).toLongLong();
    if (users > 0) {
        std::printf("Logins already exist; none created.\n");
        return 0;
    }
    QString password = qEnvironmentVariable("ORBISK_ADMIN_PASSWORD");
    bool generated = false;
    if (password.isEmpty() && isatty(STDIN_FILENO)) {
        password = ask("Password for the first login \"Admin\" (empty: make one up): ");
        if (!password.isEmpty() && ask("Once more: ") != password) {
            std::fprintf(stderr, "The two passwords differ; no login created.\n");
            return 1;
        }
    }
    if (password.isEmpty()) {
        password = make_password();
        generated = true;
    }
    db_connection->insert(QStringLiteral("UserTable"),
                          {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("UserType"),
                           QStringLiteral("CompanyCode")},
                          {QStringLiteral("Admin"), hash_password(password), QStringLiteral("Admin"),
                           QStringLiteral("TOLO")});
    if (generated)
        std::printf("Created the login \"Admin\" with the password: %s\n(it is shown only this once)\n",
                    password.toUtf8().constData());
    else
        std::printf("Created the login \"Admin\".\n");
    return 0;
}

void how_to_fill_in(const QString& program, bool sample)
{
    const QByteArray p = program.toUtf8();
    std::printf("%s", sample ? "Invoices print it until the shop's own profile replaces it.\n"
                             : "The shop's profile (the name, address, phone and tax numbers at the head of every "
                               "invoice) is empty.\n");
    std::printf(
        "Fill it in on a terminal with\n"
        "    %s --shop\n"
        "or give it in variables:\n"
        "    ORBISK_SHOP_NAME='...' ORBISK_SHOP_ADDRESS='...' ORBISK_SHOP_PHONE='...' %s --shop\n"
        "(optional: ORBISK_SHOP_MOBILE, _FAX, _EMAIL, _WEBSITE, _VAT_NO, _TIN_NO, _ST_NO).\n",
        p.constData(), p.constData());
}

// Asks for each item; Enter keeps the value shown in brackets, "-" empties an optional one.
// Nothing when the name is left empty without a value to keep, or the input ends.
std::optional<shop_profile::Profile> ask_profile(const std::optional<shop_profile::Profile>& current)
{
    std::fprintf(stderr, "The shop's profile, printed at the head of every invoice "
                         "(Enter keeps the value in brackets, \"-\" empties an optional one):\n");
    shop_profile::Profile p;
    const auto& items = shop_profile::items();
    for (size_t i = 0; i < items.size(); ++i) {
        const shop_profile::Item& it = items[i];
        const QString was = current ? current->values.value(int(i)) : QString();
        QString prompt = QStringLiteral("  %1").arg(QString::fromLatin1(it.label));
        if (!was.isEmpty())
            prompt += QStringLiteral(" [%1]").arg(was);
        else if (i == 0)
            prompt += QStringLiteral(" (empty: fill it in later)");
        else if (!it.required)
            prompt += QStringLiteral(" (optional)");
        prompt += QStringLiteral(": ");
        for (;;) {
            const std::optional<QString> line = read_line(prompt, false);
            if (!line)
                return std::nullopt;
            QString v = line->trimmed();
            if (v.isEmpty())
                v = was;
            else if (v == QLatin1String("-") && !it.required)
                v.clear();
            if (v.isEmpty() && i == 0)
                return std::nullopt;
            if (v.isEmpty() && it.required) {
                std::fprintf(stderr, "  The %s is needed.\n", it.label);
                continue;
            }
            if (v.size() > it.max_length) {
                std::fprintf(stderr, "  At most %d characters, please.\n", it.max_length);
                continue;
            }
            p.values << v;
            break;
        }
    }
    return p;
}

// Writes the profile from the variables or the answers. 0 when written or when nothing was
// given (forced: --shop, which then fails), 1 when what was given is not usable.
int fill_in_profile(bool forced, const QString& program)
{
    const std::optional<shop_profile::Profile> current = shop_profile::read(db_connection);
    const bool sample = current && current->is_sample();
    const bool empty = !current || current->empty() || sample;
    if (sample)
        std::printf("The shop's profile still holds the sample shop \"%s\" of an earlier version.\n",
                    current->value("Companyname").toUtf8().constData());
    QStringList problems;
    std::optional<shop_profile::Profile> wanted =
        shop_profile::from_environment(QProcessEnvironment::systemEnvironment(), &problems);
    if (!forced && !empty) {
        std::printf("The shop's profile holds \"%s\"; left as it is (%s --shop changes it).\n",
                    current->value("Companyname").toUtf8().constData(), program.toUtf8().constData());
        return 0;
    }
    if (wanted && !problems.isEmpty()) {
        std::fprintf(stderr, "The shop's profile was not written:\n");
        for (const QString& p : problems)
            std::fprintf(stderr, "  %s\n", p.toUtf8().constData());
        return 1;
    }
    if (!wanted && (forced || isatty(STDIN_FILENO)))
        wanted = ask_profile(current);
    if (!wanted) {
        if (empty)
            how_to_fill_in(program, sample);
        else
            std::printf("The shop's profile is left as it was.\n");
        return forced ? 1 : 0;
    }
    shop_profile::write(db_connection, *wanted);
    std::printf("The shop's profile now holds \"%s\".\n", wanted->value("Companyname").toUtf8().constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool shop_only = args == QStringList{QStringLiteral("--shop")};
    if (!args.isEmpty() && !shop_only) {
        std::fprintf(stderr,
                     "usage: %s [--shop]\n"
                     "  without option: creates the first login \"Admin\" when there is none, and fills in\n"
                     "                  the shop's profile while it is empty\n"
                     "  --shop:         writes the shop's profile (from ORBISK_SHOP_* or by asking)\n",
                     argv[0]);
        return 2;
    }
    if (sodium_init() < 0)
        return 1;
    const QString program = QString::fromLocal8Bit(argv[0]);
    try {
        open_connection();
        if (shop_only)
            return fill_in_profile(true, program);
        const int rc = first_login();
        if (rc != 0)
            return rc;
        return fill_in_profile(false, program);
    } catch (const orbisk::data::DbError& e) {
        std::fprintf(stderr, "The data source \"Zol_DB\" could not be used: %s\n", e.text().toUtf8().constData());
        return 1;
    }
}
