// The parsers of the colour notations and the text rewriting they share.
#include "color/ColorNotations.h"

#include "color/ColorNotations_p.h"
#include "color/ColorSpaces.h"
#include "color/RealScanner.h"
#include "color/TextHelpers.h"

#include <cstdint>

namespace {

// Folds the case of ASCII letters only, by the fixed distance of 32 between the two cases. Digits
// match only themselves, and look-alikes such as the Kelvin sign do not count as "k".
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
    // The bound keeps the inner loop inside Text. An empty What would match at once at From, so
    // SplitFields deals with an empty separator before calling.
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
    // The fields are converted from left to right and the first failure stops the work, so A or B
    // may already be set when false is returned. Callers therefore pass locals and not their
    // results.
    const qsizetype first = FindComma(Text);
    if (first < 0 || !TryStrToByte(Text.first(first), A))
        return false;
    const QStringView rest = Text.sliced(first + 1);
    const qsizetype second = FindComma(rest);
    // The third field is everything after the second comma, further commas included; whether it is
    // a valid byte is left to TryStrToByte.
    return second >= 0 && TryStrToByte(rest.first(second), B) && TryStrToByte(rest.sliced(second + 1), C);
}

// SplitStr into at most Max pieces; returns the number of pieces, Max + 1 when there are more.
int SplitFields(QStringView Text, QStringView Separator, QStringView *Pieces, int Max)
{
    int count = 0;
    // An empty separator cannot divide anything, so the whole text is one piece.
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
        // Checked before the write, so Pieces never receives more than Max entries.
        if (count == Max)
            return Max + 1;
        Pieces[count++] = Text.sliced(from, at - from);
        from = at + Separator.size();
    }
    // A separator at the very end adds no empty piece, while one in the middle does: with ",",
    // "1,2," gives two pieces and "1,,2" gives three.
    if (from < Text.size()) {
        if (count == Max)
            return Max + 1;
        Pieces[count++] = Text.sliced(from);
    }
    return count;
}

// True when the ASCII pattern What (lower case letters and digits) starts at Data[I], any letter case.
bool MatchesNoCase(const char16_t *Data, qsizetype Size, qsizetype I, QStringView What)
{
    // The length is tested first so that the comparison never reads past the end.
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
    // Comparing the first letter in both cases is a cheap filter ahead of the full match. It also
    // means What must not be empty.
    const char16_t first = What[0].unicode();
    const char16_t firstUpper = first >= u'a' && first <= u'z' ? char16_t(first - (u'a' - u'A')) : first;
    Out.clear();
    Out.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const char16_t c = data[i];
        if ((c == first || c == firstUpper) && MatchesNoCase(data, size, i, What)) {
            // The scan goes on behind the match and does not look again at what the removal joins:
            // "rrgbgb" with "rgb" leaves "rgb".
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
    // Each step turns whole groups into one blank and keeps the remainder. Five blanks become 1 +
    // 2 = 3, then 1 + 1 = 2; four end as one. A run of at least one blank never vanishes.
    const qsizetype m = K / 3 + K % 3;
    return m / 2 + m % 2;
}

} // namespace

// Turns each collapsed blank into a comma and leaves existing commas alone. "10  20" becomes
// "10,20", but "10, 20" becomes "10,,20" with an empty field in the middle.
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
        // Counts the commas the run would hold once its blanks are collapsed and replaced. Blanks
        // are collapsed per unbroken stretch, so "1, 2" counts 2 and ends as one comma, while "1 ,
        // 2" counts 3 and ends as two.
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
    // The name is removed only after blanks have become commas, so "r gb" is already "r,gb" and
    // stays. "rgb(1, 2, 3)" arrives as "rgb(1,2,3)" and leaves as "1,2,3".
    RemoveNoCaseAndDrop(ViewOf(commas), u"rgb", u"()", Out);
}

void NormalizeCmykText(QStringView Text, TNotationBuf &Out)
{
    // Blanks and "%" need a pass of their own before the name is sought: "c m y k" must first
    // close up to "cmyk" to be removed. Parentheses go afterwards, so "cm(yk" leaves "cmyk"
    // behind.
    TNotationBuf kept;
    kept.reserve(Text.size());
    for (const QChar c : Text) {
        if (c != u' ' && c != u'%')
            kept.append(c.unicode());
    }
    RemoveNoCaseAndDrop(ViewOf(kept), u"cmyk", u"()", Out);
}

void NormalizeHslText(QStringView Text, TNotationBuf &Out)
{
    // Blanks are kept here: "hsl(120, 50%, 50%)" becomes "120, 50, 50", and the blanks after the
    // commas reach the integer conversion.
    RemoveNoCaseAndDrop(Text, u"hsl", u"()%", Out);
}

void NormalizeDelphiHexText(QStringView Text, TNotationBuf &Out)
{
    // Out is emptied before Text is read, so Text must not be a view of Out.
    Out.clear();
    Out.reserve(Text.size() + 1);
    for (const QChar c : Text) {
        if (c != u' ')
            Out.append(c.unicode());
    }
    // The "$" marks the digits as hexadecimal for TryStrToInt. An empty text becomes a lone "$".
    if (Out.isEmpty() || Out.front() != u'$')
        Out.insert(Out.cbegin(), u'$');
}

// Looks at every position and not just the start, so the prefix may follow other characters.
qsizetype FindCppHexPrefix(QStringView Text)
{
    const char16_t *data = Text.utf16();
    const qsizetype size = Text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (MatchesNoCase(data, size, i, u"0x00"))
            return i;
    }
    return -1;
}

void NormalizeCppHexText(QStringView Text, TNotationBuf &Out)
{
    const qsizetype at = FindCppHexPrefix(Text);
    // Without the prefix the text is treated as plain hexadecimal digits.
    if (at < 0) {
        NormalizeDelphiHexText(Text, Out);
        return;
    }
    const char16_t *data = Text.utf16();
    const qsizetype size = Text.size();
    TNotationBuf replaced;
    // Assembled in a separate buffer because the next step clears Out. The four characters of the
    // prefix become three, "0x00563412" turning into "$00563412"; the zeros stay because they are
    // digits of the value.
    replaced.reserve(size);
    replaced.append(data, at);
    replaced.append(u"$00", 3);
    replaced.append(data + at + 4, size - at - 4);
    NormalizeDelphiHexText(ViewOf(replaced), Out);
}

bool TryRgbStrToColor(QStringView Text, TColor &Color)
{
    TNotationBuf text;
    NormalizeRgbText(Text, text);
    int r = 0, g = 0, b = 0;
    // The channels are parsed into locals and Color is assigned only after all three succeed,
    // which keeps it untouched on failure.
    if (!TryThreeByteFields(ViewOf(text), r, g, b))
        return false;
    Color = RgbToColor(r, g, b);
    return true;
}

namespace {

bool TryThreeBlankSeparatedBytes(QStringView Text, int &A, int &B, int &C)
{
    TNotationBuf text;
    NormalizeBlankSeparatedText(Text, text);
    return TryThreeByteFields(ViewOf(text), A, B, C);
}

} // namespace

bool TryRgbPercentStrToColor(QStringView Text, TColor &Color)
{
    int r = 0, g = 0, b = 0;
    // The byte conversion also lets through values from 101 to 255, so the percentage limit is
    // checked here.
    if (!TryThreeBlankSeparatedBytes(Text, r, g, b) || r > 100 || g > 100 || b > 100)
        return false;
    Color = RgbToColor(PercentToInt(r, 255), PercentToInt(g, 255), PercentToInt(b, 255));
    return true;
}

bool TryBgrStrToColor(QStringView Text, TColor &Color)
{
    int b = 0, g = 0, r = 0;
    // The fields are received in the order blue, green, red and handed on in the order RgbToColor
    // expects.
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
        // Checked before the store, as digits has room for six characters only.
        if (n == 6)
            return false;
        digits[n++] = c.unicode();
    }
    if (n == 3) {
        // Doubles each digit of the short form, working from the right so that no digit is
        // overwritten before it is read: "1AF" becomes "11AAFF".
        digits[5] = digits[4] = digits[2];
        digits[3] = digits[2] = digits[1];
        digits[1] = digits[0];
        n = 6;
    }
    if (n != 6)
        return false;
    int r = 0, g = 0, b = 0;
    const QStringView all(digits, 6);
    // Up to here the characters were only counted; whether they are hex digits is decided by these
    // conversions.
    if (!TryHexStrToByte(all.sliced(0, 2), r) || !TryHexStrToByte(all.sliced(2, 2), g) ||
        !TryHexStrToByte(all.sliced(4, 2), b))
        return false;
    Color = RgbToColor(r, g, b);
    return true;
}

bool TryDelphiHexStrToColor(QStringView Text, TColor &Color)
{
    TNotationBuf text;
    NormalizeDelphiHexText(Text, text);
    // Color is handed straight to the conversion, so leaving it untouched on failure rests on
    // TryStrToInt.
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

bool TryCmykStrToValues(QStringView Text, TCmykValues &Values, QStringView Separator)
{
    TNotationBuf text;
    NormalizeCmykText(Text, text);
    QStringView pieces[4];
    // The pieces are views into text, which must outlive them. Three fields or five fail, but a
    // single separator after the fourth field is accepted, because SplitFields adds no empty last
    // piece.
    if (SplitFields(ViewOf(text), Separator, pieces, 4) != 4)
        return false;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        // The range test is phrased as a negation so that a NaN, which fails every comparison, is
        // rejected too.
        if (!TryStrToReal(pieces[i], Separator, values[i]) || !(values[i] >= 0 && values[i] <= 100))
            return false;
    }
    // Written only when all four fields have passed; 50 becomes 0.5.
    Values = {values[0] / 100, values[1] / 100, values[2] / 100, values[3] / 100};
    return true;
}

bool TryCmykStrToColor(QStringView Text, TColor &Color, QStringView Separator)
{
    TCmykValues values;
    if (!TryCmykStrToValues(Text, values, Separator))
        return false;
    Color = CmykToColor(values);
    return true;
}

bool TryHslStrToColor(QStringView Text, TColor &Color, QStringView Separator, int HueMax, int SatMax,
                      int LumMax)
{
    // The scales serve as modulus and divisors below, so zero must be refused before any parsing.
    if (HueMax < 1 || SatMax < 1 || LumMax < 1)
        return false;
    TNotationBuf text;
    NormalizeHslText(Text, text);
    QStringView pieces[3];
    if (SplitFields(ViewOf(text), Separator, pieces, 3) != 3)
        return false;
    std::int32_t h = 0, s = 0, l = 0;
    for (const QStringView &piece : pieces) {
        // An empty field in the middle, as in "120,,50", still counts as a piece and is turned
        // down here.
        if (piece.isEmpty())
            return false;
    }
    if (!TryStrToInt(pieces[0], h) || !TryStrToInt(pieces[1], s) || !TryStrToInt(pieces[2], l))
        return false;
    // Any hue is brought onto the scale by whole turns.
    std::int64_t hue = static_cast<std::int64_t>(h) % HueMax;
    // The remainder takes the sign of the dividend, so a negative hue needs one more turn: on a
    // scale of 360, -30 becomes 330, and 360 itself becomes 0.
    if (hue < 0)
        hue += HueMax;
    // Saturation and lightness do not wrap; 150 on a scale of 100 counts as 100, which keeps the
    // fractions below within 0..1.
    s = ClampInt(s, 0, SatMax);
    l = ClampInt(l, 0, LumMax);
    Color = HslToColor(static_cast<double>(hue) / HueMax, static_cast<double>(s) / SatMax,
                       static_cast<double>(l) / LumMax);
    return true;
}

// The first matching test wins, so their order decides ambiguous texts. A leading "$" or "#"
// settles the matter whatever follows, and hex letters outrank commas and blanks.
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
    // Trimmed first because detection looks at the first character and takes any blank as a sign
    // of ctRgb.
    const QStringView text = TrimText(Text);
    if (text.isEmpty())
        return false;
    switch (DetectColorType(text)) {
    case ctDelphiHex:
        return TryDelphiHexStrToColor(text, Color);
    case ctHtml:
        return TryHtmlStrToColor(text, Color);
    case ctRgb:
        return TryRgbStrToColor(text, Color);
    case ctDelphiInt:
        return TryDelphiIntStrToColor(text, Color);
    // Covers ctUnknown; BGR, CMYK and HSL are never detected, so such texts need their own
    // parsers.
    default:
        return false;
    }
}
