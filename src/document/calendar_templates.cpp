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

// The legible designs' common ground, from a new calendar's looks (holiday names and events in
// cells large enough, holidays keeping their colour on event days): BIZ UD faces (universal design,
// made to be read at a glance), dark text on light fills, holidays in a red that colour-blind eyes
// still tell from the dark working days and from Saturday's blue, and in bold besides.
CalendarSettings Legible() {
    CalendarSettings s = NewCalendarSettings();
    s.paperBackColor = 0xFFFFFF;
    s.yearFill = 0;
    s.yearBorder = 0;
    s.yearTextColor = 0x1A1A1A;
    s.yearFont = Face(s.yearFont, 280, "BIZ UDPゴシック", 700);
    s.monthFill = 1;
    s.monthBorder = 1;
    s.monthBackColor = 0xF2EDE8;
    s.monthTextColor = 0x1A1A1A;
    s.monthFont = Face(s.monthFont, 150, "BIZ UDPゴシック", 700);
    s.monthFormat = 2; // 1月
    s.weekdayFill = 1;
    s.weekdayBorder = 0;
    s.weekdayFont = Face(s.weekdayFont, 100, "BIZ UDPゴシック");
    s.dateFont = Face(s.dateFont, 130, "BIZ UDPゴシック");
    s.eventListBorder = 0;
    s.eventListTextColor = 0x1A1A1A;
    s.eventListFont = Face(s.eventListFont, 100, "BIZ UDPゴシック");
    s.perWeekdayColors = 1;
    for (int w = 0; w < 7; ++w) {
        s.weekdayHeaderBackColors[w] = 0xF0F0F0;
        s.weekdayHeaderTextColors[w] = 0x333333;
        s.weekdayDateTextColors[w] = 0x1A1A1A;
        s.weekdayDateBackColors[w] = 0xFFFFFF;
    }
    s.weekdayHeaderTextColors[5] = s.weekdayDateTextColors[5] = 0xB0570D; // Saturday blue
    s.weekdayHeaderTextColors[6] = s.weekdayDateTextColors[6] = 0x2828C6; // Sunday red
    s.holidayDateTextColor = 0x2828C6;
    s.holidayDateBackColor = 0xFFFFFF;
    s.userHolidayTextColor = 0x2828C6;
    s.eventTextColor = 0x2E7D32;
    s.eventBackColor = 0xFFFFFF;
    s.listNationalHolidays = 1;
    s.holidayCue = kCueBold;
    return s;
}

} // namespace

std::vector<CalendarTemplate> BuiltInTemplates() {
    std::vector<CalendarTemplate> t;
    const CalendarSettings classic = NewCalendarSettings();
    t.push_back({"classic.cln",
                 "クラシック",
                 {classic, {}, {}},
                 "古いプログラムの色と大きさのままの一年一枚。新しいカレンダーはこれで始まります。"
                 "小さな文字と淡い色があり、見やすさの基準の対象外です。"});

    CalendarSettings modern = Modern();
    modern.holidayCue = kCueBold;
    t.push_back({"modern.cln",
                 "モダン (縦 3×4、祝日一覧)",
                 {modern, {}, {}},
                 "一年を一枚に。淡い帯の 3×4 で、祝日の名前を下の一覧に。冷蔵庫や机の前に。"});

    // Four months across and three down: the cells come out about square, so the dates neither
    // crowd against the month lines nor float in tall rows; the list runs beside the grid from its
    // top.
    CalendarSettings wide = Modern();
    wide.holidayCue = kCueBold;
    wide.portrait = 0;
    wide.columns = 4;
    wide.rows = 3;
    wide.marginLeft = wide.marginRight = wide.marginTop = wide.marginBottom = 1200;
    wide.eventListPosition = kListRight;
    wide.eventListWidth = 4600;
    wide.yearHeight = 1100;
    wide.monthHeight = 650;
    wide.weekdayHeight = 450;
    wide.yearFont = Face(wide.yearFont, 240, "Arial", 700);
    wide.monthFont = Face(wide.monthFont, 130, "Arial", 700);
    wide.dateFont = Face(wide.dateFont, 110, "Arial");
    wide.weekdayFont = Face(wide.weekdayFont, 80, "ＭＳ Ｐゴシック");
    wide.eventListFont = Face(wide.eventListFont, 85, "ＭＳ Ｐゴシック");
    t.push_back({"landscape.cln",
                 "横長 4×3",
                 {wide, {}, {}},
                 "一年を横長の一枚に。ほぼ正方形の日付の升と、横に祝日の一覧。壁や机の奥の棚に。"});

    CalendarSettings monthly = Modern();
    monthly.holidayCue = kCueBold;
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
    t.push_back({"monthly.cln",
                 "月めくり (1×1、12ページ)",
                 {monthly, {}, {}},
                 "ひと月一枚の十二枚。大きな日付の升に予定を書き込めます。壁掛けの定番。"});

    CalendarSettings fiscal = Modern();
    fiscal.holidayCue = kCueUnderline;
    fiscal.startMonth = 3;  // April
    fiscal.yearFormat = 12; // 令和八年度
    fiscal.yearFont = Face(fiscal.yearFont, 260, "ＭＳ 明朝");
    fiscal.monthFormat = 2; // 4月
    fiscal.monthFont = Face(fiscal.monthFont, 160, "ＭＳ Ｐゴシック", 700);
    t.push_back({"fiscal.cln",
                 "年度 (4月始まり、和暦)",
                 {fiscal, {}, {}},
                 "4月から3月までの会計年度を一枚に、和暦の年度で。事務所の予定表に。"});

    // A school year: April to March, weeks from Sunday as school timetables run, the holidays
    // and the school's own days off (user holidays) named in the list.
    CalendarSettings school = Legible();
    school.startMonth = 3;
    school.weekStart = 6;
    school.yearFormat = 12;
    school.listUserHolidays = 1;
    school.monthBackColor = 0xE8F3EA;
    t.push_back({"school.cln",
                 "学校年度 (4月始まり、日曜始まり)",
                 {school, {}, {}},
                 "4月から翌年3月までの学校の一年を一枚に。週は日曜から。学校の休みを休日に入れると"
                 "一覧にも載ります。"});

    // The desk calendar: two months side by side a page, six pages, for a stand on the desk
    // (made for paper about 180 × 150 mm landscape; it scales with the paper).
    CalendarSettings desk = Legible();
    desk.portrait = 0;
    desk.columns = 2;
    desk.rows = 1;
    desk.pageCount = kPagesForYear;
    desk.marginLeft = desk.marginRight = desk.marginBottom = 1200;
    desk.marginTop = 1000;
    desk.yearHeight = 1200;
    desk.monthHeight = 1300;
    desk.weekdayHeight = 800;
    desk.monthFont = Face(desk.monthFont, 280, "BIZ UDPゴシック", 700);
    desk.weekdayFont = Face(desk.weekdayFont, 140, "BIZ UDPゴシック");
    desk.dateFont = Face(desk.dateFont, 260, "BIZ UDPゴシック");
    desk.eventListPosition = kListBottom;
    desk.eventListWidth = 2200;
    desk.eventListFont = Face(desk.eventListFont, 110, "BIZ UDPゴシック");
    t.push_back({"desk.cln",
                 "卓上 (横、2か月ずつ 6ページ)",
                 {desk, {}, {}},
                 "机に立てる卓上カレンダー。2か月ずつ六枚で、祝日は各ページの下に。"
                 "180 × 150 mm ほどの横長の紙向けで、紙に合わせて伸縮します。"});

    // Large print: one month a page in big, heavy numerals with strong contrast.
    CalendarSettings large = Legible();
    large.rows = 1;
    large.columns = 1;
    large.pageCount = kPagesForYear;
    large.monthHeight = 2200;
    large.weekdayHeight = 1200;
    large.monthFont = Face(large.monthFont, 560, "BIZ UDPゴシック", 700);
    large.weekdayFont = Face(large.weekdayFont, 240, "BIZ UDPゴシック", 700);
    large.dateFont = Face(large.dateFont, 480, "BIZ UDPゴシック", 700);
    large.weekdayFormat = 0;
    large.dateBorder = 1;
    large.eventListWidth = 3600;
    large.eventListFont = Face(large.eventListFont, 180, "BIZ UDPゴシック");
    large.holidayCue = kCueUnderline; // the dates are bold already
    t.push_back({"large.cln",
                 "大きな文字 (月めくり)",
                 {large, {}, {}},
                 "ひと月一枚の十二枚を、太く大きな数字と強い明暗で。離れた所からも、目の疲れた方に"
                 "も読みやすく。"});

    // For writing in: one month a page across the sheet, the dates small at the top of large
    // boxes.
    CalendarSettings notes = Legible();
    notes.portrait = 0;
    notes.rows = 1;
    notes.columns = 1;
    notes.pageCount = kPagesForYear;
    notes.marginLeft = notes.marginRight = notes.marginTop = notes.marginBottom = 1200;
    notes.yearHeight = 0;
    notes.drawYear = 0;
    notes.monthHeight = 1500;
    notes.weekdayHeight = 700;
    notes.monthFont = Face(notes.monthFont, 360, "BIZ UDPゴシック", 700);
    notes.monthFormat = 0; // the year beside the month: no year band
    notes.weekdayFont = Face(notes.weekdayFont, 130, "BIZ UDPゴシック");
    notes.dateFont = Face(notes.dateFont, 160, "BIZ UDPゴシック");
    notes.datePosition = kTopCenter; // clear of the box's lines
    notes.dateBorder = 1;
    notes.eventListPosition = kListRight;
    notes.eventListWidth = 5000;
    notes.eventListFont = Face(notes.eventListFont, 110, "BIZ UDPゴシック");
    t.push_back({"notes.cln",
                 "書き込み (横、月めくり)",
                 {notes, {}, {}},
                 "ひと月一枚の横長十二枚。日付は升の上に小さく、残りは書き込みに。家族の予定や当"
                 "番表に。"});

    // The Japanese monthly wall calendar: a month a page, 六曜, 節気 and 雑節 under each date
    // and room to write between.
    CalendarSettings wall = Legible();
    wall.rows = 1;
    wall.columns = 1;
    wall.pageCount = kPagesForYear;
    wall.monthHeight = 1800;
    wall.weekdayHeight = 900;
    wall.monthFont = Face(wall.monthFont, 420, "BIZ UDPゴシック", 700);
    wall.weekdayFont = Face(wall.weekdayFont, 160, "BIZ UDPゴシック");
    wall.dateFont = Face(wall.dateFont, 300, "BIZ UDPゴシック");
    wall.datePosition = kTopCenter;
    wall.dateBorder = 1;
    wall.eventListWidth = 3600;
    wall.eventListFont = Face(wall.eventListFont, 130, "BIZ UDPゴシック");
    wall.listUserHolidays = 1;
    wall.almanac.draw = 1;
    wall.almanac.textColor = 0x404040;
    wall.almanac.font = Face(wall.almanac.font, 90, "BIZ UDPゴシック");
    wall.almanac.listSolarTerms = 1;
    // The holiday's name and the day's events in the cells, the notes under them, and the
    // months before and after small in two spare cells, as wall calendars print them.
    wall.neighbourMonths = 1;
    wall.almanac.position = kTopLeft;
    t.push_back(
        {"rokuyo.cln",
         "六曜入り 月めくり",
         {wall, {}, {}},
         "ひと月一枚の十二枚。日付の下に祝日名と六曜、節気、雑節を入れ、升には書き込む余白を。"
         "前月と翌月は空いた升に小さく。家庭や店先の壁掛けに。"});

    // The business calendar: a year on one landscape sheet, weeks from Monday with their ISO
    // numbers as offices plan by them, 23/30 and 24/31 sharing a cell so every month has five
    // even rows, and the holidays listed beside.
    CalendarSettings business = Legible();
    business.portrait = 0;
    business.columns = 4;
    business.rows = 3;
    business.weekStart = 0;
    business.weekNumbers = 1;
    business.sharedLastRow = 1;
    business.marginLeft = business.marginRight = business.marginTop = business.marginBottom = 1200;
    business.eventListPosition = kListRight;
    business.eventListWidth = 4200;
    business.yearHeight = 1100;
    business.monthHeight = 650;
    business.weekdayHeight = 500;
    business.yearFont = Face(business.yearFont, 240, "BIZ UDPゴシック", 700);
    business.monthFont = Face(business.monthFont, 130, "BIZ UDPゴシック", 700);
    business.weekdayFont = Face(business.weekdayFont, 80, "BIZ UDPゴシック");
    business.dateFont = Face(business.dateFont, 110, "BIZ UDPゴシック");
    business.eventListFont = Face(business.eventListFont, 85, "BIZ UDPゴシック");
    business.monthBackColor = 0xEDE6DF;
    t.push_back({"weeks.cln",
                 "ビジネス (横 4×3、週番号)",
                 {business, {}, {}},
                 "一年を横長の一枚に。月曜始まりで各週に ISO 週番号を添え、23/30・24/31 を一つの"
                 "升に入れて五段にそろえます。祝日は右の一覧に。事務所の計画表に。"});

    // In the Japanese manner: BIZ UD Mincho, the year in the era's kanji, vermilion holidays.
    CalendarSettings washi = Legible();
    washi.yearFormat = 10; // 令和九年
    washi.yearFont = Face(washi.yearFont, 300, "BIZ UD明朝");
    washi.monthFont = Face(washi.monthFont, 150, "BIZ UD明朝");
    washi.monthFormat = 3; // 一月
    washi.monthBackColor = 0xDCEBF5;
    washi.weekdayFont = Face(washi.weekdayFont, 100, "BIZ UD明朝");
    washi.dateFont = Face(washi.dateFont, 130, "BIZ UD明朝");
    washi.eventListFont = Face(washi.eventListFont, 100, "BIZ UD明朝");
    washi.holidayCue = kCueCircle; // holidays circled, as on a hand-kept calendar
    t.push_back({"washi.cln",
                 "和風 (明朝、和暦)",
                 {washi, {}, {}},
                 "明朝の文字で、年は和暦の漢数字、月も漢数字で。贈り物や和室に。"});

    // The photo calendar (写真カレンダー): a month a page under a picture that takes the upper
    // part of the sheet, twelve pages and a cover with its own picture and the year's title.
    // The pictures are the user's: the design keeps their places (a folder taken in name order
    // gives one per month).
    CalendarSettings photo = Legible();
    photo.rows = 1;
    photo.columns = 1;
    photo.pageCount = kPagesForYear;
    photo.marginLeft = photo.marginRight = 1500;
    photo.marginTop = photo.marginBottom = 1500;
    photo.pictures.bandSide = kBandAboveGrid;
    photo.pictures.bandHeight = 12500;
    photo.pictures.bandGap = 500;
    photo.pictures.cover.enabled = 1;
    photo.yearHeight = 0;
    photo.drawYear = 0;
    photo.yearFont = Face(photo.yearFont, 360, "BIZ UDPゴシック", 700); // the cover's title
    photo.monthFormat = 0; // the year beside the month: no year band under the picture
    photo.monthHeight = 1300;
    photo.monthFill = 0;
    photo.monthBorder = 0;
    photo.weekdayHeight = 700;
    photo.monthFont = Face(photo.monthFont, 280, "BIZ UDPゴシック", 700);
    photo.weekdayFont = Face(photo.weekdayFont, 120, "BIZ UDPゴシック");
    photo.dateFont = Face(photo.dateFont, 200, "BIZ UDPゴシック");
    photo.datePosition = kTopCenter;
    photo.eventListWidth = 1800;
    photo.eventListGap = 300;
    photo.eventListFont = Face(photo.eventListFont, 100, "BIZ UDPゴシック");
    t.push_back({"photo.cln",
                 "写真カレンダー (月めくり、表紙付き)",
                 {photo, {}, {}},
                 "ひと月一枚の十二枚に、それぞれの月の写真を上半分に。写真の表紙が付きます。"
                 "家族の写真で作る贈り物に。写真はフォルダーから名前の順に月へ入ります。"});

    // A year on one sheet under one wide picture: the modern grid below a picture band.
    CalendarSettings photoYear = Legible();
    photoYear.marginLeft = photoYear.marginRight = 1500;
    photoYear.marginTop = photoYear.marginBottom = 1500;
    photoYear.pictures.bandSide = kBandAboveGrid;
    photoYear.pictures.bandHeight = 8000;
    photoYear.pictures.bandGap = 400;
    photoYear.yearHeight = 1300;
    photoYear.yearFont = Face(photoYear.yearFont, 240, "BIZ UDPゴシック", 700);
    photoYear.monthHeight = 600;
    photoYear.weekdayHeight = 450;
    photoYear.monthFont = Face(photoYear.monthFont, 130, "BIZ UDPゴシック", 700);
    photoYear.weekdayFont = Face(photoYear.weekdayFont, 85, "BIZ UDPゴシック");
    photoYear.dateFont = Face(photoYear.dateFont, 110, "BIZ UDPゴシック");
    photoYear.eventListWidth = 3000;
    photoYear.eventListFont = Face(photoYear.eventListFont, 90, "BIZ UDPゴシック");
    t.push_back({"photo-year.cln",
                 "写真入り 一年一枚",
                 {photoYear, {}, {}},
                 "一年を一枚に、上に横長の写真を一枚。お店や家族の一年の写真を飾る壁掛けに。"});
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

std::string TemplateDescription(const std::string& fileName) {
    for (const CalendarTemplate& t : BuiltInTemplates())
        if (t.fileName == fileName)
            return t.description;
    return {};
}
