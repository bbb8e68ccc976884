/*
 * Computes contrast in three steps: colour to luminance, luminance to clamped powers, and two sets
 * of powers to a signed score. Terms can be kept and reused across many pairs.
 */
#include "color/Apca.h"

#include <cmath>

namespace {

constexpr double MainTrc = 2.4;
constexpr double RedWeight = 0.2126729;
constexpr double GreenWeight = 0.7151522;
constexpr double BlueWeight = 0.0721750;

constexpr double NormBackground = 0.56;
constexpr double NormText = 0.57;
constexpr double RevText = 0.62;
constexpr double RevBackground = 0.65;

constexpr double BlackThreshold = 0.022;
constexpr double BlackClamp = 1.414;
constexpr double Scale = 1.14;
constexpr double LowOffset = 0.027;
constexpr double DeltaYMin = 0.0005;
constexpr double LowClip = 0.1;

double Channel(int Value)
{
    return std::pow(Value / 255.0, MainTrc);
}

} // namespace

double ApcaLuminance(TColor Color)
{
    const TRgbChannels c = GetRgbChannels(ColorToRGB(Color));
    return RedWeight * Channel(c.R) + GreenWeight * Channel(c.G) + BlueWeight * Channel(c.B);
}

TApcaTerms ApcaTermsOf(double Luminance)
{
    // The lift shrinks to 0 at the threshold, so there is no jump; black goes from 0 to about
    // 0.0045.
    const double y =
        Luminance > BlackThreshold ? Luminance : Luminance + std::pow(BlackThreshold - Luminance, BlackClamp);
    return {y, std::pow(y, NormText), std::pow(y, NormBackground), std::pow(y, RevText),
            std::pow(y, RevBackground)};
}

double ApcaContrastOf(const TApcaTerms &Text, const TApcaTerms &Background)
{
    if (std::abs(Background.Y - Text.Y) < DeltaYMin)
        return 0;
    // Polarity picks the exponents. Black on white gives about 1.087 after scaling, less 0.027,
    // times 100: about 106.
    if (Background.Y > Text.Y) {
        const double sapc = (Background.NormalBackground - Text.NormalText) * Scale;
        return sapc < LowClip ? 0 : (sapc - LowOffset) * 100;
    }
    // Here the difference is negative, so the offset is added to move it towards zero; white on
    // black gives about -108.
    const double sapc = (Background.ReverseBackground - Text.ReverseText) * Scale;
    return sapc > -LowClip ? 0 : (sapc + LowOffset) * 100;
}

double ApcaContrast(TColor Text, TColor Background)
{
    return ApcaContrastOf(ApcaTermsOf(ApcaLuminance(Text)), ApcaTermsOf(ApcaLuminance(Background)));
}
