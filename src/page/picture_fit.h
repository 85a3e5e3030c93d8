// Where a picture goes in its box: the part of the picture that is drawn and the page
// rectangle it fills, for cover, contain and stretch. Shared by every canvas, so the screen,
// the PDF and the SVG crop alike, and by the resolution check.
#pragma once

#include <cstdint>

#include "document/page_units.h"
#include "page/canvas.h"

struct FittedPicture {
    // The part of the picture drawn, in its pixels.
    double sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    // Where it is drawn, in page units (inside the box; the whole box for cover and stretch).
    double left = 0, top = 0, width = 0, height = 0;
};

// A picture of `pixelWidth` x `pixelHeight` fitted into `box` by `fit` (PictureFit); for cover
// the crop is placed so that the focus point lies as near the box's middle as the picture lets.
// An empty picture or box gives an empty result.
FittedPicture FitPicture(int pixelWidth, int pixelHeight, const PageRect& box, int32_t fit,
                         PictureFocus focus);

// The picture's pixels per inch as it is placed: the lower of across and down (0 for an empty
// placement).
double EffectivePpi(const FittedPicture& placed);

// Pictures printed below this many pixels per inch look soft; the export warns.
inline constexpr double kMinimumPrintPpi = 300;
