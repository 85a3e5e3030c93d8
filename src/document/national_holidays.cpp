// Placeholder until the holiday rules land.
#include "document/national_holidays.h"

bool IsJapaneseHoliday(int, int, int) { return false; }
std::optional<std::string> NationalHolidayName(int, int, int) { return std::nullopt; }
