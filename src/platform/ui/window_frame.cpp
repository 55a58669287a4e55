#include "platform/ui/window_frame.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace orbisk::ui {

void show_maximised(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->showMaximized();
    else if (w->isWindow())
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void fixed_border(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
}

}  // namespace orbisk::ui
