/*
 * Recognises CSS colour texts and reduces them to a plain RGB colour. The main entry trims the
 * text and sends it to the hex parser if it starts with "#", otherwise to the name lookup and then
 * to the rgb/hsl function parser; whatever these reject is offered to the parser for the modern
 * notations. Function arguments pass through the shared tokenizer and argument splitter before any
 * channel arithmetic. Each parser writes its output only after the whole text has been accepted,
 * so a rejected text leaves the caller's colour alone.
 */
#include "color/CssColor.h"

#include "color/ColorNotations.h"
#include "color/CssTokens.h"
#include "color/ModernNotations.h"
#include "color/TextHelpers.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using namespace Css;

// The shifted values are passed on unmasked: 0xF0F8FF yields 0xF0, 0xF0F8 and 0xF0F8FF. The table
// therefore depends on RgbToColor using just the low byte of each argument.
constexpr TColor Hex(std::uint32_t RRGGBB)
{
    return RgbToColor(static_cast<int>(RRGGBB >> 16), static_cast<int>(RRGGBB >> 8),
                      static_cast<int>(RRGGBB));
}

// Names must be lower case and in ascending order, because TryNamedColor lowers its input and
// searches by halving. Spelling variants such as "gray" and "grey" are separate rows with the same
// value.
constexpr std::array<TCssNamedColor, 148> NamedTable = {{
    {u"aliceblue", Hex(0xF0F8FF)},
    {u"antiquewhite", Hex(0xFAEBD7)},
    {u"aqua", Hex(0x00FFFF)},
    {u"aquamarine", Hex(0x7FFFD4)},
    {u"azure", Hex(0xF0FFFF)},
    {u"beige", Hex(0xF5F5DC)},
    {u"bisque", Hex(0xFFE4C4)},
    {u"black", Hex(0x000000)},
    {u"blanchedalmond", Hex(0xFFEBCD)},
    {u"blue", Hex(0x0000FF)},
    {u"blueviolet", Hex(0x8A2BE2)},
    {u"brown", Hex(0xA52A2A)},
    {u"burlywood", Hex(0xDEB887)},
    {u"cadetblue", Hex(0x5F9EA0)},
    {u"chartreuse", Hex(0x7FFF00)},
    {u"chocolate", Hex(0xD2691E)},
    {u"coral", Hex(0xFF7F50)},
    {u"cornflowerblue", Hex(0x6495ED)},
    {u"cornsilk", Hex(0xFFF8DC)},
    {u"crimson", Hex(0xDC143C)},
    {u"cyan", Hex(0x00FFFF)},
    {u"darkblue", Hex(0x00008B)},
    {u"darkcyan", Hex(0x008B8B)},
    {u"darkgoldenrod", Hex(0xB8860B)},
    {u"darkgray", Hex(0xA9A9A9)},
    {u"darkgreen", Hex(0x006400)},
    {u"darkgrey", Hex(0xA9A9A9)},
    {u"darkkhaki", Hex(0xBDB76B)},
    {u"darkmagenta", Hex(0x8B008B)},
    {u"darkolivegreen", Hex(0x556B2F)},
    {u"darkorange", Hex(0xFF8C00)},
    {u"darkorchid", Hex(0x9932CC)},
    {u"darkred", Hex(0x8B0000)},
    {u"darksalmon", Hex(0xE9967A)},
    {u"darkseagreen", Hex(0x8FBC8F)},
    {u"darkslateblue", Hex(0x483D8B)},
    {u"darkslategray", Hex(0x2F4F4F)},
    {u"darkslategrey", Hex(0x2F4F4F)},
    {u"darkturquoise", Hex(0x00CED1)},
    {u"darkviolet", Hex(0x9400D3)},
    {u"deeppink", Hex(0xFF1493)},
    {u"deepskyblue", Hex(0x00BFFF)},
    {u"dimgray", Hex(0x696969)},
    {u"dimgrey", Hex(0x696969)},
    {u"dodgerblue", Hex(0x1E90FF)},
    {u"firebrick", Hex(0xB22222)},
    {u"floralwhite", Hex(0xFFFAF0)},
    {u"forestgreen", Hex(0x228B22)},
    {u"fuchsia", Hex(0xFF00FF)},
    {u"gainsboro", Hex(0xDCDCDC)},
    {u"ghostwhite", Hex(0xF8F8FF)},
    {u"gold", Hex(0xFFD700)},
    {u"goldenrod", Hex(0xDAA520)},
    {u"gray", Hex(0x808080)},
    {u"green", Hex(0x008000)},
    {u"greenyellow", Hex(0xADFF2F)},
    {u"grey", Hex(0x808080)},
    {u"honeydew", Hex(0xF0FFF0)},
    {u"hotpink", Hex(0xFF69B4)},
    {u"indianred", Hex(0xCD5C5C)},
    {u"indigo", Hex(0x4B0082)},
    {u"ivory", Hex(0xFFFFF0)},
    {u"khaki", Hex(0xF0E68C)},
    {u"lavender", Hex(0xE6E6FA)},
    {u"lavenderblush", Hex(0xFFF0F5)},
    {u"lawngreen", Hex(0x7CFC00)},
    {u"lemonchiffon", Hex(0xFFFACD)},
    {u"lightblue", Hex(0xADD8E6)},
    {u"lightcoral", Hex(0xF08080)},
    {u"lightcyan", Hex(0xE0FFFF)},
    {u"lightgoldenrodyellow", Hex(0xFAFAD2)},
    {u"lightgray", Hex(0xD3D3D3)},
    {u"lightgreen", Hex(0x90EE90)},
    {u"lightgrey", Hex(0xD3D3D3)},
    {u"lightpink", Hex(0xFFB6C1)},
    {u"lightsalmon", Hex(0xFFA07A)},
    {u"lightseagreen", Hex(0x20B2AA)},
    {u"lightskyblue", Hex(0x87CEFA)},
    {u"lightslategray", Hex(0x778899)},
    {u"lightslategrey", Hex(0x778899)},
    {u"lightsteelblue", Hex(0xB0C4DE)},
    {u"lightyellow", Hex(0xFFFFE0)},
    {u"lime", Hex(0x00FF00)},
    {u"limegreen", Hex(0x32CD32)},
    {u"linen", Hex(0xFAF0E6)},
    {u"magenta", Hex(0xFF00FF)},
    {u"maroon", Hex(0x800000)},
    {u"mediumaquamarine", Hex(0x66CDAA)},
    {u"mediumblue", Hex(0x0000CD)},
    {u"mediumorchid", Hex(0xBA55D3)},
    {u"mediumpurple", Hex(0x9370DB)},
    {u"mediumseagreen", Hex(0x3CB371)},
    {u"mediumslateblue", Hex(0x7B68EE)},
    {u"mediumspringgreen", Hex(0x00FA9A)},
    {u"mediumturquoise", Hex(0x48D1CC)},
    {u"mediumvioletred", Hex(0xC71585)},
    {u"midnightblue", Hex(0x191970)},
    {u"mintcream", Hex(0xF5FFFA)},
    {u"mistyrose", Hex(0xFFE4E1)},
    {u"moccasin", Hex(0xFFE4B5)},
    {u"navajowhite", Hex(0xFFDEAD)},
    {u"navy", Hex(0x000080)},
    {u"oldlace", Hex(0xFDF5E6)},
    {u"olive", Hex(0x808000)},
    {u"olivedrab", Hex(0x6B8E23)},
    {u"orange", Hex(0xFFA500)},
    {u"orangered", Hex(0xFF4500)},
    {u"orchid", Hex(0xDA70D6)},
    {u"palegoldenrod", Hex(0xEEE8AA)},
    {u"palegreen", Hex(0x98FB98)},
    {u"paleturquoise", Hex(0xAFEEEE)},
    {u"palevioletred", Hex(0xDB7093)},
    {u"papayawhip", Hex(0xFFEFD5)},
    {u"peachpuff", Hex(0xFFDAB9)},
    {u"peru", Hex(0xCD853F)},
    {u"pink", Hex(0xFFC0CB)},
    {u"plum", Hex(0xDDA0DD)},
    {u"powderblue", Hex(0xB0E0E6)},
    {u"purple", Hex(0x800080)},
    {u"rebeccapurple", Hex(0x663399)},
    {u"red", Hex(0xFF0000)},
    {u"rosybrown", Hex(0xBC8F8F)},
    {u"royalblue", Hex(0x4169E1)},
    {u"saddlebrown", Hex(0x8B4513)},
    {u"salmon", Hex(0xFA8072)},
    {u"sandybrown", Hex(0xF4A460)},
    {u"seagreen", Hex(0x2E8B57)},
    {u"seashell", Hex(0xFFF5EE)},
    {u"sienna", Hex(0xA0522D)},
    {u"silver", Hex(0xC0C0C0)},
    {u"skyblue", Hex(0x87CEEB)},
    {u"slateblue", Hex(0x6A5ACD)},
    {u"slategray", Hex(0x708090)},
    {u"slategrey", Hex(0x708090)},
    {u"snow", Hex(0xFFFAFA)},
    {u"springgreen", Hex(0x00FF7F)},
    {u"steelblue", Hex(0x4682B4)},
    {u"tan", Hex(0xD2B48C)},
    {u"teal", Hex(0x008080)},
    {u"thistle", Hex(0xD8BFD8)},
    {u"tomato", Hex(0xFF6347)},
    {u"turquoise", Hex(0x40E0D0)},
    {u"violet", Hex(0xEE82EE)},
    {u"wheat", Hex(0xF5DEB3)},
    {u"white", Hex(0xFFFFFF)},
    {u"whitesmoke", Hex(0xF5F5F5)},
    {u"yellow", Hex(0xFFFF00)},
    {u"yellowgreen", Hex(0x9ACD32)},
}};
// Turns a misplaced row into a compile error; without it the binary search would silently miss
// some names.
static_assert(std::ranges::is_sorted(NamedTable, {}, &TCssNamedColor::Name));

// Both the length limit and the buffer size in TryNamedColor. A longer name added to the table
// could not be found until this is raised.
constexpr qsizetype LongestName = 20; // "lightgoldenrodyellow"

// Returns 0..15, or -1 for anything that is not a hex digit; "c" and "C" both give 12.
int HexDigit(char16_t C)
{
    if (IsDigit(C))
        return C - u'0';
    const char16_t c = LowerAscii(C);
    return c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
}

// Lowers the text into a fixed buffer on the stack and looks it up there. The length test comes
// first because it keeps the copy within that buffer.
bool TryNamedColor(QStringView Text, TColor &Color)
{
    if (Text.isEmpty() || Text.size() > LongestName)
        return false;
    std::array<char16_t, LongestName> lower{};
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i].unicode();
        // No table name has anything but letters, so a text like "rgb(1 2 3)" drops out here at
        // its bracket and is left to the function parser.
        if (!IsAsciiLetter(c))
            return false;
        lower[static_cast<std::size_t>(i)] = LowerAscii(c);
    }
    const std::u16string_view key(lower.data(), static_cast<std::size_t>(Text.size()));
    const auto it = std::ranges::lower_bound(NamedTable, key, {}, &TCssNamedColor::Name);
    // lower_bound gives the first name not less than the key, which need not be a match: "grape"
    // lands on "gray", and "zzz" on the end of the table.
    if (it == NamedTable.end() || it->Name != key)
        return false;
    Color = it->Color;
    return true;
}

// #rgb, #rgba, #rrggbb and #rrggbbaa; Text starts after the "#".
bool TryHexColor(QStringView Digits, TColor &Color)
{
    const qsizetype n = Digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return false;
    std::array<int, 8> d{};
    for (qsizetype i = 0; i < n; ++i) {
        // All digits are checked, including those for alpha, so "ff0000zz" is rejected although
        // its last two digits do not affect the colour.
        d[static_cast<std::size_t>(i)] = HexDigit(Digits[i].unicode());
        if (d[static_cast<std::size_t>(i)] < 0)
            return false;
    }
    // A short digit stands for itself doubled, and multiplying by 17 does that: 8 becomes 136,
    // which is 0x88, and f becomes 255. The alpha digits, d[3] here or d[6] and d[7] in the long
    // form, are not used.
    if (n <= 4)
        Color = RgbToColor(d[0] * 17, d[1] * 17, d[2] * 17);
    else
        Color = RgbToColor(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
    return true;
}

int RoundChannel(double Value)
{
    // Clamping comes before the rounding, so 300 gives 255 and -3 gives 0. Halves go up: 127.5
    // becomes 128.
    return static_cast<int>(std::floor(std::clamp(Value, 0.0, 255.0) + 0.5));
}

// Reads the first three values without checking Count, so it must be given arguments that
// SplitArguments has accepted. Numbers are taken on the 0..255 scale and percentages are stretched
// to it: 50% is 127.5 and rounds to 128. A "none" channel counts as 0.
bool TryRgbFunction(const TArguments &Args, TColor &Color)
{
    std::array<int, 3> channel{};
    for (std::size_t i = 0; i < 3; ++i) {
        const TToken &t = *Args.Values[i];
        // The comma syntax takes three numbers or three percentages, not a mix.
        if (Args.Legacy && t.Kind != Args.Values[0]->Kind)
            return false;
        if (t.Kind == TTokenKind::Number)
            channel[i] = RoundChannel(t.Value);
        else if (t.Kind == TTokenKind::Percentage)
            channel[i] = RoundChannel(t.Value * 255 / 100);
        else if (t.Kind == TTokenKind::None)
            channel[i] = 0;
        else
            return false;
    }
    // The fourth value can make the text invalid but does not enter the colour. A null pointer is
    // passed when there is no fourth value.
    if (!IsAlpha(Args.Count == 4 ? Args.Values[3] : nullptr))
        return false;
    Color = RgbToColor(channel[0], channel[1], channel[2]);
    return true;
}

// Saturation or lightness in percent: the comma syntax takes percentages only,
// the space syntax numbers as well.
bool TryHslPercent(const TToken &Token, bool Legacy, double &Percent)
{
    // Out-of-range values are pulled in, not refused, so 120% acts as 100%. This also keeps the
    // HSL formula within its range.
    if (Token.Kind == TTokenKind::Percentage || (!Legacy && Token.Kind == TTokenKind::Number))
        Percent = std::clamp(Token.Value, 0.0, 100.0);
    else if (Token.Kind == TTokenKind::None)
        Percent = 0;
    else
        return false;
    return true;
}

// Like TryRgbFunction, expects at least three values. All parts are validated before the
// arithmetic starts, and Color is set last.
bool TryHslFunction(const TArguments &Args, TColor &Color)
{
    double hue = 0;
    double sat = 0;
    double light = 0;
    if (!TryHue(*Args.Values[0], hue) || !TryHslPercent(*Args.Values[1], Args.Legacy, sat) ||
        !TryHslPercent(*Args.Values[2], Args.Legacy, light))
        return false;
    if (!IsAlpha(Args.Count == 4 ? Args.Values[3] : nullptr))
        return false;
    // fmod keeps the sign of its operand, so -30 stays -30 and needs the added turn to become 330,
    // while 750 becomes 30. A negative hue would give the formula below a negative k.
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360;
    sat /= 100;
    light /= 100;
    // The greatest distance a channel can lie from the lightness. Taking the smaller of light and
    // 1 - light keeps the results within 0..1.
    const double a = sat * std::min(light, 1 - light);
    // Computes one channel; the offsets 0, 8 and 4 select red, green and blue on a hue circle of
    // 12 steps. For hue 120, full saturation and half lightness, a is 0.5 and k is 4, 0 and 8,
    // giving 0, 1 and 0, which is pure green.
    const auto f = [&](double N) {
        const double k = std::fmod(N + hue / 30, 12.0);
        return light - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    Color = RgbToColor(RoundChannel(f(0) * 255), RoundChannel(f(8) * 255), RoundChannel(f(4) * 255));
    return true;
}

bool TryColorFunction(QStringView Text, TColor &Color)
{
    const qsizetype open = Text.indexOf(u'(');
    // Rejects a text with no bracket (-1) as well as one with nothing in front of it (0). The
    // closing bracket must be the last character.
    if (open <= 0 || !Text.endsWith(u')'))
        return false;
    const QStringView name = Text.first(open);
    // The forms with and without the final "a" are equivalent here: whether an alpha is present
    // depends on the argument count, not on the name.
    const bool rgb = EqualsKeyword(name, u"rgb") || EqualsKeyword(name, u"rgba");
    const bool hsl = EqualsKeyword(name, u"hsl") || EqualsKeyword(name, u"hsla");
    if (!rgb && !hsl)
        return false;
    TTokens tokens;
    TArguments args;
    // Cuts out what lies between the brackets: for "rgb(1 2 3)", size 10 with the bracket at 3,
    // that is five characters from index 4.
    if (!Tokenize(Text.sliced(open + 1, Text.size() - open - 2), tokens) || !SplitArguments(tokens, args))
        return false;
    return rgb ? TryRgbFunction(args, Color) : TryHslFunction(args, Color);
}

} // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const TCssNamedColor> CssNamedColors()
{
    return NamedTable;
}

bool TryCssStrToColor(QStringView Text, TColor &Color)
{
    const QStringView text = TrimText(Text);
    if (text.isEmpty())
        return false;
    TColor color = 0;
    // A text starting with "#" is tried as hex only, not as a name or function. A lone "#" leaves
    // no digits and fails the length test.
    bool ok = text.front() == u'#' ? TryHexColor(text.sliced(1), color)
                                   : TryNamedColor(text, color) || TryColorFunction(text, color);
    TParsedColor modern;
    // Runs only after the older forms have failed, so it cannot change the result of a text they
    // accept.
    if (!ok && TryParseModernColor(text, modern)) {
        color = modern.Color;
        ok = true;
    }
    if (ok)
        Color = color;
    return ok;
}

bool TryStrToColorOrCss(QStringView Text, TColor &Color)
{
    // The order matters for a text both parsers accept: the first one decides, so swapping them
    // could change the colour such a text yields.
    return TryStrToColor(Text, Color) || TryCssStrToColor(Text, Color);
}
