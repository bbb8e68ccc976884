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
