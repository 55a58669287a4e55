#include "session/session.h"

#include "platform/ui/messages.h"

QString company_code;
QString user_code;
QString user_type;
orbisk::data::ConnectionPtr db_connection;

QString connection_string() { return QStringLiteral("DSN=Zol_DB"); }

void open_connection()
{
    // A window speaks only once its unit of changes on the shop's connection has ended.
    static const bool probed = [] {
        orbisk::ui::set_unit_probe([] { return db_connection && db_connection->in_transaction(); });
        return true;
    }();
    Q_UNUSED(probed);
    // The previous connection is released, not closed: whoever still holds it keeps it.
    db_connection = orbisk::data::Connection::open(connection_string());
}

void set_session(const QString& company, const QString& user, const QString& type)
{
    company_code = company;
    user_code = user;
    user_type = type;
}
