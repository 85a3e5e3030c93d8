// The field of one picture file: a path the user types, pastes or picks with "参照...", taken
// over only when it names an image this machine can read.
#pragma once

#include <QString>

#include "document/picture_settings.h"
#include "settings/settings_page.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class CNumberEdit;

struct PictureFieldRow {
    QLineEdit* path;
    QPushButton* browse;
};

// `label` with the path field as its buddy and "参照..." in row `row` of `grid`; the button asks
// for an image file and puts its path in the field.
PictureFieldRow AddPictureRow(QGridLayout* grid, int row, const QString& label, QWidget* owner);

// What the field shows for a source: its path, or the name of a picture that has only its
// embedded bytes.
QString PictureFieldText(const PictureSource& source);

// The field into `source`: unchanged text keeps the source (its embedded bytes too, and a file
// that has gone missing stays named), an empty field clears it, and a new path must name a
// readable image file, else the field is refused with a message saying why.
ExchangeResult ParsePictureField(QLineEdit* edit, PictureSource& source);

// How a picture fills its box: "収め方" (PictureFit order) and the crop's centre across and down
// in percent, in rows `row` to `row + 2` of `grid`; the centre's labels carry the mnemonics the
// owner has free.
struct FramingRows {
    QComboBox* fit;
    CNumberEdit* focusX;
    CNumberEdit* focusY;
};
FramingRows AddFramingRows(QGridLayout* grid, int row, const QString& acrossLabel,
                           const QString& downLabel, QWidget* owner);
void LoadFraming(const FramingRows& rows, const PictureFraming& framing);
// Both centre fields are judged before `framing` takes anything.
ExchangeResult ParseFraming(const FramingRows& rows, PictureFraming& framing);

// The image files the chooser offers (what Qt's image plugins read here).
QString PictureFileFilter();
