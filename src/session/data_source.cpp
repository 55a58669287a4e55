#include "session/data_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <odbcinst.h>
#include <pwd.h>
#include <unistd.h>

namespace data_source {

using orbisk::data::DbError;

namespace {

QString account_home()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return QFile::decodeName(pw->pw_dir);
    return QDir::homePath();
}

QString value_of(const QByteArray& section, const char* key)
{
    char buf[4096] = {};
    const int n = SQLGetPrivateProfileString(section.constData(), key, "", buf, int(sizeof buf), "odbc.ini");
    return n > 0 ? QString::fromLocal8Bit(buf, n).trimmed() : QString();
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QString name() { return QString::fromLatin1(kName); }

// "the data source "Zol_DB"", and its database where the entry names it.
QString source_and_database(const Entry& e)
{
    const QString d = e.described();
    return d.isEmpty() ? QStringLiteral("the data source %1").arg(quoted(name()))
                       : QStringLiteral("%1 of the data source %2").arg(d, quoted(name()));
}

QString how_to_prepare(const Entry& e)
{
    if (e.embedded() || !e.defined)
        return QStringLiteral("Prepare it with %1.").arg(setup_command());
    return QStringLiteral("Load the schema db/postgres/schema.sql into it, as the README says, then run "
                          "orbisk-firstadmin for the first login.");
}

QString not_defined_text()
{
    return QStringLiteral("The data source %1 is not defined.\n"
                          "The program looked for it in %2 (the file ODBCINI names, when it is set, "
                          "stands in for ~/.odbc.ini) and in %3.\n"
                          "Define it with %4, or add a [%5] section to %2 as the README says.")
        .arg(quoted(name()), user_file(), system_file(), setup_command(), name());
}

bool mentions(const DbError& e, std::initializer_list<const char*> words)
{
    const QString low = e.text().toLower();
    for (const char* w : words)
        if (low.contains(QLatin1String(w)))
            return true;
    return false;
}

}  // namespace

QString user_file()
{
    const QString set = qEnvironmentVariable("ODBCINI");
    if (!set.isEmpty())
        return set;
    return account_home() + QStringLiteral("/.odbc.ini");
}

QString system_file()
{
    const QString set = qEnvironmentVariable("ODBCSYSINI");
    return (set.isEmpty() ? QStringLiteral("/etc") : set) + QStringLiteral("/odbc.ini");
}

bool Entry::embedded() const { return defined && driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive); }

QString Entry::described() const
{
    if (database.isEmpty())
        return QString();
    if (embedded())
        return QStringLiteral("the database file %1").arg(quoted(database));
    if (!server.isEmpty())
        return QStringLiteral("the database %1 on %2").arg(quoted(database), server);
    return QStringLiteral("the database %1").arg(quoted(database));
}

Entry lookup(const QString& source)
{
    const QByteArray section = source.toLocal8Bit();
    Entry e;
    e.driver = value_of(section, "Driver");
    e.defined = !e.driver.isEmpty();
    if (!e.defined)
        return e;
    e.database = value_of(section, "Database");
    if (!e.embedded()) {
        e.server = value_of(section, "Servername");
        if (e.server.isEmpty())
            e.server = value_of(section, "Server");
    } else if (!e.database.isEmpty() && QFileInfo(e.database).isRelative()) {
        e.database = QFileInfo(e.database).absoluteFilePath();
    }
    return e;
}

QString setup_command()
{
    // A program built in a clone: build/ (or a folder below it) beside scripts/.
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& up : {QStringLiteral(".."), QStringLiteral("../..")}) {
        const QFileInfo setup(bin.filePath(up + QStringLiteral("/scripts/setup")));
        if (setup.isFile() && QFileInfo(bin.filePath(up + QStringLiteral("/CMakeLists.txt"))).isFile())
            return QDir::cleanPath(setup.absoluteFilePath());
    }
    return QStringLiteral("orbisk-firstadmin --setup");
}

void check_before_connecting()
{
    const Entry e = lookup();
    if (!e.defined)
        throw StartupProblem(not_defined_text());
    if (e.embedded() && !e.database.isEmpty() && !QFileInfo::exists(e.database))
        throw StartupProblem(QStringLiteral("The database file %1 of the data source %2 does not exist.\n%3")
                                 .arg(quoted(e.database), quoted(name()), how_to_prepare(e)));
}

void explain_failure(const DbError& e, const orbisk::data::ConnectionPtr& connection)
{
    const Entry entry = lookup();
    if (mentions(e, {"im002", "data source name not found"}))
        throw StartupProblem(not_defined_text());
    if (e.kind() == DbError::Kind::Busy || mentions(e, {"database is locked", "database table is locked"}))
        throw StartupProblem(QStringLiteral("The database is busy: another program has held %1 locked for more than "
                                            "5 seconds.\nTry again in a moment.")
                                 .arg(source_and_database(entry)));
    if (mentions(e, {"not a database", "malformed", "file is encrypted"})) {
        const QString what = entry.embedded() && !entry.database.isEmpty()
                                 ? QStringLiteral("The file %1 of the data source %2").arg(quoted(entry.database), quoted(name()))
                                 : QStringLiteral("The file of the data source %1").arg(quoted(name()));
        throw StartupProblem(QStringLiteral("%1 is not a database, or it is damaged or cut short.\n"
                                            "Put back a copy from a backup, or move the file aside and prepare a new "
                                            "database with %2.")
                                 .arg(what, setup_command()));
    }
    if (!connection)
        return;
    // A database without any table of its own: it was never prepared.
    const QSqlDatabase db = connection->database();
    if (!db.isOpen())
        return;
    for (const QString& t : db.tables(QSql::Tables))
        if (!t.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return;
    const QString d = source_and_database(entry);
    throw StartupProblem(QStringLiteral("%1%2 has no tables yet.\n%3")
                             .arg(d.left(1).toUpper(), d.mid(1), how_to_prepare(entry)));
}

}  // namespace data_source
