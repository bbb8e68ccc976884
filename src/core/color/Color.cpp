#include "color/Color.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// The default Windows values of the system colours, by index.
constexpr std::array<TColor, 31> SystemColorTable = {
    RgbToColor(200, 200, 200), // 0  scroll bar
    RgbToColor(0, 0, 0),       // 1  desktop background
    RgbToColor(153, 180, 209), // 2  active caption
    RgbToColor(191, 205, 219), // 3  inactive caption
    RgbToColor(240, 240, 240), // 4  menu
    RgbToColor(255, 255, 255), // 5  window
    RgbToColor(100, 100, 100), // 6  window frame
    RgbToColor(0, 0, 0),       // 7  menu text
    RgbToColor(0, 0, 0),       // 8  window text
    RgbToColor(0, 0, 0),       // 9  caption text
    RgbToColor(180, 180, 180), // 10 active border
    RgbToColor(244, 247, 252), // 11 inactive border
    RgbToColor(171, 171, 171), // 12 application workspace
    RgbToColor(0, 120, 215),   // 13 highlight
    RgbToColor(255, 255, 255), // 14 highlight text
    RgbToColor(240, 240, 240), // 15 button face
    RgbToColor(160, 160, 160), // 16 button shadow
    RgbToColor(109, 109, 109), // 17 gray text
    RgbToColor(0, 0, 0),       // 18 button text
    RgbToColor(0, 0, 0),       // 19 inactive caption text
    RgbToColor(255, 255, 255), // 20 button highlight
    RgbToColor(105, 105, 105), // 21 3D dark shadow
    RgbToColor(227, 227, 227), // 22 3D light
    RgbToColor(0, 0, 0),       // 23 tooltip text
    RgbToColor(255, 255, 225), // 24 tooltip background
    RgbToColor(0, 0, 0),       // 25 (unused)
    RgbToColor(0, 102, 204),   // 26 hot-tracked item
    RgbToColor(185, 209, 234), // 27 active caption gradient
    RgbToColor(215, 228, 242), // 28 inactive caption gradient
    RgbToColor(51, 153, 255),  // 29 menu highlight
    RgbToColor(240, 240, 240), // 30 menu bar
};

} // namespace

TColor ColorToRGB(TColor Color)
{
    if (Color >= 0)
        return Color;
    const int index = Color & 0xFF;
    return index < static_cast<int>(SystemColorTable.size()) ? SystemColorTable[index] : clBlack;
}

TColor AvgColor(TColor Color1, TColor Color2)
{
    const TRgbChannels a = GetRgbChannels(Color1);
    const TRgbChannels b = GetRgbChannels(Color2);
    return RgbToColor((a.R + b.R) / 2, (a.G + b.G) / 2, (a.B + b.B) / 2);
}

TColor InvertColor(TColor Color)
{
    return ColorToRGB(Color) ^ 0xFFFFFF;
}

double ValueToPercent(double Value, double Max)
{
    return Max == 0 ? 0.0 : Value * 100 / Max;
}

int PercentToInt(int Percent, double Max)
{
    return RoundHalfEven(Percent * Max / 100);
}

double PercentToFloat(double Percent, double Max)
{
    return Percent * Max / 100;
}

int RoundHalfEven(double X)
{
    if (std::isnan(X))
        return 0;
    // Independent of the floating-point rounding mode; X - floor(X) is exact.
    const double f = std::floor(X);
    const double diff = X - f;
    double r = f;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0))
        r = f + 1;
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}
