#include "color/ModernSpaces_p.h"

#include "color/CieLab.h"
#include "color/DisplayP3.h"
#include "color/HsvHwb.h"
#include "color/Oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A component beyond this size is clamped to it: the colour is far outside sRGB either
// way, and cubes and sums stay finite.
constexpr double ComponentLimit = 1e6;

// The linear values halfway between two 8-bit levels: a linear channel rounds to the
// number of them at or below it.
const std::array<double, 255> &LevelBounds()
{
    static const std::array<double, 255> bounds = [] {
        std::array<double, 255> b{};
        for (int i = 0; i < 255; ++i)
            b[static_cast<std::size_t>(i)] = SrgbToLinear((i + 0.5) / 255);
        return b;
    }();
    return bounds;
}

int LinearToLevel(double Linear)
{
    const auto &b = LevelBounds();
    return static_cast<int>(std::upper_bound(b.begin(), b.end(), Linear) - b.begin());
}

// Linear sRGB inside the gamut, allowing what rounding to 8 bits hides.
bool IsInsideLinear(double X)
{
    static const double low = SrgbToLinear(-0.5 / 255);
    static const double high = SrgbToLinear(1 + 0.5 / 255);
    return X >= low && X <= high;
}

TModernResult FromLinear(const TRgbF &Linear, const TOklch *Lch = nullptr)
{
    if (!std::isfinite(Linear.R) || !std::isfinite(Linear.G) || !std::isfinite(Linear.B))
        return {clBlack, true};
    if (IsInsideLinear(Linear.R) && IsInsideLinear(Linear.G) && IsInsideLinear(Linear.B))
        return {RgbToColor(LinearToLevel(Linear.R), LinearToLevel(Linear.G), LinearToLevel(Linear.B)), false};
    const TOklch lch = Lch ? *Lch : OklabToOklch(LinearSrgbToOklab(Linear));
    return {RgbFToColor(GamutMapToSrgb(lch)), true};
}

double Limit(double X)
{
    return std::clamp(X, -ComponentLimit, ComponentLimit);
}

} // namespace

TModernResult ModernComponentsToColor(TModernSpace Space, const TModernComponents &Components)
{
    const double a = Limit(Components.V[0]);
    const double b = Limit(Components.V[1]);
    const double c = Limit(Components.V[2]);
    // Hues are taken as they are: NaN when powerless, any finite angle otherwise.
    const double firstHue = Components.V[0];
    const double lastHue = Components.V[2];
    switch (Space) {
    case TModernSpace::Oklch: {
        const TOklch lch{std::clamp(a, 0.0, 1.0), std::max(b, 0.0), lastHue};
        return FromLinear(OklabToLinearSrgb(OklchToOklab(lch)), &lch);
    }
    case TModernSpace::Oklab:
        return FromLinear(OklabToLinearSrgb({std::clamp(a, 0.0, 1.0), b, c}));
    case TModernSpace::Lab:
        return FromLinear(LabToLinearSrgb({std::clamp(a, 0.0, 100.0), b, c}));
    case TModernSpace::Lch:
        return FromLinear(LabToLinearSrgb(LchToLab({std::clamp(a, 0.0, 100.0), std::max(b, 0.0), lastHue})));
    case TModernSpace::Hwb:
        return {RgbFToColor(HwbToRgbF({firstHue, std::clamp(b, 0.0, 1.0), std::clamp(c, 0.0, 1.0)})), false};
    case TModernSpace::Hsv:
        return {RgbFToColor(HsvToRgbF({firstHue, std::clamp(b, 0.0, 1.0), std::clamp(c, 0.0, 1.0)})), false};
    case TModernSpace::XyzD65:
        return FromLinear(XyzD65ToLinearSrgb({a, b, c}));
    case TModernSpace::XyzD50:
        return FromLinear(XyzD65ToLinearSrgb(XyzD50ToD65({a, b, c})));
    case TModernSpace::DisplayP3:
        return FromLinear(LinearP3ToLinearSrgb(EncodedToLinear({a, b, c})));
    case TModernSpace::Srgb:
        return FromLinear(EncodedToLinear({a, b, c}));
    case TModernSpace::SrgbLinear:
        return FromLinear({a, b, c});
    }
    return {};
}
