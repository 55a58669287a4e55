// Creates the first login when the user table is empty: user "Admin", type "Admin".
// The password comes from ORBISK_ADMIN_PASSWORD, else it is asked on the terminal, else
// one is made up and printed once. Only its hash is stored.
#include <QCoreApplication>
#include <cstdio>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include "platform/data/data.h"
#include "session/passwords.h"
#include "session/session.h"

namespace {
QString ask(const char* prompt)
{
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    termios old{};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    char buf[512] = {};
    const bool got = std::fgets(buf, sizeof buf, stdin) != nullptr;
    if (tty)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
    QString s = got ? QString::fromUtf8(buf) : QString();
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

QString make_password()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 16; ++i)
        p += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return p;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0)
        return 1;
    try {
        open_connection();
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
    } catch (const orbisk::data::DbError& e) {
        std::fprintf(stderr, "The data source \"Zol_DB\" could not be used: %s\n", e.text().toUtf8().constData());
        return 1;
    }
}
