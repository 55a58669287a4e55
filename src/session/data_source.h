#pragma once
// Where the data source "Zol_DB" is defined and what it points at, as the ODBC driver manager
// reads it, and the texts that tell the user at start-up what is wrong with it.
#include <QString>

#include "platform/data/data.h"

namespace data_source {

// The data source the program opens.
inline constexpr const char* kName = "Zol_DB";

// The account's own data-source file: the file ODBCINI names, else ~/.odbc.ini of the account
// (the driver manager takes the home folder from the account, not from HOME).
QString user_file();
// The workstation's data-source file: odbc.ini in the folder ODBCSYSINI names, else /etc/odbc.ini.
QString system_file();

// What odbc.ini says of a data source (the account's file first, then the workstation's).
struct Entry {
    bool defined = false;  // the data source has a Driver
    QString driver;
    QString database;      // the embedded database's file, or the server's database name
    QString server;        // the server (PostgreSQL), empty for the embedded database
    // The embedded database: an SQLite file reached through the SQLite ODBC driver.
    bool embedded() const;
    // How a message names the database: the file, or the database on its server.
    QString described() const;
};
Entry lookup(const QString& name = QString::fromLatin1(kName));

// The command that prepares this installation's database: scripts/setup of the clone the
// program was built in, else the installed "orbisk-firstadmin --setup".
QString setup_command();

// What the sign-in window's load found wrong, in words for the user; raised instead of the
// driver's own error.
class StartupProblem : public orbisk::data::DbError {
public:
    using DbError::DbError;
};

// Before the first connection: a data source that is not defined, or an embedded database
// whose file is missing (the driver would leave an empty file behind), raises StartupProblem.
void check_before_connecting();
// A failure of the first connection or of the first query: raises StartupProblem when it is
// one the user can mend (busy, not a database, no tables, not defined); returns otherwise.
void explain_failure(const orbisk::data::DbError& e, const orbisk::data::ConnectionPtr& connection);

}  // namespace data_source
