/*
 * Builds hint texts as strings of simple markup, and a few plain descriptions for buttons. The two
 * indicator hints share one builder and differ only in their title, while the diagram hint joins
 * three calls of the line builder with CR LF. Nothing is kept between calls: each text depends on
 * its arguments, and in the diagram the percentage follows the locale passed in.
 */
#include "app/ColorHints.h"

#include "color/ColorNotations.h"
#include "color/TextHelpers.h"

#include <array>

namespace {

constexpr QStringView CrLf = u"\r\n";
constexpr std::uint8_t SnippetSize = 10;
constexpr QStringView SnippetFace = u"Verdana";

// Title is inserted as markup, without escaping, so it has to be well formed. The labels carry
// leading blanks to be equally long, which lines up the two colons in the fixed-pitch font.
QString IndicatorHint(QStringView Title, TColor Color)
{
    QString hint;
    hint.reserve(1024);
    hint += Title;
    hint += CrLf;
    hint += u"<br><p><font size=\"9\" face=\"Lucida Console\">  RGB: </font>";
    hint += ColorToHtmlRgbSnippet(Color, SnippetSize, SnippetFace);
    hint += CrLf;
    hint += u"<font size=\"9\" face=\"Lucida Console\"> HTML: </font>";
    hint += ColorToHtmlHexSnippet(Color, SnippetSize, SnippetFace);
    hint += CrLf;
    hint += u"</p><br>";
    hint += u"Left click to copy to clipboard as RGB color.";
    hint += CrLf;
    hint += u"Right click to copy to clipboard as HTML color.";
    return hint;
}

// The index is the channel number, so the order has to stay red, green, blue. Each entry leaves
// its font and bold tags open; RgbDiagramHintLine closes them.
constexpr std::array<QStringView, 3> DiagramPrefixes = {
    u"<font face=\"Lucida Console\" size=\"9\" color=\"#FF5B5B\">  Red:  <b>",
    u"<font face=\"Lucida Console\" size=\"9\" color=\"#4BB470\">Green:  <b>",
    u"<font face=\"Lucida Console\" size=\"9\" color=\"#256CBC\"> Blue:  <b>",
};

} // namespace

QString ActiveColorHint(TColor Color)
{
    return IndicatorHint(u"<b>Current color:</b>", Color);
}

QString InvertedColorHint(TColor Inverted)
{
    return IndicatorHint(u"<b>Current color</b> <u><b>INVERTED</b></u>:", Inverted);
}

float ChannelPercent(int Value)
{
    return static_cast<float>(ValueToPercent(Value, 255));
}

// Value 51 on channel 0 gives " 51", then " 20.0%" and "0x33" after the red prefix. The paddings
// of 3 and 6 fit the widest cases, "255" and "100.0%", and so keep the three lines in columns. A
// Channel outside 0 to 2 makes at() throw std::out_of_range.
QString RgbDiagramHintLine(int Channel, int Value, const QLocale &Locale)
{
    const QString percent =
        Locale.toString(static_cast<double>(ChannelPercent(Value)), 'f', 1) + QLatin1Char('%');
    QString line = DiagramPrefixes.at(static_cast<std::size_t>(Channel)).toString();
    line += PadLeft(QString::number(Value), 3, u' ');
    line += u"</b>  ";
    line += PadLeft(percent, 6, u' ');
    line += u"   0x";
    // The mask keeps the number to two digits. Only the digits are put in upper case, as the "0x"
    // is already in the line: 10 becomes 0x0A.
    line += QStringLiteral("%1").arg(Value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    line += u"</font>";
    return line;
}

QString RgbDiagramHint(TColor Color, const QLocale &Locale)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    return RgbDiagramHintLine(0, ch.R, Locale) + CrLf.toString() + RgbDiagramHintLine(1, ch.G, Locale) +
           CrLf.toString() + RgbDiagramHintLine(2, ch.B, Locale);
}

QString HslEditHint()
{
    return QStringLiteral("H, S, L\r\n0\u2013360\u00B0, 0\u2013100%, 0\u2013100%");
}

QString MoreConvertersHint()
{
    return QStringLiteral("More");
}

QString LessConvertersHint()
{
    return QStringLiteral("Less");
}

QString ChangeColorDescription()
{
    return QStringLiteral("Choose any color in the color dialog and make it the active color");
}

QString CopyColorDescription()
{
    return QStringLiteral("Copy the selected color to the clipboard as a Pascal INT number");
}

QString PasteColorDescription()
{
    return QStringLiteral("Select the color whose Pascal INT number is on the clipboard");
}

QString MoreConvertersDescription()
{
    return QStringLiteral("Show all nine converters");
}

QString LessConvertersDescription()
{
    return QStringLiteral("Show the RGB and HTML converters only");
}
