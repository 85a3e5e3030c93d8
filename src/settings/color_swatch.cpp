#include "settings/color_swatch.h"

#include <QPainter>
#include <cmath>

#include "render/qt_color.h"

CColorSwatch::CColorSwatch(const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(caption) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void CColorSwatch::SetColor(COLORREF color) {
    color_ = color;
    update();
}

QSize CColorSwatch::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(caption_) + 40, fontMetrics().height() + 16);
}

QColor ContrastingTextColor(const QColor& back) {
    // Relative luminance of sRGB, and of the two candidates the one of higher contrast.
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(back.redF()) + 0.7152 * linear(back.greenF()) +
                     0.0722 * linear(back.blueF());
    const double againstBlack = (l + 0.05) / 0.05;
    const double againstWhite = 1.05 / (l + 0.05);
    return againstWhite > againstBlack ? QColor(Qt::white) : QColor(Qt::black);
}

void CColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        if (isEnabled()) {
            const QColor back = ToQColor(color_);
            painter.fillRect(contentsRect(), back);
            painter.setPen(ContrastingTextColor(back));
        } else {
            painter.fillRect(contentsRect(), palette().button());
            painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        }
        painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
    }
    QFrame::paintEvent(event);
}
