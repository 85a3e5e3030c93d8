#include "settings/ime_edit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QValidator>

#include "settings/settings_page.h"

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

CNumberEdit::CNumberEdit(QWidget* parent)
    : CImeEdit(1, parent), validator_(NewDecimalValidator(this)) {
    setValidator(validator_);
}

void CNumberEdit::SetWholeRange(int low, int high) {
    QValidator* whole = NewWholeValidator(low, high, this);
    setValidator(whole);
    delete validator_;
    validator_ = whole;
}
