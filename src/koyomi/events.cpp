#include "koyomi/events.h"

#include <cmath>

#include "koyomi/delta_t.h"
#include "koyomi/ephemeris.h"

namespace koyomi {
namespace {

constexpr double kSynodicMonth = 29.530588861;
constexpr double kMeanElongationRate = 360.0 / kSynodicMonth; // degrees a day
constexpr double kMeanSunRate = 0.98564736;

double ShortElongation(double jde, double target) {
    return WrapDegrees180(ShortMoonLongitude(jde) - ShortSunLongitude(jde) - target);
}

// Secant iteration on a function of time whose rate is near `rate` degrees a day.
template <class F> double Solve(F f, double guess, double rate) {
    double t0 = guess, f0 = f(t0);
    double t1 = t0 - f0 / rate;
    for (int i = 0; i < 12; ++i) {
        const double f1 = f(t1);
        if (f1 == f0)
            break;
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        if (std::fabs(t1 - t0) < 1e-7)
            break;
    }
    return t1;
}

double NearMidnight(double jde) {
    const double jst = JstJulianDay(jde) + 0.5;
    return std::fabs(jst - std::round(jst));
}

} // namespace

int DayNumber(int year, int month, int day) {
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void CivilDate(int dayNumber, int& year, int& month, int& day) {
    const int a = dayNumber + 32044;
    const int b = (4 * a + 3) / 146097;
    const int c = a - 146097 * b / 4;
    const int d = (4 * c + 3) / 1461;
    const int e = c - 1461 * d / 4;
    const int m = (5 * e + 2) / 153;
    day = e - (153 * m + 2) / 5 + 1;
    month = m + 3 - 12 * (m / 10);
    year = 100 * b + d - 4800 + m / 10;
}

double JstJulianDay(double jde) {
    return jde - DeltaTSecondsAtJd(jde) / 86400.0 + 9.0 / 24.0;
}

int JstDayNumber(double jde) {
    return int(std::floor(JstJulianDay(jde) + 0.5));
}

double MeanNewMoon(int k) {
    return 2451550.09766 + kSynodicMonth * k;
}

int LunationNumber(double jde) {
    return int(std::floor((jde - 2451550.09766) / kSynodicMonth));
}

double MeanSunInstant(int year, double longitude) {
    // The mean Sun is at 280.46646° at J2000.0 (2000-01-01 12:00 TT).
    const double start = 2451545.0 + 365.2422 * (year - 2000);
    const double ahead = WrapDegrees360(longitude - 280.46646);
    return start + ahead / kMeanSunRate;
}

double ShortElongationInstant(double elongation, double guessJde) {
    return Solve([&](double t) { return ShortElongation(t, elongation); }, guessJde,
                 kMeanElongationRate);
}

double ShortSunInstant(double longitude, double guessJde) {
    return Solve([&](double t) { return WrapDegrees180(ShortSunLongitude(t) - longitude); },
                 guessJde, kMeanSunRate);
}

// Newton steps with the full theories, at the rate the short ones give: for the Moon it is right
// to a few parts in 10^5, so one step lands within a hundredth of a second.
namespace {

double ShortElongationRate(double t, double elongation) {
    const double h = 0.01;
    return (ShortElongation(t + h, elongation) - ShortElongation(t - h, elongation)) / (2 * h);
}

} // namespace

double ShortMoonFullSunInstant(double elongation, double t) {
    return t - WrapDegrees180(ShortSunLongitude(t) - FullSunLongitude(t)) /
                   ShortElongationRate(t, elongation);
}

double FullElongationInstant(double elongation, double t) {
    const double rate = ShortElongationRate(t, elongation);
    const double f = WrapDegrees180(FullMoonLongitude(t) - FullSunLongitude(t) - elongation);
    return t - f / rate;
}

double TruncatedElongationInstant(double elongation, double t) {
    const double rate = ShortElongationRate(t, elongation);
    const double f = WrapDegrees180(TruncatedMoonLongitude(t) - FullSunLongitude(t) - elongation);
    return t - f / rate;
}

namespace {

double ShortSunRate(double t) {
    const double h = 0.05;
    return WrapDegrees180(ShortSunLongitude(t + h) - ShortSunLongitude(t - h)) / (2 * h);
}

} // namespace

double FullSunInstant(double longitude, double t) {
    const double rate = ShortSunRate(t);
    // The short Sun's rate is off by up to a part in 10^3: a second step.
    for (int i = 0; i < 2; ++i)
        t -= WrapDegrees180(FullSunLongitude(t) - longitude) / rate;
    return t;
}

DatedInstant DateElongation(double elongation, double guessJde) {
    double t = ShortElongationInstant(elongation, guessJde);
    if (NearMidnight(t) >= kMoonMargin)
        return {t, JstDayNumber(t), false};
    // Most of the short instant's error is the short Sun's: the full Sun (a few dozen
    // microseconds) first, the Moon's truncated series (a tenth of a millisecond) only where the
    // short Moon's error could still change the day, and the whole series (1.6 ms) only where
    // the truncated one's could.
    t = ShortMoonFullSunInstant(elongation, t);
    if (NearMidnight(t) >= kMoonFineMargin)
        return {t, JstDayNumber(t), false};
    t = TruncatedElongationInstant(elongation, t);
    if (NearMidnight(t) >= kMoonTruncatedMargin)
        return {t, JstDayNumber(t), true};
    t = FullElongationInstant(elongation, t);
    return {t, JstDayNumber(t), true};
}

DatedInstant DateSunLongitude(double longitude, double guessJde) {
    double t = ShortSunInstant(longitude, guessJde);
    if (NearMidnight(t) >= kSunMargin)
        return {t, JstDayNumber(t), false};
    // One full step lands within a second or so; a second only where that could change the day.
    const double rate = ShortSunRate(t);
    t -= WrapDegrees180(FullSunLongitude(t) - longitude) / rate;
    if (NearMidnight(t) < 5.0 / 86400.0)
        t -= WrapDegrees180(FullSunLongitude(t) - longitude) / rate;
    return {t, JstDayNumber(t), true};
}

} // namespace koyomi
