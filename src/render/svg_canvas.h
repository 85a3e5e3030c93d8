// The page's Canvas written as compact SVG text: runs of fills, of lines with one pen and of
// texts in one font share one group, lines of a run share one path, and every line has a real
// width (SVG viewers have no device-pixel pens).
#pragma once

#include <QTransform>
#include <string>
#include <vector>

#include "render/picture_cache.h"
#include "render/text_canvas.h"

class CTavuCalendarDoc;

// Page `pageIndex` of `doc` as printed on its paper, as a whole SVG document: one user unit per
// page unit (0.01 mm) over the whole paper, its width and height in mm, the calendar's title as
// the document's. The export's SVG and the clipboard's both come from here. `textsWithoutGlyphs`,
// when given, receives the texts that have characters no installed face has.
// `pageIndex` counts sheets (SheetCountOf: the cover first when there is one); `pictures`, when
// given, receives the pictures drawn or missed.
std::string PageSvgDocument(const CTavuCalendarDoc& doc, int pageIndex = 0,
                            std::vector<std::string>* textsWithoutGlyphs = nullptr,
                            std::vector<PictureUse>* pictures = nullptr);

class CSvgCanvas : public CTextCanvas {
public:
    // The drawing of `page` (page units) goes to `out`, inside a group mapped by `toSheet`.
    CSvgCanvas(CPageFonts& fonts, const PageRect& page, const QTransform& toSheet,
               std::string& out);
    ~CSvgCanvas() override;
    // Closes what is open; the canvas draws nothing afterwards.
    void Finish();
    // Pictures are read through `cache` and embedded as data: URIs (a PNG or JPEG file as it
    // is, anything else as PNG); each is added to `uses` (when given) as on sheet `sheet`.
    void SetPictures(CPictureCache* cache, std::vector<PictureUse>* uses, int sheet) {
        pictures_ = cache;
        pictureUses_ = uses;
        sheet_ = sheet;
    }

    bool IsPrinting() const override { return true; }
    PageRect ClipBox() const override { return page_; }
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) override;
    void DrawRectangle(const PageRect& rect, const CanvasPen& pen) override;
    void DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                  COLORREF color) override;
    bool DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                     PictureFocus focus) override;

    // A one-unit pen's width: one CSS pixel of the page at its natural size (96 per inch), the
    // width a PDF viewer shows its hairlines with at 100 %.
    static constexpr double kHairline = 2540.0 / 96;

private:
    // Opens a group with `attributes` unless the open one has them already.
    void Group(const std::string& attributes);
    void FlushPath();
    void StrokeGroup(const CanvasPen& pen);

    PageRect page_;
    std::string& out_;
    std::string group_; // attributes of the open group; empty when none is open
    std::string path_;  // outline commands of the lines waiting to be written
    bool open_ = true;
    bool transformed_ = false;
    int clips_ = 0;
    CPictureCache* pictures_ = nullptr;
    std::vector<PictureUse>* pictureUses_ = nullptr;
    int sheet_ = 1;
};
