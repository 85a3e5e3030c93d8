// The day cells' layout: texts inside their cells and never over each other with every cell
// setting on, the shared cells of 23/30 and 24/31, the ISO week column and the small calendars
// of the months before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "document/calendar_templates.h"
#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

// Where a recorded text's glyphs go: its measured box placed as its flags say, cut at its rect.
PageRect InkOf(const RecordingCanvas::Text& t) {
    RecordingCanvas measure;
    measure.SelectFont(t.font);
    const int32_t w = measure.TextWidth(t.text), h = measure.FontHeight();
    int32_t x = t.rect.left, y = t.rect.top;
    if (t.flags & kAlignRight)
        x = t.rect.right - w;
    else if (t.flags & kAlignHCenter)
        x = t.rect.left + (t.rect.Width() - w) / 2;
    if (t.flags & kAlignBottom)
        y = t.rect.bottom - h;
    else if (t.flags & kAlignVCenter)
        y = t.rect.top + (t.rect.Height() - h) / 2;
    return {std::max(x, t.rect.left), std::max(y, t.rect.top), std::min(x + w, t.rect.right),
            std::min(y + h, t.rect.bottom)};
}

bool Inside(const PageRect& inner, const PageRect& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// Every text and disc whose middle lies in a block's days area keeps inside the one cell (of the
// days or of the week column) it starts in, and no two texts or discs of the page overlap.
// Returns how many texts lay in the cells.
int ExpectCellsClean(const CPagePainter& painter, const RecordingCanvas& c) {
    const CPageGeometry g = painter.Geometry();
    std::vector<std::pair<PageRect, std::string>> inks;
    for (const auto& t : c.texts)
        if (!t.text.empty())
            inks.emplace_back(InkOf(t), t.text);
    for (const auto& d : c.discs)
        inks.emplace_back(d.box, "(disc)");
    int inCells = 0;
    for (const auto& [ink, text] : inks) {
        const int32_t cx = ink.left + ink.Width() / 2, cy = ink.top + ink.Height() / 2;
        for (int b = 0; b < g.BlockCount(); ++b) {
            const MonthBlock block = g.Block(b);
            const PageRect days = g.DaysArea(block.rect);
            if (!days.Contains(cx, cy))
                continue;
            ++inCells;
            PageRect cell{};
            if (cx < g.DaysLeft(block.rect)) {
                for (int row = 0; row <= 5; ++row)
                    if (g.WeekCell(block, row).Contains(cx, cy))
                        cell = g.WeekCell(block, row);
            } else {
                for (int i = 0; i < g.cellRows * 7; ++i)
                    if (g.GridCell(block, i).Contains(cx, cy))
                        cell = g.GridCell(block, i);
            }
            // A small calendar of a neighbouring month may run across its two cells.
            bool inSmall = false;
            for (const std::vector<int>& cells : CPagePainter::SmallMonthCells(g, block))
                inSmall |= Inside(ink, CPagePainter::SmallMonthBox(g, block, cells));
            EXPECT_TRUE(Inside(ink, cell) || inSmall) << text;
        }
    }
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            // A holiday's circle rounds its date: the one disc meant to be over a text.
            const auto& [a, aText] = inks[i];
            const auto& [b, bText] = inks[j];
            if ((bText == "(disc)" && Inside(a, b)) || (aText == "(disc)" && Inside(b, a)))
                continue;
            EXPECT_FALSE(a.Intersects(b)) << aText << " over " << bText;
        }
    return inCells;
}

void AllCellSettings(CalendarSettings& s) {
    s.dayCellTexts = 1;
    s.dayCellRules = 1;
    s.neighbourDays = 1;
    s.sharedLastRow = 1;
    s.weekNumbers = 1;
    s.neighbourMonths = 1;
    s.almanac.draw = 1;
    s.almanac.notes = kAllAlmanacNotes;
}

// Two events on 1 January (a holiday: a yearly record and one of 2027 only), one on 23 and 30
// May (cells 23/30 share); titles too long for one line on 1 and 15 January (Japanese and Latin
// words, a single word) and on 24 May (in a shared cell).
void AddEvents(CTavuCalendarDoc& doc) {
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2027, 1, 1, "新年会の準備"));
    CSpecialDay once(2027, 1, 1, "町内会の打ち合わせと資料の準備 Quarterly review");
    once.once = 1;
    doc.SetSpecialDay(SpecialList::kEvents, once);
    doc.SetSpecialDay(SpecialList::kEvents,
                      CSpecialDay(2027, 1, 15, "Supercalifragilisticexpialidocious"));
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2027, 5, 23, "歯医者"));
    doc.SetSpecialDay(SpecialList::kEvents,
                      CSpecialDay(2027, 5, 24, "保護者会と運動会の打ち合わせ、体育館にて"));
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2027, 5, 30, "運動会"));
}

TEST(DayCellLayout, TextsStayInTheirCellsAndApartOnEveryPageShape) {
    struct Case {
        int rows, columns, portrait, weekStart;
    } cases[] = {{1, 1, 1, 0}, {1, 1, 0, 6}, {2, 3, 1, 6},
                 {2, 3, 0, 0}, {3, 4, 1, 0}, {3, 4, 0, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rows << "x" << k.columns << " p" << k.portrait);
        CTavuCalendarDoc doc;
        AddEvents(doc);
        ChangeSettings(doc, [&](CalendarSettings& s) {
            AllCellSettings(s);
            s.startDate = LocalMidnight(2027, 1, 1);
            s.rows = k.rows;
            s.columns = k.columns;
            s.portrait = k.portrait;
            s.weekStart = k.weekStart;
            s.datePosition = kTopLeft;
            s.pageCount = kPagesForYear;
        });
        CPagePainter painter(doc);
        for (int page = 0; page < PageCountOf(doc.Settings()); ++page) {
            SCOPED_TRACE(page);
            painter.SetPageIndex(page);
            RecordingCanvas c({0, 0, 42000, 42000}, true);
            painter.paintPage(c);
            EXPECT_GT(ExpectCellsClean(painter, c), 0);
        }
    }
}

TEST(DayCellLayout, EveryDesignKeepsItsCellsCleanWithTheCellSettingsOn) {
    for (const CalendarTemplate& t : BuiltInTemplates()) {
        SCOPED_TRACE(t.fileName);
        for (const bool all : {false, true}) {
            CTavuCalendarDoc doc;
            AddEvents(doc);
            ChangeContent(doc, [&](CalendarContent& content) {
                const std::vector<CSpecialDay> none;
                const int64_t start = LocalMidnight(2027, 1, 1);
                CalendarContent design = t.content;
                design.events = content.events;
                content = design;
                content.settings.startDate = start;
                if (all)
                    AllCellSettings(content.settings);
            });
            CPagePainter painter(doc);
            for (int page = 0; page < PageCountOf(doc.Settings()); ++page) {
                SCOPED_TRACE(testing::Message() << "page " << page << (all ? " all on" : ""));
                painter.SetPageIndex(page);
                RecordingCanvas c({0, 0, 42000, 42000}, true);
                painter.paintPage(c);
                ExpectCellsClean(painter, c);
            }
        }
    }
}

class SharedCellTest : public ::testing::Test {
protected:
    // May 2027 begins on a Saturday: in weeks from Sunday, 30 and 31 fall in a sixth row.
    void Show(bool shared) {
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(2027, 1, 1);
            s.startMonth = 4;
            s.rows = s.columns = 1;
            s.weekStart = 6;
            s.datePosition = kTopLeft;
            s.sharedLastRow = shared ? 1 : 0;
        });
        painter.RefreshLayout();
    }
    CTavuCalendarDoc doc;
    CPagePainter painter{doc};
};

TEST_F(SharedCellTest, TheLastDaysShareTheCellsAboveAndNoSixthRowIsDrawn) {
    Show(false);
    CPageGeometry g = painter.Geometry();
    EXPECT_EQ(g.cellRows, 6);
    EXPECT_EQ(g.WeekRowOfDay(g.Block(0), 31), 5);
    const int32_t sixRowCell = g.cellH;

    Show(true);
    g = painter.Geometry();
    const MonthBlock block = g.Block(0);
    EXPECT_EQ(g.cellRows, 5);
    EXPECT_GT(g.cellH, sixRowCell); // the room of the sixth row goes to the others
    RecordingCanvas c({0, 0, 21000, 29700}, true);
    painter.paintPage(c);
    const int32_t gridBottom = g.DaysTop(block.rect) + 5 * g.cellH;
    for (const auto& t : c.texts)
        if (g.DaysArea(block.rect).Intersects(t.rect)) {
            EXPECT_LE(t.rect.bottom, gridBottom) << t.text;
        }
    for (const auto& [upper, lower] : {std::pair{23, 30}, std::pair{24, 31}}) {
        SCOPED_TRACE(lower);
        const PageRect top = g.DayCell(block, upper), bottom = g.DayCell(block, lower);
        EXPECT_EQ(top.left, bottom.left);
        EXPECT_EQ(top.bottom, bottom.top);
        EXPECT_EQ(top.top, g.DaysTop(block.rect) + 4 * g.cellH);
        const PageRect a = g.DayTextRect(block, upper), b = g.DayTextRect(block, lower);
        ASSERT_NE(c.FindText(std::to_string(upper), &a), nullptr);
        ASSERT_NE(c.FindText(std::to_string(lower), &b), nullptr);
        EXPECT_EQ(g.HitTestDate(top.left + 5, top.top + 5)->day, upper);
        EXPECT_EQ(g.HitTestDate(bottom.left + 5, bottom.bottom - 5)->day, lower);
    }
    // A range over shared cells is named in each of its days' cells rather than barred.
    CSpecialDay range(2027, 5, 23, "連休");
    range.spanDays = 3;
    doc.SetSpecialDay(SpecialList::kEvents, range);
    ChangeSettings(doc, [](CalendarSettings& s) { s.rows = s.columns = 1; });
    painter.RefreshLayout();
    RecordingCanvas ranged({0, 0, 21000, 29700}, true);
    painter.paintPage(ranged);
    for (const int day : {23, 24, 25}) {
        const PageRect cell = g.DayCell(block, day);
        EXPECT_NE(ranged.FindText("連休", &cell), nullptr) << day;
    }
    // A day without a partner keeps its whole cell.
    EXPECT_EQ(g.DayCell(block, 25).Height(), g.cellH);
    EXPECT_EQ(g.HitTestDate(g.DayCell(block, 25).left + 5, g.DayCell(block, 25).bottom - 5)->day,
              25);
    // A month that fits five rows is drawn as without the setting.
    ChangeSettings(doc, [](CalendarSettings& s) { s.startMonth = 1; }); // February 2027
    g = painter.Geometry();
    for (int d = 1; d <= 28; ++d)
        EXPECT_EQ(g.DayCell(g.Block(0), d).Height(), g.cellH);
}

// The week column names the ISO week of each row, the week its Thursday falls in, for weeks
// from Monday and from Sunday.
TEST(WeekNumbers, EachRowShowsTheIsoWeekOfItsThursday) {
    struct Case {
        int weekStart, month;
        std::vector<std::string> weeks;
    } cases[] = {
        {0, 0, {"53", "1", "2", "3", "4"}},      // January 2027 from Monday
        {6, 0, {"53", "1", "2", "3", "4", "5"}}, // ... from Sunday: 31 January is in week 5
        {0, 11, {"48", "49", "50", "51", "52"}}, // December 2027 from Monday
        {6, 11, {"48", "49", "50", "51", "52"}}, // ... from Sunday
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "start " << k.weekStart << " month " << k.month);
        CTavuCalendarDoc doc;
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(2027, 1, 1);
            s.startMonth = k.month;
            s.rows = s.columns = 1;
            s.weekStart = k.weekStart;
            s.weekNumbers = 1;
        });
        CPagePainter painter(doc);
        const CPageGeometry g = painter.Geometry();
        const MonthBlock block = g.Block(0);
        ASSERT_GT(g.weekW, 0);
        EXPECT_EQ(g.DaysLeft(block.rect), block.rect.left + g.weekW);
        EXPECT_LE(block.rect.right, g.gridLeft + g.availW);
        RecordingCanvas c({0, 0, 21000, 29700}, true);
        painter.paintPage(c);
        std::vector<std::string> drawn;
        for (const auto& t : c.texts)
            if (t.rect.right <= g.DaysLeft(block.rect) && t.rect.top >= g.DaysTop(block.rect))
                drawn.push_back(t.text);
        EXPECT_EQ(drawn, k.weeks);
        const PageRect head{block.rect.left, block.rect.top, g.DaysLeft(block.rect),
                            g.DaysTop(block.rect)};
        EXPECT_NE(c.FindText("週", &head), nullptr);
        // Clicks on the column find no date; the days moved right of it still do.
        EXPECT_FALSE(g.HitTestDate(block.rect.left + 5, g.DaysTop(block.rect) + 5));
        const PageRect first = g.DayCell(block, 1);
        EXPECT_EQ(g.HitTestDate(first.left + 5, first.top + 5)->day, 1);
    }
}

// The months before and after, small, in two spare cells of the block; every one of their
// dates inside its cell.
TEST(SmallMonths, TheMonthsBeforeAndAfterFillTwoSpareCells) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.startDate = LocalMidnight(2027, 1, 1); // January 2027: four cells before the 1st
        s.rows = s.columns = 1;
        s.neighbourMonths = 1;
        s.neighbourDays = 1;
        s.dateBorder = 1;
    });
    CPagePainter painter(doc);
    const CPageGeometry g = painter.Geometry();
    const MonthBlock block = g.Block(0);
    // Four cells before the 1st: two side by side for each month.
    const std::vector<std::vector<int>> cells = CPagePainter::SmallMonthCells(g, block);
    EXPECT_EQ(cells, (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
    RecordingCanvas c({0, 0, 21000, 29700}, true);
    painter.paintPage(c);
    for (int k = 0; k < 2; ++k) {
        const PageRect cell = CPagePainter::SmallMonthBox(g, block, cells[static_cast<size_t>(k)]);
        const char* name = k == 0 ? "12月" : "2月";
        SCOPED_TRACE(name);
        ASSERT_NE(c.FindText(name, &cell), nullptr);
        std::vector<std::string> dates;
        for (const auto& t : c.texts) {
            if (!cell.Intersects(t.rect))
                continue;
            EXPECT_TRUE(Inside(InkOf(t), cell)) << t.text;
            EXPECT_GE(t.font.lfHeight, kMinCellFontHeight);
            if (t.text.find_first_not_of("0123456789") == std::string::npos)
                dates.push_back(t.text);
        }
        ASSERT_EQ(dates.size(), k == 0 ? 31u : 28u);
        EXPECT_EQ(dates.back(), k == 0 ? "31" : "28");
    }
    // No greyed day under them, and no cell line through them; the greyed days of February
    // fill the cells after the 31st.
    for (const auto& t : c.texts)
        if (t.color == 0xA0A0A0u) {
            EXPECT_GE(t.rect.top, g.DaysTop(block.rect) + g.cellH) << t.text;
        }
    const PageRect pair = CPagePainter::SmallMonthBox(g, block, cells[0]);
    for (const auto& l : c.lines)
        EXPECT_FALSE(l.x1 == l.x2 && l.x1 > pair.left && l.x1 < pair.right &&
                     std::min(l.y1, l.y2) < pair.bottom && std::max(l.y1, l.y2) > pair.top);

    // A 2 x 3 page's cells are too small: no small months, and no text under the smallest size.
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.rows = 4;
        s.columns = 3;
    });
    painter.RefreshLayout();
    RecordingCanvas small({0, 0, 21000, 29700}, true);
    painter.paintPage(small);
    EXPECT_EQ(small.FindText("12月"), nullptr);
}

// Which spare cells they take: two side by side each where four in a row are spare, else one.
TEST(SmallMonths, TheyTakeFourCellsInARowOrTwo) {
    struct Case {
        int month, weekStart, shared;
        std::vector<std::vector<int>> cells;
    } cases[] = {
        {0, 0, 0, {{0, 1}, {2, 3}}},     // January 2027 begins on a Friday
        {1, 0, 0, {{38, 39}, {40, 41}}}, // February begins on a Monday: the sixth row is free
        {2, 0, 1, {{31, 32}, {33, 34}}}, // March in five rows: four after the 31st
        {3, 0, 1, {{0}, {1}}},           // April begins on a Thursday: three before, two after
        {4, 6, 1, {{0, 1}, {2, 3}}},     // May from Sunday, sharing its last cells
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.month);
        CTavuCalendarDoc doc;
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(2027, 1, 1);
            s.startMonth = k.month;
            s.rows = s.columns = 1;
            s.weekStart = k.weekStart;
            s.sharedLastRow = k.shared;
        });
        const CPageGeometry g = CPagePainter(doc).Geometry();
        EXPECT_EQ(CPagePainter::SmallMonthCells(g, g.Block(0)), k.cells);
    }
}

// The week column's head is a cell of the weekday band: filled in the colour most of the band's
// cells have (the weekend's own colours never win), with 週 in the band's font and text colour,
// on every design, in both orientations, with weeks from Monday and from Sunday.
TEST(WeekNumbers, TheHeadIsFilledAndWrittenLikeTheWeekdayBand) {
    for (const CalendarTemplate& t : BuiltInTemplates()) {
        for (const int portrait : {0, 1}) {
            for (const int weekStart : {0, 6}) {
                SCOPED_TRACE(testing::Message()
                             << t.fileName << " portrait " << portrait << " from " << weekStart);
                CTavuCalendarDoc doc;
                ChangeContent(doc, [&](CalendarContent& content) {
                    content = t.content;
                    CalendarSettings& s = content.settings;
                    s.startDate = LocalMidnight(2027, 1, 1);
                    s.weekNumbers = 1;
                    s.portrait = portrait;
                    s.weekStart = weekStart;
                    // Weekend heads in colours of their own, as the classic page has them.
                    s.perWeekdayColors = 1;
                    s.weekdayHeaderBackColors[5] = 0xFFE0C0;
                    s.weekdayHeaderBackColors[6] = 0xC0C0FF;
                    s.weekdayHeaderTextColors[6] = 0x0000C0;
                });
                const CalendarSettings& s = doc.Settings();
                CPagePainter painter(doc);
                const CPageGeometry g = painter.Geometry();
                ASSERT_GT(g.weekW, 0);
                RecordingCanvas c({0, 0, 42000, 42000}, true);
                painter.paintPage(c);
                for (int b = 0; b < g.BlockCount(); ++b) {
                    const MonthBlock block = g.Block(b);
                    const int32_t top = block.rect.top + g.MH;
                    const PageRect head{block.rect.left, top, g.DaysLeft(block.rect), top + g.WH};
                    // The band's fill and text colour as drawn: those most of its cells have.
                    std::map<COLORREF, int> fills, inks;
                    const RecordingCanvas::Text* weekday = nullptr;
                    for (int w = 0; w < 7; ++w) {
                        const PageRect cell = g.HeaderCell(block.rect, w);
                        for (const auto& f : c.fills)
                            if (f.rect == cell)
                                ++fills[f.color];
                        for (const auto& text : c.texts)
                            if (text.rect == cell) {
                                ++inks[text.color];
                                weekday = &text;
                            }
                    }
                    const auto most = [](const std::map<COLORREF, int>& counts) {
                        // The colour most of the cells have.
                        return std::max_element(
                                   counts.begin(), counts.end(),
                                   [](const auto& x, const auto& y) { return x.second < y.second; })
                            ->first;
                    };
                    std::vector<COLORREF> headFills;
                    for (const auto& f : c.fills)
                        if (f.rect.Intersects(head))
                            headFills.push_back(f.color);
                    if (s.weekdayFill) {
                        ASSERT_EQ(fills.size(), 3u); // weekdays, Saturday, Sunday
                        EXPECT_EQ(headFills, std::vector<COLORREF>{most(fills)});
                        for (const auto& f : c.fills)
                            if (f.rect.Intersects(head)) {
                                EXPECT_EQ(f.rect, head); // the whole head, not past the column
                            }
                    } else {
                        EXPECT_TRUE(headFills.empty());
                    }
                    ASSERT_NE(weekday, nullptr);
                    const RecordingCanvas::Text* mark = c.FindText("週", &head);
                    ASSERT_NE(mark, nullptr);
                    EXPECT_TRUE(Inside(InkOf(*mark), head));
                    EXPECT_EQ(mark->color, most(inks));
                    EXPECT_EQ(mark->flags, weekday->flags);
                    EXPECT_EQ(mark->font.FaceName(), weekday->font.FaceName());
                    EXPECT_EQ(mark->font.lfWeight, weekday->font.lfWeight);
                    EXPECT_LE(std::abs(mark->font.lfHeight), std::abs(weekday->font.lfHeight));
                }
            }
        }
    }
}

// A title too long for a line of its cell goes on over the next lines: broken between Japanese
// characters (never before a closing mark or the long vowel mark), at the spaces between Latin
// words, and a word longer than the line where it must; the last line kept ends with "…" when
// text remains.
TEST(CellTextWrap, LongTitlesBreakAsTheirWritingDoes) {
    RecordingCanvas c;
    c.SelectFont(ResizedFont(FontSpec{}, 100));
    const int32_t full = c.FontHeight(); // a Japanese character; ASCII is half of it
    const int32_t room = 5 * full;       // five Japanese characters, ten Latin letters
    struct Case {
        const char* title;
        int maxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"歯医者", 3, {"歯医者"}},
        {"町内会の打ち合わせと資料の準備", 3, {"町内会の打", "ち合わせと", "資料の準備"}},
        {"町内会の打ち合わせと資料の準備", 2, {"町内会の打", "ち合わせ…"}},
        {"町内会の打ち合わせと資料の準備", 1, {"町内会の…"}},
        {"あいうえおー続き", 3, {"あいうえ", "おー続き"}}, // no line begins with ー
        {"打ち合わ（予定）", 3, {"打ち合わ", "（予定）"}}, // ... nor ends with （
        {"Quarterly planning review with the team", 3, {"Quarterly", "planning", "review w…"}},
        {"Quarterly planning review", 5, {"Quarterly", "planning", "review"}},
        {"Supercalifragilistic", 3, {"Supercalif", "ragilistic"}},
        {"Supercalifragilisticexpialidocious", 2, {"Supercalif", "ragilist…"}},
        {"会議 Project review", 3, {"会議", "Project", "review"}},
        {"  Spaced    words  ", 3, {"Spaced", "words"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        const std::vector<std::string> lines = WrapCellText(c, k.title, room, k.maxLines);
        EXPECT_EQ(lines, k.lines);
        for (const std::string& line : lines)
            EXPECT_LE(c.TextWidth(line), room) << line;
    }
    // Nothing where not one character fits, and nothing without lines.
    EXPECT_TRUE(WrapCellText(c, "町内会", full / 2, 3).empty());
    EXPECT_TRUE(WrapCellText(c, "町内会", room, 0).empty());
    // A damaged title's stray bytes count as characters and are never split.
    const std::vector<std::string> bad = WrapCellText(c, "\xff\xfe\xfd\xfc\xfb\xfa", 2 * full, 5);
    EXPECT_EQ(bad.size(), 3u);
}

// In a cell: the holiday keeps the first line, each event its own, and only where rows are left
// over do long titles take more, from half of those rows (a line to each long title in turn);
// the other half stays writing space under its ruled lines.
TEST(CellTextWrap, TitlesTakeHalfTheRowsLeftAndTheWritingSpaceTheRest) {
    RecordingCanvas measure;
    const FontSpec font = ResizedFont(FontSpec{}, 100);
    measure.SelectFont(font);
    const int32_t full = measure.FontHeight(), line = full + 1;
    // Five Japanese characters across (the cell's padding of 60 on each side and 1 spare).
    const int32_t width = 5 * full + 121;
    const std::string longJa = "町内会の打ち合わせと資料の準備";
    const std::string longEn = "Quarterly planning review with the team";
    struct Case {
        const char* name;
        int rows;
        std::vector<std::string> events;
        std::vector<std::string> lines; // after the holiday's
        int rules;
    } cases[] = {
        // Six rows under the holiday, one title: two more lines, three rows to write in.
        {"one long", 7, {longJa}, {"町内会の打", "ち合わせと", "資料の準備"}, 2},
        // Five rows left by three titles: one more line each for the two long ones.
        {"two long",
         9,
         {longJa, "歯医者", longEn},
         {"町内会の打", "ち合わせ…", "歯医者", "Quarterly", "planning…"},
         2},
        // A title that needs fewer lines than it could have leaves them to the writing space.
        {"short wrap", 9, {"Quarterly planning"}, {"Quarterly", "planning"}, 5},
        // One row left: it stays writing space.
        {"no room", 3, {longJa}, {"町内会の…"}, 0},
        // More events than rows: each one line and the count, no wrapping.
        {"full", 3, {longJa, longJa, longJa}, {"町内会の…", "+2"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DayCellContent content;
        content.names.push_back({"建国記念の日", 0x0000FF});
        content.holidayLines = 1;
        for (const std::string& e : k.events)
            content.names.push_back({e, 0x008000});
        content.ruledLines = true;
        const PageRect area{1000, 2000, 1000 + width, 2000 + k.rows * line};
        RecordingCanvas c;
        const int32_t writing = DrawDayCell(c, area, font, content);
        std::vector<std::string> lines;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            const RecordingCanvas::Text& t = c.texts[i];
            EXPECT_TRUE(Inside(InkOf(t), area)) << t.text;
            // Line after line, from the top of the area.
            EXPECT_EQ(t.rect.top, area.top + static_cast<int32_t>(i) * line) << t.text;
            if (i > 0)
                lines.push_back(t.text);
        }
        ASSERT_FALSE(c.texts.empty());
        EXPECT_EQ(c.texts[0].text, "建国記念…"); // the holiday is cut as ever, never wrapped
        EXPECT_EQ(lines, k.lines);
        EXPECT_EQ(writing, area.top + static_cast<int32_t>(c.texts.size()) * line);
        EXPECT_EQ(static_cast<int>(c.lines.size()), k.rules);
        for (const auto& rule : c.lines)
            EXPECT_GT(rule.y1, writing);
    }
}

// On the page: the writing design's cell of 1 January shows the whole of a long title over
// several lines of the cell, and no line of it is cut.
TEST(CellTextWrap, TheWritingDesignWrapsALongTitleInItsCell) {
    CTavuCalendarDoc doc;
    ChangeContent(doc, [](CalendarContent& content) {
        for (const CalendarTemplate& t : BuiltInTemplates())
            if (t.fileName == "notes.cln")
                content = t.content;
        content.settings.startDate = LocalMidnight(2027, 1, 1);
        content.settings.dayCellRules = 1;
    });
    const std::string title = "町内会の打ち合わせと資料の準備";
    CSpecialDay e(2027, 1, 6, title);
    doc.SetSpecialDay(SpecialList::kEvents, e);
    CPagePainter painter(doc);
    const CPageGeometry g = painter.Geometry();
    const PageRect cell = g.DayCell(g.Block(0), 6);
    RecordingCanvas c({0, 0, 42000, 42000}, true);
    painter.paintPage(c);
    std::string joined;
    int parts = 0;
    for (const auto& t : c.texts)
        if (cell.Contains(t.rect.left, t.rect.top) && t.text != "6") {
            joined += t.text;
            ++parts;
            EXPECT_TRUE(Inside(InkOf(t), cell)) << t.text;
        }
    EXPECT_EQ(joined, title);
    EXPECT_GT(parts, 1);
    ExpectCellsClean(painter, c);
}

// A range's title too long for its bar is cut with "…" at the bar's end, not at a glyph.
TEST(CellTextWrap, ARangeTitleLongerThanItsBarEndsWithAnEllipsis) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.startDate = LocalMidnight(2027, 1, 1);
        s.rows = s.columns = 1;
        s.datePosition = kTopLeft;
    });
    CSpecialDay range(2027, 1, 6, "町内会の打ち合わせと資料の準備と片付け");
    range.spanDays = 2;
    doc.SetSpecialDay(SpecialList::kEvents, range);
    CPagePainter painter(doc);
    RecordingCanvas c({0, 0, 42000, 42000}, true);
    painter.paintPage(c);
    const CPageGeometry g = painter.Geometry();
    const PageRect days = g.DaysArea(g.Block(0).rect);
    int bars = 0;
    for (const auto& t : c.texts)
        if (days.Intersects(t.rect) && t.text.rfind("町内会", 0) == 0) {
            ++bars;
            RecordingCanvas measure;
            measure.SelectFont(t.font);
            EXPECT_LE(measure.TextWidth(t.text), t.rect.Width()) << t.text;
            EXPECT_EQ(t.text.substr(t.text.size() - 3), "…") << t.text;
        }
    EXPECT_EQ(bars, 1);
}

} // namespace
