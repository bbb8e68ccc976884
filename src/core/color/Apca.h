#pragma once

#include "color/Color.h"

// The APCA lightness contrast (APCA-W3 0.1.9 constants). Lc is positive for dark
// text on a light background and negative for light text on a dark one; about
// 0 to 108 in size. System colour references are resolved first.

/// The screen luminance APCA uses: each sRGB channel to the power 2.4, weighted.
double ApcaLuminance(TColor Color);

/// A luminance with the soft clamp near black applied, and its four powers, so a
/// pair's contrast is a few subtractions (see ApcaContrastOf).
struct TApcaTerms {
    double Y = 0;
    double NormalText = 0;        ///< Y^0.57, as dark text
    double NormalBackground = 0;  ///< Y^0.56, as light background
    double ReverseText = 0;       ///< Y^0.62, as light text
    double ReverseBackground = 0; ///< Y^0.65, as dark background
};

TApcaTerms ApcaTermsOf(double Luminance);

/// Lc of text on background from their precomputed terms.
double ApcaContrastOf(const TApcaTerms &Text, const TApcaTerms &Background);

/// Lc of the text colour on the background colour.
double ApcaContrast(TColor Text, TColor Background);
