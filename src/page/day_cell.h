// What a large day cell carries below its date, in one layout that never overlaps: the
// holiday's name, the almanac's notes (right under the name, or at the cell's foot where the
// notes' position says so), the day's events (as many as fit, then "+N"; a title too long for
// its line goes on over the next ones where the cell has rows to spare), and blank writing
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

// `text`, or where it is wider than `room` as many of its characters as fit with "…" after them
// (spaces before the "…" left out); empty where not even "…" fits.
std::string FitCellText(const Canvas& canvas, const std::string& text, int32_t room);

// `text` in at most `maxLines` lines no wider than `room`: broken between Japanese characters
// (no line begins with a closing mark or small kana, none ends with an opening mark) and at the
// spaces between Latin words, a word longer than a line where it must; the last line ends with
// "…" when text remains. Spaces at the lines' ends are left out.
std::vector<std::string> WrapCellText(const Canvas& canvas, const std::string& text, int32_t room,
                                      int maxLines);

// Draws `content` into `area` (the cell below its date), never outside `area`: the holidays,
// one line each, then the notes (or those that fit, at the foot when asked), then the events,
// the last row "+N" when they do not all fit. Where every event has its line and rows are left,
// titles too long for one line wrap (WrapCellText) onto at most half of those rows, a line to
// each such title in turn: the writing space keeps the other half. Returns the top of the
// writing space left.
int32_t DrawDayCell(Canvas& canvas, const PageRect& area, const FontSpec& font,
                    const DayCellContent& content);
