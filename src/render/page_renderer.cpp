// The page on QPainter: the page painter drawing onto a Qt canvas with the layout's fonts.
#include "render/page_renderer.h"

#include "page/name_block_painter.h"
#include "page/page_painter.h"
#include "render/page_fingerprint.h"
#include "render/page_fonts.h"
#include "render/picture_cache.h"
#include "render/qt_canvas.h"

CPageRenderer::CPageRenderer(const CTavuCalendarDoc& doc)
    : doc_(doc), page_(std::make_unique<CPagePainter>(doc)), fonts_(std::make_unique<CPageFonts>()),
      pictures_(CPictureCache::Shared()),
      pictureUses_(std::make_unique<std::vector<PictureUse>>()) {}

CPageRenderer::~CPageRenderer() = default;

void CPageRenderer::RefreshLayout() {
    fonts_->Renew();
    page_->RefreshLayout();
}

void CPageRenderer::RefreshLists() {
    page_->RefreshLists();
}

void CPageRenderer::Draw(QPainter& painter, const PageRect& clip, bool printing) {
    painter.save();
    CQtCanvas canvas(painter, clip, printing, *fonts_);
    if (bleed_ > 0)
        canvas.ExtendEdgeFills(doc_.GetPaperSize(), bleed_);
    canvas.SetMinimumLineWidth(minimumLine_);
    canvas.SetPictures(pictures_.get(), waitForPictures_, pictureUses_.get(), sheet_ + 1);
    page_->paintPage(canvas);
    canvas.Flush(); // before the painter's state is put back
    painter.restore();
}

CPageFingerprint CPageRenderer::Fingerprint(const PageRect& area, double unitsPerPixel) {
    CPageFingerprint fingerprint(area, unitsPerPixel);
    CFingerprintCanvas canvas(fingerprint, area, *fonts_);
    page_->paintPage(canvas);
    return fingerprint;
}

void CPageRenderer::DrawNameBlockAlone(QPainter& painter, const NameBlock& block, bool printing,
                                       std::vector<std::string>& textsWithoutGlyphs) {
    const PageSize page = doc_.GetPaperSize();
    CPageFonts fonts;
    painter.save();
    {
        CQtCanvas canvas(painter, {0, 0, page.cx, page.cy}, printing, fonts);
        canvas.SetMinimumLineWidth(minimumLine_);
        DrawNameBlock(canvas, block, NameBlockBox(doc_.Settings(), block, page));
        canvas.Flush();
    }
    painter.restore();
    for (const std::string& text : fonts.TextsWithoutGlyphs())
        textsWithoutGlyphs.push_back(text);
}

const std::vector<std::string>& CPageRenderer::TextsWithoutGlyphs() const {
    return fonts_->TextsWithoutGlyphs();
}

void CPageRenderer::SetPageIndex(int index) {
    page_->SetPageIndex(index);
    sheet_ = index;
}

void CPageRenderer::SetSheetIndex(int sheet) {
    page_->SetSheetIndex(sheet);
    sheet_ = sheet;
}

void CPageRenderer::SetPictureCache(std::shared_ptr<CPictureCache> cache, bool wait) {
    pictures_ = std::move(cache);
    waitForPictures_ = wait;
}

const std::vector<PictureUse>& CPageRenderer::PictureUses() const {
    return *pictureUses_;
}

void CPageRenderer::ClearPictureUses() {
    pictureUses_->clear();
}
