#pragma once

#include "color/Color.h"
#include "color/Oklab.h"

#include <array>
#include <cstddef>

// The colour of the three components of a modern notation, shared by its parser and
// its formatter, so that the formatter checks its texts by the parser's own arithmetic.

enum class TModernSpace { Oklch, Oklab, Lab, Lch, Hwb, Hsv, XyzD65, XyzD50, DisplayP3, Srgb, SrgbLinear };

/// Components in the space's own units: OKLab/OKLCH L 0..1, Lab/LCh L 0..100, hues in
/// degrees (NaN for none), HWB whiteness/blackness and HSV saturation/value 0..1,
/// color() channels as written. Lightness, chroma, whiteness, blackness, saturation and
/// value are clamped to their ranges first, as CSS clamps them.
struct TModernComponents {
    double V[3] = {0, 0, 0};
};

struct TModernResult {
    TColor Color = clBlack;
    bool OutsideSrgb = false;
};

TModernResult ModernComponentsToColor(TModernSpace Space, const TModernComponents &Components);

/// Whether ModernComponentsToColor gives Color inside sRGB (OutsideSrgb false), answered
/// faster: the formatters' check of their candidate texts.
bool ModernComponentsGiveColor(TModernSpace Space, const TModernComponents &Components, TColor Color);

enum class TLinearVerdict { No, Yes, Unknown };

/// For linear sRGB channels known to within a tolerance of what ModernComponentsGiveColor's
/// arithmetic gives: the values that it certainly reads as the colour's levels inside sRGB
/// (Sure), and those outside which it certainly does not (Near).
struct TLevelWindow {
    std::array<double, 3> SureLow{};
    std::array<double, 3> SureHigh{};
    std::array<double, 3> NearLow{};
    std::array<double, 3> NearHigh{};
};

TLevelWindow LevelWindowOf(TColor Color, double Tolerance);

/// One channel's part of a TLevelWindow: the same bounds for one 8-bit level.
struct TChannelWindow {
    double SureLow = 0;
    double SureHigh = 0;
    double NearLow = 0;
    double NearHigh = 0;
};

TChannelWindow ChannelWindowOf(int Level, double Tolerance);

/// What ModernComponentsGiveColor answers for channels near Linear; Unknown when a channel
/// lies too close to a bound of its level or of the gamut to tell.
inline TLinearVerdict LinearVerdict(const TLevelWindow &Window, const TRgbF &Linear)
{
    const std::array<double, 3> v = {Linear.R, Linear.G, Linear.B};
    bool sure = true;
    for (std::size_t i = 0; i < 3; ++i) {
        if (v[i] < Window.NearLow[i] || v[i] > Window.NearHigh[i])
            return TLinearVerdict::No;
        // NaN is never sure.
        sure = sure && v[i] >= Window.SureLow[i] && v[i] <= Window.SureHigh[i];
    }
    return sure ? TLinearVerdict::Yes : TLinearVerdict::Unknown;
}

/// Percent x Reference / 100, the value of a percentage with that reference range.
constexpr double FromPercent(double Percent, double Reference)
{
    return Percent * Reference / 100;
}
