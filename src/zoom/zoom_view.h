// The zoom view: a scroll area that shows one page of fixed logical size at a free zoom factor,
// with the arrow pointer over it. The painter handed to paintPage maps page units to pixels; a
// page smaller than the window can be centred.
#pragma once

#include <QAbstractScrollArea>

#include "document/page_units.h"
#include "zoom/zoom_ladder.h"

class QPainter;

class CZoomView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CZoomView(QWidget* parent = nullptr);
    ~CZoomView() override;

    // Sets the page size in logical units and the scroll steps ((0, 0): derived). The device size
    // goes back to zoom 1; a zoom operation is expected to follow.
    void setZoomSizes(PageSize pageSize, PageSize pageStep = {}, PageSize lineStep = {});
    // Pixels per logical unit; the logical point at the centre of the window stays there.
    void setZoom(float factor);
    // Makes the whole page fit the window as it would be without scroll bars, with the room set
    // by setFitRoom on every side.
    void zoomToFit();

    // Conversions of points in place through the screen mapping (viewport pixels).
    void deviceToLogical(QPoint* points, int count) const;
    void logicalToDevice(QPoint* points, int count) const;

    float zoomFactor() const { return m_zoom; }
    PageSize totalLogical() const { return m_totalLogical; }
    DeviceSize totalDevice() const { return m_totalDevice; }
    ScrollSteps scrollSteps() const { return {m_pageStepDevice, m_lineStepDevice}; }
    DevicePoint deviceScrollPosition() const;

    // The mapping for the screen, or for a printer whose printable area is `printableArea`
    // pixels. Derived views may adjust it.
    virtual ZoomMapping pageMapping(const DeviceSize* printableArea = nullptr) const;
    // Sets the painter's transform to a mapping.
    static void applyMapping(QPainter& painter, const ZoomMapping& mapping);

protected:
    // Draws the page; the painter maps page units to pixels, `clip` is in page units.
    virtual void paintPage(QPainter& painter, const PageRect& clip) = 0;
    // Fills the area not yet painted (viewport pixels, no mapping).
    virtual void paintBackground(QPainter& painter, const QRect& rect);
    // The viewport was resized; the scroll bars are updated afterwards.
    virtual void viewportResized(int width, int height);

    // Room a fitted page keeps free on every side for what is drawn beside it: page units and
    // pixels. None by default.
    void setFitRoom(int32_t room, int32_t roomPixels);

    void updateScrollSizes();
    void updateBars();
    void centerOnLogical(QPoint point);
    DeviceSize trueClientSize() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    bool m_centered = false;

private:
    void onScrollAction(Qt::Orientation orientation, int action);

    PageSize m_totalLogical;
    DeviceSize m_totalDevice;
    DeviceSize m_pageStepDevice, m_lineStepDevice;
    DeviceSize m_baseDevice;
    PageSize m_pageStepLogical, m_lineStepLogical;
    float m_zoom = 1.0f;
    int32_t m_fitRoom = 0, m_fitRoomPixels = 0;
    bool m_inUpdateBars = false;
};
