// The mapping of page units to device pixels.
#include "page/device_mapping.h"

#include <cmath>

namespace {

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

ZoomMapping PrintMapping(PageSize page, DeviceSize printable) {
    DeviceSize leftover;
    ZoomMapping m;
    m.logical = page;
    m.extent = FitToAspect(page, printable, &leftover);
    m.origin = {leftover.cx, leftover.cy};
    return m;
}
