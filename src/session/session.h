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

// The user the reports read as: on a server, one that may only read ("dba", the data
// environment's user too), with the password of the setting DataEnvironment1/Password.
QString report_user();
// Opens a connection for one report: the program's data source, as report_user(), a
// connection that may only read (orbisk::data::Connection::open_reading). Raises
// orbisk::data::DbError.
orbisk::data::ConnectionPtr open_report_connection();

// At start-up: a settings file (~/.config/Orbisk/Orbisk.conf) that holds a password is made
// readable and writable by its owner only.
void keep_settings_private();
