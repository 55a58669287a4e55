#include "platform/ui/window_frame.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QWidget>

// Static libraries keep their resources until asked for them by name (outside any namespace).
static void load_icon_resource() { Q_INIT_RESOURCE(orbisk); }

namespace orbisk::ui {

void show_maximised(QWidget* w)
{
    if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        maximise_in_main_window(w);
    else if (w->isWindow())
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void maximise_in_main_window(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->showMaximized();
}

void fixed_border(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
}

void no_maximise_button(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void first_show(QWidget* w, bool& shown, bool maximised, QWidget* focus)
{
    if (shown)
        return;
    shown = true;
    if (maximised)
        show_maximised(w);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

namespace {
class BorderKeeper : public QObject {
public:
    BorderKeeper(QWidget* w, Border border) : QObject(w), window_(w), border_(border) { w->installEventFilter(this); }
    void apply()
    {
        if (border_ == Border::FixedSingle)
            no_maximise_button(window_);
        else
            fixed_border(window_);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window_ && e->type() == QEvent::ParentChange)
            apply();
        return false;
    }

private:
    QWidget* window_;
    Border border_;
};
}  // namespace

void set_border(QWidget* w, Border border) { (new BorderKeeper(w, border))->apply(); }

QIcon program_icon()
{
    // The picture is kept in the program itself, as a PNG: no image plugin is needed to
    // show it, and no file beside the program.
    static const QIcon icon(QStringLiteral(":/orbisk/orbisk.png"));
    return icon;
}

void set_program_identity()
{
    load_icon_resource();
    QApplication::setWindowIcon(program_icon());
    // The desktop matches the running program to packaging/orbisk.desktop by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("orbisk"));
}

}  // namespace orbisk::ui
