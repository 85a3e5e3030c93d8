// Measuring and placing texts in the fonts of the page's layout.
#include "render/text_canvas.h"

#include <QString>
#include <QTextLayout>
#include <cmath>
#include <string>

#include "render/japanese_text.h"

void CTextCanvas::SelectFont(const FontSpec& font) {
    font_ = &fonts_.Get(font);
}

int32_t CTextCanvas::FontHeight() const {
    return font_ ? font_->height : 0;
}

int32_t CTextCanvas::AverageCharWidth() const {
    return font_ ? static_cast<int32_t>(std::lround(font_->averageCharWidth)) : 0;
}

const PageFont::ShapedText& CTextCanvas::Shaped(std::string_view utf8) const {
    auto it = font_->shaped.find(utf8);
    if (it == font_->shaped.end()) {
        it = font_->shaped.try_emplace(std::string(utf8)).first;
        QTextLayout layout(
            DrawnText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))),
            font_->shapingFont);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (line.isValid()) {
            // The line's advance is QFontMetricsF::horizontalAdvance of the text in the shaping
            // font, to the bit, scaled to the font's size.
            const double scale = font_->shapeScale;
            it->second.advance = line.horizontalAdvance() * scale;
            it->second.runs = line.glyphRuns();
            // Glyph 0 is the face's empty box: no installed face has the character.
            for (const QGlyphRun& run : it->second.runs)
                if (run.glyphIndexes().contains(0u)) {
                    it->second.withoutGlyphs = true;
                    break;
                }
            // Positions relative to the baseline at the text's start, at the font's own size.
            const QPointF origin(line.x(), line.y() + line.ascent());
            for (QGlyphRun& run : it->second.runs) {
                QList<QPointF> positions = run.positions();
                for (QPointF& p : positions)
                    p = (p - origin) * scale;
                run.setPositions(positions);
                run.setRawFont(fonts_.AtSize(*font_, run.rawFont()));
            }
        }
    }
    // Said for every layout that draws it, though shaped once.
    if (it->second.withoutGlyphs)
        fonts_.NoteTextWithoutGlyphs(utf8);
    return it->second;
}

double CTextCanvas::Width(std::string_view utf8) const {
    if (!font_)
        return 0;
    return Shaped(utf8).advance * font_->stretch;
}

int32_t CTextCanvas::TextWidth(std::string_view utf8) const {
    return static_cast<int32_t>(std::lround(Width(utf8)));
}

PlacedText CTextCanvas::Place(std::string_view utf8, const PageRect& rect, uint32_t flags) const {
    PlacedText t;
    if (flags & kExpandTabs)
        t.segments = TabSegments(utf8);
    else
        t.segments.push_back({utf8, 0});
    t.width = t.segments.back().x + Width(t.segments.back().text);
    t.height = font_->height;

    t.x = rect.left;
    if (flags & kAlignRight)
        t.x = rect.right - t.width;
    else if (flags & kAlignHCenter)
        t.x = rect.left + (static_cast<double>(rect.Width()) - t.width) / 2;
    t.y = rect.top;
    if (flags & kAlignBottom)
        t.y = rect.bottom - t.height;
    else if (flags & kAlignVCenter)
        t.y = rect.top + (static_cast<double>(rect.Height()) - t.height) / 2;
    t.baseline = t.y + font_->ascent;
    t.anchorX = (flags & kAlignRight)     ? t.x + t.width
                : (flags & kAlignHCenter) ? t.x + t.width / 2
                                          : t.x;
    t.anchorY = (flags & kAlignBottom)    ? t.y + t.height
                : (flags & kAlignVCenter) ? t.y + t.height / 2
                                          : t.y;
    t.cut = font_->escapement != 0 || t.x < rect.left || t.y < rect.top ||
            t.x + t.width > rect.right || t.y + t.height > rect.bottom;
    return t;
}
