#pragma once

#include "color/Color.h"

#include <QString>
#include <QStringView>

#include <array>

// The nine notations as the main window shows them, in its order: label,
// command-line name, formatter and "OK" path. The main window and hueset-cli
// share this table.

enum class TNotation { Rgb, RgbPercent, Bgr, Html, DelphiHex, DelphiInt, CppHex, Cmyk, Hsl };

struct TNotationInfo {
    TNotation Notation;
    QStringView Label; // "RGB:"
    QStringView Name;  // "rgb", as the command line spells it
};

inline constexpr std::array<TNotationInfo, 9> NotationTable = {{
    {TNotation::Rgb, u"RGB:", u"rgb"},
    {TNotation::RgbPercent, u"RGB % :", u"rgb-percent"},
    {TNotation::Bgr, u"BGR:", u"bgr"},
    {TNotation::Html, u"HTML:", u"html"},
    {TNotation::DelphiHex, u"Pascal HEX:", u"pascal-hex"},
    {TNotation::DelphiInt, u"Pascal INT:", u"pascal-int"},
    {TNotation::CppHex, u"C++ HEX:", u"cpp-hex"},
    {TNotation::Cmyk, u"CMYK:", u"cmyk"},
    {TNotation::Hsl, u"HSL:", u"hsl"},
}};

/// The entry of the table whose Name is the given text, or nullptr.
const TNotationInfo *FindNotationByName(QStringView Name);

/// The text the main window shows for the colour in that notation.
QString FormatNotation(TNotation Notation, TColor Color);

/// The text the notation's "OK" button hands to its parser: the edit text trimmed and,
/// for C++ HEX, its first "0x00" in any case turned into "$00".
QString NotationParserText(TNotation Notation, QStringView EditText);

/// The notation's parser with the main window's arguments, on a text from NotationParserText.
bool TryParseNotationText(TNotation Notation, QStringView ParserText, TColor &Color);

/// The message for a text that did not parse: Cannot convert "Text" to color!
QString CannotConvertMessage(QStringView ParserText);
