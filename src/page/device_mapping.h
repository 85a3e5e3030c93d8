// The mapping of page units (0.01 mm) to device pixels, and fitting a page into a device area:
// the screen, the printer and the exports place the page through it.
#pragma once

#include <cstdint>

#include "document/page_units.h"

struct DeviceSize {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const DeviceSize&) const = default;
};

struct DevicePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// Page units to device pixels: device = origin + logical * extent / logical size, per axis.
struct ZoomMapping {
    PageSize logical{21000, 29700};
    DeviceSize extent{21000, 29700};
    DevicePoint origin;

    double ScaleX() const;
    double ScaleY() const;
    // Rounded to the nearest pixel or unit; a zero-sized axis maps to its origin.
    DevicePoint ToDevice(int32_t x, int32_t y) const;
    DevicePoint ToLogical(int32_t x, int32_t y) const;
    // The smallest page rectangle that covers the device rectangle.
    PageRect DeviceRectToPage(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    bool operator==(const ZoomMapping&) const = default;
};

// Shrinks `device` on one axis to the aspect ratio of `logical`; `leftover` gets what was taken
// off. Equal ratios, or an empty size on either side, change nothing and leave (0, 0).
DeviceSize FitToAspect(PageSize logical, DeviceSize device, DeviceSize* leftover = nullptr);

// The printer mapping: the whole page scaled into the printable area with its aspect kept, the
// whole leftover as origin (the page sits against the bottom or the right edge).
ZoomMapping PrintMapping(PageSize page, DeviceSize printable);
