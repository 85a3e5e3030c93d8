#include "settings/settings_ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>

#include "settings/picture_field.h"

namespace {

class QtSettingsUi : public ISettingsUi {
public:
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override {
        bool ok = false;
        // Only scalable faces: the page is printed at any size.
        QFont chosen =
            QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::ScalableFonts);
        if (!ok)
            return std::nullopt;
        return chosen;
    }
    std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override {
        QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }
    QString ChooseImageFile(QWidget* parent, const QString& caption,
                            const QString& start) override {
        return QFileDialog::getOpenFileName(parent, caption, start, PictureFileFilter());
    }
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) override {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    }
    void Beep() override { QApplication::beep(); }
};

QtSettingsUi qtUi;
ISettingsUi* current = &qtUi;

} // namespace

ISettingsUi& SettingsUi() {
    return *current;
}

void SetSettingsUi(ISettingsUi* ui) {
    current = ui ? ui : &qtUi;
}

QString PromptNotANumber() {
    return QCoreApplication::translate("Settings", "数値を入力してください。");
}

QString PromptNotAnInteger() {
    return QCoreApplication::translate("Settings", "整数を入力してください。");
}

QString PromptIntegerRange(int low, int high) {
    return QCoreApplication::translate("Settings", "%1 から %2 までの整数を入力してください。")
        .arg(low)
        .arg(high);
}
