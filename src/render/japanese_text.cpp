// Japanese glyph forms and fonts, through fontconfig and HarfBuzz, whatever the locale.
#include "render/japanese_text.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "text/ideograph_forms.h"

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// fontconfig's best font for a pattern such as "serif:lang=ja", after its configuration (aliases,
// the default language) is applied.
Pattern Match(const QByteArray& pattern) {
    Pattern p(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.constData())),
              &FcPatternDestroy);
    if (!p)
        return {nullptr, &FcPatternDestroy};
    FcConfigSubstitute(nullptr, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    FcResult result = FcResultNoMatch;
    return {FcFontMatch(nullptr, p.get(), &result), &FcPatternDestroy};
}

bool CoversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// The families Qt lists, by their case-folded names; read once per process. The one list of
// families of the program: every question of what is installed starts here.
const QHash<QString, QString>& ListedFamilies() {
    static const QHash<QString, QString> listed = [] {
        QHash<QString, QString> names;
        for (const QString& f : QFontDatabase::families())
            names.insert(f.toCaseFolded(), f);
        return names;
    }();
    return listed;
}

bool QtListsFamily(const QString& family) {
    return ListedFamilies().contains(family.toCaseFolded());
}

// Of a font's family names (English, Japanese, ...) the one Qt lists it under.
QString QtFamilyOf(FcPattern* font) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const QString family = QString::fromUtf8(reinterpret_cast<const char*>(name));
        if (QtListsFamily(family))
            return family;
    }
    return {};
}

QByteArray Escaped(const QString& family) {
    // fontconfig's name syntax gives '-', ':' and ',' a meaning of their own.
    QByteArray out;
    for (char c : family.toUtf8()) {
        if (c == '-' || c == ':' || c == ',' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

void LoadFontDatabase() {
    ListedFamilies();
}

QString InstalledFamilyName(const QString& family) {
    // Asked once per family: each QFontDatabase::hasFamily walks every family of the system
    // again, which costs as much as making a font.
    static std::mutex mutex;
    static QHash<QString, QString> known;
    const QHash<QString, QString>& listed = ListedFamilies();
    const QString key = family.toCaseFolded();
    if (auto it = listed.find(key); it != listed.end())
        return *it;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = known.find(key); it != known.end())
        return *it;
    // Listed under another of its names: ask fontconfig for the fonts with this one.
    QString name;
    Pattern p(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(p.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> what(
        FcObjectSetBuild(FC_FAMILY, nullptr), &FcObjectSetDestroy);
    if (FcFontSet* fonts = FcFontList(nullptr, p.get(), what.get())) {
        for (int i = 0; i < fonts->nfont && name.isEmpty(); ++i)
            name = QtFamilyOf(fonts->fonts[i]);
        FcFontSetDestroy(fonts);
    }
    known.insert(key, name);
    return name;
}

bool IsInstalledFamily(const QString& family) {
    return !InstalledFamilyName(family).isEmpty();
}

void PrepareJapaneseText() {
    // fontconfig reads FC_LANG once, when it first needs the default language.
    setenv("FC_LANG", "ja", 1);
    // HarfBuzz takes its default language from LC_CTYPE on first use and keeps it; Qt shapes all
    // text with that default. Ask it now under a Japanese (or the neutral C) locale, so that no
    // locale's `locl` forms replace the Japanese ones; then the user's locale comes back.
    using LanguageOf = const void* (*)();
    auto language = reinterpret_cast<LanguageOf>(dlsym(RTLD_DEFAULT, "hb_language_get_default"));
    if (!language)
        return;
    const char* current = setlocale(LC_CTYPE, nullptr);
    const std::string saved = current ? current : "C";
    if (!setlocale(LC_CTYPE, "ja_JP.UTF-8") && !setlocale(LC_CTYPE, "ja_JP.utf8"))
        setlocale(LC_CTYPE, "C");
    language();
    setlocale(LC_CTYPE, saved.c_str());
}

QString BestJapaneseFamily(JapaneseStyle style) {
    const bool serif = style == JapaneseStyle::kMincho || style == JapaneseStyle::kPMincho;
    const char* noto = serif ? "Noto Serif CJK JP" : "Noto Sans CJK JP";
    static const char* const kIpa[] = {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"};
    for (const char* family : {noto, kIpa[static_cast<int>(style)]})
        if (QString name = InstalledFamilyName(QString::fromLatin1(family)); !name.isEmpty())
            return name;
    Pattern best = Match(serif ? "serif:lang=ja" : "sans\\-serif:lang=ja");
    return best && CoversJapanese(best.get()) ? QtFamilyOf(best.get()) : QString();
}

QString FontconfigFamilyFor(const QString& face) {
    Pattern best = Match(Escaped(face));
    return best ? QtFamilyOf(best.get()) : QString();
}

QString LocalizedFamilyName(const QString& family, const char* lang) {
    Pattern best = Match(Escaped(family));
    if (!best)
        return family;
    // The match is this family only if one of its names is the one asked for.
    FcChar8* name = nullptr;
    QString localized;
    bool same = false;
    for (int i = 0; FcPatternGetString(best.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const QString n = QString::fromUtf8(reinterpret_cast<const char*>(name));
        same = same || n.compare(family, Qt::CaseInsensitive) == 0;
        FcChar8* nameLang = nullptr;
        if (localized.isEmpty() &&
            FcPatternGetString(best.get(), FC_FAMILYLANG, i, &nameLang) == FcResultMatch &&
            qstrcmp(reinterpret_cast<const char*>(nameLang), lang) == 0)
            localized = n;
    }
    return same && !localized.isEmpty() ? localized : family;
}

QString DrawnText(const QString& text) {
    QString drawn;
    bool changed = false;
    for (const char32_t code : text.toUcs4()) {
        if (IsSharedIdeographForm(code)) {
            const QString ideograph = QChar::decomposition(code);
            if (ideograph.size() == 1 ||
                (ideograph.size() == 2 && ideograph.at(0).isHighSurrogate())) {
                drawn += ideograph;
                changed = true;
                continue;
            }
        }
        drawn += QString::fromUcs4(&code, 1);
    }
    return changed ? drawn : text;
}
