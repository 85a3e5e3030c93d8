// The short theories: cheap first answers for the solvers, refined by the full theories.
#include "koyomi/ephemeris.h"

#include <cmath>

namespace koyomi {
namespace {

constexpr double kRad = M_PI / 180.0;

double Centuries(double jde) {
    return (jde - 2451545.0) / 36525.0;
}

// The largest periodic terms of the Moon's longitude in ELP2000-82B: multiples of D, M, M', F
// and the coefficient of the sine in 1e-6 degrees.
struct MoonTerm {
    signed char d, m, mp, f;
    int sine;
};
constexpr MoonTerm kMoonTerms[] = {
    {0, 0, 1, 0, 6288774}, {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},  {0, 0, 2, 0, 213618},
    {0, 1, 0, 0, -185116}, {0, 0, 0, 2, -114332},  {2, 0, -2, 0, 58793},  {2, -1, -1, 0, 57066},
    {2, 0, 1, 0, 53322},   {2, -1, 0, 0, 45758},   {0, 1, -1, 0, -40923}, {1, 0, 0, 0, -34720},
    {0, 1, 1, 0, -30383},  {2, 0, 0, -2, 15327},   {0, 0, 1, 2, -12528},  {0, 0, 1, -2, 10980},
    {4, 0, -1, 0, 10675},  {0, 0, 3, 0, 10034},    {4, 0, -2, 0, 8548},   {2, 1, -1, 0, -7888},
    {2, 1, 0, 0, -6766},   {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},    {2, -1, 1, 0, 4036},
    {2, 0, 2, 0, 3994},    {4, 0, 0, 0, 3861},     {2, 0, -3, 0, 3665},   {0, 1, -2, 0, -2689},
    {2, 0, -1, 2, -2602},  {2, -1, -2, 0, 2390},   {1, 0, 1, 0, -2348},   {2, -2, 0, 0, 2236},
    {0, 1, 2, 0, -2120},   {0, 2, 0, 0, -2069},    {2, -2, -1, 0, 2048},  {2, 0, 1, -2, -1773},
    {2, 0, 0, 2, -1595},   {4, -1, -1, 0, 1215},   {0, 0, 2, 2, -1110},   {3, 0, -1, 0, -892},
    {2, 1, 1, 0, -810},    {4, -1, -2, 0, 759},    {0, 2, -1, 0, -713},   {2, 2, -1, 0, -700},
    {2, 1, -2, 0, 691},    {2, -1, 0, -2, 596},    {4, 0, 1, 0, 549},     {0, 0, 4, 0, 537},
    {4, -1, 0, 0, 520},    {1, 0, -2, 0, -487},    {2, 1, 0, -2, -399},   {0, 0, 2, -2, -381},
    {1, 1, 1, 0, 351},     {3, 0, -2, 0, -340},    {4, 0, -3, 0, 330},    {2, -1, 2, 0, 327},
    {0, 2, 1, 0, -323},    {1, 1, -1, 0, 299},     {2, 0, 3, 0, 294},
};

// cos and sin of k·angle for |k| up to 4, by the addition theorem from those of the angle.
class Multiples {
public:
    struct Turn {
        double c, s;
        Turn operator*(const Turn& o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
    };
    explicit Multiples(double angle) {
        m_turns[0] = {1, 0};
        m_turns[1] = {std::cos(angle), std::sin(angle)};
        for (int k = 2; k <= 4; ++k)
            m_turns[k] = m_turns[k - 1] * m_turns[1];
    }
    Turn Of(int k) const { return k >= 0 ? m_turns[k] : Turn{m_turns[-k].c, -m_turns[-k].s}; }

private:
    Turn m_turns[5];
};

// The nutation in longitude's two largest terms, degrees.
double ShortNutation(double t) {
    const double omega = (125.04452 - 1934.136261 * t) * kRad;
    const double sunL = (280.4665 + 36000.7698 * t) * kRad;
    const double moonL = (218.3165 + 481267.8813 * t) * kRad;
    return (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunL) - 0.23 * std::sin(2 * moonL) +
            0.21 * std::sin(2 * omega)) /
           3600.0;
}

} // namespace

double WrapDegrees360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

double WrapDegrees180(double degrees) {
    double r = WrapDegrees360(degrees);
    return r > 180.0 ? r - 360.0 : r;
}

double ShortSunLongitude(double jde) {
    const double t = Centuries(jde);
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kRad;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double e = 0.016708634 - 0.000042037 * t;
    const double nu = m + c * kRad;
    const double r = 1.000001018 * (1 - e * e) / (1 + e * std::cos(nu));
    // The aberration, -20.4898" at the mean distance.
    return WrapDegrees360(l0 + c + ShortNutation(t) - 20.4898 / 3600.0 / r);
}

double ShortMoonLongitude(double jde) {
    const double t = Centuries(jde);
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double lp =
        218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841 - t4 / 65194000;
    const double d =
        (297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 - t4 / 113065000) * kRad;
    const double m = (357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000) * kRad;
    const double mp =
        (134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699 - t4 / 14712000) * kRad;
    const double f =
        (93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000 + t4 / 863310000) * kRad;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    // The terms' angles are small multiples of four: their sines come from the four angles' own
    // sines and cosines by the addition theorem, four sines and cosines for the 59 terms.
    const Multiples md(d), mm(m), mmp(mp), mf(f);
    double sum = 0;
    for (const MoonTerm& term : kMoonTerms) {
        double amplitude = term.sine;
        if (term.m == 1 || term.m == -1)
            amplitude *= e;
        else if (term.m == 2 || term.m == -2)
            amplitude *= e * e;
        sum += amplitude * (md.Of(term.d) * mm.Of(term.m) * mmp.Of(term.mp) * mf.Of(term.f)).s;
    }
    const double a1 = (119.75 + 131.849 * t) * kRad;
    const double a2 = (53.09 + 479264.290 * t) * kRad;
    sum += 3958 * std::sin(a1) + 1962 * std::sin(lp * kRad - f) + 318 * std::sin(a2);
    return WrapDegrees360(lp + sum * 1e-6 + ShortNutation(t));
}

} // namespace koyomi
