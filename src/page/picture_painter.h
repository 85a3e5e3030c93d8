// Drawing the pictures of a page: the picture band, pictures placed by millimetres, the cover
// page and the name block's logo. A picture the canvas cannot draw is a marked empty box (a
// cross and the file's name), never a failure.
#pragma once

#include <string>

#include "document/calendar_settings.h"
#include "page/canvas.h"
#include "page/page_geometry.h"

// What the canvas is handed for a picture of the settings.
PictureRef PictureRefOf(const PictureSource& source);

// The picture fitted to `box`; the marked empty box when the canvas cannot draw it. Nothing for
// an empty source.
void DrawPlacedPicture(Canvas& canvas, const PictureSource& source, const PictureFraming& framing,
                       const PageRect& box);
// On the screen, the words that say a band without a picture is the picture's place.
void DrawBandHint(Canvas& canvas, const PageRect& band);
// The box of a picture that is not there: its outline, a cross and `name`.
void DrawMissingPicture(Canvas& canvas, const PageRect& box, const std::string& name);

// The band's pictures (the page's own and the elements in the band, sharing it in equal parts
// side by side) and the pictures placed by millimetres on page `pageIndex`.
void DrawPagePictures(Canvas& canvas, const CalendarSettings& s, const CPageGeometry& geometry,
                      int pageIndex);

// The cover's picture box on a paper of `page` units: inside the margins, above the title band.
PageRect CoverPictureBox(const CalendarSettings& s, PageSize page);
PageRect CoverTitleBox(const CalendarSettings& s, PageSize page);

// The name block's box split for a logo: the logo's square at the left (empty without a logo),
// the rest for the lines.
PageRect LogoBox(const CalendarSettings& s, const PageRect& nameBox);
PageRect NameLinesBox(const CalendarSettings& s, const PageRect& nameBox);
