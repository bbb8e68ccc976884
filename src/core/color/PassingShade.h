#pragma once

#include "color/Color.h"

#include <QStringView>

#include <optional>

// Contrast levels a text colour must reach on a background, and the nearest
// shade of a failing text colour that reaches one.

struct TContrastLevel {
    enum TKind { Aa, Aaa, Apca } Kind = Aa;
    double MinLc = 60; ///< for Apca: the size of Lc, either polarity

    /// "AA" (WCAG 4.5:1), "AAA" (7:1) or "LC" / "LC75" (APCA |Lc| of 60 or the given figure).
    static std::optional<TContrastLevel> FromName(QStringView Name);
};

/// Whether text of the first colour on the second reaches the level.
bool MeetsContrast(TColor Text, TColor Background, const TContrastLevel &Level);

/// The colour of the text colour's OKLCH hue and chroma (the chroma reduced only where
/// sRGB cannot hold it) whose lightness is closest to the text colour's and that
/// reaches the level on the background; the text colour itself when it passes
/// already, nothing when no lightness reaches the level.
std::optional<TColor> NearestPassingShade(TColor Text, TColor Background, const TContrastLevel &Level);
