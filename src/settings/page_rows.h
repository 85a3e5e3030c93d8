// Rows that several settings pages share: a text element's head rows, the font row and a
// labelled decimal field.
#pragma once

#include <QString>
#include <functional>

#include "document/calendar_settings.h"
#include "document/font_spec.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class CColorSwatch;
class CNumberEdit;
class CSettingsPage;

struct FontRow {
    QLineEdit* field;
    QPushButton* button;
};

// Where the font a row edits lives when its button is pressed (the page may be bound to the
// sheet's settings after the row was made).
using FontOf = std::function<FontSpec&()>;

// "フォント", the read-only font field (not a tab stop) and "選択(&F)...", added to `layout`. The
// button runs the font chooser on `font()` and shows a confirmed choice.
FontRow AddFontRow(QBoxLayout* layout, CSettingsPage* page, FontOf font);

struct ColorRow {
    CColorSwatch* swatch;
    QPushButton* button;
};

// A swatch named `name` and the button "`buttonText`" that asks for a colour (SettingsUi) with
// `color()` as the start; a confirmed choice goes into `color()`, shows in the swatch and marks
// the page modified.
using ColorOf = std::function<COLORREF&()>;
ColorRow AddColorRow(QBoxLayout* layout, CSettingsPage* page, const QString& name,
                     const QString& buttonText, ColorOf color);

struct ElementRows {
    QCheckBox* draw;
    FontRow font;
    QCheckBox* border;
    QCheckBox* fill;
};

// The head of every text element's page, in tab order: the draw check box (`drawText`), the font
// row, "境界線を描画する(&B)" and "背景色で塗りつぶす(&L)".
ElementRows AddElementRows(QBoxLayout* layout, CSettingsPage* page, const QString& drawText,
                           FontOf font);

// "描画位置(&P)": the nine positions of a text (TextPosition order) as radio buttons in a 3 x 3
// grid, added to `layout`; the buttons' ids are the positions.
QButtonGroup* AddPositionBox(QBoxLayout* layout, QWidget* owner);

// `label` with a decimal field as its buddy in row `row` of `grid`, followed by "mm" when `mm`.
CNumberEdit* AddDecimalRow(QGridLayout* grid, int row, const QString& label, bool mm,
                           QWidget* owner);
