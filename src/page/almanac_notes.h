// The 暦注 on the page: the notes of a day as its cell prints them, fitted to the cells, and the
// almanac's words elsewhere (the year title's 干支, the event list, the pointer's text).
#pragma once

#include <string>
#include <vector>

#include "document/almanac_settings.h"
#include "page/canvas.h"
#include "page/day_texts.h"
#include "page/page_geometry.h"

namespace koyomi {
struct AlmanacDay;
}

// The text lines of a day's notes in the order the settings page lists them (六曜, the lunisolar
// date, 節気, 雑節, 干支, 月齢), those the settings choose and the day has, in Japanese.
std::vector<std::string> AlmanacLines(const AlmanacSettings& a, const koyomi::AlmanacDay& day);

// How the notes are drawn on a page: the font that fits the cells and how many lines of each
// day fit (a cell too small for all shows the first ones).
struct AlmanacFit {
    FontSpec font;
    int lines = 0;
    bool operator==(const AlmanacFit&) const = default;
};
AlmanacFit FitAlmanac(Canvas& canvas, const AlmanacSettings& a, PageSize cell);

// The notes of a day as its cell shows them: at most `fit.lines` lines, and the moon's phase when
// the day has one (drawn before the first line, which may then be empty); none outside
// 1900..2100.
struct AlmanacDayNotes {
    std::vector<std::string> lines;
    bool phase = false;
    Canvas::DiscFill phaseFill = Canvas::DiscFill::None;
};
AlmanacDayNotes AlmanacNotesOf(const AlmanacSettings& a, const AlmanacFit& fit, int year, int month,
                               int day);

// Draws the notes of day `day` of the block's month in its cell; nothing outside 1900..2100.
void DrawAlmanacNotes(Canvas& canvas, const AlmanacSettings& a, const AlmanacFit& fit,
                      const CPageGeometry& g, const MonthBlock& block, int day);
// The same with the day's notes already made (AlmanacNotesOf with `a` and `fit`).
void DrawAlmanacNotes(Canvas& canvas, const AlmanacSettings& a, const AlmanacFit& fit,
                      const CPageGeometry& g, const MonthBlock& block, int day,
                      const AlmanacDayNotes& notes);

// The year title, with " 丁未" after it when the settings ask for the year's 干支.
std::string AlmanacYearTitle(int year, int yearFormat, const AlmanacSettings& a);

// "MM/DD<TAB>name" lines of the 節気 and 雑節 of the months, as the holiday lines are; none
// unless the settings list them.
std::vector<std::string> AlmanacListLines(const AlmanacSettings& a,
                                          const std::vector<PageMonth>& months);

// The day's notes for the pointer's text, as names in the window's language: the 節気 and 雑節,
// then the chosen notes of the cell on one line ("立夏", "旧3/29 赤口"); none while the element
// is off.
std::vector<std::string> AlmanacPointerNames(const AlmanacSettings& a, int year, int month,
                                             int day);
