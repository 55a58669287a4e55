#pragma once
// The test fixture: a database of this test program's own, made from db/ on the engine
// the run selects (ORBISK_TEST_BACKEND = sqlite | postgres), reached through the data
// source "Zol_DB" exactly as the program reaches it; a recorder in place of message boxes;
// and a signed-in session.
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>

#include "platform/data/data.h"
#include "platform/ui/messages.h"

namespace orbisk::test {

// Once per test program (from initTestCase): registers the windows, installs the message
// recorder and makes the database.
void init_test_process();
// The same, with numbers and dates shown the British way (the default locale en_GB).
void init_test_process_uk();

// The folder of the report files in the source tree, and reports read from it again (as they
// are after init_test_process).
QString source_reports();
void use_source_reports();

// Every table emptied, the seed rows of the schema back, keys counting from 1 again, all
// windows closed and db_connection opened afresh.
void reset_database();

// The masters' names may be held twice from now on, as in a database made before the database
// kept them once (reset_database makes their indexes again).
void allow_names_twice();

// Sets the session as a sign-in would (company "TOLO").
void sign_in(const QString& type = QStringLiteral("Admin"), const QString& user = QStringLiteral("tester"));

// Closes every window and lets Qt delete them.
void close_windows();

bool is_postgres();

// Writes the shop's profile (CompanyTbl's row of "TOLO") as orbisk-firstadmin does: the
// given columns (Companyname, CompanyAddress, PhoneNo, VatNo, ...), the others empty. A new
// database has none.
void set_shop_profile(const QMap<QString, QString>& columns);

// Direct access to the test database for arranging rows and checking what was stored
// (on a connection of its own).
data::ConnectionPtr db();
QVariant scalar(const QString& sql, const QVariantList& params = {});
int execute(const QString& sql, const QVariantList& params = {});
qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values);
// All rows of a query, each row its columns in order.
QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});

// The messages the program showed, in order, and the answers to give its questions.
struct MessageLog {
    QList<ui::Message> seen;
    std::deque<bool> answers;  // next answers to Yes/No questions; No when none is left
    std::function<void(const ui::Message&)> on_message;  // runs as each message shows

    void clear()
    {
        seen.clear();
        answers.clear();
        on_message = nullptr;
    }
    void answer(bool yes) { answers.push_back(yes); }
    int count() const { return int(seen.size()); }
    QString last() const { return seen.isEmpty() ? QString() : seen.last().text; }
    ui::Icon last_icon() const { return seen.isEmpty() ? ui::Icon::None : seen.last().icon; }
    QStringList texts() const
    {
        QStringList t;
        for (const auto& m : seen)
            t << m.text;
        return t;
    }
};
MessageLog& messages();

}  // namespace orbisk::test
