/*
 * Moves a colour one step in OKLCH and converts it back to a plain RGB value. System colours are
 * resolved first, so the result is never a reference.
 */
#include "color/ColorAdjust.h"

#include "color/Oklab.h"

#include <algorithm>
#include <cmath>

namespace {

// The hue moved by at most Step degrees toward Target along the shorter arc.
double HueToward(double Hue, double Target, double Step)
{
    // The remainder lies in -180..180, which picks the shorter arc: from 350 to 55 it is 65, so a
    // step of 10 gives 360, wrapped to 0. A target nearer than Step is reached, not passed.
    const double d = std::remainder(Target - Hue, 360.0);
    const double moved = Hue + std::clamp(d, -Step, Step);
    return moved < 0 ? moved + 360 : (moved >= 360 ? moved - 360 : moved);
}

} // namespace

TColor AdjustColor(TColor Color, TColorAdjustment Adjustment)
{
    const TColor rgb = ColorToRGB(Color) & 0xFFFFFF;
    TOklch lch = ColorToOklch(rgb);
    const bool grey = std::isnan(lch.H);
    switch (Adjustment) {
    case TColorAdjustment::Lighter:
        lch.L = std::min(1.0, lch.L + LightnessStep);
        break;
    case TColorAdjustment::Darker:
        lch.L = std::max(0.0, lch.L - LightnessStep);
        break;
    case TColorAdjustment::MoreSaturated:
        // Without a hue, added chroma would have no direction.
        if (grey)
            return rgb;
        lch.C += ChromaStep;
        break;
    case TColorAdjustment::LessSaturated:
        lch.C = std::max(0.0, lch.C - ChromaStep);
        break;
    case TColorAdjustment::Warmer:
    case TColorAdjustment::Cooler:
        if (grey)
            return rgb;
        lch.H = HueToward(lch.H, Adjustment == TColorAdjustment::Warmer ? WarmHue : CoolHue, HueStep);
        break;
    }
    return OklchToColorKeepingLightness(lch);
}
