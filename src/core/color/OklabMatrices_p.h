#pragma once

#include "color/CubeRoots_p.h"
#include "color/Matrix3.h"
#include "color/Oklab.h"

#include <array>

// The matrices of OKLab, and its conversions from and to linear sRGB inline for the loops
// that convert many values.

// Linear sRGB to LMS, and the cube roots of LMS to OKLab, as published.
inline constexpr TMatrix3 LinearToLms{{{0.4122214708, 0.5363325363, 0.0514459929},
                                       {0.2119034982, 0.6806995451, 0.1073969566},
                                       {0.0883024619, 0.2817188376, 0.6299787005}}};
inline constexpr TMatrix3 LmsToLab{{{0.2104542553, 0.7936177850, -0.0040720468},
                                    {1.9779984951, -2.4285922050, 0.4505937099},
                                    {0.0259040371, 0.7827717662, -0.8086757660}}};

// The inverses are computed from the forward matrices rather than taken as the
// published 10-digit ones, so that a round trip is exact to double rounding and
// the colours on the gamut's surface stay inside it.
inline constexpr TMatrix3 LabToLms = InverseMatrix(LmsToLab);
inline constexpr TMatrix3 LmsToLinear = InverseMatrix(LinearToLms);

/// The linear values of the 256 levels of an sRGB channel.
const std::array<double, 256> &LinearLevels();

/// What ColorToLinearRgbF gives.
inline TRgbF ColorToLinear(TColor Color)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    const std::array<double, 256> &levels = LinearLevels();
    return {levels[ch.R], levels[ch.G], levels[ch.B]};
}

/// What LinearSrgbToOklab gives.
inline TOklab LinearToOklab(const TRgbF &Linear)
{
    const auto lms = ApplyMatrix(LinearToLms, Linear.R, Linear.G, Linear.B);
    const TVector3 root = CubeRoots(lms);
    const auto lab = ApplyMatrix(LmsToLab, root[0], root[1], root[2]);
    return {lab[0], lab[1], lab[2]};
}

/// What OklabToLinearSrgb gives.
inline TRgbF OklabToLinear(const TOklab &Lab)
{
    const auto root = ApplyMatrix(LabToLms, Lab.L, Lab.A, Lab.B);
    const auto rgb = ApplyMatrix(LmsToLinear, root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                                 root[2] * root[2] * root[2]);
    return {rgb[0], rgb[1], rgb[2]};
}
