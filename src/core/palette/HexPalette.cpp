/*
 * Reads and writes a bare list of hex colours, one per line. The format has no signature, so the
 * lines themselves decide: one that is not a colour, or a text with no colours, clears the palette
 * and fails the load. Writing keeps just the channel values, so a reload gives a single group of
 * unnamed colours.
 */
#include "palette/HexPalette.h"

#include "palette/ColorPalette.h"
#include "palette/TextLines.h"

namespace {

int HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// "RRGGBB" or "#RRGGBB".
bool ReadHexColor(QByteArrayView Line, TColor &Color)
{
    if (Line.startsWith('#'))
        Line = Line.sliced(1);
    // Exactly six digits keep the value within 24 bits, so the sum below cannot overflow; short
    // forms such as "#fff" are refused.
    if (Line.size() != 6)
        return false;
    int value = 0;
    for (char c : Line) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        value = value * 16 + digit;
    }
    Color = RgbToColor(value >> 16, value >> 8, value);
    return true;
}

} // namespace

bool LoadHexPalette(QByteArrayView Utf8, TColorPalette &Palette)
{
    Palette.Clear();
    TColorGroup &group = Palette.AddGroup(QString());
    TTextLines lines(WithoutUtf8Bom(Utf8));
    QByteArrayView line;
    while (lines.Next(line)) {
        if (line.isEmpty())
            continue;
        TColor color = clBlack;
        if (!ReadHexColor(line, color)) {
            Palette.Clear();
            return false;
        }
        group.AddColor(color, QString());
    }
    // Without this check an empty or all-blank text would count as a hex list.
    if (group.Count() == 0) {
        Palette.Clear();
        return false;
    }
    return true;
}

QByteArray HexPaletteBytes(const TColorPalette &Palette)
{
    static constexpr char digits[] = "0123456789abcdef";
    QByteArray text;
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColor color = group.GetColorItem(i).Color;
            if (color == clNone)
                continue;
            const TRgbChannels rgb = GetRgbChannels(color);
            for (std::uint8_t channel : {rgb.R, rgb.G, rgb.B}) {
                // The high four bits come first, then the low four: 135 is 8 * 16 + 7 and gives
                // "87".
                text += digits[channel >> 4];
                text += digits[channel & 15];
            }
            text += '\n';
        }
    }
    return text;
}
