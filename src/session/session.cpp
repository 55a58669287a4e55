/*
 * Holds the process-wide session values and the shared database connection, and opens the separate
 * reading connection that reports use. open_connection installs the message probe before its first
 * open and starts the index round after it. set_session only stores its three values and touches
 * no connection.
 */
#include "session/session.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "platform/ui/messages.h"
#include "session/name_indexes.h"

QString company_code;
QString user_code;
QString user_type;
orbisk::data::ConnectionPtr db_connection;

QString connection_string() { return QStringLiteral("DSN=Zol_DB"); }

void open_connection()
{
    // A window speaks only once its unit of changes on the shop's connection has ended.
    static const bool probed = [] {
        // The probe looks at the global each time it is called, so it follows every replacement
        // connection and answers false while there is none.
        orbisk::ui::set_unit_probe([] { return db_connection && db_connection->in_transaction(); });
        return true;
    }();
    Q_UNUSED(probed);
    // The previous connection is released, not closed: whoever still holds it keeps it.
    db_connection = orbisk::data::Connection::open(connection_string());
    // Once a run: the names the masters keep once get their unique indexes where the rows allow.
    static bool indexed = false;
    if (!indexed) {
        // Reached only when the open above did not throw, so a failed connection leaves the index
        // round to the next successful one. Set before the call, so later opens in this run do not
        // repeat the round.
        indexed = true;
        name_indexes::make_missing(db_connection);
    }
}

QString report_user() { return QStringLiteral("dba"); }

orbisk::data::ConnectionPtr open_report_connection()
{
    const QString password =
        QSettings(QStringLiteral("Orbisk"), QStringLiteral("Orbisk")).value(QStringLiteral("DataEnvironment1/Password")).toString();
    try {
        return orbisk::data::Connection::open_reading(connection_string(), report_user(), password);
    } catch (const orbisk::data::DbError& e) {
        // The kind is passed on so that callers can still tell the causes apart. The arg call
        // binds to the literal alone, so a percent sign in the database's own text is left as it
        // is.
        throw orbisk::data::DbError(e.text() + QStringLiteral("\nReports read as the user \"%1\", a user that may only read "
                                                              "the tables; its password is the setting DataEnvironment1/Password "
                                                              "(see the README, Settings).")
                                                   .arg(report_user()),
                                    e.kind());
    }
}

void keep_settings_private()
{
    const QSettings s(QStringLiteral("Orbisk"), QStringLiteral("Orbisk"));
    const QString file = s.fileName();
    if (!QFileInfo::exists(file))
        return;
    bool holds_password = false;
    // Only the last part of a key counts: "DataEnvironment1/Password" gives "Password", which
    // matches in any letter case. A key with an empty value does not make the file private.
    for (const QString& key : s.allKeys())
        if (key.section(QLatin1Char('/'), -1).contains(QLatin1String("password"), Qt::CaseInsensitive) &&
            !s.value(key).toString().isEmpty())
            holds_password = true;
    const QFileDevice::Permissions open_to_others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // setPermissions replaces the whole set, so a file with mode 0644 becomes 0600; one already
    // closed to group and others is not touched.
    if (holds_password && (QFile::permissions(file) & open_to_others))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void set_session(const QString& company, const QString& user, const QString& type)
{
    company_code = company;
    user_code = user;
    user_type = type;
}
