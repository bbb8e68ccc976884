/*
 * Turns one colour into a harmony or a scale, turns two colours into a blend, and maps kinds and
 * blend spaces to and from their text names. ColorScheme is where the kinds part: an empty list
 * from HarmonyHueOffsets sends the colour to Scale, otherwise HarmonyOklch turns the hue and the
 * partners are converted back. Colours are resolved with ColorToRGB and cut to 24 bits before any
 * colour maths. The name lookups search two constant tables, so a new kind or space needs a row
 * there as well as a case in the switches.
 */
#include "color/ColorSchemes.h"

#include "color/Oklab.h"

#include <array>
#include <cmath>

namespace {

struct TKindNames {
    TSchemeKind Kind;
    QStringView Name;
    QStringView Title;
};

constexpr std::array<TKindNames, 8> KindNames{{
    {TSchemeKind::Complementary, u"complementary", u"Complementary"},
    {TSchemeKind::Split, u"split", u"Split complementary"},
    {TSchemeKind::Analogous, u"analogous", u"Analogous"},
    {TSchemeKind::Triadic, u"triadic", u"Triadic"},
    {TSchemeKind::Tetradic, u"tetradic", u"Tetradic"},
    {TSchemeKind::Tints, u"tints", u"Tints"},
    {TSchemeKind::Shades, u"shades", u"Shades"},
    {TSchemeKind::Tones, u"tones", u"Tones"},
}};

constexpr std::array<std::pair<TBlendSpace, QStringView>, 4> SpaceNames{{
    {TBlendSpace::Srgb, u"srgb"},
    {TBlendSpace::LinearSrgb, u"srgb-linear"},
    {TBlendSpace::Oklab, u"oklab"},
    {TBlendSpace::Oklch, u"oklch"},
}};

// fmod keeps the sign of its first argument, so a negative hue needs one more turn: 390 becomes
// 30, while -30 stays -30 and is then raised to 330.
double WrapHue(double Hue)
{
    const double h = std::fmod(Hue, 360.0);
    return h < 0 ? h + 360 : h;
}

QList<TColor> Scale(TSchemeKind Kind, const TOklch &Origin, int Steps)
{
    QList<TColor> colors;
    colors.reserve(Steps);
    for (int i = 0; i < Steps; ++i) {
        // Dividing by Steps rather than Steps - 1 leaves the end point out: with 11 steps the last
        // t is 10/11, so tints stop just short of white and shades just short of black.
        const double t = double(i) / Steps;
        TOklch step = Origin;
        // From L 0.6 at t 0.5, tints give 0.8 and shades 0.3. Every other kind lands in the last
        // branch and is treated as tones.
        if (Kind == TSchemeKind::Tints)
            step.L = Origin.L + (1 - Origin.L) * t;
        else if (Kind == TSchemeKind::Shades)
            step.L = Origin.L * (1 - t);
        else
            step.C = Origin.C * (1 - t);
        colors << OklchToColorKeepingLightness(step);
    }
    return colors;
}

double Mix(double A, double B, double T)
{
    return A + (B - A) * T;
}

} // namespace

QStringView SchemeKindName(TSchemeKind Kind)
{
    for (const TKindNames &k : KindNames)
        if (k.Kind == Kind)
            return k.Name;
    return {};
}

std::optional<TSchemeKind> SchemeKindFromName(QStringView Name)
{
    for (const TKindNames &k : KindNames)
        if (Name.compare(k.Name, Qt::CaseInsensitive) == 0)
            return k.Kind;
    return std::nullopt;
}

QStringView SchemeKindTitle(TSchemeKind Kind)
{
    for (const TKindNames &k : KindNames)
        if (k.Kind == Kind)
            return k.Title;
    return {};
}

QList<double> HarmonyHueOffsets(TSchemeKind Kind)
{
    switch (Kind) {
    case TSchemeKind::Complementary:
        return {0, 180};
    case TSchemeKind::Split:
        return {0, 150, 210};
    case TSchemeKind::Analogous:
        return {0, -30, 30};
    case TSchemeKind::Triadic:
        return {0, 120, 240};
    case TSchemeKind::Tetradic:
        return {0, 90, 180, 270};
    // The empty list is the mark of a scale kind. A harmony without its own case above would be
    // taken for a scale and come out as tones.
    default:
        return {};
    }
}

QList<TOklch> HarmonyOklch(TSchemeKind Kind, TColor Color)
{
    const TOklch origin = ColorToOklch(ColorToRGB(Color) & 0xFFFFFF);
    QList<TOklch> colors;
    for (double offset : HarmonyHueOffsets(Kind)) {
        TOklch partner = origin;
        // A NaN hue marks a grey. It is passed on unchanged, so all partners equal the origin.
        if (!std::isnan(origin.H))
            partner.H = WrapHue(origin.H + offset);
        colors << partner;
    }
    return colors;
}

QList<TColor> ColorScheme(TSchemeKind Kind, TColor Color, int Steps)
{
    const TColor rgb = ColorToRGB(Color) & 0xFFFFFF;
    if (HarmonyHueOffsets(Kind).isEmpty())
        return Scale(Kind, ColorToOklch(rgb), std::max(Steps, 1));
    // The input goes in directly instead of through OKLCH, so rounding cannot shift it. That is
    // why the loop below starts at partner 1.
    QList<TColor> colors{rgb};
    const QList<TOklch> partners = HarmonyOklch(Kind, rgb);
    for (qsizetype i = 1; i < partners.size(); ++i)
        colors << OklchToColor(partners[i]);
    return colors;
}

QStringView BlendSpaceName(TBlendSpace Space)
{
    for (const auto &[space, name] : SpaceNames)
        if (space == Space)
            return name;
    return {};
}

std::optional<TBlendSpace> BlendSpaceFromName(QStringView Name)
{
    for (const auto &[space, name] : SpaceNames)
        if (Name.compare(name, Qt::CaseInsensitive) == 0)
            return space;
    return std::nullopt;
}

QList<TColor> BlendColors(TColor First, TColor Second, int Steps, TBlendSpace Space)
{
    const TColor a = ColorToRGB(First) & 0xFFFFFF;
    const TColor b = ColorToRGB(Second) & 0xFFFFFF;
    // Two steps are the least that hold both ends. The minimum also keeps the division by Steps -
    // 1 from being by zero and the list from being empty at front() and back().
    Steps = std::max(Steps, 2);
    QList<TColor> colors;
    colors.reserve(Steps);
    for (int i = 0; i < Steps; ++i) {
        const double t = double(i) / (Steps - 1);
        switch (Space) {
        case TBlendSpace::Srgb: {
            const TRgbF x = ColorToRgbF(a);
            const TRgbF y = ColorToRgbF(b);
            colors << RgbFToColor({Mix(x.R, y.R, t), Mix(x.G, y.G, t), Mix(x.B, y.B, t)});
            break;
        }
        case TBlendSpace::LinearSrgb: {
            const TRgbF x = ColorToLinearRgbF(a);
            const TRgbF y = ColorToLinearRgbF(b);
            // Mixing happens in linear light and the result is encoded afterwards: halfway from
            // black to white is 0.5 linear, about 0.735 encoded, where the Srgb case gives 0.5.
            colors << RgbFToColor(LinearToEncoded({Mix(x.R, y.R, t), Mix(x.G, y.G, t), Mix(x.B, y.B, t)}));
            break;
        }
        case TBlendSpace::Oklab: {
            const TOklab x = ColorToOklab(a);
            const TOklab y = ColorToOklab(b);
            colors << RgbFToColor(
                LinearToEncoded(OklabToLinearSrgb({Mix(x.L, y.L, t), Mix(x.A, y.A, t), Mix(x.B, y.B, t)})));
            break;
        }
        case TBlendSpace::Oklch: {
            TOklch x = ColorToOklch(a);
            TOklch y = ColorToOklch(b);
            // A grey takes the other end's hue, as CSS interpolation does with a missing hue.
            if (std::isnan(x.H))
                x.H = std::isnan(y.H) ? 0 : y.H;
            // x.H is a number by now, 0 if both ends are grey, so no NaN reaches the mix.
            if (std::isnan(y.H))
                y.H = x.H;
            // Brings the difference into -180..180: from 350 to 10 it is -340, which becomes 20,
            // and the halfway hue 360 wraps to 0. A single correction is enough while both hues
            // lie within 0..360.
            double dh = y.H - x.H;
            if (dh > 180)
                dh -= 360;
            else if (dh < -180)
                dh += 360;
            colors << OklchToColor({Mix(x.L, y.L, t), Mix(x.C, y.C, t), WrapHue(x.H + dh * t)});
            break;
        }
        }
    }
    // The ends are the colours themselves, whatever rounding the space adds.
    colors.front() = a;
    colors.back() = b;
    return colors;
}
