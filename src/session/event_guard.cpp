#include "session/event_guard.h"

#include "platform/ui/messages.h"

using orbisk::data::DbError;

EventGuard::Report EventGuard::message(const QString& what)
{
    return [what](const DbError& e) {
        if (const QString outage = orbisk::data::outage_text(e); !outage.isEmpty()) {
            orbisk::ui::msg_box(outage, orbisk::ui::Icon::Critical);
            return;
        }
        orbisk::ui::msg_box(what.isEmpty() ? e.text() : what + QStringLiteral(":\n") + e.text(),
                            orbisk::ui::Icon::Critical);
    };
}

QString EventGuard::data_source_failure()
{
    return QStringLiteral("The database \"Zol_DB\" could not be read or written");
}

bool EventGuard::run(const std::function<void()>& work) const
{
    if (stopped_)
        return false;
    try {
        work();
        return true;
    } catch (const DbError& e) {
        report_(e);
        return false;
    }
}
