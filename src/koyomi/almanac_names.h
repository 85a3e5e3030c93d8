// The Japanese names of the almanac's notes, as the page and --koyomi print them (UTF-8). The
// window in another language translates them (the page layer lists them for the translation).
#pragma once

#include <string>

#include "koyomi/almanac.h"

namespace koyomi {

const char* RokuyoName(Rokuyo rokuyo);
const char* SolarTermName(int term); // 0 春分 .. 23 啓蟄
// The name of one 雑節 bit.
const char* ZassetsuName(Zassetsu bit);
const char* MoonPhaseName(MoonPhase phase); // 新月, 上弦, 満月, 下弦; "" for None
// 干支 (0 甲子 .. 59 癸亥).
std::string SexagenaryName(int index);

// The lunisolar date in its three forms: "旧3/15", "旧三月十五日" (閏 before the month, as
// "旧閏三月十五日"), and the day alone ("15").
enum class LunarDateForm { Short, Kanji, DayOnly };
std::string LunarDateText(const AlmanacDay& day, LunarDateForm form);

// The day's 節気, 雑節 and moon-phase names joined by "・", in that order; empty where none.
std::string DayNoteNames(const AlmanacDay& day);

// One line of `tavucal --koyomi`: the date, the lunisolar year, month, leap flag, day, the 六曜,
// the day's 干支, the names above and the moon's age, tab-separated, without the newline.
std::string AlmanacLine(int year, int month, int day, const AlmanacDay& notes);

} // namespace koyomi
