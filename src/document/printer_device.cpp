// The fixed printer and the pixel-to-millimetre conversion.
#include "document/printer_device.h"

#include <utility>

std::optional<PrinterDeviceMetrics> FixedPrinter::ReadMetrics() const {
    if (!available_ || !readable_)
        return std::nullopt;
    PrinterDeviceMetrics m = metrics_;
    if (orientation_ == kOrientLandscape) {
        std::swap(m.dpiX, m.dpiY);
        std::swap(m.offsetXPx, m.offsetYPx);
        std::swap(m.paperWidthPx, m.paperHeightPx);
        std::swap(m.printableWidthMm, m.printableHeightMm);
        std::swap(m.printableWidthPx, m.printableHeightPx);
    }
    return m;
}

bool FixedPrinter::ApplyPrinterOrientation(int32_t portrait) {
    if (!available_)
        return false;
    orientation_ = portrait ? kOrientPortrait : kOrientLandscape;
    return true;
}

int32_t PixelsToMm(int32_t pixels, int32_t dpi) {
    if (dpi <= 0)
        return 0;
    // The constant is the single-precision 25.39999, a little below 25.4: exact millimetre
    // sizes can come out one short, as they always have.
    const double value = static_cast<double>(static_cast<float>(pixels)) *
                         static_cast<double>(25.39999f) / static_cast<double>(dpi);
    return static_cast<int32_t>(value);
}
