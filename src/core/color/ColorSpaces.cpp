/*
 * Converts colours to CMYK fractions or scaled HSL integers and back, without any shared state.
 * HslToColor derives two bounds from lightness and saturation, then calls HueToChannel three
 * times, a third of a turn apart, for red, green and blue.
 */
#include "color/ColorSpaces.h"

#include <algorithm>

TCmykValues RgbToCmyk(TColor Color)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    // Black would make k equal to 1 and turn the divisions below into 0/0.
    if (ch.R == 0 && ch.G == 0 && ch.B == 0)
        return {0, 0, 0, 1};
    const double c = 1 - ch.R / 255.0;
    const double m = 1 - ch.G / 255.0;
    const double y = 1 - ch.B / 255.0;
    const double k = std::min({c, m, y});
    // k < 1 here: at least one channel is above 0.
    return {(c - k) / (1 - k), (m - k) / (1 - k), (y - k) / (1 - k), k};
}

TColor CmykToColor(const TCmykValues &Cmyk)
{
    return RgbToColor(RoundHalfEven((1 - Cmyk.C) * 255 * (1 - Cmyk.K)),
                      RoundHalfEven((1 - Cmyk.M) * 255 * (1 - Cmyk.K)),
                      RoundHalfEven((1 - Cmyk.Y) * 255 * (1 - Cmyk.K)));
}

THslValues ColorToHsl(TColor Color, int HueMax, int SatMax, int LumMax)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    const double r = ch.R / 255.0;
    const double g = ch.G / 255.0;
    const double b = ch.B / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double hue = 0;
    double s = 0;
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            hue = (g - b) / d;
        else if (g == max)
            hue = (b - r) / d + 2;
        else
            hue = (r - g) / d + 4;
        // hue counts sixths of a turn so far. It is negative when red is largest and blue exceeds
        // green: 255, 0, 128 gives about -0.084, which becomes 0.916.
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    // A hue just below a full turn can round up to HueMax itself: 255, 0, 1 gives 360 on a scale
    // of 360.
    return {RoundHalfEven(HueMax * hue), RoundHalfEven(SatMax * s), RoundHalfEven(LumMax * l)};
}

TColor HslToColor(double H, double S, double L)
{
    if (S == 0) {
        const int v = RoundHalfEven(L * 255);
        return RgbToColor(v, v, v);
    }
    const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    const double m1 = 2 * L - m2;
    return RgbToColor(HueToChannel(H + 1.0 / 3, m1, m2), HueToChannel(H, m1, m2),
                      HueToChannel(H - 1.0 / 3, m1, m2));
}

int HueToChannel(double X, double M1, double M2)
{
    // One correction is enough for H in 0..1, since the offsets of a third keep X within
    // -1/3..4/3.
    if (X < 0)
        X += 1;
    else if (X > 1)
        X -= 1;
    double v;
    if (6 * X < 1)
        v = M1 + (M2 - M1) * X * 6;
    else if (2 * X < 1)
        v = M2;
    else if (3 * X < 2)
        v = M1 + (M2 - M1) * (2.0 / 3 - X) * 6;
    else
        v = M1;
    return RoundHalfEven(255 * v);
}
