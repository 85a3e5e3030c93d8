#include "koyomi/almanac.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "koyomi/delta_t.h"
#include "koyomi/events.h"

namespace koyomi {
namespace {

constexpr double kQuarterDays = 29.530588861 / 4;

struct NewMoon {
    double jde;
    int day;
};

struct Span {
    std::vector<LunarMonth> months;
    std::vector<NewMoon> newMoons; // the months' and the next span's first
};

// The instants one computation has solved, each solved once: the two spans of a year share the
// new moon between them, and their 冬至 and 中気 are the year's own 節気, so a new moon or a 節気
// near midnight costs the full theories once.
class Solved {
public:
    // The new moon of mean lunation number `k`.
    NewMoon NewMoonOf(int k) {
        auto it = m_newMoons.find(k);
        if (it != m_newMoons.end())
            return it->second;
        const DatedInstant d = DateElongation(0, MeanNewMoon(k));
        return m_newMoons[k] = {d.jde, d.dayNumber};
    }
    // The Sun at `longitude` (a whole number of degrees) in `year`.
    DatedInstant SunAt(int year, int longitude) {
        auto [it, added] = m_sun.try_emplace({year, longitude});
        if (added)
            it->second = DateSunLongitude(longitude, MeanSunInstant(year, longitude));
        return it->second;
    }

private:
    std::map<int, NewMoon> m_newMoons; // by mean lunation number
    std::map<std::pair<int, int>, DatedInstant> m_sun;
};

// The lunisolar months from the month of the 冬至 of `year` to that of the next 冬至.
//
// The rule (used for Japanese calendars since 1844, the form calendar makers use today): a month
// begins on the JST date of a new moon; a 中気 (the Sun at a multiple of 30°) belongs to the month
// holding its JST date; the month holding 冬至 is the 11th. Where the span from one 冬至 month to
// the next holds 13 months, the first month after the first 冬至 month with no 中気 is the leap
// month and takes the number of the month before it.
//
// The 2033 decision: in 2033-34 the older rule of naming each month by its 中気 finds no answer
// (the month from 2033-08-25 has no 中気, and the months around 冬至 hold two or none). Calendar
// makers follow the published recommendation of 閏11月 from 2033-12-22, which is what the rule
// above gives, since the span 2033-34 holds 13 months and 2033-12-22 begins its first month
// without a 中気; the tests hold this.
Span ComputeSpan(int year, Solved& solved) {
    const int solstice = solved.SunAt(year, 270).dayNumber;
    const int nextSolstice = solved.SunAt(year + 1, 270).dayNumber;
    int chuki[13];
    chuki[0] = solstice;
    for (int j = 1; j < 12; ++j)
        chuki[j] = solved.SunAt(year + 1, (270 + 30 * j) % 360).dayNumber;
    chuki[12] = nextSolstice;

    Span span;
    int k = LunationNumber(MeanSunInstant(year, 270)) + 1;
    NewMoon moon = solved.NewMoonOf(k);
    while (moon.day > solstice)
        moon = solved.NewMoonOf(--k);
    span.newMoons.push_back(moon);
    for (;;) {
        NewMoon next = solved.NewMoonOf(++k);
        if (next.day > nextSolstice)
            break;
        span.newMoons.push_back(next);
    }
    const int monthCount = int(span.newMoons.size()) - 1; // the last begins the next span
    bool leapDone = monthCount == 12;
    int number = 11;
    int lunarYear = year;
    for (int i = 0; i < monthCount; ++i) {
        const int first = span.newMoons[i].day;
        const int end = span.newMoons[i + 1].day;
        const bool hasChuki = std::any_of(std::begin(chuki), std::end(chuki),
                                          [&](int d) { return d >= first && d < end; });
        bool leap = false;
        if (i > 0) {
            if (!leapDone && !hasChuki) {
                leap = true;
                leapDone = true;
            } else {
                number = number % 12 + 1;
                if (number == 1)
                    lunarYear = year + 1;
            }
        }
        span.months.push_back({first, lunarYear, number, leap});
    }
    return span;
}

// The 戊 day nearest to an equinox: when the equinox falls on a 癸 day, the two 戊 days are five
// days away on either side, and the equinox's instant decides (before noon, the earlier one).
int ShanichiDay(const DatedInstant& equinox, double longitude) {
    const int stem = DaySexagenary(equinox.dayNumber) % 10;
    const int ahead = (4 - stem + 10) % 10;
    if (ahead < 5)
        return equinox.dayNumber + ahead;
    if (ahead > 5)
        return equinox.dayNumber - (10 - ahead);
    // The short Sun can be a quarter of an hour off: near noon the full one decides the half.
    double jde = equinox.jde;
    if (!equinox.full) {
        const double jst = JstJulianDay(jde) + 0.5;
        if (std::fabs(jst - std::floor(jst) - 0.5) < kSunMargin)
            jde = FullSunInstant(longitude, jde);
    }
    const double jst = JstJulianDay(jde) + 0.5;
    return jst - std::floor(jst) < 0.5 ? equinox.dayNumber - 5 : equinox.dayNumber + 5;
}

} // namespace

Rokuyo RokuyoOf(int lunarMonth, int lunarDay) {
    return Rokuyo((lunarMonth + lunarDay) % 6);
}

int YearSexagenary(int year) {
    return ((year - 4) % 60 + 60) % 60;
}

int DaySexagenary(int dayNumber) {
    return ((dayNumber + 49) % 60 + 60) % 60;
}

std::vector<LunarMonth> WinterSolsticeSpan(int solsticeYear, int* nextSpanFirstDay) {
    Solved solved;
    Span span = ComputeSpan(solsticeYear, solved);
    if (nextSpanFirstDay)
        *nextSpanFirstDay = span.newMoons.back().day;
    return span.months;
}

const AlmanacDay& AlmanacYear::day(int month, int day) const {
    return m_days[DayNumber(m_year, month, day) - m_firstDayNumber];
}

std::unique_ptr<AlmanacYear> AlmanacYear::compute(int year) {
    if (year < kFirstYear || year > kLastYear)
        return nullptr;
    auto result = std::unique_ptr<AlmanacYear>(new AlmanacYear);
    result->m_year = year;
    const int first = DayNumber(year, 1, 1);
    const int count = DayNumber(year + 1, 1, 1) - first;
    result->m_firstDayNumber = first;
    std::vector<AlmanacDay>& days = result->m_days;
    days.assign(count, AlmanacDay{});

    // The lunisolar dates, from the spans holding 1 January and 31 December.
    Solved solved;
    const Span before = ComputeSpan(year - 1, solved);
    const Span after = ComputeSpan(year, solved);
    std::vector<LunarMonth> months = before.months;
    months.insert(months.end(), after.months.begin(), after.months.end());
    std::vector<NewMoon> newMoons = before.newMoons;
    newMoons.insert(newMoons.end(), after.newMoons.begin() + 1, after.newMoons.end());
    std::size_t m = 0;
    for (int i = 0; i < count; ++i) {
        const int dn = first + i;
        while (m + 1 < months.size() && months[m + 1].firstDay <= dn)
            ++m;
        AlmanacDay& d = days[i];
        d.lunarYear = std::int16_t(months[m].year);
        d.lunarMonth = std::uint8_t(months[m].number);
        d.leapMonth = months[m].leap;
        d.lunarDay = std::uint8_t(dn - months[m].firstDay + 1);
        d.rokuyo = RokuyoOf(d.lunarMonth, d.lunarDay);
        d.sexagenary = std::uint8_t(DaySexagenary(dn));
        d.solarTerm = -1;
    }

    auto mark = [&](int dn, auto&& apply) {
        if (dn >= first && dn < first + count)
            apply(days[dn - first]);
    };

    DatedInstant terms[kSolarTermCount];
    for (int t = 0; t < kSolarTermCount; ++t) {
        terms[t] = solved.SunAt(year, 15 * t);
        mark(terms[t].dayNumber, [&](AlmanacDay& d) { d.solarTerm = std::int8_t(t); });
    }
    auto zassetsu = [&](int dn, std::uint16_t bit) {
        mark(dn, [&](AlmanacDay& d) { d.zassetsu |= bit; });
    };
    const int risshun = terms[21].dayNumber;
    zassetsu(risshun - 1, kSetsubun);
    zassetsu(risshun + 87, kHachijuhachiya);
    zassetsu(risshun + 209, kNihyakutoka);
    zassetsu(risshun + 219, kNihyakuhatsuka);
    for (int equinox : {0, 12}) {
        zassetsu(terms[equinox].dayNumber - 3, kHiganStart);
        zassetsu(terms[equinox].dayNumber + 3, kHiganEnd);
        zassetsu(ShanichiDay(terms[equinox], 15.0 * equinox), kShanichi);
    }
    auto sunDay = [&](int longitude) { return solved.SunAt(year, longitude).dayNumber; };
    zassetsu(sunDay(80), kNyubai);
    zassetsu(sunDay(100), kHangesho);
    for (int doyo : {297, 27, 117, 207})
        zassetsu(sunDay(doyo), kDoyoStart);

    // The phases: new moons from the spans, the quarters and full moons near them.
    for (std::size_t i = 0; i + 1 < newMoons.size(); ++i) {
        mark(newMoons[i].day, [](AlmanacDay& d) { d.moonPhase = MoonPhase::New; });
        if (newMoons[i].day >= first + count || newMoons[i + 1].day < first - 8)
            continue;
        for (int q = 1; q <= 3; ++q) {
            const DatedInstant phase = DateElongation(90.0 * q, newMoons[i].jde + q * kQuarterDays);
            mark(phase.dayNumber,
                 [&](AlmanacDay& d) { d.moonPhase = MoonPhase(int(MoonPhase::New) + q); });
        }
    }
    // The age at 12:00 JST (03:00 UT): days since the last new moon.
    std::size_t n = 0;
    for (int i = 0; i < count; ++i) {
        const double noonUt = double(first + i) - 0.375;
        auto ut = [&](std::size_t j) {
            return newMoons[j].jde - DeltaTSecondsAtJd(newMoons[j].jde) / 86400.0;
        };
        while (n + 1 < newMoons.size() && ut(n + 1) <= noonUt)
            ++n;
        days[i].moonAgeTenths = std::int16_t(std::floor((noonUt - ut(n)) * 10 + 0.5));
    }
    return result;
}

std::shared_ptr<const AlmanacYear> Almanac(int year) {
    if (year < kFirstYear || year > kLastYear)
        return nullptr;
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const AlmanacYear>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[year];
    if (!slot)
        slot = AlmanacYear::compute(year);
    return slot;
}

} // namespace koyomi
