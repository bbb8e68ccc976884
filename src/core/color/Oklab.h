#pragma once

#include "color/Color.h"

// The perceptual OKLab space and its polar form OKLCH, with the conversions from
// and to sRGB and the gamut mapping into sRGB. Pure functions on doubles; D65
// white; linear sRGB to OKLab by the published matrices of the space.
//
// Hues are in degrees, 0 <= H < 360. A hue is powerless (NaN) when the chroma is
// below OklchAchromaticChroma: greys carry no hue, and a NaN hue converts as 0.

/// sRGB channels, encoded or linear as the function says: 0..1 inside the gamut.
struct TRgbF {
    double R = 0;
    double G = 0;
    double B = 0;
};

struct TOklab {
    double L = 0; ///< 0 black .. 1 white
    double A = 0;
    double B = 0;
};

struct TOklch {
    double L = 0;
    double C = 0;
    double H = 0; ///< degrees; NaN when powerless
};

/// Chroma below which an OKLCH hue is powerless.
inline constexpr double OklchAchromaticChroma = 4e-6;

/// The sRGB transfer function and its inverse, odd-extended below 0.
double SrgbToLinear(double Encoded);
double LinearToSrgb(double Linear);

/// The encoded channels 0..1 of the colour's three low bytes.
TRgbF ColorToRgbF(TColor Color);
/// The linear channels of the colour's three low bytes (from a table: exact and fast).
TRgbF ColorToLinearRgbF(TColor Color);
/// Encoded channels clipped to 0..1 and rounded half to even to 8 bits.
TColor RgbFToColor(const TRgbF &Encoded);

TRgbF LinearToEncoded(const TRgbF &Linear);
TRgbF EncodedToLinear(const TRgbF &Encoded);

TOklab LinearSrgbToOklab(const TRgbF &Linear);
TRgbF OklabToLinearSrgb(const TOklab &Lab);
TOklch OklabToOklch(const TOklab &Lab);
TOklab OklchToOklab(const TOklch &Lch);

TOklab ColorToOklab(TColor Color);
TOklch ColorToOklch(TColor Color);

/// Euclidean distance in OKLab; 0.02 is about one just noticeable difference.
double DeltaEOk(const TOklab &First, const TOklab &Second);

/// Whether encoded channels lie in 0..1, allowing the rounding noise of a conversion.
bool IsInsideSrgb(const TRgbF &Encoded);

/// Encoded sRGB channels of an OKLCH colour mapped into the sRGB gamut the way CSS
/// Color 4 maps: chroma reduced at constant lightness and hue (binary search) until
/// the clipped colour is within DeltaEOk 0.02 of it, then clipped. Colours inside
/// are returned unchanged; lightness 1 or above gives white, 0 or below black.
TRgbF GamutMapToSrgb(const TOklch &Lch);

/// The colour at the same lightness and hue with the largest chroma, at most
/// Lch.C, that lies inside sRGB: lightness and hue are kept exactly, unlike the
/// final clip of GamutMapToSrgb. Lightness outside 0..1 is clamped.
TOklch ReduceChromaIntoSrgb(const TOklch &Lch);

/// ReduceChromaIntoSrgb rounded to a colour.
TColor OklchToColorKeepingLightness(const TOklch &Lch);

/// GamutMapToSrgb rounded to a colour; Mapped, when given, tells whether the
/// colour lay outside sRGB.
TColor OklchToColor(const TOklch &Lch, bool *Mapped = nullptr);
