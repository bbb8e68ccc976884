#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

// Text helpers shared by the colour notations and the palette readers. A blank
// is U+0020 only.

/// Removes every character with a code up to U+0020 from both ends.
QStringView TrimText(QStringView Text);

/// Text with Len - length copies of Ch in front when it is shorter than Len; never cut.
QString PadLeft(const QString &Text, int Len, QChar Ch);

/// The pieces between the occurrences of Separator; a last piece only when it is not empty.
/// An empty Separator gives the whole text as one piece (none when the text is empty).
QList<QStringView> SplitStr(QStringView Text, QStringView Separator);

/// The integer conversion: leading blanks, an optional sign, then decimal digits in the
/// 32-bit range or hexadecimal digits after "$", "x", "X", "0x" or "0X" (at most 8
/// significant, two's complement); nothing may follow.
bool TryStrToInt(QStringView Text, std::int32_t &Value);

/// The integer conversion with 64-bit width (at most 16 significant hexadecimal digits).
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
