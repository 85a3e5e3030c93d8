// The font field of a page: its text, the font chooser, and FontSpec <-> QFont.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "document/font_spec.h"

class QLineEdit;
class CSettingsPage;

// The font a stored description asks for: face, size (tenths of a point), weight, italic,
// underline, strikeout.
QFont FontSpecToQFont(const FontSpec& spec);
// The same, with the installed style nearest to the stored weight and slant named, so that the
// chooser starts on it.
QFont ChooserStartFont(const FontSpec& spec);
// `base` with what the chooser sets taken from `chosen`; every other LOGFONT field stays. The face
// is replaced only when the user picked another one, so a face not installed here survives.
FontSpec ChosenFontSpec(const FontSpec& base, const QFont& chosen);

// "Face 12.0pt", and the family drawn when it is another: "ＭＳ 明朝 12.0pt (IPA明朝で表示)".
QString FontText(const FontSpec& spec);
void UpdateFontText(QLineEdit* field, const FontSpec& spec);

// Runs the font chooser on `spec`; on confirmation stores the choice, marks `page` modified and
// answers true. A cancelled chooser changes nothing.
bool ChooseElementFont(CSettingsPage* page, FontSpec& spec);
