// A bordered box that shows one colour, or the button face while disabled.
#pragma once

#include <QFrame>

#include "document/calendar_settings.h"

// Black or white, whichever reads better on `back`.
QColor ContrastingTextColor(const QColor& back);

class CColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit CColorSwatch(const QString& caption, QWidget* parent = nullptr);

    void SetColor(COLORREF color);
    COLORREF Color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    COLORREF color_ = 0x00FF0000;
};
