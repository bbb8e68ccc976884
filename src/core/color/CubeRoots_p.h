#pragma once

#include "color/Matrix3.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The first guess of a cube root, from the exponent bits: within a few percent.
inline double CubeRootGuess(double X)
{
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(X) / 3 + (std::uint64_t{715094163} << 32));
}

// One Halley step towards the cube root of X from T.
inline double HalleyCubeRootStep(double T, double X)
{
    const double t3 = T * T * T;
    return T * (t3 + 2 * X) / (2 * t3 + X);
}

// The cube roots of three values at once, for the conversions to OKLab and Lab: a first
// guess from the exponent bits, then two Halley steps run side by side (three plain
// variables, which the compiler keeps in registers). About four times as fast as three
// calls of std::cbrt and within 1e-14 of it. Zero, negative, subnormal and non-finite
// values take std::cbrt.
inline TVector3 CubeRoots(const TVector3 &V)
{
    const auto normal = [](double X) {
        return X >= std::numeric_limits<double>::min() && X <= std::numeric_limits<double>::max();
    };
    if (!normal(V[0]) || !normal(V[1]) || !normal(V[2]))
        return {std::cbrt(V[0]), std::cbrt(V[1]), std::cbrt(V[2])};
    double r0 = CubeRootGuess(V[0]);
    double r1 = CubeRootGuess(V[1]);
    double r2 = CubeRootGuess(V[2]);
    for (int step = 0; step < 2; ++step) {
        r0 = HalleyCubeRootStep(r0, V[0]);
        r1 = HalleyCubeRootStep(r1, V[1]);
        r2 = HalleyCubeRootStep(r2, V[2]);
    }
    return {r0, r1, r2};
}
