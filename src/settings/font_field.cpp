#include "settings/font_field.h"

#include <algorithm>
#include <cmath>

#include <QFontInfo>
#include <QLineEdit>

#include "settings/settings_page.h"
#include "settings/settings_ui.h"
#include "view/page_fonts.h"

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

FontSpec ChosenFontSpec(const FontSpec& base, const QFont& chosen) {
    FontSpec spec = base;
    QFont initial = FontSpecToQFont(base);
    QString family = chosen.family();
    bool sameFace = family == initial.family() || family == QFontInfo(initial).family();
    if (!sameFace && !family.isEmpty())
        spec.SetFaceName(family.toStdString());
    if (chosen.pointSizeF() > 0)
        spec.lfHeight = static_cast<int32_t>(std::lround(chosen.pointSizeF() * 10.0));
    spec.lfWeight = chosen.weight();
    spec.lfItalic = chosen.italic() ? 1 : 0;
    spec.lfUnderline = chosen.underline() ? 1 : 0;
    spec.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    return spec;
}

QString FontText(const FontSpec& spec) {
    return QString::asprintf("%s %0.1fpt", spec.FaceName().c_str(),
                             static_cast<double>(static_cast<float>(spec.lfHeight) * 0.1f));
}

void UpdateFontText(QLineEdit* field, const FontSpec& spec) {
    field->setText(FontText(spec));
}

bool ChooseElementFont(CSettingsPage* page, FontSpec& spec) {
    std::optional<QFont> chosen = SettingsUi().ChooseFont(page, FontSpecToQFont(spec));
    if (!chosen)
        return false;
    spec = ChosenFontSpec(spec, *chosen);
    page->SetModified();
    return true;
}
