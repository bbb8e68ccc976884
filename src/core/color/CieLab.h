#pragma once

#include "color/Oklab.h"

// CIE XYZ (D65 and D50), CIE Lab (D50) and its polar form LCh, with the matrices
// and formulas of CSS Color 4: linear sRGB to XYZ D65 by the sRGB matrix, D65 to
// D50 by the Bradford adaptation CSS uses, Lab with the D50 white of CSS
// (0.3457/0.3585 chromaticity, Y 1) and the CIE constants as exact ratios.
//
// XYZ is scaled so that the white has Y = 1. Lab L runs 0 black .. 100 white.
// Hues are in degrees, 0 <= H < 360; a hue is powerless (NaN) when the chroma is
// below LchAchromaticChroma, and a NaN hue converts as 0.

struct TXyz {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct TLab {
    double L = 0; ///< 0 .. 100
    double A = 0;
    double B = 0;
};

struct TLch {
    double L = 0;
    double C = 0;
    double H = 0; ///< degrees; NaN when powerless
};

/// Chroma below which an LCh hue is powerless.
inline constexpr double LchAchromaticChroma = 0.0015;

TXyz LinearSrgbToXyzD65(const TRgbF &Linear);
TRgbF XyzD65ToLinearSrgb(const TXyz &Xyz);

/// Bradford chromatic adaptation between the D65 and D50 whites, as CSS.
TXyz XyzD65ToD50(const TXyz &Xyz);
TXyz XyzD50ToD65(const TXyz &Xyz);

TLab XyzD50ToLab(const TXyz &Xyz);
TXyz LabToXyzD50(const TLab &Lab);

TLch LabToLch(const TLab &Lab);
TLab LchToLab(const TLch &Lch);

/// Linear sRGB straight to Lab D50 and back (the composed matrices).
TLab LinearSrgbToLab(const TRgbF &Linear);
TRgbF LabToLinearSrgb(const TLab &Lab);

TXyz ColorToXyzD65(TColor Color);
TXyz ColorToXyzD50(TColor Color);
TLab ColorToLab(TColor Color);
TLch ColorToLch(TColor Color);
