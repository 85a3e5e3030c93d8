// The zoom view's arithmetic.
#include "zoom/zoom_ladder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<int32_t, 10> kLadder = {10, 25, 50, 75, 100, 150, 200, 400, 800, kZoomFit};

} // namespace

float ZoomFactorForPercent(int32_t percent, int32_t dpi) {
    if (dpi <= 0)
        dpi = 96;
    const float unitsPerPixel = 25.3999f / static_cast<float>(dpi);
    return static_cast<float>(percent) / unitsPerPixel * 0.0001f;
}

DeviceSize ZoomedSize(DeviceSize base, float zoom) {
    return {static_cast<int32_t>(static_cast<float>(base.cx) * zoom),
            static_cast<int32_t>(static_cast<float>(base.cy) * zoom)};
}

double PercentOfFactor(float factor, int32_t dpi) {
    const float atHundred = ZoomFactorForPercent(100, dpi);
    return static_cast<double>(factor) * 100.0 / static_cast<double>(atHundred);
}

DeviceSize FitWithRoom(PageSize page, DeviceSize client, int32_t room, int32_t roomPixels) {
    const int64_t padW = int64_t{page.cx} + 2 * int64_t{room};
    const int64_t padH = int64_t{page.cy} + 2 * int64_t{room};
    const int64_t areaW = int64_t{client.cx} - 2 * int64_t{roomPixels};
    const int64_t areaH = int64_t{client.cy} - 2 * int64_t{roomPixels};
    if ((room == 0 && roomPixels == 0) || page.cx <= 0 || page.cy <= 0 || padW <= 0 || padH <= 0 ||
        areaW <= 0 || areaH <= 0)
        return FitToAspect(page, client);
    const double scale = std::min(static_cast<double>(areaW) / static_cast<double>(padW),
                                  static_cast<double>(areaH) / static_cast<double>(padH));
    return {static_cast<int32_t>(page.cx * scale), static_cast<int32_t>(page.cy * scale)};
}

DevicePoint ScreenOrigin(DeviceSize total, DeviceSize client, DevicePoint scroll, bool center) {
    DevicePoint origin{-scroll.x, -scroll.y};
    if (center) {
        if (total.cx < client.cx)
            origin.x = (client.cx - total.cx) / 2;
        if (total.cy < client.cy)
            origin.y = (client.cy - total.cy) / 2;
    }
    return origin;
}

ScrollSteps ComputeScrollSteps(DeviceSize total, PageSize pageStep, PageSize lineStep) {
    ScrollSteps s{{pageStep.cx, std::abs(pageStep.cy)}, {lineStep.cx, std::abs(lineStep.cy)}};
    if (s.page.cx == 0)
        s.page.cx = total.cx / 10;
    if (s.page.cy == 0)
        s.page.cy = total.cy / 10;
    if (s.line.cx == 0)
        s.line.cx = s.page.cx / 10;
    if (s.line.cy == 0)
        s.line.cy = s.page.cy / 10;
    return s;
}

int32_t ZoomInStep(int32_t percent, double fittedPercent) {
    if (percent == kZoomFit) {
        // To the nearest percent, so that a step the fitted page is practically shown at is
        // not taken as a change.
        const long fitted = std::lround(fittedPercent);
        for (auto it = kLadder.begin(); it + 1 != kLadder.end(); ++it)
            if (*it > fitted)
                return *it;
        return percent;
    }
    auto it = std::find(kLadder.begin(), kLadder.end(), percent);
    if (it == kLadder.end() || it + 1 == kLadder.end())
        return percent;
    return *(it + 1);
}

int32_t ZoomOutStep(int32_t percent, double fittedPercent) {
    if (percent == kZoomFit) {
        const long fitted = std::lround(fittedPercent);
        for (auto it = kLadder.rbegin() + 1; it != kLadder.rend(); ++it)
            if (*it < fitted)
                return *it;
        return percent;
    }
    auto it = std::find(kLadder.begin(), kLadder.end(), percent);
    if (it == kLadder.end() || it == kLadder.begin())
        return percent;
    return *(it - 1);
}

bool CanZoomIn(int32_t percent, double fittedPercent) {
    return percent != kZoomFit || ZoomInStep(percent, fittedPercent) != kZoomFit;
}

bool CanZoomOut(int32_t percent, double fittedPercent) {
    return percent != 10 &&
           (percent != kZoomFit || ZoomOutStep(percent, fittedPercent) != kZoomFit);
}

bool ShouldRefitOnResize(int32_t width, int32_t height) {
    return width > 0 && height > 0 && std::min(width, height) > 16;
}
