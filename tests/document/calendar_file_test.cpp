// Reading every version of the calendar file, writing version 8, and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "document/byte_reader.h"
#include "document/calendar_file.h"
#include "document/calendar_fixture.h"
#include "text/date_text.h"

using fixture::Day;
using fixture::OldFile;
using fixture::Sorted;

namespace {

// What the document held before the file was opened: differs from the file in every field.
CalendarContent Before() {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.eventListTextColor = 0x445566;
    c.settings.eventListBackColor = 0x778899;
    c.settings.startDate = 1234567890;
    c.events.Insert(Day(1999, 12, 24, "前の予定", 1, 2, 3));
    c.userHolidays.Insert(Day(1999, 1, 1, "前の休日", 4, 5, 6));
    return c;
}

const std::vector<CSpecialDay> kEvents = {
    Day(2001, 5, 3, "憲法記念日の集い", 0x0000FF, 0xFFFFFF, 9),
    Day(2002, 7, 7, "七夕", 0x00FF00, 0x000000, -1)};
const std::vector<CSpecialDay> kHolidays = {Day(0, 8, 15, "USER設定休日", 0x0000FF, 0xFFFFFF, 0)};

CalendarContent Read(const std::vector<uint8_t>& bytes, CalendarContent c = Before(),
                     CalendarFileInfo* info = nullptr) {
    std::string error;
    EXPECT_TRUE(ReadCalendarFile(bytes, c, error, info)) << error;
    return c;
}

std::string ReadError(const std::vector<uint8_t>& bytes) {
    CalendarContent c = Before();
    std::string error;
    EXPECT_FALSE(ReadCalendarFile(bytes, c, error));
    EXPECT_EQ(c, Before());
    return error;
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The fields every version carries, compared with the file's values.
void ExpectCommonFields(const CalendarSettings& got, const CalendarSettings& file) {
    EXPECT_EQ(got.workday, file.workday);
    EXPECT_EQ(got.rows, file.rows);
    EXPECT_EQ(got.columns, file.columns);
    EXPECT_EQ(got.weekStart, file.weekStart);
    EXPECT_EQ(got.startMonth, file.startMonth);
    EXPECT_EQ(got.marginBottom, file.marginBottom);
    EXPECT_EQ(got.eventListGap, file.eventListGap);
    EXPECT_EQ(got.yearTextColor, file.yearTextColor);
    EXPECT_EQ(got.workdayDateTextColor, file.workdayDateTextColor);
    EXPECT_EQ(got.drawDate, file.drawDate);
    EXPECT_EQ(got.dateBorder, file.dateBorder);
    EXPECT_EQ(got.eventListFill, file.eventListFill);
    EXPECT_EQ(got.datePosition, file.datePosition);
    EXPECT_EQ(got.dateFormat, file.dateFormat);
    EXPECT_EQ(got.weekdayHeight, file.weekdayHeight);
    EXPECT_EQ(got.yearFont, file.yearFont);
    EXPECT_EQ(got.dateFont, file.dateFont);
    EXPECT_EQ(got.spareValue, file.spareValue);
    EXPECT_EQ(got.zoomPercent, file.zoomPercent);
}

std::string Dword(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A version-8 file turned into version 9 with an extension block of `entries`.
std::vector<uint8_t> WithExtensions(std::vector<uint8_t> v8,
                                    const std::vector<ExtensionEntry>& entries) {
    v8[4] = 9;
    fixture::Bytes block;
    block.U32(static_cast<uint32_t>(entries.size()));
    for (const ExtensionEntry& e : entries) {
        block.U32(e.tag);
        block.U32(static_cast<uint32_t>(e.payload.size()));
        block.b.insert(block.b.end(), e.payload.begin(), e.payload.end());
    }
    v8.insert(v8.end(), block.b.begin(), block.b.end());
    return v8;
}

} // namespace

TEST(CalendarFile, Version8ReadsEveryField) {
    const CalendarSettings file = fixture::Unusual();
    CalendarFileInfo info;
    CalendarContent c = Read(OldFile(8, file, kEvents, kHolidays), Before(), &info);
    EXPECT_EQ(info.version, 8);
    CalendarSettings expected = file;
    expected.startDate = Before().settings.startDate; // never in the file
    EXPECT_EQ(c.settings, expected);
    EXPECT_EQ(c.events.InOrder(), (std::vector<CSpecialDay>{kEvents[1], kEvents[0]}));
    EXPECT_EQ(c.userHolidays.InOrder(), kHolidays);
    EXPECT_EQ(info.eventRecords, kEvents);
}

TEST(CalendarFile, Version6KeepsTheUserHolidayColoursButReplacesTheUserHolidays) {
    const CalendarSettings file = fixture::Unusual();
    CalendarContent c = Read(OldFile(6, file, kEvents, kHolidays));
    ExpectCommonFields(c.settings, file);
    EXPECT_EQ(c.settings.userHolidayTextColor, Before().settings.userHolidayTextColor);
    EXPECT_EQ(c.settings.userHolidayBackColor, Before().settings.userHolidayBackColor);
    EXPECT_EQ(c.settings.eventListTextColor, file.eventListTextColor);
    EXPECT_EQ(c.settings.spareFont2, file.spareFont2);
    // Replaced, not merged: the holiday of 1 January the document had is gone.
    EXPECT_EQ(Sorted(c.userHolidays), kHolidays);
}

TEST(CalendarFile, Version5KeepsTheUserHolidays) {
    const CalendarSettings file = fixture::Unusual();
    CalendarContent c = Read(OldFile(5, file, kEvents, {}));
    ExpectCommonFields(c.settings, file);
    EXPECT_EQ(c.settings.eventListFont, file.eventListFont);
    EXPECT_EQ(c.userHolidays, Before().userHolidays);
    EXPECT_EQ(Sorted(c.events), kEvents);
}

TEST(CalendarFile, Version3SetsTheEventListColoursAndKeepsTheLaterFonts) {
    const CalendarSettings file = fixture::Unusual();
    CalendarContent c = Read(OldFile(3, file, kEvents, {}));
    ExpectCommonFields(c.settings, file);
    EXPECT_EQ(c.settings.eventListTextColor, 0x000000u);
    EXPECT_EQ(c.settings.eventListBackColor, 0xFFFFFFu);
    EXPECT_EQ(c.settings.paperBackColor, file.paperBackColor);
    EXPECT_EQ(c.settings.weekdayDateBackColors, file.weekdayDateBackColors);
    EXPECT_EQ(c.settings.dateFill, file.dateFill);
    EXPECT_EQ(c.settings.portrait, file.portrait);
    EXPECT_EQ(c.settings.eventListFont, Before().settings.eventListFont);
    EXPECT_EQ(c.settings.spareFont1, Before().settings.spareFont1);
    EXPECT_EQ(c.settings.spareFont2, Before().settings.spareFont2);
    EXPECT_EQ(c.userHolidays, Before().userHolidays);
}

TEST(CalendarFile, Version1SetsFillAndPortraitAndReadsTheOldColours) {
    const CalendarSettings file = fixture::Unusual();
    const CalendarSettings before = Before().settings;
    CalendarContent c = Read(OldFile(1, file, kEvents, {}));
    ExpectCommonFields(c.settings, file);
    for (int32_t f :
         {c.settings.yearFill, c.settings.monthFill, c.settings.weekdayFill, c.settings.dateFill})
        EXPECT_EQ(f, 1);
    EXPECT_EQ(c.settings.portrait, 1);
    EXPECT_EQ(c.settings.holidayDateBackColor, file.holidayDateBackColor);
    EXPECT_EQ(c.settings.workdayHeaderBackColor, file.workdayHeaderBackColor);
    // Not in the old colour block: kept.
    EXPECT_EQ(c.settings.holidayDateTextColor, before.holidayDateTextColor);
    EXPECT_EQ(c.settings.paperBackColor, before.paperBackColor);
    EXPECT_EQ(c.settings.eventListBackColor, before.eventListBackColor);
    EXPECT_EQ(c.settings.weekdayHeaderBackColors, before.weekdayHeaderBackColors);
    EXPECT_EQ(c.settings.userHolidayTextColor, before.userHolidayTextColor);
    EXPECT_EQ(Sorted(c.events), kEvents);
    EXPECT_EQ(c.userHolidays, Before().userHolidays);
}

TEST(CalendarFile, Version0WithoutHeaderChangesNeitherList) {
    const CalendarSettings file = fixture::Unusual();
    CalendarFileInfo info;
    CalendarContent c = Read(OldFile(0, file, {}, {}, /*header=*/false), Before(), &info);
    EXPECT_EQ(info.version, 0);
    EXPECT_EQ(info.layoutVersion, 0);
    ExpectCommonFields(c.settings, file);
    EXPECT_EQ(c.settings.dateFill, 1);
    EXPECT_EQ(c.events, Before().events);
    EXPECT_EQ(c.userHolidays, Before().userHolidays);
}

TEST(CalendarFile, MagicWithVersion0IsReadAsVersion1AndLaterVersionsAs9) {
    const CalendarSettings file = fixture::Unusual();
    CalendarFileInfo info;
    CalendarContent c = Read(OldFile(0, file, kEvents, {}, /*header=*/true), Before(), &info);
    EXPECT_EQ(info.version, 0);
    EXPECT_EQ(info.layoutVersion, 1);
    EXPECT_EQ(Sorted(c.events), kEvents);
    EXPECT_EQ(c.settings.portrait, 1);

    std::vector<uint8_t> v10 =
        WithExtensions(OldFile(8, file, kEvents, kHolidays), {{kTagPageCount, Dword(3)}});
    v10[4] = 10;
    c = Read(v10, Before(), &info);
    EXPECT_EQ(info.version, 10);
    EXPECT_EQ(info.layoutVersion, 9);
    EXPECT_EQ(Sorted(c.userHolidays), kHolidays);
    EXPECT_EQ(c.settings.pageCount, 3);
}

TEST(CalendarFile, LaterRecordWithTheSameDateReplacesTheEarlier) {
    const std::vector<CSpecialDay> dup = {Day(2001, 5, 3, "first", 1, 1, 1),
                                          Day(2009, 5, 3, "second", 2, 2, 2)};
    CalendarContent c = Read(OldFile(8, DefaultSettings(), dup, dup));
    EXPECT_EQ(c.events.InOrder(), std::vector<CSpecialDay>{dup[1]});
    EXPECT_EQ(c.userHolidays.InOrder(), std::vector<CSpecialDay>{dup[1]});
}

TEST(CalendarFile, ImpossibleDatesAreKeptAsRead) {
    const std::vector<CSpecialDay> odd = {Day(2001, 0, 40, "月なし", 1, 1, 1),
                                          Day(2001, 13, 0, "", 2, 2, 2)};
    CalendarContent c = Read(OldFile(8, DefaultSettings(), odd, {}));
    EXPECT_EQ(Sorted(c.events), odd);
    CalendarContent again = Read(WriteCalendarFile(c));
    EXPECT_EQ(Sorted(again.events), odd);
}

TEST(CalendarFile, LongFaceNamesAreCutAtACharacterBoundary) {
    CalendarSettings s = DefaultSettings();
    // SetFaceNameBytes would cut already; build the record's string by hand instead.
    std::vector<uint8_t> bytes = OldFile(8, s, {}, {});
    // Replace the year font's face name ("Times New Roman", 15 bytes at 456 + 28) by longer ones.
    const size_t at = 456 + 28;
    ASSERT_EQ(bytes[at], 15);
    struct Case {
        std::string face, expected;
    } cases[] = {
        {std::string(40, 'A'), std::string(31, 'A')},
        {Utf8ToCp932("あいうえおかきくけこさしすせそたちつてと").bytes,
         Utf8ToCp932("あいうえおかきくけこさしすせそ").bytes}, // 30 bytes: no half character
        {std::string("Ab\0cd", 5), "Ab"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        std::vector<uint8_t> b(bytes.begin(), bytes.begin() + at);
        b.push_back(static_cast<uint8_t>(k.face.size()));
        b.insert(b.end(), k.face.begin(), k.face.end());
        b.insert(b.end(), bytes.begin() + at + 1 + 15, bytes.end());
        CalendarContent c = Read(b);
        EXPECT_EQ(c.settings.yearFont.FaceNameBytes(), k.expected);
        EXPECT_EQ(c.settings.monthFont.FaceName(), "Times New Roman");
    }
}

TEST(CalendarFile, OutOfRangeValuesAreBroughtIntoRangeOddOnesStay) {
    CalendarSettings s = DefaultSettings();
    s.rows = 0;
    s.columns = 40;
    s.yearPosition = 9;
    s.marginLeft = -5;
    s.zoomPercent = 33;
    CalendarContent c = Read(OldFile(8, s, {}, {}));
    EXPECT_EQ(c.settings.rows, 1);
    EXPECT_EQ(c.settings.columns, 12);
    EXPECT_EQ(c.settings.yearPosition, kCenter);
    EXPECT_EQ(c.settings.marginLeft, 0);
    EXPECT_EQ(c.settings.zoomPercent, 33);
}

TEST(CalendarFile, RoundTripKeepsEveryField) {
    CalendarContent original{fixture::Unusual(), {}, {}};
    // Several records share a bucket (keys 257..271 all fall in bucket 16).
    for (int d = 1; d <= 5; ++d)
        original.events.Insert(
            Day(2000 + d, 1, d, "予定 " + std::to_string(d), 0x10 * d, 0x20 * d, -d));
    original.events.Insert(Day(1990, 12, 31, std::string(300, 'x'), 0xABCDEF, 0x123456, 42));
    original.userHolidays.Insert(Day(0, 2, 29, "閏日", 7, 8, 9));
    // A character code page 932 lacks survives through the UTF-16 string form.
    original.userHolidays.Insert(Day(0, 3, 3, "𠮷野家 \"🎂\"", 1, 2, 3));
    std::vector<uint8_t> bytes = WriteCalendarFile(original);

    CalendarContent back = Read(bytes, CalendarContent{DefaultSettings(), {}, {}});
    CalendarSettings expected = original.settings;
    expected.startDate = 0;
    EXPECT_EQ(back.settings, expected);
    EXPECT_EQ(Sorted(back.events), Sorted(original.events));
    EXPECT_EQ(Sorted(back.userHolidays), Sorted(original.userHolidays));
    // Reading reverses the order within a bucket, so a second save restores the first bytes.
    EXPECT_EQ(WriteCalendarFile(Read(WriteCalendarFile(back))), bytes);
}

TEST(CalendarFile, NewCalendarBytesFollowTheLayout) {
    CalendarContent c{DefaultSettings(), {}, {}};
    std::vector<uint8_t> b = WriteCalendarFile(c);
    const uint8_t head[] = {0x75, 0x76, 0x61, 0x74, 0x08, 0x00, 0x01, 0x00};
    ASSERT_GT(b.size(), 456u + 29);
    EXPECT_EQ(std::memcmp(b.data(), head, 8), 0);
    auto u32 = [&b](size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
    };
    EXPECT_EQ(u32(36), 4u);                     // rows
    EXPECT_EQ(u32(40), 3u);                     // columns
    EXPECT_EQ(u32(148), 0u);                    // eventListTextColor before the background
    EXPECT_EQ(u32(152), 0xFFFFFFu);             // eventListBackColor
    EXPECT_EQ(u32(156 + 5 * 8 + 4), 0x0000FFu); // Saturday's header background
    EXPECT_EQ(u32(268), 0xF0FFFFu);             // paperBackColor
    EXPECT_EQ(u32(316 + 12), 0u);               // dateFill
    EXPECT_EQ(u32(428), 1500u);                 // yearHeight
    EXPECT_EQ(u32(456), 240u);                  // the year font's size
    EXPECT_EQ(b[456 + 28], 15);                 // "Times New Roman"
    EXPECT_EQ(std::string(b.begin() + 456 + 29, b.begin() + 456 + 44), "Times New Roman");
    // Fonts: 5 x 28 bytes + the names (15, 15, 13, 13, 13, 0, 0 bytes) with their prefixes.
    const size_t fontsEnd = 456 + 7 * 29 + 15 + 15 + 3 * 13;
    EXPECT_EQ(u32(fontsEnd + 16 + 12), 0u); // zoomPercent
    EXPECT_EQ(u32(fontsEnd + 16 + 16), 1u); // portrait
    EXPECT_EQ(b.size(), fontsEnd + 48 + 8);
    EXPECT_EQ(u32(b.size() - 8), 0u);
    EXPECT_EQ(u32(b.size() - 4), 0u);
}

TEST(CalendarFile, EveryTruncationFailsAndLeavesTheContent) {
    std::vector<uint8_t> full = OldFile(8, fixture::Unusual(), kEvents, kHolidays);
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> part(full.begin(), full.begin() + n);
        EXPECT_FALSE(ReadError(part).empty());
    }
    EXPECT_EQ(ReadError({}), "ファイルが空です");
    EXPECT_EQ(ReadError(std::vector<uint8_t>(full.begin(), full.begin() + 300)),
              "ファイルが 304 バイト中 300 バイトで終わっています（文字要素のフラグの途中）");
    EXPECT_EQ(ReadError(std::vector<uint8_t>(full.begin(), full.begin() + 470)),
              "ファイルが 472 バイト中 470 バイトで終わっています（年表示のフォントの途中）");
    // Inside a record: which one of how many.
    // Inside a record: which one of how many (the file ends in the holiday's month and day).
    const size_t cut = full.size() - 6;
    EXPECT_EQ(ReadError(std::vector<uint8_t>(full.begin(), full.begin() + cut)),
              "ファイルが " + std::to_string(cut + 2) + " バイト中 " + std::to_string(cut) +
                  " バイトで終わっています（ユーザー休日（1 件中 1 件目）の途中）");
}

TEST(CalendarFile, HugeCountsAndLengthsAreRefusedBeforeAnythingIsRead) {
    const CalendarSettings s = DefaultSettings();
    std::vector<uint8_t> full = OldFile(8, s, {}, {});
    // The event count sits 8 bytes before the end.
    std::vector<uint8_t> b = full;
    PutU32(b, b.size() - 8, 4000000000u);
    EXPECT_EQ(ReadError(b), "イベント一覧の件数 4000000000 が残りの 4 バイトに収まりません");
    b = full;
    PutU32(b, b.size() - 4, 1);
    EXPECT_EQ(ReadError(b), "ユーザー休日の一覧の件数 1 が残りの 0 バイトに収まりません");

    // A count the bytes left could hold only if a record were a byte long: refused at the count,
    // not read into until the file runs out. Two events are left, 4 + 2 records' bytes.
    const std::vector<uint8_t> two = OldFile(8, s, kEvents, {});
    const size_t countAt = full.size() - 8;
    const size_t left = two.size() - countAt - 4;
    for (size_t count : {left / 29 + 1, left / 2, left}) {
        b = two;
        PutU32(b, countAt, static_cast<uint32_t>(count));
        EXPECT_EQ(ReadError(b), "イベント一覧の件数 " + std::to_string(count) + " が残りの " +
                                    std::to_string(left) + " バイトに収まりません");
    }

    // The year font's face name with the 32-bit and the UTF-16 length forms.
    const size_t at = 456 + 28;
    struct Case {
        std::vector<uint8_t> prefix;
        std::string message;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "文字列の長さ 4294967295 バイト"},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "文字列の長さ 8589934590 バイト"},
        {{0xFF, 0x00, 0x10}, "文字列の長さ 4096 バイト"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        std::vector<uint8_t> c(full.begin(), full.begin() + at);
        c.insert(c.end(), k.prefix.begin(), k.prefix.end());
        c.insert(c.end(), full.begin() + at + 16, full.end());
        std::string error = ReadError(c);
        EXPECT_EQ(error.rfind(k.message, 0), 0u) << error;
        EXPECT_NE(error.find("（年表示のフォント）"), std::string::npos) << error;
    }
}

TEST(ArchiveString, LengthPrefixForms) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        ByteWriter w;
        WriteArchiveString(w, std::string(k.length, 'a'));
        std::vector<uint8_t> bytes = w.Take();
        ASSERT_EQ(bytes.size(), k.prefix.size() + k.length);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + k.prefix.size()), k.prefix);
        ByteReader r(bytes);
        ArchiveString s;
        ASSERT_TRUE(ReadArchiveString(r, s));
        EXPECT_EQ(s.bytes.size(), k.length);
        EXPECT_FALSE(s.utf16);
        EXPECT_EQ(r.Remaining(), 0u);
    }
    // UTF-16: the marker, then the length in units in the same forms.
    const uint8_t utf16[] = {0xFF, 0xFE, 0xFF, 0x02, 0x42, 0x30, 0x44, 0x30};
    ByteReader r(utf16);
    ArchiveString s;
    ASSERT_TRUE(ReadArchiveString(r, s));
    EXPECT_TRUE(s.utf16);
    EXPECT_EQ(Utf16LeToUtf8(s.bytes), "あい");
}

TEST(CalendarFile, Utf16TitlesAndFaceNamesAreRead) {
    std::vector<uint8_t> full = OldFile(8, DefaultSettings(), {kEvents[0]}, {});
    // Rebuild the one event with its title in the UTF-16 form.
    const std::string cp = Utf8ToCp932(kEvents[0].title).bytes;
    const size_t recordStart = full.size() - 4 - (16 + 1 + cp.size() + 12);
    std::vector<uint8_t> b(full.begin(), full.begin() + recordStart + 16);
    const uint8_t title[] = {0xFF, 0xFE, 0xFF, 0x02, 0x42, 0x30, 0x44, 0x30};
    b.insert(b.end(), std::begin(title), std::end(title));
    b.insert(b.end(), full.begin() + recordStart + 17 + cp.size(), full.end());
    CalendarContent c = Read(b);
    ASSERT_EQ(c.events.GetCount(), 1);
    EXPECT_EQ(c.events.InOrder()[0].title, "あい");
    EXPECT_EQ(c.events.InOrder()[0].day, 3);
}

TEST(CalendarFile, HeaderlessFileThatIsNotAnOldCalendarIsRefused) {
    // A text long enough to fill every item of an old calendar, starting with no flags.
    std::string text(4000, ' ');
    text.replace(0, 18, "#include <cstdio>\n");
    std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_NE(ReadError(bytes).find("カレンダーファイルではありません"), std::string::npos);

    // One working-day value other than 0 or 1 is enough to tell.
    CalendarSettings s = fixture::Unusual();
    std::vector<uint8_t> old = OldFile(0, s, {}, {}, /*header=*/false);
    old[6 * 4] = 2; // Sunday's flag
    EXPECT_NE(ReadError(old).find("カレンダーファイルではありません"), std::string::npos);

    // Zeros pass as working-day flags, but no old calendar had zero rows and columns.
    for (size_t n : {size_t{40}, size_t{499}, size_t{4096}}) {
        SCOPED_TRACE(n);
        EXPECT_NE(ReadError(std::vector<uint8_t>(n, 0)).find("カレンダーファイルではありません"),
                  std::string::npos);
    }
    old = OldFile(0, s, {}, {}, /*header=*/false);
    PutU32(old, 7 * 4 + 4, 13); // columns
    EXPECT_NE(ReadError(old).find("カレンダーファイルではありません"), std::string::npos);
}

TEST(CalendarFile, CalendarWithoutLaterSettingsIsVersion8ByteForByte) {
    for (const CalendarSettings& s : {DefaultSettings(), fixture::Unusual()}) {
        CalendarContent c{s, {}, {}};
        c.events.Insert(kEvents[0]);
        c.userHolidays.Insert(kHolidays[0]);
        EXPECT_EQ(WriteCalendarFile(c), OldFile(8, s, {kEvents[0]}, kHolidays));
    }
}

TEST(CalendarFile, Version9CarriesTheLaterSettingsAndKeepsUnknownEntries) {
    CalendarContent c{fixture::Unusual(), {}, {}};
    c.events.Insert(kEvents[1]);
    c.settings.listNationalHolidays = 1;
    c.settings.listUserHolidays = 1;
    c.settings.pageCount = kPagesForYear;
    c.settings.holidayCue = kCueUnderline;
    const std::vector<ExtensionEntry> unknown = {{ExtensionTag("ZZZ1"), std::string("\0\1\2", 3)},
                                                 {0x00000001, ""}};
    c.settings.unknownExtensions = unknown;
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);

    const std::vector<uint8_t> expected = WithExtensions(OldFile(8, c.settings, {kEvents[1]}, {}),
                                                         {{kTagListNationalHolidays, Dword(1)},
                                                          {kTagListUserHolidays, Dword(1)},
                                                          {kTagPageCount, Dword(kPagesForYear)},
                                                          {kTagHolidayCue, Dword(kCueUnderline)},
                                                          unknown[0],
                                                          unknown[1]});
    EXPECT_EQ(bytes, expected);

    CalendarFileInfo info;
    CalendarContent back = Read(bytes, Before(), &info);
    EXPECT_EQ(info.version, 9);
    CalendarSettings want = c.settings;
    want.startDate = Before().settings.startDate;
    EXPECT_EQ(back.settings, want);
    EXPECT_EQ(WriteCalendarFile(back), bytes);

    // An older copy reads the same bytes as version 8, up to the lists, and loses only the block.
    std::vector<uint8_t> asOld = bytes;
    asOld[4] = 8;
    back = Read(asOld, Before());
    EXPECT_EQ(back.settings.rows, c.settings.rows);
    EXPECT_EQ(back.settings.listNationalHolidays, 0);
    EXPECT_TRUE(back.settings.unknownExtensions.empty());
    EXPECT_EQ(WriteCalendarFile(back), OldFile(8, back.settings, {kEvents[1]}, {}));
}

// Each one-DWORD setting of the block alone: written only when set, under its own tag, read
// back, and dropped again by a copy that reads the file as version 8.
TEST(CalendarFile, EveryOneDwordSettingRoundTripsAloneUnderItsTag) {
    for (const IntExtension& e : kIntExtensions) {
        CalendarContent c{DefaultSettings(), {}, {}};
        const int32_t value = c.settings.*e.field == 1 ? 2 : 1;
        c.settings.*e.field = value;
        SCOPED_TRACE(e.tag);
        const std::vector<uint8_t> bytes = WriteCalendarFile(c);
        EXPECT_EQ(bytes, WithExtensions(OldFile(8, c.settings, {}, {}), {{e.tag, Dword(value)}}));
        CalendarFileInfo info;
        const CalendarContent back = Read(bytes, Before(), &info);
        EXPECT_EQ(info.version, 9);
        EXPECT_EQ(back.settings.*e.field, value);
    }
}

// A year form older copies lack: the record holds their nearest form, the block the form itself,
// so an older copy shows 令和1年 where this one shows 令和元年; an old form stays version 8.
TEST(CalendarFile, NewYearFormsGoToTheBlockWithTheNearestOldOneInTheRecord) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.yearFormat = 12;
    EXPECT_EQ(WriteCalendarFile(c)[4], 8);
    c.settings.yearFormat = kYearEraChange;
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    CalendarSettings record = c.settings;
    record.yearFormat = 9;
    EXPECT_EQ(bytes, WithExtensions(OldFile(8, record, {}, {}),
                                    {{kTagYearFormat, Dword(kYearEraChange)}}));
    EXPECT_EQ(Read(bytes).settings.yearFormat, kYearEraChange);
    std::vector<uint8_t> asOld = bytes;
    asOld[4] = 8;
    EXPECT_EQ(Read(asOld).settings.yearFormat, 9);
}

TEST(CalendarFile, PlainFileStartsTheLaterSettingsAfresh) {
    CalendarContent before = Before();
    before.settings.listNationalHolidays = 1;
    before.settings.pageCount = 12;
    before.settings.holidayCue = kCueBold;
    before.settings.unknownExtensions = {{ExtensionTag("ABCD"), "x"}};
    const CalendarSettings got = Read(OldFile(8, DefaultSettings(), {}, {}), before).settings;
    EXPECT_EQ(got.listNationalHolidays, 0);
    EXPECT_EQ(got.pageCount, 1);
    EXPECT_EQ(got.holidayCue, kCueNone);
    EXPECT_TRUE(got.unknownExtensions.empty());
    // An out-of-range page count from a block is brought into range like any other value.
    EXPECT_EQ(Read(WithExtensions(OldFile(8, DefaultSettings(), {}, {}),
                                  {{kTagPageCount, Dword(13)},
                                   {kTagListUserHolidays, Dword(7)},
                                   {kTagHolidayCue, Dword(9)}}))
                  .settings,
              [] {
                  CalendarSettings s = DefaultSettings();
                  s.listUserHolidays = 1;
                  s.startDate = Before().settings.startDate;
                  return s;
              }());
}

TEST(CalendarFile, DamagedExtensionBlockIsRefused) {
    const std::vector<uint8_t> v8 = OldFile(8, fixture::Unusual(), kEvents, kHolidays);
    const std::vector<uint8_t> full = WithExtensions(
        v8, {{kTagListNationalHolidays, Dword(1)}, {ExtensionTag("NEW1"), "abcdef"}});
    // Every cut inside the block, at and between the fields of its entries.
    for (size_t n = v8.size(); n < full.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(n));
        EXPECT_FALSE(ReadError(part).empty());
    }
    struct Case {
        std::vector<ExtensionEntry> entries;
        uint32_t count; // stored in place of the real one when not 0
        std::string message;
    } cases[] = {
        {{{kTagPageCount, Dword(2) + "xx"}},
         0,
         "拡張ブロックの項目 1 (PAGE) の長さが 6 バイトです (4 バイトのはずです)"},
        {{{kTagPageCount, ""}}, 0, "拡張ブロックの項目 1 (PAGE) の長さが 0 バイトです"},
        {{}, 4000000000u, "拡張ブロックの件数 4000000000 が残りの 0 バイトに収まりません"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        std::vector<uint8_t> b = WithExtensions(v8, k.entries);
        if (k.count)
            PutU32(b, v8.size(), k.count);
        const std::string error = ReadError(b);
        EXPECT_EQ(error.rfind(k.message, 0), 0u) << error;
    }
    // A length past the end is refused before anything is allocated.
    std::vector<uint8_t> b = WithExtensions(v8, {{ExtensionTag("BIG!"), "1234"}});
    PutU32(b, v8.size() + 8, 0xFFFFFFF0u);
    EXPECT_NE(ReadError(b).find("4294967280"), std::string::npos);
}

namespace {

// A FACE entry's payload: the font's place and the name in UTF-16LE.
std::string FaceEntry(uint32_t font, std::u16string_view name) {
    std::string b = Dword(font);
    for (char16_t u : name) {
        b.push_back(static_cast<char>(u & 0xFF));
        b.push_back(static_cast<char>(u >> 8));
    }
    return b;
}

} // namespace

TEST(CalendarFile, FaceNamesCodePage932WouldChangeAreKeptInTheBlock) {
    CalendarContent c{fixture::Unusual(), {}, {}};
    // The yen sign reads back as a backslash, U+301C as U+FF5E; the snowman has no form at all;
    // the long name is cut in the record. The month font's name fits and gets no entry.
    EXPECT_FALSE(c.settings.yearFont.SetFaceName("Font¥ 〜"));
    EXPECT_FALSE(c.settings.dateFont.SetFaceName("Snow ☃"));
    EXPECT_FALSE(c.settings.spareFont2.SetFaceName("A Rather Long Family Name Beyond 31 Bytes"));
    EXPECT_EQ(c.settings.yearFont.FaceNameBytes(), "Font\\ \x81\x60");
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    EXPECT_EQ(bytes,
              WithExtensions(OldFile(8, c.settings, {}, {}),
                             {{kTagFullFaceName, FaceEntry(0, u"Font¥ 〜")},
                              {kTagFullFaceName, FaceEntry(3, u"Snow ☃")},
                              {kTagFullFaceName,
                               FaceEntry(6, u"A Rather Long Family Name Beyond 31 Bytes")}}));

    CalendarContent back = Read(bytes);
    EXPECT_EQ(back.settings.yearFont.FaceName(), "Font¥ 〜");
    EXPECT_EQ(back.settings.dateFont.FaceName(), "Snow ☃");
    EXPECT_EQ(back.settings.spareFont2.FaceName(), "A Rather Long Family Name Beyond 31 Bytes");
    EXPECT_EQ(back.settings.monthFont, c.settings.monthFont);
    EXPECT_EQ(WriteCalendarFile(back), bytes);

    // An older copy reads the record's nearest face, and writes version 8 without the names.
    std::vector<uint8_t> asOld = bytes;
    asOld[4] = 8;
    back = Read(asOld);
    EXPECT_EQ(back.settings.yearFont.FaceName(), "Font\\ ～");
    EXPECT_TRUE(back.settings.yearFont.FullFaceName().empty());
    EXPECT_EQ(WriteCalendarFile(back), OldFile(8, back.settings, {}, {}));
}

TEST(CalendarFile, AFullFaceNameThatNoLongerFitsTheRecordIsIgnored) {
    // An older copy changed the year font to Arial; the name left in the block is stale. A name
    // the record holds exactly needs no entry and is not kept either.
    CalendarSettings s = fixture::Unusual();
    s.yearFont.SetFaceName("Arial");
    const std::vector<uint8_t> bytes =
        WithExtensions(OldFile(8, s, {}, {}), {{kTagFullFaceName, FaceEntry(0, u"Font¥")},
                                               {kTagFullFaceName, FaceEntry(1, u"Arial")}});
    CalendarContent back = Read(bytes);
    EXPECT_EQ(back.settings.yearFont.FaceName(), "Arial");
    EXPECT_TRUE(back.settings.yearFont.FullFaceName().empty());
    EXPECT_TRUE(back.settings.monthFont.FullFaceName().empty());
    EXPECT_EQ(WriteCalendarFile(back), OldFile(8, s, {}, {}));
    // A plain file drops the full names the document had.
    CalendarContent before = Before();
    before.settings.yearFont.SetFaceName("Font¥");
    EXPECT_EQ(Read(OldFile(8, s, {}, {}), before).settings.yearFont.FaceName(), "Arial");
}

TEST(CalendarFile, DamagedFullFaceNamesAreRefused) {
    CalendarSettings s = fixture::Unusual();
    s.yearFont.SetFaceName("Font¥");
    s.weekdayFont.SetFaceName("Face 𠮷");
    const std::vector<uint8_t> v8 = OldFile(8, s, {}, {});
    const std::vector<uint8_t> full =
        WithExtensions(v8, {{kTagFullFaceName, FaceEntry(0, u"Font¥")}});
    for (size_t n = v8.size(); n < full.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(ReadError(std::vector<uint8_t>(full.begin(), full.begin() + long(n))).empty());
    }
    const struct {
        std::string payload;
        std::string message;
    } cases[] = {
        {Dword(0) + "F",
         "拡張ブロックの項目 1 (FACE) の長さが 5 バイトです (6 バイト以上の偶数のはずです)"},
        {Dword(0),
         "拡張ブロックの項目 1 (FACE) の長さが 4 バイトです (6 バイト以上の偶数のはずです)"},
        {FaceEntry(0, u"Ab") + "x",
         "拡張ブロックの項目 1 (FACE) の長さが 9 バイトです (6 バイト以上の偶数のはずです)"},
        {FaceEntry(7, u"Font"),
         "拡張ブロックの項目 1 (FACE) のフォント番号が 7 です (0 から 6 のはずです)"},
        {FaceEntry(0, std::u16string(u"Fo\0nt", 5)),
         "拡張ブロックの項目 1 (FACE) の書体名が UTF-16 の文字列になっていません"},
        {FaceEntry(0, u"A\xD800"),
         "拡張ブロックの項目 1 (FACE) の書体名が UTF-16 の文字列になっていません"},
        {FaceEntry(0, u"\xDC00"
                      "A"),
         "拡張ブロックの項目 1 (FACE) の書体名が UTF-16 の文字列になっていません"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        EXPECT_EQ(ReadError(WithExtensions(v8, {{kTagFullFaceName, k.payload}})), k.message);
    }
    // A pair of surrogates is a character like any other.
    EXPECT_TRUE(Read(WithExtensions(v8, {{kTagFullFaceName, FaceEntry(2, u"Face 𠮷")}}))
                    .settings.weekdayFont.FullFaceName() == "Face 𠮷");
}

namespace {

CSpecialDay Extended(int y, int m, int d, const char* title, int once, int span, int category,
                     int own) {
    CSpecialDay r(y, m, d, title);
    r.once = once;
    r.spanDays = span;
    r.category = category;
    r.ownColors = own;
    return r;
}

} // namespace

TEST(CalendarFile, EventFieldsAndCategoriesTravelInTheBlockKeyedByTheirRecord) {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.categories.push_back({"趣味", 0x112233, 0x445566});
    const CSpecialDay dentist = Extended(2027, 3, 5, "歯医者", 1, 1, 0, 0);
    const CSpecialDay dentistLater = Extended(2028, 3, 5, "歯医者", 1, 1, 3, 0);
    const CSpecialDay closing = Extended(2026, 12, 29, "年末休業", 0, 3, -1, 1);
    for (const CSpecialDay& r : {dentist, dentistLater, closing})
        c.events.Insert(r);
    EXPECT_EQ(c.events.GetCount(), 3); // the same day of two years: two records
    const std::vector<uint8_t> v9 = WriteCalendarFile(c);
    EXPECT_EQ(v9[4], 9);
    CalendarContent back = Read(v9, CalendarContent{DefaultSettings(), {}, {}});
    EXPECT_EQ(back, c);
    EXPECT_EQ(WriteCalendarFile(back), v9);

    // An older program keeps the block as it found it while it rewrites the lists: it saw one
    // record for 3/5 (the later one), retitled the range and added a record on its first day.
    const std::vector<uint8_t> block(
        v9.begin() +
            static_cast<std::ptrdiff_t>(OldFile(8, c.settings, c.events.InOrder(), {}).size()),
        v9.end());
    CSpecialDay retitled = closing;
    retitled.title = "年末年始休業";
    const CSpecialDay added(2026, 12, 29, "大掃除");
    std::vector<uint8_t> rewritten =
        OldFile(8, c.settings, {dentistLater, retitled, added, dentist}, {});
    rewritten[4] = 9;
    rewritten.insert(rewritten.end(), block.begin(), block.end());
    CalendarFileInfo info;
    back = Read(rewritten, CalendarContent{DefaultSettings(), {}, {}}, &info);
    ASSERT_EQ(info.eventRecords.size(), 4u);
    EXPECT_EQ(info.eventRecords[0], dentistLater);   // its own fields, whatever its place
    EXPECT_FALSE(info.eventRecords[1].IsExtended()); // a changed record is a plain one
    EXPECT_FALSE(info.eventRecords[2].IsExtended()); // a new one takes nobody's range
    EXPECT_EQ(info.eventRecords[3], dentist);
    EXPECT_EQ(back.settings.categories.size(), 4u);

    // Fields out of range fall back; a category the list lacks is none.
    CalendarContent odd{DefaultSettings(), {}, {}};
    odd.events.Insert(Extended(2027, 1, 1, "x", 1, 999, 30, 7));
    back = Read(WriteCalendarFile(odd), CalendarContent{DefaultSettings(), {}, {}});
    const CSpecialDay* r = back.events.Find(MakeOnceKey(2027, 1, 1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->spanDays, kMaxSpanDays);
    EXPECT_EQ(r->category, -1);
    EXPECT_EQ(r->ownColors, 1);

    // A damaged entry (its count beyond its length) is refused with its name.
    std::vector<uint8_t> damaged = v9;
    const std::string tag = "EVTX";
    const auto at = std::search(damaged.begin(), damaged.end(), tag.begin(), tag.end());
    ASSERT_NE(at, damaged.end());
    PutU32(damaged, static_cast<size_t>(at - damaged.begin()) + 8, 4);
    EXPECT_NE(ReadError(damaged).find("EVTX"), std::string::npos) << ReadError(damaged);
}
