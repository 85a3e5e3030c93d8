// What the document needs of a printer: its raw page metrics and its orientation. The Qt layer
// implements this on QPrinter; tests and the core use FixedPrinter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Values as the printer device reports them.
struct PrinterDeviceMetrics {
    int32_t dpiX = 600, dpiY = 600;
    int32_t offsetXPx = 0, offsetYPx = 0;              // printable area from the paper's edges
    int32_t paperWidthPx = 4961, paperHeightPx = 7016; // the whole paper, orientation applied
    int32_t printableWidthMm = 210, printableHeightMm = 297;
    // The printable area in pixels, which the driver's whole millimetres above round down.
    int32_t printableWidthPx = 4961, printableHeightPx = 7016;
};

inline constexpr int kOrientPortrait = 1;  // DMORIENT_PORTRAIT
inline constexpr int kOrientLandscape = 2; // DMORIENT_LANDSCAPE

class IPrinterDevice {
public:
    virtual ~IPrinterDevice() = default;
    // Whether a printer is selected at all.
    virtual bool HasPrinter() const = 0;
    // The current metrics; nothing when the printer cannot be read.
    virtual std::optional<PrinterDeviceMetrics> ReadMetrics() const = 0;
    // 1 portrait, 2 landscape; portrait when nothing can be read.
    virtual int GetPrinterOrientation() const = 0;
    // Sets the orientation for the next metrics and print job; false without a printer.
    virtual bool ApplyPrinterOrientation(int32_t portrait) = 0;
    // The name the system knows the printer by, for messages; empty when it has none.
    virtual std::string PrinterName() const { return {}; }
};

// A printer of fixed metrics, given for portrait; landscape swaps the axes.
class FixedPrinter : public IPrinterDevice {
public:
    FixedPrinter() = default; // A4 at 600 dpi, 4961 x 7016 px, no offsets
    explicit FixedPrinter(const PrinterDeviceMetrics& portraitMetrics, bool available = true)
        : metrics_(portraitMetrics), available_(available) {}

    bool HasPrinter() const override { return available_; }
    std::optional<PrinterDeviceMetrics> ReadMetrics() const override;
    int GetPrinterOrientation() const override { return orientation_; }
    bool ApplyPrinterOrientation(int32_t portrait) override;

    void SetAvailable(bool available) { available_ = available; }
    void SetReadable(bool readable) { readable_ = readable; }

private:
    PrinterDeviceMetrics metrics_;
    bool available_ = true;
    bool readable_ = true;
    int orientation_ = kOrientPortrait;
};

// Printer pixels to whole millimetres, truncated: (float)px * 25.39999f / dpi.
int32_t PixelsToMm(int32_t pixels, int32_t dpi);
