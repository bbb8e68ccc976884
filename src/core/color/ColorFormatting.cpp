// The formatters of the colour notations and the HTML snippets of the hints.
#include "color/ColorNotations.h"

#include "color/ColorSpaces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Output text assembled in a stack buffer (the heap only for long prefixes,
// separators or font names); one allocation for the returned QString.
template <qsizetype Capacity = 64> class TTextBuilder {
public:
    TTextBuilder() = default;
    // Copying is ruled out because FData may point into the object's own FInline; a memberwise
    // copy would keep pointing at the other builder's buffer.
    TTextBuilder(const TTextBuilder &) = delete;
    TTextBuilder &operator=(const TTextBuilder &) = delete;

    void Append(QStringView Text)
    {
        if (Text.isEmpty())
            return; // an empty view may have no data pointer for memcpy
        // Space is reserved before FData is used, since growing can move the text to another
        // block.
        Reserve(Text.size());
        std::memcpy(FData + FSize, Text.utf16(), static_cast<std::size_t>(Text.size()) * sizeof(char16_t));
        FSize += Text.size();
    }

    void Append(char16_t C)
    {
        Reserve(1);
        FData[FSize++] = C;
    }

    // Builds the digits from the lowest up, then writes them in reverse after the padding. PadLen
    // is a minimum width that counts the minus sign and never cuts: with PadLen 3 and "0", 7 gives
    // "007", 1234 stays "1234" and -5 gives "0-5".
    void AppendPadded(int Value, int PadLen, QChar PadChar)
    {
        // A 32-bit value needs at most ten digits and a sign, so twelve places suffice.
        char16_t digits[12];
        int n = 0;
        // The negation is done in unsigned arithmetic because the lowest int has no positive
        // counterpart; -2147483648 gives the magnitude 2147483648 without overflow.
        auto magnitude = Value < 0 ? 0u - static_cast<unsigned>(Value) : static_cast<unsigned>(Value);
        // The body runs at least once, so zero still yields the digit "0".
        do {
            digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (Value < 0)
            digits[n++] = u'-';
        const int pad = PadLen > n ? PadLen - n : 0;
        Reserve(pad + n);
        for (int i = 0; i < pad; ++i)
            FData[FSize++] = PadChar.unicode();
        while (n > 0)
            FData[FSize++] = digits[--n];
    }

    // Writes exactly two upper-case digits, high half first, and ignores bits above the low eight:
    // 10 becomes "0A".
    void AppendHexByte(unsigned Byte)
    {
        static constexpr char16_t hex[] = u"0123456789ABCDEF";
        Reserve(2);
        FData[FSize++] = hex[(Byte >> 4) & 0xF];
        FData[FSize++] = hex[Byte & 0xF];
    }

    // Copies the first FSize characters into the QString. The buffer carries no terminator, so the
    // length has to be passed.
    QString ToString() const { return QString(reinterpret_cast<const QChar *>(FData), FSize); }

private:
    // Makes room for More further characters. Capacity at least doubles, so repeated small appends
    // seldom reallocate: a full buffer of 64 asked for 10 more grows to 128, and asked for 100
    // more to 164.
    void Reserve(qsizetype More)
    {
        if (FSize + More <= FCapacity)
            return;
        const qsizetype capacity = std::max(FCapacity * 2, FSize + More);
        auto heap = std::make_unique<char16_t[]>(static_cast<std::size_t>(capacity));
        // The text must be copied before FHeap takes the new block, because FData may still point
        // into the old block, which that assignment frees.
        std::memcpy(heap.get(), FData, static_cast<std::size_t>(FSize) * sizeof(char16_t));
        FHeap = std::move(heap);
        FData = FHeap.get();
        FCapacity = capacity;
    }

    // Left uninitialised; only the first FSize characters at FData hold text.
    char16_t FInline[Capacity];
    // The current buffer: FInline until the first growth, the block owned by FHeap afterwards.
    char16_t *FData = FInline;
    qsizetype FSize = 0;
    qsizetype FCapacity = Capacity;
    std::unique_ptr<char16_t[]> FHeap;
};

// Shared by the RGB, percentage and BGR formatters, which differ only in the values and the order
// they pass. An empty separator simply runs the numbers together.
QString JoinThree(int A, int B, int C, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    TTextBuilder<> out;
    out.AppendPadded(A, PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(B, PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(C, PadLen, PadChar);
    return out.ToString();
}

} // namespace

QString ColorToRgbStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    return JoinThree(ch.R, ch.G, ch.B, PadLen, PadChar, Separator);
}

QString ColorToRgbPercentStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    // Each channel is rounded on its own to a whole percentage before it is padded.
    return JoinThree(RoundHalfEven(ValueToPercent(ch.R, 255)), RoundHalfEven(ValueToPercent(ch.G, 255)),
                     RoundHalfEven(ValueToPercent(ch.B, 255)), PadLen, PadChar, Separator);
}

QString ColorToBgrStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    return JoinThree(ch.B, ch.G, ch.R, PadLen, PadChar, Separator);
}

namespace {

// Prefix, then Fill, then the three bytes as hex pairs, written straight into the result.
QString HexText(QStringView Prefix, QStringView Fill, unsigned First, unsigned Second, unsigned Third)
{
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    // The string is allocated at its exact final length, six being two digits for each of three
    // bytes. Its contents start uninitialised, so the loops below must write every position.
    QString text(Prefix.size() + Fill.size() + 6, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    for (const QChar c : Prefix)
        *out++ = c.unicode();
    for (const QChar c : Fill)
        *out++ = c.unicode();
    for (const unsigned byte : {First, Second, Third}) {
        *out++ = hex[(byte >> 4) & 0xF];
        *out++ = hex[byte & 0xF];
    }
    return text;
}

} // namespace

QString ColorToHtmlStr(TColor Color, QStringView Prefix, bool EmptyForNone)
{
    // This has to come before the channels are read: from there on clNone would be written as six
    // digits like any other colour.
    if (EmptyForNone && Color == clNone)
        return QString();
    const TRgbChannels ch = GetRgbChannels(Color);
    return HexText(Prefix, {}, ch.R, ch.G, ch.B);
}

QString ColorToDelphiHexStr(TColor Color, QStringView Prefix)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    // Blue goes first because the notation spells out the colour's numeric value, in which red is
    // the lowest byte. With the prefix "$", red 0x12, green 0x34 and blue 0x56 give "$00563412".
    return HexText(Prefix, u"00", ch.B, ch.G, ch.R);
}

QString ColorToDelphiIntStr(TColor Color)
{
    TTextBuilder<> out;
    // The whole value is written without splitting it into channels, so a colour with the top bit
    // set comes out negative.
    out.AppendPadded(Color, 0, u'0');
    return out.ToString();
}

QString ColorToCppHexStr(TColor Color)
{
    return ColorToDelphiHexStr(Color, u"0x");
}

QString ColorToCmykStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TCmykValues cmyk = RgbToCmyk(Color);
    TTextBuilder<> out;
    // The components are fractions, scaled to 0..100 here; 0.5 becomes 50.
    out.AppendPadded(RoundHalfEven(cmyk.C * 100), PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(RoundHalfEven(cmyk.M * 100), PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(RoundHalfEven(cmyk.Y * 100), PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(RoundHalfEven(cmyk.K * 100), PadLen, PadChar);
    return out.ToString();
}

QString ColorToHslStr(TColor Color, int HueMax, int SatMax, int LumMax, bool AddPercentSigns,
                      std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const THslValues hsl = ColorToHsl(Color, HueMax, SatMax, LumMax);
    TTextBuilder<> out;
    out.AppendPadded(hsl.H, PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(hsl.S, PadLen, PadChar);
    // The sign follows the padded number and does not count towards PadLen: 50 with PadLen 3 and
    // "0" gives "050%".
    if (AddPercentSigns)
        out.Append(u'%');
    out.Append(Separator);
    out.AppendPadded(hsl.L, PadLen, PadChar);
    if (AddPercentSigns)
        out.Append(u'%');
    return out.ToString();
}

// Fixes prefix, padding and separator for each notation. Red 255, green 0, blue 7 gives
// "255,000,007" as ctRgb and "007,000,255" as ctBgr.
QString ColorToStrByType(TColor Color, TColorType ColorType)
{
    switch (ColorType) {
    case ctDelphiHex:
        return ColorToDelphiHexStr(Color, u"$");
    case ctDelphiInt:
        return ColorToDelphiIntStr(Color);
    case ctHtml:
        // The only case here that singles out clNone, which gives an empty text.
        return ColorToHtmlStr(Color, u"#", true);
    case ctRgb:
        return ColorToRgbStr(Color, 3, u'0', u",");
    case ctBgr:
        return ColorToBgrStr(Color, 3, u'0', u",");
    case ctCmyk:
        return ColorToCmykStr(Color, 3, u'0', u",");
    // Both are listed rather than left to a default, and both end in the empty string below.
    case ctUnknown:
    case ctHsl:
        break;
    }
    return QString();
}

namespace {

// A snippet with a font name of usual length fits on the stack.
using TSnippetBuilder = TTextBuilder<384>;

// The tints mark which channel a number belongs to; they stay the same whatever the channel's
// value.
constexpr char16_t SnippetRed[] = u"#FF5B5B";
constexpr char16_t SnippetGreen[] = u"#4BB470";
constexpr char16_t SnippetBlue[] = u"#256CBC";

// Writes the opening tag only; the caller has to append the closing one. An empty ColorCode leaves
// the colour attribute out.
void AppendFontOpen(TSnippetBuilder &Out, std::uint8_t FontSize, QStringView FontName, QStringView ColorCode)
{
    Out.Append(u"<font size=\"");
    Out.AppendPadded(FontSize, 0, u'0');
    Out.Append(u"\" face=\"");
    Out.Append(FontName);
    if (!ColorCode.isEmpty()) {
        // The leading quote closes the face attribute; without a colour the final append closes it
        // instead.
        Out.Append(u"\" color=\"");
        Out.Append(ColorCode);
    }
    Out.Append(u"\">");
}

// A font element of the given colour holding a bold channel value.
void AppendChannel(TSnippetBuilder &Out, std::uint8_t FontSize, QStringView FontName, QStringView ColorCode,
                   unsigned Channel, bool Hex)
{
    AppendFontOpen(Out, FontSize, FontName, ColorCode);
    Out.Append(u"<b>");
    // Hex values always take two digits, decimals at least three, so 7 reads "07" or "007".
    if (Hex)
        Out.AppendHexByte(Channel);
    else
        Out.AppendPadded(static_cast<int>(Channel), 3, u'0');
    Out.Append(u"</b></font>");
}

} // namespace

QString ColorToHtmlRgbSnippet(TColor Color, std::uint8_t FontSize, QStringView FontName)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    TSnippetBuilder out;
    AppendChannel(out, FontSize, FontName, SnippetRed, ch.R, false);
    out.Append(u", ");
    AppendChannel(out, FontSize, FontName, SnippetGreen, ch.G, false);
    out.Append(u", ");
    AppendChannel(out, FontSize, FontName, SnippetBlue, ch.B, false);
    return out.ToString();
}

QString ColorToHtmlHexSnippet(TColor Color, std::uint8_t FontSize, QStringView FontName)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    TSnippetBuilder out;
    // The "#" gets its own element without a colour or bold type, closed at once so that the
    // channel elements follow it rather than nest in it.
    AppendFontOpen(out, FontSize, FontName, {});
    out.Append(u"#</font>");
    AppendChannel(out, FontSize, FontName, SnippetRed, ch.R, true);
    out.Append(u' ');
    AppendChannel(out, FontSize, FontName, SnippetGreen, ch.G, true);
    out.Append(u' ');
    AppendChannel(out, FontSize, FontName, SnippetBlue, ch.B, true);
    return out.ToString();
}
