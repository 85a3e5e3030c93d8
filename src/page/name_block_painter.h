// Drawing the name block (名入れ欄) on the page, the same on screen, paper and export.
#pragma once

#include "document/calendar_settings.h"
#include "document/page_units.h"
#include "page/canvas.h"

// The box the block fills on a paper of `page` units under the settings' margins.
PageRect NameBlockBox(const CalendarSettings& s, PageSize page);
// The box `block` fills there, for a block other than the settings' own (a batch's row's).
PageRect NameBlockBox(const CalendarSettings& s, const NameBlock& block, PageSize page);

// The block's lines with text, stacked in their fonts and centred as a group in `box`; fonts are
// made smaller, each keeping its share, when the lines do not fit.
void DrawNameBlock(Canvas& canvas, const NameBlock& block, const PageRect& box);
