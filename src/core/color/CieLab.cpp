/*
 * Converts between linear sRGB, CIE XYZ under the D65 and D50 whites, Lab and LCh. D50 XYZ is the
 * hub: Lab is computed only from it, so colours arriving in D65 pass through the adaptation first.
 * The direct sRGB to Lab paths use matrices multiplied at compile time, which saves a step per
 * colour. The functions hold no state, and this code does not clamp their results.
 */
#include "color/CieLab.h"

#include "color/CubeRoots_p.h"
#include "color/SrgbMatrices_p.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Bradford adaptation D65 -> D50 and back, as CSS gives them.
constexpr TMatrix3 D65ToD50{{{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                             {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                             {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}}};
constexpr TMatrix3 D50ToD65{{{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                             {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                             {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};

// The right-hand matrix acts first: sRGB to D65 XYZ, then D65 to D50. Swapping the operands would
// give a different transform.
constexpr TMatrix3 SrgbToD50 = MultiplyMatrix(D65ToD50, SrgbToXyzMatrix);
constexpr TMatrix3 D50ToSrgb = MultiplyMatrix(XyzToSrgbMatrix, D50ToD65);

// The D50 white of CSS, from its chromaticity.
constexpr double WhiteX = 0.3457 / 0.3585;
// From chromaticity x, y with Y = 1, Z is (1 - x - y) / y = 0.2958 / 0.3585, about 0.8251.
constexpr double WhiteZ = (1.0 - 0.3457 - 0.3585) / 0.3585;

// Kappa * Epsilon is exactly 216 / 27 = 8, the L at which both branches of the Lab curve meet: at
// t = Epsilon each gives f = 6/29.
constexpr double Kappa = 24389.0 / 27;
constexpr double Epsilon = 216.0 / 24389;

double LabFInverse(double F)
{
    // Testing the cube against Epsilon picks the same branch as the forward curve, since F cubed
    // is t there.
    const double cube = F * F * F;
    return cube > Epsilon ? cube : (116 * F - 16) / Kappa;
}

TXyz ToXyz(const TVector3 &V)
{
    return {V[0], V[1], V[2]};
}

TLab D50ToLab(double X, double Y, double Z)
{
    const TVector3 t{X / WhiteX, Y, Z / WhiteZ};
    const TVector3 root = CubeRoots(t);
    const auto f = [&](std::size_t I) { return t[I] > Epsilon ? root[I] : (Kappa * t[I] + 16) / 116; };
    const double fx = f(0);
    const double fy = f(1);
    const double fz = f(2);
    // Equal ratios to the white cancel in A and B, so the white itself (t = 1, f = 1) gives 100,
    // 0, 0.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace

TXyz LinearSrgbToXyzD65(const TRgbF &Linear)
{
    return ToXyz(ApplyMatrix(SrgbToXyzMatrix, Linear.R, Linear.G, Linear.B));
}

TRgbF XyzD65ToLinearSrgb(const TXyz &Xyz)
{
    const TVector3 v = ApplyMatrix(XyzToSrgbMatrix, Xyz.X, Xyz.Y, Xyz.Z);
    return {v[0], v[1], v[2]};
}

TXyz XyzD65ToD50(const TXyz &Xyz)
{
    return ToXyz(ApplyMatrix(D65ToD50, Xyz.X, Xyz.Y, Xyz.Z));
}

TXyz XyzD50ToD65(const TXyz &Xyz)
{
    return ToXyz(ApplyMatrix(D50ToD65, Xyz.X, Xyz.Y, Xyz.Z));
}

TLab XyzD50ToLab(const TXyz &Xyz)
{
    return D50ToLab(Xyz.X, Xyz.Y, Xyz.Z);
}

TXyz LabToXyzD50(const TLab &Lab)
{
    const double fy = (Lab.L + 16) / 116;
    const double fx = fy + Lab.A / 500;
    const double fz = fy - Lab.B / 200;
    // The branch is chosen on L itself, with 8 as the limit; L = 50 gives fy = 66/116 and y of
    // about 0.184.
    const double y = Lab.L > Kappa * Epsilon ? fy * fy * fy : Lab.L / Kappa;
    return {LabFInverse(fx) * WhiteX, y, LabFInverse(fz) * WhiteZ};
}

TLch LabToLch(const TLab &Lab)
{
    const double c = std::hypot(Lab.A, Lab.B);
    if (c < LchAchromaticChroma)
        return {Lab.L, c, std::numeric_limits<double>::quiet_NaN()};
    // A = 1, B = -1 gives -45 and so 315.
    double h = std::atan2(Lab.B, Lab.A) * 180 / std::numbers::pi;
    if (h < 0)
        h += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0 to keep H <
    // 360.
    if (h >= 360)
        h -= 360;
    return {Lab.L, c, h};
}

TLab LchToLab(const TLch &Lch)
{
    // The cosine of NaN would spread into A and B. Any chroma left in C is dropped here.
    if (std::isnan(Lch.H))
        return {Lch.L, 0, 0};
    const double h = Lch.H * std::numbers::pi / 180;
    return {Lch.L, Lch.C * std::cos(h), Lch.C * std::sin(h)};
}

TLab LinearSrgbToLab(const TRgbF &Linear)
{
    const TVector3 v = ApplyMatrix(SrgbToD50, Linear.R, Linear.G, Linear.B);
    return D50ToLab(v[0], v[1], v[2]);
}

TRgbF LabToLinearSrgb(const TLab &Lab)
{
    const TXyz xyz = LabToXyzD50(Lab);
    const TVector3 v = ApplyMatrix(D50ToSrgb, xyz.X, xyz.Y, xyz.Z);
    return {v[0], v[1], v[2]};
}

TXyz ColorToXyzD65(TColor Color)
{
    return LinearSrgbToXyzD65(ColorToLinearRgbF(Color));
}

TXyz ColorToXyzD50(TColor Color)
{
    const TRgbF linear = ColorToLinearRgbF(Color);
    return ToXyz(ApplyMatrix(SrgbToD50, linear.R, linear.G, linear.B));
}

TLab ColorToLab(TColor Color)
{
    return LinearSrgbToLab(ColorToLinearRgbF(Color));
}

TLch ColorToLch(TColor Color)
{
    return LabToLch(ColorToLab(Color));
}
