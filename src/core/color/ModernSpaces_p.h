#pragma once

#include "color/Color.h"

// The colour of the three components of a modern notation, shared by its parser and
// its formatter, so that the formatter checks its texts by the parser's own arithmetic.

enum class TModernSpace { Oklch, Oklab, Lab, Lch, Hwb, Hsv, XyzD65, XyzD50, DisplayP3, Srgb, SrgbLinear };

/// Components in the space's own units: OKLab/OKLCH L 0..1, Lab/LCh L 0..100, hues in
/// degrees (NaN for none), HWB whiteness/blackness and HSV saturation/value 0..1,
/// color() channels as written. Lightness, chroma, whiteness, blackness, saturation and
/// value are clamped to their ranges first, as CSS clamps them.
struct TModernComponents {
    double V[3] = {0, 0, 0};
    /// For OKLCH: cos and sin of the hue in radians (V[2] x pi / 180) when the caller has
    /// them already, the same values std::cos and std::sin give.
    bool HasHueCosSin = false;
    double HueCos = 0;
    double HueSin = 0;
};

struct TModernResult {
    TColor Color = clBlack;
    bool OutsideSrgb = false;
};

TModernResult ModernComponentsToColor(TModernSpace Space, const TModernComponents &Components);

/// Whether ModernComponentsToColor gives Color inside sRGB (OutsideSrgb false), answered
/// faster: the formatters' check of their candidate texts.
bool ModernComponentsGiveColor(TModernSpace Space, const TModernComponents &Components, TColor Color);

/// Percent x Reference / 100, the value of a percentage with that reference range.
constexpr double FromPercent(double Percent, double Reference)
{
    return Percent * Reference / 100;
}
