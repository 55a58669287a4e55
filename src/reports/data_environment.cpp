/*
 * Reads a JSON file of stored queries, turns each into a small report definition and runs it by
 * name through the report engine on one shared connection. load() checks the file and fills
 * commands_; the lookups by name go through it, so the file is read on first use and again after
 * reset(). run() binds the argument, attaches connection() and keeps the rows in open_ under the
 * lower-case name, where has_rows, record_count and rows find them until close() or reset(). An
 * open command must be closed before it runs again. Failures of the file, the connection or a
 * query reach the caller as ReportError.
 */
#include "reports/data_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <cmath>

using orbisk::report::ReportError;
using orbisk::report::ReportPtr;
namespace data = orbisk::data;

namespace {

DataEnvironment::ConnectionOpener& opener()
{
    // Held in a function so that it exists by the time it is first asked for, whatever the order
    // in which other statics are set up. It starts empty, which connection() takes as the sign to
    // use the real open.
    static DataEnvironment::ConnectionOpener o;
    return o;
}

// Does not return, so the checks in load() can call it as a plain statement and go on as if the
// condition held.
[[noreturn]] void bad_file(const QString& why)
{
    throw ReportError(QStringLiteral("The data environment file \"%1\" cannot be used: %2.")
                          .arg(QDir::toNativeSeparators(data_environment_file()), why));
}

// The password of Connection1 from the settings. A settings file that holds it is kept
// readable by its owner only.
QString password_from_settings(const QString& key)
{
    QSettings s(QStringLiteral("Orbisk"), QStringLiteral("Orbisk"));
    const QString password = s.value(key).toString();
    if (!password.isEmpty()) {
        const QString file = s.fileName();
        const QFileDevice::Permissions open_to_others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                        QFileDevice::ReadOther | QFileDevice::WriteOther;
        // Permissions are changed only when group or others have access now. The test for
        // existence covers settings that are not kept in a file, such as the Windows registry.
        if (QFileInfo::exists(file) && (QFile::permissions(file) & open_to_others))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return password;
}

// Every key of the file must be one its format knows: a misspelt key would otherwise be
// taken as missing without a word.
void check_keys(const QJsonObject& o, std::initializer_list<const char*> known, const QString& where)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool found = false;
        for (const char* k : known)
            found = found || it.key() == QLatin1String(k);
        if (!found)
            bad_file(QStringLiteral("%1 has the unknown key \"%2\"").arg(where, it.key()));
    }
}

// Accepts text that reads as a whole number and leaves value untouched otherwise. "12" and " 12 "
// give 12 and "1e3" gives 1000, while "12.5", "12a" and empty text are refused. The limit of 9e15
// lies below 2^53, so each whole number let through is held exactly by a double.
bool is_whole_number(const QString& text, qlonglong& value)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15)
        return false;
    value = qlonglong(d);
    return true;
}

}  // namespace

QString data_environment_file() { return orbisk::report::report_path(QStringLiteral("designers/DataEnvironment1.json")); }

DataEnvironment& DataEnvironment1()
{
    static DataEnvironment de;
    return de;
}

// Takes effect at the next opening: a connection that is already open stays in use until reset()
// or a failed query drops it.
void DataEnvironment::set_connection_opener(ConnectionOpener o) { opener() = std::move(o); }

// Sets loaded_ as its last step, so a file that is refused part of the way is read again at the
// next use, and commands_ is not touched until the whole list has passed.
void DataEnvironment::load()
{
    if (loaded_)
        return;
    QFile f(data_environment_file());
    if (!f.open(QIODevice::ReadOnly))
        bad_file(f.exists() ? f.errorString() : QStringLiteral("it is not in the reports folder"));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError)
        bad_file(QStringLiteral("%1 at character %2").arg(err.errorString()).arg(err.offset));
    const QJsonObject root = doc.object();
    const QString format = root.value(QLatin1String("format")).toString();
    // Two checks, so that the message fits the case: a file of another kind fails here, while
    // "orbisk-dataenvironment 2" passes this one and is refused below for its version. Both come
    // before the key checks, as another version may well have other keys. A document that is not
    // an object gives an empty root and also stops here.
    if (!format.startsWith(QLatin1String("orbisk-dataenvironment")))
        bad_file(QStringLiteral("it does not say \"format\": \"orbisk-dataenvironment 1\""));
    if (format != QLatin1String("orbisk-dataenvironment 1"))
        bad_file(QStringLiteral("it is written in the format \"%1\", and this program reads \"orbisk-dataenvironment 1\"").arg(format));
    const QJsonObject conn = root.value(QLatin1String("connection")).toObject();
    // "password" is known so that it can be refused with its own reason below.
    check_keys(root, {"format", "name", "connection", "commands"}, QStringLiteral("the file"));
    check_keys(conn, {"name", "dataSource", "user", "password", "passwordSetting", "connectionTimeout", "commandTimeout"},
               QStringLiteral("the connection"));
    data_source_ = conn.value(QLatin1String("dataSource")).toString();
    user_ = conn.value(QLatin1String("user")).toString();
    password_setting_ = conn.value(QLatin1String("passwordSetting")).toString();
    if (data_source_.isEmpty())
        bad_file(QStringLiteral("its connection names no \"dataSource\""));
    // The presence of the key is enough: an empty password is refused too.
    if (conn.contains(QLatin1String("password")))
        bad_file(QStringLiteral("it holds a password; the password belongs in the setting \"%1\"")
                     .arg(password_setting_.isEmpty() ? QStringLiteral("DataEnvironment1/Password") : password_setting_));

    std::vector<Command> commands;
    for (const QJsonValue& v : root.value(QLatin1String("commands")).toArray()) {
        const QJsonObject o = v.toObject();
        Command c;
        c.name = o.value(QLatin1String("name")).toString();
        check_keys(o, {"name", "parameter", "sql", "columns", "child"}, QStringLiteral("the command \"%1\"").arg(c.name));
        if (c.name.isEmpty() || o.value(QLatin1String("sql")).toString().isEmpty())
            bad_file(QStringLiteral("every command needs a name and its sql"));
        // Names are compared without regard to case because command() looks them up that way and
        // open_ is keyed by the lower-case name; two that differ in case alone would share one
        // entry.
        for (const Command& other : commands)
            if (other.name.compare(c.name, Qt::CaseInsensitive) == 0)
                bad_file(QStringLiteral("the command \"%1\" is there twice").arg(c.name));
        const QString type = o.value(QLatin1String("parameter")).toString();
        // A missing or empty "parameter" means the command takes none, and run() then ignores its
        // argument.
        c.has_parameter = !type.isEmpty();
        c.number_parameter = type == QLatin1String("number");
        if (c.has_parameter && !c.number_parameter && type != QLatin1String("text"))
            bad_file(QStringLiteral("the parameter of \"%1\" is \"%2\"; it is \"text\" or \"number\"").arg(c.name, type));

        // The command as an engine definition: its parameter and its data tree, no sections.
        QJsonObject tree;
        tree.insert(QStringLiteral("name"), c.name);
        tree.insert(QStringLiteral("sql"), o.value(QLatin1String("sql")));
        if (o.contains(QLatin1String("columns")))
            tree.insert(QStringLiteral("columns"), o.value(QLatin1String("columns")));
        c.levels << c.name;
        // Child levels nest under "child"; each keeps its own name, sql and relation.
        std::vector<QJsonObject> chain{tree};
        // Walks down the nested "child" objects. A missing child reads as an empty object, which
        // ends the loop.
        for (QJsonObject child = o.value(QLatin1String("child")).toObject(); !child.isEmpty();
             child = child.value(QLatin1String("child")).toObject()) {
            QJsonObject level;
            check_keys(child, {"name", "sql", "relate", "columns", "child"},
                       QStringLiteral("a child level of \"%1\"").arg(c.name));
            // "child" is left out of the copy on purpose: the level below is checked in its own
            // turn and put back by the nesting loop that follows.
            for (const char* key : {"name", "sql", "relate", "columns"})
                if (child.contains(QLatin1String(key)))
                    level.insert(QLatin1String(key), child.value(QLatin1String(key)));
            if (level.value(QLatin1String("name")).toString().isEmpty() || level.value(QLatin1String("sql")).toString().isEmpty())
                bad_file(QStringLiteral("a child level of \"%1\" needs a name and its sql").arg(c.name));
            c.levels << level.value(QLatin1String("name")).toString();
            chain.push_back(level);
        }
        // Nests from the innermost level outwards, since insert stores a copy and a later change
        // to chain[i] would not reach its parent. With the command, A and B in the chain, i = 2
        // puts B into A, then i = 1 puts A, now holding B, into the command. Without children the
        // size is 1 and the loop does not run.
        for (size_t i = chain.size() - 1; i > 0; --i)
            chain[i - 1].insert(QStringLiteral("child"), chain[i]);
        QJsonObject def;
        def.insert(QStringLiteral("format"), QStringLiteral("orbisk-report 1"));
        def.insert(QStringLiteral("title"), c.name);
        if (c.has_parameter) {
            QJsonObject p;
            p.insert(QStringLiteral("name"), QStringLiteral("Param1"));
            p.insert(QStringLiteral("type"), c.number_parameter ? QStringLiteral("number") : QStringLiteral("text"));
            def.insert(QStringLiteral("parameters"), QJsonArray{p});
        }
        def.insert(QStringLiteral("data"), chain.front());
        // Kept as finished text, so run() can open a fresh report from it each time.
        c.definition = QJsonDocument(def).toJson(QJsonDocument::Compact);
        commands.push_back(std::move(c));
    }
    commands_ = std::move(commands);
    loaded_ = true;
}

// The reference points into commands_ and holds until reset() clears that list; load() does not
// refill it while loaded_ is set.
const DataEnvironment::Command& DataEnvironment::command(const QString& name)
{
    load();
    for (const Command& c : commands_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw ReportError(QStringLiteral("The data environment has no command \"%1\".").arg(name));
}

QStringList DataEnvironment::command_names()
{
    load();
    QStringList names;
    for (const Command& c : commands_)
        names << c.name;
    return names;
}

bool DataEnvironment::has_command(const QString& name)
{
    load();
    for (const Command& c : commands_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool DataEnvironment::takes_argument(const QString& name) { return command(name).has_parameter; }

QStringList DataEnvironment::levels(const QString& name) { return command(name).levels; }

QString DataEnvironment::data_source()
{
    load();
    return data_source_;
}

QString DataEnvironment::user()
{
    load();
    return user_;
}

data::ConnectionPtr DataEnvironment::connection()
{
    load();
    if (connection_)
        return connection_;
    const QString cs = QStringLiteral("DSN=") + data_source_;
    const QString password = password_setting_.isEmpty() ? QString() : password_from_settings(password_setting_);
    // A DbError is turned into a ReportError here, so callers of run() need to catch one type
    // only. connection_ stays empty after a failure, and the next call tries again.
    try {
        // A connection that may only read: the server refuses any write on it.
        connection_ = opener() ? opener()(cs, user_, password) : data::Connection::open_reading(cs, user_, password);
    } catch (const data::DbError& e) {
        throw ReportError(QStringLiteral("The report data source \"%1\" could not be reached as the user \"%2\":\n%3\n\n"
                                         "Its password is the setting %4 in %5.")
                              .arg(data_source_, user_, e.text(), password_setting_,
                                   QDir::toNativeSeparators(QSettings(QStringLiteral("Orbisk"), QStringLiteral("Orbisk")).fileName())));
    }
    // An opener may also report failure by returning an empty pointer instead of raising.
    if (!connection_)
        throw ReportError(QStringLiteral("The report data source \"%1\" could not be reached.").arg(data_source_));
    return connection_;
}

void DataEnvironment::run(const QString& name, const QString& argument)
{
    const Command& c = command(name);
    const QString key = c.name.toLower();
    // Running over open rows would replace them unnoticed, so the caller has to close them
    // explicitly.
    if (open_.count(key))
        throw ReportError(QStringLiteral("The command \"%1\" is open: close it before running it again.").arg(c.name));
    orbisk::report::Application app;
    ReportPtr rows = app.open_definition(c.name, c.definition);
    if (c.has_parameter) {
        QVariant value = argument;
        if (c.number_parameter) {
            // An entry number that is no number matches no row.
            qlonglong n = 0;
            // "12" is bound as the number 12. "12a" is bound as a null value, not as text, so the
            // query still runs and yields no rows instead of an error.
            value = is_whole_number(argument, n) ? QVariant(double(n)) : QVariant();
        }
        rows->parameter_fields().get_item_by_name(QStringLiteral("Param1")).add_current_value(value);
    }
    // Parameter and connection must both be in place before has_rows() below, which sends the
    // query.
    rows->set_connection(connection());
    try {
        rows->has_rows();  // runs the query; its rows are read as they are laid out
    } catch (const ReportError&) {
        // The next run opens a fresh connection (the server may have gone away).
        connection_.reset();
        throw;
    }
    // Reached only when the query succeeded, so a command whose run failed counts as closed and
    // may be run again at once.
    open_[key] = rows;
}

bool DataEnvironment::is_open(const QString& name) const { return open_.count(name.toLower()) > 0; }

// Closing a command that is not open does nothing.
void DataEnvironment::close(const QString& name) { open_.erase(name.toLower()); }

bool DataEnvironment::has_rows(const QString& name) const
{
    const auto it = open_.find(name.toLower());
    return it != open_.end() && it->second->has_rows();
}

int DataEnvironment::record_count(const QString& name) const
{
    const auto it = open_.find(name.toLower());
    return it == open_.end() ? 0 : it->second->record_count();
}

ReportPtr DataEnvironment::rows(const QString& name) const
{
    const auto it = open_.find(name.toLower());
    return it == open_.end() ? nullptr : it->second;
}

// Also ends the life of references given out by command(). The opener is kept, so a replaced one
// still serves the next connection.
void DataEnvironment::reset()
{
    open_.clear();
    connection_.reset();
    commands_.clear();
    loaded_ = false;
}
