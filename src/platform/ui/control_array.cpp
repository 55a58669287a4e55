#include "platform/ui/control_array.h"

#include <QAbstractButton>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>

namespace orbisk::ui {

QString element_name(const QString& base, int index) { return QStringLiteral("%1(%2)").arg(base).arg(index); }

void copy_control(const QWidget* from, QWidget* to, bool with_text)
{
    // A new control in the same parent inherits the font and palette element 0 inherits: only
    // what was set on element 0 itself is copied (setting an equal font or palette still makes
    // Qt polish the control again).
    to->setGeometry(from->geometry());
    if (from->testAttribute(Qt::WA_SetFont))
        to->setFont(from->font());
    to->setEnabled(from->isEnabled());
    if (!from->toolTip().isEmpty())
        to->setToolTip(from->toolTip());
    to->setFocusPolicy(from->focusPolicy());
    if (from->testAttribute(Qt::WA_SetPalette))
        to->setPalette(from->palette());
    if (!from->styleSheet().isEmpty())
        to->setStyleSheet(from->styleSheet());
    to->setSizePolicy(from->sizePolicy());
    if (auto* a = qobject_cast<const QLineEdit*>(from)) {
        auto* b = static_cast<QLineEdit*>(to);
        b->setAlignment(a->alignment());
        b->setMaxLength(a->maxLength());
        b->setReadOnly(a->isReadOnly());
        b->setEchoMode(a->echoMode());
        b->setFrame(a->hasFrame());
        b->setValidator(a->validator());
        if (with_text)
            b->setText(a->text());
    } else if (auto* a = qobject_cast<const QComboBox*>(from)) {
        auto* b = static_cast<QComboBox*>(to);
        if (a->isEditable() && !b->isEditable()) {
            // What setEditable(true) does, less making the list's popup: Qt makes that when
            // the list first drops down (a row's boxes are made while the cashier waits).
            auto* edit = new QLineEdit(b);
            edit->setPalette(b->palette());
            // A completer element 0 shares (one of the item lists') goes to the copy too;
            // the box then makes no completer of its own that the list would replace.
            QCompleter* shared = a->lineEdit() ? a->lineEdit()->completer() : nullptr;
            if (shared && shared->parent() != a->lineEdit())
                edit->setCompleter(shared);
            b->setLineEdit(edit);
        } else if (!a->isEditable() && b->isEditable()) {
            b->setEditable(false);
        }
        b->setInsertPolicy(a->insertPolicy());
        b->setMaxVisibleItems(a->maxVisibleItems());
        if (with_text) {
            for (int i = 0; i < a->count(); ++i)
                b->addItem(a->itemText(i), a->itemData(i));
            b->setCurrentIndex(a->currentIndex());
            if (a->isEditable())
                b->setEditText(a->currentText());
        }
    } else if (auto* a = qobject_cast<const QLabel*>(from)) {
        auto* b = static_cast<QLabel*>(to);
        b->setAlignment(a->alignment());
        b->setFrameStyle(a->frameStyle());
        b->setText(a->text());
    } else if (auto* a = qobject_cast<const QAbstractButton*>(from)) {
        auto* b = static_cast<QAbstractButton*>(to);
        b->setText(a->text());
        b->setCheckable(a->isCheckable());
        b->setChecked(a->isChecked());
    }
    to->setVisible(false);  // the caller shows it when it has placed it
}

}  // namespace orbisk::ui
