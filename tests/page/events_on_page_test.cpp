// Events as the page shows them: once and yearly records, ranges, holiday colours kept, and the
// event list that always fits its box.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/tavu_calendar_doc.h"
#include "page/event_list.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

CSpecialDay Once(int y, int m, int d, const char* title, int span = 1) {
    CSpecialDay r(y, m, d, title);
    r.once = 1;
    r.spanDays = span;
    return r;
}

class EventsOnPageTest : public ::testing::Test {
protected:
    void Show(int year, int startMonth) {
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(year, 1, 1);
            s.startMonth = startMonth;
        });
        painter.RefreshLayout();
    }
    std::vector<std::string> Lines() { return painter.ListLines(painter.Geometry()); }
    RecordingCanvas Paint() {
        RecordingCanvas canvas({0, 0, 21000, 29700}, true);
        painter.paintPage(canvas);
        return canvas;
    }
    const RecordingCanvas::Text* Date(const RecordingCanvas& c, int block, int day) {
        const CPageGeometry g = painter.Geometry();
        const PageRect rect = g.DayTextRect(g.Block(block), day);
        return c.FindText(std::to_string(day), &rect);
    }

    CTavuCalendarDoc doc;
    CPagePainter painter{doc};
};

TEST_F(EventsOnPageTest, OnceRecordShowsOnlyInItsYearAndBesideAYearlyOne) {
    doc.SetSpecialDay(SpecialList::kEvents, Once(2027, 3, 5, "歯医者"));
    doc.SetSpecialDay(SpecialList::kEvents, Once(2028, 3, 5, "歯医者 2"));
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 3, 5, "誕生日"));
    EXPECT_EQ(doc.Events().GetCount(), 3); // three keys: one date, two years and every year
    Show(2027, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"03/05\t歯医者", "03/05\t誕生日"}));
    Show(2029, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"03/05\t誕生日"}));
    EXPECT_EQ(doc.FindEvent(2029, 3, 5)->title, "誕生日");
    EXPECT_EQ(doc.FindEvent(2028, 3, 5)->title, "歯医者 2"); // the once record comes first
    EXPECT_EQ(doc.FindEvent(2030, 3, 6), nullptr);
}

TEST_F(EventsOnPageTest, RangeIsDrawnOnEveryDayAndListedOnce) {
    ChangeSettings(doc, [](CalendarSettings& s) { s.dateFill = 1; });
    CSpecialDay closing(2026, 12, 29, "年末休業");
    closing.spanDays = 6; // into the next year: 12/29 .. 1/3
    closing.ownColors = 1;
    closing.textColor = 0x123456;
    closing.backColor = 0x654321;
    doc.SetSpecialDay(SpecialList::kEvents, closing);
    Show(2027, 0);
    RecordingCanvas c = Paint();
    for (int d : {1, 2, 3})
        EXPECT_EQ(Date(c, 0, d)->color, 0x0000FFu) << d; // holidays of the new year stay red
    EXPECT_NE(Date(c, 0, 4)->color, 0x123456u);
    for (int d : {29, 30, 31})
        EXPECT_EQ(Date(c, 11, d)->color, 0x123456u) << d; // working days take the event's colour
    EXPECT_EQ(Lines(), (std::vector<std::string>{"12/29〜01/03\t年末休業"}));
    EXPECT_EQ(doc.FindEvent(2027, 1, 3)->title, "年末休業");
    EXPECT_EQ(doc.FindEvent(2027, 1, 4), nullptr);
}

TEST_F(EventsOnPageTest, HolidayKeepsItsColourAndTheEventShowsAsAMark) {
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 1, 1, "初詣"));
    Show(2027, 0);
    RecordingCanvas c = Paint();
    const RecordingCanvas::Text* newYear = Date(c, 0, 1);
    ASSERT_NE(newYear, nullptr);
    EXPECT_EQ(newYear->color, doc.Settings().holidayDateTextColor);
    const COLORREF event = doc.Settings().eventTextColor;
    EXPECT_TRUE(std::any_of(c.lines.begin(), c.lines.end(), [&](const auto& l) {
        return l.pen.color == event && newYear->rect.Contains(l.x1, l.y1) &&
               newYear->rect.Contains(l.x2, l.y2);
    }));
    // A category's colours stand in for a record's own when it takes them.
    CSpecialDay work(2020, 1, 6, "仕事始め");
    work.category = 1;
    doc.SetSpecialDay(SpecialList::kEvents, work);
    painter.RefreshLayout();
    c = Paint();
    EXPECT_EQ(Date(c, 0, 6)->color, doc.Settings().categories[1].textColor);
}

// Every list text inside the list's box, and the list naming all entries or counting exactly
// what it leaves out.
void ExpectListFits(const RecordingCanvas& c, const PageRect& box, int entries, int omitted) {
    int titles = 0;
    for (const auto& t : c.texts) {
        if (!box.Intersects(t.rect))
            continue;
        EXPECT_GE(t.rect.left, box.left);
        EXPECT_GE(t.rect.top, box.top);
        EXPECT_LE(t.rect.right, box.right);
        EXPECT_LE(t.rect.bottom, box.bottom);
        titles += t.text.find("予定") != std::string::npos;
    }
    if (omitted == 0) {
        EXPECT_EQ(titles, entries);
    } else {
        EXPECT_EQ(titles, entries - omitted);
        EXPECT_NE(c.FindText(OmittedText(omitted)), nullptr);
    }
}

TEST_F(EventsOnPageTest, ListFitsItsBoxWithManyEntries) {
    for (int i = 0; i < 3000; ++i) {
        CSpecialDay r = Once(2000 + i / 366, 1 + (i % 366) / 31, 1 + i % 28, "");
        r.title = "予定 " + std::to_string(i);
        doc.SetSpecialDay(SpecialList::kEvents, r);
    }
    struct Case {
        int year;
        bool all;
    } cases[] = {{2000, false}, {2008, true}, {2009, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.year);
        Show(k.year, 0);
        RecordingCanvas c = Paint();
        const PageRect box = painter.Geometry().eventListArea;
        int entries = 0;
        doc.Events().ForEach([&](DateKey, const CSpecialDay& r) { entries += r.year == k.year; });
        ASSERT_EQ(static_cast<int>(painter.ListEntries(painter.Geometry()).size()), entries);
        EXPECT_EQ(painter.OmittedListEntries() == 0, k.all);
        ExpectListFits(c, box, entries, painter.OmittedListEntries());
    }
    // A box on the right, narrow and tall, in landscape: still nothing outside it.
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.eventListPosition = kListRight;
        s.eventListWidth = 2500;
        s.portrait = 0;
    });
    Show(2000, 0);
    RecordingCanvas c = Paint();
    ExpectListFits(c, painter.Geometry().eventListArea,
                   static_cast<int>(painter.ListEntries(painter.Geometry()).size()),
                   painter.OmittedListEntries());
}

TEST_F(EventsOnPageTest, ListShrinksItsFontThenFlowsIntoMeasuredColumns) {
    for (int d = 1; d <= 30; ++d)
        doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 4, d, "予定"));
    Show(2027, 0);
    RecordingCanvas canvas;
    const PageRect box{0, 0, 10000, 2000};
    const auto entries = painter.ListEntries(painter.Geometry());
    const ListLayout l = LayOutEventList(canvas, box, entries, doc.Settings().eventListFont);
    EXPECT_EQ(l.omitted, 0);
    EXPECT_LT(l.font.lfHeight, doc.Settings().eventListFont.lfHeight);
    EXPECT_GT(l.columns, 1);
    EXPECT_GE(int64_t{l.rows} * l.columns, 30);
    // Columns hold the measured date and the gap: the titles never run into the next column.
    EXPECT_GE(l.columnWidth, l.dateWidth + l.gap);
    EXPECT_GT(l.inner.left, box.left); // padding against the border
}

// A box with no room for a line (a damaged file's margins): nothing is shown or said, all is
// counted as left out, and drawing it draws nothing.
TEST_F(EventsOnPageTest, AListBoxWithoutRoomForALineDrawsNothing) {
    for (int d = 1; d <= 3; ++d)
        doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 1, d, "予定"));
    Show(2027, 0);
    const auto entries = painter.ListEntries(painter.Geometry());
    ASSERT_FALSE(entries.empty());
    for (const PageRect box : {PageRect{0, 0, 10000, 1}, PageRect{0, 0, 10000, 0}}) {
        RecordingCanvas canvas;
        const ListLayout l = LayOutEventList(canvas, box, entries, doc.Settings().eventListFont);
        EXPECT_EQ(l.shown, 0);
        EXPECT_EQ(l.omitted, static_cast<int>(entries.size()));
        RecordingCanvas drawn;
        DrawEventListEntries(drawn, l, entries, ListColors{});
        EXPECT_TRUE(drawn.texts.empty());
    }
}

TEST_F(EventsOnPageTest, FiscalPageListsInPageOrderWithTheYearWhereItChanges) {
    ChangeSettings(doc, [](CalendarSettings& s) { s.listNationalHolidays = 1; });
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2020, 4, 1, "入社式"));
    Show(2027, 3); // April 2027 .. March 2028
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "04/01\t入社式");
    const auto newYear = std::find(lines.begin(), lines.end(), "2028/01/01\t元日");
    ASSERT_NE(newYear, lines.end());
    EXPECT_EQ(*(newYear + 1), "01/10\t成人の日"); // the year is given once, where it changes
    EXPECT_EQ(lines.back(), "03/20\t春分の日");
}

} // namespace

namespace {

// The first and last years of the page draw their holidays and a once record of their own.
TEST_F(EventsOnPageTest, PagesOfTheFirstAndLastYears) {
    ChangeSettings(doc, [](CalendarSettings& s) { s.listNationalHolidays = 1; });
    doc.SetSpecialDay(SpecialList::kEvents, Once(2099, 12, 31, "大晦日"));
    Show(1948, 0);
    std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "11/03\t文化の日"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "01/01\t元日"), lines.end()); // law of July
    Show(2099, 0);
    lines = Lines();
    EXPECT_EQ(lines.front(), "01/01\t元日");
    EXPECT_EQ(lines.back(), "12/31\t大晦日");
    RecordingCanvas c = Paint();
    EXPECT_NE(Date(c, 11, 31), nullptr);
}

} // namespace

namespace {

// Large cells carry the holiday's name and the day's events under the date, then "+N"; every
// text stays inside its cell on 1 x 1, 2 x 3 and 3 x 4 pages in both orientations. A calendar of
// an older file (the setting off) shows its dates alone.
TEST_F(EventsOnPageTest, DayCellsCarryNamesInsideThemselves) {
    // Nine events on New Year's Day: one of 2027, one of every year, seven ranges from December.
    doc.SetSpecialDay(SpecialList::kEvents, Once(2027, 1, 1, "予定 0"));
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2000, 1, 1, "予定 1"));
    for (int i = 0; i < 7; ++i) {
        CSpecialDay r(2000, 12, 25 + i, "予定 " + std::to_string(i + 2));
        r.spanDays = 10;
        doc.SetSpecialDay(SpecialList::kEvents, r);
    }
    struct Case {
        int rows, columns, portrait;
        bool texts;
    } cases[] = {{1, 1, 1, true},  {1, 1, 0, true},  {2, 3, 1, true},
                 {2, 3, 0, false}, {3, 4, 1, false}, {3, 4, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rows << "x" << k.columns << " p" << k.portrait);
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.rows = k.rows;
            s.columns = k.columns;
            s.portrait = k.portrait;
            s.datePosition = kTopCenter;
            s.dayCellRules = 1;
        });
        Show(2027, 0);
        RecordingCanvas c = Paint();
        const CPageGeometry g = painter.Geometry();
        const PageRect cell = g.DayCell(g.Block(0), 1);
        int inCell = 0;
        for (const auto& t : c.texts) {
            if (!cell.Intersects(t.rect) || t.text == "1")
                continue;
            ++inCell;
            // A range's bar runs on across its week; every other text keeps to its cell.
            const PageRect days = g.DaysArea(g.Block(0).rect);
            const int32_t right = t.rect.right > cell.right ? days.right : cell.right;
            EXPECT_TRUE(cell.left <= t.rect.left && t.rect.right <= right &&
                        cell.top <= t.rect.top && t.rect.bottom <= cell.bottom)
                << t.text;
        }
        EXPECT_EQ(inCell > 0, k.texts);
        if (k.texts) {
            EXPECT_NE(c.FindText("元日", &cell), nullptr);
            // Either every name or those that fit and a count of the rest, which adds up.
            int names = 0, rest = 0;
            for (const auto& t : c.texts) {
                if (!cell.Contains(t.rect.left, t.rect.top))
                    continue;
                if (t.text.rfind("予", 0) == 0)
                    ++names;
                else if (t.text.rfind('+', 0) == 0)
                    rest = std::stoi(t.text.substr(1));
            }
            EXPECT_EQ(names + rest, 9);
            // The ranges of New Year's Day are bars on from it across the rest of its week.
            EXPECT_TRUE(std::any_of(c.fills.begin(), c.fills.end(), [&](const auto& f) {
                return f.rect.left == g.DayTextRect(g.Block(0), 1).left &&
                       f.rect.right == g.DayTextRect(g.Block(0), 3).right &&
                       f.rect.top > cell.top && f.rect.bottom <= cell.bottom;
            }));
        }
    }
    ChangeSettings(doc, [](CalendarSettings& s) { s.dayCellTexts = 0; });
    Show(2027, 0);
    RecordingCanvas c = Paint();
    const CPageGeometry g = painter.Geometry();
    const PageRect cell = g.DayCell(g.Block(0), 1);
    EXPECT_EQ(c.FindText("元日", &cell), nullptr);
}

} // namespace

namespace {

// The neighbouring months' days fill the empty cells, greyed, when asked; not by default.
TEST_F(EventsOnPageTest, NeighbourDaysFillTheEmptyCells) {
    Show(2027, 0); // January 2027 begins on a Friday: four cells before it in a Monday week
    const auto greys = [](const RecordingCanvas& c) {
        std::vector<std::string> out;
        for (const auto& t : c.texts)
            if (t.color == 0xA0A0A0)
                out.push_back(t.text);
        return out;
    };
    EXPECT_TRUE(greys(Paint()).empty());
    ChangeSettings(doc, [](CalendarSettings& s) { s.neighbourDays = 1; });
    Show(2027, 0);
    const std::vector<std::string> g = greys(Paint());
    ASSERT_GE(g.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 4),
              (std::vector<std::string>{"28", "29", "30", "31"}));
    EXPECT_EQ(g[4], "1"); // then 1 February after the 31st
    const CPageGeometry geometry = painter.Geometry();
    const PageRect days = geometry.DaysArea(geometry.Block(0).rect);
    const RecordingCanvas c = Paint();
    for (const auto& t : c.texts) {
        if (t.color == 0xA0A0A0 && days.Intersects(t.rect)) {
            EXPECT_TRUE(days.left <= t.rect.left && t.rect.right <= days.right &&
                        days.top <= t.rect.top && t.rect.bottom <= days.bottom);
        }
    }
}

} // namespace

namespace {

// A canvas that promises its measures stay, as the screen's repaints do: the painter keeps the
// list's layout for it, and must lay it out again when the page or the events change.
class SteadyCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    MeasureSource Measurer() const override { return {this, 1}; }
};

TEST_F(EventsOnPageTest, AKeptListLayoutFollowsThePageTheEventsAndTheFonts) {
    doc.SetSpecialDay(SpecialList::kEvents, Once(2027, 1, 5, "一月の予定"));
    doc.SetSpecialDay(SpecialList::kEvents, Once(2027, 2, 5, "二月の予定"));
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.pageCount = kPagesForYear;
    });
    Show(2027, 0);
    const auto listed = [&](SteadyCanvas& c) {
        c.texts.clear();
        painter.paintPage(c);
        std::vector<std::string> out;
        for (const auto& t : c.texts)
            if (painter.Geometry().eventListArea.Contains(t.rect.left, t.rect.top))
                out.push_back(t.text);
        return out;
    };
    SteadyCanvas c({0, 0, 21000, 29700}, true);
    EXPECT_EQ(listed(c), (std::vector<std::string>{"01/05  一月の予定"}));
    EXPECT_EQ(listed(c), (std::vector<std::string>{"01/05  一月の予定"})); // kept, same
    painter.SetPageIndex(1);
    EXPECT_EQ(listed(c), (std::vector<std::string>{"02/05  二月の予定"}));
    doc.SetSpecialDay(SpecialList::kEvents, Once(2027, 2, 6, "追加"));
    painter.RefreshLayout();
    EXPECT_EQ(listed(c), (std::vector<std::string>{"02/05  二月の予定", "02/06  追加"}));
}

} // namespace
