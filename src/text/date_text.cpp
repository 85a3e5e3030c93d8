// Date arithmetic and the written forms of dates.
#include "text/date_text.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::array<int, 12>, 2> kDaysInMonth = {{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

constexpr std::array<std::array<std::string_view, 10>, 2> kKanjiDigits = {{
    {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"},
    {"〇", "壱", "弐", "参", "四", "伍", "六", "七", "八", "九"},
}};

constexpr std::array<std::string_view, 72> kMonthNames = {
    "January",  "February", "March",    "April", "May",  "June",   "July", "August", "September",
    "October",  "November", "December", //
    "Jan.",     "Feb.",     "Mar.",     "Apr.",  "May",  "Jun.",   "Jul.", "Aug.",   "Sep.",
    "Oct.",     "Nov.",     "Dec.",     "1月",   "2月",  "3月",    "4月",  "5月",    "6月",
    "7月",      "8月",      "9月",      "10月",  "11月", "12月",   "一月", "二月",   "三月",
    "四月",     "五月",     "六月",     "七月",  "八月", "九月",   "十月", "十一月",
    "十二月", //
    "壱月",     "弐月",     "参月",     "四月",  "伍月", "六月",   "七月", "八月",   "九月",
    "壱拾月",   "壱拾壱月",
    "壱拾弐月", //
    "睦月",     "如月",     "弥生",     "卯月",  "皐月", "水無月", "文月", "葉月",   "長月",
    "神無月",   "霜月",     "師走",
};

constexpr std::array<std::string_view, 28> kWeekdayNames = {
    "月",     "火",      "水",        "木",       "金",     "土",       "日",
    "月曜日", "火曜日",  "水曜日",    "木曜日",   "金曜日", "土曜日",   "日曜日",
    "Mon.",   "Tue.",    "Wed.",      "Thu.",     "Fri.",   "Sat.",     "Sun.",
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
};

struct Era {
    int firstYear;
    std::string_view name;
};

// Newest first. The order is kept as the program has always had it, including the two rows of
// 1428 and the block from 元中 1384 to 元徳 1329 that no lookup can reach.
constexpr Era kEras[] = {
    {2019, "令和"},    {1989, "平成"},    {1926, "昭和"},    {1912, "大正"},    {1868, "明治"},
    {1865, "慶応"},    {1864, "元治"},    {1861, "文久"},    {1860, "万延"},    {1854, "安政"},
    {1848, "嘉永"},    {1844, "弘化"},    {1830, "天保"},    {1818, "文政"},    {1804, "文化"},
    {1801, "享和"},    {1789, "寛政"},    {1781, "天明"},    {1772, "安永"},    {1764, "明和"},
    {1751, "宝暦"},    {1748, "寛延"},    {1744, "延享"},    {1741, "寛保"},    {1736, "元文"},
    {1716, "享保"},    {1711, "正徳"},    {1704, "宝永"},    {1688, "元禄"},    {1684, "貞享"},
    {1681, "天和"},    {1673, "延宝"},    {1661, "寛文"},    {1658, "万治"},    {1655, "明暦"},
    {1652, "承応"},    {1648, "慶安"},    {1644, "正保"},    {1624, "寛永"},    {1615, "元和"},
    {1596, "慶長"},    {1592, "文禄"},    {1573, "天正"},    {1570, "元亀"},    {1558, "永禄"},
    {1555, "弘治"},    {1532, "天文"},    {1528, "享禄"},    {1521, "大永"},    {1504, "永正"},
    {1501, "文亀"},    {1492, "明応"},    {1489, "延徳"},    {1487, "長享"},    {1469, "文明"},
    {1467, "応仁"},    {1466, "文正"},    {1460, "寛正"},    {1457, "長禄"},    {1455, "康正"},
    {1452, "享徳"},    {1449, "宝徳"},    {1444, "文安"},    {1441, "嘉吉"},    {1428, "永享"},
    {1428, "正長"},    {1394, "応永"},    {1390, "明徳"},    {1389, "康応"},    {1387, "嘉慶"},
    {1384, "至徳"},    {1381, "永徳"},    {1379, "康暦"},    {1375, "永和"},    {1368, "応安"},
    {1362, "貞治"},    {1361, "康安"},    {1356, "延文"},    {1352, "文和"},    {1350, "観応"},
    {1345, "貞和"},    {1342, "康永"},    {1338, "暦応"},    {1334, "建武"},    {1332, "正慶"},
    {1329, "元徳"},    {1384, "元中"},    {1381, "弘和"},    {1375, "天授"},    {1372, "文中"},
    {1370, "建徳"},    {1346, "正平"},    {1340, "興国"},    {1336, "延元"},    {1334, "建武"},
    {1331, "元弘"},    {1329, "元徳"},    {1326, "嘉暦"},    {1324, "正中"},    {1321, "元亨"},
    {1319, "元応"},    {1317, "文保"},    {1312, "正和"},    {1311, "応長"},    {1308, "延慶"},
    {1306, "徳治"},    {1303, "嘉元"},    {1302, "乾元"},    {1299, "正安"},    {1293, "永仁"},
    {1288, "正応"},    {1278, "弘安"},    {1275, "建治"},    {1264, "文永"},    {1261, "弘長"},
    {1260, "文応"},    {1259, "正元"},    {1257, "正嘉"},    {1256, "康元"},    {1249, "建長"},
    {1247, "宝治"},    {1243, "寛元"},    {1240, "仁治"},    {1239, "延応"},    {1238, "暦仁"},
    {1235, "嘉禎"},    {1234, "文暦"},    {1233, "天福"},    {1232, "貞永"},    {1229, "寛喜"},
    {1227, "安貞"},    {1225, "嘉禄"},    {1224, "元仁"},    {1222, "貞応"},    {1219, "承久"},
    {1213, "建保"},    {1211, "建暦"},    {1207, "承元"},    {1206, "建永"},    {1204, "元久"},
    {1201, "建仁"},    {1199, "正治"},    {1190, "建久"},    {1185, "文治"},    {1184, "元暦"},
    {1182, "寿永"},    {1181, "養和"},    {1177, "治承"},    {1175, "安元"},    {1171, "承安"},
    {1169, "嘉応"},    {1166, "仁安"},    {1165, "永万"},    {1163, "長寛"},    {1161, "応保"},
    {1160, "永暦"},    {1159, "平治"},    {1156, "保元"},    {1154, "久寿"},    {1151, "仁平"},
    {1145, "久安"},    {1144, "天養"},    {1142, "康治"},    {1141, "永治"},    {1135, "保延"},
    {1132, "長承"},    {1131, "天承"},    {1126, "大治"},    {1124, "天治"},    {1120, "保安"},
    {1118, "元永"},    {1113, "永久"},    {1108, "天仁"},    {1106, "嘉承"},    {1104, "長治"},
    {1099, "康和"},    {1097, "承徳"},    {1096, "永長"},    {1094, "嘉保"},    {1087, "寛治"},
    {1084, "応徳"},    {1081, "永保"},    {1077, "承暦"},    {1074, "承保"},    {1069, "延久"},
    {1065, "治暦"},    {1058, "康平"},    {1053, "天喜"},    {1046, "永承"},    {1044, "寛徳"},
    {1040, "長久"},    {1037, "長暦"},    {1028, "長元"},    {1024, "万寿"},    {1021, "治安"},
    {1017, "寛仁"},    {1012, "長和"},    {1004, "寛弘"},    {999, "長保"},     {995, "長徳"},
    {990, "正暦"},     {989, "永祚"},     {987, "永延"},     {985, "寛和"},     {983, "永観"},
    {978, "天元"},     {976, "貞元"},     {973, "天延"},     {970, "天禄"},     {968, "安和"},
    {964, "康保"},     {961, "応和"},     {957, "天徳"},     {947, "天暦"},     {938, "天慶"},
    {931, "承平"},     {923, "延長"},     {901, "延喜"},     {898, "昌泰"},     {889, "寛平"},
    {885, "仁和"},     {877, "元慶"},     {859, "貞観"},     {857, "天安"},     {854, "斉衡"},
    {851, "仁寿"},     {848, "嘉祥"},     {834, "承和"},     {824, "天長"},     {810, "弘仁"},
    {806, "大同"},     {782, "延暦"},     {781, "天応"},     {770, "宝亀"},     {767, "神護景雲"},
    {765, "天平神護"}, {757, "天平宝字"}, {750, "天平勝宝"}, {749, "天平感宝"}, {729, "天平"},
    {724, "神亀"},     {717, "養老"},     {715, "霊亀"},     {708, "和銅"},     {704, "慶雲"},
    {701, "大宝"},     {-1, "[不明]"},
};
static_assert(std::size(kEras) == 247, "246 rows of old plus 令和");

std::string TwoDigits(int year) {
    int y = year % 100;
    if (y < 0)
        y = -y;
    std::string s(2, '0');
    s[0] = static_cast<char>('0' + y / 10);
    s[1] = static_cast<char>('0' + y % 10);
    return s;
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    return kDaysInMonth[IsLeapYear(year) ? 1 : 0][month - 1];
}

int DayOfWeek(int year, int month, int day) {
    int m = month;
    int y = year;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    // floor(2.6 m + 1.6) in integers: (13 m + 8) / 5.
    int w = (day + y / 400 + y / 4 + (13 * m + 8) / 5 + y - y / 100) % 7;
    return w < 0 ? w + 7 : w;
}

namespace {

int DayOfYear(int year, int month, int day) {
    int n = day;
    for (int m = 1; m < month; ++m)
        n += DaysInMonth(year, m);
    return n;
}

// 53 when the year starts on a Thursday, or on a Wednesday in a leap year.
int IsoWeeksIn(int year) {
    const int jan1 = DayOfWeek(year, 1, 1);
    return jan1 == 4 || (jan1 == 3 && IsLeapYear(year)) ? 53 : 52;
}

} // namespace

IsoWeek IsoWeekOf(int year, int month, int day) {
    const int isoWeekday = (DayOfWeek(year, month, day) + 6) % 7 + 1; // Monday 1 .. Sunday 7
    // The week of the Thursday of the date's Monday-to-Sunday week.
    const int week = (DayOfYear(year, month, day) - isoWeekday + 10) / 7;
    if (week < 1)
        return {year - 1, IsoWeeksIn(year - 1)};
    if (week > IsoWeeksIn(year))
        return {year + 1, 1};
    return {year, week};
}

int FindEra(int year, std::string& name) {
    for (const Era& era : kEras) {
        if (era.firstYear <= year) {
            name = era.name;
            return era.firstYear - 1;
        }
    }
    name = kEras[std::size(kEras) - 1].name; // not reached: the terminator stops every scan
    return -2;
}

std::string FormatKanjiDigits(int value, bool oldForms) {
    const auto& row = kKanjiDigits[oldForms ? 1 : 0];
    std::string out;
    while (value > 0) {
        out.insert(0, row[value % 10]);
        value /= 10;
    }
    if (out.empty())
        out = row[0];
    return out;
}

std::string FormatKanjiNumber(int value) {
    if (value <= 0)
        return "〇";
    static constexpr std::array<std::string_view, 4> kUnits = {"", "十", "百", "千"};
    std::string out;
    if (value >= 10000) {
        out = FormatKanjiNumber(value / 10000) + "万";
        value %= 10000;
    }
    for (int place = 3; place >= 0; --place) {
        int unit = 1;
        for (int i = 0; i < place; ++i)
            unit *= 10;
        const int digit = value / unit % 10;
        if (digit == 0)
            continue;
        // 十, 百, 千 stand alone for one of them: 十二, not 一十二.
        if (digit > 1 || place == 0)
            out += kKanjiDigits[0][static_cast<size_t>(digit)];
        out += kUnits[static_cast<size_t>(place)];
    }
    return out;
}

namespace {

// An era year as the later forms write it: 元 for the first year.
std::string EraYear(int n, bool kanji) {
    if (n == 1)
        return "元";
    return kanji ? FormatKanjiNumber(n) : std::to_string(n);
}

} // namespace

std::string ShortYearTitle(int year, int yearFormat) {
    if (yearFormat != kYearEraChange)
        return {};
    return FormatYearTitle(year, kYearEraGannen);
}

int StoredYearFormat(int yearFormat) {
    switch (yearFormat) {
    case kYearEraGannen:
    case kYearEraChange:
        return 9;
    case kYearEraGannenFiscal:
        return 11;
    case kYearEraKanji:
        return 10;
    case kYearEraKanjiFiscal:
        return 12;
    default:
        return yearFormat;
    }
}

std::string FormatYearTitle(int year, int yearFormat) {
    std::string era;
    switch (yearFormat) {
    case kYearEraGannen:
    case kYearEraGannenFiscal:
    case kYearEraKanji:
    case kYearEraKanjiFiscal: {
        const int n = year - FindEra(year, era);
        const bool kanji = yearFormat == kYearEraKanji || yearFormat == kYearEraKanjiFiscal;
        const bool fiscal = yearFormat == kYearEraGannenFiscal || yearFormat == kYearEraKanjiFiscal;
        return era + EraYear(n, kanji) + (fiscal ? "年度" : "年");
    }
    case kYearEraChange: {
        const std::string title = FormatYearTitle(year, kYearEraGannen);
        if (year - FindEra(year, era) != 1)
            return title;
        // The era changed during this year: the old era's last year first, as calendars print it.
        std::string before;
        const int n = (year - 1) - FindEra(year - 1, before) + 1;
        if (before == era)
            return title;
        return before + EraYear(n, false) + "年 / " + title;
    }
    case 1:
        return std::to_string(year) + "年";
    case 2:
        return TwoDigits(year);
    case 3:
        return "'" + TwoDigits(year);
    case 4:
        return TwoDigits(year) + "年";
    case 5:
        return FormatKanjiDigits(year, false);
    case 6:
        return FormatKanjiDigits(year, true);
    case 7:
        return FormatKanjiDigits(year, false) + "年";
    case 8:
        return FormatKanjiDigits(year, true) + "年";
    case 9:
    case 10:
    case 11:
    case 12: {
        int n = year - FindEra(year, era);
        std::string number =
            (yearFormat == 9 || yearFormat == 11) ? std::to_string(n) : FormatKanjiDigits(n, false);
        return era + number + (yearFormat <= 10 ? "年" : "年度");
    }
    default:
        return std::to_string(year);
    }
}

std::string MonthName(int month, int monthFormat) {
    if (month < 1 || month > 12 || monthFormat < 0 || monthFormat >= kMonthFormatCount)
        return {};
    return std::string(kMonthNames[monthFormat * 12 + (month - 1)]);
}

std::string WeekdayName(int weekday, int weekdayFormat) {
    if (weekday < 0 || weekday > 6 || weekdayFormat < 0 || weekdayFormat > 3)
        return {};
    return std::string(kWeekdayNames[weekdayFormat * 7 + weekday]);
}
