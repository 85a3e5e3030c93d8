// Keeping the window's page as pixels.
#include "view/page_image.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {

QRectF Scaled(const QRect& r, qreal ratio) {
    return {r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio};
}

double UnitsPerPixel(const ZoomMapping& m) {
    const double scale = std::min(m.ScaleX(), m.ScaleY());
    return scale > 0 ? 1 / scale : 1;
}

// The pixels from the page's corner that `r` (page units) covers at `m`, with two to spare for
// the rounding of its edges.
QRect PixelsOf(const PageRect& r, const ZoomMapping& m) {
    // Far beyond any page: the edge tiles' rectangles reach out to "everything past the edge".
    constexpr int32_t kLimit = 10'000'000;
    ZoomMapping at = m;
    at.origin = {};
    const DevicePoint a =
        at.ToDevice(std::clamp(r.left, -kLimit, kLimit), std::clamp(r.top, -kLimit, kLimit));
    const DevicePoint b =
        at.ToDevice(std::clamp(r.right, -kLimit, kLimit), std::clamp(r.bottom, -kLimit, kLimit));
    return QRect(QPoint(a.x - 2, a.y - 2), QPoint(b.x + 1, b.y + 1));
}

} // namespace

void CPageImage::DrawParts(QPainter& painter, const QRegion& parts, QPoint imageCorner,
                           const ZoomMapping& mapping, const Render& render) {
    for (const QRect& r : parts) {
        const QRect local = r.translated(-imageCorner);
        painter.save();
        painter.setClipRect(local);
        render(painter, mapping, local);
        painter.restore();
        renderedPixels_ += int64_t{local.width()} * local.height();
    }
}

void CPageImage::Invalidate() {
    ++generation_;
    shown_ = CPageFingerprint();
    changed_ = false;
    if (!image_.isNull())
        spare_ = std::move(image_);
    image_ = QImage();
}

void CPageImage::Paint(QPainter& painter, const QRect& rect, QSize viewport,
                       const ZoomMapping& mapping, const Render& render,
                       const Fingerprint& fingerprint) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The viewport in pixels from the page's corner: a scroll moves it, the page stays.
    const QRect wanted(QPoint(-mapping.origin.x, -mapping.origin.y), viewport);
    if (wanted.isEmpty())
        return;
    const bool same = !image_.isNull() && ratio == ratio_ && mapping.logical == mapping_.logical &&
                      mapping.extent == mapping_.extent;
    // At a fractional ratio a viewport pixel is no whole number of the image's: its pixels are
    // neither moved nor copied in part, which would resample them.
    const bool whole = ratio == std::floor(ratio);
    const uint64_t generation = generation_;
    if (same && changed_) {
        // An edit: the parts that look different now are drawn again where they are kept.
        changed_ = false;
        CPageFingerprint now = fingerprint(UnitsPerPixel(mapping));
        QRegion stale;
        for (const PageRect& r : now.ChangedSince(shown_))
            stale += PixelsOf(r, mapping) & area_;
        shown_ = std::move(now);
        if (!stale.isEmpty()) {
            QPainter p(&image_);
            DrawParts(p, stale, area_.topLeft(), mapping, render);
        }
    }
    if (!same || wanted != area_) {
        if (!same) {
            // Everything is drawn anew: the fingerprint of what it shows comes with it.
            changed_ = false;
            shown_ = fingerprint(UnitsPerPixel(mapping));
        }
        QImage next = std::move(spare_);
        spare_ = QImage();
        if (next.size() != viewport * ratio || next.devicePixelRatio() != ratio) {
            next = QImage(viewport * ratio, QImage::Format_RGB32);
            next.setDevicePixelRatio(ratio);
        }
        if (next.isNull()) {
            // No memory for the image: the page is drawn straight onto the window, as it stands.
            image_ = QImage();
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            render(painter, mapping, rect);
            painter.restore();
            renderedPixels_ += int64_t{rect.width()} * rect.height();
            return;
        }
        QPainter p(&next);
        QRegion missing(wanted);
        const QRect kept = same && whole ? (area_ & wanted) : QRect();
        if (!kept.isEmpty()) {
            // Every pixel depends only on its place on the page: a whole-pixel move keeps it.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(kept.topLeft() - wanted.topLeft(), image_,
                        Scaled(kept.translated(-area_.topLeft()), ratio));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            missing -= kept;
        }
        // The new image's pixels are the viewport's.
        DrawParts(p, missing, wanted.topLeft(), mapping, render);
        p.end();
        spare_ = std::move(image_);
        image_ = std::move(next);
        area_ = wanted;
        mapping_ = mapping;
        ratio_ = ratio;
    }
    const QRect shown = rect & QRect(QPoint(0, 0), viewport);
    if (!shown.isEmpty() && whole)
        painter.drawImage(shown.topLeft(), image_, Scaled(shown, ratio));
    else if (!shown.isEmpty())
        painter.drawImage(QPoint(0, 0), image_); // the paint event's clip keeps the rest
    // Told of a change while drawing (by what the drawing announced): shown once, not kept.
    if (generation != generation_)
        Invalidate();
}
