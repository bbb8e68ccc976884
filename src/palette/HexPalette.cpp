/*
 * Reads and writes palettes as plain text with one six-digit hex colour per line. Loading is all
 * or nothing: a line that is neither empty nor a colour, or a file without colours, leaves the
 * palette cleared and returns false. Colour names and groups are not kept.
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
    // The fixed length keeps Value within 24 bits and refuses three-digit forms and those with
    // alpha.
    if (Line.size() != 6)
        return false;
    int Value = 0;
    for (char C : Line) {
        const int Digit = HexDigit(C);
        if (Digit < 0)
            return false;
        Value = Value * 16 + Digit;
    }
    // For "ff8000" the arguments are 0xFF, 0xFF80 and 0xFF8000; the low byte of each is the
    // channel: FF, 80, 00.
    Color = RgbToColor(Value >> 16, Value >> 8, Value);
    return true;
}

} // namespace

bool LoadHexPalette(QByteArrayView Utf8, TColorPalette &Palette)
{
    Palette.Clear();
    TColorGroup &Group = Palette.AddGroup(QString());
    TTextLines Lines(WithoutUtf8Bom(Utf8));
    QByteArrayView Line;
    while (Lines.Next(Line)) {
        if (Line.isEmpty())
            continue;
        TColor Color = clBlack;
        if (!ReadHexColor(Line, Color)) {
            Palette.Clear();
            return false;
        }
        Group.AddColor(Color, QString());
    }
    if (Group.Count() == 0) {
        Palette.Clear();
        return false;
    }
    return true;
}

QByteArray HexPaletteBytes(const TColorPalette &Palette)
{
    static constexpr char Digits[] = "0123456789abcdef";
    QByteArray Text;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            const TColor Color = Group.GetColorItem(I).Color;
            if (Color == clNone)
                continue;
            const TRgbChannels Rgb = GetRgbChannels(Color);
            for (std::uint8_t Channel : {Rgb.R, Rgb.G, Rgb.B}) {
                // The high half comes first: 163 is 0xA3 and becomes "a3".
                Text += Digits[Channel >> 4];
                Text += Digits[Channel & 15];
            }
            Text += '\n';
        }
    }
    return Text;
}
