/*
 * Formats a colour in each of the notations and reads it back, by choosing the formatter or parser
 * and its arguments. Reading takes two steps in a fixed order: NotationParserText prepares the
 * edit text, then TryParseNotationText parses it. The prepared text is also what
 * CannotConvertMessage is meant to quote.
 */
#include "color/Notations.h"

#include "color/ColorNotations.h"
#include "color/ColorNotations_p.h"
#include "color/TextHelpers.h"

const TNotationInfo *FindNotationByName(QStringView Name)
{
    for (const TNotationInfo &info : NotationTable) {
        // The comparison is case-sensitive: "rgb" is found, "RGB" is not.
        if (info.Name == Name)
            return &info;
    }
    return nullptr;
}

QString FormatNotation(TNotation Notation, TColor Color)
{
    switch (Notation) {
    case TNotation::Rgb:
        return ColorToRgbStr(Color, 3, u'0', u",");
    case TNotation::RgbPercent:
        return ColorToRgbPercentStr(Color, 3, u'0', u",");
    case TNotation::Bgr:
        return ColorToBgrStr(Color, 3, u'0', u",");
    case TNotation::Html:
        return ColorToHtmlStr(Color, u"#", true);
    case TNotation::DelphiHex:
        return ColorToDelphiHexStr(Color, u"$");
    case TNotation::DelphiInt:
        return ColorToDelphiIntStr(Color);
    case TNotation::CppHex:
        return ColorToCppHexStr(Color);
    case TNotation::Cmyk:
        return ColorToCmykStr(Color, 0, u'0', u",");
    case TNotation::Hsl:
        // The ranges 360, 100, 100 and the comma must agree with those in TryParseNotationText, or
        // a displayed text would be read back as another colour.
        return ColorToHslStr(Color, 360, 100, 100, true, 0, u' ', u",");
    }
    return QString();
}

QString NotationParserText(TNotation Notation, QStringView EditText)
{
    QString text = TrimText(EditText).toString();
    if (Notation == TNotation::CppHex) {
        // The same replacement as TryCppHexStrToColor makes.
        const qsizetype at = FindCppHexPrefix(text);
        // A negative index means no prefix, and the text stays as it is. Otherwise four characters
        // become three: "0x00FF8040" turns into "$00FF8040".
        if (at >= 0)
            text.replace(at, 4, QStringLiteral("$00"));
    }
    return text;
}

bool TryParseNotationText(TNotation Notation, QStringView ParserText, TColor &Color)
{
    switch (Notation) {
    case TNotation::Rgb:
        return TryRgbStrToColor(ParserText, Color);
    case TNotation::RgbPercent:
        return TryRgbPercentStrToColor(ParserText, Color);
    case TNotation::Bgr:
        return TryBgrStrToColor(ParserText, Color);
    case TNotation::Html:
        return TryHtmlStrToColor(ParserText, Color);
    case TNotation::DelphiHex:
    // C++ HEX can share the Pascal parser only because NotationParserText has already replaced its
    // prefix.
    case TNotation::CppHex:
        return TryDelphiHexStrToColor(ParserText, Color);
    case TNotation::DelphiInt:
        return TryDelphiIntStrToColor(ParserText, Color);
    case TNotation::Cmyk:
        return TryCmykStrToColor(ParserText, Color, u",");
    case TNotation::Hsl:
        return TryHslStrToColor(ParserText, Color, u",", 360, 100, 100);
    }
    return false;
}

QString CannotConvertMessage(QStringView ParserText)
{
    QString message = QStringLiteral("Cannot convert \"");
    // Appending keeps the text literal, so a "%1" in it is not taken for a placeholder.
    message.append(ParserText);
    message.append(QStringLiteral("\" to color!"));
    return message;
}
