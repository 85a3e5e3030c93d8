#include "document/almanac_settings.h"

#include <algorithm>

#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/core_text.h"

namespace {

constexpr uint32_t kTagDraw = ExtensionTag("KYDR");
constexpr uint32_t kTagColor = ExtensionTag("KYCL");
constexpr uint32_t kTagPosition = ExtensionTag("KYPS");
constexpr uint32_t kTagNotes = ExtensionTag("KYNT");
constexpr uint32_t kTagLunarForm = ExtensionTag("KYLF");
constexpr uint32_t kTagList = ExtensionTag("KYLS");
constexpr uint32_t kTagYear = ExtensionTag("KYYR");
constexpr uint32_t kTagFont = ExtensionTag("KYFN"); // the record's numbers, then the UTF-8 face

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

std::string FontPayload(const FontSpec& f) {
    std::string out;
    for (int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight})
        PutU32(out, static_cast<uint32_t>(v));
    for (uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                      f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily})
        out.push_back(static_cast<char>(v));
    out += f.FaceName();
    return out;
}

FontSpec FontOfPayload(const std::string& p) {
    FontSpec f;
    int32_t* numbers[] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight};
    for (size_t i = 0; i < 5; ++i)
        *numbers[i] = static_cast<int32_t>(GetU32(p, 4 * i));
    uint8_t* bytes[] = {&f.lfItalic,       &f.lfUnderline,     &f.lfStrikeOut, &f.lfCharSet,
                        &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    for (size_t i = 0; i < 8; ++i)
        *bytes[i] = static_cast<uint8_t>(p[20 + i]);
    f.SetFaceName(p.substr(kFontNumbers));
    return f;
}

namespace {

struct IntField {
    uint32_t tag;
    int32_t AlmanacSettings::*field;
};
constexpr IntField kIntFields[] = {
    {kTagDraw, &AlmanacSettings::draw},           {kTagPosition, &AlmanacSettings::position},
    {kTagNotes, &AlmanacSettings::notes},         {kTagLunarForm, &AlmanacSettings::lunarDateForm},
    {kTagList, &AlmanacSettings::listSolarTerms}, {kTagYear, &AlmanacSettings::yearSexagenary},
};

bool Flag(int32_t& v) {
    if (v == 0 || v == 1)
        return false;
    v = 1;
    return true;
}

} // namespace

FontSpec DefaultAlmanacFont() {
    FontSpec f;
    f.lfHeight = 80;
    f.SetFaceName("ＭＳ ゴシック");
    return f;
}

bool UsesAlmanacSettings(const AlmanacSettings& a) {
    return !(a == AlmanacSettings{});
}

bool NormalizeAlmanacSettings(AlmanacSettings& a) {
    const AlmanacSettings d;
    // Every flag is normalized, whichever changes.
    bool changed = Flag(a.draw);
    changed = Flag(a.listSolarTerms) || changed;
    changed = Flag(a.yearSexagenary) || changed;
    if (a.position < 0 || a.position >= kTextPositionCount) {
        a.position = d.position;
        changed = true;
    }
    if ((a.notes & ~kAllAlmanacNotes) != 0) {
        a.notes &= kAllAlmanacNotes;
        changed = true;
    }
    if (a.lunarDateForm < 0 || a.lunarDateForm >= kLunarDateFormCount) {
        a.lunarDateForm = 0;
        changed = true;
    }
    const int32_t h = std::clamp(a.font.lfHeight, -kMaxFontHeight, kMaxFontHeight);
    changed |= h != a.font.lfHeight;
    a.font.lfHeight = h;
    if ((a.textColor & 0xFF000000) != 0) {
        a.textColor &= 0xFFFFFF;
        changed = true;
    }
    return changed;
}

void AppendAlmanacExtensions(const AlmanacSettings& a, std::vector<ExtensionEntry>& entries) {
    const AlmanacSettings d;
    for (const IntField& f : kIntFields) {
        if (a.*f.field == d.*f.field)
            continue;
        std::string p;
        PutU32(p, static_cast<uint32_t>(a.*f.field));
        entries.push_back({f.tag, p});
    }
    if (a.textColor != d.textColor) {
        std::string p;
        PutU32(p, a.textColor);
        entries.push_back({kTagColor, p});
    }
    if (!(a.font == d.font))
        entries.push_back({kTagFont, FontPayload(a.font)});
}

bool IsAlmanacExtension(uint32_t tag) {
    return tag == kTagFont || tag == kTagColor ||
           std::any_of(std::begin(kIntFields), std::end(kIntFields),
                       [tag](const IntField& f) { return f.tag == tag; });
}

bool ReadAlmanacExtension(uint32_t tag, const std::string& payload, AlmanacSettings& a,
                          std::string& error) {
    auto wrongLength = [&](const char* expected) {
        error = FormatCoreText(
            CoreText("Reader", "拡張ブロックの項目 %1 の長さが %2 バイトです (%3 のはずです)"),
            {ExtensionTagName(tag), std::to_string(payload.size()), CoreText("Reader", expected)});
        return true;
    };
    if (tag == kTagFont) {
        if (payload.size() < kFontNumbers || payload.size() > kFontNumbers + 256)
            return wrongLength(CORE_TEXT_NOOP("Reader", "28 から 284 バイト"));
        a.font = FontOfPayload(payload);
        return true;
    }
    if (tag == kTagColor) {
        if (payload.size() != 4)
            return wrongLength(CORE_TEXT_NOOP("Reader", "4 バイト"));
        a.textColor = GetU32(payload, 0);
        return true;
    }
    for (const IntField& f : kIntFields) {
        if (f.tag != tag)
            continue;
        if (payload.size() != 4)
            return wrongLength(CORE_TEXT_NOOP("Reader", "4 バイト"));
        a.*f.field = static_cast<int32_t>(GetU32(payload, 0));
        return true;
    }
    return false;
}
