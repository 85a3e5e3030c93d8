// The name block in the calendar file: absent from a version-8 file, every field kept in
// version 9, damaged entries refused with the entry's tag; and the keys a setting may name.
#include <gtest/gtest.h>

#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/name_block.h"

namespace {

CalendarContent NewCalendar() {
    return CalendarContent{DefaultSettings(), {}, {}};
}

int VersionOf(const std::vector<uint8_t>& b) {
    return b[4] | b[5] << 8;
}

TEST(NameBlockFile, WithoutTextOrPlaceTheFileStaysVersion8ByteForByte) {
    CalendarContent c = NewCalendar();
    const std::vector<uint8_t> plain = WriteCalendarFile(c);
    ASSERT_EQ(VersionOf(plain), 8);
    c.settings.nameBlock.lines[0].text = "株式会社たぶ";
    EXPECT_EQ(VersionOf(WriteCalendarFile(c)), 9);
    c.settings.nameBlock.lines[0].text.clear();
    EXPECT_EQ(WriteCalendarFile(c), plain);
}

TEST(NameBlockFile, EveryFieldRoundTripsAndAPlainFileStartsAfresh) {
    CalendarContent c = NewCalendar();
    NameBlock& b = c.settings.nameBlock;
    b.place = kNameAtMillimetres;
    b.align = kNameAlignRight;
    b.left = 1234;
    b.top = 25000;
    b.width = 9000;
    b.height = 3000;
    b.textColor = 0x203040;
    b.lines[0].text = "株式会社たぶ";
    b.lines[1].text = "東京都千代田区丸の内 1-1-1";
    b.lines[5].text = "https://example.jp/";
    b.lines[1].font.lfHeight = 75;
    b.lines[1].font.SetFaceName("IPAex明朝");
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    ASSERT_EQ(VersionOf(bytes), 9);
    CalendarContent back = NewCalendar();
    std::string error;
    ASSERT_TRUE(ReadCalendarFile(bytes, back, error)) << error;
    EXPECT_EQ(back.settings.nameBlock, b);
    EXPECT_EQ(WriteCalendarFile(back), bytes);

    // Reading a calendar without a block over one with it leaves no line behind.
    ASSERT_TRUE(ReadCalendarFile(WriteCalendarFile(NewCalendar()), back, error)) << error;
    EXPECT_EQ(back.settings.nameBlock, NameBlock{});
}

// A text longer than the reader takes (a name line, the cover's title) is written cut at a
// character, so that the file always opens again.
TEST(NameBlockFile, TextsLongerThanTheReaderTakesAreCutAtACharacter) {
    CalendarContent c = NewCalendar();
    std::string line, title;
    for (int i = 0; i < 2000; ++i)
        line += "名"; // 3 bytes each: 6000
    for (int i = 0; i < 500; ++i)
        title += "表";
    c.settings.nameBlock.lines[1].text = "ab" + line; // 4096 bytes end inside a character
    c.settings.pictures.cover.title = title;
    CalendarContent read = NewCalendar();
    std::string error;
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    ASSERT_TRUE(ReadCalendarFile(bytes, read, error)) << error;
    const std::string& cut = read.settings.nameBlock.lines[1].text;
    EXPECT_EQ(cut.size(), 2u + 1364 * 3);
    EXPECT_TRUE(cut == "ab" + line.substr(0, cut.size() - 2));   // not EQ: no 4 KB dump
    EXPECT_EQ(read.settings.pictures.cover.title.size(), 1023u); // 341 characters
}

TEST(NameBlockFile, OutOfRangeValuesAreBroughtIntoRange) {
    NameBlock b;
    b.place = 9;
    b.align = -1;
    b.height = -5;
    b.lines[2].font.lfHeight = 900000;
    EXPECT_TRUE(NormalizeNameBlock(b));
    EXPECT_EQ(b.place, NameBlock{}.place);
    EXPECT_EQ(b.align, NameBlock{}.align);
    EXPECT_EQ(b.height, 0);
    EXPECT_EQ(b.lines[2].font.lfHeight, kMaxFontHeight);
    EXPECT_FALSE(NormalizeNameBlock(b));
}

TEST(NameBlockFile, DamagedEntriesAreRefusedNamingTheEntry) {
    NameBlock b;
    b.lines[0].text = "たぶ";
    const std::string good = NameBlockPayload(b);
    const size_t firstText = 8 * 4 + 4; // the head, then line 1's length
    struct Case {
        const char* what;
        std::string payload;
    };
    std::string sevenLines = good;
    sevenLines[28] = 7;
    std::string longText = good;
    longText[32] = '\xFF'; // a length far past the payload
    std::string badUtf8 = good;
    badUtf8[firstText] = '\xFF';
    const Case cases[] = {
        {"short head", good.substr(0, 20)},
        {"cut in a line", good.substr(0, good.size() - 3)},
        {"seven lines", sevenLines},
        {"length past the end", longText},
        {"not UTF-8", badUtf8},
        {"trailing byte", good + "x"},
    };
    for (const Case& k : cases) {
        NameBlock read;
        read.lines[3].text = "kept";
        std::string error;
        EXPECT_FALSE(ReadNameBlockPayload(k.payload, read, error)) << k.what;
        EXPECT_NE(error.find("NMBK"), std::string::npos) << k.what << ": " << error;
        EXPECT_EQ(read.lines[3].text, "kept") << k.what; // nothing taken from a bad entry
    }

    // In a file: the whole read fails with the message, as for every other damaged entry.
    CalendarContent c = NewCalendar();
    c.settings.nameBlock = b;
    std::vector<uint8_t> bytes = WriteCalendarFile(c);
    // The entry is the block's last: make it one byte longer, with a byte it cannot hold.
    const size_t at = bytes.size() - good.size() - 4;
    uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i)
        length |= uint32_t{bytes[at + i]} << (8 * i);
    ASSERT_EQ(length, good.size());
    ++length;
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(length >> (8 * i));
    bytes.push_back('x');
    CalendarContent back = NewCalendar();
    std::string error;
    EXPECT_FALSE(ReadCalendarFile(bytes, back, error));
    EXPECT_NE(error.find("NMBK"), std::string::npos) << error;
}

TEST(SettingKeys, NameLinesAndPictureKeys) {
    const struct {
        const char* key;
        SettingKey kind;
        int line;
    } cases[] = {
        {"name.1", SettingKey::kNameLine, 0},     {"name.6", SettingKey::kNameLine, 5},
        {"name.0", SettingKey::kUnknown, 0},      {"name.7", SettingKey::kUnknown, 0},
        {"name.10", SettingKey::kUnknown, 0},     {"name", SettingKey::kUnknown, 0},
        {"logo", SettingKey::kPicture, 0},        {"picture", SettingKey::kPicture, 0},
        {"picture.3", SettingKey::kPicture, 2},   {"picture.x", SettingKey::kUnknown, 0},
        {"picture.12", SettingKey::kPicture, 11}, {"picture.13", SettingKey::kUnknown, 0},
        {"picture.0", SettingKey::kUnknown, 0},   {"picture.", SettingKey::kUnknown, 0},
        {"cover", SettingKey::kPicture, 0},       {"year", SettingKey::kUnknown, 0},
    };
    for (const auto& k : cases) {
        const ParsedSettingKey p = ParseSettingKey(k.key);
        EXPECT_EQ(p.kind, k.kind) << k.key;
        if (k.kind == SettingKey::kNameLine || std::string_view(k.key).size() > 8) {
            EXPECT_EQ(p.line, k.line) << k.key;
        }
    }
}

} // namespace
