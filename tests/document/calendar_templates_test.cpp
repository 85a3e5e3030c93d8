// The built-in designs: the committed files are the ones the code makes, each reads back byte for
// byte and is what its title says.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "document/calendar_file.h"
#include "document/calendar_templates.h"

namespace {

std::vector<uint8_t> Committed(const std::string& fileName) {
    std::ifstream in(std::string(TAVU_FIXTURES) + "/../../resources/templates/" + fileName,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(CalendarTemplates, CommittedFilesAreTheDesignsAndRoundTrip) {
    const std::vector<CalendarTemplate> templates = BuiltInTemplates();
    ASSERT_EQ(templates.size(), 14u);
    for (const CalendarTemplate& t : templates) {
        SCOPED_TRACE(t.fileName);
        const std::vector<uint8_t> bytes = Committed(t.fileName);
        // `make templates` writes them again after a change here.
        EXPECT_EQ(bytes, WriteCalendarFile(t.content));
        CalendarContent read{DefaultSettings(), {}, {}};
        std::string error;
        ASSERT_TRUE(ReadCalendarFile(bytes, read, error)) << error;
        EXPECT_EQ(read, t.content);
        EXPECT_EQ(WriteCalendarFile(read), bytes);
        EXPECT_EQ(TemplateTitle(t.fileName), t.title);
        EXPECT_FALSE(TemplateDescription(t.fileName).empty()); // the gallery says what it is for
    }
    // The classic page is a new calendar, written as version 9 for the looks a calendar of an
    // older file does not have.
    EXPECT_EQ(templates[0].content.settings, NewCalendarSettings());
    EXPECT_EQ(Committed("classic.cln")[4], 9);

    auto find = [&](const char* name) {
        for (const CalendarTemplate& t : templates)
            if (t.fileName == name)
                return t.content.settings;
        ADD_FAILURE() << name;
        return CalendarSettings{};
    };
    const CalendarSettings modern = find("modern.cln");
    EXPECT_EQ(modern.portrait, 1);
    EXPECT_EQ(modern.columns * 10 + modern.rows, 34);
    EXPECT_EQ(modern.listNationalHolidays, 1);
    EXPECT_EQ(modern.perWeekdayColors, 1);
    EXPECT_EQ(modern.weekdayDateTextColors[5] & 0xFF0000, 0xCC0000u); // Saturday blue
    const CalendarSettings wide = find("landscape.cln");
    EXPECT_EQ(wide.portrait, 0);
    EXPECT_EQ(wide.columns * 10 + wide.rows, 43);
    const CalendarSettings monthly = find("monthly.cln");
    EXPECT_EQ(monthly.rows * monthly.columns, 1);
    EXPECT_EQ(monthly.pageCount, kPagesForYear);
    const CalendarSettings fiscal = find("fiscal.cln");
    EXPECT_EQ(fiscal.startMonth, 3);
    EXPECT_EQ(fiscal.yearFormat, 12);

    EXPECT_EQ(TemplateTitle("mine.cln"), "mine");
}
