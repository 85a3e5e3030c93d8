// What a page draws, boiled down to one hash per tile of the page: comparing the fingerprints of
// the page before and after an edit tells which parts of it look different, so that the window
// draws only those again and keeps the pixels of the rest (a changed title does not draw the
// month's almanac notes anew).
#pragma once

#include <cstdint>
#include <vector>

#include "document/page_units.h"
#include "render/text_canvas.h"

class CPageFingerprint {
public:
    // A fingerprint that matches nothing: everything counts as changed against it.
    CPageFingerprint() = default;
    // Tiles over `area` (page units), for drawing at `unitsPerPixel`: each operation counts in
    // every tile within two device pixels of what it can touch.
    CPageFingerprint(const PageRect& area, double unitsPerPixel);

    // The parts of the page that may look different from `before`, as page rectangles (whole
    // tiles); the whole area when the two were taken over other areas or scales.
    std::vector<PageRect> ChangedSince(const CPageFingerprint& before) const;

    // Counts an operation of hash `hash` that touches nothing outside `bounds` (page units).
    void Add(const PageRect& bounds, uint64_t hash);
    // How far past an operation's own bounds its pixels can reach, in page units.
    int32_t Margin() const { return margin_; }

    static constexpr int kTiles = 64; // across and down

private:
    PageRect area_{};
    double unitsPerPixel_ = 0;
    int32_t margin_ = 0;
    double tilesPerUnitX_ = 0, tilesPerUnitY_ = 0;
    std::vector<uint64_t> tiles_; // row by row; empty: matches nothing
};

// A canvas that measures like the page's Qt canvases (the same fonts) and, in place of drawing,
// adds each operation to a fingerprint: its parameters, and for texts the glyphs and places
// that would be drawn.
class CFingerprintCanvas : public CTextCanvas {
public:
    CFingerprintCanvas(CPageFingerprint& fingerprint, const PageRect& clip, CPageFonts& fonts)
        : CTextCanvas(fonts), fingerprint_(fingerprint), clip_(clip) {}

    bool IsPrinting() const override { return false; }
    PageRect ClipBox() const override { return clip_; }
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) override;
    void DrawRectangle(const PageRect& rect, const CanvasPen& pen) override;
    void DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                  COLORREF color) override;
    void DrawDisc(const PageRect& box, DiscFill fill, COLORREF color) override;
    // Counts as drawn: a missing picture's mark stays inside its box, and the window draws the
    // whole page anew when a picture is read.
    bool DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                     PictureFocus focus) override;

private:
    CPageFingerprint& fingerprint_;
    PageRect clip_;
    const PageFont* hashedFont_ = nullptr; // the font whose description fontHash_ holds
    uint64_t fontHash_ = 0;
};
