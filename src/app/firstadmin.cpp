// Prepares a new database for the shop:
//  - creates the first login when the user table is empty: user "Admin", type "Admin". The
//    password comes from ORBISK_ADMIN_PASSWORD, else it is asked on the terminal, else one
//    is made up and printed once. Only its hash is stored.
//  - fills in the shop's profile (the CompanyTbl row of "TOLO") while it is still empty,
//    from the ORBISK_SHOP_* variables, else by asking on the terminal; without either it
//    stays empty and we say how to fill it in.
// With --shop it only writes the profile, whether it is empty or not: from the variables
// when any is set, else by asking (on the terminal or from lines on standard input).
// With --setup it first makes what an installed program needs once per user, each part only
// when it is missing: the embedded database from the installed schema (readable by the user
// only, in a folder of the user's own) and the data source "Zol_DB" for it in the user's
// data-source file; then the first login and the profile as without option.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <sys/stat.h>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include "platform/data/data.h"
#include "session/data_source.h"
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

// ------------------------------------------------------------------ --setup

void say(const QString& text) { std::printf("%s\n", text.toUtf8().constData()); }
void complain(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

// The schema of the embedded database: the installed one beside the program's bin folder,
// else the clone's (a program run from its build folder).
QString sqlite_schema()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& rel : {QStringLiteral("../share/orbisk/db/sqlite/schema.sql"), QStringLiteral("../db/sqlite/schema.sql"),
                               QStringLiteral("../../db/sqlite/schema.sql")})
        if (QFileInfo(bin.filePath(rel)).isFile())
            return QDir::cleanPath(bin.filePath(rel));
    return QString();
}

QString default_database()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Orbisk/orbisk.db");
}

QString sqlite_driver()
{
    QStringList candidates;
    for (const QString& base : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64")}) {
        const QDir dir(base);
        for (const QString& arch : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            candidates << dir.filePath(arch + QStringLiteral("/odbc/libsqlite3odbc.so"));
        candidates << dir.filePath(QStringLiteral("odbc/libsqlite3odbc.so"));
    }
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    return QStringLiteral("SQLite3");  // the driver's own entry in odbcinst.ini
}

int mode_of(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool make_private(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// Runs sqlite3 on a file; false (with its words in *out) when it fails.
bool sqlite3(const QStringList& args, const QString& input_file, QString* out)
{
    QProcess p;
    if (!input_file.isEmpty())
        p.setStandardInputFile(input_file);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sqlite3"), args);
    if (!p.waitForStarted(10000)) {
        *out = QStringLiteral("sqlite3 could not be started (package sqlite3)");
        return false;
    }
    p.waitForFinished(120000);
    *out = QString::fromUtf8(p.readAll()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The number of schema objects of an SQLite file; nothing when it is no database.
std::optional<int> object_count(const QString& file, QString* why)
{
    QString out;
    if (!sqlite3({QStringLiteral("-bail"), QStringLiteral("-batch"), QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"),
                  file, QStringLiteral("select count(*) from sqlite_master")},
                 {}, &out)) {
        *why = out;
        return std::nullopt;
    }
    return out.toInt();
}

// Makes the embedded database when it is missing or has no tables; a database with tables is
// never changed. False when it could not be made.
bool prepare_database(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    const bool new_folder = !QFileInfo::exists(folder);
    const mode_t old = ::umask(077);
    const bool made = QDir().mkpath(folder);
    ::umask(old);
    if (!made) {
        complain(QStringLiteral("The folder %1 could not be made.").arg(folder));
        return false;
    }
    // The folder and the file hold all the shop's data and the password hashes.
    if ((new_folder || folder == QFileInfo(default_database()).absolutePath()) && !make_private(folder, 0700))
        complain(QStringLiteral("warning: %1 could not be made private (chmod 700)").arg(folder));
    if (info.exists()) {
        QString why;
        const std::optional<int> objects = object_count(file, &why);
        if (!objects) {
            complain(QStringLiteral("%1 is not an SQLite database or cannot be read (%2); left as it is.").arg(file, why));
            return false;
        }
        make_private(file, 0600);
        if (*objects > 0) {
            say(QStringLiteral("Embedded database: %1 (exists, left as it is)").arg(file));
            return true;
        }
        say(QStringLiteral("Embedded database: %1 exists but has no tables; loading the schema").arg(file));
    }
    const QString schema = sqlite_schema();
    if (schema.isEmpty()) {
        complain(QStringLiteral("The schema of the embedded database (share/orbisk/db/sqlite/schema.sql) was not found "
                                "beside %1.")
                     .arg(QCoreApplication::applicationDirPath()));
        return false;
    }
    // Made under another name first, so that a failure never leaves half a database behind.
    const QString pending = folder + QStringLiteral("/.%1.new.%2").arg(info.fileName()).arg(QCoreApplication::applicationPid());
    QFile::remove(pending);
    QString out;
    const mode_t before = ::umask(077);
    const bool loaded = sqlite3({QStringLiteral("-bail"), pending}, schema, &out);
    ::umask(before);
    if (!loaded) {
        QFile::remove(pending);
        complain(QStringLiteral("The schema %1 could not be loaded into a new database: %2").arg(schema, out));
        return false;
    }
    make_private(pending, 0600);
    QString why;
    if (QFileInfo::exists(file) && object_count(file, &why).value_or(0) > 0) {
        QFile::remove(pending);  // someone made tables meanwhile: theirs stay
        say(QStringLiteral("Embedded database: %1 (got tables meanwhile, left as it is)").arg(file));
        return true;
    }
    if (std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(pending);
        complain(QStringLiteral("The database %1 could not be put in place.").arg(file));
        return false;
    }
    say(QStringLiteral("Embedded database: created %1 from %2").arg(file, schema));
    return true;
}

// Adds Zol_DB for the file to the user's data-source file (made readable by the user only).
bool add_data_source(const QString& database)
{
    const QString ini = data_source::user_file();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    QFile f(ini);
    const bool existed = f.exists();
    QByteArray before;
    if (existed) {
        if (!f.open(QIODevice::ReadOnly)) {
            complain(QStringLiteral("%1 could not be read: %2").arg(ini, f.errorString()));
            return false;
        }
        before = f.readAll();
        f.close();
    }
    QByteArray section;
    if (!before.isEmpty())
        section += before.endsWith('\n') ? "\n" : "\n\n";
    section += QStringLiteral("[%1]\nDescription=Orbisk embedded database\nDriver=%2\nDatabase=%3\n"
                              "Timeout=2500\n")
                   .arg(QString::fromLatin1(data_source::kName), sqlite_driver(), database)
                   .toUtf8();
    const mode_t old = ::umask(077);
    const bool opened = f.open(QIODevice::WriteOnly | QIODevice::Append);
    ::umask(old);
    if (!opened || f.write(section) != section.size() || !f.flush()) {
        complain(QStringLiteral("%1 could not be written: %2").arg(ini, f.errorString()));
        return false;
    }
    f.close();
    // The file can hold a server's password: the account's own.
    make_private(ini, 0600);
    say(QStringLiteral("Data source %1: added to %2 -> %3").arg(QString::fromLatin1(data_source::kName), ini, database));
    return true;
}

int set_up_for_this_user()
{
    const data_source::Entry entry = data_source::lookup();
    if (!entry.defined) {
        const QString db = default_database();
        if (!prepare_database(db) || !add_data_source(db))
            return 1;
        return 0;
    }
    say(QStringLiteral("Data source %1: already defined (left as it is)").arg(QString::fromLatin1(data_source::kName)));
    const QString ini = data_source::user_file();
    const int mode = mode_of(ini);
    if (mode >= 0 && (mode & 077) != 0)
        complain(QStringLiteral("warning: %1 can be read by other accounts (mode %2); it may hold a password: chmod 600 %1")
                     .arg(ini, QString::number(mode, 8)));
    if (entry.embedded() && !entry.database.isEmpty())
        return prepare_database(entry.database) ? 0 : 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool shop_only = args == QStringList{QStringLiteral("--shop")};
    const bool setup = args == QStringList{QStringLiteral("--setup")};
    if (!args.isEmpty() && !shop_only && !setup) {
        std::fprintf(stderr,
                     "usage: %s [--shop | --setup]\n"
                     "  without option: creates the first login \"Admin\" when there is none, and fills in\n"
                     "                  the shop's profile while it is empty\n"
                     "  --shop:         writes the shop's profile (from ORBISK_SHOP_* or by asking)\n"
                     "  --setup:        first makes, where missing, the embedded database (readable by you\n"
                     "                  only) and the data source \"Zol_DB\" for it in ~/.odbc.ini (or the\n"
                     "                  file ODBCINI names); then as without option\n",
                     argv[0]);
        return 2;
    }
    if (sodium_init() < 0)
        return 1;
    const QString program = QString::fromLocal8Bit(argv[0]);
    if (setup) {
        const int rc = set_up_for_this_user();
        if (rc != 0)
            return rc;
    }
    try {
        // Never on a missing database file: the driver would leave an empty one behind.
        if (!setup)
            data_source::check_before_connecting();
        open_connection();
        if (shop_only)
            return fill_in_profile(true, program);
        const int rc = first_login();
        if (rc != 0)
            return rc;
        return fill_in_profile(false, program);
    } catch (const data_source::StartupProblem& e) {
        std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        return 1;
    } catch (const orbisk::data::DbError& e) {
        std::fprintf(stderr, "The data source \"Zol_DB\" could not be used: %s\n", e.text().toUtf8().constData());
        return 1;
    }
}
