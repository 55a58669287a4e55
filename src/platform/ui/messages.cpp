#include "platform/ui/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace orbisk::ui {
namespace {
Responder& responder()
{
    static Responder r;
    return r;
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
    if (responder()) {
        responder()(Message{text, icon, false});
        return;
    }
    QMessageBox box(qt_icon(icon), program_title(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool ask_yes_no(const QString& text, Icon icon)
{
    if (responder())
        return responder()(Message{text, icon, true});
    QMessageBox box(qt_icon(icon), program_title(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void set_message_responder(Responder r) { responder() = std::move(r); }

void end_program(int code)
{
    if (end_handler()) {
        end_handler()(code);
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(code);
}

void set_end_program_handler(std::function<void(int)> handler) { end_handler() = std::move(handler); }

}  // namespace orbisk::ui
