// The texts of a large day cell.
#include "page/day_cell.h"

#include <algorithm>
#include <cstdlib>

namespace {

// `text` cut with "…" to fit `room`, by characters.
std::string Fitted(const Canvas& canvas, const std::string& text, int32_t room) {
    if (canvas.TextWidth(text) <= room)
        return text;
    std::string cut = text;
    while (!cut.empty()) {
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
            --end;
        cut.resize(end);
        if (canvas.TextWidth(cut + "…") <= room)
            return cut + "…";
    }
    return {};
}

} // namespace

FontSpec CellTextFont(Canvas& canvas, const FontSpec& font, int32_t cellHeight) {
    int32_t size = std::abs(font.lfHeight);
    canvas.SelectFont(ResizedFont(font, size));
    while (size > kMinCellFontHeight && canvas.FontHeight() * 5 > cellHeight) {
        size = std::max(kMinCellFontHeight, size * 9 / 10);
        canvas.SelectFont(ResizedFont(font, size));
    }
    FontSpec f = ResizedFont(font, size);
    if (canvas.FontHeight() * 5 > cellHeight)
        f.lfHeight = 0; // too small a cell: the date alone
    return f;
}

int32_t DrawDayCell(Canvas& canvas, const PageRect& area, const FontSpec& font,
                    const DayCellContent& content) {
    if (font.lfHeight == 0 || area.IsEmpty())
        return area.top;
    canvas.SelectFont(font);
    const int32_t line = canvas.FontHeight() + 1;
    const int32_t pad = std::min<int32_t>(area.Width() / 20, 60);
    const int32_t left = area.left + pad, right = area.right - pad;
    if (right <= left)
        return area.top;
    const int rows = line > 0 ? area.Height() / line : 0;
    // Names and notes together; the last row says how many names are left out.
    const int total = static_cast<int>(content.names.size() + content.notes.size());
    int shown = std::min(total, rows);
    int hidden = total - shown;
    if (hidden > 0 && shown > 0) {
        --shown;
        ++hidden;
    }
    int32_t y = area.top;
    auto put = [&](const std::string& text, COLORREF color) {
        const std::string fitted = Fitted(canvas, text, right - left - 1);
        if (!fitted.empty())
            canvas.DrawText(fitted, {left, y, right, y + line}, kAlignLeft, color);
        y += line;
    };
    for (int i = 0; i < shown; ++i) {
        const size_t k = static_cast<size_t>(i);
        const DayCellLine& l =
            k < content.names.size() ? content.names[k] : content.notes[k - content.names.size()];
        put(l.text, l.color);
    }
    if (hidden > 0 && shown < rows)
        put("+" + std::to_string(hidden), content.names.empty() ? 0 : content.names.back().color);
    if (content.ruledLines) {
        const CanvasPen pen{content.ruleColor, 1, CanvasPen::kSolid};
        for (int32_t r = y + line; r < area.bottom; r += line)
            canvas.DrawLine(left, r, right, r, pen);
    }
    return y;
}
