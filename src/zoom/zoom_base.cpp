// The zoomable scroll area.
#include "zoom/zoom_base.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTransform>
#include <algorithm>

CZoomBase::CZoomBase(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page scroll step is a tenth of the page, not the window: take over trough clicks.
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Vertical, action); });
    SetZoomSizes({21000, 29700});
}

CZoomBase::~CZoomBase() = default;

void CZoomBase::SetZoomSizes(PageSize pageSize, PageSize pageStep, PageSize lineStep) {
    m_totalLog = pageSize;
    // At zoom 1 a logical unit is one pixel.
    m_totalDev = {pageSize.cx, pageSize.cy};
    m_sizeBaseDev = m_totalDev;
    m_sizePageLog = pageStep;
    m_sizeLineLog = lineStep;
    UpdateScrollSizes();
}

void CZoomBase::UpdateScrollSizes() {
    ScrollSteps steps = ComputeScrollSteps(m_totalDev, m_sizePageLog, m_sizeLineLog);
    m_pageDev = steps.page;
    m_lineDev = steps.line;
    UpdateBars();
    viewport()->update();
}

void CZoomBase::SetZoom(float factor) {
    QPoint centre(viewport()->width() / 2, viewport()->height() / 2);
    DeviceToLogical(&centre, 1);
    m_fZoom = factor;
    m_totalDev = ZoomedSize(m_sizeBaseDev, m_fZoom);
    UpdateScrollSizes();
    CenterOnLogical(centre);
}

void CZoomBase::SetFitRoom(int32_t room, int32_t roomPixels) {
    m_fitRoom = room;
    m_fitRoomPixels = roomPixels;
}

void CZoomBase::ZoomToFit() {
    m_totalDev = FitWithRoom(m_totalLog, GetTrueClientSize(), m_fitRoom, m_fitRoomPixels);
    m_fZoom = m_sizeBaseDev.cx ? static_cast<float>(m_totalDev.cx) / m_sizeBaseDev.cx : 1.0f;
    UpdateBars();
    viewport()->update();
}

void CZoomBase::CenterOnLogical(QPoint point) {
    LogicalToDevice(&point, 1);
    DevicePoint scroll = GetDeviceScrollPosition();
    const int x = point.x() + scroll.x - viewport()->width() / 2;
    const int y = point.y() + scroll.y - viewport()->height() / 2;
    horizontalScrollBar()->setValue(x); // clamped to the range
    verticalScrollBar()->setValue(y);
}

DeviceSize CZoomBase::GetTrueClientSize() const {
    // maximumViewportSize takes off the bars whose policy is "always on", which is how this view
    // shows them: add them back.
    QSize s = maximumViewportSize();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        s.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        s.rheight() += horizontalScrollBar()->sizeHint().height();
    return {s.width(), s.height()};
}

DevicePoint CZoomBase::GetDeviceScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CZoomBase::UpdateBars() {
    if (m_inUpdateBars)
        return;
    m_inUpdateBars = true;
    // Decide the bars here rather than leave it to the scroll area, which shows and hides them
    // later: the centring and the fitting need the client size now.
    const DeviceSize full = GetTrueClientSize();
    const int barW = verticalScrollBar()->sizeHint().width();
    const int barH = horizontalScrollBar()->sizeHint().height();
    bool needH = m_totalDev.cx > full.cx;
    bool needV = m_totalDev.cy > full.cy;
    if (needH && !needV)
        needV = m_totalDev.cy > full.cy - barH;
    if (needV && !needH)
        needH = m_totalDev.cx > full.cx - barW;
    const int clientW = full.cx - (needV ? barW : 0);
    const int clientH = full.cy - (needH ? barH : 0);
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, m_totalDev.cx - clientW));
    v->setRange(0, std::max(0, m_totalDev.cy - clientH));
    h->setPageStep(std::max(1, clientW)); // the thumb's size; the step itself is m_pageDev
    v->setPageStep(std::max(1, clientH));
    h->setSingleStep(std::max(1, m_lineDev.cx));
    v->setSingleStep(std::max(1, m_lineDev.cy));
    m_inUpdateBars = false;
}

void CZoomBase::OnScrollAction(Qt::Orientation orientation, int action) {
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const int step = orientation == Qt::Horizontal ? m_pageDev.cx : m_pageDev.cy;
    if (step <= 0)
        return;
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(std::min(bar->maximum(), bar->value() + step));
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(std::max(bar->minimum(), bar->value() - step));
}

ZoomMapping CZoomBase::OnPrepareDC(const DeviceSize* printableArea) const {
    if (printableArea)
        return PrintMapping(m_totalLog, *printableArea);
    ZoomMapping m;
    m.logical = m_totalLog;
    m.extent = m_totalDev;
    m.origin = ScreenOrigin(m_totalDev, {viewport()->width(), viewport()->height()},
                            GetDeviceScrollPosition(), m_bCenter);
    return m;
}

void CZoomBase::ApplyMapping(QPainter& painter, const ZoomMapping& m) {
    painter.setTransform(QTransform(m.ScaleX(), 0, 0, m.ScaleY(), m.origin.x, m.origin.y));
}

void CZoomBase::DeviceToLogical(QPoint* points, int count) const {
    const ZoomMapping m = OnPrepareDC();
    for (int i = 0; i < count; ++i) {
        DevicePoint p = m.ToLogical(points[i].x(), points[i].y());
        points[i] = QPoint(p.x, p.y);
    }
}

void CZoomBase::LogicalToDevice(QPoint* points, int count) const {
    const ZoomMapping m = OnPrepareDC();
    for (int i = 0; i < count; ++i) {
        DevicePoint p = m.ToDevice(points[i].x(), points[i].y());
        points[i] = QPoint(p.x, p.y);
    }
}

void CZoomBase::OnEraseBkgnd(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, palette().base());
}

void CZoomBase::OnSize(int, int) {}

void CZoomBase::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect r = event->rect();
    OnEraseBkgnd(painter, r);
    const ZoomMapping m = OnPrepareDC();
    ApplyMapping(painter, m);
    OnDraw(painter, m.DeviceRectToPage(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

void CZoomBase::resizeEvent(QResizeEvent* event) {
    OnSize(event->size().width(), event->size().height());
    UpdateBars();
}

void CZoomBase::scrollContentsBy(int, int) {
    viewport()->update();
}
