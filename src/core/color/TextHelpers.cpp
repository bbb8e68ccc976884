/*
 * Converts text to integers, and pads, splits and classifies short texts. The overloads that take
 * a TIntegerSyntax go through TryStrToIntegerOf, which turns the run-time flags into one of four
 * instantiations of TryStrToInteger; the overloads without it use the notations' instantiation
 * directly. The two byte conversions read into a wider integer first and then test for 0..255, so
 * a value that is too large is refused and not cut. Value is written only on success, so what the
 * caller had in it survives a failure.
 */
#include "color/TextHelpers.h"

#include <limits>
#include <type_traits>

namespace {

// The syntax is a template argument, so the notations' hot parsers test no flags.
template <TIntegerSyntax Syntax, typename T> bool TryStrToInteger(QStringView Text, T &Value)
{
    using U = std::make_unsigned_t<T>;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n && (Text[i] == u' ' || (Syntax.TabIsBlank && Text[i] == u'\t')))
        ++i;
    bool negative = false;
    if (i < n && (Text[i] == u'+' || Text[i] == u'-')) {
        negative = Text[i] == u'-';
        ++i;
    }
    // A sign alone ends here; "- 5" fails later, because blanks are skipped only before the sign.
    if (i >= n)
        return false;
    bool hex = false;
    if (Text[i] == u'$') {
        hex = true;
        ++i;
    } else if (!Syntax.OnlyDollarHex && (Text[i] == u'x' || Text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (!Syntax.OnlyDollarHex && Text[i] == u'0' && i + 1 < n &&
               (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;
    U v = 0;
    if (hex) {
        int significant = 0;
        for (; i < n; ++i) {
            const int d = HexDigitValue(Text[i].unicode());
            if (d < 0)
                return false;
            // Leading zeros do not count, so "$0000000001" fits 32 bits, while a ninth significant
            // digit is refused before the shift could push out the top bits.
            if ((v != 0 || d != 0) && ++significant > static_cast<int>(sizeof(T) * 2))
                return false;
            v = static_cast<U>((v << 4) | static_cast<U>(d));
        }
    } else {
        // A negative number may reach one further than a positive one: for 32 bits the limit is
        // 2147483648 after a minus and 2147483647 otherwise.
        const U limit = negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1
                                 : static_cast<U>(std::numeric_limits<T>::max());
        for (; i < n; ++i) {
            const char16_t c = Text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            const U d = c - u'0';
            // Tests whether v * 10 + d would pass the limit without computing it, as it could
            // wrap. With limit 2147483647 and v = 214748364, d = 7 passes, but d = 8 lowers the
            // quotient to 214748363 and fails.
            if (v > (limit - d) / 10)
                return false;
            v = v * 10 + d;
        }
    }
    // Negated in the unsigned type, where the minimum value cannot overflow; "-$1" becomes all
    // ones, which is -1.
    if (negative)
        v = static_cast<U>(U(0) - v);
    Value = static_cast<T>(v);
    return true;
}

} // namespace

QString PadLeft(const QString &Text, int Len, QChar Ch)
{
    if (Text.size() >= Len)
        return Text;
    return QString(Len - Text.size(), Ch) + Text;
}

// The pieces are views into Text, so its characters must outlive the list. "a,,b," split at ","
// gives "a", "" and "b": inner empty pieces stay, an empty last one does not.
QList<QStringView> SplitStr(QStringView Text, QStringView Separator)
{
    QList<QStringView> pieces;
    if (Separator.isEmpty()) {
        if (!Text.isEmpty())
            pieces.append(Text);
        return pieces;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = Text.indexOf(Separator, from);
        if (at < 0)
            break;
        pieces.append(Text.sliced(from, at - from));
        from = at + Separator.size();
    }
    if (from < Text.size())
        pieces.append(Text.sliced(from));
    return pieces;
}

template <typename T> bool TryStrToIntegerOf(QStringView Text, T &Value, TIntegerSyntax Syntax)
{
    if (Syntax.OnlyDollarHex)
        return Syntax.TabIsBlank ? TryStrToInteger<TIntegerSyntax{true, true}>(Text, Value)
                                 : TryStrToInteger<TIntegerSyntax{true, false}>(Text, Value);
    return Syntax.TabIsBlank ? TryStrToInteger<TIntegerSyntax{false, true}>(Text, Value)
                             : TryStrToInteger<NotationIntegers>(Text, Value);
}

bool TryStrToInt(QStringView Text, std::int32_t &Value, TIntegerSyntax Syntax)
{
    return TryStrToIntegerOf(Text, Value, Syntax);
}

bool TryStrToInt64(QStringView Text, std::int64_t &Value, TIntegerSyntax Syntax)
{
    return TryStrToIntegerOf(Text, Value, Syntax);
}

bool TryStrToInt(QStringView Text, std::int32_t &Value)
{
    return TryStrToInteger<NotationIntegers>(Text, Value);
}

bool TryStrToInt64(QStringView Text, std::int64_t &Value)
{
    return TryStrToInteger<NotationIntegers>(Text, Value);
}

bool TryStrToByte(QStringView Text, int &Value)
{
    std::int32_t v = 0;
    // The test for v < 0 is also needed for hexadecimal text: "$FFFFFFFF" converts to -1.
    if (!TryStrToInteger<NotationIntegers>(Text, v) || v < 0 || v > 255)
        return false;
    Value = v;
    return true;
}

bool TryHexStrToByte(QStringView Text, int &Value)
{
    std::int64_t v = 0;
    if (Text.startsWith(u'$')) {
        if (!TryStrToInteger<NotationIntegers>(Text, v))
            return false;
    } else {
        // "$" + Text: the prefix makes the rest hexadecimal digits only.
        if (Text.isEmpty())
            return false;
        int significant = 0;
        for (const QChar c : Text) {
            const int d = HexDigitValue(c.unicode());
            if (d < 0)
                return false;
            if ((v != 0 || d != 0) && ++significant > 16)
                return false;
            v = static_cast<std::int64_t>((static_cast<std::uint64_t>(v) << 4) | static_cast<unsigned>(d));
        }
    }
    // Sixteen significant digits can set the sign bit, so "FFFFFFFFFFFFFFFF" arrives here as -1.
    if (v < 0 || v > 255)
        return false;
    Value = static_cast<int>(v);
    return true;
}

bool ContainsHexLetters(QStringView Text)
{
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f'))
            return true;
    }
    return false;
}

bool IsIntegerStr(QStringView Text, bool IgnoreBlanks)
{
    bool first = true;
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (IgnoreBlanks && u == u' ')
            continue;
        // Skipped blanks do not reach this point, so with IgnoreBlanks the sign in " -5" still
        // counts as first.
        const bool wasFirst = first;
        first = false;
        if (u == u'-') {
            // A minus is allowed only as the very first character.
            if (!wasFirst)
                return false;
            continue;
        }
        if (wasFirst && u == u'+')
            continue;
        if (u < u'0' || u > u'9')
            return false;
    }
    return true;
}
