#include "session/session.h"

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
        orbisk::ui::set_unit_probe([] { return db_connection && db_connection->in_transaction(); });
        return true;
    }();
    Q_UNUSED(probed);
    // The previous connection is released, not closed: whoever still holds it keeps it.
    db_connection = orbisk::data::Connection::open(connection_string());
    // Once a run: the names the masters keep once get their unique indexes where the rows allow.
    static bool indexed = false;
    if (!indexed) {
        indexed = true;
        name_indexes::make_missing(db_connection);
    }
}

void set_session(const QString& company, const QString& user, const QString& type)
{
    company_code = company;
    user_code = user;
    user_type = type;
}
