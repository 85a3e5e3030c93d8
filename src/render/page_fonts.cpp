// Font creation and face substitution for the page.
#include "render/page_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "document/calendar_settings.h"
#include "page/canvas.h"
#include "render/face_metrics.h"
#include "render/japanese_text.h"
#include "render/path_text.h"

namespace {

struct JapaneseFace {
    const char* face;
    JapaneseStyle style;
};

// The Japanese faces calendars are made with on Windows.
constexpr JapaneseFace kJapaneseFaces[] = {
    {"ＭＳ ゴシック", JapaneseStyle::kGothic},     {"MS Gothic", JapaneseStyle::kGothic},
    {"ＭＳ Ｐゴシック", JapaneseStyle::kPGothic},  {"MS PGothic", JapaneseStyle::kPGothic},
    {"ＭＳ 明朝", JapaneseStyle::kMincho},         {"MS Mincho", JapaneseStyle::kMincho},
    {"ＭＳ Ｐ明朝", JapaneseStyle::kPMincho},      {"MS PMincho", JapaneseStyle::kPMincho},
    {"ＭＳ ＵＩ Gothic", JapaneseStyle::kPGothic}, {"MS UI Gothic", JapaneseStyle::kPGothic},
    {"メイリオ", JapaneseStyle::kPGothic},         {"Meiryo", JapaneseStyle::kPGothic},
    {"Meiryo UI", JapaneseStyle::kPGothic},        {"游ゴシック", JapaneseStyle::kPGothic},
    {"Yu Gothic", JapaneseStyle::kPGothic},        {"游明朝", JapaneseStyle::kPMincho},
    {"Yu Mincho", JapaneseStyle::kPMincho},
};

// Windows' Latin faces and the metric-compatible families that stand in for them when
// fontconfig has no alias of its own installed.
struct LatinFace {
    const char* face;
    const char* family;
};
constexpr LatinFace kLatinFaces[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

QString FindSubstitute(const std::string& face) {
    for (const JapaneseFace& j : kJapaneseFaces)
        if (face == j.face) {
            const QString best = BestJapaneseFamily(j.style);
            if (!best.isEmpty())
                return best;
            static const char* const kIpa[] = {"IPAGothic", "IPAPGothic", "IPAMincho",
                                               "IPAPMincho"};
            return QString::fromLatin1(kIpa[static_cast<int>(j.style)]);
        }
    const QString name = QString::fromStdString(face);
    for (const LatinFace& l : kLatinFaces)
        if (face == l.face) {
            if (QString installed = InstalledFamilyName(name); !installed.isEmpty())
                return installed;
            const QString alias = FontconfigFamilyFor(name);
            return alias.isEmpty() ? QString::fromLatin1(l.family) : alias;
        }
    return name;
}

} // namespace

QString SubstituteFace(const std::string& face) {
    // Each answer costs a fontconfig match; a page asks for the same few faces again and again.
    static std::mutex mutex;
    static std::unordered_map<std::string, QString> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(face);
    if (it == known.end())
        it = known.emplace(face, FindSubstitute(face)).first;
    return it->second;
}

QString DrawnFamily(const std::string& face) {
    QString family = SubstituteFace(face);
    if (family.isEmpty())
        return family;
    if (QString installed = InstalledFamilyName(family); !installed.isEmpty())
        return installed;
    QFont probe;
    probe.setFamilies({family});
    return QFontInfo(probe).family();
}

namespace {

bool LooksSerif(const QString& family) {
    return family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("Noto Serif"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("明朝")) ||
           family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("Times"), Qt::CaseInsensitive);
}

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(std::max(1, pixels));
    return font;
}

// The line (ascent plus descent) of `font`, measured by Qt at its size.
double LineOf(const QFont& font) {
    QFontMetricsF m(font);
    return m.ascent() + m.descent();
}

} // namespace

QFont MakePageFont(const FontSpec& spec) {
    return MakePageFont(spec, LineOf);
}

QFont MakePageFont(const FontSpec& spec, const std::function<double(const QFont&)>& lineOf) {
    // Any face this machine lacks is drawn with what fontconfig picks for it; put in a list
    // with the Japanese fallback below, Qt would take the fallback instead.
    const QString family = DrawnFamily(spec.FaceName());
    QFont font;
    QStringList families;
    if (!family.isEmpty())
        families << family;
    // Glyphs the face lacks come from the best Japanese font rather than from whatever
    // fontconfig finds first.
    const QString fallback = SubstituteFace(LooksSerif(family) ? "ＭＳ 明朝" : "ＭＳ ゴシック");
    if (fallback.compare(family, Qt::CaseInsensitive) != 0)
        families << fallback;
    font.setFamilies(families);
    font.setStyleHint(LooksSerif(family) ? QFont::Serif : QFont::SansSerif);
    // Unhinted outlines scale linearly, so what is measured in page units is what is drawn at
    // any zoom.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(spec.lfWeight <= 0
                       ? QFont::Normal
                       : static_cast<QFont::Weight>(std::clamp(spec.lfWeight, 1, 1000)));
    font.setItalic(spec.lfItalic != 0);
    font.setUnderline(spec.lfUnderline != 0);
    font.setStrikeOut(spec.lfStrikeOut != 0);
    font.setKerning(false);

    // The description gives the cell height (ascent plus descent); Qt sizes by the em.
    const int target = std::max(1, FontCellHeight(spec.lfHeight));
    // A Windows face's height is its own line, whatever stands in for it: the substitute gets
    // the em the named face would have had, not the line.
    if (const std::optional<FaceMetrics> named = WindowsFaceMetrics(spec.FaceName()))
        return WithPixelSize(font, static_cast<int>(std::lround(target / named->Line())));
    // Outlines scale linearly, so one measurement at the target size gives the em that makes
    // the line that tall: no search over neighbouring sizes, each of which costs a font engine.
    const double atTarget = lineOf(WithPixelSize(font, target));
    const int best =
        atTarget > 0
            ? static_cast<int>(std::lround(static_cast<double>(target) * target / atTarget))
            : target;
    return WithPixelSize(font, best);
}

const PageFont& CPageFonts::Get(const FontSpec& spec) {
    // A page asks for a few fonts in turn (a date's, its notes', the next date's), most often
    // one of the last two found.
    for (PageFont* recent : recent_)
        if (recent && recent->spec == spec) {
            recent->lastUsed = layout_;
            return *recent;
        }
    for (const auto& f : fonts_)
        if (f->spec == spec) {
            f->lastUsed = layout_;
            recent_[1] = recent_[0];
            recent_[0] = f.get();
            return *f;
        }
    auto f = std::make_unique<PageFont>();
    f->spec = spec;
    f->lastUsed = layout_;
    f->font = MakePageFont(spec, [this](const QFont& font) {
        const FaceSize& face = FaceOf(font);
        return (face.ascent + face.descent) * std::max(1, font.pixelSize()) / face.pixels;
    });
    f->height = FontCellHeight(spec.lfHeight);
    const FaceSize& face = FaceOf(f->font);
    f->shapingFont = face.font;
    f->shapeScale = std::max(1, f->font.pixelSize()) / face.pixels;
    const double ascent = face.ascent * f->shapeScale;
    const double line = (face.ascent + face.descent) * f->shapeScale;
    f->scale = line > 0 ? f->height / line : 1;
    f->ascent = ascent * f->scale;
    // A substitute's line differs from the named face's: the baseline stays where the named
    // face puts it in the line.
    if (const std::optional<FaceMetrics> named = WindowsFaceMetrics(spec.FaceName()))
        f->ascent = f->height * named->ascent / named->Line();
    f->averageCharWidth = face.averageCharWidth * f->shapeScale;
    // lfWidth asks for that average character width (in page units, as lfHeight becomes);
    // the face is stretched to it, as the old graphics interface did. Absurd ratios are capped.
    if (spec.lfWidth != 0 && f->averageCharWidth > 0) {
        const double wanted = std::abs(static_cast<double>(spec.lfWidth));
        f->stretch = std::clamp(wanted / f->averageCharWidth, 0.01, 100.0);
        f->averageCharWidth *= f->stretch;
    }
    f->escapement = std::fmod(spec.lfEscapement / 10.0, 360.0);
    fonts_.push_back(std::move(f));
    return *fonts_.back();
}

const CPageFonts::FaceSize& CPageFonts::FaceOf(const QFont& font) {
    QFont key = font;
    key.setPixelSize(1);
    for (const auto& f : faces_)
        if (f->key == key)
            return *f;
    auto f = std::make_unique<FaceSize>();
    f->key = key;
    f->font = font;
    f->pixels = std::max(1, font.pixelSize());
    const QFontMetricsF m(font);
    f->ascent = m.ascent();
    f->descent = m.descent();
    f->averageCharWidth = m.averageCharWidth();
    faces_.push_back(std::move(f));
    return *faces_.back();
}

QRawFont CPageFonts::AtSize(const PageFont& font, const QRawFont& shapedIn) {
    if (font.shapeScale == 1)
        return shapedIn;
    // The run's own size (a fallback face's is the shaping font's) to the font's, exactly.
    const double pixels =
        shapedIn.pixelSize() * font.font.pixelSize() / font.shapingFont.pixelSize();
    for (const SizedRawFont& s : sized_)
        if (s.pixels == pixels && s.from == shapedIn)
            return s.sized;
    // As many as a session's sizes of its faces; past that, the oldest are let go.
    constexpr size_t kKept = 64;
    if (sized_.size() >= kKept)
        sized_.erase(sized_.begin(), sized_.begin() + kKept / 2);
    QRawFont sized = shapedIn;
    sized.setPixelSize(pixels);
    sized_.push_back({shapedIn, pixels, sized});
    return sized;
}

void CPageFonts::Renew() {
    ++layout_;
    recent_ = {};
    std::erase_if(fonts_,
                  [this](const std::unique_ptr<PageFont>& f) { return f->lastUsed + 1 < layout_; });
    withoutGlyphs_.clear();
}

void CPageFonts::NoteTextWithoutGlyphs(std::string_view text) {
    if (std::find(withoutGlyphs_.begin(), withoutGlyphs_.end(), text) == withoutGlyphs_.end())
        withoutGlyphs_.emplace_back(text);
}

void PrepareFontsOf(const CalendarSettings& s) {
    // In the order the page asks for them, so that each face is made at the size the page's own
    // layout shapes it at (the first it asks for).
    CPageFonts fonts;
    if (s.drawYear)
        fonts.Get(s.yearFont);
    for (const FontSpec* spec : {&s.monthFont, &s.weekdayFont, &s.dateFont})
        fonts.Get(*spec);
    if (s.drawEventList)
        fonts.Get(s.eventListFont);
}
