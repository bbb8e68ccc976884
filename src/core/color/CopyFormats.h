#pragma once

#include "color/Color.h"
#include "color/Notations.h"

#include <QString>
#include <QStringView>

#include <array>

// The forms a colour can be copied in: the nine notations as the main window shows
// them, and six CSS texts. Each has a key that the settings file and the command line
// (hueset --pick --format KEY) use:
//
//   rgb, rgb-percent, bgr, html, pascal-hex, pascal-int, cpp-hex, cmyk, hsl
//                      the nine notations, exactly as their edits show them
//   css-hex            #ff6600
//   css-hex-upper      #FF6600
//   css-rgb            rgb(255 102 0)
//   css-rgb-comma      rgb(255, 102, 0)
//   css-hsl            hsl(24deg 100% 50%)
//   css-hsl-comma      hsl(24, 100%, 50%)
//
// The hsl() forms write whole numbers where they give the colour back exactly and the
// fewest decimals that do otherwise, so every copied text reads back as the same colour.
// An unknown key means html, the default.

enum class TCopyFormat {
    Rgb,
    RgbPercent,
    Bgr,
    Html,
    DelphiHex,
    DelphiInt,
    CppHex,
    Cmyk,
    Hsl,
    CssHex,
    CssHexUpper,
    CssRgb,
    CssRgbComma,
    CssHsl,
    CssHslComma,
};

struct TCopyFormatInfo {
    TCopyFormat Format;
    QStringView Key;      // "css-hex"
    QStringView MenuText; // "CSS he&x": a menu entry's text with its mnemonic
};

/// Every copy format in menu order: the nine notations in the window's order, then the CSS texts.
inline constexpr std::array<TCopyFormatInfo, 15> CopyFormatTable = {{
    {TCopyFormat::Rgb, u"rgb", u"&RGB"},
    {TCopyFormat::RgbPercent, u"rgb-percent", u"R&GB %"},
    {TCopyFormat::Bgr, u"bgr", u"&BGR"},
    {TCopyFormat::Html, u"html", u"&HTML"},
    {TCopyFormat::DelphiHex, u"pascal-hex", u"&Pascal HEX"},
    {TCopyFormat::DelphiInt, u"pascal-int", u"Pascal &INT"},
    {TCopyFormat::CppHex, u"cpp-hex", u"C++ H&EX"},
    {TCopyFormat::Cmyk, u"cmyk", u"C&MYK"},
    {TCopyFormat::Hsl, u"hsl", u"HS&L"},
    {TCopyFormat::CssHex, u"css-hex", u"CSS he&x"},
    {TCopyFormat::CssHexUpper, u"css-hex-upper", u"CSS hex, &upper case"},
    {TCopyFormat::CssRgb, u"css-rgb", u"&CSS rgb()"},
    {TCopyFormat::CssRgbComma, u"css-rgb-comma", u"CSS rgb() with comm&as"},
    {TCopyFormat::CssHsl, u"css-hsl", u"CSS h&sl()"},
    {TCopyFormat::CssHslComma, u"css-hsl-comma", u"CSS hsl() with c&ommas"},
}};

inline constexpr TCopyFormat DefaultCopyFormat = TCopyFormat::Html;

/// The entry whose Key is the given text (exact, lower case), or nullptr.
const TCopyFormatInfo *FindCopyFormatByKey(QStringView Key);

/// The format of a key; DefaultCopyFormat for a key that is not in the table.
TCopyFormat CopyFormatFromKey(QStringView Key);

/// The table entry of a format.
const TCopyFormatInfo &CopyFormatInfo(TCopyFormat Format);

/// The copy format that gives the notation's own text.
TCopyFormat CopyFormatOfNotation(TNotation Notation);

/// The colour's text in the format; the low 24 bits are read.
QString FormatCopyText(TCopyFormat Format, TColor Color);
