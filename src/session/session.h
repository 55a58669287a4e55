#pragma once
// The session: who signed in, for which company, and the one shared database connection.
#include <QString>

#include "platform/data/data.h"

// The company code every master row and document header carries; "TOLO" after sign-in.
extern QString company_code;
// The user name as typed at sign-in.
extern QString user_code;
// The signed-in user's UserType ("Admin", "Supper User" or "User").
extern QString user_type;
// The shared connection. open_connection replaces it; holders of the old one keep it
// until they let go.
extern orbisk::data::ConnectionPtr db_connection;

// The data source the program reads and writes.
QString connection_string();  // "DSN=Zol_DB"

// Opens a new connection to the data source and makes it the shared one. Raises
// orbisk::data::DbError when the data source cannot be reached.
void open_connection();
void set_session(const QString& company, const QString& user, const QString& type);
