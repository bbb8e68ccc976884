#pragma once

#include "color/Color.h"

// Even steps in OKLCH for the adjust commands: lightness, chroma and hue moved
// by a fixed amount and the result mapped into sRGB. A grey has no hue to warm
// or cool and stays as it is for those two.

enum class TColorAdjustment {
    Lighter,       ///< lightness + 0.05
    Darker,        ///< lightness - 0.05
    MoreSaturated, ///< chroma + 0.02
    LessSaturated, ///< chroma - 0.02 (not below 0)
    Warmer,        ///< hue 10 degrees nearer orange (55 degrees)
    Cooler,        ///< hue 10 degrees nearer blue (250 degrees)
};

inline constexpr double LightnessStep = 0.05;
inline constexpr double ChromaStep = 0.02;
inline constexpr double HueStep = 10;
inline constexpr double WarmHue = 55;
inline constexpr double CoolHue = 250;

TColor AdjustColor(TColor Color, TColorAdjustment Adjustment);
