// The document's defaults, range checks, edits, printer metrics and observers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

#include "document/tavu_calendar_doc.h"
#include "support/doc_content.h"
#include "text/local_time.h"

TEST(Document, NewCalendarDefaults) {
    CTavuCalendarDoc doc;
    const CalendarSettings& s = doc.Settings();
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.startMonth, 0);
    EXPECT_EQ(doc.StartYear(), LocalDateOf(CurrentTime()).year);
    EXPECT_EQ(s.yearFont.lfHeight, 240);
    EXPECT_EQ(s.yearFont.FaceName(), "Times New Roman");
    EXPECT_EQ(s.monthFont.lfHeight, 180);
    EXPECT_EQ(s.dateFont.lfHeight, 120);
    EXPECT_EQ(s.dateFont.FaceName(), "ＭＳ ゴシック");
    EXPECT_EQ(s.spareFont1.FaceName(), "");
    EXPECT_EQ(s.spareFont2.lfHeight, 120);
    for (const FontSpec* f : {&s.yearFont, &s.eventListFont, &s.spareFont2}) {
        EXPECT_EQ(f->lfWeight, 400);
        EXPECT_EQ(f->lfCharSet, 1);
        EXPECT_EQ(f->lfOutPrecision, 4);
        EXPECT_EQ(f->lfClipPrecision, 0x20);
    }
    EXPECT_EQ(doc.Events().GetCount(), 0);
    EXPECT_EQ(doc.UserHolidays().GetCount(), 0);
    EXPECT_FALSE(doc.Events().HasBucketArray());
    EXPECT_EQ(s.perWeekdayColors, 0);
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(doc.IsWorkday(w), w < 5 ? 1 : 0) << w;
    EXPECT_EQ(doc.IsWorkday(7), 1);
    EXPECT_EQ(doc.IsWorkday(-1), 1);
    EXPECT_FALSE(doc.IsModified());
    CSpecialDay out;
    EXPECT_FALSE(doc.FindEvent(out, CurrentTime()));
    // The per-weekday scheme: Saturday and Sunday headers black on red, dates red on white.
    EXPECT_EQ(s.weekdayHeaderBackColors[5], 0x0000FFu);
    EXPECT_EQ(s.weekdayHeaderTextColors[6], 0x000000u);
    EXPECT_EQ(s.weekdayDateTextColors[6], 0x0000FFu);
    EXPECT_EQ(s.weekdayDateBackColors[6], 0xFFFFFFu);
    EXPECT_EQ(s.weekdayDateTextColors[4], 0x000000u);
}

TEST(Document, SetDefaultsEmptiesBothListsAndResetsEverySetting) {
    CTavuCalendarDoc doc;
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2000, 5, 3, "a"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(2000, 6, 6, "b"));
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 7; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.zoomPercent = 200; });
    doc.SetPathName("/tmp/x.cln");
    doc.SetModifiedFlag(true);
    doc.onNewDocument();
    EXPECT_EQ(doc.Events().GetCount(), 0);
    EXPECT_EQ(doc.UserHolidays().GetCount(), 0);
    CalendarSettings expected = DefaultSettings();
    expected.startDate = doc.Settings().startDate;
    EXPECT_EQ(doc.Settings(), expected);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.GetTitle(), "無題");
}

TEST(Document, StartDateIsSixtyFourBit) {
    CTavuCalendarDoc doc;
    int64_t t = LocalMidnight(2040, 3, 1);
    doc.SetStartDate(t);
    EXPECT_EQ(doc.StartYear(), 2040);
    EXPECT_EQ(LocalDateOf(t), (CivilDate{2040, 3, 1}));
}

TEST(Document, EventsAndUserHolidaysAnswerForThemselves) {
    CTavuCalendarDoc doc;
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(1999, 5, 5, "子供の日"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 5, 5, "USER設定休日"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 2, 29, "閏日"));
    CSpecialDay out;
    EXPECT_TRUE(doc.FindEvent(out, LocalMidnight(2031, 5, 5)));
    EXPECT_EQ(out.title, "子供の日");
    EXPECT_TRUE(doc.IsUserHoliday(LocalMidnight(2031, 5, 5)));
    EXPECT_FALSE(doc.FindEvent(out, LocalMidnight(2031, 5, 6)));
    EXPECT_TRUE(doc.IsUserHoliday(2000, 2, 29));
    // 1 March 2001 is not 29 February: the key comes from the real date.
    EXPECT_FALSE(doc.IsUserHoliday(LocalMidnight(2001, 2, 29)));

    // Damaged records whose key is that of 1 January ((0 << 8) | 257) are not 1 January's.
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2001, 0, 257, "壊れた予定"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(2001, 0, 257, "壊れた休日"));
    EXPECT_FALSE(doc.FindEvent(out, 2031, 1, 1));
    EXPECT_EQ(doc.FindEvent(1, 1), nullptr);
    EXPECT_FALSE(doc.IsUserHoliday(2031, 1, 1));
    // A Shift-click on 1 January adds the day's holiday in its place rather than removing it.
    EXPECT_TRUE(doc.ToggleUserHoliday(1, 1));
    EXPECT_TRUE(doc.IsUserHoliday(2031, 1, 1));
}

TEST(NormalizeSettings, BringsDamagedValuesIntoRangeAndKeepsOddOnes) {
    CalendarSettings s = DefaultSettings();
    EXPECT_FALSE(NormalizeSettings(s));

    struct Case {
        const char* name;
        int32_t CalendarSettings::*field;
        int32_t value;
        int32_t expected;
    } cases[] = {
        {"rows 0", &CalendarSettings::rows, 0, 1},
        {"rows 13", &CalendarSettings::rows, 13, 12},
        {"columns -5", &CalendarSettings::columns, -5, 1},
        {"columns 12", &CalendarSettings::columns, 12, 12},
        {"yearPosition 9", &CalendarSettings::yearPosition, 9, 4},
        {"datePosition -1", &CalendarSettings::datePosition, -1, 4},
        {"monthPosition 8", &CalendarSettings::monthPosition, 8, 8},
        {"yearFormat 18", &CalendarSettings::yearFormat, 18, 0},
        {"yearFormat 17", &CalendarSettings::yearFormat, 17, 17},
        {"yearFormat 12", &CalendarSettings::yearFormat, 12, 12},
        {"monthFormat 5", &CalendarSettings::monthFormat, 5, 5},
        {"monthFormat 6", &CalendarSettings::monthFormat, 6, 0},
        {"weekdayFormat 4", &CalendarSettings::weekdayFormat, 4, 4},
        {"weekdayFormat 5", &CalendarSettings::weekdayFormat, 5, 0},
        {"weekStart 7", &CalendarSettings::weekStart, 7, 0},
        {"startMonth 12", &CalendarSettings::startMonth, 12, 0},
        {"startMonth 11", &CalendarSettings::startMonth, 11, 11},
        {"eventListPosition 4", &CalendarSettings::eventListPosition, 4, 3},
        {"drawYear 2", &CalendarSettings::drawYear, 2, 1},
        {"dateFill -1", &CalendarSettings::dateFill, -1, 1},
        {"showGrid 0", &CalendarSettings::showGrid, 0, 0},
        {"marginTop -1", &CalendarSettings::marginTop, -1, 0},
        {"eventListGap -500", &CalendarSettings::eventListGap, -500, 0},
        {"yearHeight 0", &CalendarSettings::yearHeight, 0, 0},
        {"yearHeight 10 m", &CalendarSettings::yearHeight, 1000000, 1000000},
        {"monthHeight near 2^31", &CalendarSettings::monthHeight, INT32_MAX - 600, 1000000},
        {"weekdayHeight 10 m + 1", &CalendarSettings::weekdayHeight, 1000001, 1000000},
        {"marginBottom near 2^31", &CalendarSettings::marginBottom, INT32_MAX, 1000000},
        {"eventListWidth -2^31", &CalendarSettings::eventListWidth, INT32_MIN, 0},
        {"zoomPercent 33", &CalendarSettings::zoomPercent, 33, 33},
        {"zoomPercent -10", &CalendarSettings::zoomPercent, -10, 0},
        {"dateFormat 99", &CalendarSettings::dateFormat, 99, 99},
        {"spareValue -7", &CalendarSettings::spareValue, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarSettings t = DefaultSettings();
        t.*c.field = c.value;
        bool changed = NormalizeSettings(t);
        EXPECT_EQ(t.*c.field, c.expected);
        EXPECT_EQ(changed, c.value != c.expected);
    }
    s.workday[3] = 5;
    EXPECT_TRUE(NormalizeSettings(s));
    EXPECT_EQ(s.workday[3], 1);

    // Font sizes, a negative one counting by its size, in every font.
    const struct {
        int32_t value, expected;
    } sizes[] = {{20000, 20000},   {20001, 20000},      {INT32_MAX, 20000},
                 {-20000, -20000}, {INT32_MIN, -20000}, {0, 0}};
    for (FontSpec CalendarSettings::*font :
         {&CalendarSettings::yearFont, &CalendarSettings::eventListFont,
          &CalendarSettings::spareFont2}) {
        for (const auto& k : sizes) {
            SCOPED_TRACE(k.value);
            CalendarSettings t = DefaultSettings();
            (t.*font).lfHeight = k.value;
            EXPECT_EQ(NormalizeSettings(t), k.value != k.expected);
            EXPECT_EQ((t.*font).lfHeight, k.expected);
        }
    }
}

namespace {
struct CountingObserver : IDocumentObserver {
    std::vector<UpdateHint> hints;
    int modifiedChanges = 0;
    void onDocumentUpdate(CTavuCalendarDoc&, UpdateHint hint) override { hints.push_back(hint); }
    void onModifiedChanged(CTavuCalendarDoc&) override { ++modifiedChanges; }
};
} // namespace

TEST(Document, EveryEditTellsEachObserverOnceWithItsHint) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    CountingObserver a, b;
    doc.AddObserver(&a);
    doc.AddObserver(&b);
    doc.AddObserver(&a); // once only
    CalendarSettings landscape = doc.Settings();
    landscape.portrait = 0;
    SpecialDayMap events;
    events.Insert(CSpecialDay(2000, 5, 3, "a"));
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::optional<UpdateHint> hint; // nothing: no change, nobody told
        bool marksModified;
    } cases[] = {
        {"settings", [&] { doc.ApplySettings(landscape); }, UpdateHint::kSettingsApplied, true},
        {"holiday", [&] { doc.ToggleUserHoliday(6, 6); }, UpdateHint::kListsChanged, true},
        {"orientation", [&] { doc.SetOrientation(1); }, UpdateHint::kPageSizeChanged, true},
        {"special day", [&] { doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(0, 1, 2, "b")); },
         UpdateHint::kListsChanged, true},
        {"absent day", [&] { doc.RemoveSpecialDay(SpecialList::kEvents, MakeDateKey(3, 3)); },
         std::nullopt, false},
        {"lists", [&] { doc.ReplaceLists(events, {}); }, UpdateHint::kListsChanged, true},
        {"first month", [&] { doc.SetPageStart(3, doc.GetStartDate()); }, UpdateHint::kRepaint,
         true},
        {"grid", [&] { doc.SetShowGrid(true); }, UpdateHint::kRepaint, false},
        {"year shown", [&] { doc.SetStartDate(LocalMidnight(2001, 1, 1)); }, UpdateHint::kRepaint,
         false},
        {"printer", [&] { doc.PrinterChanged(); }, UpdateHint::kPageSizeChanged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.hints.clear();
        b.hints.clear();
        doc.SetModifiedFlag(false);
        c.edit();
        const std::vector<UpdateHint> expected =
            c.hint ? std::vector<UpdateHint>{*c.hint} : std::vector<UpdateHint>{};
        EXPECT_EQ(a.hints, expected);
        EXPECT_EQ(b.hints, expected);
        EXPECT_EQ(doc.IsModified(), c.marksModified);
    }
    EXPECT_EQ(doc.Events(), events);
    EXPECT_EQ(doc.Settings().startMonth, 3);
    a.hints.clear();
    b.hints.clear();
    doc.RemoveObserver(&a);
    doc.SetShowGrid(false);
    EXPECT_TRUE(a.hints.empty());
    EXPECT_EQ(b.hints.size(), 1u);
}

TEST(Document, AppliedSettingsBringThePrinterAlong) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    CalendarSettings s = doc.Settings();
    s.portrait = 0;
    s.rows = 2;
    EXPECT_TRUE(doc.ApplySettings(s));
    EXPECT_EQ(printer.GetPrinterOrientation(), kOrientLandscape);
    EXPECT_GT(doc.Metrics().paperWidthMm, doc.Metrics().paperHeightMm);
    EXPECT_EQ(doc.Settings().rows, 2);
    EXPECT_TRUE(doc.IsModified());

    // Without a printer the settings still hold; the caller is told the orientation did not.
    printer.SetAvailable(false);
    s.portrait = 1;
    EXPECT_FALSE(doc.ApplySettings(s));
    EXPECT_FALSE(doc.SetOrientation(1));
    EXPECT_EQ(printer.GetPrinterOrientation(), kOrientLandscape);
}

TEST(PrinterMetrics, PixelsConvertToWholeMillimetresShortOfExactSizes) {
    struct Case {
        int32_t px, dpi, mm;
    } cases[] = {{4960, 600, 209}, {7014, 600, 296}, {4961, 600, 210}, {7016, 600, 297},
                 {0, 600, 0},      {827, 100, 210},  {100, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PixelsToMm(c.px, c.dpi), c.mm) << c.px << " px at " << c.dpi;
}

TEST(PrinterMetrics, RefreshReadsThePrinterAndItsOrientation) {
    PrinterDeviceMetrics a4;
    a4.paperWidthPx = 4960;
    a4.paperHeightPx = 7014;
    a4.offsetXPx = 100;
    a4.offsetYPx = 120;
    a4.printableWidthMm = 201;
    a4.printableHeightMm = 286;
    FixedPrinter printer(a4);
    CTavuCalendarDoc doc(&printer);
    EXPECT_EQ(doc.GetPaperSize(), (PageSize{20900, 29600}));
    EXPECT_EQ(doc.GetPrintableRect(), (PageRect{400, 500, 20500, 29100}));
    EXPECT_EQ(doc.Settings().portrait, 1);

    ASSERT_TRUE(doc.Printer().ApplyPrinterOrientation(0));
    EXPECT_EQ(doc.Printer().GetPrinterOrientation(), kOrientLandscape);
    ASSERT_TRUE(doc.RefreshPrinterMetrics());
    EXPECT_GT(doc.Metrics().paperWidthMm, doc.Metrics().paperHeightMm);
    EXPECT_EQ(doc.Settings().portrait, 0);
    // A new calendar takes the printer's orientation, not the default portrait.
    doc.onNewDocument();
    EXPECT_EQ(doc.Settings().portrait, 0);
    ASSERT_TRUE(doc.Printer().ApplyPrinterOrientation(5));
    EXPECT_EQ(doc.Printer().GetPrinterOrientation(), kOrientPortrait);

    // A printer that can no longer be read keeps the previous metrics.
    PrinterPageMetrics before = doc.Metrics();
    printer.SetReadable(false);
    EXPECT_FALSE(doc.RefreshPrinterMetrics());
    EXPECT_EQ(doc.Metrics(), before);
    printer.SetAvailable(false);
    EXPECT_FALSE(doc.CheckDefaultPrinter());
    EXPECT_FALSE(doc.Printer().ApplyPrinterOrientation(1));
}

TEST(PrinterMetrics, ZeroOffsetsStartThePrintableAreaAtTheCorner) {
    CTavuCalendarDoc doc; // its own A4 printer without offsets
    EXPECT_EQ(doc.GetPrintableRect().left, 0);
    EXPECT_EQ(doc.GetPrintableRect().top, 0);
    EXPECT_EQ(doc.GetPaperSize(), (PageSize{21000, 29700}));
}

namespace {
struct Page {
    int year, startMonth, rows, columns;
};
void Show(CTavuCalendarDoc& doc, Page p) {
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.startDate = LocalMidnight(p.year, 6, 15);
        s.startMonth = p.startMonth;
        s.rows = p.rows;
        s.columns = p.columns;
    });
}
} // namespace

TEST(Navigation, BoundsOfThePageYears) {
    struct Case {
        const char* name;
        Page page;
        bool prevYear, prevMonth, next;
    } cases[] = {
        {"2099, 12 months from January", {2099, 0, 4, 3}, true, true, true},
        {"2099, 12 months from February", {2099, 1, 4, 3}, true, true, true},
        {"2099, 25 months from January", {2099, 0, 5, 5}, true, true, false},
        {"2100 from January", {2100, 0, 4, 3}, true, true, false},
        {"December 2100, one month", {2100, 11, 1, 1}, true, true, false},
        {"1900 from June", {1900, 5, 4, 3}, false, true, true},
        {"January 1900", {1900, 0, 4, 3}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavuCalendarDoc doc;
        Show(doc, c.page);
        EXPECT_EQ(doc.CanGoPreviousYear(), c.prevYear);
        EXPECT_EQ(doc.CanGoPreviousMonth(), c.prevMonth);
        EXPECT_EQ(doc.CanGoNext(), c.next);
    }
}

TEST(Navigation, StepsMoveThePageAndRefuseToLeaveTheRange) {
    CTavuCalendarDoc doc;
    CountingObserver view;
    doc.AddObserver(&view);

    Show(doc, {2099, 0, 4, 3});
    EXPECT_TRUE(doc.GoNextYear());
    EXPECT_EQ(doc.StartYear(), 2100);
    EXPECT_EQ(LocalDateOf(doc.GetStartDate()), (CivilDate{2100, 1, 1}));
    EXPECT_FALSE(doc.CanGoNext());
    EXPECT_FALSE(doc.GoNextYear());
    EXPECT_EQ(doc.StartYear(), 2100);

    // December 2100: a refused next month leaves the page where it was.
    Show(doc, {2100, 11, 1, 1});
    EXPECT_FALSE(doc.GoNextMonth());
    EXPECT_EQ(doc.Settings().startMonth, 11);
    EXPECT_EQ(doc.StartYear(), 2100);

    Show(doc, {1900, 5, 4, 3});
    EXPECT_FALSE(doc.GoPreviousYear());
    EXPECT_TRUE(doc.GoPreviousMonth());
    EXPECT_EQ(doc.Settings().startMonth, 4); // the page begins in May 1900
    Show(doc, {1900, 0, 4, 3});
    EXPECT_FALSE(doc.GoPreviousMonth());
    EXPECT_EQ(doc.Settings().startMonth, 0);
    EXPECT_EQ(doc.StartYear(), 1900);

    // Month steps carry into the year.
    Show(doc, {1999, 11, 4, 3});
    EXPECT_TRUE(doc.GoNextMonth());
    EXPECT_EQ(doc.Settings().startMonth, 0);
    EXPECT_EQ(doc.StartYear(), 2000);
    EXPECT_TRUE(doc.GoPreviousMonth());
    EXPECT_EQ(doc.Settings().startMonth, 11);
    EXPECT_EQ(doc.StartYear(), 1999);

    // This year keeps the first month.
    Show(doc, {1999, 3, 4, 3});
    doc.GoThisYear();
    EXPECT_EQ(doc.Settings().startMonth, 3);
    EXPECT_EQ(doc.StartYear(), LocalDateOf(CurrentTime()).year);

    EXPECT_FALSE(doc.IsModified());
    // Every step that moved, none that was refused (the set-up told of new settings).
    EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), UpdateHint::kRepaint), 5);
}

TEST(Navigation, ShiftClickTogglesAUserHoliday) {
    CTavuCalendarDoc doc;
    EXPECT_TRUE(doc.ToggleUserHoliday(1, 1));
    EXPECT_TRUE(doc.IsModified());
    const CSpecialDay* added = doc.UserHolidays().Find(MakeDateKey(1, 1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->title, "USER設定休日");
    EXPECT_EQ(added->year, 0);
    EXPECT_EQ(added->textColor, 0x0000FFu);
    EXPECT_TRUE(doc.IsNationalHoliday(2031, 1, 1));
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.ToggleUserHoliday(1, 1));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UserHolidays().GetCount(), 0);
    EXPECT_FALSE(doc.UserHolidays().HasBucketArray());
}
