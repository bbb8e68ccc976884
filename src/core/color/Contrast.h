#pragma once

#include "color/Color.h"

#include <QString>

// Contrast of two colours as WCAG 2.x defines it. System colour references are
// resolved first; bits 24-31 of plain values are ignored.

/// The relative luminance 0..1 of the colour (sRGB channels linearised, weighted 0.2126, 0.7152, 0.0722).
double RelativeLuminance(TColor Color);

/// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter luminance: 1 for equal colours, 21 for black on white.
double ContrastRatio(TColor Foreground, TColor Background);

/// The ratio below which text counts as unreadable on its background (large text, WCAG).
inline constexpr double ReadableContrastRatio = 3.0;

/// Preferred when it reaches ReadableContrastRatio on Background; otherwise black or white,
/// whichever contrasts more with Background (black on a tie).
TColor ReadableTextColor(TColor Background, TColor Preferred);

/// The ratio with Decimals decimals (1 or 2), cut rather than rounded, so a ratio
/// below a threshold never reads as the threshold: 4.478 gives "4.4" or "4.47".
QString ContrastRatioText(double Ratio, int Decimals = 1);

/// "AAA" from 7, "AA" from 4.5, "AA Large" from 3, "Fail" below; decided on the cut ratio.
QString ContrastGrade(double Ratio);

/// The ratio text, ":1", a blank and the grade: "12.6:1 AAA".
QString ContrastSummary(TColor Foreground, TColor Background);
