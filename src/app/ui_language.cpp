// Choosing and installing the interface language.
#include "app/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "document/core_text.h"

std::optional<UiLanguage> ParseUiLanguage(std::string_view text) {
    if (text == "ja")
        return UiLanguage::kJapanese;
    if (text == "en")
        return UiLanguage::kEnglish;
    return std::nullopt;
}

UiLanguage SystemUiLanguage() {
    const QStringList languages = QLocale::system().uiLanguages();
    const QString first = languages.isEmpty() ? QString() : languages.first();
    return first == QLatin1String("ja") || first.startsWith(QLatin1String("ja-")) ||
                   first.startsWith(QLatin1String("ja_"))
               ? UiLanguage::kJapanese
               : UiLanguage::kEnglish;
}

void InstallUiLanguage(UiLanguage language) {
    QCoreApplication* app = QCoreApplication::instance();
    const QLocale locale = language == UiLanguage::kJapanese
                               ? QLocale(QLocale::Japanese, QLocale::Japan)
                               : QLocale(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(locale);
    if (language == UiLanguage::kEnglish) {
        // The texts are written in Japanese; English is the translation built into the program.
        auto* texts = new QTranslator(app);
        if (texts->load(QStringLiteral(":/i18n/tavucal_en.qm")))
            QCoreApplication::installTranslator(texts);
        // The core's file and system messages come through the same translation.
        SetCoreTranslation([](const char* context, const char* text) {
            return QCoreApplication::translate(context, text).toStdString();
        });
        return; // Qt's own dialogs speak English without a translation
    }
    // Qt's own dialogs (files, printing, fonts, colours) follow when its translations are
    // installed.
    auto* qtTexts = new QTranslator(app);
    if (qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}
