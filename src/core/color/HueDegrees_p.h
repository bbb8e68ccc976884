#pragma once

// The hue angle of a colour's two opposing axes (a and b of OKLab or Lab),
// worked out several times faster than std::atan2 and as exact for hues.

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

// atan2(B, A) in degrees, 0 <= H < 360, within 1e-13 degrees: from the nearest of the
// tabled angles, plus the short series of atan of the small remainder
// (p - t0 q) / (q + t0 p), |remainder| <= 1/128.
inline double HueDegrees(double A, double B)
{
    const double x = std::abs(A);
    const double y = std::abs(B);
    const bool steep = y > x;
    const double p = steep ? x : y;
    const double q = steep ? y : x;
    if (q == 0)
        return 0;
    const auto i = static_cast<std::size_t>(p / q * 64 + 0.5);
    const double t0 = static_cast<double>(i) / 64;
    const double u = (p - t0 * q) / (q + t0 * p);
    const double u2 = u * u;
    double angle = AtanTable()[i] + u * (1 - u2 * (1.0 / 3 - u2 * (1.0 / 5 - u2 * (1.0 / 7))));
    if (steep)
        angle = std::numbers::pi / 2 - angle;
    if (A < 0)
        angle = std::numbers::pi - angle;
    if (B < 0)
        angle = -angle;
    double h = angle * (180 / std::numbers::pi);
    if (h < 0)
        h += 360;
    return h >= 360 ? h - 360 : h;
}
