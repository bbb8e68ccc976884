#include "color/Oklab.h"

#include "color/HueDegrees_p.h"
#include "color/Matrix3.h"
#include "color/OklabMatrices_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double JustNoticeable = 0.02;
constexpr double ChromaEpsilon = 0.0001;
// Conversions of in-gamut colours land a few ulps outside 0..1.
constexpr double GamutTolerance = 1e-9;
constexpr double LinearTolerance = 1e-10;
// Above every OKLCH chroma of sRGB (its largest, of blue, is about 0.313).
constexpr double MaxSrgbChroma = 0.33;

double Clip01(double X)
{
    return std::clamp(X, 0.0, 1.0);
}

TRgbF Clip(const TRgbF &Rgb)
{
    return {Clip01(Rgb.R), Clip01(Rgb.G), Clip01(Rgb.B)};
}

TRgbF OklchToLinear(const TOklch &Lch)
{
    return OklabToLinearSrgb(OklchToOklab(Lch));
}

bool IsInsideLinear(const TRgbF &Linear)
{
    const auto inside = [](double X) { return X >= -LinearTolerance && X <= 1 + LinearTolerance; };
    return inside(Linear.R) && inside(Linear.G) && inside(Linear.B);
}

TRgbF OklchToEncoded(const TOklch &Lch)
{
    return LinearToEncoded(OklabToLinearSrgb(OklchToOklab(Lch)));
}

} // namespace

double SrgbToLinear(double Encoded)
{
    const double a = std::abs(Encoded);
    const double v = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(v, Encoded);
}

double LinearToSrgb(double Linear)
{
    const double a = std::abs(Linear);
    const double v = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return std::copysign(v, Linear);
}

TRgbF ColorToRgbF(TColor Color)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    return {ch.R / 255.0, ch.G / 255.0, ch.B / 255.0};
}

const std::array<double, 256> &LinearLevels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = SrgbToLinear(i / 255.0);
        return t;
    }();
    return table;
}

TRgbF ColorToLinearRgbF(TColor Color)
{
    return ColorToLinear(Color);
}

TColor RgbFToColor(const TRgbF &Encoded)
{
    return RgbToColor(RoundHalfEven(Clip01(Encoded.R) * 255), RoundHalfEven(Clip01(Encoded.G) * 255),
                      RoundHalfEven(Clip01(Encoded.B) * 255));
}

TRgbF LinearToEncoded(const TRgbF &Linear)
{
    return {LinearToSrgb(Linear.R), LinearToSrgb(Linear.G), LinearToSrgb(Linear.B)};
}

TRgbF EncodedToLinear(const TRgbF &Encoded)
{
    return {SrgbToLinear(Encoded.R), SrgbToLinear(Encoded.G), SrgbToLinear(Encoded.B)};
}

TOklab LinearSrgbToOklab(const TRgbF &Linear)
{
    return LinearToOklab(Linear);
}

TRgbF OklabToLinearSrgb(const TOklab &Lab)
{
    return OklabToLinear(Lab);
}

TOklch OklabToOklch(const TOklab &Lab)
{
    // a and b are small: the plain root needs none of hypot's scaling.
    const double c = std::sqrt(Lab.A * Lab.A + Lab.B * Lab.B);
    if (c < OklchAchromaticChroma)
        return {Lab.L, c, std::numeric_limits<double>::quiet_NaN()};
    return {Lab.L, c, HueDegrees(Lab.A, Lab.B)};
}

TOklab OklchToOklab(const TOklch &Lch)
{
    if (std::isnan(Lch.H))
        return {Lch.L, 0, 0};
    const double h = Lch.H * std::numbers::pi / 180;
    return {Lch.L, Lch.C * std::cos(h), Lch.C * std::sin(h)};
}

TOklab ColorToOklab(TColor Color)
{
    return LinearSrgbToOklab(ColorToLinearRgbF(Color));
}

TOklch ColorToOklch(TColor Color)
{
    return OklabToOklch(ColorToOklab(Color));
}

double DeltaEOk(const TOklab &First, const TOklab &Second)
{
    const double dl = First.L - Second.L;
    const double da = First.A - Second.A;
    const double db = First.B - Second.B;
    return std::sqrt(dl * dl + da * da + db * db);
}

bool IsInsideSrgb(const TRgbF &Encoded)
{
    const auto inside = [](double X) { return X >= -GamutTolerance && X <= 1 + GamutTolerance; };
    return inside(Encoded.R) && inside(Encoded.G) && inside(Encoded.B);
}

TRgbF GamutMapToSrgb(const TOklch &Lch)
{
    if (Lch.L >= 1)
        return {1, 1, 1};
    if (Lch.L <= 0)
        return {0, 0, 0};
    // The search runs on linear channels: the transfer function keeps 0 and 1 and
    // the order of values, so "inside" and the clip are the same there, and the
    // powers of the encoding are needed only once, at the end.
    const TRgbF origin = OklchToLinear(Lch);
    if (IsInsideLinear(origin))
        return LinearToEncoded(Clip(origin));

    TOklch current = Lch;
    TRgbF clipped = Clip(origin);
    if (DeltaEOk(LinearSrgbToOklab(clipped), OklchToOklab(current)) < JustNoticeable)
        return LinearToEncoded(clipped);

    double low = 0;
    double high = Lch.C;
    bool lowInGamut = true;
    while (high - low > ChromaEpsilon) {
        current.C = (low + high) / 2;
        const TRgbF candidate = OklchToLinear(current);
        if (lowInGamut && IsInsideLinear(candidate)) {
            low = current.C;
            continue;
        }
        clipped = Clip(candidate);
        const double e = DeltaEOk(LinearSrgbToOklab(clipped), OklchToOklab(current));
        if (e < JustNoticeable) {
            if (JustNoticeable - e < ChromaEpsilon)
                return LinearToEncoded(clipped);
            lowInGamut = false;
            low = current.C;
        } else {
            high = current.C;
        }
    }
    return LinearToEncoded(clipped);
}

TOklch ReduceChromaIntoSrgb(const TOklch &Lch)
{
    TOklch result{std::clamp(Lch.L, 0.0, 1.0), Lch.C, Lch.H};
    if (IsInsideLinear(OklchToLinear(result)))
        return result;
    // A grey (no hue) is inside already.
    double low = 0;
    // No colour of sRGB has an OKLCH chroma above 0.33.
    double high = std::min(Lch.C, MaxSrgbChroma);
    // The hue stays: its cosine and sine are taken once, as OklchToOklab takes them.
    const double h = Lch.H * std::numbers::pi / 180;
    const double cosH = std::cos(h);
    const double sinH = std::sin(h);
    // 24 halvings leave the chroma within 2e-8, far below what 8 bits can show.
    for (int i = 0; i < 24; ++i) {
        result.C = (low + high) / 2;
        const TOklab lab{result.L, result.C * cosH, result.C * sinH};
        (IsInsideLinear(OklabToLinearSrgb(lab)) ? low : high) = result.C;
    }
    result.C = low;
    return result;
}

TColor OklchToColorKeepingLightness(const TOklch &Lch)
{
    return RgbFToColor(OklchToEncoded(ReduceChromaIntoSrgb(Lch)));
}

TColor OklchToColor(const TOklch &Lch, bool *Mapped)
{
    if (Mapped)
        *Mapped = !IsInsideLinear(OklchToLinear(Lch)) && Lch.L > 0 && Lch.L < 1;
    return RgbFToColor(GamutMapToSrgb(Lch));
}
