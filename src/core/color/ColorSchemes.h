#pragma once

#include "color/Color.h"

#include <QList>
#include <QStringView>

#include <optional>

// Harmonies, scales and blends of colours, computed in OKLCH so that steps look
// even. Harmonies and blends are mapped into sRGB by the gamut mapping of
// color/Oklab.h; scales reduce chroma only, so their lightness steps stay exact. A grey has
// no hue, so every harmony of a grey is that grey and its scales stay grey.

enum class TSchemeKind {
    Complementary, ///< 180 degrees
    Split,         ///< 150 and 210 degrees
    Analogous,     ///< -30 and +30 degrees
    Triadic,       ///< 120 and 240 degrees
    Tetradic,      ///< 90, 180 and 270 degrees (a square)
    Tints,         ///< lightness evenly up to white
    Shades,        ///< lightness evenly down to black
    Tones,         ///< chroma evenly down to the grey of the same lightness
};

inline constexpr int DefaultScaleSteps = 11;
inline constexpr int MaxSchemeSteps = 1000;

/// The command-line name ("complementary", "split", ...) of a kind, and back.
QStringView SchemeKindName(TSchemeKind Kind);
std::optional<TSchemeKind> SchemeKindFromName(QStringView Name);
/// "Complementary", "Split complementary", ... as shown beside a row.
QStringView SchemeKindTitle(TSchemeKind Kind);

/// The hue offsets in degrees of a harmony kind, the colour itself (0) first;
/// empty for the scale kinds.
QList<double> HarmonyHueOffsets(TSchemeKind Kind);

struct TOklch;

/// The OKLCH colours of a harmony before the mapping into sRGB, the colour first.
QList<TOklch> HarmonyOklch(TSchemeKind Kind, TColor Color);

/// The scheme of the colour: a harmony gives the colour and its partners, a
/// scale gives Steps colours starting with the colour itself.
QList<TColor> ColorScheme(TSchemeKind Kind, TColor Color, int Steps = DefaultScaleSteps);

enum class TBlendSpace {
    Srgb,
    LinearSrgb,
    Oklab,
    Oklch, ///< the shorter arc between the hues
};

QStringView BlendSpaceName(TBlendSpace Space);
std::optional<TBlendSpace> BlendSpaceFromName(QStringView Name);

/// Steps colours from First to Second inclusive (Steps >= 2), evenly in the space.
QList<TColor> BlendColors(TColor First, TColor Second, int Steps, TBlendSpace Space);
