/*
 * Checks a typed user code and password against the rows of UserTable and, on a match, sets the
 * session, opens MDIForm1 and unloads itself. The constructor builds the controls and then opens
 * the database through load(), so a connection failure ends the construction. A wrong sign-in goes
 * through SignInThrottle, which turns the number of failures in a row into a wait. start_wait then
 * switches the Login button off, show_wait counts the seconds down and end_wait switches the
 * button on again.
 */
#include "session/frmLogin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/data_source.h"
#include "session/fillers.h"
#include "session/passwords.h"
#include "session/session.h"

using namespace orbisk;
using ui::px;
using ui::rect_twips;

namespace {
// Shared by all sign-in windows and read at each failed try, so a new unit applies from the next
// failure on and leaves a running wait as it is.
std::chrono::milliseconds g_wait_unit{1000};
constexpr int kFreeTries = 3;
constexpr int kLongestWait = 30;  // units
}  // namespace

// The first two failures return zero but are counted all the same. The third gives 1 << 0 = 1
// unit, the fifth 1 << 2 = 4.
std::chrono::milliseconds SignInThrottle::failed(std::chrono::milliseconds unit)
{
    ++failures_;
    if (failures_ < kFreeTries)
        return std::chrono::milliseconds(0);
    // 1, 2, 4, 8, 16, then 30 units for every further failure.
    const int doublings = std::min(failures_ - kFreeTries, 5);
    // The eighth failure reaches 5 doublings, and 1 << 5 = 32 is cut to 30. As doublings stops at
    // 5, the shift cannot overflow however many failures follow.
    const int units = std::min(1 << doublings, kLongestWait);
    return unit * units;
}

void frmLogin::set_wait_unit(std::chrono::milliseconds unit) { g_wait_unit = unit; }

frmLogin::frmLogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setProperty(ui::kStandaloneProperty, true);
    setFixedSize(px(6495), px(3255));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto band = [this](const QString& name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(rect_twips(0, top, 6495, 480));
        return l;
    };
    Label1 = band(QStringLiteral("Label1"), QStringLiteral("Retail Management POS"), 0);
    // 3255 - 480 = 2775 puts the lower edge of this band on the lower edge of the window.
    Label6 = band(QStringLiteral("Label6"), QStringLiteral("Developed By : Corvalent"), 3255 - 480);

    auto label = [this](const QString& name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(rect_twips(600, top, 1500, 315));
        return l;
    };
    // Makes the user code box as well as the password box, so both are masked while typed.
    auto box = [this](const QString& name, int top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // each character shows as "*"
        e->setGeometry(rect_twips(2200, top, 3600, 315));
        return e;
    };
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("User Code"), 840);
    txtUserCode = box(QStringLiteral("txtUserCode"), 840);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Password"), 1320);
    txtPassword = box(QStringLiteral("txtPassword"), 1320);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Department"), 1800);
    Label4->hide();
    cmbDept = new QComboBox(this);
    cmbDept->setObjectName(QStringLiteral("cmbDept"));
    cmbDept->setEditable(false);
    cmbDept->setGeometry(rect_twips(2200, 1800, 3600, 315));
    cmbDept->hide();

    cmdLogin = new QPushButton(QStringLiteral("&Login"), this);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setGeometry(rect_twips(2200, 2160, 1600, 420));
    cmdLogin->setDefault(true);
    CmdQuit = new QPushButton(QStringLiteral("&Quit"), this);
    CmdQuit->setObjectName(QStringLiteral("CmdQuit"));
    CmdQuit->setGeometry(rect_twips(4200, 2160, 1600, 420));

    lblWait = new QLabel(this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    // Lies over the row of Label4 and cmbDept (top 1800), which are hidden, so the countdown
    // covers nothing visible.
    lblWait->setGeometry(rect_twips(600, 1740, 5200, 315));
    lblWait->hide();
    tmrWait = new QTimer(this);
    tmrWait->setObjectName(QStringLiteral("tmrWait"));
    tmrWait->setSingleShot(true);
    // A coarse timer may fire a few percent off its time; the precise type keeps the button's
    // return in step with wait_until_, which is precise too.
    tmrWait->setTimerType(Qt::PreciseTimer);
    connect(tmrWait, &QTimer::timeout, this, [this] { end_wait(); });
    tmrTick = new QTimer(this);
    tmrTick->setObjectName(QStringLiteral("tmrTick"));
    tmrTick->setInterval(1000);
    connect(tmrTick, &QTimer::timeout, this, [this] { show_wait(); });

    setTabOrder(txtUserCode, txtPassword);
    setTabOrder(txtPassword, cmdLogin);
    setTabOrder(cmdLogin, CmdQuit);

    ui::on_click(cmdLogin, [this] { cmdLogin_Click(); });
    ui::on_click(CmdQuit, [] { ui::end_program(0); });

    // Comes last because it fills cmbDept and may throw.
    load();
}

void frmLogin::load()
{
    // A data source that is not defined, or whose database file is missing, is told before
    // the driver is asked (it would leave an empty file in place of the missing one).
    data_source::check_before_connecting();
    // Tells the handler which step failed: while this is false the opening did not succeed, and an
    // empty pointer is passed on instead of db_connection.
    bool connected = false;
    try {
        open_connection();
        connected = true;
        // The box is hidden, but the query reads from the database inside this try, so a database
        // that opens and then cannot be read is reported here, before a sign-in is tried.
        fill_combo_from_query(cmbDept, QStringLiteral("select DeptType from DeptTbl order by DeptType"));
    } catch (const data::DbError& e) {
        // Busy, not a database, never prepared: say what is wrong instead of the driver's text.
        data_source::explain_failure(e, connected ? db_connection : data::ConnectionPtr());
        // The error goes on out of the constructor, so no sign-in window is left standing without
        // a working connection.
        throw;
    }
    move(px(2500), px(2500));
}

// Empty boxes and database errors return early and are not counted as failed tries; a search that
// ends without a match is what reaches the throttle.
void frmLogin::cmdLogin_Click()
{
    if (tmrWait->isActive())  // the Login button is off while a wait runs
        return;
    if (txtUserCode->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Please Enter User Code"), ui::Icon::Information);
        txtUserCode->setFocus();
        return;
    }
    if (txtPassword->text().isEmpty()) {
        ui::msg_box(QStringLiteral("Please Enter Password"), ui::Icon::Information);
        txtPassword->setFocus();
        return;
    }
    QString matchedType;
    bool matched = false;
    QString not_upgraded;  // why an old plain password could not be rewritten as its hash
    try {
        // Taken before the search, so that the comparison after the loop shows whether a password
        // hash was worked out for a row of this name.
        const long verified_before = password_verifications();
        data::Recordset rs;
        rs.open(QStringLiteral("select * from UserTable where UserName = ?"), db_connection, {txtUserCode->text()});
        // Should several rows carry the same user name, they are tried in turn until the password
        // fits one, and that row gives the user type.
        while (!rs.eof()) {
            bool rehash = false;
            if (verify_password(txtPassword->text(), rs.text(QStringLiteral("Password")), &rehash)) {
                if (rehash) {
                    // The password is right whether or not its hash can be stored: a database
                    // that takes no write (read only, or busy elsewhere) still lets the user in,
                    // and the next sign-in tries again.
                    try {
                        rs.set(QStringLiteral("Password"), hash_password(txtPassword->text()));
                        rs.update();
                    } catch (const data::DbError& e) {
                        // Drops the pending change, since the same row is still read below for its
                        // UserType.
                        rs.cancel_update();
                        // The reason is kept for a message after the sign-in: a refused write has
                        // its own wording, an outage its outage text, and anything else the text
                        // of the error.
                        not_upgraded = e.kind() == data::DbError::Kind::WriteRefused
                                           ? QStringLiteral("the database takes no changes")
                                           : (data::outage_text(e).isEmpty() ? e.text() : data::outage_text(e));
                    }
                }
                matched = true;
                matchedType = rs.text(QStringLiteral("UserType"));
                break;
            }
            rs.move_next();
        }
        // An unknown user name (or one with only an old plain password) costs as much as a
        // wrong password, so the time taken does not tell which names exist.
        if (!matched && password_verifications() == verified_before)
            verify_dummy_password(txtPassword->text());
    } catch (const data::DbError& e) {
        ui::msg_box(QStringLiteral("The user could not be checked against the database \"Zol_DB\":\n") + e.text(),
                    ui::Icon::Critical);
        return;
    }
    if (!matched) {
        txtUserCode->clear();
        txtPassword->clear();
        // The wait starts before the message is shown, so it runs from the failure and not from
        // the moment the message is closed.
        const std::chrono::milliseconds wait = throttle_.failed(g_wait_unit);
        if (wait.count() > 0)
            start_wait(wait);
        ui::msg_box(QStringLiteral("Please Enter Valid User Code & Password"), ui::Icon::Information);
        txtUserCode->setFocus();
        return;
    }
    // Ends the row of failures: the next wrong password counts as the first again.
    throttle_.succeeded();
    // Set before MDIForm1 is shown, so that the user name and type are in place when that window
    // is built.
    set_session(QStringLiteral("TOLO"), txtUserCode->text(), matchedType);
    try {
        ui::show_window(QStringLiteral("MDIForm1"));
    } catch (const data::DbError& e) {
        // The sign-in window stays open after this message, so the user can press Login again.
        ui::msg_box(QStringLiteral("The database \"Zol_DB\" could not be reached:\n") + e.text(), ui::Icon::Critical);
        return;
    }
    if (!not_upgraded.isEmpty())
        ui::msg_box(QStringLiteral("You are signed in. Your password is still stored as it was typed, not in the safe form: "
                                   "it could not be upgraded (%1). It is upgraded at a later sign-in.")
                        .arg(not_upgraded),
                    ui::Icon::Exclamation);
    // Left to the end because no member may be used once the window is unloaded.
    ui::unload(this);
}

void frmLogin::start_wait(std::chrono::milliseconds wait)
{
    // show_wait reads this deadline, so it has to be set before the first call below.
    wait_until_ = QDeadlineTimer(wait, Qt::PreciseTimer);
    cmdLogin->setEnabled(false);
    tmrWait->start(wait);
    tmrTick->start();
    show_wait();
    lblWait->show();
}

// Called once by start_wait, so the label has its text before it appears, and then by tmrTick. A
// deadline already passed counts as zero.
void frmLogin::show_wait()
{
    const qint64 ms = std::max<qint64>(wait_until_.remainingTime(), 0);
    // Rounds up to whole seconds: 1001 ms shows 2, 1000 ms and 1 ms both show 1, and 0 shows only
    // when the time is over.
    lblWait->setText(QStringLiteral("Too many failed sign-ins. Next try in %1 s").arg((ms + 999) / 1000));
}

// Runs when tmrWait fires. tmrTick repeats until stopped, so it is stopped here; the count of
// failures stays, and the next failure waits longer, up to the limit.
void frmLogin::end_wait()
{
    tmrTick->stop();
    lblWait->hide();
    lblWait->clear();
    cmdLogin->setEnabled(true);
}
