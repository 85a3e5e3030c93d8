// Holiday names: the event list's holiday lines and the pointer's text.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/tavu_calendar_doc.h"
#include "page/day_texts.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

class DayTextsTest : public ::testing::Test {
protected:
    // startMonth counts from 0, so 3 is April. The layout is refreshed after the settings change
    // and before the geometry is read.
    std::vector<std::string> Lines(int year, int startMonth) {
        ChangeSettings(doc, [&](CalendarSettings& s) { s.startDate = LocalMidnight(year, 1, 1); });
        ChangeSettings(doc, [&](CalendarSettings& s) { s.startMonth = startMonth; });
        painter.RefreshLayout();
        return painter.ListLines(painter.Geometry());
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    CTavuCalendarDoc doc;
    // Declared after doc, which it reads: members are built in this order and destroyed in
    // reverse.
    CPagePainter painter{doc};
};

TEST_F(DayTextsTest, HolidayLinesNameTheNationalHolidaysOfThePage) {
    EXPECT_TRUE(Lines(2019, 0).empty()); // off for a new calendar
    ChangeSettings(doc, [&](CalendarSettings& s) { s.listNationalHolidays = 1; });
    const std::vector<std::string> y2019 = Lines(2019, 0);
    EXPECT_EQ(y2019.size(), 22u);
    // The one-off days of the enthronement, in date order with the others.
    const std::vector<std::string> mayDays(y2019.begin() + 4, y2019.begin() + 12);
    // 30 April and 2 May are holidays for lying between two others; 5 May 2019 is a Sunday, so 6
    // May stands in for it.
    EXPECT_EQ(mayDays, (std::vector<std::string>{"04/29\t昭和の日", "04/30\t国民の休日",
                                                 "05/01\t天皇の即位の日", "05/02\t国民の休日",
                                                 "05/03\t憲法記念日", "05/04\tみどりの日",
                                                 "05/05\tこどもの日", "05/06\t振替休日"}));
    EXPECT_TRUE(Has(y2019, "10/22\t即位礼正殿の儀"));

    const std::vector<std::string> y2027 = Lines(2027, 0);
    EXPECT_TRUE(Has(y2027, "03/21\t春分の日"));
    EXPECT_TRUE(Has(y2027, "03/22\t振替休日"));

    // A fiscal page, April 2027 to March 2028: its January to March are those of 2028.
    const std::vector<std::string> fiscal = Lines(2027, 3);
    // The second Monday of January is the 10th in 2028 and the 11th in 2027, so the date shows
    // which year was used.
    EXPECT_TRUE(Has(fiscal, "01/10\t成人の日"));
    EXPECT_TRUE(Has(fiscal, "03/20\t春分の日"));
    EXPECT_FALSE(Has(fiscal, "03/21\t春分の日"));
    EXPECT_FALSE(Has(fiscal, "01/11\t成人の日"));
    EXPECT_TRUE(Has(fiscal, "04/29\t昭和の日"));

    // A page of one month lists that month only.
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 1; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.columns = 1; });
    EXPECT_EQ(Lines(2027, 2), (std::vector<std::string>{"03/21\t春分の日", "03/22\t振替休日"}));
}

TEST_F(DayTextsTest, UserHolidaysAndEventsShareTheList) {
    doc.SetSpecialDay(SpecialList::kEvents,
                      CSpecialDay(2000, 1, 1, "新年会")); // events are listed whatever the page
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 8, 16, "夏休み"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 2, 29, "閏日"));
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 1; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.columns = 2; }); // January and February
    EXPECT_EQ(Lines(2027, 0), (std::vector<std::string>{"01/01\t新年会"}));
    ChangeSettings(doc, [&](CalendarSettings& s) { s.listUserHolidays = 1; });
    EXPECT_EQ(Lines(2027, 0), (std::vector<std::string>{"01/01\t新年会"})); // no 29 February
    EXPECT_EQ(Lines(2028, 0), (std::vector<std::string>{"01/01\t新年会", "02/29\t閏日"}));
    ChangeSettings(doc, [&](CalendarSettings& s) { s.listNationalHolidays = 1; });
    // A holiday that is also an event day shows both lines.
    EXPECT_EQ(Lines(2028, 0), (std::vector<std::string>{"01/01\t元日", "01/01\t新年会",
                                                        "01/10\t成人の日", "02/11\t建国記念の日",
                                                        "02/23\t天皇誕生日", "02/29\t閏日"}));
    // A page of 24 months gives a recurring day once, and each year's own dates.
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 2; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.columns = 12; });
    const std::vector<std::string> two = Lines(2027, 0);
    EXPECT_EQ(std::count(two.begin(), two.end(), "01/01\t元日"), 1);
    EXPECT_EQ(std::count(two.begin(), two.end(), "08/16\t夏休み"), 1);
    EXPECT_TRUE(Has(two, "03/20\t春分の日"));
    EXPECT_TRUE(Has(two, "03/21\t春分の日"));
}

TEST_F(DayTextsTest, HolidayLinesAreDrawnInTheEventListFlow) {
    ChangeSettings(doc, [&](CalendarSettings& s) { s.listNationalHolidays = 1; });
    Lines(2027, 0);
    RecordingCanvas c({0, 0, 21000, 29700}, true);
    painter.paintPage(c);
    // Each line is its mark, then its date and title (one text where the date fills its column).
    std::vector<std::string> drawn;
    const PageRect list = painter.Geometry().eventListArea;
    for (const auto& t : c.texts)
        if (list.Contains(t.rect.left, t.rect.top))
            drawn.push_back(t.text);
    ASSERT_GE(drawn.size(), 12u);
    EXPECT_EQ(drawn[0], "祝");
    EXPECT_EQ(drawn[1], "01/01  元日");
    EXPECT_EQ(drawn[10], "祝");
    EXPECT_EQ(drawn[11], "03/22  振替休日");
}

TEST(PointerText, NamesWhatIsOnTheDay) {
    CTavuCalendarDoc doc;
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2000, 6, 12, "結婚記念日"));
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2000, 1, 1, "新年会"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 8, 16, "夏休み"));
    doc.SetSpecialDay(SpecialList::kUserHolidays,
                      CSpecialDay(0, 1, 1, "元日")); // the same name is said once
    struct Case {
        int year, month, day;
        const char* text;
    } cases[] = {
        {2027, 1, 11, "1/11 - 成人の日"},
        {2019, 5, 6, "5/6 - 振替休日"},
        {2019, 5, 2, "5/2 - 国民の休日"},
        {2027, 6, 12, "6/12 - 結婚記念日"},
        {2027, 1, 1, "1/1 - 元日 / 新年会"},
        {2027, 8, 16, "8/16 - 夏休み"},
        {2027, 6, 13, "6/13"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(PointerText(doc, k.year, k.month, k.day), k.text);
    }
}

} // namespace
