#pragma once
// DataEnvironment1: the stored commands of the list reports and their own connection.
//
// The commands live in CRRports/designers/DataEnvironment1.json (described in
// CRRports/README.md): each is a query with at most one parameter, Param1, and, for the
// documents and groupings, a child level (the lines of a ticket, an order or a bill).
// Running a command reads its rows through the report engine's data step, with bound values
// only, on the connection Connection1: the data source "Zol_db" as the user "dba", with the
// password of the setting DataEnvironment1/Password (see README.md, Settings), opened as a
// connection that may only read (data::Connection::open_reading). The connection opens when
// the first command runs and stays open while the program runs.
//
// A command's rows stay open after a report closes; the next run of the same command must
// close them first (the launch sequence in designer_reports.h does).
//
//     DataEnvironment& de = DataEnvironment1();
//     if (de.is_open("CustomerMst")) de.close("CustomerMst");
//     de.run("CustomerMst", company_code);
//     if (!de.has_rows("CustomerMst")) ...
//
// Failures (the file, the connection, a query the database refuses) raise
// orbisk::report::ReportError with a text meant for the user.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/data/data.h"
#include "platform/report/report.h"

class DataEnvironment {
public:
    // How Connection1 is opened: the connection string, the user and the password. Tests
    // put their own in place to see what is asked for; an empty function restores the
    // real one.
    using ConnectionOpener =
        std::function<orbisk::data::ConnectionPtr(const QString& connection_string, const QString& user, const QString& password)>;
    static void set_connection_opener(ConnectionOpener opener);

    // The commands in their stored order.
    QStringList command_names();
    bool has_command(const QString& command);
    // Whether the command takes its one argument (its text holds Param1).
    bool takes_argument(const QString& command);
    // The names of the command's levels, the command first, then each child level
    // ("POCmd", "PODetailsTbl").
    QStringList levels(const QString& command);

    // Runs the command with its argument (ignored by a command without a parameter). A
    // parameter compared with a number takes the argument as a number; a text that is not
    // one (empty, letters) matches nothing, so the command yields no rows. Raises
    // ReportError when the command is open already: close it first.
    void run(const QString& command, const QString& argument = {});
    bool is_open(const QString& command) const;
    void close(const QString& command);
    // The rows of the command's own level; 0 while it is closed (reads them all).
    int record_count(const QString& command) const;
    // Whether the command's own level has a row (reads only its first rows); false while it
    // is closed.
    bool has_rows(const QString& command) const;
    // The open command's rows (nullptr while it is closed): a report whose data tree names
    // the command's levels lays them out through Report::use_rows_of.
    orbisk::report::ReportPtr rows(const QString& command) const;

    // Connection1, opened now when it is not open yet.
    orbisk::data::ConnectionPtr connection();
    // What Connection1 reaches: "Zol_db" and "dba", as the file gives them.
    QString data_source();
    QString user();

    // Closes every command and Connection1 and reads the file again on next use (tests,
    // between cases).
    void reset();

private:
    struct Command {
        QString name;
        bool has_parameter = false;
        bool number_parameter = false;
        QByteArray definition;  // the command as a report definition of the engine's format
        QStringList levels;
    };
    void load();
    const Command& command(const QString& name);

    bool loaded_ = false;
    QString data_source_, user_, password_setting_;
    std::vector<Command> commands_;
    std::map<QString, orbisk::report::ReportPtr> open_;  // by the command's name in lower case
    orbisk::data::ConnectionPtr connection_;
};

// The one data environment, loaded the first time anything names it.
DataEnvironment& DataEnvironment1();

// The file that holds the commands.
QString data_environment_file();
