#include "settings/picture_field.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/ime_edit.h"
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
    if (text == PictureFieldText(source))
        return std::nullopt;
    if (text.isEmpty()) {
        source = {};
        return std::nullopt;
    }
    const QFileInfo info(text);
    if (!info.isFile())
        return ExchangeFailure{
            edit, QCoreApplication::translate("Settings", "写真のファイル「%1」が見つかりません。")
                      .arg(text)};
    QImageReader reader(text);
    if (!reader.canRead())
        return ExchangeFailure{
            edit, QCoreApplication::translate("Settings", "「%1」は読める画像ではありません (%2)。")
                      .arg(info.fileName(), reader.errorString())};
    source = PictureSourceOfFile(text.toStdString());
    return std::nullopt;
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QCoreApplication::translate("Settings", "画像 (%1)").arg(patterns.join(' '));
}
