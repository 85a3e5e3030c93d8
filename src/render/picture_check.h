// The pictures of a calendar as its export would place them, without drawing or decoding them:
// for the window, which shows which are missing and which are too coarse for print before any
// export (the export itself reports the same through PictureUse).
#pragma once

#include <vector>

#include "document/tavu_calendar_doc.h"
#include "render/picture_cache.h"

// Every picture on every sheet (SheetCountOf: the cover first), once per sheet and place: its
// resolution at its placed size from the size the file says it has (read from its header only),
// or the error that would leave it a marked box.
std::vector<PictureUse> CheckPictures(const CTavuCalendarDoc& doc);
