#include "platform/ui/text_guard.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/ui/messages.h"

namespace orbisk::ui {
namespace {

const char* const kWatched = "orbisk_text_guard";

bool showable(QChar c, bool multi_line)
{
    if (c.category() != QChar::Other_Control)
        return true;
    return multi_line && (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r'));
}

bool holds_unshowable(const QString& text, bool multi_line)
{
    for (const QChar c : text)
        if (!showable(c, multi_line))
            return true;
    return false;
}

void tell() { msg_box(control_characters_removed_text(), Icon::Exclamation); }

// A one-line box: what the user put in (textEdited is the user's change only) is cleaned at
// once, before anything reads it; the cursor stays where it was in what remains.
void watch_line(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (!holds_unshowable(text, false))
            return;
        const int cursor = box->cursorPosition();
        const QString clean = showable_text(text, false);
        const int before_cursor = int(showable_text(text.left(cursor), false).size());
        box->setText(clean);
        box->setCursorPosition(before_cursor);
        tell();
    });
}

// A multi-line box: the text the user adds while the box has the focus (the program's own
// loading of a stored text is left alone) is cleaned where it went in.
template <typename Edit>
void watch_document(Edit* box)
{
    QTextDocument* doc = box->document();
    auto busy = std::make_shared<bool>(false);
    QObject::connect(doc, &QTextDocument::contentsChange, box, [box, doc, busy](int position, int, int added) {
        if (*busy || added <= 0 || !box->hasFocus() || box->isReadOnly())
            return;
        QTextCursor range(doc);
        range.setPosition(position);
        range.setPosition(std::min(position + added, doc->characterCount() - 1), QTextCursor::KeepAnchor);
        // The selection names paragraph breaks U+2029 (not control characters): they stay.
        const QString text = range.selectedText();
        if (!holds_unshowable(text, true))
            return;
        *busy = true;
        range.insertText(showable_text(text, true));
        *busy = false;
        tell();
    });
}

void watch(QWidget* w)
{
    if (w->property(kWatched).toBool())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(w))
        watch_line(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        watch_document(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        watch_document(rich);
    else
        return;
    w->setProperty(kWatched, true);
}

// Sees every widget as it is first polished (before it shows) and as it takes the focus.
class Guard : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if ((ev->type() == QEvent::Polish || ev->type() == QEvent::FocusIn) && obj->isWidgetType())
            watch(static_cast<QWidget*>(obj));
        return false;
    }
};

}  // namespace

QString showable_text(const QString& text, bool multi_line)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (showable(c, multi_line))
            out += c;
    return out;
}

QString control_characters_removed_text()
{
    return QStringLiteral("What went into the box held characters that a box cannot show (a NUL, a tab, a line break "
                          "or another control character). They were taken out; the rest of the text is in the box.");
}

void install_text_guard()
{
    static QPointer<Guard> guard;
    if (guard || !qApp)
        return;
    guard = new Guard;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
    // The boxes that stand already.
    for (QWidget* w : QApplication::allWidgets())
        watch(w);
}

}  // namespace orbisk::ui
