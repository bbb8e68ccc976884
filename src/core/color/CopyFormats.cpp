/*
 * Writes a colour as text in any of the copy formats and looks formats up by key. FormatCopyText
 * hands the nine notations to FormatNotation and builds the CSS texts itself. For hsl(),
 * CssHslText parses its own output back and adds decimals until the colour matches. The lookups
 * walk CopyFormatTable and fall back to DefaultCopyFormat, except FindCopyFormatByKey, which
 * reports a miss as nullptr.
 */
#include "color/CopyFormats.h"

#include "color/ColorNotations.h"
#include "color/ColorSpaces.h"
#include "color/CssColor.h"

#include <algorithm>
#include <cmath>

namespace {

struct THslReal {
    double H = 0; // degrees, 0 <= H < 360
    double S = 0; // percent
    double L = 0; // percent
};

// HSL without rounding to whole numbers. For 255, 102, 0 the light is 0.5 and the chroma 1, giving
// saturation 100 and hue 0.4 * 60 = 24.
THslReal ExactHsl(TColor Color)
{
    const TRgbChannels rgb = GetRgbChannels(Color);
    const double r = rgb.R / 255.0;
    const double g = rgb.G / 255.0;
    const double b = rgb.B / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double light = (high + low) / 2;
    THslReal hsl;
    hsl.L = light * 100;
    const double chroma = high - low;
    // Greys leave with hue and saturation 0. This also keeps the divisor below above zero, since
    // light is 0 or 1 only for black and white.
    if (chroma <= 0)
        return hsl;
    hsl.S = chroma / (1 - std::abs(2 * light - 1)) * 100;
    double hue = 0;
    if (high == r)
        hue = (g - b) / chroma;
    else if (high == g)
        hue = (b - r) / chroma + 2;
    else
        hue = (r - g) / chroma + 4;
    hue *= 60;
    if (hue < 0)
        hue += 360;
    hsl.H = hue >= 360 ? 0 : hue;
    return hsl;
}

// A number with at most Decimals decimals, trailing zeros dropped.
QString Number(double Value, int Decimals)
{
    QString text = QString::number(Value, 'f', Decimals);
    // Only text with a point is trimmed, or "100" would shrink to "1". With two decimals, 24.50
    // becomes "24.5" and 24.00 becomes "24".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative value rounds to "-0.00" and is trimmed to "-0".
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

QString HslText(const QString &H, const QString &S, const QString &L, bool Comma)
{
    if (Comma)
        return QStringLiteral("hsl(%1, %2%, %3%)").arg(H, S, L);
    return QStringLiteral("hsl(%1deg %2% %3%)").arg(H, S, L);
}

QString CssHslText(TColor Color, bool Comma)
{
    const TColor color = Color & 0xFFFFFF;
    // Whole numbers as the HSL notation rounds them, when they give the colour back.
    const THslValues whole = ColorToHsl(color, 360, 100, 100);
    // ColorToHsl can round a hue up to 360, which the remainder turns into 0.
    QString text =
        HslText(QString::number(whole.H % 360), QString::number(whole.S), QString::number(whole.L), Comma);
    TColor back = clNone;
    if (TryCssStrToColor(text, back) && back == color)
        return text;
    const THslReal exact = ExactHsl(color);
    // Stops at the first precision that reads back as the same colour, so the text stays as short
    // as possible. If none matches, the text with four decimals is returned.
    for (int decimals = 1; decimals <= 4; ++decimals) {
        text =
            HslText(Number(exact.H, decimals), Number(exact.S, decimals), Number(exact.L, decimals), Comma);
        if (TryCssStrToColor(text, back) && back == color)
            break;
    }
    return text;
}

} // namespace

const TCopyFormatInfo *FindCopyFormatByKey(QStringView Key)
{
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        if (info.Key == Key)
            return &info;
    }
    return nullptr;
}

TCopyFormat CopyFormatFromKey(QStringView Key)
{
    const TCopyFormatInfo *info = FindCopyFormatByKey(Key);
    return info ? info->Format : DefaultCopyFormat;
}

const TCopyFormatInfo &CopyFormatInfo(TCopyFormat Format)
{
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        if (info.Format == Format)
            return info;
    }
    // The recursion ends after one step because the table has a row for DefaultCopyFormat;
    // removing that row would make it endless.
    return CopyFormatInfo(DefaultCopyFormat);
}

TCopyFormat CopyFormatOfNotation(TNotation Notation)
{
    // The first nine entries of both tables are in the same order.
    return static_cast<TCopyFormat>(static_cast<int>(Notation));
}

QString FormatCopyText(TCopyFormat Format, TColor Color)
{
    const TRgbChannels rgb = GetRgbChannels(Color);
    switch (Format) {
    case TCopyFormat::Rgb:
    case TCopyFormat::RgbPercent:
    case TCopyFormat::Bgr:
    case TCopyFormat::Html:
    case TCopyFormat::DelphiHex:
    case TCopyFormat::DelphiInt:
    case TCopyFormat::CppHex:
    case TCopyFormat::Cmyk:
    case TCopyFormat::Hsl:
        // The cast relies on the first nine values of TCopyFormat and TNotation having the same
        // order. Inserting or moving one in a single enumeration would silently give another
        // notation's text.
        return FormatNotation(static_cast<TNotation>(static_cast<int>(Format)), Color);
    case TCopyFormat::CssHex:
        // The mask drops bits 24 to 31, so only the three channels reach the text.
        return ColorToHtmlStr(Color & 0xFFFFFF, u"#", false).toLower();
    case TCopyFormat::CssHexUpper:
        return ColorToHtmlStr(Color & 0xFFFFFF, u"#", false);
    case TCopyFormat::CssRgb:
        return QStringLiteral("rgb(%1 %2 %3)").arg(rgb.R).arg(rgb.G).arg(rgb.B);
    case TCopyFormat::CssRgbComma:
        return QStringLiteral("rgb(%1, %2, %3)").arg(rgb.R).arg(rgb.G).arg(rgb.B);
    case TCopyFormat::CssHsl:
        return CssHslText(Color, false);
    case TCopyFormat::CssHslComma:
        return CssHslText(Color, true);
    }
    // Reached only for a value outside the enumeration, which is written as HTML, the same format
    // that DefaultCopyFormat names.
    return FormatNotation(TNotation::Html, Color);
}
