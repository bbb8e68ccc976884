/*
 * Both forms share HueOf for the way in, and HWB goes back through HsvToRgbF by mixing a fully
 * saturated hue with white and black. Powerless hues leave as NaN and WrapHue turns them into 0 on
 * return, so greys survive the round trip.
 */
#include "color/HsvHwb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The hue of encoded channels in degrees 0 <= H < 360, NaN for a grey; Max and Min out.
double HueOf(const TRgbF &Rgb, double &Max, double &Min)
{
    Max = std::max({Rgb.R, Rgb.G, Rgb.B});
    Min = std::min({Rgb.R, Rgb.G, Rgb.B});
    const double d = Max - Min;
    if (d <= 0)
        return NaN;
    // In sixths of a turn; the added 6 keeps reds leaning to blue positive: (1, 0, 0.5) gives -0.5
    // + 6 = 5.5, or 330 degrees.
    double h;
    if (Max == Rgb.R)
        h = (Rgb.G - Rgb.B) / d + (Rgb.G < Rgb.B ? 6 : 0);
    else if (Max == Rgb.G)
        h = (Rgb.B - Rgb.R) / d + 2;
    else
        h = (Rgb.R - Rgb.G) / d + 4;
    h *= 60;
    // A tiny negative quotient plus 6 can round to exactly 6, hence the step back from 360.
    return h >= 360 ? h - 360 : h;
}

double WrapHue(double H)
{
    if (std::isnan(H))
        return 0;
    double h = std::fmod(H, 360.0);
    return h < 0 ? h + 360 : h;
}

} // namespace

THsv RgbFToHsv(const TRgbF &Encoded)
{
    double max = 0;
    double min = 0;
    const double h = HueOf(Encoded, max, min);
    const double s = max > 0 ? (max - min) / max : 0;
    return {s > 0 ? h : NaN, s, max};
}

TRgbF HsvToRgbF(const THsv &Hsv)
{
    const double h = WrapHue(Hsv.H);
    const auto f = [&](double N) {
        // At hue 120, f(3) has k = 5 and yields V, while f(5) and f(1) have k = 1 and 3 and yield
        // V - V * S: green.
        const double k = std::fmod(N + h / 60, 6.0);
        return Hsv.V - Hsv.V * Hsv.S * std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    return {f(5), f(3), f(1)};
}

THwb RgbFToHwb(const TRgbF &Encoded)
{
    double max = 0;
    double min = 0;
    const double h = HueOf(Encoded, max, min);
    const double w = min;
    const double b = 1 - max;
    return {w + b >= 1 ? NaN : h, w, b};
}

TRgbF HwbToRgbF(const THwb &Hwb)
{
    double w = Hwb.W;
    double b = Hwb.B;
    // Whiteness and blackness of 0.6 each give the grey 0.5.
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return {grey, grey, grey};
    }
    // The pure hue at full saturation and value, scaled between whiteness and blackness.
    const TRgbF pure = HsvToRgbF({Hwb.H, 1, 1});
    const double scale = 1 - w - b;
    return {pure.R * scale + w, pure.G * scale + w, pure.B * scale + w};
}
