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
    if (right <= left || line <= 1)
        return area.top;
    int32_t y = area.top;
    int32_t foot = area.bottom; // the events and the writing space end here
    auto put = [&](const std::string& text, COLORREF color) {
        const std::string fitted = Fitted(canvas, text, right - left - 1);
        if (!fitted.empty())
            canvas.DrawText(fitted, {left, y, right, y + line}, kAlignLeft, color);
        y += line;
    };
    const int holidays =
        std::clamp(content.holidayLines, 0, static_cast<int>(content.names.size()));
    for (int i = 0; i < holidays && y + line <= foot; ++i)
        put(content.names[static_cast<size_t>(i)].text,
            content.names[static_cast<size_t>(i)].color);

    // The notes: as many as fit under the holidays, at the top or at the foot.
    if (!content.notes.empty() && content.notesFont.lfHeight != 0) {
        canvas.SelectFont(content.notesFont);
        const int32_t noteLine = canvas.FontHeight(); // as the notes' font was fitted
        const int room = noteLine > 1 ? (foot - y) / noteLine : 0;
        const int count = std::min(room, static_cast<int>(content.notes.size()));
        int32_t top = content.notesAtFoot ? foot - count * noteLine : y;
        for (int i = 0; i < count; ++i, top += noteLine) {
            const std::string& text = content.notes[static_cast<size_t>(i)];
            int32_t from = left;
            const int32_t disc = i == 0 && content.phase ? noteLine * 4 / 5 : 0;
            const int32_t gap = disc > 0 && !text.empty() ? noteLine / 5 : 0;
            const std::string fitted =
                text.empty() ? text : Fitted(canvas, text, right - left - 1 - disc - gap);
            const int32_t width = disc + gap + (fitted.empty() ? 0 : canvas.TextWidth(fitted));
            if (content.notesAlign & kAlignRight)
                from = right - 1 - width;
            else if (content.notesAlign & kAlignHCenter)
                from = left + (right - left - width) / 2;
            from = std::max(from, left);
            if (disc > 0) {
                const int32_t discTop = top + (noteLine - disc) / 2;
                canvas.DrawDisc({from, discTop, from + disc, discTop + disc}, content.phaseFill,
                                content.notesColor);
            }
            if (!fitted.empty())
                canvas.DrawText(fitted, {from + disc + gap, top, right, top + noteLine}, kAlignLeft,
                                content.notesColor);
        }
        if (content.notesAtFoot)
            foot -= count * noteLine;
        else
            y += count * noteLine;
        canvas.SelectFont(font);
    }

    // The events, the last row saying how many are left out.
    const int events = static_cast<int>(content.names.size()) - holidays;
    const int rows = std::max(0, (foot - y) / line);
    int shown = std::min(events, rows);
    int hidden = events - shown;
    if (hidden > 0 && shown > 0) {
        --shown;
        ++hidden;
    }
    for (int i = 0; i < shown; ++i) {
        const DayCellLine& l = content.names[static_cast<size_t>(holidays + i)];
        put(l.text, l.color);
    }
    if (hidden > 0 && shown < rows)
        put("+" + std::to_string(hidden), content.names.back().color);
    if (content.ruledLines) {
        const CanvasPen pen{content.ruleColor, 1, CanvasPen::kSolid};
        for (int32_t r = y + line; r < foot; r += line)
            canvas.DrawLine(left, r, right, r, pen);
    }
    return y;
}
