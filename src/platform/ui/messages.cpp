/*
 * Shows messages and yes/no questions and ends the program, letting an installed handler take over
 * either job. Text and icon are first packed into a message, with the unit probe asked each time,
 * and this goes to the responder if one is set, otherwise a modal box opens. The handlers live in
 * function-local statics that the setters overwrite, so a new one applies from the next call.
 */
#include "platform/ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QtGlobal>

namespace orbisk::ui {
namespace {
Responder& responder()
{
    static Responder r;
    return r;
}
std::function<bool()>& unit_probe()
{
    static std::function<bool()> p;
    return p;
}
// The message as it is shown, marked when a unit of changes is open.
Message message(const QString& text, Icon icon, bool question)
{
    Message m{text, icon, question, false};
    // The first test guards against an unset probe, since calling an empty std::function throws.
    if (unit_probe() && unit_probe()()) {
        m.inside_unit = true;
        qCritical("a message is shown while a unit of changes is open (other workstations wait on it): %s",
                  qPrintable(text.left(80)));
    }
    return m;
}
std::function<void(int)>& end_handler()
{
    static std::function<void(int)> h;
    return h;
}
QMessageBox::Icon qt_icon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

QString program_title() { return QStringLiteral("Ledgora"); }

void msg_box(const QString& text, Icon icon)
{
    const Message m = message(text, icon, false);
    if (responder()) {
        responder()(m);
        return;
    }
    QMessageBox box(qt_icon(icon), program_title(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool ask_yes_no(const QString& text, Icon icon)
{
    const Message m = message(text, icon, true);
    if (responder())
        return responder()(m);
    QMessageBox box(qt_icon(icon), program_title(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // Escape counts as No here, so anything but Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

// An empty responder brings the message boxes back.
void set_message_responder(Responder r) { responder() = std::move(r); }

void set_unit_probe(std::function<bool()> probe) { unit_probe() = std::move(probe); }

void end_program(int code)
{
    if (end_handler()) {
        end_handler()(code);
        return;
    }
    QApplication::closeAllWindows();
    // This only tells the event loop to stop: control returns to the caller, whose remaining code
    // still runs.
    QCoreApplication::exit(code);
}

void set_end_program_handler(std::function<void(int)> handler) { end_handler() = std::move(handler); }

}  // namespace orbisk::ui
