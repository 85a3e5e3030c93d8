#include "document/name_block.h"

#include <algorithm>

#include "document/almanac_settings.h"
#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/core_text.h"
#include "text/utf8.h"

namespace {

constexpr uint32_t kTag = ExtensionTag("NMBK");
// place, align, left, top, width, height, colour, line count.
constexpr size_t kHeadSize = 8 * 4;
// The longest text a line keeps, in bytes: far more than any printed line holds.
constexpr size_t kMaxLineBytes = 4096;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

bool ClampTo(int32_t& v, int32_t lo, int32_t hi) {
    const int32_t c = std::clamp(v, lo, hi);
    const bool changed = c != v;
    v = c;
    return changed;
}

} // namespace

FontSpec DefaultNameFont(int index) {
    FontSpec f;
    f.lfHeight = index == 0 ? 140 : 90;
    f.lfWeight = index == 0 ? 700 : 400;
    f.SetFaceName("ＭＳ ゴシック");
    return f;
}

bool NameBlock::HasText() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const NameLine& l) { return !l.text.empty(); });
}

bool UsesNameBlock(const NameBlock& b) {
    return !(b == NameBlock{});
}

bool NormalizeNameBlock(NameBlock& b) {
    const NameBlock d;
    bool changed = false;
    if (b.place < 0 || b.place >= kNamePlaceCount) {
        b.place = d.place;
        changed = true;
    }
    if (b.align < kNameAlignLeft || b.align > kNameAlignRight) {
        b.align = d.align;
        changed = true;
    }
    for (int32_t* v : {&b.left, &b.top, &b.width, &b.height})
        changed |= ClampTo(*v, 0, kMaxPageLength);
    if ((b.textColor & 0xFF000000) != 0) {
        b.textColor &= 0xFFFFFF;
        changed = true;
    }
    for (NameLine& l : b.lines)
        changed |= ClampTo(l.font.lfHeight, -kMaxFontHeight, kMaxFontHeight);
    return changed;
}

bool IsNameBlockExtension(uint32_t tag) {
    return tag == kTag;
}

uint32_t NameBlockTag() {
    return kTag;
}

std::string NameBlockPayload(const NameBlock& b) {
    if (!UsesNameBlock(b))
        return {};
    std::string p;
    for (int32_t v : {b.place, b.align, b.left, b.top, b.width, b.height})
        PutU32(p, static_cast<uint32_t>(v));
    PutU32(p, b.textColor);
    PutU32(p, kNameLineCount);
    for (const NameLine& l : b.lines) {
        const std::string font = FontPayload(l.font);
        // Never more than the reader takes: a file written here always opens again.
        const std::string_view text = Utf8Prefix(l.text, kMaxLineBytes);
        PutU32(p, static_cast<uint32_t>(text.size()));
        p += text;
        PutU32(p, static_cast<uint32_t>(font.size()));
        p += font;
    }
    return p;
}

bool ReadNameBlockPayload(const std::string& payload, NameBlock& b, std::string& error) {
    const std::string tag = ExtensionTagName(kTag);
    auto fail = [&](const char* what) {
        error = FormatCoreText(
            CoreText("Reader", "拡張ブロックの項目 %1 (名入れ欄) が壊れています: %2"),
            {tag, CoreText("Reader", what)});
        return false;
    };
    const std::string_view in = payload;
    if (in.size() < kHeadSize)
        return fail(CORE_TEXT_NOOP("Reader", "短すぎます"));
    NameBlock read;
    int32_t* heads[] = {&read.place, &read.align, &read.left, &read.top, &read.width, &read.height};
    for (size_t i = 0; i < 6; ++i)
        *heads[i] = static_cast<int32_t>(GetU32(in, 4 * i));
    read.textColor = GetU32(in, 24);
    const uint32_t count = GetU32(in, 28);
    if (count > kNameLineCount)
        return fail(CORE_TEXT_NOOP("Reader", "行が 6 行を超えています"));
    size_t at = kHeadSize;
    // A length is checked against what is left before anything is taken.
    auto take = [&](size_t limit, std::string& out) {
        if (in.size() - at < 4)
            return false;
        const uint32_t n = GetU32(in, at);
        at += 4;
        if (n > limit || in.size() - at < n)
            return false;
        out.assign(in.substr(at, n));
        at += n;
        return true;
    };
    for (uint32_t i = 0; i < count; ++i) {
        NameLine& line = read.lines[i];
        std::string font;
        if (!take(kMaxLineBytes, line.text) || !take(kFontNumbers + 256, font) ||
            font.size() < kFontNumbers)
            return fail(CORE_TEXT_NOOP("Reader", "行の長さが合いません"));
        if (!IsValidUtf8(line.text))
            return fail(CORE_TEXT_NOOP("Reader", "行が UTF-8 の文字列になっていません"));
        line.font = FontOfPayload(font);
    }
    if (at != in.size())
        return fail(CORE_TEXT_NOOP("Reader", "余分なバイトがあります"));
    b = std::move(read);
    return true;
}

ParsedSettingKey ParseSettingKey(std::string_view key) {
    if (key.size() == 6 && key.substr(0, 5) == "name." && key[5] >= '1' &&
        key[5] < '1' + kNameLineCount)
        return {SettingKey::kNameLine, key[5] - '1'};
    if (key == "logo")
        return {SettingKey::kPicture, 0, PictureOverride::kLogoPicture};
    if (key == "cover")
        return {SettingKey::kPicture, 0, PictureOverride::kCoverPicture};
    if (key == "picture")
        return {SettingKey::kPicture, 0, PictureOverride::kAllPages};
    if (key.size() > 8 && key.size() <= 10 && key.substr(0, 8) == "picture." && key[8] != '0' &&
        key.find_first_not_of("0123456789", 8) == std::string_view::npos) {
        int page = 0;
        for (const char c : key.substr(8))
            page = page * 10 + (c - '0');
        if (page <= kMaxPageCount)
            return {SettingKey::kPicture, page - 1, PictureOverride::kOnePage};
    }
    return {};
}

void ApplyNameLines(NameBlock& b, const std::vector<std::pair<int, std::string>>& lines) {
    for (const auto& [line, text] : lines)
        if (line >= 0 && line < kNameLineCount)
            b.lines[static_cast<size_t>(line)].text = text;
}
