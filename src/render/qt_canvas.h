// The page's Canvas on a QPainter whose transform maps page units to device pixels: the screen,
// the printer, the preview and the exports all draw through it.
#pragma once

#include <QPainter>
#include <QString>
#include <string_view>

#include "page/canvas.h"
#include "render/page_fonts.h"
#include "render/text_canvas.h"

class CQtCanvas : public CTextCanvas {
public:
    // `clip` is the part of the page (page units) to draw; fonts come from `fonts`.
    CQtCanvas(QPainter& painter, const PageRect& clip, bool printing, CPageFonts& fonts);

    bool IsPrinting() const override { return printing_; }
    PageRect ClipBox() const override { return clip_; }
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) override;
    void DrawRectangle(const PageRect& rect, const CanvasPen& pen) override;
    void DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                  COLORREF color) override;

    static QColor ToQColor(COLORREF c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }

private:
    QPen MakePen(const CanvasPen& pen) const;

    QPainter& painter_;
    PageRect clip_;
    bool printing_;
    double pixelsPerUnit_ = 1;
};
