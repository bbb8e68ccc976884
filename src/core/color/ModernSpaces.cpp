#include "color/ModernSpaces_p.h"

#include "color/CieLab.h"
#include "color/DisplayP3.h"
#include "color/HsvHwb.h"
#include "color/NamedColors.h"
#include "color/Oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

// The first level of each of 4096 equal parts of 0..1, where the search for a level starts.
constexpr int IndexParts = 4096;

const std::array<std::uint8_t, IndexParts + 1> &LevelIndex()
{
    static const std::array<std::uint8_t, IndexParts + 1> index = [] {
        std::array<std::uint8_t, IndexParts + 1> v{};
        const auto &b = LevelBounds();
        for (int part = 0; part <= IndexParts; ++part) {
            const double start = static_cast<double>(part) / IndexParts;
            v[static_cast<std::size_t>(part)] =
                static_cast<std::uint8_t>(std::upper_bound(b.begin(), b.end(), start) - b.begin());
        }
        return v;
    }();
    return index;
}

// The number of bounds at or below Linear, found from the index.
int LinearToLevel(double Linear)
{
    const auto &b = LevelBounds();
    if (!(Linear > 0))
        return 0;
    if (Linear >= 1)
        return 255;
    int level = LevelIndex()[static_cast<std::size_t>(Linear * IndexParts)];
    while (level < 255 && b[static_cast<std::size_t>(level)] <= Linear)
        ++level;
    return level;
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

namespace {

// The linear sRGB channels of the components, or for the spaces of encoded sRGB
// (HWB, HSV) the colour itself; Lch is set for OKLCH, whose gamut mapping starts there.
struct TLinearOrColor {
    TRgbF Linear;
    bool IsColor = false;
    TColor Color = clBlack;
    bool HasLch = false;
    TOklch Lch;
};

TLinearOrColor ToLinear(TModernSpace Space, const TModernComponents &Components)
{
    const double a = Limit(Components.V[0]);
    const double b = Limit(Components.V[1]);
    const double c = Limit(Components.V[2]);
    // Hues are taken as they are: NaN when powerless, any finite angle otherwise.
    const double firstHue = Components.V[0];
    const double lastHue = Components.V[2];
    TLinearOrColor r;
    switch (Space) {
    case TModernSpace::Oklch:
        r.Lch = {std::clamp(a, 0.0, 1.0), std::max(b, 0.0), lastHue};
        r.HasLch = true;
        r.Linear = OklabToLinearSrgb(OklchToOklab(r.Lch));
        break;
    case TModernSpace::Oklab:
        r.Linear = OklabToLinearSrgb({std::clamp(a, 0.0, 1.0), b, c});
        break;
    case TModernSpace::Lab:
        r.Linear = LabToLinearSrgb({std::clamp(a, 0.0, 100.0), b, c});
        break;
    case TModernSpace::Lch:
        r.Linear = LabToLinearSrgb(LchToLab({std::clamp(a, 0.0, 100.0), std::max(b, 0.0), lastHue}));
        break;
    case TModernSpace::Hwb:
        r.IsColor = true;
        r.Color = RgbFToColor(HwbToRgbF({firstHue, std::clamp(b, 0.0, 1.0), std::clamp(c, 0.0, 1.0)}));
        break;
    case TModernSpace::Hsv:
        r.IsColor = true;
        r.Color = RgbFToColor(HsvToRgbF({firstHue, std::clamp(b, 0.0, 1.0), std::clamp(c, 0.0, 1.0)}));
        break;
    case TModernSpace::XyzD65:
        r.Linear = XyzD65ToLinearSrgb({a, b, c});
        break;
    case TModernSpace::XyzD50:
        r.Linear = XyzD65ToLinearSrgb(XyzD50ToD65({a, b, c}));
        break;
    case TModernSpace::DisplayP3:
        r.Linear = LinearP3ToLinearSrgb(EncodedToLinear({a, b, c}));
        break;
    case TModernSpace::Srgb:
        r.Linear = EncodedToLinear({a, b, c});
        break;
    case TModernSpace::SrgbLinear:
        r.Linear = {a, b, c};
        break;
    }
    return r;
}

// LinearToLevel(Linear) == Level, by the two bounds around the level.
bool IsAtLevel(double Linear, int Level)
{
    const auto &b = LevelBounds();
    return (Level == 0 || b[static_cast<std::size_t>(Level - 1)] <= Linear) &&
           (Level == 255 || Linear < b[static_cast<std::size_t>(Level)]);
}

} // namespace

TModernResult ModernComponentsToColor(TModernSpace Space, const TModernComponents &Components)
{
    const TLinearOrColor r = ToLinear(Space, Components);
    if (r.IsColor)
        return {r.Color, false};
    return FromLinear(r.Linear, r.HasLch ? &r.Lch : nullptr);
}

bool ModernComponentsGiveColor(TModernSpace Space, const TModernComponents &Components, TColor Color)
{
    const TLinearOrColor r = ToLinear(Space, Components);
    if (r.IsColor)
        return SameRgb(r.Color, Color);
    const TRgbChannels ch = GetRgbChannels(Color);
    // NaN fails every comparison, as it fails FromLinear's finiteness check.
    return IsInsideLinear(r.Linear.R) && IsInsideLinear(r.Linear.G) && IsInsideLinear(r.Linear.B) &&
           IsAtLevel(r.Linear.R, ch.R) && IsAtLevel(r.Linear.G, ch.G) && IsAtLevel(r.Linear.B, ch.B);
}

TChannelWindow ChannelWindowOf(int Level, double Tolerance)
{
    static const double low = SrgbToLinear(-0.5 / 255);
    static const double high = SrgbToLinear(1 + 0.5 / 255);
    const auto &b = LevelBounds();
    // What FromLinear reads as the level: Low <= x < High (x <= High for 255).
    const double levelLow = Level == 0 ? low : b[static_cast<std::size_t>(Level - 1)];
    const double levelHigh = Level == 255 ? high : b[static_cast<std::size_t>(Level)];
    return {levelLow + Tolerance, levelHigh - Tolerance, levelLow - Tolerance, levelHigh + Tolerance};
}

TLevelWindow LevelWindowOf(TColor Color, double Tolerance)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    const std::array<int, 3> levels = {ch.R, ch.G, ch.B};
    TLevelWindow w;
    for (std::size_t i = 0; i < 3; ++i) {
        const TChannelWindow c = ChannelWindowOf(levels[i], Tolerance);
        w.SureLow[i] = c.SureLow;
        w.SureHigh[i] = c.SureHigh;
        w.NearLow[i] = c.NearLow;
        w.NearHigh[i] = c.NearHigh;
    }
    return w;
}
