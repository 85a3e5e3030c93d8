// The few drawing operations the page needs, in page units (0.01 mm): filled rectangles,
// one-pixel outlines and lines, single-line text aligned in a rectangle and its measurement.
// The screen, the printer and the exports implement it on QPainter; tests record it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/calendar_settings.h"
#include "document/font_spec.h"
#include "document/page_units.h"

// Alignment of a text in its rectangle, with the values of the Windows DrawText flags.
enum TextFlags : uint32_t {
    kAlignLeft = 0,
    kAlignTop = 0,
    kAlignHCenter = 1,
    kAlignRight = 2,
    kAlignVCenter = 4,
    kAlignBottom = 8,
    kExpandTabs = 0x40, // tabs go to the next stop, every 8 average character widths
};

// The alignment of a text position 0..8; any other value is centred.
uint32_t TextFlagsOfPosition(int32_t position);

// The height of a font in page units: lfHeight (tenths of a point) x 3.5276389 in single
// precision, truncated; 120 gives 423. A negative stored height counts by its size; a height past
// ten metres (a damaged file) is taken as ten metres.
int32_t FontCellHeight(int32_t lfHeight);

// `font` at `height` tenths of a point, its width (when set) scaled with it.
FontSpec ResizedFont(const FontSpec& font, int32_t height);

struct CanvasPen {
    enum Style : uint8_t { kSolid, kDot };
    COLORREF color = 0;
    // 1 is one device pixel whatever the scale; a larger width is in page units (never thinner
    // than one pixel).
    int32_t width = 1;
    Style style = kSolid;
    bool operator==(const CanvasPen&) const = default;
};

inline constexpr CanvasPen kBlackPen{0x000000, 1, CanvasPen::kSolid};

// A picture as the page hands it to a canvas: where its bytes are. The page never decodes a
// picture; the canvas's provider does (and caches it).
struct PictureRef {
    std::string path;       // absolute, UTF-8; empty for a picture that only has its bytes
    std::string_view bytes; // the embedded file bytes, valid while the page is drawn; or empty
    std::string name;       // what the user knows it by, for the missing-picture mark and reports
    bool operator==(const PictureRef&) const = default;
};

// Where a cover crop is centred: 0..1 across the picture, 0.5 its middle.
struct PictureFocus {
    double x = 0.5, y = 0.5;
    bool operator==(const PictureFocus&) const = default;
};

// One piece of a line between tabs and where it starts, relative to the line's left edge.
struct TextSegment {
    std::string_view text;
    int32_t x = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual bool IsPrinting() const = 0;
    // The part of the page that has to be drawn.
    virtual PageRect ClipBox() const = 0;

    virtual void FillRect(const PageRect& rect, COLORREF color) = 0;
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) = 0;
    // The outline of `rect`, inside fill untouched.
    virtual void DrawRectangle(const PageRect& rect, const CanvasPen& pen) = 0;

    // Selects the font the following text operations use.
    virtual void SelectFont(const FontSpec& font) = 0;
    // Height of a line of the selected font (ascent plus descent).
    virtual int32_t FontHeight() const = 0;
    virtual int32_t AverageCharWidth() const = 0;
    // Width of a text without tabs in the selected font.
    virtual int32_t TextWidth(std::string_view utf8) const = 0;

    // One line of UTF-8 text in `rect` with `flags` (TextFlags), cut at the rectangle's edges.
    virtual void DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                          COLORREF color) = 0;

    // The circle inscribed in `box`, outlined in `color` and filled with it where `fill` says
    // (the moon's phases). Drawn here from rectangles and lines; canvases that can draw curves
    // draw it as one.
    enum class DiscFill : uint8_t { None, Whole, LeftHalf, RightHalf };
    virtual void DrawDisc(const PageRect& box, DiscFill fill, COLORREF color);

    // The picture fitted to `box` by `fit` (PictureFit: cover round `focus`, contain, stretch),
    // cut at the box. False when the canvas cannot draw it (a missing or unreadable file): the
    // page then draws its marked empty box. A canvas still decoding it draws a placeholder and
    // returns true. This one draws nothing and returns false.
    virtual bool DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                             PictureFocus focus);
    // Who measures this canvas's texts: canvases with the same source (not null) and generation
    // measure every text alike, so a layout measured on one holds on the others (the screen's
    // repaints share their fonts). The default promises nothing.
    struct MeasureSource {
        const void* source = nullptr;
        uint64_t generation = 0;
        bool operator==(const MeasureSource&) const = default;
    };
    virtual MeasureSource Measurer() const { return {}; }

    // Width and height of a line; with `expandTabs` tabs move to the next default tab stop.
    PageSize MeasureText(std::string_view utf8, bool expandTabs) const;
    // The line cut at its tabs, each piece placed at its tab stop.
    std::vector<TextSegment> TabSegments(std::string_view utf8) const;
};
