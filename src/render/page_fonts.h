// Qt fonts for the page's font descriptions: the size so that a line is exactly the height the
// description asks for in page units, and a substitute for faces this machine lacks.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/font_spec.h"

// The family a stored face is drawn with, the one place faces are mapped: a Windows Japanese
// face becomes the best installed Japanese family of its style (Noto Sans / Serif CJK JP, else
// IPA Gothic / Mincho, fixed or proportional), Times New Roman, Arial and Courier New the
// metric-compatible family fontconfig aliases them to (Liberation ...); any other face is itself,
// left to fontconfig's choice when it is not installed. The stored name is never changed.
QString SubstituteFace(const std::string& face);
// The installed family the page (and the font chooser, which starts on it) draws a face with:
// its substitute, or what fontconfig picks for a face this machine lacks.
QString DrawnFamily(const std::string& face);

// A font of `spec` whose ascent plus descent is FontCellHeight(spec.lfHeight) page units (as
// closely as whole pixel sizes allow), with the weight, italic, underline and strike-out of the
// description, and a Japanese fallback so that no character shows as a box. A Windows face of
// render/face_metrics.h instead gets the em that face has at that line, whatever stands in for it.
QFont MakePageFont(const FontSpec& spec);
// The same, with the line of a trial font measured by `lineOf` (the layout's own faces).
QFont MakePageFont(const FontSpec& spec, const std::function<double(const QFont&)>& lineOf);

// A font ready for drawing and measuring in page units.
struct PageFont {
    FontSpec spec;
    QFont font;
    // The font its texts are shaped in: the first size its face was asked for in these fonts
    // (CPageFonts), scaled by `shapeScale` to `font`'s size. Unhinted outlines and advances scale
    // linearly, and each Qt font of another size would cost a font engine of its own (a fontconfig
    // match, a FreeType size), so a page that draws one face at several sizes makes one engine of
    // it.
    QFont shapingFont;
    double shapeScale = 1;
    int32_t height = 0; // the line height the page lays out with
    double ascent = 0;  // from the line's top to the baseline
    double scale = 1;   // height / (ascent + descent) of the Qt font, to place text exactly
    // The average character width as laid out: the face's own, or the stored lfWidth, which
    // stretches the face horizontally to that width.
    double averageCharWidth = 0;
    double stretch = 1;    // horizontal scale of the drawn text (lfWidth / the face's average)
    double escapement = 0; // counterclockwise rotation in degrees (lfEscapement / 10)
    // Each text shaped once, kept for the life of the layout (the fonts are made anew when it
    // changes): a page measures and draws the same few dozen texts, and a repaint draws them
    // again, all without shaping them again.
    struct ShapedText {
        QList<QGlyphRun> runs;      // positions relative to the text's start, baseline at y = 0
        double advance = 0;         // the width as laid out, before the stretch
        bool withoutGlyphs = false; // has characters no installed face has
    };
    // Looked up by the text as drawn, without a string made for the look-up.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    mutable std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>> shaped;
    uint64_t lastUsed = 0; // the layout (CPageFonts::Renew) that last asked for it
};

struct CalendarSettings;
// Makes the fonts a page of `settings` is drawn in, on any paper (their sizes are page units), so
// that drawing the page finds them made: Qt keeps a font's engine for the next font of the same
// description. For work that waits on something else, such as the print server's answer.
void PrepareFontsOf(const CalendarSettings& settings);

// The fonts of one layout, made once per font description and kept until cleared, and the
// faces they are shaped in.
class CPageFonts {
public:
    const PageFont& Get(const FontSpec& spec);
    // Drops the layout's fonts and shaped texts; the faces and their sizes stay (they are Qt's
    // fonts, not the layout's), so that a changed setting makes no font engine anew.
    void Clear() {
        recent_ = {};
        fonts_.clear();
        withoutGlyphs_.clear();
        generation_ = NextGeneration();
    }
    // Starts a new layout of the same page: the fonts asked for by this layout or the one before,
    // with their shaped texts, stay (a font measures and shapes alike whenever it is asked for),
    // so that an edit does not shape the page's texts anew; the others are dropped.
    void Renew();
    // Unique in the process to these fonts as they stand, new with every Clear: texts measured
    // before may measure otherwise after, and other fonts made where these were never share it.
    uint64_t Generation() const { return generation_; }

    // The texts drawn in these fonts since the layout began (Clear or Renew) that have
    // characters no installed face has (drawn as empty boxes), in the order they were drawn.
    const std::vector<std::string>& TextsWithoutGlyphs() const { return withoutGlyphs_; }
    void NoteTextWithoutGlyphs(std::string_view text);

    // A glyph run's font (shaped in `font.shapingFont`, a fallback face included) at `font`'s
    // size: the face's engine copied to that size, once per size, kept as the faces are.
    QRawFont AtSize(const PageFont& font, const QRawFont& shapedIn);

private:
    static uint64_t NextGeneration() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    uint64_t generation_ = NextGeneration();
    uint64_t layout_ = 0; // counts the Renew calls
    // A face (a font but for its size) as Qt measures it at the one size it is shaped at: the
    // first these fonts were asked for, so that a page drawn alone (an export) measures as it
    // always has. Another size of the face measures within 1/64 of a unit of its own engine.
    struct FaceSize {
        QFont key; // the font at pixel size 1
        QFont font;
        double pixels = 1;
        double ascent = 0, descent = 0, averageCharWidth = 0;
    };
    const FaceSize& FaceOf(const QFont& font);

    std::vector<std::unique_ptr<PageFont>> fonts_;
    std::array<PageFont*, 2> recent_{}; // the last two found, checked first
    std::vector<std::unique_ptr<FaceSize>> faces_;
    struct SizedRawFont {
        QRawFont from;
        double pixels;
        QRawFont sized;
    };
    std::vector<SizedRawFont> sized_;
    std::vector<std::string> withoutGlyphs_;
};
