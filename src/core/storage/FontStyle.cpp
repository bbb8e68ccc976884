/*
 * Turns a set of the four font styles into comma-joined text and back, so the text of a set gives
 * the same set again.
 */
#include "storage/FontStyle.h"

QString FontStyleToStr(TFontStyles FontStyles)
{
    QString result;
    if (FontStyles & fsBold)
        result += QLatin1String("Bold");
    if (FontStyles & fsItalic)
        result += QLatin1String(",Italic");
    if (FontStyles & fsUnderline)
        result += QLatin1String(",Underline");
    if (FontStyles & fsStrikeOut)
        result += QLatin1String(",StrikeOut");
    // Bold alone adds no comma, so Italic with Underline has built ",Italic,Underline" and loses
    // its first comma here.
    if (result.startsWith(u','))
        result.remove(0, 1);
    return result;
}

TFontStyles StrToFontStyle(const QString &Text)
{
    const QString upper = Text.toUpper();
    TFontStyles result;
    // A plain substring search: "Semibold" sets fsBold too.
    if (upper.contains(QLatin1String("BOLD")))
        result |= fsBold;
    if (upper.contains(QLatin1String("ITALIC")))
        result |= fsItalic;
    if (upper.contains(QLatin1String("UNDERLINE")))
        result |= fsUnderline;
    if (upper.contains(QLatin1String("STRIKEOUT")))
        result |= fsStrikeOut;
    return result;
}
