#include "koyomi/delta_t.h"

#include <cmath>

namespace koyomi {
namespace {

// ΔT at the start of each year 2005..2026 (IERS, rounded to 0.01 s).
constexpr double kObserved[] = {64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32, 66.60,
                                66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22, 69.36,
                                69.36, 69.29, 69.20, 69.18, 69.14, 69.10};
constexpr int kFirstObserved = 2005;
constexpr int kLastObserved = kFirstObserved + int(sizeof kObserved / sizeof kObserved[0]) - 1;

double EspenakMeeus(double y) {
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (y < 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
}

} // namespace

double DeltaTSeconds(double y) {
    if (y < kFirstObserved)
        return EspenakMeeus(y);
    if (y < kLastObserved) {
        const int i = int(std::floor(y)) - kFirstObserved;
        const double f = y - std::floor(y);
        return kObserved[i] + f * (kObserved[i + 1] - kObserved[i]);
    }
    if (y < 2050) {
        const double offset =
            kObserved[kLastObserved - kFirstObserved] - EspenakMeeus(kLastObserved);
        return EspenakMeeus(y) + offset * (2050 - y) / (2050 - kLastObserved);
    }
    return EspenakMeeus(y);
}

double DeltaTSecondsAtJd(double jd) {
    return DeltaTSeconds(2000.0 + (jd - 2451544.5) / 365.2425);
}

} // namespace koyomi
