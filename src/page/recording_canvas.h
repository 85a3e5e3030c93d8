// A Canvas that keeps what was drawn, so tests and benchmarks look at the page, not at pixels.
// Its font is a plain metric: height FontCellHeight(lfHeight), ASCII characters half the height
// wide, every other character the full height.
#pragma once

#include <string>
#include <vector>

#include "page/canvas.h"

class RecordingCanvas : public Canvas {
public:
    struct Fill {
        PageRect rect;
        COLORREF color;
    };
    struct Line {
        int32_t x1, y1, x2, y2;
        CanvasPen pen;
    };
    struct Outline {
        PageRect rect;
        CanvasPen pen;
    };
    struct Disc {
        PageRect box;
        DiscFill fill;
        COLORREF color;
    };
    struct Picture {
        PictureRef ref; // `bytes` is not kept: `embeddedSize` says how many there were
        size_t embeddedSize = 0;
        PageRect box;
        int32_t fit;
        PictureFocus focus;
    };
    struct Text {
        std::string text;
        PageRect rect;
        uint32_t flags;
        COLORREF color;
        FontSpec font;
    };

    explicit RecordingCanvas(PageRect clip = {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2,
                                              INT32_MAX / 2},
                             bool printing = false)
        : clip_(clip), printing_(printing) {}

    bool IsPrinting() const override { return printing_; }
    PageRect ClipBox() const override { return clip_; }
    void FillRect(const PageRect& rect, COLORREF color) override { fills.push_back({rect, color}); }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) override {
        lines.push_back({x1, y1, x2, y2, pen});
    }
    void DrawRectangle(const PageRect& rect, const CanvasPen& pen) override {
        outlines.push_back({rect, pen});
    }
    void DrawDisc(const PageRect& box, DiscFill fill, COLORREF color) override {
        discs.push_back({box, fill, color});
    }
    // Records the picture; it counts as drawn when its path is not in `missingPictures`.
    bool DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                     PictureFocus focus) override {
        Picture p{picture, picture.bytes.size(), box, fit, focus};
        p.ref.bytes = {};
        pictures.push_back(std::move(p));
        for (const std::string& m : missingPictures)
            if (m == picture.path)
                return false;
        return true;
    }
    void SelectFont(const FontSpec& font) override { font_ = font; }
    int32_t FontHeight() const override { return FontCellHeight(font_.lfHeight); }
    int32_t AverageCharWidth() const override { return FontHeight() / 2; }
    int32_t TextWidth(std::string_view utf8) const override;
    void DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                  COLORREF color) override {
        texts.push_back({std::string(utf8), rect, flags, color, font_});
    }

    // The first text drawn that equals `text` inside `within`, or null.
    const Text* FindText(const std::string& text, const PageRect* within = nullptr) const;

    std::vector<Disc> discs;
    std::vector<Fill> fills;
    std::vector<Line> lines;
    std::vector<Outline> outlines;
    std::vector<Text> texts;
    std::vector<Picture> pictures;
    std::vector<std::string> missingPictures;

private:
    PageRect clip_;
    bool printing_;
    FontSpec font_;
};
