#include "settings/ime_edit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

CImeEdit::CImeEdit(int imeMode, QWidget* parent) : QLineEdit(parent), imeMode_(imeMode) {}

void CImeEdit::focusInEvent(QFocusEvent* event) {
    savedEnabled_ = testAttribute(Qt::WA_InputMethodEnabled);
    savedHints_ = inputMethodHints();
    if (imeMode_ == 1) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText | Qt::ImhPreferLatin);
    } else if (imeMode_ == 2) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhNone);
    }
    QLineEdit::focusInEvent(event);
    if (imeMode_ != 0)
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

void CImeEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (imeMode_ != 0) {
        setAttribute(Qt::WA_InputMethodEnabled, savedEnabled_);
        setInputMethodHints(savedHints_);
    }
}

CDecimalEdit::CDecimalEdit(QWidget* parent) : CImeEdit(1, parent) {}

void CDecimalEdit::keyPressEvent(QKeyEvent* event) {
    // Control characters (Backspace, Tab, Enter, Ctrl+C/X/V/Z), 127, '.' and the digits pass;
    // everything else is dropped without a sound.
    for (QChar c : event->text()) {
        char16_t u = c.unicode();
        bool allowed = u < 32 || u == 127 || u == u'.' || (u >= u'0' && u <= u'9');
        if (!allowed) {
            event->accept();
            return;
        }
    }
    CImeEdit::keyPressEvent(event);
}
