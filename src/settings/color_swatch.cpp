#include "settings/color_swatch.h"

#include <QPainter>

#include "settings/settings_page.h"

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

void CColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(),
                         isEnabled() ? QBrush(ToQColor(color_)) : palette().button());
        painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
    }
    QFrame::paintEvent(event);
}
