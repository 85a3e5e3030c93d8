// The 暦注 element on the page, as the recording canvas keeps it: the chosen notes in each cell,
// small cells showing what fits, the moon's phases as circles, the year title's 干支, the event
// list's 節気 and 雑節 and the pointer's text.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/tavu_calendar_doc.h"
#include "page/almanac_notes.h"
#include "page/day_texts.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"
#include "text/date_text.h"
#include "text/local_time.h"

namespace {

constexpr COLORREF kNoteColor = 0x336699;

class AlmanacNotesTest : public ::testing::Test {
protected:
    // The page of `year` from January, `rows` x `columns` months, the notes chosen.
    void Show(int year, int rows, int columns, int32_t notes) {
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(year, 1, 1);
            s.startMonth = 0;
            s.rows = rows;
            s.columns = columns;
            s.almanac.draw = 1;
            s.almanac.notes = notes;
            s.almanac.textColor = kNoteColor;
        });
        painter.RefreshLayout();
    }
    RecordingCanvas Paint() {
        RecordingCanvas canvas({0, 0, 21000, 29700}, true);
        painter.paintPage(canvas);
        return canvas;
    }
    // The notes' texts drawn inside the cell of `day` in block `block`.
    std::vector<std::string> NotesIn(const RecordingCanvas& c, int block, int day) {
        const CPageGeometry g = painter.Geometry();
        const PageRect cell = g.DayTextRect(g.Block(block), day);
        std::vector<std::string> texts;
        for (const auto& t : c.texts)
            if (t.color == kNoteColor && t.rect.top >= cell.top && t.rect.bottom <= cell.bottom &&
                t.rect.left >= cell.left && t.rect.right <= cell.right)
                texts.push_back(t.text);
        return texts;
    }

    CTavuCalendarDoc doc;
    CPagePainter painter{doc};
};

TEST_F(AlmanacNotesTest, AMonthlyPageShowsEveryChosenNote) {
    Show(2024, 1, 1, kAllAlmanacNotes & ~kNoteMoonPhase);
    const RecordingCanvas c = Paint();
    // 2024-01-20: 旧12/10, (12 + 10) mod 6 = 4 先負, 大寒, 甲子 + 19 = 癸未, age 8.6 (new moon
    // 01-11 20:57).
    EXPECT_EQ(NotesIn(c, 0, 20),
              (std::vector<std::string>{"先負", "旧12/10", "大寒", "癸未", "月齢8.6"}));
    // 2024-01-18: 土用の入り as the 雑節 line.
    EXPECT_EQ(NotesIn(c, 0, 18)[2], "土用の入り");
    EXPECT_EQ(NotesIn(c, 0, 2).size(), 4u); // no 節気 or 雑節
}

TEST_F(AlmanacNotesTest, SmallCellsShowTheFirstNotesThatFit) {
    Show(2024, 4, 3, kAllAlmanacNotes & ~kNoteMoonPhase);
    const RecordingCanvas c = Paint();
    const std::vector<std::string> small = NotesIn(c, 0, 20);
    ASSERT_FALSE(small.empty());
    EXPECT_LT(small.size(), 5u);
    EXPECT_EQ(small[0], "先負");
    // Every text of the notes fits its cell's width.
    const CPageGeometry g = painter.Geometry();
    const PageRect cell = g.DayTextRect(g.Block(0), 20);
    RecordingCanvas measure;
    for (const auto& t : c.texts) {
        if (t.color == kNoteColor) {
            measure.SelectFont(t.font);
            EXPECT_LE(measure.TextWidth(t.text), cell.Width()) << t.text;
        }
    }
}

TEST_F(AlmanacNotesTest, MoonPhasesAreCirclesNotGlyphs) {
    Show(2024, 1, 1, kNoteMoonPhase | kNoteRokuyo);
    const RecordingCanvas c = Paint();
    // January 2024: 新月 11, 上弦 18, 満月 26, 下弦 4.
    ASSERT_EQ(c.discs.size(), 4u);
    const CPageGeometry g = painter.Geometry();
    auto discOn = [&](int day) {
        const PageRect cell = g.DayTextRect(g.Block(0), day);
        auto it = std::find_if(c.discs.begin(), c.discs.end(), [&](const auto& d) {
            return d.box.top >= cell.top && d.box.bottom <= cell.bottom &&
                   d.box.left >= cell.left && d.box.right <= cell.right;
        });
        return it == c.discs.end() ? -1 : static_cast<int>(it->fill);
    };
    EXPECT_EQ(discOn(11), static_cast<int>(Canvas::DiscFill::Whole));
    EXPECT_EQ(discOn(18), static_cast<int>(Canvas::DiscFill::LeftHalf));
    EXPECT_EQ(discOn(26), static_cast<int>(Canvas::DiscFill::None));
    EXPECT_EQ(discOn(4), static_cast<int>(Canvas::DiscFill::RightHalf));
    for (const auto& t : c.texts) {
        if (t.color == kNoteColor) {
            EXPECT_EQ(t.text.find("月"), std::string::npos) << t.text; // no phase names drawn
        }
    }
}

TEST_F(AlmanacNotesTest, OffDrawsNothingAndTheDefaultCircleFallsBackToLinesAndRectangles) {
    Show(2024, 1, 1, kAllAlmanacNotes);
    ChangeSettings(doc, [](CalendarSettings& s) { s.almanac.draw = 0; });
    painter.RefreshLayout();
    const RecordingCanvas off = Paint();
    EXPECT_TRUE(off.discs.empty());
    EXPECT_TRUE(std::none_of(off.texts.begin(), off.texts.end(),
                             [](const auto& t) { return t.color == kNoteColor; }));

    // A canvas without curves: a half disc is rows of rectangles on one side of the centre.
    struct Plain : RecordingCanvas {
        using Canvas::DrawDisc;
    } plain;
    plain.Canvas::DrawDisc({0, 0, 1000, 1000}, Canvas::DiscFill::LeftHalf, 0x111111);
    EXPECT_EQ(plain.lines.size(), 32u);
    ASSERT_FALSE(plain.fills.empty());
    for (const auto& f : plain.fills)
        EXPECT_LE(f.rect.right, 500);
}

TEST_F(AlmanacNotesTest, YearTitleEventListAndPointer) {
    EXPECT_EQ(AlmanacYearTitle(2027, 0, AlmanacSettings{}), FormatYearTitle(2027, 0));
    AlmanacSettings withYear;
    withYear.yearSexagenary = 1;
    EXPECT_EQ(AlmanacYearTitle(2027, 0, withYear), FormatYearTitle(2027, 0) + " 丁未");

    AlmanacSettings list;
    list.listSolarTerms = 1;
    const std::vector<std::string> lines = AlmanacListLines(list, {{2025, 2}});
    EXPECT_EQ(lines, (std::vector<std::string>{"02/02\t節分", "02/03\t立春", "02/18\t雨水"}));
    EXPECT_TRUE(AlmanacListLines(AlmanacSettings{}, {{2025, 2}}).empty());

    ChangeSettings(doc, [](CalendarSettings& s) {
        s.almanac.draw = 1;
        s.almanac.notes = kNoteRokuyo | kNoteLunarDate | kNoteSolarTerm | kNoteZassetsu;
    });
    EXPECT_EQ(PointerText(doc, 2025, 5, 5), "5/5 - こどもの日 / 立夏 / 旧4/8 大安");
    ChangeSettings(doc, [](CalendarSettings& s) { s.almanac.draw = 0; });
    EXPECT_EQ(PointerText(doc, 2025, 5, 5), "5/5 - こどもの日");
}

} // namespace

namespace {

// Beyond the years of the national holidays the page still paints, with its notes and without
// holidays.
TEST_F(AlmanacNotesTest, TheEndsOfTheRangePaint) {
    for (int year : {1900, 2100}) {
        SCOPED_TRACE(year);
        Show(year, 1, 1, kNoteRokuyo | kNoteLunarDate);
        EXPECT_EQ(painter.Geometry().startYear, year);
        const RecordingCanvas c = Paint();
        EXPECT_EQ(NotesIn(c, 0, 1).size(), 2u);
    }
    // 1900-01-01 is 旧1899年12月1日: (12 + 1) mod 6 = 1 赤口.
    Show(1900, 1, 1, kNoteRokuyo | kNoteLunarDate);
    EXPECT_EQ(NotesIn(Paint(), 0, 1), (std::vector<std::string>{"赤口", "旧12/1"}));
}

} // namespace
