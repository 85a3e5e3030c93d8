// Month, weekday and date texts that would not fit their boxes are drawn at the largest size that
// does; texts that fit are drawn at the stored size.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"
#include "text/date_text.h"
#include "text/local_time.h"

namespace {

struct Page {
    FixedPrinter printer;
    CTavuCalendarDoc doc{&printer};
    CPagePainter painter{doc};

    explicit Page(bool landscape) {
        doc.SetStartDate(LocalMidnight(2027, 1, 1));
        if (landscape) {
            printer.ApplyPrinterOrientation(0);
            doc.RefreshPrinterMetrics();
        }
    }
    RecordingCanvas Paint() {
        painter.RefreshLayout();
        const PageSize paper = doc.GetPaperSize();
        RecordingCanvas canvas({0, 0, paper.cx, paper.cy}, true);
        painter.paintPage(canvas);
        return canvas;
    }
};

// The week column's cell a text lies in, if any.
std::optional<PageRect> WeekCellOf(const CPageGeometry& g, const PageRect& r) {
    for (int b = 0; b < g.BlockCount(); ++b)
        for (int row = 0; row <= 5; ++row) {
            const PageRect cell = g.WeekCell(g.Block(b), row);
            if (!cell.IsEmpty() && cell.Contains(r.left, r.top))
                return cell;
        }
    return std::nullopt;
}

// Every month, weekday and date text of the page lies in its box with room for its size, and
// every text under a date in its cell. Returns how many texts the cells carry under their dates.
int ExpectTextsFit(const CPagePainter& painter, const RecordingCanvas& c) {
    const CPageGeometry g = painter.Geometry();
    RecordingCanvas measure;
    int dates = 0, weekdays = 0, months = 0, cellTexts = 0;
    for (const RecordingCanvas::Text& t : c.texts) {
        if (g.eventListArea.Contains(t.rect.left, t.rect.top) || t.rect == g.yearBand)
            continue; // the event list and the year title keep their own rules
        measure.SelectFont(t.font);
        SCOPED_TRACE(t.text);
        EXPECT_LE(measure.FontHeight(), t.rect.Height());
        EXPECT_LE(measure.TextWidth(t.text), t.rect.Width());
        EXPECT_GT(t.font.lfHeight, 0);
        if (const std::optional<PageRect> week = WeekCellOf(g, t.rect)) {
            // A week number: inside its row of the week column.
            EXPECT_TRUE(week->left <= t.rect.left && t.rect.right <= week->right &&
                        week->top <= t.rect.top && t.rect.bottom <= week->bottom);
        } else if (t.rect.Height() == g.cellH - 20) {
            ++dates;
            // Inside its cell: never over a neighbour.
            const std::optional<DateHit> hit = g.HitTestDate(t.rect.left, t.rect.top);
            EXPECT_TRUE(hit);
            if (!hit)
                continue;
            const PageRect cell = g.DayCell(g.Block(hit->blockIndex), hit->day);
            EXPECT_TRUE(cell.left <= t.rect.left && t.rect.right <= cell.right &&
                        cell.top <= t.rect.top && t.rect.bottom <= cell.bottom);
        } else if (const std::optional<DateHit> in = g.HitTestDate(t.rect.left, t.rect.top);
                   in && t.rect.top >= g.DaysTop(g.Block(in->blockIndex).rect)) {
            ++cellTexts;
            // A holiday's name or an event under the date: inside the same cell.
            const PageRect cell = g.DayCell(g.Block(in->blockIndex), in->day);
            EXPECT_TRUE(cell.left <= t.rect.left && t.rect.right <= cell.right &&
                        cell.top <= t.rect.top && t.rect.bottom <= cell.bottom);
        } else if (t.rect.Height() == g.WH && g.weekW > 0 && t.text == "週") {
            // The week column's head.
        } else if (t.rect.Height() == g.WH) {
            ++weekdays;
        } else if (t.rect.Height() == g.MH) {
            ++months;
        } // else the almanac's notes in the day cells
    }
    EXPECT_EQ(weekdays, 7 * g.BlockCount());
    EXPECT_EQ(months, g.BlockCount());
    EXPECT_GT(dates, 28 * g.BlockCount() - 1);
    return cellTexts;
}

TEST(TextFitting, DefaultLandscapePageIsReadable) {
    Page page(/*landscape=*/true);
    ASSERT_GT(page.doc.GetPaperSize().cx, page.doc.GetPaperSize().cy);
    const RecordingCanvas c = page.Paint();
    ExpectTextsFit(page.painter, c);
    // The dates shrink with their cells; the stored font stays as it was.
    const RecordingCanvas::Text* one = c.FindText("1");
    ASSERT_TRUE(one);
    EXPECT_LT(one->font.lfHeight, 120);
    // As large as leaves a quarter of the height free above, below and beside the widest date.
    const int32_t h = FontCellHeight(one->font.lfHeight);
    EXPECT_LE(h * 3 / 2, one->rect.Height());
    EXPECT_LE(h + h / 2, one->rect.Width()); // "31": two digits half the height wide
    EXPECT_GT(FontCellHeight(one->font.lfHeight + 3) * 3 / 2, one->rect.Height() - 4);
    EXPECT_EQ(page.doc.Settings().dateFont.lfHeight, 120);
    EXPECT_EQ(one->font.FaceName(), page.doc.Settings().dateFont.FaceName());
}

TEST(TextFitting, CrowdedGridsAndLongNames) {
    struct Case {
        const char* name;
        int rows, columns, weekdayFormat, monthFormat;
    } cases[] = {
        {"12 x 12", 12, 12, 0, 0},
        {"English weekday names", 4, 3, 3, 0},
        {"short English names on 6 x 2", 2, 6, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Page page(false);
        ChangeSettings(page.doc, [&](CalendarSettings& s) {
            s.rows = k.rows;
            s.columns = k.columns;
            s.weekdayFormat = k.weekdayFormat;
            s.monthFormat = k.monthFormat;
        });
        ExpectTextsFit(page.painter, page.Paint());
    }
}

TEST(TextFitting, TextsThatFitKeepTheStoredFont) {
    Page page(false);
    const RecordingCanvas c = page.Paint();
    const CalendarSettings& s = page.doc.Settings();
    for (const RecordingCanvas::Text& t : c.texts) {
        SCOPED_TRACE(t.text);
        EXPECT_TRUE(t.font == s.yearFont || t.font == s.monthFont || t.font == s.weekdayFont ||
                    t.font == s.dateFont);
    }
    EXPECT_EQ(c.FindText("January")->font, s.monthFont);
    EXPECT_EQ(c.FindText("31")->font, s.dateFont);
}

// The year title is fitted to its band like the other texts, whatever its size and form.
TEST(TextFitting, YearTitleFitsItsBand) {
    for (int32_t height : {2000, 20000}) {
        SCOPED_TRACE(height);
        Page page(false);
        ChangeSettings(page.doc, [&](CalendarSettings& s) {
            s.yearFont.lfHeight = height;
            s.yearFormat = 12; // the longest: 令和九年度
        });
        const RecordingCanvas c = page.Paint();
        const CPageGeometry g = page.painter.Geometry();
        const auto year = std::find_if(c.texts.begin(), c.texts.end(),
                                       [&](const auto& t) { return t.rect == g.yearBand; });
        ASSERT_NE(year, c.texts.end());
        RecordingCanvas measure;
        measure.SelectFont(year->font);
        EXPECT_LE(measure.FontHeight(), g.yearBand.Height());
        EXPECT_LE(measure.TextWidth(year->text), g.yearBand.Width());
        EXPECT_GT(measure.FontHeight(), g.yearBand.Height() * 9 / 10); // as large as fits
        EXPECT_EQ(page.doc.Settings().yearFont.lfHeight, height);
    }
}

// The change year's title names both eras where the band has room for it at its size, the new
// era alone where it has not.
TEST(TextFitting, ChangeYearTitleWhereItHasRoom) {
    for (const auto& [height, title] : std::vector<std::pair<int32_t, const char*>>{
             {240, "平成31年 / 令和元年"}, {600, "令和元年"}}) {
        Page page(false);
        page.doc.SetStartDate(LocalMidnight(2019, 1, 1));
        const int32_t lfHeight = height; // a structured binding cannot be captured by clang 14
        ChangeSettings(page.doc, [lfHeight](CalendarSettings& s) {
            s.yearFormat = kYearEraChange;
            s.yearFont.lfHeight = lfHeight;
        });
        EXPECT_TRUE(page.Paint().FindText(title)) << title;
    }
}

// A holiday's date is told apart by its weight or an underline as well as by its colour: national
// holidays, their substitutes, user holidays and the days off in the holiday colours, never a
// working day.
TEST(TextFitting, HolidaysTakeTheirSecondCue) {
    for (int32_t cue : {kCueNone, kCueBold, kCueUnderline, kCueCircle}) {
        for (int32_t perWeekday : {0, 1}) {
            SCOPED_TRACE(cue * 10 + perWeekday);
            Page page(false);
            ChangeSettings(page.doc, [&](CalendarSettings& s) {
                s.holidayCue = cue;
                s.perWeekdayColors = perWeekday;
            });
            const RecordingCanvas c = page.Paint();
            const auto cued = [&](const char* day) {
                const RecordingCanvas::Text* t = c.FindText(day); // January's
                const bool circled =
                    t && std::any_of(c.discs.begin(), c.discs.end(), [&](const auto& disc) {
                        return t->rect.left <= disc.box.left && disc.box.right <= t->rect.right &&
                               t->rect.top <= disc.box.top && disc.box.bottom <= t->rect.bottom &&
                               disc.fill == Canvas::DiscFill::None && disc.color == t->color;
                    });
                return t && (t->font.lfWeight >= 700 || t->font.lfUnderline || circled);
            };
            const bool on = cue != kCueNone;
            EXPECT_EQ(cued("1"), on);  // 元日, a Friday
            EXPECT_EQ(cued("3"), on);  // a Sunday
            EXPECT_EQ(cued("11"), on); // 成人の日
            EXPECT_FALSE(cued("4"));   // a Monday at work
            EXPECT_FALSE(cued("5"));
            EXPECT_EQ(cued("2"), on && !perWeekday); // Saturday: in the holiday colours or blue
            if (cue == kCueUnderline) {
                EXPECT_EQ(c.FindText("1")->font.lfWeight, page.doc.Settings().dateFont.lfWeight);
            }
        }
    }
}

TEST(TextFitting, FitFontTakesTheLargestSizeThatFits) {
    RecordingCanvas canvas;
    FontSpec f;
    f.lfHeight = 120; // 423 units high, ASCII 211 wide
    f.lfWidth = 60;
    EXPECT_EQ(FitFont(canvas, f, {"31"}, {846, 423}), f);
    const FontSpec small = FitFont(canvas, f, {"31"}, {400, 200});
    EXPECT_EQ(small.lfHeight, 56); // 56 x 3.5276 = 197; 57 would be 201
    EXPECT_EQ(small.lfWidth, 28);
    EXPECT_EQ(FitFont(canvas, f, {"Wednesday"}, {900, 423}).lfHeight, 56); // 9 x 98 = 882
    EXPECT_EQ(FitFont(canvas, f, {"x"}, {0, 0}).lfHeight, 1);
}

} // namespace

#include "document/calendar_templates.h"

namespace {

// Every design draws with its texts in their boxes, on every one of its pages, its months told
// apart and its boxed dates clear of their lines.
TEST(TextFitting, EveryTemplateDrawsItsPagesReadably) {
    for (const CalendarTemplate& t : BuiltInTemplates()) {
        SCOPED_TRACE(t.fileName);
        Page page(t.content.settings.portrait == 0);
        const int64_t start = page.doc.Settings().startDate;
        const CalendarSettings paper = page.doc.Settings();
        CalendarContent content = t.content;
        content.settings.startDate = start;
        content.settings.portrait = paper.portrait;
        page.doc.LoadContent(std::move(content));
        const int pages = PageCountOf(page.doc.Settings());
        const CalendarSettings& design = t.content.settings;
        EXPECT_EQ(pages,
                  design.pageCount == kPagesForYear
                      ? (12 + design.rows * design.columns - 1) / (design.rows * design.columns)
                      : design.pageCount);
        int cellTexts = 0;
        for (int i = 0; i < pages; ++i) {
            page.painter.SetPageIndex(i);
            const RecordingCanvas c = page.Paint();
            cellTexts += ExpectTextsFit(page.painter, c);
        }
        // The monthly designs name their holidays in their cells (16 a year at least).
        if (t.fileName == "monthly.cln" || t.fileName == "rokuyo.cln") {
            EXPECT_GE(cellTexts, 16);
            // Whole, not cut with "…": the cells' font makes room for the longest name.
            page.painter.SetPageIndex(1);
            EXPECT_TRUE(page.Paint().FindText("建国記念の日"));
        }
        const RecordingCanvas c = page.Paint();
        const CPageGeometry g = page.painter.Geometry();
        const CalendarSettings& s = page.doc.Settings();
        // Months side by side are parted by a line from the top of the grid to its bottom.
        for (int k = 1; k < s.columns; ++k) {
            const int32_t x = g.gridLeft + k * g.blockW;
            EXPECT_TRUE(std::any_of(c.lines.begin(), c.lines.end(),
                                    [&](const auto& l) {
                                        return l.x1 == x && l.x2 == x && l.y1 == g.gridTop &&
                                               l.y2 >= g.gridTop + g.availH;
                                    }))
                << "no line between columns " << k - 1 << " and " << k;
        }
        // A date in a box keeps clear of the box's sides (a millimetre at least).
        if (s.dateBorder) {
            RecordingCanvas measure;
            for (const RecordingCanvas::Text& drawn : c.texts) {
                if (drawn.rect.Height() != g.cellH - 20)
                    continue;
                SCOPED_TRACE(drawn.text);
                measure.SelectFont(drawn.font);
                const int32_t w = measure.TextWidth(drawn.text);
                const int32_t left = (drawn.flags & kAlignRight) ? drawn.rect.right - w
                                     : (drawn.flags & kAlignHCenter)
                                         ? drawn.rect.left + (drawn.rect.Width() - w) / 2
                                         : drawn.rect.left;
                EXPECT_GE(left - (drawn.rect.left - 10), 100);
                EXPECT_GE(drawn.rect.right + 10 - (left + w), 100);
            }
        }
        if (t.fileName == "fiscal.cln") {
            page.painter.SetPageIndex(0);
            EXPECT_TRUE(page.Paint().FindText("令和九年度"));
        }
    }
}

} // namespace
