#pragma once

#include "color/Color.h"

#include <QString>

// The nearest named colour: the closest of the 148 CSS colour names (CssColor.h)
// and of the 39 presets (NamedColors.h) by deltaE OK. Distances are given as
// 100 x deltaE OK, so 2 is about one just noticeable difference. On a tie a CSS
// name wins over a preset, and the first in its table over the later ones.

struct TNearestName {
    QString Name;       ///< "tomato" (CSS, lower case) or a preset's "Light Orange"
    TColor Color = 0;   ///< the named colour
    double DeltaE = 0;  ///< 100 x deltaE OK; 0 for an exact match
    bool Exact = false; ///< the same three low bytes
    bool IsCss = false; ///< a CSS name rather than a preset
};

TNearestName FindNearestName(TColor Color);

struct TOklab;

/// The closest of the CSS names alone to an OKLab colour (which may lie between
/// 8-bit colours, as an average does).
QString NearestCssName(const TOklab &Lab);

/// "≈ tomato (ΔE 0.8)" (one decimal), or "tomato" for an exact match.
QString NearestNameText(TColor Color);

/// The name a colour gets when it is added to a palette without one: the nearest
/// name without "≈" or distance.
QString NameForUnnamedColor(TColor Color);
