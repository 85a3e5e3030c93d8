// The language the window speaks: Japanese (the source texts) or English (the shipped
// translation). The page's own texts follow the calendar's settings, never this.
#pragma once

#include <optional>
#include <string_view>

#include <QString>

enum class UiLanguage { kJapanese, kEnglish };

// "ja" or "en" (the values of --lang); nullopt for anything else.
std::optional<UiLanguage> ParseUiLanguage(std::string_view text);

// Japanese when the system's first interface language is Japanese (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as the C library reads them), English otherwise, C and POSIX included.
UiLanguage SystemUiLanguage();

// Installs the program's translation for `language` and Qt's own for its dialogs into the running
// application, and makes the language the default locale's, which the lower layers ask
// (QLocale().language()). The translators live as long as the application.
void InstallUiLanguage(UiLanguage language);
