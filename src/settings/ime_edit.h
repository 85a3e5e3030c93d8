// Edit fields that set the input method while they have the focus.
#pragma once

#include <QLineEdit>

class CImeEdit : public QLineEdit {
    Q_OBJECT
public:
    // 0: leave the input method alone; 1: off while focused (numbers); 2: on while focused (text).
    explicit CImeEdit(int imeMode = 0, QWidget* parent = nullptr);

    // Takes effect the next time the field gains the focus.
    void SetImeMode(int mode) { imeMode_ = mode; }
    int GetImeMode() const { return imeMode_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int imeMode_;
    // Qt keeps the input-method state per widget: what the field had before it took the focus
    // is put back when it leaves.
    bool savedEnabled_ = true;
    Qt::InputMethodHints savedHints_;
};

// Lets only the characters of an unsigned decimal number be typed; pasted text is not filtered
// and is checked when the page saves.
class CDecimalEdit : public CImeEdit {
    Q_OBJECT
public:
    explicit CDecimalEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
