// The zoom view's arithmetic.
#include "page/zoom_math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<int32_t, 10> kLadder = {10, 25, 50, 75, 100, 150, 200, 400, 800, kZoomFit};

int32_t MapAxis(int32_t value, int32_t from, int32_t to, int32_t offset) {
    if (from == 0)
        return offset;
    return offset + static_cast<int32_t>(std::lround(static_cast<double>(value) * to / from));
}

} // namespace

double ZoomMapping::ScaleX() const {
    return logical.cx ? static_cast<double>(extent.cx) / logical.cx : 0.0;
}

double ZoomMapping::ScaleY() const {
    return logical.cy ? static_cast<double>(extent.cy) / logical.cy : 0.0;
}

DevicePoint ZoomMapping::ToDevice(int32_t x, int32_t y) const {
    return {MapAxis(x, logical.cx, extent.cx, origin.x),
            MapAxis(y, logical.cy, extent.cy, origin.y)};
}

DevicePoint ZoomMapping::ToLogical(int32_t x, int32_t y) const {
    return {MapAxis(x - origin.x, extent.cx, logical.cx, 0),
            MapAxis(y - origin.y, extent.cy, logical.cy, 0)};
}

PageRect ZoomMapping::DeviceRectToPage(int32_t left, int32_t top, int32_t right,
                                       int32_t bottom) const {
    auto lo = [](int32_t v, int32_t o, int32_t ext, int32_t log) {
        return ext ? static_cast<int32_t>(std::floor(static_cast<double>(v - o) * log / ext)) : 0;
    };
    auto hi = [](int32_t v, int32_t o, int32_t ext, int32_t log) {
        return ext ? static_cast<int32_t>(std::ceil(static_cast<double>(v - o) * log / ext)) : 0;
    };
    return {lo(left, origin.x, extent.cx, logical.cx), lo(top, origin.y, extent.cy, logical.cy),
            hi(right, origin.x, extent.cx, logical.cx),
            hi(bottom, origin.y, extent.cy, logical.cy)};
}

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
    if ((room == 0 && roomPixels == 0) || page.cx <= 0 || page.cy <= 0 || padW <= 0 ||
        padH <= 0 || areaW <= 0 || areaH <= 0)
        return FitToAspect(page, client);
    const double scale = std::min(static_cast<double>(areaW) / static_cast<double>(padW),
                                  static_cast<double>(areaH) / static_cast<double>(padH));
    return {static_cast<int32_t>(page.cx * scale), static_cast<int32_t>(page.cy * scale)};
}

DeviceSize FitToAspect(PageSize logical, DeviceSize device, DeviceSize* leftover) {
    if (leftover)
        *leftover = {};
    if (logical.cx <= 0 || logical.cy <= 0 || device.cx <= 0 || device.cy <= 0)
        return device;
    // Cross-multiplied in 64 bits so that exact ratios stay exact (4760 x 29700 / 21000 is 6732,
    // not 6731.999...).
    const int64_t pageWide = int64_t{logical.cx} * device.cy;
    const int64_t areaWide = int64_t{device.cx} * logical.cy;
    DeviceSize fitted = device;
    if (pageWide > areaWide) {
        fitted.cy = static_cast<int32_t>(int64_t{device.cx} * logical.cy / logical.cx);
        if (leftover)
            *leftover = {0, device.cy - fitted.cy};
    } else if (pageWide < areaWide) {
        fitted.cx = static_cast<int32_t>(int64_t{device.cy} * logical.cx / logical.cy);
        if (leftover)
            *leftover = {device.cx - fitted.cx, 0};
    }
    return fitted;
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

ZoomMapping PrintMapping(PageSize page, DeviceSize printable) {
    DeviceSize leftover;
    ZoomMapping m;
    m.logical = page;
    m.extent = FitToAspect(page, printable, &leftover);
    m.origin = {leftover.cx, leftover.cy};
    return m;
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
