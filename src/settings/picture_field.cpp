/*
 * Turns picture sources and framing into field contents and back. PictureFieldText and
 * ParsePictureField depend on each other: the parser knows an untouched field by comparing it with
 * the text for the source passed in, so callers must pass the source whose text was loaded.
 * LoadFraming and ParseFraming convert between the stored crop centre and percent. The parsers
 * return an empty result on success, otherwise a failure that carries the field and the message.
 */
#include "settings/picture_field.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "settings/ime_edit.h"
#include "settings/page_rows.h"
#include "settings/settings_ui.h"

PictureFieldRow AddPictureRow(QGridLayout* grid, int row, const QString& label, QWidget* owner) {
    auto* text = new QLabel(label, owner);
    auto* edit = new CImeEdit(1, owner); // a path: the input method off
    text->setBuddy(edit);
    // The row's label has the mnemonic: a page with several rows offers no clashing one.
    auto* browse = new QPushButton(QCoreApplication::translate("Settings", "参照..."), owner);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    // Only fills in the text; whether the file is a readable image is judged later, in
    // ParsePictureField. An empty answer leaves the field as it was.
    QObject::connect(browse, &QPushButton::clicked, owner, [owner, edit] {
        const QString chosen = SettingsUi().ChooseImageFile(
            owner, QCoreApplication::translate("Settings", "写真を選ぶ"), edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen); // a change the user made: the page is marked
    });
    return {edit, browse};
}

QString PictureFieldText(const PictureSource& source) {
    if (!source.absolutePath.empty())
        return QString::fromStdString(source.absolutePath);
    if (!source.relativePath.empty())
        return QString::fromStdString(source.relativePath);
    return QString::fromStdString(source.DisplayName());
}

ExchangeResult ParsePictureField(QLineEdit* edit, PictureSource& source) {
    const QString text = edit->text().trimmed();
    // This comparison has to precede the file tests, because the text may be a mere display name,
    // which isFile would refuse.
    if (text == PictureFieldText(source))
        return std::nullopt;
    if (text.isEmpty()) {
        source = {};
        return std::nullopt;
    }
    const QFileInfo info(text);
    // False for a folder as well as for a missing path, so both get the same message.
    if (!info.isFile())
        return ExchangeFailure{
            edit, QCoreApplication::translate("Settings", "写真のファイル「%1」が見つかりません。")
                      .arg(text)};
    // canRead is a quick test that does not decode the whole picture; a file with damaged image
    // data may still pass.
    QImageReader reader(text);
    if (!reader.canRead())
        return ExchangeFailure{
            edit, QCoreApplication::translate("Settings", "「%1」は読める画像ではありません (%2)。")
                      .arg(info.fileName(), reader.errorString())};
    // Assigned only after both tests, so a refused path leaves the caller's source unchanged.
    source = PictureSourceOfFile(text.toStdString());
    return std::nullopt;
}

namespace {

float FocusPercent(int32_t focus) {
    return static_cast<float>(focus) * 100.0f / kFocusScale;
}

// Clamped while still a double, so that a huge percentage cannot overflow the cast. 50 gives half
// of kFocusScale, 120 gives kFocusScale and -5 gives 0.
int32_t FocusOfPercent(float percent) {
    const double v = std::round(static_cast<double>(percent) * kFocusScale / 100.0);
    return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(kFocusScale)));
}

} // namespace

FramingRows AddFramingRows(QGridLayout* grid, int row, const QString& acrossLabel,
                           const QString& downLabel, QWidget* owner) {
    auto* label = new QLabel(QCoreApplication::translate("Settings", "収め方(&T)"), owner);
    auto* fit = new QComboBox(owner);
    // The index of an item is the value stored in `framing.fit`, so reordering the items would
    // change the meaning of saved settings.
    fit->addItems({QCoreApplication::translate("Settings", "切り抜いて埋める"),
                   QCoreApplication::translate("Settings", "全体を収める"),
                   QCoreApplication::translate("Settings", "引き伸ばす")});
    label->setBuddy(fit);
    grid->addWidget(label, row, 0);
    grid->addWidget(fit, row, 1);
    // Braced initialisers are evaluated from left to right, so the across field is created, and
    // reached by Tab, before the down field.
    return {fit, AddDecimalRow(grid, row + 1, acrossLabel, false, owner),
            AddDecimalRow(grid, row + 2, downLabel, false, owner)};
}

void LoadFraming(const FramingRows& rows, const PictureFraming& framing) {
    rows.fit->setCurrentIndex(framing.fit);
    rows.focusX->setText(FormatFloat(FocusPercent(framing.focusX)));
    rows.focusY->setText(FormatFloat(FocusPercent(framing.focusY)));
}

ExchangeResult ParseFraming(const FramingRows& rows, PictureFraming& framing) {
    float x = 0, y = 0;
    if (ExchangeResult failed = ParseFloatField(rows.focusX, x))
        return failed;
    if (ExchangeResult failed = ParseFloatField(rows.focusY, y))
        return failed;
    framing.fit = ComboIndex(rows.fit, framing.fit);
    framing.focusX = FocusOfPercent(x);
    framing.focusY = FocusOfPercent(y);
    return std::nullopt;
}

QString PictureFileFilter() {
    QStringList patterns;
    // Each format becomes a wildcard: png and jpg end up as "(*.png *.jpg)", the form Qt's file
    // dialogs expect.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QCoreApplication::translate("Settings", "画像 (%1)").arg(patterns.join(' '));
}
