#pragma once
// A second workstation on the test's own database: the test program started once more, as a
// program of its own with its own connection and its own windows, driven by the test one
// command at a time. Two workstations meet as they do in the shop: two saves at the same
// moment, or one workstation saving while the other shows a message.
//
// A test program that uses it ends with ORBISK_TEST_MAIN(TestClass) in place of QTEST_MAIN.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace orbisk::test {

// In the second workstation's process: true; its main serves commands instead of testing.
bool is_workstation();
// Signs in as "tester2" of "TOLO" on the data source the test made, then answers the commands
// on standard input until it closes. Returns the exit code.
int serve_workstation();

// The commands, fields separated by tabs (WIN a window's name, CTRL a control's name in it):
//   open WIN              opens the window as a menu entry does
//   click WIN CTRL        clicks a button
//   type WIN CTRL TEXT    moves the focus to the box and types the text key by key
//   retype WIN CTRL TEXT  types over the box's text
//   choose WIN CTRL TEXT  picks the entry of a list by its text
//   focus WIN CTRL        moves the focus to the control
//   tab                   presses Tab where the focus is
//   text WIN CTRL         answers "= " and the box's text
//   answer yes|no         the answer to the next question
//   close                 closes every window
// Each answer lists the messages the command showed ("msg " and the text, its line breaks
// as " / "), then what it was asked for, or "error " and what went wrong.
class Workstation {
public:
    Workstation();
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    bool started() const { return started_; }
    // Sends a command and does not wait: the test goes on at once, as the other workstation does.
    void send(const QStringList& command);
    // The answer to the oldest command not answered yet; waits at most a minute.
    QStringList answer();
    QStringList run(const QStringList& command)
    {
        send(command);
        return answer();
    }
    // The messages of an answer.
    static QStringList messages_of(const QStringList& answer);
    // The value of an answer ("= ...").
    static QString value_of(const QStringList& answer);

private:
    QProcess p_;
    QByteArray pending_;
    bool started_ = false;
};

}  // namespace orbisk::test

#define ORBISK_TEST_MAIN(TestObject)                                                                           \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() if (orbisk::test::is_workstation()) return orbisk::test:: \
                                                           serve_workstation();)
