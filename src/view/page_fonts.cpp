// Font creation and face substitution for the page.
#include "view/page_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "page/canvas.h"

namespace {

struct Substitute {
    const char* face;
    const char* family;
};

// The faces calendars are made with on Windows and what stands in for them here.
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS PMincho", "IPAPMincho"},
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QString SubstituteFace(const std::string& face) {
    for (const Substitute& s : kSubstitutes)
        if (face == s.face)
            return QString::fromUtf8(s.family);
    return QString::fromStdString(face);
}

namespace {

// The installed families, asked once per process: each QFontDatabase::hasFamily walks every
// family of the system again, which costs as much as making a font.
bool IsInstalledFamily(const QString& family) {
    static const QSet<QString> installed = [] {
        QSet<QString> set;
        for (const QString& f : QFontDatabase::families())
            set.insert(f.toCaseFolded());
        return set;
    }();
    return installed.contains(family.toCaseFolded());
}

} // namespace

QString DrawnFamily(const std::string& face) {
    QString family = SubstituteFace(face);
    if (family.isEmpty() || IsInstalledFamily(family))
        return family;
    QFont probe;
    probe.setFamilies({family});
    return QFontInfo(probe).family();
}

namespace {

bool LooksSerif(const QString& family) {
    return family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("明朝")) ||
           family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("Times"), Qt::CaseInsensitive);
}

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(std::max(1, pixels));
    return font;
}

double LineOf(const QFont& font) {
    QFontMetricsF m(font);
    return m.ascent() + m.descent();
}

} // namespace

QFont MakePageFont(const FontSpec& spec) {
    // Any face this machine lacks is drawn with what fontconfig picks for it; put in a list
    // with the Japanese fallback below, Qt would take the fallback instead.
    const QString family = DrawnFamily(spec.FaceName());
    QFont font;
    QStringList families;
    if (!family.isEmpty())
        families << family;
    // Glyphs the face lacks come from the IPA fonts rather than from whatever fontconfig finds.
    families << (LooksSerif(family) ? QStringLiteral("IPAMincho") : QStringLiteral("IPAGothic"));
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
    // Outlines scale linearly, so one measurement at the target size gives the em that makes
    // the line that tall: no search over neighbouring sizes, each of which costs a font engine.
    const double atTarget = LineOf(WithPixelSize(font, target));
    const int best = atTarget > 0 ? static_cast<int>(std::lround(static_cast<double>(target) *
                                                                 target / atTarget))
                                  : target;
    return WithPixelSize(font, best);
}

const PageFont& CPageFonts::Get(const FontSpec& spec) {
    for (const auto& f : fonts_)
        if (f->spec == spec)
            return *f;
    auto f = std::make_unique<PageFont>();
    f->spec = spec;
    f->font = MakePageFont(spec);
    f->height = FontCellHeight(spec.lfHeight);
    QFontMetricsF m(f->font);
    const double line = m.ascent() + m.descent();
    f->scale = line > 0 ? f->height / line : 1;
    f->ascent = m.ascent() * f->scale;
    f->averageCharWidth = m.averageCharWidth();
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
