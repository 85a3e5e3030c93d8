// A design made for one paper, scaled for another: margins, band heights, the list's width and
// gap, the name block and every font by the ratio of the papers, so that an A4 design fills an A3
// sheet as it filled the A4 one.
#pragma once

#include "document/calendar_settings.h"
#include "document/page_units.h"

// The ratio of `to` to `from` that keeps the design on the sheet: the smaller of the short sides'
// and the long sides' ratios, whichever way either paper is turned (turning is not resizing).
// 1 for an empty paper.
double PaperScale(PageSize from, PageSize to);

// Whether a change of paper from `from` to `to` is large enough that the window offers to scale
// the design: the papers' sizes differ by more than 20 %.
bool OffersPaperScaling(PageSize from, PageSize to);

// Scales `s` by `ratio` (lengths and font sizes rounded, kept within the settings' ranges; a font
// never below 0.1 pt), the name block's placement and fonts included when the calendar has one.
// True when anything changed.
bool ScaleDesign(CalendarSettings& s, double ratio);

// The name block alone scaled by `ratio` (its millimetres and its lines' fonts), as ScaleDesign
// scales a block in use: for a block that gets its lines only after the design was scaled (a
// batch's rows). True when anything changed.
bool ScaleNameBlock(NameBlock& b, double ratio);

// The paper the built-in designs and a new calendar are laid out for: A4, in page units, portrait.
inline constexpr PageSize kDesignPaper{21000, 29700};
