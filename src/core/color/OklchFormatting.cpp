#include "color/ModernFormatting_p.h"

#include "color/ModernSpaces_p.h"
#include "color/Oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

// The OKLCH text is the one most asked for, often for many colours at once. The rule is
// the generic one: at level k, L in percent with k decimals, C with 3 + k and H with 1 + k
// decimals, the first level whose text reads back to the colour inside sRGB. The numbers,
// their rounding and the reading of each level are done by the same arithmetic as in
// FormatByLevels; left out are its tables and switches, and its halfway checks of a quick
// source (the source here is the exact one).

using namespace ModernFormatting;

namespace {

// The colour's OKLCH numbers, and for a colour with a hue its angle in radians with its
// cos and sin, from which the quick reading of a candidate turns.
struct TOklchSource {
    double L = 0;
    double C = 0;
    double H = 0; // NaN when powerless
    bool HasHue = false;
    double HueRadians = 0;
    double HueCos = 0;
    double HueSin = 0;
};

TOklchSource SourceOf(TColor Color)
{
    const TOklab lab = ColorToOklab(Color);
    const TOklch lch = OklabToOklch(lab);
    TOklchSource s{lch.L, lch.C, lch.H};
    if (!std::isnan(lch.H) && lch.C > 0) {
        // Products rather than quotients: the quick reading allows for their ulps.
        const double inverse = 1 / lch.C;
        s.HasHue = true;
        s.HueRadians = lch.H * (std::numbers::pi / 180);
        s.HueCos = lab.A * inverse;
        s.HueSin = lab.B * inverse;
    }
    return s;
}

// The written numbers of one level: each Scaled / 10^Decimals; no H for a powerless hue.
struct TOklchNumbers {
    std::int64_t L = 0;
    std::int64_t C = 0;
    std::int64_t H = 0;
    int LDecimals = 0;
    int CDecimals = 0;
    int HDecimals = 0;
    bool HueNone = false;
};

TOklchNumbers RoundAtLevel(const TOklchSource &Source, int Level)
{
    TOklchNumbers n;
    n.LDecimals = std::min(Level, MaxDecimals);
    n.CDecimals = std::min(3 + Level, MaxDecimals);
    n.HDecimals = std::min(1 + Level, MaxDecimals);
    n.L = RoundHalfAway(Source.L * 100 * PowersOfTen[static_cast<std::size_t>(n.LDecimals)]);
    n.C = RoundHalfAway(Source.C * PowersOfTen[static_cast<std::size_t>(n.CDecimals)]);
    n.HueNone = std::isnan(Source.H);
    if (!n.HueNone)
        n.H = RoundHalfAway(Source.H * PowersOfTen[static_cast<std::size_t>(n.HDecimals)]);
    return n;
}

// The windows of every 8-bit level for linear channels known to within QuickTolerance.
const std::array<TChannelWindow, 256> &ChannelWindows()
{
    static const std::array<TChannelWindow, 256> windows = [] {
        std::array<TChannelWindow, 256> w{};
        for (int level = 0; level < 256; ++level)
            w[static_cast<std::size_t>(level)] = ChannelWindowOf(level, QuickTolerance);
        return w;
    }();
    return windows;
}

// The windows of the colour's three levels.
struct TColorWindows {
    const TChannelWindow *R;
    const TChannelWindow *G;
    const TChannelWindow *B;
};

TColorWindows ColorWindowsOf(TColor Color)
{
    const auto &w = ChannelWindows();
    const TRgbChannels ch = GetRgbChannels(Color);
    return {&w[ch.R], &w[ch.G], &w[ch.B]};
}

enum class TReading { Fails, Reads, Unknown };

// Whether the parser's reading of a linear channel known to within QuickTolerance certainly
// lies outside the level (Fails) or certainly inside it (Sure); NaN is neither. Plain
// comparisons without branches: which way they go is hard to predict.
bool ChannelFails(const TChannelWindow &Window, double Linear)
{
    return (Linear < Window.NearLow) | (Linear > Window.NearHigh);
}

bool ChannelSure(const TChannelWindow &Window, double Linear)
{
    return (Linear >= Window.SureLow) & (Linear <= Window.SureHigh);
}

// The candidate read back close to the parser's arithmetic: the numbers by products instead
// of quotients, the hue's cos and sin by turning the source's (see QuickTolerance).
TReading QuickReading(const TOklchSource &Source, const TOklchNumbers &Numbers, const TColorWindows &Windows)
{
    if (!Source.HasHue || Numbers.HueNone)
        return TReading::Unknown;
    const double l = static_cast<double>(Numbers.L) *
                     InversePowersOfTen[static_cast<std::size_t>(Numbers.LDecimals)] * (1 * 0.01);
    const double c = std::max(static_cast<double>(Numbers.C) *
                                  InversePowersOfTen[static_cast<std::size_t>(Numbers.CDecimals)],
                              0.0);
    const double h = static_cast<double>(Numbers.H) *
                     InversePowersOfTen[static_cast<std::size_t>(Numbers.HDecimals)] *
                     (std::numbers::pi / 180);
    double cos = 0;
    double sin = 0;
    if (!TryTurn(Source.HueCos, Source.HueSin, h - Source.HueRadians, cos, sin))
        return TReading::Unknown;
    const TRgbF linear = OklabToLinearSrgb({std::clamp(l, 0.0, 1.0), c * cos, c * sin});
    // A channel that certainly fails decides; otherwise every channel must be sure.
    if (ChannelFails(*Windows.R, linear.R) | ChannelFails(*Windows.G, linear.G) |
        ChannelFails(*Windows.B, linear.B))
        return TReading::Fails;
    return ChannelSure(*Windows.R, linear.R) & ChannelSure(*Windows.G, linear.G) &
                   ChannelSure(*Windows.B, linear.B)
               ? TReading::Reads
               : TReading::Unknown;
}

// The parser's own reading of the text of the numbers: whether it gives Color inside sRGB.
bool ExactReading(const TOklchNumbers &Numbers, TColor Color)
{
    const auto written = [](std::int64_t Scaled, int Decimals) {
        return static_cast<double>(Scaled) / PowersOfTen[static_cast<std::size_t>(Decimals)];
    };
    TModernComponents back;
    back.V[0] = FromPercent(written(Numbers.L, Numbers.LDecimals), 1);
    back.V[1] = written(Numbers.C, Numbers.CDecimals);
    back.V[2] =
        Numbers.HueNone ? std::numeric_limits<double>::quiet_NaN() : written(Numbers.H, Numbers.HDecimals);
    return ModernComponentsGiveColor(TModernSpace::Oklch, back, Color);
}

bool ReadsBack(const TOklchSource &Source, const TOklchNumbers &Numbers, const TColorWindows &Windows,
               TColor Color)
{
    const TReading quick = QuickReading(Source, Numbers, Windows);
    if (quick != TReading::Unknown)
        return quick == TReading::Reads;
    return ExactReading(Numbers, Color);
}

QString TextOf(const TOklchNumbers &Numbers)
{
    // Written before read: no zeroing; room for the scratch of AppendDecimal.
    std::array<char16_t, 64 + AppendSlack> buffer;
    char16_t *out = AppendText(buffer.data(), u"oklch(");
    out = AppendDecimal(out, Numbers.L, Numbers.LDecimals);
    out = AppendText(out, u"% ");
    out = AppendDecimal(out, Numbers.C, Numbers.CDecimals);
    *out++ = u' ';
    out = Numbers.HueNone ? AppendText(out, u"none") : AppendDecimal(out, Numbers.H, Numbers.HDecimals);
    *out++ = u')';
    return QString(reinterpret_cast<const QChar *>(buffer.data()), out - buffer.data());
}

} // namespace

QString FormatOklch(TColor Color)
{
    const TOklchSource source = SourceOf(Color);
    const TColorWindows windows = ColorWindowsOf(Color);
    TOklchNumbers numbers;
    for (int level = 0; level <= MaxDecimals; ++level) {
        numbers = RoundAtLevel(source, level);
        if (ReadsBack(source, numbers, windows, Color))
            break;
    }
    return TextOf(numbers);
}
