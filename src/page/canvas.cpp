// Alignment table, font height and tab stops shared by every canvas.
#include "page/canvas.h"

#include "page/page_geometry.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

uint32_t TextFlagsOfPosition(int32_t position) {
    static constexpr std::array<uint32_t, 9> kFlags = {
        kAlignLeft | kAlignTop,
        kAlignHCenter,
        kAlignRight,
        kAlignVCenter,
        kAlignVCenter | kAlignHCenter,
        kAlignVCenter | kAlignRight,
        kAlignBottom,
        kAlignBottom | kAlignHCenter,
        kAlignBottom | kAlignRight,
    };
    if (position < 0 || position > 8)
        return kAlignVCenter | kAlignHCenter;
    return kFlags[static_cast<size_t>(position)];
}

int32_t FontCellHeight(int32_t lfHeight) {
    const float h = std::abs(static_cast<float>(lfHeight) * 3.5276389f);
    // A size from a damaged file must not overflow the conversion; ten metres is no font.
    constexpr float kMaxHeight = 1000000.0f;
    return static_cast<int32_t>(std::min(h, kMaxHeight));
}

// Positions along a line are summed in 64 bits: thousands of tabs in a large font pass the 32-bit
// range long before the line ends, and a position past it is off any page anyway.
std::vector<TextSegment> Canvas::TabSegments(std::string_view utf8) const {
    std::vector<TextSegment> segments;
    const int64_t stop = 8 * static_cast<int64_t>(AverageCharWidth());
    int64_t x = 0;
    size_t start = 0;
    for (;;) {
        size_t tab = utf8.find('\t', start);
        std::string_view piece =
            utf8.substr(start, tab == std::string_view::npos ? tab : tab - start);
        segments.push_back({piece, SaturatePageUnits(x)});
        if (tab == std::string_view::npos)
            break;
        x += TextWidth(piece);
        // The next stop strictly right of the text; without a usable stop a tab is one space.
        x = stop > 0 ? (x / stop + 1) * stop : x + TextWidth(" ");
        // Past the 32-bit range every later piece lands at its end too.
        x = std::min<int64_t>(x, INT32_MAX);
        start = tab + 1;
    }
    return segments;
}

PageSize Canvas::MeasureText(std::string_view utf8, bool expandTabs) const {
    if (!expandTabs)
        return {TextWidth(utf8), FontHeight()};
    std::vector<TextSegment> segments = TabSegments(utf8);
    const TextSegment& last = segments.back();
    return {SaturatePageUnits(static_cast<int64_t>(last.x) + TextWidth(last.text)), FontHeight()};
}

FontSpec ResizedFont(const FontSpec& font, int32_t height) {
    FontSpec f = font;
    const int32_t stored = std::abs(font.lfHeight);
    if (f.lfWidth != 0 && stored > 0)
        f.lfWidth = static_cast<int32_t>(int64_t{f.lfWidth} * height / stored);
    f.lfHeight = height;
    return f;
}

void Canvas::DrawDisc(const PageRect& box, DiscFill fill, COLORREF color) {
    const double r = std::min(box.Width(), box.Height()) / 2.0;
    if (r <= 0)
        return;
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    if (fill != DiscFill::None) {
        // Rows a twentieth of the diameter high, each as wide as the circle at its middle.
        constexpr int kRows = 20;
        for (int i = 0; i < kRows; ++i) {
            const double y0 = cy - r + 2 * r * i / kRows, y1 = cy - r + 2 * r * (i + 1) / kRows;
            const double dy = (y0 + y1) / 2 - cy;
            const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
            const double left = fill == DiscFill::RightHalf ? cx : cx - half;
            const double right = fill == DiscFill::LeftHalf ? cx : cx + half;
            FillRect(
                {static_cast<int32_t>(std::lround(left)), static_cast<int32_t>(std::lround(y0)),
                 static_cast<int32_t>(std::lround(right)), static_cast<int32_t>(std::lround(y1))},
                color);
        }
    }
    constexpr int kSides = 32;
    const CanvasPen pen{color, 1, CanvasPen::kSolid};
    for (int i = 0; i < kSides; ++i) {
        const double a0 = 2 * M_PI * i / kSides, a1 = 2 * M_PI * (i + 1) / kSides;
        DrawLine(static_cast<int32_t>(std::lround(cx + r * std::cos(a0))),
                 static_cast<int32_t>(std::lround(cy + r * std::sin(a0))),
                 static_cast<int32_t>(std::lround(cx + r * std::cos(a1))),
                 static_cast<int32_t>(std::lround(cy + r * std::sin(a1))), pen);
    }
}

bool Canvas::DrawPicture(const PictureRef&, const PageRect&, int32_t, PictureFocus) {
    return false;
}
