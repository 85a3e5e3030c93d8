// The built-in designs. Changing one here changes its file: run `make templates` and commit the
// files it writes (a test compares them).
#include "document/calendar_templates.h"

namespace {

FontSpec Face(FontSpec f, int32_t height, const char* face, int32_t weight = 400) {
    f.lfHeight = height;
    f.lfWeight = weight;
    f.SetFaceName(face);
    return f;
}

// Light bands, Saturday blue and Sunday red, the holidays named in the list.
CalendarSettings Modern() {
    CalendarSettings s = NewCalendarSettings();
    s.paperBackColor = 0xFFFFFF;
    s.yearFill = 0;
    s.yearBorder = 0;
    s.yearTextColor = 0x4A3A2F;
    s.yearFont = Face(s.yearFont, 280, "Arial", 700);
    s.monthFill = 1;
    // Hairlines between the months: the light bands alone run into each other, and a month's
    // last column would read on into the next month's first.
    s.monthBorder = 1;
    s.monthBackColor = 0xF7EFE8;
    s.monthTextColor = 0x4A3A2F;
    s.monthFont = Face(s.monthFont, 160, "Arial", 700);
    s.monthFormat = 0;
    s.weekdayFill = 1;
    s.weekdayBorder = 0;
    s.weekdayFont = Face(s.weekdayFont, 100, "ＭＳ Ｐゴシック");
    s.dateFont = Face(s.dateFont, 130, "Arial");
    s.eventListBorder = 0;
    s.eventListFont = Face(s.eventListFont, 100, "ＭＳ Ｐゴシック");
    s.perWeekdayColors = 1;
    for (int w = 0; w < 7; ++w) {
        s.weekdayHeaderBackColors[w] = 0xF4F4F4;
        s.weekdayHeaderTextColors[w] = 0x555555;
        s.weekdayDateTextColors[w] = 0x333333;
        s.weekdayDateBackColors[w] = 0xFFFFFF;
    }
    s.weekdayHeaderTextColors[5] = s.weekdayDateTextColors[5] = 0xCC6600; // Saturday blue
    s.weekdayHeaderTextColors[6] = s.weekdayDateTextColors[6] = 0x2020D0; // Sunday red
    s.holidayDateTextColor = 0x2020D0;
    s.eventTextColor = 0x2E7D32;
    s.eventBackColor = 0xFFFFFF;
    s.listNationalHolidays = 1;
    return s;
}

} // namespace

std::vector<CalendarTemplate> BuiltInTemplates() {
    std::vector<CalendarTemplate> t;
    const CalendarSettings classic = NewCalendarSettings();
    t.push_back({"classic.cln", "クラシック", {classic, {}, {}}});

    t.push_back({"modern.cln", "モダン (縦 3×4、祝日一覧)", {Modern(), {}, {}}});

    CalendarSettings wide = Modern();
    wide.portrait = 0;
    wide.columns = 6;
    wide.rows = 2;
    wide.eventListPosition = kListRight;
    wide.eventListWidth = 5500;
    wide.yearHeight = 1200;
    wide.dateFont = Face(wide.dateFont, 90, "Arial");
    wide.weekdayFont = Face(wide.weekdayFont, 70, "ＭＳ Ｐゴシック");
    t.push_back({"landscape.cln", "横長 6×2", {wide, {}, {}}});

    CalendarSettings monthly = Modern();
    monthly.rows = 1;
    monthly.columns = 1;
    monthly.pageCount = kPagesForYear;
    monthly.monthHeight = 2000;
    monthly.weekdayHeight = 1000;
    monthly.monthFont = Face(monthly.monthFont, 480, "Arial", 700);
    monthly.weekdayFont = Face(monthly.weekdayFont, 180, "ＭＳ Ｐゴシック");
    monthly.dateFont = Face(monthly.dateFont, 360, "Arial");
    // At the top of its box but clear of the box's lines, with room below to write in.
    monthly.datePosition = kTopCenter;
    monthly.dateBorder = 1;
    monthly.eventListWidth = 4000;
    monthly.eventListFont = Face(monthly.eventListFont, 140, "ＭＳ Ｐゴシック");
    monthly.listUserHolidays = 1;
    t.push_back({"monthly.cln", "月めくり (1×1、12ページ)", {monthly, {}, {}}});

    CalendarSettings fiscal = Modern();
    fiscal.startMonth = 3;  // April
    fiscal.yearFormat = 12; // 令和八年度
    fiscal.yearFont = Face(fiscal.yearFont, 260, "ＭＳ 明朝");
    fiscal.monthFormat = 2; // 4月
    fiscal.monthFont = Face(fiscal.monthFont, 160, "ＭＳ Ｐゴシック", 700);
    t.push_back({"fiscal.cln", "年度 (4月始まり、和暦)", {fiscal, {}, {}}});
    return t;
}

std::string TemplateTitle(const std::string& fileName) {
    for (const CalendarTemplate& t : BuiltInTemplates())
        if (t.fileName == fileName)
            return t.title;
    const std::string suffix = ".cln";
    if (fileName.size() > suffix.size() &&
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return fileName.substr(0, fileName.size() - suffix.size());
    return fileName;
}
