#pragma once

#include "color/Color.h"
#include "color/ColorSpaces.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// The nine text notations of a colour: formatters, parsers, the auto-detecting
// parser and the HTML snippets of the hints. Formatters read the three low
// bytes as they stand (Pascal INT: all 32 bits). Parsers never throw; on
// failure they return false and leave Color untouched. A blank is U+0020 only.

/// R, G, B in decimal, each padded on the left to PadLen with PadChar, joined by Separator.
QString ColorToRgbStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator);

/// R, G, B as whole percentages of 255, each padded, joined by Separator.
QString ColorToRgbPercentStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator);

/// B, G, R in decimal, each padded, joined by Separator.
QString ColorToBgrStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator);

/// Prefix + RRGGBB in upper-case hex; empty for clNone when EmptyForNone is set.
QString ColorToHtmlStr(TColor Color, QStringView Prefix, bool EmptyForNone);

/// Prefix + "00" + BBGGRR in upper-case hex; bits 24-31 are not written.
QString ColorToDelphiHexStr(TColor Color, QStringView Prefix);

/// All 32 bits as a signed decimal.
QString ColorToDelphiIntStr(TColor Color);

/// "0x00" + BBGGRR in upper-case hex.
QString ColorToCppHexStr(TColor Color);

/// C, M, Y, K as whole percentages, each padded, joined by Separator.
QString ColorToCmykStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator);

/// H, S, L on the given scales, each padded, "%" after S and L when AddPercentSigns, joined by Separator.
QString ColorToHslStr(TColor Color, int HueMax, int SatMax, int LumMax, bool AddPercentSigns,
                      std::uint8_t PadLen, QChar PadChar, QStringView Separator);

/// The text the palette files write for a colour of the given notation (empty for ctUnknown, ctHsl).
QString ColorToStrByType(TColor Color, TColorType ColorType);

/// Red, green and blue as bold, coloured, zero-padded decimals in font elements, joined by ", ".
QString ColorToHtmlRgbSnippet(TColor Color, std::uint8_t FontSize, QStringView FontName);

/// A "#" and red, green and blue as bold, coloured hex pairs in font elements, joined by blanks.
QString ColorToHtmlHexSnippet(TColor Color, std::uint8_t FontSize, QStringView FontName);

/// Parses "R,G,B", "R G B", "rgb(R, G, B)" and the like.
bool TryRgbStrToColor(QStringView Text, TColor &Color);

/// Parses red, green and blue percentages 0..100 ("100,40,0").
bool TryRgbPercentStrToColor(QStringView Text, TColor &Color);

/// Parses "B,G,R" or "B G R".
bool TryBgrStrToColor(QStringView Text, TColor &Color);

/// Parses RRGGBB or RGB in hex, blanks and "#" ignored.
bool TryHtmlStrToColor(QStringView Text, TColor &Color);

/// Parses a hexadecimal 32-bit value with or without "$", blanks ignored; not range-checked.
bool TryDelphiHexStrToColor(QStringView Text, TColor &Color);

/// Parses any 32-bit integer by the integer conversion.
bool TryDelphiIntStrToColor(QStringView Text, TColor &Color);

/// Parses "0x00BBGGRR": the first "0x00" in any case becomes "$00", then the Pascal HEX parser.
bool TryCppHexStrToColor(QStringView Text, TColor &Color);

/// Parses four percentages 0..100 (C, M, Y, K) split at Separator; blanks, "%", "cmyk" and
/// parentheses are ignored. A field is a real number with "." or the locale's decimal separator.
bool TryCmykStrToColor(QStringView Text, TColor &Color, QStringView Separator);

/// The four fields of TryCmykStrToColor as fractions 0..1, without converting them to a colour.
bool TryCmykStrToValues(QStringView Text, TCmykValues &Values, QStringView Separator);

/// Parses H, S, L split at Separator on the given scales; "hsl", parentheses and "%" are ignored.
/// The hue wraps around the scale, saturation and lightness are clamped; a scale below 1 fails.
bool TryHslStrToColor(QStringView Text, TColor &Color, QStringView Separator, int HueMax, int SatMax,
                      int LumMax);

/// The notation a trimmed text looks like: ctDelphiHex, ctHtml, ctRgb, ctDelphiInt or ctUnknown.
TColorType DetectColorType(QStringView Text);

/// Trims the text and parses it with the parser of the detected notation.
bool TryStrToColor(QStringView Text, TColor &Color);
