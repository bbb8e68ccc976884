#pragma once

#include "color/CieLab.h"

// Display P3: the P3 primaries with the D65 white and the sRGB transfer
// function, as CSS Color 4 defines `display-p3`. Channels 0..1 inside the gamut;
// the transfer functions of Oklab.h (SrgbToLinear, LinearToSrgb) encode them.

TXyz LinearP3ToXyzD65(const TRgbF &Linear);
TRgbF XyzD65ToLinearP3(const TXyz &Xyz);

/// Linear sRGB to linear P3 and back (the composed matrices).
TRgbF LinearSrgbToLinearP3(const TRgbF &Linear);
TRgbF LinearP3ToLinearSrgb(const TRgbF &Linear);

/// The encoded P3 channels of a colour.
TRgbF ColorToDisplayP3(TColor Color);

/// Whether encoded (or linear) P3 channels lie in 0..1, allowing rounding noise.
bool IsInsideP3(const TRgbF &P3);
