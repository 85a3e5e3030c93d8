// Instants of the Sun's and the Moon's longitudes, and the JST dates they fall on.
#pragma once

namespace koyomi {

// A Julian day number (the day count of a civil date) from a Gregorian date, and back.
int DayNumber(int year, int month, int day);
void CivilDate(int dayNumber, int& year, int& month, int& day);

// The JST instant of a TT instant, as a Julian day: UT = TT − ΔT, JST = UT + 9 h.
double JstJulianDay(double jde);
// The JST date of a TT instant, as a day number: the floor, never rounded.
int JstDayNumber(double jde);

// The instant (TT, JDE) when the Moon is `elongation` degrees ahead of the Sun (0 for the new
// moon, 90, 180, 270 for the quarters and the full moon), near `guessJde` (within a week).
double ShortElongationInstant(double elongation, double guessJde);
// When the Sun's apparent longitude is `longitude` degrees, near `guessJde` (within a month).
double ShortSunInstant(double longitude, double guessJde);

// The same instants settled by the full theories, starting from the short theories' answer.
double FullElongationInstant(double elongation, double shortJde);
// The short Moon against the full Sun: within half a minute of the full theories.
double ShortMoonFullSunInstant(double elongation, double shortJde);
// The truncated Moon against the full Sun, from an instant within a minute: within a second of
// the full theories.
double TruncatedElongationInstant(double elongation, double jde);
double FullSunInstant(double longitude, double shortJde);

// An instant's JST date, decided by the full theories whenever the short theories' instant lies
// within the short theories' error (with room to spare) of a JST midnight.
struct DatedInstant {
    double jde;    // TT; the full theories' where they were asked, else the short ones'
    int dayNumber; // its JST date
    bool full;     // whether the full theories (both; the Moon's may be truncated) settled it
};
DatedInstant DateElongation(double elongation, double guessJde);
DatedInstant DateSunLongitude(double longitude, double guessJde);

// How near a JST midnight (days) a short instant must be for the full theories to decide it.
// The tests hold these against the short theories' largest errors over 1900-2100.
inline constexpr double kMoonMargin = 5.0 / 1440.0;
// ... and, for the Moon, how near once the full Sun has replaced the short one.
inline constexpr double kMoonFineMargin = 90.0 / 86400.0;
// ... and once the truncated full Moon has replaced the short one.
inline constexpr double kMoonTruncatedMargin = 1.0 / 86400.0;
inline constexpr double kSunMargin = 60.0 / 1440.0;

// The mean new moon number `k` (0 near 2000-01-06), TT.
double MeanNewMoon(int k);
// The mean new moon number of the lunation holding `jde`, rounded down.
int LunationNumber(double jde);

// An instant near the mean date of the Sun's apparent longitude `longitude` in `year`
// (a guess within a few days).
double MeanSunInstant(int year, double longitude);

} // namespace koyomi
