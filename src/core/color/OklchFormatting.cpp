#include "color/ModernFormatting_p.h"

#include "color/HueDegrees_p.h"
#include "color/ModernSpaces_p.h"
#include "color/Oklab.h"
#include "color/OklabMatrices_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

// The OKLCH text is the one most asked for, often for many colours at once. The rule is
// the generic one: at level k, L in percent with k decimals, C with 3 + k and H with 1 + k
// decimals, the first level whose text reads back to the colour inside sRGB. The numbers,
// their rounding and the reading of each level are done by the same arithmetic as in
// FormatByLevels; left out are its tables and switches. The hue comes from a quicker
// arctangent; where a rounding of it is too close to call, the exact hue decides.

using namespace ModernFormatting;

namespace {

// The colour's OKLCH numbers, and for a colour with a hue its angle in radians with its
// cos and sin, from which the quick reading of a candidate turns. The hue of a quick
// source lies within HueUncertainty degrees of the exact one (0 for the exact source).
struct TOklchSource {
    double L = 0;
    double C = 0;
    double H = 0; // NaN when powerless
    bool HasHue = false;
    double HueRadians = 0;
    double HueCos = 0;
    double HueSin = 0;
    double HueUncertainty = 0;
};

// The source is set field by field where it is used, never copied whole: a copy by wide
// loads of fields just stored one by one would stall the processor.

// L, C and H, and the hue's direction, as OklabToOklch has them.
void SetPolar(const TOklab &Lab, const TOklch &Lch, TOklchSource &Source)
{
    Source.L = Lch.L;
    Source.C = Lch.C;
    Source.H = Lch.H;
    Source.HasHue = !std::isnan(Lch.H) && Lch.C > 0;
    if (Source.HasHue) {
        // Products rather than quotients: the quick reading allows for their ulps.
        const double inverse = 1 / Lch.C;
        Source.HueCos = Lab.A * inverse;
        Source.HueSin = Lab.B * inverse;
    }
}

void SetExactSource(TColor Color, TOklchSource &Source)
{
    const TOklab lab = ColorToOklab(Color);
    SetPolar(lab, OklabToOklch(lab), Source);
    Source.HueRadians = Source.HasHue ? Source.H * (std::numbers::pi / 180) : 0;
    Source.HueUncertainty = 0;
}

// The exact source but for the hue, which QuickHueRadians gives with a shorter latency:
// the exact hue is needed only where a rounding of it is too close to call, and near 0,
// where the exact hue may lie on the other side, at 359.99... False there, and for a
// powerless hue.
inline bool TrySetQuickSource(const TOklab &Lab, TOklchSource &Source)
{
    // As OklabToOklch has the chroma and its threshold of a powerless hue.
    const double c = std::sqrt(Lab.A * Lab.A + Lab.B * Lab.B);
    if (c < OklchAchromaticChroma)
        return false;
    const double radians = QuickHueRadians(Lab.A, Lab.B);
    const double h = radians * (180 / std::numbers::pi);
    if (h <= QuickHueError || h >= 360 - QuickHueError)
        return false;
    SetPolar(Lab, {Lab.L, c, h}, Source);
    Source.HueRadians = radians;
    Source.HueUncertainty = QuickHueError;
    return true;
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

// The numbers of a level; false when the hue of a quick source lies too close to a halfway
// point to tell how the exact one rounds.
inline bool TryRoundAtLevel(const TOklchSource &Source, int Level, TOklchNumbers &Numbers)
{
    TOklchNumbers &n = Numbers;
    n.LDecimals = std::min(Level, MaxDecimals);
    n.CDecimals = std::min(3 + Level, MaxDecimals);
    n.HDecimals = std::min(1 + Level, MaxDecimals);
    n.L = RoundHalfAway(Source.L * 100 * PowersOfTen[static_cast<std::size_t>(n.LDecimals)]);
    n.C = RoundHalfAway(Source.C * PowersOfTen[static_cast<std::size_t>(n.CDecimals)]);
    n.HueNone = std::isnan(Source.H);
    if (n.HueNone)
        return true;
    const double power = PowersOfTen[static_cast<std::size_t>(n.HDecimals)];
    const double x = Source.H * power;
    n.H = RoundHalfAway(x);
    // Only a quick hue can be too close to call. x and its rounding lie so close that their
    // difference is exact.
    return Source.HueUncertainty == 0 ||
           std::abs(x - static_cast<double>(n.H)) < 0.5 - Source.HueUncertainty * power;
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

inline TColorWindows ColorWindowsOf(TColor Color)
{
    const auto &w = ChannelWindows();
    const TRgbChannels ch = GetRgbChannels(Color);
    return {&w[ch.R], &w[ch.G], &w[ch.B]};
}

enum class TReading { Fails, Reads, Unknown };

// Whether the parser's reading of a linear channel known to within QuickTolerance certainly
// lies outside the level (Fails) or certainly inside it (Sure); NaN is neither. Plain
// comparisons without branches: which way they go is hard to predict.
inline bool ChannelFails(const TChannelWindow &Window, double Linear)
{
    return (Linear < Window.NearLow) | (Linear > Window.NearHigh);
}

inline bool ChannelSure(const TChannelWindow &Window, double Linear)
{
    return (Linear >= Window.SureLow) & (Linear <= Window.SureHigh);
}

// Above this turn (radians) the short series below are no longer exact to the last bit; the
// hue of levels 0 and 1 turns by at most 0.05 degrees, 8.7e-4 radians.
constexpr double MaxShortTurn = 1e-3;

// TryTurn with one term less in each series, one step less for the candidates to wait for:
// below MaxShortTurn the terms left out, D^6 / 720 and D^7 / 5040, are below 1e-21.
inline bool TryShortTurn(double Cos, double Sin, double D, double &TurnedCos, double &TurnedSin)
{
    if (!(std::abs(D) < MaxShortTurn))
        return false;
    const double d2 = D * D;
    const double cosD = 1 - d2 * (1.0 / 2 - d2 * (1.0 / 24));
    const double sinD = D * (1 - d2 * (1.0 / 6 - d2 * (1.0 / 120)));
    TurnedCos = Cos * cosD - Sin * sinD;
    TurnedSin = Sin * cosD + Cos * sinD;
    return true;
}

// A candidate's linear sRGB close to what the parser computes from its text (see
// QuickTolerance): the numbers by products instead of quotients, the hue's cos and sin by
// turning the source's. Not Valid without a hue or when the turn is too large. Always inline:
// its result then stays in registers.
struct TQuickLinear {
    TRgbF Linear;
    bool Valid = false;
};

Q_ALWAYS_INLINE TQuickLinear QuickLinear(const TOklchSource &Source, const TOklchNumbers &Numbers)
{
    TQuickLinear q;
    if (!Source.HasHue || Numbers.HueNone)
        return q;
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
    q.Valid = TryShortTurn(Source.HueCos, Source.HueSin, h - Source.HueRadians, cos, sin);
    q.Linear = OklabToLinear({std::clamp(l, 0.0, 1.0), c * cos, c * sin});
    return q;
}

// What the parser's reading of the quick channels certainly gives, if anything: a channel
// that certainly fails decides; otherwise every channel must be sure.
inline TReading QuickReading(const TQuickLinear &Quick, const TColorWindows &Windows)
{
    if (!Quick.Valid)
        return TReading::Unknown;
    const TRgbF &v = Quick.Linear;
    // All three channels are tested without branches between them, as integers.
    const int fails = int(ChannelFails(*Windows.R, v.R)) | int(ChannelFails(*Windows.G, v.G)) |
                      int(ChannelFails(*Windows.B, v.B));
    if (fails != 0)
        return TReading::Fails;
    const int sure = int(ChannelSure(*Windows.R, v.R)) & int(ChannelSure(*Windows.G, v.G)) &
                     int(ChannelSure(*Windows.B, v.B));
    return sure != 0 ? TReading::Reads : TReading::Unknown;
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

// Whether the numbers read back to Color inside sRGB: by the quick reading where it is
// certain, by the parser's own arithmetic where it is not.
inline bool ReadsBack(const TOklchNumbers &Numbers, TReading Quick, TColor Color)
{
    if (Quick != TReading::Unknown)
        return Quick == TReading::Reads;
    return ExactReading(Numbers, Color);
}

// The numbers of levels 0 and 1, nearly all texts, are written by fixed steps: their whole
// parts lie below 1000 (L <= 100%, C < 1, H <= 360) and their decimals are known. The general
// writer's branches and loops on the lengths cannot be predicted from one colour to the next.

// "0" .. "999" left-aligned in three characters, and their lengths.
struct TSmallWhole {
    std::array<char16_t, 3> Digits;
    char16_t Length;
};

inline constexpr std::array<TSmallWhole, 1000> SmallWholes = [] {
    std::array<TSmallWhole, 1000> t{};
    for (int i = 0; i < 1000; ++i) {
        const int length = i >= 100 ? 3 : i >= 10 ? 2 : 1;
        int rest = i;
        for (int d = length - 1; d >= 0; --d) {
            t[static_cast<std::size_t>(i)].Digits[static_cast<std::size_t>(d)] =
                static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        }
        t[static_cast<std::size_t>(i)].Length = static_cast<char16_t>(length);
    }
    return t;
}();

// The trailing zeros of the two digits of 0 .. 99.
inline constexpr std::array<std::uint8_t, 100> PairTrailingZeros = [] {
    std::array<std::uint8_t, 100> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = i == 0 ? 2 : i % 10 == 0 ? 1 : 0;
    return t;
}();

constexpr std::uint32_t PowerOfTen(int Exponent)
{
    return Exponent == 0 ? 1 : 10 * PowerOfTen(Exponent - 1);
}

/// Writes Scaled / 10^Decimals, Scaled < 1000 x 10^Decimals, trailing zeros of the fraction
/// dropped; returns the end. Writes up to five characters of scratch past the end.
template <int Decimals> char16_t *AppendFixedPoint(char16_t *Out, std::uint32_t Scaled)
{
    static_assert(Decimals <= 4, "the fraction is written as at most two pairs of digits");
    constexpr std::uint32_t unit = PowerOfTen(Decimals);
    const std::uint32_t whole = Scaled / unit;
    const TSmallWhole &w = SmallWholes[whole];
    std::memcpy(Out, w.Digits.data(), sizeof w.Digits);
    Out += w.Length;
    if constexpr (Decimals > 0) {
        // The fraction widened to whole pairs of digits, the pairs from the table, then the
        // point and the digits that precede the trailing zeros.
        constexpr int pairs = (Decimals + 1) / 2;
        const std::uint32_t fraction = (Scaled - whole * unit) * PowerOfTen(2 * pairs - Decimals);
        const std::uint32_t high = pairs == 2 ? fraction / 100 : 0;
        const std::uint32_t low = fraction - high * 100;
        Out[0] = u'.';
        if constexpr (pairs == 2)
            std::memcpy(Out + 1, &DigitPairs[2 * high], 2 * sizeof(char16_t));
        std::memcpy(Out + 2 * pairs - 1, &DigitPairs[2 * low], 2 * sizeof(char16_t));
        const int zeros = low != 0 ? PairTrailingZeros[low] : 2 + (pairs == 2 ? PairTrailingZeros[high] : 0);
        const int kept = 2 * pairs - zeros;
        Out += kept + (kept > 0 ? 1 : 0);
    }
    return Out;
}

// Whether the fixed steps can write the numbers.
bool IsSmall(const TOklchNumbers &Numbers)
{
    // 1000 x 10^Decimals for the decimals of levels 0 and 1.
    static constexpr std::array<std::int64_t, 5> limits = {1000, 10000, 100000, 1000000, 10000000};
    const auto small = [](std::int64_t Scaled, int Decimals) {
        return Scaled >= 0 && Scaled < limits[static_cast<std::size_t>(Decimals)];
    };
    return Numbers.LDecimals <= 1 && small(Numbers.L, Numbers.LDecimals) &&
           small(Numbers.C, Numbers.CDecimals) && (Numbers.HueNone || small(Numbers.H, Numbers.HDecimals));
}

// The numbers of level 0 or 1 (Level1 false or true) by the fixed steps.
char16_t *AppendSmallNumbers(char16_t *Out, const TOklchNumbers &Numbers, bool Level1)
{
    const auto l = static_cast<std::uint32_t>(Numbers.L);
    const auto c = static_cast<std::uint32_t>(Numbers.C);
    const auto h = static_cast<std::uint32_t>(Numbers.H);
    Out = Level1 ? AppendFixedPoint<1>(Out, l) : AppendFixedPoint<0>(Out, l);
    Out = AppendText(Out, u"% ");
    Out = Level1 ? AppendFixedPoint<4>(Out, c) : AppendFixedPoint<3>(Out, c);
    *Out++ = u' ';
    if (Numbers.HueNone)
        return AppendText(Out, u"none");
    return Level1 ? AppendFixedPoint<2>(Out, h) : AppendFixedPoint<1>(Out, h);
}

QString TextOf(const TOklchNumbers &Numbers)
{
    // Written before read: no zeroing; room for the scratch of the writers.
    std::array<char16_t, 64 + AppendSlack> buffer;
    char16_t *out = AppendText(buffer.data(), u"oklch(");
    if (IsSmall(Numbers)) {
        out = AppendSmallNumbers(out, Numbers, Numbers.LDecimals == 1);
    } else {
        out = AppendDecimal(out, Numbers.L, Numbers.LDecimals);
        out = AppendText(out, u"% ");
        out = AppendDecimal(out, Numbers.C, Numbers.CDecimals);
        *out++ = u' ';
        out = Numbers.HueNone ? AppendText(out, u"none") : AppendDecimal(out, Numbers.H, Numbers.HDecimals);
    }
    *out++ = u')';
    return QString(reinterpret_cast<const QChar *>(buffer.data()), out - buffer.data());
}

// The numbers of the first level that reads back to Color (those of the last level if none
// does); false when a rounding of the source's hue is too close to call.
Q_ALWAYS_INLINE bool TryFirstLevelThatReads(const TOklchSource &Source, const TColorWindows &Windows,
                                            TColor Color, TOklchNumbers &Numbers)
{
    // Most colours need level 1. The first two levels are worked out side by side, before
    // the branch on the first, so that the processor overlaps the two readings. Level 1 goes
    // straight into Numbers (see SetPolar on copies).
    TOklchNumbers first;
    if (!TryRoundAtLevel(Source, 0, first) || !TryRoundAtLevel(Source, 1, Numbers))
        return false;
    const TQuickLinear firstLinear = QuickLinear(Source, first);
    const TQuickLinear secondLinear = QuickLinear(Source, Numbers);
    if (ReadsBack(first, QuickReading(firstLinear, Windows), Color)) {
        Numbers = first;
        return true;
    }
    if (ReadsBack(Numbers, QuickReading(secondLinear, Windows), Color))
        return true;
    for (int level = 2; level <= MaxDecimals; ++level) {
        if (!TryRoundAtLevel(Source, level, Numbers))
            return false;
        if (ReadsBack(Numbers, QuickReading(QuickLinear(Source, Numbers), Windows), Color))
            return true;
    }
    return true;
}

} // namespace

QString FormatOklch(TColor Color)
{
    // ColorToOklab, inline, and used only here: the components stay in registers (see
    // SetPolar on copies).
    const TOklab lab = LinearToOklab(ColorToLinear(Color));
    const TColorWindows windows = ColorWindowsOf(Color);
    TOklchNumbers numbers;
    TOklchSource source;
    if (!TrySetQuickSource(lab, source) || !TryFirstLevelThatReads(source, windows, Color, numbers)) {
        SetExactSource(Color, source);
        // The exact source is never unsure.
        TryFirstLevelThatReads(source, windows, Color, numbers);
    }
    return TextOf(numbers);
}
