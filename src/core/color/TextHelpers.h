#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

// Text helpers shared by the colour notations, the palette readers and the INI
// file. A blank is U+0020 only.

/// True for the characters trimming removes: every code up to U+0020.
constexpr bool IsTrimmedAway(char32_t C)
{
    return C <= 0x20;
}

namespace TextHelpersDetail {

inline char32_t CodeOf(QChar C)
{
    return C.unicode();
}
inline char32_t CodeOf(char C)
{
    return static_cast<unsigned char>(C);
}

template <typename View> Q_ALWAYS_INLINE View Trimmed(View Text)
{
    qsizetype begin = 0;
    qsizetype end = Text.size();
    while (begin < end && IsTrimmedAway(CodeOf(Text[begin])))
        ++begin;
    while (end > begin && IsTrimmedAway(CodeOf(Text[end - 1])))
        --end;
    return Text.sliced(begin, end - begin);
}

} // namespace TextHelpersDetail

// Inline: the INI reader trims every key and value it reads.

/// Removes every character with a code up to U+0020 from both ends.
inline QStringView TrimText(QStringView Text)
{
    return TextHelpersDetail::Trimmed(Text);
}

/// The same trimming on UTF-8 bytes (no byte of a longer sequence is below 0x80).
inline QByteArrayView TrimText(QByteArrayView Utf8)
{
    return TextHelpersDetail::Trimmed(Utf8);
}

/// The value of a hexadecimal digit (0-9, A-F, a-f), -1 for any other character.
constexpr int HexDigitValue(char16_t C)
{
    if (C >= u'0' && C <= u'9')
        return C - u'0';
    if (C >= u'A' && C <= u'F')
        return C - u'A' + 10;
    if (C >= u'a' && C <= u'f')
        return C - u'a' + 10;
    return -1;
}

/// Text with Len - length copies of Ch in front when it is shorter than Len; never cut.
QString PadLeft(const QString &Text, int Len, QChar Ch);

/// The pieces between the occurrences of Separator; a last piece only when it is not empty.
/// An empty Separator gives the whole text as one piece (none when the text is empty).
QList<QStringView> SplitStr(QStringView Text, QStringView Separator);

/// Where the integer texts of the callers differ: the notations take "$", "x", "X", "0x" and
/// "0X" before hexadecimal digits and U+0020 as the only leading blank; the INI file takes
/// "$" only, and TAB as a blank too.
struct TIntegerSyntax {
    bool OnlyDollarHex = false;
    bool TabIsBlank = false;
};

inline constexpr TIntegerSyntax NotationIntegers{};
inline constexpr TIntegerSyntax IniIntegers{true, true};

/// The integer conversion: leading blanks, an optional sign, then decimal digits in the
/// 32-bit range or hexadecimal digits after a prefix of Syntax (at most 8 significant,
/// two's complement); nothing may follow.
bool TryStrToInt(QStringView Text, std::int32_t &Value, TIntegerSyntax Syntax);

/// The integer conversion with 64-bit width (at most 16 significant hexadecimal digits).
bool TryStrToInt64(QStringView Text, std::int64_t &Value, TIntegerSyntax Syntax);

/// TryStrToInt with the notations' syntax.
bool TryStrToInt(QStringView Text, std::int32_t &Value);

/// TryStrToInt64 with the notations' syntax.
bool TryStrToInt64(QStringView Text, std::int64_t &Value);

/// True and Value set when the integer conversion succeeds and gives 0..255.
bool TryStrToByte(QStringView Text, int &Value);

/// True and Value set when the text, with "$" put in front unless it begins with one,
/// passes the 64-bit integer conversion and gives 0..255.
bool TryHexStrToByte(QStringView Text, int &Value);

/// True when the text contains one of the letters A-F in either case.
bool ContainsHexLetters(QStringView Text);

/// True when the text (without blanks, if IgnoreBlanks) is an optional "+" and then only
/// digits and "-", with at most one "-" and that one first; an empty rest counts as true.
bool IsIntegerStr(QStringView Text, bool IgnoreBlanks);
