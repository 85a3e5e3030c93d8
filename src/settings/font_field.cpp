#include "settings/font_field.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include "render/japanese_text.h"
#include "render/page_fonts.h"
#include "settings/settings_page.h"
#include "settings/settings_ui.h"

QFont FontSpecToQFont(const FontSpec& spec) {
    QFont font;
    // The chooser lists installed families only: it starts on the one the page draws with,
    // rather than on the application font it would fall back to for a Windows face.
    QString family = DrawnFamily(spec.FaceName());
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPointSizeF(spec.lfHeight > 0 ? spec.lfHeight / 10.0 : 12.0);
    int weight = spec.lfWeight > 0 ? spec.lfWeight : 400;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(spec.lfItalic != 0);
    font.setUnderline(spec.lfUnderline != 0);
    font.setStrikeOut(spec.lfStrikeOut != 0);
    return font;
}

namespace {

bool Slanted(const QString& family, const QString& style) {
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

// The family's own name for the style nearest to a weight and slant, or an empty string when the
// family is not installed. Of two styles alike in weight and slant ("Book" and "Condensed") the
// one of normal width wins.
QString NearestStyle(const QString& family, int weight, bool italic) {
    static const QRegularExpression widthWord(
        QStringLiteral("Condensed|Narrow|Compressed|Expanded|Extended|Wide"),
        QRegularExpression::CaseInsensitiveOption);
    QString best;
    int bestScore = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        int score = std::abs(QFontDatabase::weight(family, style) - weight) * 4;
        if (Slanted(family, style) != italic)
            score += 100000;
        if (style.contains(widthWord))
            score += 1;
        if (best.isEmpty() || score < bestScore) {
            best = style;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

QFont ChooserStartFont(const FontSpec& spec) {
    QFont font = FontSpecToQFont(spec);
    // The chooser finds its starting style by name. Without one it makes the name up from the
    // weight, in the language Qt speaks ("標準"), and, matching none of fontconfig's names, starts
    // on the family's first style.
    const QString family = font.family();
    const QString style = NearestStyle(family, font.weight(), font.italic());
    if (!style.isEmpty()) {
        font.setStyleName(style);
        font.setWeight(static_cast<QFont::Weight>(QFontDatabase::weight(family, style)));
        font.setItalic(Slanted(family, style));
    }
    return font;
}

FontSpec ChosenFontSpec(const FontSpec& base, const QFont& chosen) {
    FontSpec spec = base;
    // What the chooser showed at first and gives back unchanged keeps the stored value, which the
    // chooser may show only approximately (10.5 pt as 11, weight 600 as Bold, weight 0).
    const QFont start = ChooserStartFont(base);
    QString family = chosen.family();
    bool sameFace = family == start.family() || family == QFontInfo(start).family();
    if (!sameFace && !family.isEmpty())
        spec.SetFaceName(family.toStdString());
    const double size = chosen.pointSizeF();
    if (size > 0 && size != start.pointSizeF() && size != start.pointSize())
        spec.lfHeight = static_cast<int32_t>(std::lround(size * 10.0));
    if (!sameFace || chosen.weight() != start.weight() || chosen.italic() != start.italic()) {
        spec.lfWeight = chosen.weight();
        spec.lfItalic = chosen.italic() ? 1 : 0;
    }
    if (chosen.underline() != (base.lfUnderline != 0))
        spec.lfUnderline = chosen.underline() ? 1 : 0;
    if (chosen.strikeOut() != (base.lfStrikeOut != 0))
        spec.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    return spec;
}

QString FontText(const FontSpec& spec) {
    QString text = QString::asprintf("%s %0.1fpt", spec.FaceName().c_str(),
                                     static_cast<double>(static_cast<float>(spec.lfHeight) * 0.1f));
    // A face this machine lacks is drawn with another: say which, by the name users know it by.
    const QString face = QString::fromStdString(spec.FaceName());
    const QString installed = InstalledFamilyName(face);
    const QString drawn = DrawnFamily(spec.FaceName());
    if (!drawn.isEmpty() &&
        drawn.compare(installed.isEmpty() ? face : installed, Qt::CaseInsensitive) != 0)
        text += QCoreApplication::translate("Settings", " (%1で表示)")
                    .arg(LocalizedFamilyName(
                        drawn, QLocale().language() == QLocale::English ? "en" : "ja"));
    return text;
}

void UpdateFontText(QLineEdit* field, const FontSpec& spec) {
    field->setText(FontText(spec));
}

bool ChooseElementFont(CSettingsPage* page, FontSpec& spec) {
    std::optional<QFont> chosen = SettingsUi().ChooseFont(page, ChooserStartFont(spec));
    if (!chosen)
        return false;
    spec = ChosenFontSpec(spec, *chosen);
    page->SetModified();
    return true;
}
