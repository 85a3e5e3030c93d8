// Draws the calendar page with QPainter for the screen, the printer, the preview and the exports.
// It holds what the view derives from the settings (fonts, colours, sorted event lines).
#pragma once

#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "document/page_units.h"
#include "document/tavu_calendar_doc.h"

class CPageFingerprint;
class CPagePainter;
class CPageFonts;
class CPictureCache;
struct PictureUse;

class CPageRenderer {
public:
    explicit CPageRenderer(const CTavuCalendarDoc& doc);
    ~CPageRenderer();
    CPageRenderer(const CPageRenderer&) = delete;
    CPageRenderer& operator=(const CPageRenderer&) = delete;

    // Rebuilds everything derived from the settings; call at start and after settings change.
    void RefreshLayout();
    // After a change of the events or holidays alone (UpdateHint::kListsChanged).
    void RefreshLists();

    // Draws the page. The painter's transform maps page units (0.01 mm) to device pixels;
    // `clip` (page units) bounds what must be drawn. `printing` leaves out the shadow, the page
    // edge, the paper colour, the printable-area outline and the grid.
    void Draw(QPainter& painter, const PageRect& clip, bool printing);

    // What Draw would draw over `area` (page units) for the screen at `unitsPerPixel`, as a
    // fingerprint: compared with an earlier one, it says which parts of the page changed.
    CPageFingerprint Fingerprint(const PageRect& area, double unitsPerPixel);

    // Which page of a calendar across pages Draw draws (0, the first, by default).
    void SetPageIndex(int index);
    // Which sheet of an export or print (SheetCountOf: the cover first when there is one).
    void SetSheetIndex(int sheet);

    // The pictures' cache: by default the process's shared one, decoding on the spot; a
    // window hands its shared one with `wait` false, so pictures are read on workers and a
    // placeholder is drawn until the cache signals.
    void SetPictureCache(std::shared_ptr<CPictureCache> cache, bool wait);
    // Every picture drawn or missed since the renderer was made (or ClearPictureUses), with its
    // resolution.
    const std::vector<PictureUse>& PictureUses() const;
    void ClearPictureUses();

    // For a press sheet: fills that reach the page's edge go on `units` (page units) beyond it,
    // into the bleed. 0, the default, keeps everything on the page.
    void SetBleed(int32_t units) { bleed_ = units; }
    // Lines never thinner than `devicePixels` (a press cannot print a device's single pixel).
    void SetMinimumLineWidth(double devicePixels) { minimumLine_ = devicePixels; }
    // Draws `block` alone where the page's settings place the name block, in fonts that last for
    // this drawing only: a batch draws each row's block over a page drawn without one, whose
    // fonts and shaped texts stay made for the next row. Adds to `textsWithoutGlyphs` the block's
    // lines that have characters no installed face has.
    void DrawNameBlockAlone(QPainter& painter, const NameBlock& block, bool printing,
                            std::vector<std::string>& textsWithoutGlyphs);

    // The texts of the page drawn so far that have characters no installed face has.
    const std::vector<std::string>& TextsWithoutGlyphs() const;

    // The page drawing itself: its geometry and the hit test (HitTestDate) that the pointer uses.
    const CPagePainter& Page() const { return *page_; }

private:
    const CTavuCalendarDoc& doc_;
    std::unique_ptr<CPagePainter> page_;
    std::unique_ptr<CPageFonts> fonts_;
    std::shared_ptr<CPictureCache> pictures_;
    bool waitForPictures_ = true;
    std::unique_ptr<std::vector<PictureUse>> pictureUses_;
    int sheet_ = 0;
    int32_t bleed_ = 0;
    double minimumLine_ = 1;
};
