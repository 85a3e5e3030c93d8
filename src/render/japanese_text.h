// Japanese text under any locale: the language text is shaped and matched in, the best installed
// Japanese families, and what fontconfig draws for a face this machine lacks.
#pragma once

#include <QString>

// Makes every text of the process, on the page and in the interface, Japanese text: fontconfig's
// default language becomes "ja" (its fallbacks prefer Japanese fonts) and HarfBuzz shapes with no
// other language's glyph forms (under zh_CN the Noto CJK faces would otherwise swap in the
// Simplified Chinese forms). Call first thing in main, before any Qt application object exists.
void PrepareJapaneseText();

// Reads the system's fonts into Qt's font database (fontconfig's configuration with them), which
// the first font of a process needs; a command can do it while it waits for something else.
// Needs a GUI application.
void LoadFontDatabase();

// The name Qt lists an installed family under. Qt lists each font by one of its names, in
// fontconfig's default language ("IPA明朝" where that is Japanese, "IPAMincho" elsewhere), and
// finds it by any; this is the listed one, for lists and comparisons. Empty when no installed
// font has the name.
QString InstalledFamilyName(const QString& family);
bool IsInstalledFamily(const QString& family);

enum class JapaneseStyle { kGothic, kPGothic, kMincho, kPMincho };

// The best installed family for Japanese text of that style, as Qt lists it: Noto Sans / Serif
// CJK JP when installed, else the IPA font of that style (fixed or proportional), else
// fontconfig's best match for sans-serif or serif with lang=ja. Empty when no installed font
// covers Japanese.
QString BestJapaneseFamily(JapaneseStyle style);

// The installed family fontconfig draws `face` with (for a Windows face its metric-compatible
// alias: "Times New Roman" -> "Liberation Serif"), as Qt names it; empty when fontconfig's
// answer is no family Qt knows.
QString FontconfigFamilyFor(const QString& face);

// The family's name in `lang` ("ja": "IPA明朝" for IPAMincho) when the font has one, else the
// family as given.
QString LocalizedFamilyName(const QString& family, const char* lang);

// The text as the page draws it: each CJK radical, kanbun or stroke form that stands for one
// ideograph (its decomposition) is that ideograph. The faces draw both with one glyph, and the
// program's character table leaves the forms out (src/cli/char_map_table.cpp), so that a PDF's
// text reads as the ideographs: "成人の日" typed with the radical ⼈ is found as 成人の日.
QString DrawnText(const QString& text);
