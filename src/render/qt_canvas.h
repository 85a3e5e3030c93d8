// The page's Canvas on a QPainter whose transform maps page units to device pixels: the screen,
// the printer, the preview and the exports all draw through it.
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <string_view>
#include <vector>

#include "page/canvas.h"
#include "render/page_fonts.h"
#include "render/picture_cache.h"
#include "render/text_canvas.h"

class CQtCanvas : public CTextCanvas {
public:
    // `clip` is the part of the page (page units) to draw; fonts come from `fonts`.
    CQtCanvas(QPainter& painter, const PageRect& clip, bool printing, CPageFonts& fonts);
    // Draws what is still kept (see Flush).
    ~CQtCanvas() override;
    CQtCanvas(const CQtCanvas&) = delete;
    CQtCanvas& operator=(const CQtCanvas&) = delete;

    // Texts drawn one after another in one face and colour are kept and drawn as one glyph run:
    // each run drawn costs a PDF text object with its whole graphics state, and a month's dates
    // come in rows of one colour. Every other drawing draws them first, so the page is drawn in
    // the order it was asked for; the painter's caller draws them with this, or by ending the
    // canvas, before it paints on its own.
    void Flush();

    // Fills that reach an edge of `page` are drawn `bleed` units beyond that edge (a press
    // sheet's bleed).
    void ExtendEdgeFills(const PageSize& page, int32_t bleed) {
        page_ = page;
        bleed_ = bleed;
    }

    // Pictures come from `cache`: decoded on the spot with `wait` (exports, printing), else
    // asked for on the cache's workers with a placeholder drawn meanwhile (the window). Each
    // picture drawn or missed is added to `uses` (when given) as on sheet `sheet`.
    void SetPictures(CPictureCache* cache, bool wait, std::vector<PictureUse>* uses, int sheet) {
        pictures_ = cache;
        waitForPictures_ = wait;
        pictureUses_ = uses;
        sheet_ = sheet;
    }

    // The thinnest line in device pixels (1 by default).
    void SetMinimumLineWidth(double devicePixels) { minimumLine_ = std::max(1.0, devicePixels); }

    bool IsPrinting() const override { return printing_; }
    PageRect ClipBox() const override { return clip_; }
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CanvasPen& pen) override;
    void DrawRectangle(const PageRect& rect, const CanvasPen& pen) override;
    void DrawText(std::string_view utf8, const PageRect& rect, uint32_t flags,
                  COLORREF color) override;
    void DrawDisc(const PageRect& box, DiscFill fill, COLORREF color) override;
    bool DrawPicture(const PictureRef& picture, const PageRect& box, int32_t fit,
                     PictureFocus focus) override;

private:
    QPen MakePen(const CanvasPen& pen) const;
    // `r` with the sides that reach the page's edge moved out by the bleed (ExtendEdgeFills).
    PageRect IntoBleed(PageRect r) const;
    // Keeps `run` drawn at `at` in `color` with what is kept, if that is in its face and colour.
    void Keep(const QPointF& at, const QGlyphRun& run, const QColor& color);

    struct KeptGlyphs {
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QColor color;
        QList<quint32> glyphs;
        QList<QPointF> positions; // where each is drawn
    };
    KeptGlyphs kept_;

    QPainter& painter_;
    PageRect clip_;
    bool printing_;
    PageSize page_{};
    int32_t bleed_ = 0;
    double minimumLine_ = 1;
    double pixelsPerUnit_ = 1;
    CPictureCache* pictures_ = nullptr;
    bool waitForPictures_ = true;
    std::vector<PictureUse>* pictureUses_ = nullptr;
    int sheet_ = 1;
};
