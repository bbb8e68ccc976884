/*
 * The a axis is first stretched according to the mean chroma, and chroma and hue are then
 * recomputed from the stretched values. Differences and means of lightness, chroma and hue follow,
 * with hue handled as a circle. The means set the weight that divides each difference, and the
 * weighted terms are combined with a cross term that couples chroma and hue.
 */
#include "color/DeltaE2000.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

double Degrees(double Radians)
{
    return Radians * 180 / Pi;
}

double Radians(double Degrees)
{
    return Degrees * Pi / 180;
}

// Hue angle in degrees 0..360 of (A, B); 0 for the achromatic (0, 0).
double HueAngle(double B, double A)
{
    if (A == 0 && B == 0)
        return 0;
    const double h = Degrees(std::atan2(B, A));
    return h < 0 ? h + 360 : h;
}

double Pow7(double X)
{
    const double x2 = X * X;
    return x2 * x2 * x2 * X;
}

} // namespace

double DeltaE2000(const TLabValues &First, const TLabValues &Second)
{
    const double c1 = std::hypot(First.A, First.B);
    const double c2 = std::hypot(Second.A, Second.B);
    const double cMean = (c1 + c2) / 2;
    // g runs from 0.5 at zero chroma towards 0 at high chroma, so near-greys have their a axis
    // stretched by up to 1.5.
    const double g = 0.5 * (1 - std::sqrt(Pow7(cMean) / (Pow7(cMean) + Pow7(25.0))));
    const double a1 = (1 + g) * First.A;
    const double a2 = (1 + g) * Second.A;
    const double c1p = std::hypot(a1, First.B);
    const double c2p = std::hypot(a2, Second.B);
    const double h1p = HueAngle(First.B, a1);
    const double h2p = HueAngle(Second.B, a2);

    const double dL = Second.L - First.L;
    const double dC = c2p - c1p;
    double dh = 0;
    // With a chroma of zero the hue has no meaning, so its difference stays 0.
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        // Takes the shorter way round: hues 350 and 10 differ by -340, which becomes 20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

    const double lMean = (First.L + Second.L) / 2;
    const double cpMean = (c1p + c2p) / 2;
    double hMean = h1p + h2p;
    // If one colour is achromatic its hue is 0, so the plain sum is already the other's hue and
    // must not be halved. Otherwise the mean lies on the shorter arc: 350 and 10 give (360 - 360)
    // / 2 = 0, not 180.
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            hMean /= 2;
        else if (h1p + h2p < 360)
            hMean = (h1p + h2p + 360) / 2;
        else
            hMean = (h1p + h2p - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    // Peaks at 30 for a mean hue of 275 and fades quickly on both sides, confining the cross term
    // rt to the blues.
    const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
    const double rc = 2 * std::sqrt(Pow7(cpMean) / (Pow7(cpMean) + Pow7(25.0)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;

    const double lTerm = dL / sl;
    const double cTerm = dC / sc;
    const double hTerm = dH / sh;
    return std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rt * cTerm * hTerm);
}
