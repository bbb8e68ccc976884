#pragma once

#include "color/Color.h"

// Conversions between TColor and the CMYK and HSL colour models. All reals are
// doubles; every real-to-integer step is RoundHalfEven.

/// Cyan, magenta, yellow and black as fractions 0..1.
struct TCmykValues {
    double C = 0;
    double M = 0;
    double Y = 0;
    double K = 0;
};

/// Hue, saturation and lightness as integers on the scales given to ColorToHsl.
struct THslValues {
    int H = 0;
    int S = 0;
    int L = 0;
    friend bool operator==(const THslValues &, const THslValues &) = default;
};

/// The CMYK fractions of the three low bytes; a colour with all channels 0 is black (K 1).
TCmykValues RgbToCmyk(TColor Color);

/// The colour of CMYK fractions; channels outside 0..255 keep their low 8 bits.
TColor CmykToColor(const TCmykValues &Cmyk);

/// Hue, saturation and lightness of the three low bytes on the scales HueMax, SatMax, LumMax.
THslValues ColorToHsl(TColor Color, int HueMax, int SatMax, int LumMax);

/// The colour of a hue (fraction of a turn), saturation and lightness (fractions 0..1).
TColor HslToColor(double H, double S, double L);

/// One channel (255 x value) of HslToColor for the hue offset X in turns, wrapped by one turn at most.
int HueToChannel(double X, double M1, double M2);
