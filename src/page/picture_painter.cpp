#include "page/picture_painter.h"

#include <algorithm>
#include <vector>

#include "document/core_text.h"
#include "page/page_painter.h"

namespace {

constexpr CanvasPen kMissingPen{0x808080, 1, CanvasPen::kSolid};
constexpr COLORREF kMissingText = 0x404040;
constexpr CanvasPen kEmptyBandPen{0xA0A0A0, 1, CanvasPen::kDot};

PictureFocus FocusOf(const PictureFraming& f) {
    return {static_cast<double>(f.focusX) / kFocusScale,
            static_cast<double>(f.focusY) / kFocusScale};
}

bool OnPage(const PictureElement& e, int pageIndex) {
    return e.page == kEveryPage || e.page == pageIndex;
}

} // namespace

PictureRef PictureRefOf(const PictureSource& source) {
    PictureRef r;
    r.path = source.absolutePath;
    r.bytes = source.embedded;
    r.name = source.DisplayName();
    return r;
}

void DrawBandHint(Canvas& canvas, const PageRect& band) {
    FontSpec font;
    font.lfHeight = 120;
    font.SetFaceName("ＭＳ ゴシック");
    const std::string hint = CoreText("Pictures", "写真の場所");
    canvas.SelectFont(FitFont(canvas, font, {hint}, {band.Width(), band.Height()}));
    canvas.DrawText(hint, band, kAlignHCenter | kAlignVCenter, 0x808080);
}

void DrawMissingPicture(Canvas& canvas, const PageRect& box, const std::string& name) {
    if (box.IsEmpty())
        return;
    canvas.DrawRectangle(box, kMissingPen);
    canvas.DrawLine(box.left, box.top, box.right - 1, box.bottom - 1, kMissingPen);
    canvas.DrawLine(box.right - 1, box.top, box.left, box.bottom - 1, kMissingPen);
    if (name.empty())
        return;
    FontSpec font;
    font.lfHeight = 90;
    font.SetFaceName("ＭＳ ゴシック");
    const int32_t h = std::max(box.Height() / 5, 1);
    const PageRect line{box.left, box.top + (box.Height() - h) / 2, box.right,
                        box.top + (box.Height() + h) / 2};
    const FontSpec fitted = FitFont(canvas, font, {name}, {box.Width(), h});
    canvas.SelectFont(fitted);
    canvas.FillRect(line, 0xFFFFFF);
    canvas.DrawText(name, line, kAlignHCenter | kAlignVCenter, kMissingText);
}

void DrawPlacedPicture(Canvas& canvas, const PictureSource& source, const PictureFraming& framing,
                       const PageRect& box) {
    if (source.IsEmpty() || box.IsEmpty() || !box.Intersects(canvas.ClipBox()))
        return;
    if (!canvas.DrawPicture(PictureRefOf(source), box, framing.fit, FocusOf(framing)))
        DrawMissingPicture(canvas, box, source.DisplayName());
}

void DrawPagePictures(Canvas& canvas, const CalendarSettings& s, const CPageGeometry& g,
                      int pageIndex) {
    const PictureSettings& p = s.pictures;
    if (!g.pictureBand.IsEmpty()) {
        struct InBand {
            const PictureSource* source;
            const PictureFraming* framing;
        };
        std::vector<InBand> band;
        if (const PictureSource& own = BandPictureOfPage(p, pageIndex); !own.IsEmpty())
            band.push_back({&own, &p.bandFraming});
        for (const PictureElement& e : p.elements)
            if (e.place == kPictureInBand && OnPage(e, pageIndex) && !e.source.IsEmpty())
                band.push_back({&e.source, &e.framing});
        const int64_t n = static_cast<int64_t>(band.size());
        if (n == 0 && !canvas.IsPrinting() && g.pictureBand.Intersects(canvas.ClipBox())) {
            // On the screen an empty band shows where the page's picture goes; paper shows
            // nothing.
            canvas.DrawRectangle(g.pictureBand, kEmptyBandPen);
            DrawBandHint(canvas, g.pictureBand);
        }
        for (int64_t i = 0; i < n; ++i) {
            const PageRect& b = g.pictureBand;
            const PageRect part{SaturatePageUnits(b.left + int64_t{b.Width()} * i / n), b.top,
                                SaturatePageUnits(b.left + int64_t{b.Width()} * (i + 1) / n),
                                b.bottom};
            DrawPlacedPicture(canvas, *band[static_cast<size_t>(i)].source,
                              *band[static_cast<size_t>(i)].framing, part);
        }
    }
    for (const PictureElement& e : p.elements)
        if (e.place == kPictureAtMillimetres && OnPage(e, pageIndex))
            DrawPlacedPicture(canvas, e.source, e.framing,
                              {SaturatePageUnits(e.left), SaturatePageUnits(e.top),
                               SaturatePageUnits(int64_t{e.left} + e.width),
                               SaturatePageUnits(int64_t{e.top} + e.height)});
}

PageRect CoverTitleBox(const CalendarSettings& s, PageSize page) {
    const int32_t height = std::max(s.yearHeight, 1500);
    const int32_t bottom = SaturatePageUnits(int64_t{page.cy} - s.marginBottom);
    return {s.marginLeft, SaturatePageUnits(int64_t{bottom} - height),
            SaturatePageUnits(int64_t{page.cx} - s.marginRight), bottom};
}

PageRect CoverPictureBox(const CalendarSettings& s, PageSize page) {
    const PageRect title = CoverTitleBox(s, page);
    return {title.left, s.marginTop, title.right,
            SaturatePageUnits(int64_t{title.top} - s.pictures.bandGap)};
}

PageRect LogoBox(const CalendarSettings& s, const PageRect& nameBox) {
    if (s.pictures.logo.IsEmpty() || nameBox.IsEmpty())
        return {};
    const int32_t side = std::min(nameBox.Height(), nameBox.Width() / 3);
    return {nameBox.left, nameBox.top, nameBox.left + side, nameBox.bottom};
}

PageRect NameLinesBox(const CalendarSettings& s, const PageRect& nameBox) {
    const PageRect logo = LogoBox(s, nameBox);
    if (logo.IsEmpty())
        return nameBox;
    return {SaturatePageUnits(int64_t{logo.right} + 200), nameBox.top, nameBox.right,
            nameBox.bottom};
}
