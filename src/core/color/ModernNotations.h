#pragma once

#include "color/Color.h"

#include <QString>
#include <QStringView>

#include <array>

// The modern colour notations beside the nine of the main window: the CSS
// Color 4 functions oklch(), oklab(), lab(), lch(), hwb() and color() with the
// spaces srgb, srgb-linear, display-p3, xyz, xyz-d65 and xyz-d50, the non-CSS
// hsv(), and the nearest colour name. One table for the window and the command
// line, the parsers and the formatters.
//
// Parsing follows CSS Color 4: numbers or percentages (reference ranges: Lab L
// 100% = 100, a/b 100% = 125; LCh C 100% = 150; OKLab/OKLCH L 100% = 1, a/b and
// C 100% = 0.4; color() channels 100% = 1; HWB whiteness/blackness and HSV
// saturation/value are percentages, numbers taken as percent), hues as numbers
// or with deg/grad/rad/turn, `none`, an optional "/ alpha" that is checked and
// ignored, any letter case, CSS blanks. Lab/OKLab/LCh/OKLCH lightness is clamped
// to its range and a negative chroma to 0, as CSS does. hsv() takes the comma
// syntax of hsl() (no `none`) and the space syntax. Anything else (calc(), other
// functions, wrong argument counts, commas mixed with blanks, NaN or infinite
// numbers such as 1e999, texts longer than 1000 characters) is refused.
//
// A colour outside sRGB is mapped by GamutMapToSrgb (Oklab.h), never clipped;
// a text counts as outside when a channel lies beyond what the 8-bit rounding
// hides (half a step past 0 or 1).
//
// Formatting writes the text of the lowest precision level that parses back to
// the same 24-bit colour, trailing zeros of each number dropped, "-0" as "0".
// Level k (0, 1, 2, ...) gives each number the decimals below plus k:
//   oklch  L in % 0, C 3, H 1     e.g. oklch(62.8% 0.2577 29.23)
//   oklab  L in % 0, a 3, b 3     e.g. oklab(62.8% 0.2249 0.1258)
//   lab    L 0, a 0, b 0          e.g. lab(54.3 80.8 69.9)
//   lch    L 0, C 0, H 0          e.g. lch(54.29 106.84 40.86)
//   hwb    H 0, W % 0, B % 0      e.g. hwb(24 0% 0%)
//   hsv    H 0, S % 0, V % 0      e.g. hsv(24, 100%, 100%)
//   xyz-d65, xyz-d50, display-p3  3 decimals per channel, e.g. color(xyz-d65 0.4124 0.2126 0.0193)
//   srgb-linear                   3 decimals per channel
// Powerless hues are written `none` (hsv(): 0, its comma syntax has no none). A level
// is taken only when its text reads back inside sRGB, so formatted texts never say "mapped".

enum class TModernNotation { Oklch, Oklab, Lab, Lch, Hwb, Hsv, XyzD65, XyzD50, DisplayP3, SrgbLinear, Name };

struct TModernNotationInfo {
    TModernNotation Notation;
    QStringView Label; // "OKLCH:"
    QStringView Name;  // "oklch", as the command line and the settings spell it
    QStringView Hint;  // one sentence for a tool tip
};

inline constexpr std::array<TModernNotationInfo, 11> ModernNotationTable = {{
    {TModernNotation::Oklch, u"OKLCH:", u"oklch",
     u"CSS oklch(): perceptual lightness, chroma and hue (OKLab in polar form)."},
    {TModernNotation::Oklab, u"OKLab:", u"oklab", u"CSS oklab(): perceptual lightness and the a and b axes."},
    {TModernNotation::Lab, u"Lab:", u"lab", u"CSS lab(): CIE Lab with the D50 white."},
    {TModernNotation::Lch, u"LCh:", u"lch", u"CSS lch(): CIE Lab (D50) in polar form."},
    {TModernNotation::Hwb, u"HWB:", u"hwb", u"CSS hwb(): hue, whiteness and blackness."},
    {TModernNotation::Hsv, u"HSV:", u"hsv",
     u"Hue, saturation and value (also called HSB); not a CSS notation."},
    {TModernNotation::XyzD65, u"XYZ D65:", u"xyz-d65", u"CSS color(xyz-d65): CIE XYZ with the D65 white."},
    {TModernNotation::XyzD50, u"XYZ D50:", u"xyz-d50",
     u"CSS color(xyz-d50): CIE XYZ adapted to the D50 white (Bradford)."},
    {TModernNotation::DisplayP3, u"Display P3:", u"display-p3",
     u"CSS color(display-p3): the wide gamut of recent displays."},
    {TModernNotation::SrgbLinear, u"sRGB linear:", u"srgb-linear",
     u"CSS color(srgb-linear): sRGB without its transfer function."},
    {TModernNotation::Name, u"Name:", u"name",
     u"The nearest CSS colour name or preset, with the distance in \u0394E (100 \u00d7 deltaE OK)."},
}};

/// What a parsed text gives: the colour and where the text lay.
struct TParsedColor {
    TColor Color = clBlack;
    bool OutsideSrgb = false; ///< outside sRGB: the colour was gamut-mapped ("outside sRGB, mapped")
    bool IsDisplayP3 = false; ///< a color(display-p3 ...) text
    bool InsideP3 = false;    ///< for a display-p3 text: whether it lies inside the P3 gamut
};

/// The entry of the table whose Name is the given text (exact, lower case), or nullptr.
const TModernNotationInfo *FindModernNotationByName(QStringView Name);

/// Parses any of the modern forms (surrounding blanks trimmed). On failure returns false
/// and leaves Result untouched.
bool TryParseModernColor(QStringView Text, TParsedColor &Result);

/// The parser of a notation's row: its own function's components may be written bare
/// ("62.8% 0.2577 29.23" in the OKLCH row); any CSS colour text (TryParseModernColor,
/// TryCssStrToColor) is taken as well, and the Name row takes the presets' names
/// (any case). On failure returns false and leaves Result untouched.
bool TryParseModernNotation(TModernNotation Notation, QStringView Text, TParsedColor &Result);

/// The text of the colour's three low bytes in the notation (see the precision rules
/// above); for Name the nearest name text of NearestName.h.
QString FormatModernNotation(TModernNotation Notation, TColor Color);

/// Formats by a command-line name: the nine notations' names ("rgb", "html", ...) and the
/// modern ones ("oklch", ...). False for an unknown name.
bool TryFormatByNotationName(QStringView Name, TColor Color, QString &Text);
