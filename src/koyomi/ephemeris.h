// Apparent geocentric ecliptic longitudes of the Sun and the Moon, in degrees [0, 360), at an
// instant in TT given as a Julian day (JDE).
//
// Two pairs of theories. The full ones (VSOP87 for the Earth and ELP2000-82B for the Moon, from
// libnova) are right to a fraction of an arcsecond and decide every date; the short ones (the
// Sun's mean elements with the equation of the centre, and the 59 largest terms of ELP2000-82B)
// cost a few hundred nanoseconds and find the instants to within a minute or two, close enough
// for the full theories to settle them with one or two evaluations. Between the two, the Moon's
// full series without its smallest terms settles all but the instants within a second of a
// date's change at a tenth of the whole series' cost.
#pragma once

namespace koyomi {

double ShortSunLongitude(double jde);
double ShortMoonLongitude(double jde);

// Thread-safe; each call of the Moon costs about 1.6 ms, of the Sun about 30 µs.
double FullSunLongitude(double jde);
double FullMoonLongitude(double jde);
// ELP2000-82B without the terms below 0.002": about 0.12 ms, within 0.1" of the whole series.
double TruncatedMoonLongitude(double jde);

// An angle brought into (-180, 180].
double WrapDegrees180(double degrees);
// An angle brought into [0, 360).
double WrapDegrees360(double degrees);

} // namespace koyomi
