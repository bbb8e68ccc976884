/*
 * Converts colours both ways through separate red, green and blue values, without alpha.
 */
#include "colors/QtColor.h"

QColor ToQColor(TColor Color)
{
    const TRgbChannels c = GetRgbChannels(ColorToRGB(Color));
    return QColor(c.R, c.G, c.B);
}

TColor FromQColor(const QColor &Color)
{
    return RgbToColor(Color.red(), Color.green(), Color.blue());
}
