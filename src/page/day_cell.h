// What a large day cell carries below its date, in one layout that never overlaps: the
// holiday's name, the almanac's notes (right under the name, or at the cell's foot where the
// notes' position says so), the day's events (as many as fit, then "+N"), and blank writing
// space, with ruled lines when asked.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "page/canvas.h"

struct DayCellLine {
    std::string text;
    COLORREF color = 0;
};

struct DayCellContent {
    std::vector<DayCellLine> names; // the holiday first, then the events, in that order
    int holidayLines = 0;           // how many of the names are the day's holidays (kept first)
    // The almanac's notes, in their own font and colour, aligned across as `notesAlign` says
    // (kAlignLeft, kAlignHCenter, kAlignRight); a moon phase is a disc before the first. The
    // lines are the page's, kept for its layout, and only looked at while the cell is drawn.
    std::span<const std::string> notes;
    FontSpec notesFont;
    COLORREF notesColor = 0;
    uint32_t notesAlign = kAlignLeft;
    bool notesAtFoot = false;
    bool phase = false;
    Canvas::DiscFill phaseFill = Canvas::DiscFill::None;
    bool ruledLines = false; // ruled lines across the writing space
    COLORREF ruleColor = 0xC0C0C0;
};

// The smallest line the cell's texts take (tenths of a point): a cell that cannot hold two such
// lines under its date shows only its date.
inline constexpr int32_t kMinCellFontHeight = 50;

// The font the cell texts of a block are drawn in: `font` made no taller than a fifth of the
// cell, or nothing (lfHeight 0) when the cells are too small for texts.
FontSpec CellTextFont(Canvas& canvas, const FontSpec& font, int32_t cellHeight);

// Draws `content` into `area` (the cell below its date), one line each, never outside `area`:
// the holidays, then the notes (or those that fit, at the foot when asked), then the events cut
// with "+N" when they do not all fit. Returns the top of the writing space left.
int32_t DrawDayCell(Canvas& canvas, const PageRect& area, const FontSpec& font,
                    const DayCellContent& content);
