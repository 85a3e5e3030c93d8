// The page as the window shows it, kept as the viewport's pixels. A repaint that nothing has
// changed (a tooltip gone, the selection moved, the window uncovered) copies them; a scroll or a
// resize draws only the strips it brings into view and moves the rest. When the document changes
// (the view calls PageChanged) the page's fingerprint says which parts of it now look different,
// and only those are drawn again. The page is drawn anew when the zoom or the screen's pixel
// ratio changes (checked on every paint) and when the view calls Invalidate. Printing, the preview
// and the exports never come here: they draw the page's vectors.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

#include "page/device_mapping.h"
#include "render/page_fingerprint.h"

class QPainter;
class QRegion;

class CPageImage {
public:
    // Draws the page's pixels of `area` (viewport pixels) on `painter`, whose transform is the
    // identity of the viewport's pixels and whose clip is `area`, with the page at `mapping`.
    using Render =
        std::function<void(QPainter& painter, const ZoomMapping& mapping, const QRect& area)>;

    // What the page draws now, for drawing at `unitsPerPixel` (page units per viewport pixel).
    using Fingerprint = std::function<CPageFingerprint(double unitsPerPixel)>;

    // Forgets the pixels: the next paint draws the whole viewport anew (into the same memory).
    void Invalidate();
    // The page may look different: the next paint draws again the parts of the kept pixels
    // whose fingerprint changed.
    void PageChanged() { changed_ = true; }

    // Paints `rect` of a viewport of `viewport` pixels, where `mapping` places the page, from the
    // kept pixels, drawing first through `render` the ones not kept or changed. `fingerprint`
    // is asked whenever the whole viewport is drawn and after PageChanged.
    void Paint(QPainter& painter, const QRect& rect, QSize viewport, const ZoomMapping& mapping,
               const Render& render, const Fingerprint& fingerprint);

    // The viewport pixels drawn through `render` so far (what was kept is not drawn again).
    int64_t RenderedPixels() const { return renderedPixels_; }

private:
    // Draws `parts` (pixels from the page's corner) into an image whose corner is `imageCorner`,
    // each alone under its own clip.
    void DrawParts(QPainter& painter, const QRegion& parts, QPoint imageCorner,
                   const ZoomMapping& mapping, const Render& render);

    QImage image_;
    QImage spare_;        // the previous image, drawn into next: no new memory for every scroll
    QRect area_;          // what image_ holds, in pixels from the page's corner
    ZoomMapping mapping_; // the scale it was drawn at (its origin is not part of it)
    qreal ratio_ = 1;     // device pixels per viewport pixel it was drawn at
    int64_t renderedPixels_ = 0;
    uint64_t generation_ = 0; // counts the Invalidate calls
    CPageFingerprint shown_;  // what the kept pixels show
    bool changed_ = false;    // the page may differ from shown_
};
