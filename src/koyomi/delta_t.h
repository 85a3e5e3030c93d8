// ΔT = TT − UT, in seconds, for the years the almanac covers (1900-2100 and a little around).
#pragma once

namespace koyomi {

// ΔT at a decimal Gregorian year (2024.5 is mid-2024).
//
// The model: Espenak and Meeus's polynomials (NASA, "Five Millennium Canon", 2006) before 2005;
// the yearly values observed by the IERS from 2005 to 2026, interpolated; after 2026 Espenak and
// Meeus's extrapolation, offset to meet the last observed value and the offset fading out by 2050,
// where their 2050-2150 formula takes over.
double DeltaTSeconds(double decimalYear);

// The same at a Julian day (UT or TT: ΔT changes too slowly for the difference to matter).
double DeltaTSecondsAtJd(double jd);

} // namespace koyomi
