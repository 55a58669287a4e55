/*
 * Holds both ends of a line protocol between a test and a second copy of its own program. The
 * Workstation class starts that copy with a marker in its environment, writes tab-separated
 * commands to its standard input and collects the replies. In the copy, serve_workstation carries
 * out one command at a time with the ui_driver helpers. A line holding a single "." ends each
 * reply, so both sides stay in step even when a command has nothing to report.
 */
#include "workstation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <iostream>
#include <string>

#include "app/windows.h"
#include "fixture.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "session/session.h"
#include "ui_driver.h"

namespace orbisk::test {
namespace {

constexpr const char* kMarker = "ORBISK_TEST_WORKSTATION";
constexpr int kAnswerWaitMs = 60000;

// Keeps a text with line breaks on one line of the reply, where a break would read as a new entry.
QString one_line(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral(" / ")); }

// Finds the control from two neighbouring fields, the window's name at `at` and the control's
// after it. The window must be open already; it is not opened here.
QWidget* control(const QStringList& f, int at)
{
    QWidget* w = ui::loaded_window(f.value(at));
    if (!w)
        throw std::runtime_error(("no window " + f.value(at) + " is open").toStdString());
    return child<QWidget>(w, f.value(at + 1));
}

QString text_of(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return {};
}

}  // namespace

bool is_workstation() { return qEnvironmentVariableIsSet(kMarker); }

int serve_workstation()
{
    QCoreApplication::setApplicationName(QStringLiteral("Orbisk"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orbisk"));
    QTemporaryDir dir;
    register_all_windows();
    QStringList shown;
    std::deque<bool> answers;
    // Questions alone use up a queued answer; other messages leave the queue as it is. With no
    // answer left, a question gets No.
    ui::set_message_responder([&](const ui::Message& m) {
        shown << QStringLiteral("msg ") + one_line(m.text) + (m.inside_unit ? QStringLiteral(" [inside a unit]") : QString());
        if (!m.question || answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    });
    ui::set_end_program_handler([](int) {});
    report::set_report_folder(source_reports());
    report::set_print_target(report::PrintTarget::pdf_file(dir.filePath(QStringLiteral("printed.pdf"))));
    // The print dialog and the file chooser below count as cancelled at once, since nobody sits at
    // this process to close them.
    report::set_print_dialog_hook([](QPrinter&, int, int, QWidget*) { return false; });
    report::set_save_file_chooser([](QWidget*, const QString&) { return QString(); });
    set_session(QStringLiteral("TOLO"), QStringLiteral("tester2"), QStringLiteral("Admin"));
    open_connection();
    // The greeting has the form of a reply, so the constructor can read it with answer().
    std::cout << "ready\n.\n" << std::flush;

    std::string raw;
    // Ends when the test closes its end of the pipe.
    while (std::getline(std::cin, raw)) {
        const QStringList f = QString::fromStdString(raw).split(QLatin1Char('\t'));
        const QString& cmd = f.value(0);
        // Messages belong to the command that raised them, whereas queued answers stay until a
        // question takes them.
        shown.clear();
        QStringList out;
        try {
            if (cmd == QLatin1String("open"))
                open(f.value(1));
            else if (cmd == QLatin1String("click"))
                click(qobject_cast<QAbstractButton*>(control(f, 1)));
            else if (cmd == QLatin1String("type"))
                type(control(f, 1), f.value(3));
            else if (cmd == QLatin1String("retype"))
                retype(control(f, 1), f.value(3));
            else if (cmd == QLatin1String("choose"))
                choose(qobject_cast<QComboBox*>(control(f, 1)), f.value(3));
            else if (cmd == QLatin1String("focus"))
                focus(control(f, 1));
            else if (cmd == QLatin1String("tab")) {
                if (QWidget* w = QApplication::focusWidget())
                    QTest::keyClick(w, Qt::Key_Tab);
                settle();
            } else if (cmd == QLatin1String("text"))
                out << QStringLiteral("= ") + one_line(text_of(control(f, 1)));
            else if (cmd == QLatin1String("answer"))
                answers.push_back(f.value(1) == QLatin1String("yes"));
            else if (cmd == QLatin1String("close"))
                close_windows();
            else
                out << QStringLiteral("error no command ") + cmd;
        } catch (const std::exception& e) {
            // A failed command becomes a line of the reply, and the process goes on serving.
            out << QStringLiteral("error ") + QString::fromUtf8(e.what());
        }
        // Messages come before the result, including those shown before a command failed.
        for (const QString& line : shown + out)
            std::cout << line.toStdString() << '\n';
        std::cout << ".\n" << std::flush;
    }
    close_windows();
    // The connection is global, so it is closed here rather than during the teardown of static
    // objects.
    db_connection.reset();
    return 0;
}

Workstation::Workstation()
{
    // The database must exist before the other process starts, because that one just opens a
    // connection and makes none.
    init_test_process();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kMarker), QStringLiteral("1"));
    p_.setProcessEnvironment(env);
    // Error output goes straight to the test's own, so standard output carries replies alone.
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QCoreApplication::applicationFilePath(), QStringList{});
    if (!p_.waitForStarted(30000))
        return;
    const QStringList ready = answer();
    // Anything besides the single line "ready" leaves started_ false.
    started_ = ready == QStringList{QStringLiteral("ready")};
}

Workstation::~Workstation()
{
    if (p_.state() == QProcess::NotRunning)
        return;
    // End of input is the signal to finish; the process is killed only if it is still running
    // after 30 seconds.
    p_.closeWriteChannel();
    if (!p_.waitForFinished(30000)) {
        p_.kill();
        p_.waitForFinished(5000);
    }
}

void Workstation::send(const QStringList& command)
{
    // Fields are not escaped, so a tab or line break inside one would split the command.
    p_.write((command.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    p_.waitForBytesWritten(5000);
}

QStringList Workstation::answer()
{
    const QDeadlineTimer deadline(kAnswerWaitMs);
    QStringList lines;
    for (;;) {
        // What came in meanwhile (also while a command was written) is read first.
        pending_ += p_.readAllStandardOutput();
        int nl;
        while ((nl = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending_.left(nl));
            // What follows the last line break stays in pending_ for the next round or call. From
            // "= 5\n.\n= 7" this call returns "= 5" and keeps "= 7".
            pending_.remove(0, nl + 1);
            if (line == QLatin1String(".")) {
                if (qEnvironmentVariableIsSet("ORBISK_TEST_WORKSTATION_TRACE"))
                    qInfo("other workstation: %s", qPrintable(lines.join(QStringLiteral(" | "))));
                return lines;
            }
            lines << line;
        }
        // Checked after the output is drained, so a complete reply counts even if the process has
        // since ended. Lines of an unfinished reply are returned ahead of the error.
        if (deadline.hasExpired() || p_.state() == QProcess::NotRunning) {
            lines << QStringLiteral("error the other workstation did not answer");
            return lines;
        }
        // Waits in slices of at most a second, so the checks above run regularly: 60000 ms left
        // waits up to 1000, 250 left waits up to 250. The lower bound keeps 0 or a negative time
        // from being passed.
        p_.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
    }
}

QStringList Workstation::messages_of(const QStringList& answer)
{
    QStringList out;
    for (const QString& l : answer)
        if (l.startsWith(QLatin1String("msg ")))
            out << l.mid(4);
    return out;
}

QString Workstation::value_of(const QStringList& answer)
{
    for (const QString& l : answer)
        if (l.startsWith(QLatin1String("= ")))
            return l.mid(2);
    // An answer without a value looks the same as that of an empty box.
    return {};
}

}  // namespace orbisk::test
