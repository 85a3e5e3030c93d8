// The zoomable scroll area.
#include "zoom/zoom_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTransform>
#include <algorithm>

CZoomView::CZoomView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::ArrowCursor);
    // The page scroll step is a tenth of the page, not the window: take over trough clicks.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { onScrollAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { onScrollAction(Qt::Vertical, action); });
    setZoomSizes({21000, 29700});
}

CZoomView::~CZoomView() = default;

void CZoomView::setZoomSizes(PageSize pageSize, PageSize pageStep, PageSize lineStep) {
    m_totalLogical = pageSize;
    // At zoom 1 a logical unit is one pixel.
    m_totalDevice = {pageSize.cx, pageSize.cy};
    m_baseDevice = m_totalDevice;
    m_pageStepLogical = pageStep;
    m_lineStepLogical = lineStep;
    updateScrollSizes();
}

void CZoomView::updateScrollSizes() {
    ScrollSteps steps = ComputeScrollSteps(m_totalDevice, m_pageStepLogical, m_lineStepLogical);
    m_pageStepDevice = steps.page;
    m_lineStepDevice = steps.line;
    updateBars();
    viewport()->update();
}

void CZoomView::setZoom(float factor) {
    QPoint centre(viewport()->width() / 2, viewport()->height() / 2);
    deviceToLogical(&centre, 1);
    m_zoom = factor;
    m_totalDevice = ZoomedSize(m_baseDevice, m_zoom);
    updateScrollSizes();
    centerOnLogical(centre);
}

void CZoomView::setFitRoom(int32_t room, int32_t roomPixels) {
    m_fitRoom = room;
    m_fitRoomPixels = roomPixels;
}

void CZoomView::zoomToFit() {
    m_totalDevice = FitWithRoom(m_totalLogical, trueClientSize(), m_fitRoom, m_fitRoomPixels);
    m_zoom = m_baseDevice.cx
                 ? static_cast<float>(m_totalDevice.cx) / static_cast<float>(m_baseDevice.cx)
                 : 1.0f;
    updateBars();
    viewport()->update();
}

void CZoomView::centerOnLogical(QPoint point) {
    logicalToDevice(&point, 1);
    DevicePoint scroll = deviceScrollPosition();
    const int x = point.x() + scroll.x - viewport()->width() / 2;
    const int y = point.y() + scroll.y - viewport()->height() / 2;
    horizontalScrollBar()->setValue(x); // clamped to the range
    verticalScrollBar()->setValue(y);
}

DeviceSize CZoomView::trueClientSize() const {
    // maximumViewportSize takes off the bars whose policy is "always on", which is how this view
    // shows them: add them back.
    QSize s = maximumViewportSize();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        s.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        s.rheight() += horizontalScrollBar()->sizeHint().height();
    return {s.width(), s.height()};
}

DevicePoint CZoomView::deviceScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CZoomView::updateBars() {
    if (m_inUpdateBars)
        return;
    m_inUpdateBars = true;
    // Decide the bars here rather than leave it to the scroll area, which shows and hides them
    // later: the centring and the fitting need the client size now.
    const DeviceSize full = trueClientSize();
    const int barW = verticalScrollBar()->sizeHint().width();
    const int barH = horizontalScrollBar()->sizeHint().height();
    bool needH = m_totalDevice.cx > full.cx;
    bool needV = m_totalDevice.cy > full.cy;
    if (needH && !needV)
        needV = m_totalDevice.cy > full.cy - barH;
    if (needV && !needH)
        needH = m_totalDevice.cx > full.cx - barW;
    const int clientW = full.cx - (needV ? barW : 0);
    const int clientH = full.cy - (needH ? barH : 0);
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, m_totalDevice.cx - clientW));
    v->setRange(0, std::max(0, m_totalDevice.cy - clientH));
    h->setPageStep(std::max(1, clientW)); // the thumb's size; the step itself is m_pageStepDevice
    v->setPageStep(std::max(1, clientH));
    h->setSingleStep(std::max(1, m_lineStepDevice.cx));
    v->setSingleStep(std::max(1, m_lineStepDevice.cy));
    m_inUpdateBars = false;
}

void CZoomView::onScrollAction(Qt::Orientation orientation, int action) {
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const int step = orientation == Qt::Horizontal ? m_pageStepDevice.cx : m_pageStepDevice.cy;
    if (step <= 0)
        return;
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(std::min(bar->maximum(), bar->value() + step));
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(std::max(bar->minimum(), bar->value() - step));
}

ZoomMapping CZoomView::pageMapping(const DeviceSize* printableArea) const {
    if (printableArea)
        return PrintMapping(m_totalLogical, *printableArea);
    ZoomMapping m;
    m.logical = m_totalLogical;
    m.extent = m_totalDevice;
    m.origin = ScreenOrigin(m_totalDevice, {viewport()->width(), viewport()->height()},
                            deviceScrollPosition(), m_centered);
    return m;
}

void CZoomView::applyMapping(QPainter& painter, const ZoomMapping& m) {
    painter.setTransform(QTransform(m.ScaleX(), 0, 0, m.ScaleY(), m.origin.x, m.origin.y));
}

void CZoomView::deviceToLogical(QPoint* points, int count) const {
    const ZoomMapping m = pageMapping();
    for (int i = 0; i < count; ++i) {
        DevicePoint p = m.ToLogical(points[i].x(), points[i].y());
        points[i] = QPoint(p.x, p.y);
    }
}

void CZoomView::logicalToDevice(QPoint* points, int count) const {
    const ZoomMapping m = pageMapping();
    for (int i = 0; i < count; ++i) {
        DevicePoint p = m.ToDevice(points[i].x(), points[i].y());
        points[i] = QPoint(p.x, p.y);
    }
}

void CZoomView::paintBackground(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, palette().base());
}

void CZoomView::viewportResized(int, int) {}

void CZoomView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect r = event->rect();
    paintBackground(painter, r);
    const ZoomMapping m = pageMapping();
    applyMapping(painter, m);
    paintPage(painter, m.DeviceRectToPage(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

void CZoomView::resizeEvent(QResizeEvent* event) {
    viewportResized(event->size().width(), event->size().height());
    updateBars();
}

void CZoomView::scrollContentsBy(int, int) {
    viewport()->update();
}
