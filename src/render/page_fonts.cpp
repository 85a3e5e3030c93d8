// Font creation and face substitution for the page.
#include "render/page_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "document/atomic_file.h"
#include "document/calendar_settings.h"
#include "page/canvas.h"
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

double LineOf(const QFont& font) {
    QFontMetricsF m(font);
    return m.ascent() + m.descent();
}

} // namespace

namespace {

// What the line of a face and style came to per pixel of size in earlier layouts (and, with a
// file, earlier runs): a guess of the size a face is drawn at, so that the first engine made for
// it is the one the page draws with. A guess is only a guess: the line is then measured on that
// engine, exactly, and a wrong guess costs an engine, never a size.
class FaceRatios {
public:
    static FaceRatios& Instance() {
        static FaceRatios ratios;
        return ratios;
    }

    void UseFile(const QString& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        file_ = path;
        loaded_ = false;
        ratios_.clear();
        settled_.clear();
    }

    std::optional<double> Find(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        Load();
        if (auto it = ratios_.find(key); it != ratios_.end())
            return it->second;
        return std::nullopt;
    }

    // What the first engine of a face showed in this run. Only the first one counts: the
    // others reuse the engines the run has made, whatever their guess. The file is written only
    // when the guess was missing or wrong, so a run whose guesses were right writes nothing.
    void Settle(const std::string& key, double ratio, bool guessWasRight) {
        std::lock_guard<std::mutex> lock(mutex_);
        Load();
        if (!settled_.insert(key).second)
            return;
        auto [it, added] = ratios_.try_emplace(key, ratio);
        if (!added && (guessWasRight || it->second == ratio))
            return;
        it->second = ratio;
        Save();
    }

private:
    // Lines of "ratio TAB key", the key's own line breaks written as \n.
    void Load() {
        if (loaded_ || file_.isEmpty())
            return;
        loaded_ = true;
        QFile in(file_);
        if (!in.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : in.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            bool ok = false;
            const double ratio = line.left(tab).toDouble(&ok);
            if (tab > 0 && ok && ratio > 0)
                ratios_.emplace(QByteArray(line.mid(tab + 1)).replace("\\n", "\n").toStdString(),
                                ratio);
        }
    }

    // Written whole beside the file and renamed over it, as every file: a reader never sees
    // half of it. A cache that cannot be written is simply not kept.
    void Save() {
        if (file_.isEmpty())
            return;
        QByteArray text;
        for (const auto& [key, ratio] : ratios_)
            text += QByteArray::number(ratio, 'g', 17) + '\t' +
                    QByteArray::fromStdString(key).replace("\n", "\\n") + '\n';
        QDir().mkpath(QFileInfo(file_).absolutePath());
        std::string error;
        WriteFileAtomically(
            QStringToPath(file_),
            {reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size())},
            error);
    }

    std::mutex mutex_;
    QString file_;
    bool loaded_ = false;
    std::unordered_map<std::string, double> ratios_;
    std::unordered_set<std::string> settled_;
};

} // namespace

void KeepFaceLinesIn(const QString& file) {
    FaceRatios::Instance().UseFile(file);
}

double CFaceLines::LineAt(const QFont& font, int pixels) {
    // The face and style, whatever the size: the families (the first installed one is the face)
    // and the rest of the description at one size.
    const std::string key =
        (font.families().join(QLatin1Char('\n')) + QLatin1Char('\n') + WithPixelSize(font, 1).key())
            .toStdString();
    const auto lineOf = [pixels](QRawFont copy) {
        copy.setPixelSize(pixels);
        return copy.ascent() + copy.descent();
    };
    if (auto it = faces_.find(key); it != faces_.end())
        return lineOf(it->second);
    // The first engine of this face: at the size the page will draw with, if the face was seen
    // before; else at `pixels` itself.
    FaceRatios& ratios = FaceRatios::Instance();
    const std::optional<double> ratio = ratios.Find(key);
    const int first = ratio ? std::max(1, static_cast<int>(std::lround(pixels / *ratio))) : pixels;
    QRawFont face = QRawFont::fromFont(WithPixelSize(font, first));
    if (!face.isValid())
        return LineOf(WithPixelSize(font, pixels));
    const double line = lineOf(face);
    faces_.emplace(key, std::move(face));
    if (line > 0) // right when the first engine is the one the page draws with
        ratios.Settle(key, line / pixels,
                      ratio && first == std::lround(static_cast<double>(pixels) * pixels / line));
    return line;
}

QFont MakePageFont(const FontSpec& spec, CFaceLines* faces) {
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
    // Outlines scale linearly, so one measurement at the target size gives the em that makes
    // the line that tall: no search over neighbouring sizes, each of which costs a font engine.
    const double atTarget =
        faces ? faces->LineAt(font, target) : LineOf(WithPixelSize(font, target));
    const int best =
        atTarget > 0
            ? static_cast<int>(std::lround(static_cast<double>(target) * target / atTarget))
            : target;
    return WithPixelSize(font, best);
}

const PageFont& CPageFonts::Get(const FontSpec& spec) {
    for (const auto& f : fonts_)
        if (f->spec == spec)
            return *f;
    auto f = std::make_unique<PageFont>();
    f->spec = spec;
    f->font = MakePageFont(spec, &faces_);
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

void PrepareFontsOf(const CalendarSettings& s) {
    CPageFonts fonts;
    for (const FontSpec* spec : {&s.monthFont, &s.weekdayFont, &s.dateFont})
        fonts.Get(*spec);
    if (s.drawYear)
        fonts.Get(s.yearFont);
    if (s.drawEventList)
        fonts.Get(s.eventListFont);
}
