#pragma once

#include "color/Oklab.h"

// HSV (also called HSB) and HWB, the cylindrical forms of encoded sRGB, by the
// formulas of CSS Color 4 (HWB) and their HSV counterpart. Hue in degrees,
// 0 <= H < 360, NaN when powerless (saturation 0 for HSV; whiteness plus
// blackness at least 1 for HWB); a NaN hue converts as 0. The other channels are
// fractions 0..1.

struct THsv {
    double H = 0;
    double S = 0;
    double V = 0;
};

struct THwb {
    double H = 0;
    double W = 0;
    double B = 0;
};

THsv RgbFToHsv(const TRgbF &Encoded);
TRgbF HsvToRgbF(const THsv &Hsv);

/// Whiteness and blackness summing to more than 1 are scaled down to sum 1, as CSS.
THwb RgbFToHwb(const TRgbF &Encoded);
TRgbF HwbToRgbF(const THwb &Hwb);
