// The file format's colours on Qt: COLORREF is 0x00BBGGRR, as the calendar file stores it.
#pragma once

#include <QColor>

#include "document/calendar_settings.h"

inline QColor ToQColor(COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The colour's alpha is dropped: the file has none.
inline COLORREF ToColorRef(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<COLORREF>(rgb.red()) | (static_cast<COLORREF>(rgb.green()) << 8) |
           (static_cast<COLORREF>(rgb.blue()) << 16);
}
