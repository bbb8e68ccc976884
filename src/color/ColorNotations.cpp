/*
 * Converts colours to text and back in the Delphi, C++, HTML, RGB, BGR, CMYK and HSL notations.
 * Writing splits the colour into channels or scaled values and assembles them in a TTextBuilder or
 * in HexText. Reading RGB, BGR, CMYK, HSL and hexadecimal Delphi or C++ text takes two stages: a
 * Normalize function copies the text without its decoration into a buffer, and a stricter parser
 * checks the fields that remain. TryStrToColor chooses the reader from the look of the text. CMYK
 * reading also depends on the default locale, whose decimal point it may accept.
 */
#include "color/ColorNotations.h"

#include "color/ColorNotations_p.h"
#include "color/ColorSpaces.h"
#include "color/TextHelpers.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Output text assembled in a stack buffer (the heap only for long prefixes,
// separators or font names); one allocation for the returned QString.
template <qsizetype Capacity = 64> class TTextBuilder {
public:
    TTextBuilder() = default;
    // FData may point into the object's own FInline, so a copied pointer would refer to the buffer
    // of the other builder.
    TTextBuilder(const TTextBuilder &) = delete;
    TTextBuilder &operator=(const TTextBuilder &) = delete;

    void Append(QStringView Text)
    {
        if (Text.isEmpty())
            return; // an empty view may have no data pointer for memcpy
        Reserve(Text.size());
        std::memcpy(FData + FSize, Text.utf16(), static_cast<std::size_t>(Text.size()) * sizeof(char16_t));
        FSize += Text.size();
    }

    void Append(char16_t C)
    {
        Reserve(1);
        FData[FSize++] = C;
    }

    // Collects the digits from the last to the first and then writes them out in reverse. PadLen
    // is a minimum width, so longer numbers are not cut. The minus sign counts towards the width
    // and stands behind the padding: -5 with PadLen 4 and "0" gives "00-5".
    void AppendPadded(int Value, int PadLen, QChar PadChar)
    {
        // An int has at most ten digits and a sign, so eleven places are enough.
        char16_t digits[12];
        int n = 0;
        // Negating as unsigned also works for -2147483648, whose positive counterpart does not fit
        // in an int.
        auto magnitude = Value < 0 ? 0u - static_cast<unsigned>(Value) : static_cast<unsigned>(Value);
        // The loop body runs before the test so that 0 still yields one digit.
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

    // Writes the high four bits first, so 0x5B becomes "5B". Bits above the low eight are ignored.
    void AppendHexByte(unsigned Byte)
    {
        static constexpr char16_t Hex[] = u"0123456789ABCDEF";
        Reserve(2);
        FData[FSize++] = Hex[(Byte >> 4) & 0xF];
        FData[FSize++] = Hex[Byte & 0xF];
    }

    QString ToString() const { return QString(reinterpret_cast<const QChar *>(FData), FSize); }

private:
    // Makes room for More further characters. Every write to FData has to be preceded by this
    // call, since FData may move here.
    void Reserve(qsizetype More)
    {
        if (FSize + More <= FCapacity)
            return;
        // Doubling keeps repeated small appends cheap, and the second term covers one large
        // append: with 60 of 64 places used, 10 more give 128 places, while 100 more give 160.
        const qsizetype capacity = std::max(FCapacity * 2, FSize + More);
        auto heap = std::make_unique<char16_t[]>(static_cast<std::size_t>(capacity));
        // The copy must come before the move below, because assigning FHeap frees the earlier
        // block that FData may still point to.
        std::memcpy(heap.get(), FData, static_cast<std::size_t>(FSize) * sizeof(char16_t));
        FHeap = std::move(heap);
        FData = FHeap.get();
        FCapacity = capacity;
    }

    char16_t FInline[Capacity];
    // Points to FInline until the text outgrows it, and from then on to the block owned by FHeap.
    // Only the first FSize characters hold text.
    char16_t *FData = FInline;
    qsizetype FSize = 0;
    qsizetype FCapacity = Capacity;
    std::unique_ptr<char16_t[]> FHeap;
};

// Padding applies to each number separately: 255, 7 and 0 with PadLen 3, "0" and "," give
// "255,007,000".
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

// Upper and lower case ASCII letters lie 32 apart, so "R" (82) matches the pattern "r" (114).
// Anything but an ASCII letter has to match exactly.
bool EqualsAsciiNoCase(char16_t C, char16_t Pattern)
{
    if (C == Pattern)
        return true;
    if (Pattern >= u'a' && Pattern <= u'z')
        return C == Pattern - (u'a' - u'A');
    if (Pattern >= u'A' && Pattern <= u'Z')
        return C == Pattern + (u'a' - u'A');
    return false;
}

// Position of the first What at or after From, or -1; a plain loop beats the
// general search on texts this short.
qsizetype FindPlain(QStringView Text, QStringView What, qsizetype From)
{
    const qsizetype n = What.size();
    const char16_t *data = Text.utf16();
    const char16_t *what = What.utf16();
    // The bound keeps every comparison inside Text, and a What longer than the text gives -1
    // without a single comparison.
    for (qsizetype i = From; i + n <= Text.size(); ++i) {
        qsizetype k = 0;
        while (k < n && data[i + k] == what[k])
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

qsizetype FindComma(QStringView Text)
{
    const char16_t *data = Text.utf16();
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (data[i] == u',')
            return i;
    }
    return -1;
}

// Cuts the text at the first two commas into three fields, each through TryStrToByte.
bool TryThreeByteFields(QStringView Text, int &A, int &B, int &C)
{
    // A and B may already be written when a later field fails, so callers use the three values
    // only after true.
    const qsizetype first = FindComma(Text);
    if (first < 0 || !TryStrToByte(Text.first(first), A))
        return false;
    const QStringView rest = Text.sliced(first + 1);
    const qsizetype second = FindComma(rest);
    // The third field is everything behind the second comma, further commas included.
    return second >= 0 && TryStrToByte(rest.first(second), B) && TryStrToByte(rest.sliced(second + 1), C);
}

// SplitStr into at most Max pieces; returns the number of pieces, Max + 1 when there are more.
int SplitFields(QStringView Text, QStringView Separator, QStringView *Pieces, int Max)
{
    int count = 0;
    // An empty separator cannot cut anything, so the whole text is one piece, and an empty text
    // none.
    if (Separator.isEmpty()) {
        if (Text.isEmpty())
            return 0;
        Pieces[0] = Text;
        return 1;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = FindPlain(Text, Separator, from);
        if (at < 0)
            break;
        // Tested before the write, as Pieces has room for Max entries only.
        if (count == Max)
            return Max + 1;
        // The pieces are views into Text, so its buffer must outlive them.
        Pieces[count++] = Text.sliced(from, at - from);
        from = at + Separator.size();
    }
    // Only a non-empty rest counts, so a separator at the end adds no piece: "10,20," gives two.
    // One at the start does give an empty first piece, as in ",10".
    if (from < Text.size()) {
        if (count == Max)
            return Max + 1;
        Pieces[count++] = Text.sliced(from);
    }
    return count;
}

// Accepts ASCII digits only. QChar::isDigit would also let through digits of other scripts, which
// do not survive the cast to char in TryStrToReal.
bool IsDigit(QChar C)
{
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

// A real number: optional sign, digits with an optional decimal part (one of the
// two non-empty), optional exponent. The decimal point is "." or the default
// locale's separator unless that is FieldSeparator. The value must be finite;
// one too small for a double counts as 0.
bool TryStrToReal(QStringView Text, QStringView FieldSeparator, double &Value)
{
    // Collects the number in the plain form that std::from_chars reads, with "." as the decimal
    // point whatever the locale.
    QVarLengthArray<char, 64> ascii;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    if (i < n && (Text[i] == u'+' || Text[i] == u'-')) {
        // A plus sign is skipped and not copied, because from_chars does not accept one in front
        // of the number.
        if (Text[i] == u'-')
            ascii.append('-');
        ++i;
    }
    // These counts serve only the out-of-range case at the end, where they tell a huge value from
    // a tiny one.
    qsizetype leadingZeros = 0;
    qsizetype intDigits = 0;
    bool seenNonZero = false;
    for (; i < n && IsDigit(Text[i]); ++i) {
        ascii.append(static_cast<char>(Text[i].unicode()));
        ++intDigits;
        if (Text[i] != u'0')
            seenNonZero = true;
        else if (!seenNonZero)
            ++leadingZeros;
    }
    qsizetype fracDigits = 0;
    qsizetype fracLeadingZeros = 0;
    if (i < n && !IsDigit(Text[i]) && Text[i] != u'e' && Text[i] != u'E') {
        qsizetype pointLength = 0;
        if (Text[i] == u'.') {
            pointLength = 1;
        } else {
            // A locale point equal to the field separator is not accepted, because the same
            // character cannot both end a field and divide a number.
            const QString localePoint = QLocale().decimalPoint();
            if (!localePoint.isEmpty() && localePoint != FieldSeparator &&
                Text.sliced(i).startsWith(localePoint))
                pointLength = localePoint.size();
        }
        if (pointLength == 0)
            return false;
        i += pointLength;
        ascii.append('.');
        bool fracNonZero = false;
        for (; i < n && IsDigit(Text[i]); ++i) {
            ascii.append(static_cast<char>(Text[i].unicode()));
            ++fracDigits;
            if (Text[i] != u'0')
                fracNonZero = true;
            else if (!fracNonZero)
                ++fracLeadingZeros;
        }
    }
    // Refuses texts such as "-" and ".", while "5." and ".5" pass.
    if (intDigits == 0 && fracDigits == 0)
        return false;
    std::int64_t exponent = 0;
    if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
        ascii.append('e');
        ++i;
        bool negativeExponent = false;
        if (i < n && (Text[i] == u'+' || Text[i] == u'-')) {
            negativeExponent = Text[i] == u'-';
            ascii.append(static_cast<char>(Text[i].unicode()));
            ++i;
        }
        const qsizetype start = i;
        for (; i < n && IsDigit(Text[i]); ++i) {
            ascii.append(static_cast<char>(Text[i].unicode()));
            // Growth stops once the value has reached 1,000,000,000, so a very long exponent
            // cannot overflow. That is already far outside the range of a double.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (Text[i].unicode() - u'0');
        }
        // An "e" has to be followed by at least one digit.
        if (i == start)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or a second decimal point, makes the text invalid.
    if (i != n)
        return false;
    double v = 0;
    const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
    // from_chars reports the end of the number even when its value is out of range, so this test
    // holds for both outcomes and can come before the error code.
    if (result.ptr != ascii.constData() + ascii.size())
        return false;
    // from_chars gives the same error for too large and too small and leaves v alone. "12e400" has
    // the order 1 + 400 = 401 and fails; "0.001e-400" has -3 - 400 = -403 and becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Decimal order of the first significant digit: below zero the value underflowed to 0.
        const std::int64_t order =
            seenNonZero ? (intDigits - leadingZeros - 1) + exponent : -(fracLeadingZeros + 1) + exponent;
        if (order >= 0)
            return false;
        v = 0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(v))
        return false;
    Value = v;
    return true;
}

// True when the ASCII pattern What (lower case letters and digits) starts at Data[I], any letter case.
bool MatchesNoCase(const char16_t *Data, qsizetype Size, qsizetype I, QStringView What)
{
    // Checked first so that the loop never reads behind the end of the data.
    if (I + What.size() > Size)
        return false;
    for (qsizetype k = 0; k < What.size(); ++k) {
        if (!EqualsAsciiNoCase(Data[I + k], What[k].unicode()))
            return false;
    }
    return true;
}

// Removes every What (any case) in one left-to-right pass and drops the characters of
// Dropped from what remains. Dropped characters never belong to What, so a later
// removal pass of them is the same as dropping them here.
void RemoveNoCaseAndDrop(QStringView Text, QStringView What, QStringView Dropped, TNotationBuf &Out)
{
    const char16_t *data = Text.utf16();
    const qsizetype size = Text.size();
    // What must not be empty. Comparing its first letter here spares most positions the full
    // match.
    const char16_t first = What[0].unicode();
    const char16_t firstUpper = first >= u'a' && first <= u'z' ? char16_t(first - (u'a' - u'A')) : first;
    // Out is cleared before Text is read, so Text must not be a view of Out.
    Out.clear();
    Out.reserve(size);
    // The step is made inside the loop, since a match skips several characters. Text that closes
    // up over a removal is not looked at again: "rrgbgb" leaves "rgb".
    for (qsizetype i = 0; i < size;) {
        const char16_t c = data[i];
        if ((c == first || c == firstUpper) && MatchesNoCase(data, size, i, What)) {
            i += What.size();
            continue;
        }
        bool dropped = false;
        for (const QChar d : Dropped)
            dropped = dropped || d.unicode() == c;
        if (!dropped)
            Out.append(c);
        ++i;
    }
}

// A run of K blanks after "   " -> " " and then "  " -> " ".
qsizetype CollapsedBlankRun(qsizetype K)
{
    // The first line replaces threes, the second twos. Five blanks give 1 + 2 = 3 and then 1 + 1 =
    // 2; one to four blanks and also six end as a single one.
    const qsizetype m = K / 3 + K % 3;
    return m / 2 + m % 2;
}

} // namespace

// Turns blanks into commas so that TryThreeByteFields can split the text. "10 20 30" becomes
// "10,20,30". Commas already present are kept, so "10, 20" becomes "10,,20". Out must not be the
// buffer behind Text.
void NormalizeBlankSeparatedText(QStringView Text, TNotationBuf &Out)
{
    const char16_t *data = Text.utf16();
    const qsizetype size = Text.size();
    Out.clear();
    Out.reserve(size);
    for (qsizetype i = 0; i < size;) {
        if (data[i] != u' ') {
            Out.append(data[i++]);
            continue;
        }
        const qsizetype start = i;
        while (i < size && data[i] == u' ')
            ++i;
        for (qsizetype n = CollapsedBlankRun(i - start); n > 0; --n)
            Out.append(u',');
    }
}

// Brings the accepted ways of writing RGB to plain comma-separated fields: "rgb(10, 20, 30)" ends
// as "10,20,30".
void NormalizeRgbText(QStringView Text, TNotationBuf &Out)
{
    // Blanks and commas: every run of them ends as one comma run, whose length the
    // ",," -> "," pass then halves (rounding up).
    TNotationBuf commas;
    const char16_t *data = Text.utf16();
    const qsizetype size = Text.size();
    commas.reserve(size);
    for (qsizetype i = 0; i < size;) {
        if (data[i] != u' ' && data[i] != u',') {
            commas.append(data[i++]);
            continue;
        }
        // Counts the commas the run would have once its blanks are turned into commas. In "1, 2"
        // the comma and the blank count 2 and leave one comma; in "1 , 2" the count is 3 and two
        // are left.
        qsizetype count = 0;
        while (i < size && (data[i] == u' ' || data[i] == u',')) {
            if (data[i] == u',') {
                ++count;
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < size && data[i] == u' ')
                ++i;
            count += CollapsedBlankRun(i - start);
        }
        for (qsizetype n = count / 2 + count % 2; n > 0; --n)
            commas.append(u',');
    }
    RemoveNoCaseAndDrop(ViewOf(commas), u"rgb", u"()", Out);
}

// Blanks and percent signs go first, so the name is also found when blanks divide it. "cmyk(0%,
// 50%, 100%, 0%)" ends as "0,50,100,0".
void NormalizeCmykText(QStringView Text, TNotationBuf &Out)
{
    TNotationBuf kept;
    kept.reserve(Text.size());
    for (const QChar c : Text) {
        if (c != u' ' && c != u'%')
            kept.append(c.unicode());
    }
    RemoveNoCaseAndDrop(ViewOf(kept), u"cmyk", u"()", Out);
}

// Unlike the CMYK version this keeps blanks: "hsl(120, 50%, 25%)" becomes "120, 50, 25", and the
// blanks are left to the field parser.
void NormalizeHslText(QStringView Text, TNotationBuf &Out)
{
    RemoveNoCaseAndDrop(Text, u"hsl", u"()%", Out);
}

// Drops blanks and makes sure of a leading "$": "00FF 8040" becomes "$00FF8040". An empty text
// becomes a lone "$". The extra place in the reservation is for that sign.
void NormalizeDelphiHexText(QStringView Text, TNotationBuf &Out)
{
    Out.clear();
    Out.reserve(Text.size() + 1);
    for (const QChar c : Text) {
        if (c != u' ')
            Out.append(c.unicode());
    }
    if (Out.isEmpty() || Out.front() != u'$')
        Out.insert(Out.cbegin(), u'$');
}

// Rewrites the first "0x00", in either letter case, to the Delphi form, so "0x00FF8040" becomes
// "$00FF8040". A text without it only goes through NormalizeDelphiHexText.
void NormalizeCppHexText(QStringView Text, TNotationBuf &Out)
{
    const char16_t *data = Text.utf16();
    const qsizetype size = Text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (MatchesNoCase(data, size, i, u"0x00")) {
            TNotationBuf replaced;
            replaced.reserve(size);
            replaced.append(data, i);
            replaced.append(u"$00", 3);
            // Skips the four characters of the pattern, for which three were written.
            replaced.append(data + i + 4, size - i - 4);
            NormalizeDelphiHexText(ViewOf(replaced), Out);
            return;
        }
    }
    NormalizeDelphiHexText(Text, Out);
}

namespace {

} // namespace

QString ColorToRgbStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    return JoinThree(ch.R, ch.G, ch.B, PadLen, PadChar, Separator);
}

// Each channel is rounded to a whole per cent. The 101 possible values cannot tell 256 channel
// values apart, so reading the text back need not give the same colour.
QString ColorToRgbPercentStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TRgbChannels ch = GetRgbChannels(Color);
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
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    // The memory starts out unset, so the loops below must write exactly this many characters: the
    // prefix, the fill and two for each of the three bytes.
    QString text(Prefix.size() + Fill.size() + 6, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    for (const QChar c : Prefix)
        *out++ = c.unicode();
    for (const QChar c : Fill)
        *out++ = c.unicode();
    for (const unsigned byte : {First, Second, Third}) {
        *out++ = Hex[(byte >> 4) & 0xF];
        *out++ = Hex[byte & 0xF];
    }
    return text;
}

} // namespace

// With EmptyForNone, clNone gives a null string. Otherwise it is written from its channels like
// any other colour.
QString ColorToHtmlStr(TColor Color, QStringView Prefix, bool EmptyForNone)
{
    if (EmptyForNone && Color == clNone)
        return QString();
    const TRgbChannels ch = GetRgbChannels(Color);
    return HexText(Prefix, {}, ch.R, ch.G, ch.B);
}

// Puts the bytes in the order blue, green, red behind a fixed "00": the channels 255, 128, 0 with
// the prefix "$" give "$000080FF". Whatever Color holds in its top byte does not show in the text.
QString ColorToDelphiHexStr(TColor Color, QStringView Prefix)
{
    const TRgbChannels ch = GetRgbChannels(Color);
    return HexText(Prefix, u"00", ch.B, ch.G, ch.R);
}

// Writes the whole number behind the colour, sign and top byte included, which the hexadecimal
// form does not do.
QString ColorToDelphiIntStr(TColor Color)
{
    TTextBuilder<> out;
    out.AppendPadded(Color, 0, u'0');
    return out.ToString();
}

QString ColorToCppHexStr(TColor Color)
{
    return ColorToDelphiHexStr(Color, u"0x");
}

// The CMYK values are fractions and are multiplied by 100 to be written as whole per cent;
// TryCmykStrToColor divides by 100 again. The rounding loses precision, so the way back may give a
// slightly different colour.
QString ColorToCmykStr(TColor Color, std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const TCmykValues cmyk = RgbToCmyk(Color);
    TTextBuilder<> out;
    out.AppendPadded(RoundHalfEven(cmyk.C * 100), PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(RoundHalfEven(cmyk.M * 100), PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(RoundHalfEven(cmyk.Y * 100), PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(RoundHalfEven(cmyk.K * 100), PadLen, PadChar);
    return out.ToString();
}

// The maxima set the scale on which each value is written. A percent sign follows the padded
// number and does not count towards PadLen: 5 with PadLen 3 and "0" gives "005%". The hue gets no
// sign.
QString ColorToHslStr(TColor Color, int HueMax, int SatMax, int LumMax, bool AddPercentSigns,
                      std::uint8_t PadLen, QChar PadChar, QStringView Separator)
{
    const THslValues hsl = ColorToHsl(Color, HueMax, SatMax, LumMax);
    TTextBuilder<> out;
    out.AppendPadded(hsl.H, PadLen, PadChar);
    out.Append(Separator);
    out.AppendPadded(hsl.S, PadLen, PadChar);
    if (AddPercentSigns)
        out.Append(u'%');
    out.Append(Separator);
    out.AppendPadded(hsl.L, PadLen, PadChar);
    if (AddPercentSigns)
        out.Append(u'%');
    return out.ToString();
}

QString ColorToStrByType(TColor Color, TColorType ColorType)
{
    switch (ColorType) {
    case ctDelphiHex:
        return ColorToDelphiHexStr(Color, u"$");
    case ctDelphiInt:
        return ColorToDelphiIntStr(Color);
    case ctHtml:
        return ColorToHtmlStr(Color, u"#", true);
    case ctRgb:
        return ColorToRgbStr(Color, 3, u'0', u",");
    case ctBgr:
        return ColorToBgrStr(Color, 3, u'0', u",");
    case ctCmyk:
        return ColorToCmykStr(Color, 3, u'0', u",");
    // These two have no fixed text form here and give a null string. Naming them instead of using
    // a default lets a compiler warn about a new TColorType that was not handled.
    case ctUnknown:
    case ctHsl:
        break;
    }
    return QString();
}

namespace {

// A snippet with a font name of usual length fits on the stack.
using TSnippetBuilder = TTextBuilder<384>;

constexpr char16_t SnippetRed[] = u"#FF5B5B";
constexpr char16_t SnippetGreen[] = u"#4BB470";
constexpr char16_t SnippetBlue[] = u"#256CBC";

void AppendFontOpen(TSnippetBuilder &Out, std::uint8_t FontSize, QStringView FontName, QStringView ColorCode)
{
    Out.Append(u"<font size=\"");
    Out.AppendPadded(FontSize, 0, u'0');
    Out.Append(u"\" face=\"");
    Out.Append(FontName);
    // Each piece starts with the quote that closes the attribute before it, so the last Append
    // closes either the color or, when there is no colour code, the face.
    if (!ColorCode.isEmpty()) {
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
    // The hexadecimal form takes two digits and the decimal form three, so 7 appears as "07" or
    // "007".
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
    // The empty colour code leaves the color attribute out, so the "#" keeps the colour of the
    // surrounding text.
    AppendFontOpen(out, FontSize, FontName, {});
    out.Append(u"#</font>");
    AppendChannel(out, FontSize, FontName, SnippetRed, ch.R, true);
    out.Append(u' ');
    AppendChannel(out, FontSize, FontName, SnippetGreen, ch.G, true);
    out.Append(u' ');
    AppendChannel(out, FontSize, FontName, SnippetBlue, ch.B, true);
    return out.ToString();
}

// Color is set only after all three fields have been read.
bool TryRgbStrToColor(QStringView Text, TColor &Color)
{
    TNotationBuf text;
    NormalizeRgbText(Text, text);
    int r = 0, g = 0, b = 0;
    if (!TryThreeByteFields(ViewOf(text), r, g, b))
        return false;
    Color = RgbToColor(r, g, b);
    return true;
}

namespace {

// Returns the fields in the order of the text; the callers decide which channel each one is.
bool TryThreeBlankSeparatedBytes(QStringView Text, int &A, int &B, int &C)
{
    TNotationBuf text;
    NormalizeBlankSeparatedText(Text, text);
    return TryThreeByteFields(ViewOf(text), A, B, C);
}

} // namespace

// A field may be a valid byte and still lie above 100, so the percentages are limited here before
// PercentToInt brings them to the range up to 255.
bool TryRgbPercentStrToColor(QStringView Text, TColor &Color)
{
    int r = 0, g = 0, b = 0;
    if (!TryThreeBlankSeparatedBytes(Text, r, g, b) || r > 100 || g > 100 || b > 100)
        return false;
    Color = RgbToColor(PercentToInt(r, 255), PercentToInt(g, 255), PercentToInt(b, 255));
    return true;
}

bool TryBgrStrToColor(QStringView Text, TColor &Color)
{
    // The text starts with blue, so b is passed first and RgbToColor puts the channels back in
    // order.
    int b = 0, g = 0, r = 0;
    if (!TryThreeBlankSeparatedBytes(Text, b, g, r))
        return false;
    Color = RgbToColor(r, g, b);
    return true;
}

bool TryHtmlStrToColor(QStringView Text, TColor &Color)
{
    char16_t digits[6];
    int n = 0;
    // At most six characters survive the removal of blanks and "#"; more fail.
    for (const QChar c : Text) {
        if (c == u' ' || c == u'#')
            continue;
        if (n == 6)
            return false;
        digits[n++] = c.unicode();
    }
    if (n == 3) {
        // Doubles each digit from the back, so that none is overwritten before it has been copied:
        // "F80" becomes first the final "00", then "88", then "FF", which reads "FF8800".
        digits[5] = digits[4] = digits[2];
        digits[3] = digits[2] = digits[1];
        digits[1] = digits[0];
        n = 6;
    }
    if (n != 6)
        return false;
    int r = 0, g = 0, b = 0;
    const QStringView all(digits, 6);
    if (!TryHexStrToByte(all.sliced(0, 2), r) || !TryHexStrToByte(all.sliced(2, 2), g) ||
        !TryHexStrToByte(all.sliced(4, 2), b))
        return false;
    Color = RgbToColor(r, g, b);
    return true;
}

// Works with or without the sign, since normalising adds a missing "$": "80FF" is read as "$80FF".
bool TryDelphiHexStrToColor(QStringView Text, TColor &Color)
{
    TNotationBuf text;
    NormalizeDelphiHexText(Text, text);
    return TryStrToInt(ViewOf(text), Color);
}

bool TryDelphiIntStrToColor(QStringView Text, TColor &Color)
{
    return TryStrToInt(Text, Color);
}

bool TryCppHexStrToColor(QStringView Text, TColor &Color)
{
    TNotationBuf text;
    NormalizeCppHexText(Text, text);
    return TryStrToInt(ViewOf(text), Color);
}

// Separator must not contain a blank, a percent sign or a bracket, because NormalizeCmykText has
// removed those before the text is split.
bool TryCmykStrToColor(QStringView Text, TColor &Color, QStringView Separator)
{
    TNotationBuf text;
    NormalizeCmykText(Text, text);
    QStringView pieces[4];
    if (SplitFields(ViewOf(text), Separator, pieces, 4) != 4)
        return false;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        // In a locale with a decimal comma, "12,5;0;0;0" gives 12.5 for the first field when
        // Separator is ";". With "," the same text splits into two fields and has failed above.
        if (!TryStrToReal(pieces[i], Separator, values[i]) || !(values[i] >= 0 && values[i] <= 100))
            return false;
    }
    Color = CmykToColor({values[0] / 100, values[1] / 100, values[2] / 100, values[3] / 100});
    return true;
}

bool TryHslStrToColor(QStringView Text, TColor &Color, QStringView Separator, int HueMax, int SatMax,
                      int LumMax)
{
    // The maxima serve as divisors below and HueMax also as modulus, so zero would divide by zero.
    if (HueMax < 1 || SatMax < 1 || LumMax < 1)
        return false;
    TNotationBuf text;
    NormalizeHslText(Text, text);
    QStringView pieces[3];
    if (SplitFields(ViewOf(text), Separator, pieces, 3) != 3)
        return false;
    std::int32_t h = 0, s = 0, l = 0;
    for (const QStringView &piece : pieces) {
        if (piece.isEmpty())
            return false;
    }
    if (!TryStrToInt(pieces[0], h) || !TryStrToInt(pieces[1], s) || !TryStrToInt(pieces[2], l))
        return false;
    // Any hue is brought onto the scale by whole turns.
    std::int64_t hue = static_cast<std::int64_t>(h) % HueMax;
    // The remainder keeps the sign in C++: with HueMax 360, -30 stays -30 and is raised to 330. A
    // hue of 360 has already become 0.
    if (hue < 0)
        hue += HueMax;
    // Saturation and lightness do not wrap like the hue: 120 on a scale up to 100 counts as 100,
    // and a negative value as 0.
    s = ClampInt(s, 0, SatMax);
    l = ClampInt(l, 0, LumMax);
    Color = HslToColor(static_cast<double>(hue) / HueMax, static_cast<double>(s) / SatMax,
                       static_cast<double>(l) / LumMax);
    return true;
}

// Guesses the notation from simple signs, and the order of the tests decides. "255,128,0" is taken
// for RGB, and "808080", which has digits only, for a Delphi integer and not for HTML. BGR,
// percentages, CMYK and HSL are never returned, so such texts need their own reader.
TColorType DetectColorType(QStringView Text)
{
    if (Text.isEmpty())
        return ctUnknown;
    if (Text.front() == u'$')
        return ctDelphiHex;
    if (Text.front() == u'#')
        return ctHtml;
    if (ContainsHexLetters(Text))
        return ctHtml;
    if (Text.contains(u',') || Text.contains(u' '))
        return ctRgb;
    if (IsIntegerStr(Text, true))
        return ctDelphiInt;
    return ctUnknown;
}

bool TryStrToColor(QStringView Text, TColor &Color)
{
    const QStringView text = TrimText(Text);
    if (text.isEmpty())
        return false;
    // One reader is chosen and its answer is final: if it fails, no other notation is tried.
    switch (DetectColorType(text)) {
    case ctDelphiHex:
        return TryDelphiHexStrToColor(text, Color);
    case ctHtml:
        return TryHtmlStrToColor(text, Color);
    case ctRgb:
        return TryRgbStrToColor(text, Color);
    case ctDelphiInt:
        return TryDelphiIntStrToColor(text, Color);
    default:
        return false;
    }
}
