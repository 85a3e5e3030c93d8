// What a large day cell carries below its date: the holiday's name, the day's events (as many
// as fit, then "+N"), and blank writing space, with ruled lines when asked. Notes drawn by other
// parts of the page (the almanac's) go through the hook below, between the events and the
// writing space.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "page/canvas.h"

struct DayCellLine {
    std::string text;
    COLORREF color = 0;
};

struct DayCellContent {
    std::vector<DayCellLine> names; // the holiday first, then the events, in that order
    std::vector<DayCellLine> notes; // drawn after the names (the almanac's), each one line
    bool ruledLines = false;        // ruled lines across the writing space
    COLORREF ruleColor = 0xC0C0C0;
};

// The smallest line the cell's texts take (tenths of a point): a cell that cannot hold two such
// lines under its date shows only its date.
inline constexpr int32_t kMinCellFontHeight = 50;

// The font the cell texts of a block are drawn in: `font` made no taller than a fifth of the
// cell, or nothing (lfHeight 0) when the cells are too small for texts.
FontSpec CellTextFont(Canvas& canvas, const FontSpec& font, int32_t cellHeight);

// Draws `content` into `area` (the cell below its date), one line each, cut with "+N" when the
// names do not all fit, never outside `area`. Returns the top of the writing space left.
int32_t DrawDayCell(Canvas& canvas, const PageRect& area, const FontSpec& font,
                    const DayCellContent& content);
