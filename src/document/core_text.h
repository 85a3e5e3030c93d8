// The texts of the core that reach the user (file and system errors). They are written in
// Japanese; the window installs a translation of them when it speaks another language. Without
// one, as on the command line, they stay Japanese.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

// Marks a text for the translation where it is only named, not yet shown.
#define CORE_TEXT_NOOP(context, text) text

using CoreTranslation = std::function<std::string(const char* context, const char* text)>;
// Set once at start, before any text is asked for; empty: the texts as written.
void SetCoreTranslation(CoreTranslation translation);

// `text` in the language installed. Translation tools find the calls by this name.
std::string CoreText(const char* context, const char* text);

// `pattern` with %1, %2, ... replaced by `args` in order.
std::string FormatCoreText(const std::string& pattern, std::initializer_list<std::string> args);
