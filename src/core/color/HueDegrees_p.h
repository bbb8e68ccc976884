#pragma once

// The hue angle of a colour's two opposing axes (a and b of OKLab or Lab),
// worked out several times faster than std::atan2 and as exact for hues.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

// atan(i / 64), i = 0 .. 64.
inline const std::array<double, 65> &AtanTable()
{
    static const std::array<double, 65> table = [] {
        std::array<double, 65> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::atan(static_cast<double>(i) / 64);
        return t;
    }();
    return table;
}

// Mirror - Angle when Flip is set, else Angle: picked without a branch (the octant of a
// colour cannot be predicted from the one before), and exact, the same double as the plain
// subtraction (0 + 1 x Angle is Angle, Mirror + (-1) x Angle is Mirror - Angle).
inline double FlipAngle(bool Flip, double Mirror, double Angle)
{
    const double base[2] = {0, Mirror};
    static constexpr double sign[2] = {1, -1};
    return base[Flip] + sign[Flip] * Angle;
}

// atan2(B, A) in degrees, 0 <= H < 360, within 1e-13 degrees: from the nearest of the
// tabled angles, plus the short series of atan of the small remainder
// (p - t0 q) / (q + t0 p), |remainder| <= 1/128.
inline double HueDegrees(double A, double B)
{
    const double x = std::abs(A);
    const double y = std::abs(B);
    const double p = std::min(x, y);
    const double q = std::max(x, y);
    if (q == 0)
        return 0;
    const auto i = static_cast<std::size_t>(p / q * 64 + 0.5);
    const double t0 = static_cast<double>(i) / 64;
    const double u = (p - t0 * q) / (q + t0 * p);
    const double u2 = u * u;
    double angle = AtanTable()[i] + u * (1 - u2 * (1.0 / 3 - u2 * (1.0 / 5 - u2 * (1.0 / 7))));
    angle = FlipAngle(y > x, std::numbers::pi / 2, angle);
    angle = FlipAngle(A < 0, std::numbers::pi, angle);
    static constexpr double sign[2] = {1, -1};
    angle = sign[B < 0] * angle;
    // Into 0 <= h < 360, again without branches: h + 0 and h - 0 are h.
    static constexpr double turn[2] = {0, 360};
    double h = angle * (180 / std::numbers::pi);
    h += turn[h < 0];
    return h - turn[h >= 360];
}

// Within this many degrees of HueDegrees: the Taylor remainder below (at most
// (1/256)^6 / 6 radians, under 1e-15) and the rounding of the few operations stay far below.
inline constexpr double QuickHueError = 1e-11;

// atan(t) and its Taylor coefficients at t = i / 128, i = 0 .. 128: the derivative
// 1 / (1 + (t + d)^2) expanded in d by the recurrence of its power series.
inline const std::array<std::array<double, 6>, 129> &AtanTaylorTable()
{
    static const std::array<std::array<double, 6>, 129> table = [] {
        std::array<std::array<double, 6>, 129> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double x = static_cast<double>(i) / 128;
            const double a = 1 + x * x;
            std::array<double, 5> g{}; // 1 / (a + 2 x d + d^2) = sum g[n] d^n
            for (std::size_t n = 0; n < g.size(); ++n) {
                const double previous = n >= 1 ? g[n - 1] : 0;
                const double beforePrevious = n >= 2 ? g[n - 2] : 0;
                g[n] = ((n == 0 ? 1 : 0) - 2 * x * previous - beforePrevious) / a;
            }
            t[i][0] = std::atan(x);
            for (std::size_t n = 0; n < g.size(); ++n)
                t[i][n + 1] = g[n] / static_cast<double>(n + 1);
        }
        return t;
    }();
    return table;
}

// The hue of a and b in radians, 0 <= h < 2 pi, within QuickHueError degrees of HueDegrees
// but with a shorter chain of operations: one division, a fifth-degree Taylor polynomial
// at the nearest of 129 points evaluated in pairs, and the octant in one product and sum.
// Not for a and b both 0.
inline double QuickHueRadians(double A, double B)
{
    constexpr double pi = std::numbers::pi;
    // Base + Sign x atan(p / q) for each octant, indexed by steep + 2 (A < 0) + 4 (B < 0).
    static constexpr double base[8] = {0, pi / 2, pi, pi / 2, 2 * pi, 3 * pi / 2, pi, 3 * pi / 2};
    static constexpr double sign[8] = {1, -1, -1, 1, -1, 1, 1, -1};
    const double x = std::abs(A);
    const double y = std::abs(B);
    const double z = std::min(x, y) / std::max(x, y);
    const auto i = static_cast<std::size_t>(z * 128 + 0.5);
    const double d = z - static_cast<double>(i) * (1.0 / 128);
    const std::array<double, 6> &c = AtanTaylorTable()[i];
    const double d2 = d * d;
    const double atanZ = (c[0] + c[1] * d) + d2 * ((c[2] + c[3] * d) + d2 * (c[4] + c[5] * d));
    const std::size_t octant = (y > x ? 1 : 0) + (A < 0 ? 2 : 0) + (B < 0 ? 4 : 0);
    return base[octant] + sign[octant] * atanZ;
}
