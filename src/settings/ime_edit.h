// Edit fields that set the input method while they have the focus.
#pragma once

#include <QLineEdit>

class QValidator;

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

// A field for an unsigned number, the input method off while it has the focus. Its validator lets
// in, typed or pasted, only what is or can become the number: a plain decimal (the default), or a
// whole number of low..high. What is not yet acceptable ("", ".", "13" of 1..12) is refused with a
// prompt when the page saves.
class CNumberEdit : public CImeEdit {
    Q_OBJECT
public:
    explicit CNumberEdit(QWidget* parent = nullptr);

    void SetWholeRange(int low, int high);

private:
    QValidator* validator_;
};
