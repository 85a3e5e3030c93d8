// The full theories, from libnova: VSOP87 for the Earth, ELP2000-82B for the Moon, the IAU 1980
// nutation.
#include "koyomi/ephemeris.h"

#include <cmath>
#include <mutex>

#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

namespace koyomi {
namespace {

constexpr double kRad = M_PI / 180.0;
constexpr double kArcsec = 1.0 / 3600.0;

// libnova keeps the last results of several of these functions in statics.
std::mutex g_libnovaMutex;

// Ecliptic longitude referred to the mean ecliptic and equinox of J2000 (radians) brought to the
// mean ecliptic and equinox of date (degrees): the IAU 1976 precession from J2000.
double PrecessFromJ2000(double lambda0, double beta0, double jde) {
    const double t = (jde - 2451545.0) / 36525.0;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec * kRad;
    const double pi = (174.876384 - (869.8089 * t - 0.03536 * t * t) * kArcsec) * kRad;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsec * kRad;
    const double a =
        std::cos(eta) * std::cos(beta0) * std::sin(pi - lambda0) - std::sin(eta) * std::sin(beta0);
    const double b = std::cos(beta0) * std::cos(pi - lambda0);
    return (p + pi - std::atan2(a, b)) / kRad;
}

double NutationInLongitude(double jde) {
    ln_nutation nutation;
    ln_get_nutation(jde, &nutation);
    return nutation.longitude;
}

} // namespace

double FullSunLongitude(double jde) {
    std::lock_guard lock(g_libnovaMutex);
    ln_helio_posn sun; // geocentric, on the ecliptic and equinox of J2000
    ln_get_solar_geom_coords(jde, &sun);
    const double lambda = PrecessFromJ2000(sun.L * kRad, sun.B * kRad, jde);
    return WrapDegrees360(lambda + NutationInLongitude(jde) - 20.4898 * kArcsec / sun.R);
}

namespace {

// `truncation`: libnova leaves out the series' terms smaller than this (radians; 0 sums them all).
double MoonLongitude(double jde, double truncation) {
    std::lock_guard lock(g_libnovaMutex);
    // ELP2000-82B, as libnova gives it, is on the ecliptic and equinox of J2000.
    ln_rect_posn moon;
    ln_get_lunar_geo_posn(jde, &moon, truncation);
    const double lambda0 = std::atan2(moon.Y, moon.X);
    const double beta0 = std::atan2(moon.Z, std::hypot(moon.X, moon.Y));
    const double distanceKm = std::sqrt(moon.X * moon.X + moon.Y * moon.Y + moon.Z * moon.Z);
    const double lambda = PrecessFromJ2000(lambda0, beta0, jde);
    // The light time: the Moon is seen where it was distance / c earlier (about 0.7").
    const double lightSeconds = distanceKm / 299792.458;
    const double meanRateDegPerSecond = 481267.88 / 36525.0 / 86400.0;
    return WrapDegrees360(lambda + NutationInLongitude(jde) - lightSeconds * meanRateDegPerSecond);
}

} // namespace

double FullMoonLongitude(double jde) {
    return MoonLongitude(jde, 0);
}

double TruncatedMoonLongitude(double jde) {
    // Terms below 1e-8 rad (0.002"): a tenth of the series' cost, within 0.1" of the whole.
    return MoonLongitude(jde, 1e-8);
}

} // namespace koyomi
