#include "page/picture_fit.h"

#include <algorithm>

#include "document/picture_settings.h"

FittedPicture FitPicture(int pixelWidth, int pixelHeight, const PageRect& box, int32_t fit,
                         PictureFocus focus) {
    FittedPicture f;
    if (pixelWidth <= 0 || pixelHeight <= 0 || box.IsEmpty())
        return f;
    const double iw = pixelWidth, ih = pixelHeight;
    const double bw = box.Width(), bh = box.Height();
    f.sourceWidth = iw;
    f.sourceHeight = ih;
    f.left = box.left;
    f.top = box.top;
    f.width = bw;
    f.height = bh;
    if (fit == kFitStretch)
        return f;
    const double pictureAspect = iw / ih, boxAspect = bw / bh;
    if (fit == kFitContain) {
        if (pictureAspect > boxAspect) {
            f.height = bw / pictureAspect;
            f.top = box.top + (bh - f.height) / 2;
        } else {
            f.width = bh * pictureAspect;
            f.left = box.left + (bw - f.width) / 2;
        }
        return f;
    }
    // Cover: the largest part of the picture with the box's aspect, centred on the focus as far
    // as the picture's edges let it go.
    const double fx = std::clamp(focus.x, 0.0, 1.0), fy = std::clamp(focus.y, 0.0, 1.0);
    if (pictureAspect > boxAspect) {
        f.sourceWidth = ih * boxAspect;
        f.sourceX = std::clamp(fx * iw - f.sourceWidth / 2, 0.0, iw - f.sourceWidth);
    } else {
        f.sourceHeight = iw / boxAspect;
        f.sourceY = std::clamp(fy * ih - f.sourceHeight / 2, 0.0, ih - f.sourceHeight);
    }
    return f;
}

double EffectivePpi(const FittedPicture& placed) {
    if (placed.width <= 0 || placed.height <= 0)
        return 0;
    constexpr double kUnitsPerInch = 2540;
    return std::min(placed.sourceWidth / (placed.width / kUnitsPerInch),
                    placed.sourceHeight / (placed.height / kUnitsPerInch));
}
