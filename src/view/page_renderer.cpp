// Placeholder until the page drawing lands: the paper with its edge and shadow.
#include "view/page_renderer.h"

// Shows the sheet on screen in page units, taking size and colour from the document at each call;
// printing draws nothing.
CPageRenderer::CPageRenderer(const CTavuCalenderDoc& doc) : doc_(doc) {}
CPageRenderer::~CPageRenderer() = default;

void CPageRenderer::RefreshLayout() {}

void CPageRenderer::Draw(QPainter& painter, const PageRect&, bool printing) {
    if (printing)
        return;
    PageSize page = doc_.GetPaperSize();
    // Painted first, so the paper covers all but a strip to the right and below.
    painter.fillRect(QRect(200, 200, page.cx, page.cy), Qt::darkGray);
    COLORREF c = doc_.settings.paperBackColor;
    painter.fillRect(QRect(0, 0, page.cx, page.cy), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    // Width 0 keeps the edge one pixel wide at any zoom.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRect(0, 0, page.cx, page.cy));
}
