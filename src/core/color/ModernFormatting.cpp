#include "color/ModernNotations.h"

#include "color/ModernFormatting_p.h"

#include "color/CieLab.h"
#include "color/DisplayP3.h"
#include "color/HsvHwb.h"
#include "color/HueDegrees_p.h"
#include "color/ModernSpaces_p.h"
#include "color/NamedColors.h"
#include "color/NearestName.h"
#include "color/Oklab.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

using namespace ModernFormatting;

namespace {

// How a component is written and read back: Value as written, Reference what 100%
// stands for when written as a percentage (0: written as a plain number), Fraction for
// the percentages of HWB and HSV, which read back as fractions.
enum class TWritten { Number, Percentage, Fraction };

struct TChannel {
    TWritten Written = TWritten::Number;
    int Decimals = 0; // at level 0
    double Reference = 1;
    bool IsHue = false;
};

struct TLayout {
    TModernSpace Space;
    QStringView Prefix;
    QStringView Separator;
    std::array<TChannel, 3> Channels;
    bool HueNone = true; // a powerless hue is written "none"; otherwise 0
};

constexpr TChannel Number(int Decimals)
{
    return {TWritten::Number, Decimals, 1, false};
}
constexpr TChannel HueChannel(int Decimals)
{
    return {TWritten::Number, Decimals, 1, true};
}
constexpr TChannel PercentOf(double Reference, int Decimals)
{
    return {TWritten::Percentage, Decimals, Reference, false};
}
constexpr TChannel Fraction(int Decimals)
{
    return {TWritten::Fraction, Decimals, 1, false};
}

// The precision rules of ModernNotations.h.
const TLayout &LayoutOf(TModernNotation Notation)
{
    static const std::array<TLayout, 10> layouts = {{
        {TModernSpace::Oklch, u"oklch(", u" ", {PercentOf(1, 0), Number(3), HueChannel(1)}},
        {TModernSpace::Oklab, u"oklab(", u" ", {PercentOf(1, 0), Number(3), Number(3)}},
        {TModernSpace::Lab, u"lab(", u" ", {Number(0), Number(0), Number(0)}},
        {TModernSpace::Lch, u"lch(", u" ", {Number(0), Number(0), HueChannel(0)}},
        {TModernSpace::Hwb, u"hwb(", u" ", {HueChannel(0), Fraction(0), Fraction(0)}},
        {TModernSpace::Hsv, u"hsv(", u", ", {HueChannel(0), Fraction(0), Fraction(0)}, false},
        {TModernSpace::XyzD65, u"color(xyz-d65 ", u" ", {Number(3), Number(3), Number(3)}},
        {TModernSpace::XyzD50, u"color(xyz-d50 ", u" ", {Number(3), Number(3), Number(3)}},
        {TModernSpace::DisplayP3, u"color(display-p3 ", u" ", {Number(3), Number(3), Number(3)}},
        {TModernSpace::SrgbLinear, u"color(srgb-linear ", u" ", {Number(3), Number(3), Number(3)}},
    }};
    return layouts[static_cast<std::size_t>(Notation)];
}

// The colour's components in the space's own units. For OKLCH and LCh with a hue also
// the hue in radians and its cos and sin (from a and b), which the quick reading of the
// candidates turns. A quick source may carry components close to the exact ones (within
// Uncertainty, in the space's units): a rounding that close to a halfway point needs the
// exact source.
struct TSource {
    TModernComponents Components;
    std::array<double, 3> Uncertainty{};
    bool HasHue = false;
    double HueRadians = 0;
    double HueCos = 0;
    double HueSin = 0;
};

// How far the quick hue and chroma may lie from the exact ones: HueDegrees and the
// exact hue are each within 1e-13 degrees of the true angle, the plain root of a^2 + b^2
// within a few ulps of std::hypot.
constexpr double HueUncertainty = 1e-9;
constexpr double ChromaUncertainty = 1e-12;

template <typename TCartesian, typename TPolar>
TSource PolarSource(const TCartesian &Cartesian, const TPolar &Polar)
{
    TSource s{{{Polar.L, Polar.C, Polar.H}}};
    if (!std::isnan(Polar.H) && Polar.C > 0) {
        s.HasHue = true;
        // Products rather than quotients: the quick reading allows for their ulps.
        const double inverse = 1 / Polar.C;
        s.HueRadians = Polar.H * (std::numbers::pi / 180);
        s.HueCos = Cartesian.A * inverse;
        s.HueSin = Cartesian.B * inverse;
    }
    return s;
}

// OKLCH and LCh from a and b with the quick hue and a plain root for the chroma; the exact
// source when the chroma lies near the threshold of a powerless hue, or the hue near 0.
template <typename TCartesian, typename TPolar>
bool TryQuickPolarSource(const TCartesian &Cartesian, double AchromaticChroma, TSource &Source)
{
    const double c = std::sqrt(Cartesian.A * Cartesian.A + Cartesian.B * Cartesian.B);
    if (std::abs(c - AchromaticChroma) <= ChromaUncertainty)
        return false;
    if (c < AchromaticChroma) {
        Source = PolarSource(Cartesian, TPolar{Cartesian.L, c, std::numeric_limits<double>::quiet_NaN()});
        Source.Uncertainty = {0, ChromaUncertainty, 0};
        return true;
    }
    const double h = HueDegrees(Cartesian.A, Cartesian.B);
    // Near 0 the exact hue may lie on the other side, at 359.99...
    if (h <= HueUncertainty || h >= 360 - HueUncertainty)
        return false;
    Source = PolarSource(Cartesian, TPolar{Cartesian.L, c, h});
    Source.Uncertainty = {0, ChromaUncertainty, HueUncertainty};
    return true;
}

TSource ExactSource(TModernSpace Space, TColor Color)
{
    switch (Space) {
    case TModernSpace::Oklch: {
        const TOklab lab = ColorToOklab(Color);
        return PolarSource(lab, OklabToOklch(lab));
    }
    case TModernSpace::Oklab: {
        const TOklab v = ColorToOklab(Color);
        return {{{v.L, v.A, v.B}}};
    }
    case TModernSpace::Lab: {
        const TLab v = ColorToLab(Color);
        return {{{v.L, v.A, v.B}}};
    }
    case TModernSpace::Lch: {
        const TLab lab = ColorToLab(Color);
        return PolarSource(lab, LabToLch(lab));
    }
    case TModernSpace::Hwb: {
        const THwb v = RgbFToHwb(ColorToRgbF(Color));
        return {{{v.H, v.W, v.B}}};
    }
    case TModernSpace::Hsv: {
        const THsv v = RgbFToHsv(ColorToRgbF(Color));
        return {{{v.H, v.S, v.V}}};
    }
    case TModernSpace::XyzD65: {
        const TXyz v = ColorToXyzD65(Color);
        return {{{v.X, v.Y, v.Z}}};
    }
    case TModernSpace::XyzD50: {
        const TXyz v = ColorToXyzD50(Color);
        return {{{v.X, v.Y, v.Z}}};
    }
    case TModernSpace::DisplayP3: {
        const TRgbF v = ColorToDisplayP3(Color);
        return {{{v.R, v.G, v.B}}};
    }
    case TModernSpace::Srgb: {
        const TRgbF v = ColorToRgbF(Color);
        return {{{v.R, v.G, v.B}}};
    }
    case TModernSpace::SrgbLinear: {
        const TRgbF v = ColorToLinearRgbF(Color);
        return {{{v.R, v.G, v.B}}};
    }
    }
    return {};
}

// The source the search starts from: quick for OKLCH and LCh, exact for the others.
TSource FirstSource(TModernSpace Space, TColor Color)
{
    TSource s;
    if (Space == TModernSpace::Oklch &&
        TryQuickPolarSource<TOklab, TOklch>(ColorToOklab(Color), OklchAchromaticChroma, s))
        return s;
    if (Space == TModernSpace::Lch &&
        TryQuickPolarSource<TLab, TLch>(ColorToLab(Color), LchAchromaticChroma, s))
        return s;
    return ExactSource(Space, Color);
}

// The number as written (a percentage for Percentage and Fraction channels).
double WrittenValue(const TChannel &Channel, double Value)
{
    switch (Channel.Written) {
    case TWritten::Number:
        return Value;
    case TWritten::Percentage:
        return Channel.Reference == 1 ? Value * 100 : Value * 100 / Channel.Reference;
    case TWritten::Fraction:
        return Value * 100;
    }
    return Value;
}

// What the parser makes of the written number, by its own arithmetic.
double ReadValue(const TChannel &Channel, double Written)
{
    switch (Channel.Written) {
    case TWritten::Number:
        return Written;
    case TWritten::Percentage:
        return FromPercent(Written, Channel.Reference);
    case TWritten::Fraction:
        return Written / 100;
    }
    return Written;
}

// Linear sRGB of an OKLCH or LCh candidate close to what the parser computes from its text:
// the cos and sin of the candidate's hue by turning the source's hue by the small
// difference, without std::cos and std::sin. False when the turn is too large.
bool QuickPolarLinear(TModernSpace Space, const TSource &Source, double L, double C, double HueRadians,
                      TRgbF &Linear)
{
    double cos = 0;
    double sin = 0;
    if (!TryTurn(Source.HueCos, Source.HueSin, HueRadians - Source.HueRadians, cos, sin))
        return false;
    if (Space == TModernSpace::Oklch)
        Linear = OklabToLinearSrgb({std::clamp(L, 0.0, 1.0), C * cos, C * sin});
    else
        Linear = LabToLinearSrgb({std::clamp(L, 0.0, 100.0), C * cos, C * sin});
    return true;
}

struct TRounded {
    std::array<std::int64_t, 3> Scaled{};
    std::array<int, 3> Decimals{};
    std::array<bool, 3> None{};
};

// Reads: the text reads back to the colour inside sRGB; Unsure: a number of an uncertain
// source lies too close to a halfway point to round.
enum class TLevelResult { Fails, Reads, Unsure };

// The written numbers at a level, and whether they read back to Color inside sRGB.
TLevelResult RoundAtLevel(const TLayout &Layout, const TSource &Source, const TLevelWindow &Window, int Level,
                          TColor Color, TRounded &Rounded)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const TChannel &channel = Layout.Channels[i];
        const int decimals = std::min(channel.Decimals + Level, MaxDecimals);
        Rounded.Decimals[i] = decimals;
        const double value = Source.Components.V[i];
        Rounded.None[i] = std::isnan(value);
        if (Rounded.None[i]) {
            Rounded.Scaled[i] = 0;
            continue;
        }
        const double power = PowersOfTen[static_cast<std::size_t>(decimals)];
        // Halves away from zero; any rounding would do, the check below decides.
        const double x = WrittenValue(channel, value) * power;
        const double magnitude = std::abs(x);
        if (Source.Uncertainty[i] > 0 && std::abs(magnitude - std::floor(magnitude) - 0.5) <=
                                             WrittenValue(channel, Source.Uncertainty[i]) * power)
            return TLevelResult::Unsure;
        Rounded.Scaled[i] = RoundHalfAway(x);
    }
    if (Source.HasHue && !Rounded.None[2]) {
        // The numbers read back close to the parser's values, by products instead of quotients.
        const auto near = [&](std::size_t I) {
            const double v = static_cast<double>(Rounded.Scaled[I]) *
                             InversePowersOfTen[static_cast<std::size_t>(Rounded.Decimals[I])];
            const TChannel &channel = Layout.Channels[I];
            return channel.Written == TWritten::Number ? v : v * (channel.Reference * 0.01);
        };
        TRgbF linear;
        if (QuickPolarLinear(Layout.Space, Source, near(0), std::max(near(1), 0.0),
                             near(2) * (std::numbers::pi / 180), linear)) {
            const TLinearVerdict verdict = LinearVerdict(Window, linear);
            if (verdict != TLinearVerdict::Unknown)
                return verdict == TLinearVerdict::Yes ? TLevelResult::Reads : TLevelResult::Fails;
        }
    }
    TModernComponents back;
    for (std::size_t i = 0; i < 3; ++i) {
        if (Rounded.None[i]) {
            back.V[i] = Layout.HueNone ? std::numeric_limits<double>::quiet_NaN() : 0;
            continue;
        }
        const double power = PowersOfTen[static_cast<std::size_t>(Rounded.Decimals[i])];
        back.V[i] = ReadValue(Layout.Channels[i], static_cast<double>(Rounded.Scaled[i]) / power);
    }
    // A text that reads back outside sRGB would say "mapped" of a colour that is not.
    return ModernComponentsGiveColor(Layout.Space, back, Color) ? TLevelResult::Reads : TLevelResult::Fails;
}

QString WriteText(const TLayout &Layout, const TRounded &Rounded)
{
    std::array<char16_t, 160> buffer; // written before read: no zeroing
    char16_t *out = AppendText(buffer.data(), Layout.Prefix);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            out = AppendText(out, Layout.Separator);
        if (Rounded.None[i] && Layout.HueNone) {
            out = AppendText(out, u"none");
            continue;
        }
        out = AppendDecimal(out, Rounded.Scaled[i], Rounded.Decimals[i]);
        if (Layout.Channels[i].Written != TWritten::Number)
            *out++ = u'%';
    }
    *out++ = u')';
    return QString(reinterpret_cast<const QChar *>(buffer.data()), out - buffer.data());
}

} // namespace

QString FormatModernNotation(TModernNotation Notation, TColor Color)
{
    if (Notation == TModernNotation::Name)
        return NearestNameText(Color);
    if (Notation == TModernNotation::Oklch)
        return FormatOklch(Color);
    return FormatByLevels(Notation, Color);
}

QString FormatByLevels(TModernNotation Notation, TColor Color)
{
    const TLayout &layout = LayoutOf(Notation);
    TSource source = FirstSource(layout.Space, Color);
    const bool polar = layout.Space == TModernSpace::Oklch || layout.Space == TModernSpace::Lch;
    const TLevelWindow window = polar ? LevelWindowOf(Color, QuickTolerance) : TLevelWindow{};
    TRounded rounded;
    for (int level = 0; level <= MaxDecimals; ++level) {
        TLevelResult result = RoundAtLevel(layout, source, window, level, Color, rounded);
        if (result == TLevelResult::Unsure) {
            // The levels before were decided on the same rounded numbers the exact source gives.
            source = ExactSource(layout.Space, Color);
            result = RoundAtLevel(layout, source, window, level, Color, rounded);
        }
        if (result == TLevelResult::Reads)
            break;
    }
    return WriteText(layout, rounded);
}
