// The 暦注 settings in the calendar file: only in version 9, each entry only when it differs, and
// damaged entries refused with a message.
#include <gtest/gtest.h>

#include "document/calendar_file.h"
#include "document/calendar_settings.h"

namespace {

CalendarContent NewCalendar() {
    return CalendarContent{DefaultSettings(), {}, {}};
}

CalendarContent ReadBack(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    CalendarContent c = NewCalendar();
    std::string e;
    const bool ok = ReadCalendarFile(bytes, c, e);
    if (error)
        *error = ok ? "" : e;
    else
        EXPECT_TRUE(ok) << e;
    return c;
}

int VersionOf(const std::vector<uint8_t>& b) {
    return b[4] | b[5] << 8;
}

TEST(AlmanacSettingsFile, UnusedSettingsLeaveTheVersion8FileAsItWas) {
    CalendarContent c = NewCalendar();
    const std::vector<uint8_t> plain = WriteCalendarFile(c);
    EXPECT_EQ(VersionOf(plain), 8);
    // Turned on and off again: nothing differs from the defaults, so the same bytes.
    c.settings.almanac.draw = 1;
    c.settings.almanac.draw = 0;
    EXPECT_EQ(WriteCalendarFile(c), plain);
}

TEST(AlmanacSettingsFile, EverySettingRoundTripsInVersion9) {
    CalendarContent c = NewCalendar();
    AlmanacSettings& a = c.settings.almanac;
    a.draw = 1;
    a.textColor = 0x123456;
    a.position = 2;
    a.font.lfHeight = 105;
    a.font.lfWeight = 700;
    a.font.SetFaceName("IPAexゴシック");
    a.notes = kAllAlmanacNotes;
    a.lunarDateForm = 1;
    a.listSolarTerms = 1;
    a.yearSexagenary = 1;
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    EXPECT_EQ(VersionOf(bytes), 9);
    const CalendarContent back = ReadBack(bytes);
    EXPECT_EQ(back.settings.almanac, a);
    EXPECT_EQ(back.settings.almanac.font.FaceName(), "IPAexゴシック");
    EXPECT_EQ(WriteCalendarFile(back), bytes);

    // One setting alone writes one entry: count 1, tag, length 4, value.
    CalendarContent one = NewCalendar();
    one.settings.almanac.yearSexagenary = 1;
    const std::vector<uint8_t> b = WriteCalendarFile(one);
    const std::vector<uint8_t> plain = WriteCalendarFile(NewCalendar());
    ASSERT_EQ(b.size(), plain.size() + 4 + 12);
    const std::vector<uint8_t> block(b.end() - 16, b.end());
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 'K', 'Y', 'Y', 'R', 4, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(block, expected);
}

TEST(AlmanacSettingsFile, OutOfRangeValuesAreBroughtIntoRange) {
    CalendarContent c = NewCalendar();
    c.settings.almanac.draw = 5;
    c.settings.almanac.position = 12;
    c.settings.almanac.notes = -1;
    c.settings.almanac.lunarDateForm = 7;
    const AlmanacSettings back = ReadBack(WriteCalendarFile(c)).settings.almanac;
    EXPECT_EQ(back.draw, 1);
    EXPECT_EQ(back.position, AlmanacSettings{}.position);
    EXPECT_EQ(back.notes, kAllAlmanacNotes);
    EXPECT_EQ(back.lunarDateForm, 0);
}

TEST(AlmanacSettingsFile, AnEntryOfTheWrongLengthIsRefusedWithItsTag) {
    CalendarContent c = NewCalendar();
    c.settings.almanac.draw = 1;
    std::vector<uint8_t> bytes = WriteCalendarFile(c);
    // The block's one entry: make its length 3 and drop a byte.
    ASSERT_EQ(bytes[bytes.size() - 8], 4);
    bytes[bytes.size() - 8] = 3;
    bytes.pop_back();
    std::string error;
    const CalendarContent back = ReadBack(bytes, &error);
    EXPECT_NE(error.find("KYDR"), std::string::npos) << error;
    EXPECT_EQ(back.settings.almanac.draw, 0);
}

TEST(AlmanacSettingsFile, APlainFileOpenedAfterOneWithNotesStartsThemAfresh) {
    CalendarContent c = NewCalendar();
    c.settings.almanac.draw = 1;
    CalendarContent open = ReadBack(WriteCalendarFile(c));
    std::string error;
    ASSERT_TRUE(ReadCalendarFile(WriteCalendarFile(NewCalendar()), open, error)) << error;
    EXPECT_EQ(open.settings.almanac, AlmanacSettings{});
}

} // namespace
