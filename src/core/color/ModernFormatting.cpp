#include "color/ModernNotations.h"

#include "color/CieLab.h"
#include "color/DisplayP3.h"
#include "color/HsvHwb.h"
#include "color/ModernSpaces_p.h"
#include "color/NamedColors.h"
#include "color/NearestName.h"
#include "color/Oklab.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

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

// Decimals never go beyond this: the scaled values stay exact integers of a double.
constexpr int MaxDecimals = 12;

constexpr std::array<double, MaxDecimals + 1> PowersOfTen = {1,   1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                             1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// The components in the space's own units.
TModernComponents ComponentsOf(TModernSpace Space, TColor Color)
{
    switch (Space) {
    case TModernSpace::Oklch: {
        const TOklch v = ColorToOklch(Color);
        return {{v.L, v.C, v.H}};
    }
    case TModernSpace::Oklab: {
        const TOklab v = ColorToOklab(Color);
        return {{v.L, v.A, v.B}};
    }
    case TModernSpace::Lab: {
        const TLab v = ColorToLab(Color);
        return {{v.L, v.A, v.B}};
    }
    case TModernSpace::Lch: {
        const TLch v = ColorToLch(Color);
        return {{v.L, v.C, v.H}};
    }
    case TModernSpace::Hwb: {
        const THwb v = RgbFToHwb(ColorToRgbF(Color));
        return {{v.H, v.W, v.B}};
    }
    case TModernSpace::Hsv: {
        const THsv v = RgbFToHsv(ColorToRgbF(Color));
        return {{v.H, v.S, v.V}};
    }
    case TModernSpace::XyzD65: {
        const TXyz v = ColorToXyzD65(Color);
        return {{v.X, v.Y, v.Z}};
    }
    case TModernSpace::XyzD50: {
        const TXyz v = ColorToXyzD50(Color);
        return {{v.X, v.Y, v.Z}};
    }
    case TModernSpace::DisplayP3: {
        const TRgbF v = ColorToDisplayP3(Color);
        return {{v.R, v.G, v.B}};
    }
    case TModernSpace::Srgb: {
        const TRgbF v = ColorToRgbF(Color);
        return {{v.R, v.G, v.B}};
    }
    case TModernSpace::SrgbLinear: {
        const TRgbF v = ColorToLinearRgbF(Color);
        return {{v.R, v.G, v.B}};
    }
    }
    return {};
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

// cos and sin of the hues with one and two decimals, 0..360 degrees, as OklchToOklab
// computes them: the OKLCH formatter checks two or three such hues per colour.
struct TCosSin {
    double Cos;
    double Sin;
};

// One table per decimals (1, 2), the pair of a hue side by side: one cache line per look-up.
const std::vector<TCosSin> *HueTable(int Decimals)
{
    if (Decimals < 1 || Decimals > 2)
        return nullptr;
    static const std::array<std::vector<TCosSin>, 2> tables = [] {
        std::array<std::vector<TCosSin>, 2> t;
        for (std::size_t d = 0; d < 2; ++d) {
            const double power = PowersOfTen[d + 1];
            t[d].resize(static_cast<std::size_t>(360 * power) + 1);
            for (std::size_t n = 0; n < t[d].size(); ++n) {
                const double h = static_cast<double>(n) / power * std::numbers::pi / 180;
                t[d][n] = {std::cos(h), std::sin(h)};
            }
        }
        return t;
    }();
    return &tables[static_cast<std::size_t>(Decimals - 1)];
}

struct TRounded {
    std::array<std::int64_t, 3> Scaled{};
    std::array<int, 3> Decimals{};
    std::array<bool, 3> None{};
};

// The written numbers at a level, and whether they read back to Color inside sRGB.
bool RoundAtLevel(const TLayout &Layout, const TModernComponents &Components, int Level, TColor Color,
                  TRounded &Rounded)
{
    TModernComponents back;
    for (std::size_t i = 0; i < 3; ++i) {
        const TChannel &channel = Layout.Channels[i];
        const int decimals = std::min(channel.Decimals + Level, MaxDecimals);
        Rounded.Decimals[i] = decimals;
        const double value = Components.V[i];
        Rounded.None[i] = std::isnan(value);
        if (Rounded.None[i]) {
            Rounded.Scaled[i] = 0;
            back.V[i] = Layout.HueNone ? value : 0;
            continue;
        }
        const double power = PowersOfTen[static_cast<std::size_t>(decimals)];
        // Halves away from zero; any rounding would do, the check below decides.
        const double x = WrittenValue(channel, value) * power;
        const auto scaled = static_cast<std::int64_t>(x + (x < 0 ? -0.5 : 0.5));
        Rounded.Scaled[i] = scaled;
        back.V[i] = ReadValue(channel, static_cast<double>(scaled) / power);
    }
    if (Layout.Space == TModernSpace::Oklch && !Rounded.None[2]) {
        const std::vector<TCosSin> *table = HueTable(Rounded.Decimals[2]);
        const auto n = static_cast<std::size_t>(Rounded.Scaled[2]);
        if (table && Rounded.Scaled[2] >= 0 && n < table->size()) {
            back.HasHueCosSin = true;
            back.HueCos = (*table)[n].Cos;
            back.HueSin = (*table)[n].Sin;
        }
    }
    // A text that reads back outside sRGB would say "mapped" of a colour that is not.
    return ModernComponentsGiveColor(Layout.Space, back, Color);
}

// Scaled / 10^Decimals in decimal, trailing zeros dropped, "-0" as "0".
void AppendDecimal(char16_t *&Out, std::int64_t Scaled, int Decimals)
{
    if (Scaled < 0)
        *Out++ = u'-';
    auto value = static_cast<std::uint64_t>(Scaled < 0 ? -Scaled : Scaled);
    while (Decimals > 0 && value % 10 == 0) {
        value /= 10;
        --Decimals;
    }
    std::array<char16_t, 24> digits;
    int n = 0;
    do {
        const std::uint64_t quotient = value / 10;
        digits[static_cast<std::size_t>(n++)] = static_cast<char16_t>(u'0' + (value - quotient * 10));
        value = quotient;
    } while (value > 0);
    while (n <= Decimals)
        digits[static_cast<std::size_t>(n++)] = u'0';
    for (int i = n - 1; i >= 0; --i) {
        *Out++ = digits[static_cast<std::size_t>(i)];
        if (i == Decimals && i > 0)
            *Out++ = u'.';
    }
}

void AppendText(char16_t *&Out, QStringView Text)
{
    for (QChar c : Text)
        *Out++ = c.unicode();
}

QString WriteText(const TLayout &Layout, const TRounded &Rounded)
{
    std::array<char16_t, 160> buffer; // written before read: no zeroing
    char16_t *out = buffer.data();
    AppendText(out, Layout.Prefix);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            AppendText(out, Layout.Separator);
        if (Rounded.None[i] && Layout.HueNone) {
            AppendText(out, u"none");
            continue;
        }
        AppendDecimal(out, Rounded.Scaled[i], Rounded.Decimals[i]);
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
    const TLayout &layout = LayoutOf(Notation);
    const TModernComponents components = ComponentsOf(layout.Space, Color);
    TRounded rounded;
    for (int level = 0; level <= MaxDecimals; ++level) {
        if (RoundAtLevel(layout, components, level, Color, rounded))
            break;
    }
    return WriteText(layout, rounded);
}
