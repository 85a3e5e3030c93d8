// A scroll area that shows one page of fixed logical size at a free zoom factor: the painter
// handed to OnDraw maps page units to pixels; a page smaller than the window can be centred.
#pragma once

#include <QAbstractScrollArea>

#include "document/page_units.h"
#include "page/zoom_math.h"

class QPainter;

class CZoomBase : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CZoomBase(QWidget* parent = nullptr);
    ~CZoomBase() override;

    // Sets the page size in logical units and the scroll steps ((0, 0): derived). The device size
    // goes back to zoom 1; a zoom operation is expected to follow.
    void SetZoomSizes(PageSize pageSize, PageSize pageStep = {}, PageSize lineStep = {});
    // Pixels per logical unit; the logical point at the centre of the window stays there.
    void SetZoom(float factor);
    // Makes the whole page fit the window as it would be without scroll bars, with the room set
    // by SetFitRoom on every side.
    void ZoomToFit();

    // Conversions of points in place through the screen mapping (viewport pixels).
    void DeviceToLogical(QPoint* points, int count) const;
    void LogicalToDevice(QPoint* points, int count) const;

    float GetZoom() const { return m_fZoom; }
    PageSize GetTotalLog() const { return m_totalLog; }
    DeviceSize GetTotalDev() const { return m_totalDev; }
    ScrollSteps GetScrollSteps() const { return {m_pageDev, m_lineDev}; }
    DevicePoint GetDeviceScrollPosition() const;

    // The mapping for the screen, or for a printer whose printable area is `printableArea`
    // pixels. Derived views may adjust it.
    virtual ZoomMapping OnPrepareDC(const DeviceSize* printableArea = nullptr) const;
    // Sets the painter's transform to a mapping.
    static void ApplyMapping(QPainter& painter, const ZoomMapping& mapping);

protected:
    // Draws the page; the painter maps page units to pixels, `clip` is in page units.
    virtual void OnDraw(QPainter& painter, const PageRect& clip) = 0;
    // Fills the area not yet painted (viewport pixels, no mapping).
    virtual void OnEraseBkgnd(QPainter& painter, const QRect& rect);
    // The viewport was resized; the scroll bars are updated afterwards.
    virtual void OnSize(int width, int height);

    // Room a fitted page keeps free on every side for what is drawn beside it: page units and
    // pixels. None by default.
    void SetFitRoom(int32_t room, int32_t roomPixels);

    void UpdateScrollSizes();
    void UpdateBars();
    void CenterOnLogical(QPoint point);
    DeviceSize GetTrueClientSize() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    bool m_bCenter = false;

private:
    void OnScrollAction(Qt::Orientation orientation, int action);

    PageSize m_totalLog;
    DeviceSize m_totalDev;
    DeviceSize m_pageDev, m_lineDev;
    DeviceSize m_sizeBaseDev;
    PageSize m_sizePageLog, m_sizeLineLog;
    float m_fZoom = 1.0f;
    int32_t m_fitRoom = 0, m_fitRoomPixels = 0;
    bool m_inUpdateBars = false;
};
