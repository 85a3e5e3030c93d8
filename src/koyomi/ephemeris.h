// Apparent geocentric ecliptic longitudes of the Sun and the Moon, in degrees [0, 360), at an
// instant in TT given as a Julian day (JDE).
//
// Two pairs of theories. The full ones (VSOP87 for the Earth and ELP2000-82B for the Moon, from
// libnova) are right to a fraction of an arcsecond and decide every date; the short ones (the
// Sun's mean elements with the equation of the centre, and the 59 largest terms of ELP2000-82B)
// cost a few hundred nanoseconds and find the instants to within a minute or two, close enough
// for the full theories to settle them with one or two evaluations.
#pragma once

namespace koyomi {

double ShortSunLongitude(double jde);
double ShortMoonLongitude(double jde);

// Thread-safe; each call of the Moon costs about 2 ms, of the Sun about 30 µs.
double FullSunLongitude(double jde);
double FullMoonLongitude(double jde);

// An angle brought into (-180, 180].
double WrapDegrees180(double degrees);
// An angle brought into [0, 360).
double WrapDegrees360(double degrees);

} // namespace koyomi
