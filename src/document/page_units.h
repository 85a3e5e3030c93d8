// Rectangles and sizes in page units (0.01 mm, origin at the paper's top left, y downward).
#pragma once

#include <cstdint>

struct PageSize {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const PageSize&) const = default;
};

struct PageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // An empty or inverted rectangle (a band of no height, blocks under absurd margins) meets
    // nothing, so nothing is drawn for it.
    bool Intersects(const PageRect& o) const {
        return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    bool operator==(const PageRect&) const = default;
};
