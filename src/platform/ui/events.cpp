#include "platform/ui/events.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace orbisk::ui {
namespace {

int g_focus_depth = 0;

// The window a control belongs to in the program's sense: its main-window child (MDI
// sub-window) or its own top-level window.
const QWidget* owner_window(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(p))
            return p;
        if (p->isWindow())
            return p;
    }
    return nullptr;
}

// One filter per widget holds all the handlers registered for it.
class Hooks : public QObject {
public:
    explicit Hooks(QWidget* w) : QObject(w), widget_(w), focused_(w->hasFocus()) { w->installEventFilter(this); }

    std::vector<Handler> lost, got, dbl;
    std::vector<KeyHandler> press;
    std::vector<KeyDownHandler> down;
    std::vector<KeyHandler> insert;

    static Hooks* find(const QWidget* w)
    {
        for (QObject* c : w->children())
            if (auto* h = dynamic_cast<Hooks*>(c))
                return h;
        return nullptr;
    }
    static Hooks* of(QWidget* w)
    {
        if (Hooks* h = find(w))
            return h;
        return new Hooks(w);
    }
    void double_click()
    {
        const auto copy = dbl;
        for (const auto& h : copy)
            h();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj != widget_)
            return false;
        switch (ev->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            auto* fe = static_cast<QFocusEvent*>(ev);
            const bool in = ev->type() == QEvent::FocusIn;
            if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) {
                // The window (de)activating or a pop-up: no focus move, but the control does
                // hold (or give up) the focus from here on.
                focused_ = in;
                return false;
            }
            if (!in) {
                // Focus going to another window (or to none: a window closing) is a window
                // switch, not a move between controls; the control keeps its window's focus.
                const QWidget* next = QApplication::focusWidget();
                if (!next || owner_window(next) != owner_window(widget_))
                    return false;
            }
            // A control that never really had the focus does not lose it (Qt can send a
            // FocusOut to a control whose FocusIn a handler pre-empted).
            const bool real = in ? !focused_ : focused_;
            focused_ = in;
            auto& list = in ? got : lost;
            if (list.empty() || !real || running_)
                return false;
            QPointer<QWidget> guard(widget_);
            QPointer<Hooks> self(this);
            running_ = true;
            ++g_focus_depth;
            // Let the control finish its own focus handling first.
            static_cast<QObject*>(widget_)->event(ev);
            const auto copy = list;
            for (const auto& h : copy) {
                h();
                if (!guard)
                    break;
            }
            --g_focus_depth;
            if (self)
                running_ = false;
            return true;
        }
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (bypass_)
                return false;
            if (!down.empty()) {
                int key = ke->key();
                const auto copy = down;
                for (const auto& h : copy)
                    h(key, ke->modifiers());
                if (key == 0)
                    return true;
            }
            // The paste keys: a key press handler sees those that type a character (Ctrl+V
            // where it types one); what it lets through is checked as the text it pastes.
            const bool paste_keys = !insert.empty() && ke->matches(QKeySequence::Paste);
            if (press.empty() && !paste_keys)
                return false;
            if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
                return false;
            int code = 0;
            if (ke->key() == Qt::Key_Backspace)
                code = 8;
            else if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
                code = 13;
            else if (ke->key() == Qt::Key_Escape)
                code = 27;
            else if (!ke->text().isEmpty())
                code = ke->text().at(0).unicode();
            if (code == 0)
                return paste_keys && !clipboard_passes(QClipboard::Clipboard);
            const int original = code;
            const auto copy = press;
            for (const auto& h : copy) {
                h(code);
                if (code == 0)
                    return true;
            }
            if (code != original) {
                // Type the replacement character instead of the key pressed.
                QKeyEvent replacement(QEvent::KeyPress, 0, ke->modifiers(), QString(QChar(code)));
                bypass_ = true;
                QCoreApplication::sendEvent(widget_, &replacement);
                bypass_ = false;
                return true;
            }
            return paste_keys && !clipboard_passes(QClipboard::Clipboard);
        }
        case QEvent::ContextMenu: {
            // The box's own menu, with a Paste that checks the text first in place of its own
            // (found by the shortcut its caption shows, which no translation changes).
            auto* line = qobject_cast<QLineEdit*>(widget_);
            if (!line || insert.empty())
                return false;
            QMenu* menu = line->createStandardContextMenu();
            if (!menu)
                return false;
            const QString paste_keys =
                QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* own : menu->actions()) {
                if (!own->text().endsWith(paste_keys))
                    continue;
                auto* checked = new QAction(own->text(), menu);
                checked->setEnabled(own->isEnabled());
                checked->setIcon(own->icon());
                QObject::connect(checked, &QAction::triggered, line, [this, line] {
                    if (clipboard_passes(QClipboard::Clipboard))
                        line->paste();
                });
                menu->insertAction(own, checked);
                menu->removeAction(own);
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(ev)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(ev);
            if (insert.empty() || !de->mimeData() || insertion_passes(de->mimeData()->text()))
                return false;
            // Taken and dropped: the source keeps its text, no parent takes the drop, and the
            // box forgets the drag.
            de->setDropAction(Qt::IgnoreAction);
            de->accept();
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(widget_, &leave);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection where the system has one.
            auto* me = static_cast<QMouseEvent*>(ev);
            if (insert.empty() || me->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            return !clipboard_passes(QClipboard::Selection);
        }
        case QEvent::InputMethod: {
            auto* ie = static_cast<QInputMethodEvent*>(ev);
            if (insert.empty() || ie->commitString().isEmpty() || insertion_passes(ie->commitString()))
                return false;
            // The composition goes on without the refused text.
            QInputMethodEvent rest(ie->preeditString(), ie->attributes());
            QCoreApplication::sendEvent(widget_, &rest);
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            if (dbl.empty())
                return false;
            double_click();
            return false;
        }
        default:
            return false;
        }
    }

private:
    // Whether the insert handlers let every character of the text through (a handler that
    // replaces a character does not change the text inserted).
    bool insertion_passes(const QString& text) const
    {
        const auto copy = insert;
        for (const QChar ch : text) {
            int code = ch.unicode();
            for (const auto& h : copy) {
                h(code);
                if (code == 0)
                    return false;
            }
        }
        return true;
    }
    bool clipboard_passes(QClipboard::Mode mode) const
    {
        return insertion_passes(QGuiApplication::clipboard()->text(mode));
    }

    QWidget* widget_;
    bool focused_ = false;
    bool running_ = false;
    bool bypass_ = false;
};

// The window's default button that can be pressed now, or nullptr.
QPushButton* default_button(const QWidget* control)
{
    const QWidget* window = owner_window(control);
    if (!window)
        return nullptr;
    const auto buttons = window->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->isDefault() && b->isVisible() && b->isEnabled() && owner_window(b) == window)
            return b;
    return nullptr;
}

// The control Tab (or Shift+Tab) moves to from control: the next (previous) one in the tab
// order of its window that can take the focus, or nullptr.
QWidget* next_in_tab_order(QWidget* control, bool forward)
{
    const QWidget* window = owner_window(control);
    if (!window)
        return nullptr;
    QWidget* c = control;
    for (;;) {
        c = forward ? c->nextInFocusChain() : c->previousInFocusChain();
        if (!c || c == control)
            return nullptr;
        if (control->isAncestorOf(c) || !window->isAncestorOf(c) || owner_window(c) != window)
            continue;
        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy())
            return c;
    }
}

class WindowKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
            return leave_date_box(obj, ke);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w != QApplication::focusWidget() || qobject_cast<QDialog*>(w->window()))
            return false;
        // A drop-down list or a completer's list picks its entry on Enter itself.
        if (w->window()->windowType() == Qt::Popup)
            return false;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (!ke->isAutoRepeat() && b->isEnabled())
                b->click();
            return true;
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // (While a cell is edited its editor has the focus, not the list.)
            const QModelIndex row = view->currentIndex();
            if (!row.isValid())
                return false;
            if (!ke->isAutoRepeat()) {
                QPointer<QAbstractItemView> alive(view);
                if (Hooks* h = Hooks::find(view->viewport()))
                    h->double_click();
                if (alive)
                    emit view->doubleClicked(row);
            }
            return true;
        }
        if (qobject_cast<QLineEdit*>(w)) {
            const Hooks* own = Hooks::find(w);
            if (own && !own->press.empty())
                return false;
            if (QPushButton* b = default_button(w)) {
                if (!ke->isAutoRepeat())
                    b->click();
                return true;
            }
        }
        return false;
    }

    // Tab and Shift+Tab leave a date box, as they leave any other box: its day, month and year
    // are reached with the arrow keys, or by typing each in full.
    static bool leave_date_box(QObject* obj, const QKeyEvent* ke)
    {
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        auto* box = qobject_cast<QDateTimeEdit*>(obj);
        if (!box || box != QApplication::focusWidget())
            return false;
        const bool forward = ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier);
        if (QWidget* next = next_in_tab_order(box, forward))
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

}  // namespace

void install_window_keys()
{
    static QPointer<WindowKeys> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new WindowKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

void on_lost_focus(QWidget* w, Handler h) { Hooks::of(w)->lost.push_back(std::move(h)); }
void on_got_focus(QWidget* w, Handler h) { Hooks::of(w)->got.push_back(std::move(h)); }
void on_key_press(QWidget* w, KeyHandler h) { Hooks::of(w)->press.push_back(std::move(h)); }
void on_key_down(QWidget* w, KeyDownHandler h) { Hooks::of(w)->down.push_back(std::move(h)); }
void on_dbl_click(QWidget* w, Handler h) { Hooks::of(w)->dbl.push_back(std::move(h)); }
void on_insert(QWidget* w, KeyHandler h) { Hooks::of(w)->insert.push_back(std::move(h)); }

void on_change(QLineEdit* w, Handler h)
{
    QObject::connect(w, &QLineEdit::textChanged, w, [h = std::move(h)](const QString&) { h(); });
}

void on_change(QComboBox* w, Handler h)
{
    QObject::connect(w, &QComboBox::editTextChanged, w, [h = std::move(h)](const QString&) { h(); });
}

void on_click(QComboBox* w, Handler h)
{
    QObject::connect(w, &QComboBox::activated, w, [h = std::move(h)](int) { h(); });
}

void on_click(QAbstractButton* w, Handler h)
{
    QObject::connect(w, &QAbstractButton::clicked, w, [h = std::move(h)](bool) { h(); });
}

bool in_focus_handler() { return g_focus_depth > 0; }

}  // namespace orbisk::ui
