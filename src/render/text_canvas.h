// What the page's canvases on Qt fonts share: the selected font, text measurement, and the
// placement of a single-line text aligned in its rectangle.
#pragma once

#include <string_view>
#include <vector>

#include "page/canvas.h"
#include "render/page_fonts.h"

// A text placed in its rectangle, in page units.
struct PlacedText {
    std::vector<TextSegment> segments; // the pieces between tabs, x relative to `x`
    double x = 0, y = 0;               // top left of the line
    double width = 0, height = 0;      // as laid out (stretch applied)
    double baseline = 0;
    double anchorX = 0, anchorY = 0; // the point it is aligned at, which escapement turns about
    bool cut = false;                // parts fall outside the rectangle (or it is turned)
};

class CTextCanvas : public Canvas {
public:
    explicit CTextCanvas(CPageFonts& fonts) : fonts_(fonts) {}

    void SelectFont(const FontSpec& font) override;
    int32_t FontHeight() const override;
    int32_t AverageCharWidth() const override;
    int32_t TextWidth(std::string_view utf8) const override;
    MeasureSource Measurer() const override { return {&fonts_, fonts_.Generation()}; }

protected:
    // A text without tabs, shaped in the selected font as drawText shapes one line (fallback
    // fonts included); needs a selected font.
    const PageFont::ShapedText& Shaped(std::string_view utf8) const;
    // Width in page units of a text without tabs, stretch applied.
    double Width(std::string_view utf8) const;
    // Where `utf8` goes in `rect` with `flags`; needs a selected font.
    PlacedText Place(std::string_view utf8, const PageRect& rect, uint32_t flags) const;

    CPageFonts& fonts_;
    const PageFont* font_ = nullptr;
};
