// The zoom view.
#include "zoom/zoom_view.h"

CZoomView::CZoomView(QWidget* parent) : CZoomBase(parent) {
    viewport()->setCursor(Qt::ArrowCursor);
}

CZoomView::~CZoomView() = default;
