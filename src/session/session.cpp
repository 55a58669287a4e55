#include "session/session.h"

QString company_code;
QString user_code;
QString user_type;
orbisk::data::ConnectionPtr db_connection;

QString connection_string() { return QStringLiteral("DSN=Zol_DB"); }

void open_connection()
{
    // The previous connection is released, not closed: whoever still holds it keeps it.
    db_connection = orbisk::data::Connection::open(connection_string());
}

void set_session(const QString& company, const QString& user, const QString& type)
{
    company_code = company;
    user_code = user;
    user_type = type;
}
