/*
 * Converts linear channels between P3, XYZ and sRGB with one matrix product each, and takes a
 * TColor to encoded P3 by way of linear light. Results are not clamped, so colours outside the
 * target gamut keep channels below 0 or above 1, which IsInsideP3 can detect.
 */
#include "color/DisplayP3.h"

#include "color/SrgbMatrices_p.h"

namespace {

// Linear P3 to XYZ D65 and back, as the rational forms CSS gives.
constexpr TMatrix3 P3ToXyz{{{608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
                            {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
                            {0.0, 32229.0 / 714400, 5220557.0 / 5000800}}};
constexpr TMatrix3 XyzToP3{{{446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
                            {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
                            {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415}}};

// The right-hand matrix acts first: sRGB to XYZ, then XYZ to P3. Swapping the factors would give a
// different, wrong matrix.
constexpr TMatrix3 SrgbToP3 = MultiplyMatrix(XyzToP3, SrgbToXyzMatrix);
constexpr TMatrix3 P3ToSrgb = MultiplyMatrix(XyzToSrgbMatrix, P3ToXyz);

constexpr double GamutTolerance = 1e-9;

TRgbF ToRgb(const TVector3 &V)
{
    return {V[0], V[1], V[2]};
}

} // namespace

TXyz LinearP3ToXyzD65(const TRgbF &Linear)
{
    const TVector3 v = ApplyMatrix(P3ToXyz, Linear.R, Linear.G, Linear.B);
    return {v[0], v[1], v[2]};
}

TRgbF XyzD65ToLinearP3(const TXyz &Xyz)
{
    return ToRgb(ApplyMatrix(XyzToP3, Xyz.X, Xyz.Y, Xyz.Z));
}

TRgbF LinearSrgbToLinearP3(const TRgbF &Linear)
{
    return ToRgb(ApplyMatrix(SrgbToP3, Linear.R, Linear.G, Linear.B));
}

TRgbF LinearP3ToLinearSrgb(const TRgbF &Linear)
{
    return ToRgb(ApplyMatrix(P3ToSrgb, Linear.R, Linear.G, Linear.B));
}

// The matrix holds only for linear light, so encoding must come last.
TRgbF ColorToDisplayP3(TColor Color)
{
    return LinearToEncoded(LinearSrgbToLinearP3(ColorToLinearRgbF(Color)));
}

bool IsInsideP3(const TRgbF &P3)
{
    // A NaN channel fails both comparisons and counts as outside.
    const auto inside = [](double X) { return X >= -GamutTolerance && X <= 1 + GamutTolerance; };
    return inside(P3.R) && inside(P3.G) && inside(P3.B);
}
