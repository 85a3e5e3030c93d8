// Drawing the page with QPainter, with the text placement of a single-line aligned text box.
#include "render/qt_canvas.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "page/picture_fit.h"
#include "render/qt_color.h"

namespace {

QRectF ToQRect(const PageRect& r) {
    return QRectF(r.left, r.top, static_cast<double>(r.right) - r.left,
                  static_cast<double>(r.bottom) - r.top);
}

} // namespace

CQtCanvas::CQtCanvas(QPainter& painter, const PageRect& clip, bool printing, CPageFonts& fonts)
    : CTextCanvas(fonts), painter_(painter), clip_(clip), printing_(printing) {
    const QTransform t = painter.deviceTransform();
    pixelsPerUnit_ = std::sqrt(std::abs(t.determinant()));
    if (!(pixelsPerUnit_ > 0))
        pixelsPerUnit_ = 1;
}

CQtCanvas::~CQtCanvas() {
    Flush();
}

void CQtCanvas::Keep(const QPointF& at, const QGlyphRun& run, const QColor& color) {
    if (!kept_.glyphs.isEmpty() &&
        (kept_.font != run.rawFont() || kept_.flags != run.flags() || kept_.color != color))
        Flush();
    if (kept_.glyphs.isEmpty()) {
        kept_.font = run.rawFont();
        kept_.flags = run.flags();
        kept_.color = color;
    }
    kept_.glyphs += run.glyphIndexes();
    // Where drawGlyphRun(at, run) would draw each: the same sums, so the same pixels.
    for (const QPointF& p : run.positions())
        kept_.positions.push_back(at + p);
}

void CQtCanvas::Flush() {
    if (kept_.glyphs.isEmpty())
        return;
    {
        QGlyphRun run;
        run.setRawFont(kept_.font);
        run.setFlags(kept_.flags);
        run.setGlyphIndexes(kept_.glyphs);
        run.setPositions(kept_.positions);
        painter_.setPen(kept_.color);
        painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    // The run shared the lists; gone, it leaves them to be emptied in place, keeping their room
    // for the next texts instead of growing new lists for every run.
    kept_.glyphs.clear();
    kept_.positions.clear();
}

PageRect CQtCanvas::IntoBleed(PageRect r) const {
    if (bleed_ > 0) {
        if (r.left <= 0)
            r.left = -bleed_;
        if (r.top <= 0)
            r.top = -bleed_;
        if (r.right >= page_.cx)
            r.right = page_.cx + bleed_;
        if (r.bottom >= page_.cy)
            r.bottom = page_.cy + bleed_;
    }
    return r;
}

QPen CQtCanvas::MakePen(const CanvasPen& pen) const {
    QPen p(ToQColor(pen.color));
    p.setStyle(pen.style == CanvasPen::kDot ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    // One unit means one device pixel at every zoom; a wider pen keeps its page width but never
    // becomes thinner than a pixel.
    if (pen.width <= 1 || pen.width * pixelsPerUnit_ < minimumLine_) {
        p.setCosmetic(true);
        p.setWidthF(minimumLine_);
    } else {
        p.setWidthF(pen.width);
    }
    return p;
}

void CQtCanvas::FillRect(const PageRect& rect, COLORREF color) {
    if (rect.IsEmpty() || !rect.Intersects(clip_))
        return;
    Flush();
    painter_.fillRect(ToQRect(IntoBleed(rect)), ToQColor(color));
}

void CQtCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) {
    Flush();
    painter_.setPen(MakePen(pen));
    painter_.drawLine(QLineF(x1, y1, x2, y2));
}

void CQtCanvas::DrawRectangle(const PageRect& rect, const CanvasPen& pen) {
    Flush();
    painter_.setPen(MakePen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(ToQRect(rect));
}

void CQtCanvas::DrawDisc(const PageRect& box, DiscFill fill, COLORREF color) {
    if (box.IsEmpty() || !box.Intersects(clip_))
        return;
    Flush();
    const QColor c = ToQColor(color);
    const qreal d = std::min(box.Width(), box.Height());
    const QRectF circle(box.left + (box.Width() - d) / 2, box.top + (box.Height() - d) / 2, d, d);
    painter_.setPen(MakePen({color, 1, CanvasPen::kSolid}));
    painter_.setBrush(fill == DiscFill::Whole ? QBrush(c) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(circle);
    if (fill == DiscFill::LeftHalf || fill == DiscFill::RightHalf) {
        // Qt's angles are counter-clockwise from three o'clock, in sixteenths of a degree.
        painter_.setBrush(c);
        painter_.drawChord(circle, (fill == DiscFill::LeftHalf ? 90 : -90) * 16, 180 * 16);
    }
    painter_.setBrush(Qt::NoBrush);
}

void CQtCanvas::DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                         COLORREF color) {
    // Text never shows outside its rectangle, so one outside the clip box costs nothing.
    if (!font_ || utf8.empty() || !rect.Intersects(clip_))
        return;
    const PlacedText t = Place(utf8, rect, flags);
    const bool turned = font_->escapement != 0;
    const bool stretched = font_->stretch != 1;
    // Text is cut at its rectangle; the clip costs time, so only where it is needed.
    const bool cut = t.cut;
    if (cut && rect.IsEmpty())
        return;
    const bool saved = cut || turned || stretched;
    // Glyph runs draw their under- and strike-out lines unlike a drawn string, and SVG writes
    // glyph runs as outlines rather than text: there strings are drawn.
    const bool strings =
        font_->font.underline() || font_->font.strikeOut() ||
        (painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::SVG);
    // Glyph runs are kept only for the painter as it stands: no clip, turn or stretch of their
    // own.
    const bool keep = !saved && !strings;
    if (!keep)
        Flush();
    if (saved)
        painter_.save();
    if (cut)
        painter_.setClipRect(ToQRect(rect), Qt::IntersectClip);
    if (turned) {
        // About the point the text is aligned at, counterclockwise as on paper.
        painter_.translate(t.anchorX, t.anchorY);
        painter_.rotate(-font_->escapement);
        painter_.translate(-t.anchorX, -t.anchorY);
    }
    if (stretched) {
        painter_.translate(t.x, t.baseline);
        painter_.scale(font_->stretch, 1);
        painter_.translate(-t.x, -t.baseline);
    }
    const QColor textColor = ToQColor(color);
    if (!keep)
        painter_.setPen(textColor);
    if (strings)
        painter_.setFont(font_->font);
    for (const TextSegment& s : t.segments) {
        if (s.text.empty())
            continue;
        const QPointF at(t.x + s.x / font_->stretch, t.baseline);
        if (strings) {
            painter_.drawText(
                at, QString::fromUtf8(s.text.data(), static_cast<qsizetype>(s.text.size())));
            continue;
        }
        for (const QGlyphRun& run : Shaped(s.text).runs) {
            if (keep)
                Keep(at, run, textColor);
            else
                painter_.drawGlyphRun(at, run);
        }
    }
    if (saved)
        painter_.restore();
}

bool CQtCanvas::DrawPicture(const PictureRef& picture, const PageRect& given, int32_t fit,
                            PictureFocus focus) {
    if (given.IsEmpty() || !given.Intersects(clip_))
        return true;
    Flush();
    auto report = [&](double ppi, const std::string& error) {
        AddPictureUse(pictureUses_, {picture.name, picture.path, sheet_, ppi, error});
    };
    if (!pictures_)
        return false; // a canvas without pictures: the page draws the marked box
    const std::shared_ptr<const DecodedPicture> decoded =
        waitForPictures_ ? pictures_->Get(picture) : pictures_->Request(picture);
    if (!decoded) {
        // Still being read: a quiet placeholder, the picture follows with pictureReady.
        painter_.fillRect(ToQRect(given), QColor(0xE8, 0xE8, 0xE8));
        return true;
    }
    if (decoded->image.isNull()) {
        report(0, decoded->error);
        return false;
    }
    // A picture that touches the trim goes on into the bleed, fitted to the larger box.
    const PageRect box = IntoBleed(given);
    const QImage& image = decoded->image;
    const FittedPicture f = FitPicture(image.width(), image.height(), box, fit, focus);
    report(EffectivePpi(f), {});
    const QRectF target(f.left, f.top, f.width, f.height);
    const QRect source = QRectF(f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight)
                             .toAlignedRect()
                             .intersected(image.rect());
    painter_.save();
    painter_.setClipRect(ToQRect(box), Qt::IntersectClip);
    const QPaintEngine* engine = painter_.paintEngine();
    if ((engine && engine->type() == QPaintEngine::Pdf) ||
        painter_.deviceTransform().type() > QTransform::TxScale) {
        // A PDF (or a printer) takes the picture's own pixels: the resolution is the file's. So
        // does a turned device, which the copy below would not turn.
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.drawImage(target, pictures_->Cropped(picture, *decoded, source));
    } else {
        // On pixels the picture is scaled once for its size on the device and then copied.
        const QRectF device = painter_.deviceTransform().mapRect(target);
        const QRect pixels = device.toAlignedRect();
        painter_.resetTransform();
        if (waitForPictures_) {
            painter_.drawImage(pixels.topLeft(),
                               pictures_->Scaled(picture, *decoded, source, pixels.size()));
        } else {
            // The window does not wait for the scaling either: until the copy for this size
            // is made (pictureReady follows), a copy of another size is stretched, roughly and
            // quickly, or the placeholder stands in.
            const QImage scaled = pictures_->RequestScaled(picture, decoded, source, pixels.size());
            if (scaled.isNull()) {
                painter_.fillRect(pixels, QColor(0xE8, 0xE8, 0xE8));
            } else if (scaled.size() == pixels.size()) {
                painter_.drawImage(pixels.topLeft(), scaled);
            } else {
                painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter_.drawImage(QRect(pixels), scaled);
            }
        }
    }
    painter_.restore();
    return true;
}
