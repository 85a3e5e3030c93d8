// Scaling a design with its paper.
#include "document/paper_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/name_block.h"

double PaperScale(PageSize from, PageSize to) {
    const auto shortSide = [](PageSize p) { return std::min(p.cx, p.cy); };
    const auto longSide = [](PageSize p) { return std::max(p.cx, p.cy); };
    if (shortSide(from) <= 0 || shortSide(to) <= 0)
        return 1;
    return std::min(static_cast<double>(shortSide(to)) / shortSide(from),
                    static_cast<double>(longSide(to)) / longSide(from));
}

bool OffersPaperScaling(PageSize from, PageSize to) {
    const double ratio = PaperScale(from, to);
    return ratio > 1.2 || ratio < 1 / 1.2;
}

namespace {

bool UsableRatio(double ratio) {
    return ratio > 0 && std::isfinite(ratio) && ratio != 1;
}

// `v` times `ratio`, rounded, within -limit..limit.
int32_t Scaled(int32_t v, double ratio, int32_t limit) {
    const double r = std::round(v * ratio);
    return static_cast<int32_t>(
        std::clamp(r, -static_cast<double>(limit), static_cast<double>(limit)));
}

void ScaleFont(FontSpec& f, double ratio) {
    if (f.lfHeight == 0)
        return; // the face's default size stays the default
    const int32_t height = Scaled(f.lfHeight, ratio, kMaxFontHeight);
    f.lfHeight = height == 0 ? (f.lfHeight < 0 ? -1 : 1) : height;
    f.lfWidth = Scaled(f.lfWidth, ratio, kMaxPageLength);
}

} // namespace

bool ScaleNameBlock(NameBlock& b, double ratio) {
    if (!UsableRatio(ratio))
        return false;
    const NameBlock before = b;
    for (int32_t* length : {&b.left, &b.top, &b.width, &b.height})
        *length = std::max(0, Scaled(*length, ratio, kMaxPageLength));
    for (NameLine& line : b.lines)
        ScaleFont(line.font, ratio);
    return !(b == before);
}

bool ScaleDesign(CalendarSettings& s, double ratio) {
    if (!UsableRatio(ratio))
        return false;
    const CalendarSettings before = s;
    for (int32_t* length :
         {&s.marginLeft, &s.marginRight, &s.marginTop, &s.marginBottom, &s.eventListWidth,
          &s.eventListGap, &s.yearHeight, &s.monthHeight, &s.weekdayHeight})
        *length = Scaled(*length, ratio, kMaxPageLength);
    for (FontSpec CalendarSettings::*font : kSettingsFonts)
        ScaleFont(s.*font, ratio);
    // The name block scales with the margin it sits in; a calendar that has none keeps the
    // default one, so that it stays a plain (version 8) file.
    if (UsesNameBlock(s.nameBlock))
        ScaleNameBlock(s.nameBlock, ratio);
    return !(s == before);
}
