#include "page/name_block_painter.h"

#include <algorithm>
#include <vector>

#include "page/page_geometry.h"
#include "page/page_painter.h"

namespace {

// What is left between the block and the paper's edge in a margin.
constexpr int32_t kEdgeGap = 200;

} // namespace

PageRect NameBlockBox(const CalendarSettings& s, PageSize page) {
    return NameBlockBox(s, s.nameBlock, page);
}

PageRect NameBlockBox(const CalendarSettings& s, const NameBlock& b, PageSize page) {
    auto at = [](int64_t v) { return SaturatePageUnits(v); };
    if (b.place == kNameAtMillimetres)
        return {at(b.left), at(b.top), at(int64_t{b.left} + b.width),
                at(int64_t{b.top} + b.height)};
    PageRect r{s.marginLeft, 0, at(int64_t{page.cx} - s.marginRight), 0};
    if (b.place == kNameAboveGrid) {
        r.bottom = at(int64_t{s.marginTop} - b.top);
        r.top = b.height > 0 ? at(int64_t{r.bottom} - b.height) : kEdgeGap;
    } else {
        r.top = at(int64_t{page.cy} - s.marginBottom + b.top);
        r.bottom = b.height > 0 ? at(int64_t{r.top} + b.height) : at(int64_t{page.cy} - kEdgeGap);
    }
    return r;
}

void DrawNameBlock(Canvas& canvas, const NameBlock& block, const PageRect& box) {
    if (!block.HasText() || box.IsEmpty() || !box.Intersects(canvas.ClipBox()))
        return;
    struct Placed {
        const NameLine* line;
        FontSpec font;
        int32_t height;
    };
    std::vector<Placed> placed;
    for (const NameLine& l : block.lines) {
        if (l.text.empty())
            continue;
        canvas.SelectFont(l.font);
        placed.push_back({&l, l.font, canvas.FontHeight()});
    }
    int64_t sum = 0;
    for (const Placed& p : placed)
        sum += p.height;
    const bool tooTall = sum > box.Height();
    int64_t fitted = 0;
    for (Placed& p : placed) {
        const int32_t room =
            tooTall
                ? static_cast<int32_t>(int64_t{p.height} * box.Height() / std::max<int64_t>(sum, 1))
                : p.height;
        p.font = FitFont(canvas, p.line->font, {p.line->text}, {box.Width(), room});
        canvas.SelectFont(p.font);
        p.height = canvas.FontHeight();
        fitted += p.height;
    }
    const uint32_t flags = block.align == kNameAlignLeft    ? kAlignLeft
                           : block.align == kNameAlignRight ? kAlignRight
                                                            : kAlignHCenter;
    int64_t y = box.top + (box.Height() - fitted) / 2;
    for (const Placed& p : placed) {
        canvas.SelectFont(p.font);
        const PageRect r{box.left, SaturatePageUnits(y), box.right,
                         SaturatePageUnits(y + p.height)};
        canvas.DrawText(p.line->text, r, flags | kAlignVCenter, block.textColor);
        y += p.height;
    }
}
