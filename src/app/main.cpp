/*
 * Starts the program: it sets the program's names, registers the windows, opens the sign-in window
 * by its registered name and runs the event loop. Registration has to come before that lookup. A
 * startup or database error caught while the window opens ends the run with code 2, before the
 * event loop begins.
 */
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/windows.h"
#include "platform/data/data.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "session/data_source.h"
#include "session/session.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    set_program_names();
    keep_settings_private();
    register_all_windows();
    // ORBISK_QUIT_AT_SIGN_IN=1: once the sign-in window is on screen, say so (and where the
    // reports are read from) and end; a failure is only written out. The install check
    // starts the installed program so.
    const bool quit_at_sign_in = qEnvironmentVariableIntValue("ORBISK_QUIT_AT_SIGN_IN") == 1;
    try {
        orbisk::ui::show_window(QStringLiteral("frmLogin"));
    } catch (const data_source::StartupProblem& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        if (!quit_at_sign_in)
            orbisk::ui::msg_box(e.text(), orbisk::ui::Icon::Critical);
        return 2;
    } catch (const orbisk::data::DbError& e) {
        const QString text = QStringLiteral("The data source \"Zol_DB\" could not be reached:\n%1").arg(e.text());
        std::fprintf(stderr, "%s\n", qPrintable(text));
        if (!quit_at_sign_in)
            orbisk::ui::msg_box(text, orbisk::ui::Icon::Critical);
        return 2;
    }
    if (quit_at_sign_in) {
        // QCoreApplication::exit has no effect until the event loop runs, so the check waits in a
        // zero timer that fires after app.exec() has started. A visible window gives code 0 and
        // anything else gives 3, which keeps this result apart from the 2 of a startup error.
        QTimer::singleShot(0, &app, [] {
            QWidget* login = orbisk::ui::loaded_window(QStringLiteral("frmLogin"));
            const bool shown = login && login->isVisible();
            std::printf("sign-in window: %s\nreports folder: %s\n", shown ? "shown" : "not shown",
                        qPrintable(orbisk::report::report_folder()));
            std::fflush(stdout);
            QCoreApplication::exit(shown ? 0 : 3);
        });
    }
    return app.exec();
}
