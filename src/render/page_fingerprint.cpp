// Fingerprints of a page's drawing, tile by tile.
#include "render/page_fingerprint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>

namespace {

// A 64-bit mix (splitmix64's finalizer): every input bit reaches every output bit.
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

class Hash {
public:
    explicit Hash(uint64_t kind) : h_(Mix(kind + 1)) {}
    // One multiplication a field, mixed through once at the end: a page hashes thousands of
    // operations for every edit.
    Hash& Add(uint64_t v) {
        h_ = (std::rotl(h_, 23) ^ v) * 0x9e3779b97f4a7c15ULL;
        return *this;
    }
    Hash& Add(int32_t v) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    Hash& Add(double v) { return Add(std::bit_cast<uint64_t>(v)); }
    Hash& Add(std::string_view s) {
        return Add(static_cast<uint64_t>(std::hash<std::string_view>{}(s)))
            .Add(static_cast<uint64_t>(s.size()));
    }
    Hash& Add(const PageRect& r) { return Add(r.left).Add(r.top).Add(r.right).Add(r.bottom); }
    Hash& Add(const CanvasPen& p) {
        return Add(static_cast<uint64_t>(p.color)).Add(p.width).Add(static_cast<uint64_t>(p.style));
    }
    Hash& Add(const FontSpec& f) {
        Add(f.lfHeight).Add(f.lfWidth).Add(f.lfEscapement).Add(f.lfOrientation).Add(f.lfWeight);
        Add(static_cast<uint64_t>(f.lfItalic) | static_cast<uint64_t>(f.lfUnderline) << 8 |
            static_cast<uint64_t>(f.lfStrikeOut) << 16 | static_cast<uint64_t>(f.lfCharSet) << 24);
        return Add(std::string_view(f.FaceName()));
    }
    uint64_t Value() const { return Mix(h_); }

private:
    uint64_t h_;
};

enum Kind : uint64_t { kFill, kLine, kRectangle, kText, kDisc, kPicture };

PageRect Grown(const PageRect& r, int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// A pen's reach beyond its line: half its width in page units when it is wider than a pixel.
int32_t PenReach(const CanvasPen& pen) {
    return pen.width > 1 ? pen.width / 2 + 1 : 0;
}

} // namespace

CPageFingerprint::CPageFingerprint(const PageRect& area, double unitsPerPixel)
    : area_(area), unitsPerPixel_(unitsPerPixel),
      margin_(static_cast<int32_t>(std::ceil(2 * unitsPerPixel)) + 1),
      tilesPerUnitX_(area.Width() > 0 ? kTiles / static_cast<double>(area.Width()) : 0),
      tilesPerUnitY_(area.Height() > 0 ? kTiles / static_cast<double>(area.Height()) : 0),
      tiles_(static_cast<size_t>(kTiles) * kTiles, 0) {}

void CPageFingerprint::Add(const PageRect& bounds, uint64_t hash) {
    if (tiles_.empty() || bounds.IsEmpty() || area_.IsEmpty())
        return;
    const PageRect b = Grown(bounds, margin_);
    // The tile of a coordinate, those outside the area counting in the edge's tiles. (A tile's
    // edge may come out a unit off; every operation's bounds have pixels to spare.)
    auto column = [&](int32_t x) {
        const double c = (static_cast<double>(x) - area_.left) * tilesPerUnitX_;
        return static_cast<int>(std::clamp(c, 0.0, kTiles - 1.0));
    };
    auto row = [&](int32_t y) {
        const double r = (static_cast<double>(y) - area_.top) * tilesPerUnitY_;
        return static_cast<int>(std::clamp(r, 0.0, kTiles - 1.0));
    };
    const int c0 = column(b.left), c1 = column(b.right - 1);
    const int r0 = row(b.top), r1 = row(b.bottom - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            uint64_t& t = tiles_[static_cast<size_t>(r) * kTiles + static_cast<size_t>(c)];
            // In order: the same operations drawn in another order may look different.
            t = (t ^ hash) * 0x100000001b3ULL;
        }
}

std::vector<PageRect> CPageFingerprint::ChangedSince(const CPageFingerprint& before) const {
    if (tiles_.empty())
        return {};
    if (before.tiles_.size() != tiles_.size() || before.area_ != area_ ||
        before.unitsPerPixel_ != unitsPerPixel_)
        return {area_};
    auto edgeX = [&](int c) {
        return static_cast<int32_t>(area_.left + int64_t{area_.Width()} * c / kTiles);
    };
    auto edgeY = [&](int r) {
        return static_cast<int32_t>(area_.top + int64_t{area_.Height()} * r / kTiles);
    };
    // Runs of changed tiles along each row, and a run grown down while the rows below repeat it.
    std::vector<PageRect> changed;
    std::vector<bool> taken(tiles_.size(), false);
    auto differs = [&](int r, int c) {
        const size_t i = static_cast<size_t>(r) * kTiles + static_cast<size_t>(c);
        return !taken[i] && tiles_[i] != before.tiles_[i];
    };
    for (int r = 0; r < kTiles; ++r)
        for (int c = 0; c < kTiles; ++c) {
            if (!differs(r, c))
                continue;
            int end = c + 1;
            while (end < kTiles && differs(r, end))
                ++end;
            int bottom = r + 1;
            auto rowRepeats = [&](int rr) {
                for (int cc = c; cc < end; ++cc)
                    if (!differs(rr, cc))
                        return false;
                return true;
            };
            while (bottom < kTiles && rowRepeats(bottom))
                ++bottom;
            for (int rr = r; rr < bottom; ++rr)
                for (int cc = c; cc < end; ++cc)
                    taken[static_cast<size_t>(rr) * kTiles + static_cast<size_t>(cc)] = true;
            changed.push_back({edgeX(c), edgeY(r), edgeX(end), edgeY(bottom)});
            c = end - 1;
        }
    // Past the area's edge everything counts in the edge's tiles: so do their rectangles.
    constexpr int32_t kFar = INT32_MAX / 4;
    for (PageRect& p : changed) {
        if (p.left == area_.left)
            p.left = -kFar;
        if (p.top == area_.top)
            p.top = -kFar;
        if (p.right == area_.right)
            p.right = kFar;
        if (p.bottom == area_.bottom)
            p.bottom = kFar;
    }
    return changed;
}

void CFingerprintCanvas::FillRect(const PageRect& rect, COLORREF color) {
    if (rect.IsEmpty())
        return;
    fingerprint_.Add(rect, Hash(kFill).Add(rect).Add(static_cast<uint64_t>(color)).Value());
}

void CFingerprintCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  const CanvasPen& pen) {
    const uint64_t h = Hash(kLine).Add(x1).Add(y1).Add(x2).Add(y2).Add(pen).Value();
    const PageRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1,
                       std::max(y1, y2) + 1};
    fingerprint_.Add(Grown(box, PenReach(pen)), h);
}

void CFingerprintCanvas::DrawRectangle(const PageRect& rect, const CanvasPen& pen) {
    // Only the outline is drawn: its four sides count, the inside does not.
    const uint64_t h = Hash(kRectangle).Add(rect).Add(pen).Value();
    const int32_t reach = PenReach(pen);
    const PageRect sides[] = {
        {rect.left, rect.top, rect.right + 1, rect.top + 1},
        {rect.left, rect.bottom, rect.right + 1, rect.bottom + 1},
        {rect.left, rect.top, rect.left + 1, rect.bottom + 1},
        {rect.right, rect.top, rect.right + 1, rect.bottom + 1},
    };
    for (const PageRect& side : sides)
        fingerprint_.Add(Grown(side, reach), h);
}

void CFingerprintCanvas::DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                                  COLORREF color) {
    if (!font_ || utf8.empty() || rect.IsEmpty())
        return;
    // A font shapes and places a text alike whenever it is asked to (its faces stay made), so
    // the font, the text, its rectangle and alignment say which glyphs go where.
    if (font_ != hashedFont_) {
        hashedFont_ = font_;
        fontHash_ = Hash(kText).Add(font_->spec).Value();
    }
    const uint64_t h = Hash(fontHash_)
                           .Add(utf8)
                           .Add(rect)
                           .Add(static_cast<uint64_t>(flags))
                           .Add(static_cast<uint64_t>(color))
                           .Value();
    // A line stays in its rectangle (it is cut at it), in the band of its line as the alignment
    // places it, but for its glyphs' overhangs (an italic's reach past its advance) and accents,
    // for which a generous reach is kept. A turned line may take the whole rectangle.
    const int32_t height = std::max(font_->height, 1);
    PageRect bounds = rect;
    if (font_->escapement == 0) {
        int32_t top = rect.top;
        if (flags & kAlignBottom)
            top = rect.bottom - height;
        else if (flags & kAlignVCenter)
            top = rect.top + (rect.Height() - height) / 2;
        const int32_t reach = height / 4 + 1;
        bounds.top = std::max(top, rect.top) - reach;
        bounds.bottom = std::min(top + height, rect.bottom) + reach;
    }
    bounds.left -= height / 2;
    bounds.right += height / 2;
    fingerprint_.Add(bounds, h);
}

void CFingerprintCanvas::DrawDisc(const PageRect& box, DiscFill fill, COLORREF color) {
    if (box.IsEmpty())
        return;
    fingerprint_.Add(box, Hash(kDisc)
                              .Add(box)
                              .Add(static_cast<uint64_t>(fill))
                              .Add(static_cast<uint64_t>(color))
                              .Value());
}

bool CFingerprintCanvas::DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                                     PictureFocus focus) {
    if (box.IsEmpty())
        return true;
    Hash h(kPicture);
    h.Add(std::string_view(picture.path)).Add(std::string_view(picture.name)).Add(picture.bytes);
    h.Add(box).Add(fit).Add(focus.x).Add(focus.y);
    fingerprint_.Add(box, h.Value());
    return true;
}
