// The captions as the window manager shows them: read back from a private X server (Xvfb)
// that this test starts for itself, since the offscreen platform keeps no title of its own.
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QtTest>
#include <QtGui/qguiapplication_platform.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "app/windows.h"
#include "fixture.h"
#include "platform/ui/registry.h"
#include "ui_driver.h"

using namespace orbisk;

namespace {

// A property of an X window as UTF-8 text.
QString window_text(WId window, const char* property)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return QStringLiteral("(not on X)");
    xcb_connection_t* c = x11->connection();
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window), atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (!r)
        return QStringLiteral("(no reply)");
    const QString text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                           xcb_get_property_value_length(r));
    free(r);
    return text;
}

}  // namespace

class TestCaption : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        set_program_names();
        test::init_test_process();
    }
    void cleanup() { test::close_windows(); }

    // Nothing is appended to the main window's caption: no application display name is set.
    void the_main_window_shows_its_own_caption()
    {
        test::reset_database();
        test::sign_in();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QCOMPARE(mdi->windowTitle(), QStringLiteral("Tavrin - Corvalent"));
        QTRY_COMPARE(window_text(mdi->winId(), "_NET_WM_NAME"), QStringLiteral("Tavrin - Corvalent"));
        QCOMPARE(window_text(mdi->winId(), "WM_NAME"), QStringLiteral("Tavrin - Corvalent"));
    }
};

// Starts Xvfb on a display it picks itself (-displayfd) and stops it again at the end.
class PrivateXServer {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, even when it crashes
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0)
            return false;
        char buf[32] = {};
        ssize_t n = 0;
        while (n < ssize_t(sizeof buf) - 1) {
            const ssize_t got = read(fds[0], buf + n, 1);
            if (got <= 0 || buf[n] == '\n')
                break;
            ++n;
        }
        close(fds[0]);
        buf[n] = 0;
        if (n == 0)
            return false;
        display_ = std::string(":") + buf;
        return true;
    }
    ~PrivateXServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

int main(int argc, char** argv)
{
    PrivateXServer x;
    if (!x.start()) {
        std::fprintf(stderr, "Xvfb could not be started (scripts/setup installs it)\n");
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(x.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int code = 0;
    {
        QApplication app(argc, argv);
        TestCaption t;
        code = QTest::qExec(&t, argc, argv);
    }
    return code;
}

#include "test_caption.moc"
