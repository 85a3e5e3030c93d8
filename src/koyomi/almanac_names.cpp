#include "koyomi/almanac_names.h"

#include <cstdio>

namespace koyomi {
namespace {

constexpr const char* kRokuyo[] = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
constexpr const char* kTerms[] = {"春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑",
                                  "大暑", "立秋", "処暑", "白露", "秋分", "寒露", "霜降", "立冬",
                                  "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄"};
constexpr const char* kZassetsu[] = {"節分", "彼岸の入り", "彼岸明け",   "社日",     "八十八夜",
                                     "入梅", "半夏生",     "土用の入り", "二百十日", "二百二十日"};
constexpr const char* kPhases[] = {"", "新月", "上弦", "満月", "下弦"};
constexpr const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                     "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

int BitIndex(Zassetsu bit) {
    int i = 0;
    while (i < kZassetsuCount && (1 << i) != bit)
        ++i;
    return i;
}

// 1..30 in kanji: 十, 十五, 二十, 二十三, 三十.
std::string KanjiNumber(int n) {
    std::string s;
    if (n >= 20)
        s += kDigits[n / 10];
    if (n >= 10)
        s += "十";
    s += kDigits[n % 10];
    return s;
}

} // namespace

const char* RokuyoName(Rokuyo r) {
    return kRokuyo[int(r) % 6];
}

const char* SolarTermName(int t) {
    return t >= 0 && t < kSolarTermCount ? kTerms[t] : "";
}

const char* ZassetsuName(Zassetsu bit) {
    const int i = BitIndex(bit);
    return i < kZassetsuCount ? kZassetsu[i] : "";
}

const char* MoonPhaseName(MoonPhase p) {
    return kPhases[int(p) % 5];
}

std::string SexagenaryName(int i) {
    i = ((i % 60) + 60) % 60;
    return std::string(kStems[i % 10]) + kBranches[i % 12];
}

std::string LunarDateText(const AlmanacDay& day, LunarDateForm form) {
    switch (form) {
    case LunarDateForm::Short:
        return "旧" + std::string(day.leapMonth ? "閏" : "") + std::to_string(day.lunarMonth) +
               "/" + std::to_string(day.lunarDay);
    case LunarDateForm::Kanji:
        return "旧" + std::string(day.leapMonth ? "閏" : "") + KanjiNumber(day.lunarMonth) + "月" +
               KanjiNumber(day.lunarDay) + "日";
    case LunarDateForm::DayOnly:
        return std::to_string(day.lunarDay);
    }
    return {};
}

std::string DayNoteNames(const AlmanacDay& day) {
    std::string s;
    auto add = [&](const char* name) {
        if (!*name)
            return;
        if (!s.empty())
            s += "・";
        s += name;
    };
    add(SolarTermName(day.solarTerm));
    for (int i = 0; i < kZassetsuCount; ++i)
        if (day.zassetsu & (1 << i))
            add(kZassetsu[i]);
    add(MoonPhaseName(day.moonPhase));
    return s;
}

std::string AlmanacLine(int year, int month, int dayOfMonth, const AlmanacDay& day) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, dayOfMonth);
    char age[16];
    std::snprintf(age, sizeof age, "%d.%d", day.moonAgeTenths / 10, day.moonAgeTenths % 10);
    std::string line = date;
    for (const std::string& field :
         {std::to_string(day.lunarYear), std::to_string(day.lunarMonth),
          std::string(day.leapMonth ? "1" : "0"), std::to_string(day.lunarDay),
          std::string(RokuyoName(day.rokuyo)), SexagenaryName(day.sexagenary), DayNoteNames(day),
          std::string(age)})
        line += "\t" + field;
    return line;
}

} // namespace koyomi
