// The core's user texts and their one translation hook.
#include "document/core_text.h"

#include <vector>

namespace {

CoreTranslation& Installed() {
    static CoreTranslation translation;
    return translation;
}

} // namespace

void SetCoreTranslation(CoreTranslation translation) {
    Installed() = std::move(translation);
}

std::string CoreText(const char* context, const char* text) {
    return Installed() ? Installed()(context, text) : std::string(text);
}

std::string FormatCoreText(const std::string& pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<size_t>(next - '1') < values.size()) {
            out += values[static_cast<size_t>(next - '1')];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
