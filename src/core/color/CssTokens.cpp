/*
 * Tokenize cuts the text between a function's parentheses into tokens, leaving each numeric token
 * to ReadNumber, and SplitArguments then checks their order and picks out the components and
 * alpha. TryHue and IsAlpha judge one picked token at a time. Nothing is copied on the way: units
 * are views into the caller's text and arguments are pointers into the token array, so both must
 * outlive their use. Tokenize and SplitArguments append to the counts they are given, so each call
 * needs a fresh result object.
 */
#include "color/CssTokens.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Css {

// Only Text is folded, so Keyword must already be lower case: "NONE" matches u"none", but no text
// containing letters matches a keyword with capitals.
bool EqualsKeyword(QStringView Text, std::u16string_view Keyword)
{
    if (Text.size() != static_cast<qsizetype>(Keyword.size()))
        return false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (LowerAscii(Text[i].unicode()) != Keyword[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

namespace {

// The powers of ten that are exact doubles.
constexpr std::array<double, 23> ExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Up to this many digits the digits form an exact double (10^15 < 2^53).
constexpr int ExactDigits = 15;

} // namespace

// Works on a local index and writes Pos and Value only at the very end, so a failed read leaves
// both as they were. Leading spaces are not skipped.
bool ReadNumber(QStringView Text, qsizetype &Pos, double &Value)
{
    const qsizetype start = Pos;
    const qsizetype n = Text.size();
    qsizetype i = Pos;
    bool negative = false;
    if (i < n && (Text[i] == u'+' || Text[i] == u'-')) {
        negative = Text[i] == u'-';
        ++i;
    }
    // The digits as an integer while they fit, and how many of them follow the point.
    std::uint64_t mantissa = 0;
    int fractionDigits = 0;
    qsizetype digits = 0;
    while (i < n && IsDigit(Text[i].unicode())) {
        // Digits beyond the fifteenth are counted but not added, which keeps the mantissa from
        // overflowing; the count then sends the number to the slower path, which rereads the
        // characters.
        if (digits < ExactDigits)
            mantissa = mantissa * 10 + (Text[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    // A point belongs to the number only when a digit follows: ".5" is read whole, while "1."
    // yields 1 and leaves Pos on the point.
    if (i + 1 < n && Text[i] == u'.' && IsDigit(Text[i + 1].unicode())) {
        ++i;
        while (i < n && IsDigit(Text[i].unicode())) {
            if (digits < ExactDigits) {
                mantissa = mantissa * 10 + (Text[i].unicode() - u'0');
                ++fractionDigits;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // An "e" is an exponent only when digits follow; otherwise it begins a unit.
    bool hasExponent = false;
    if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (Text[j] == u'+' || Text[j] == u'-'))
            ++j;
        if (j < n && IsDigit(Text[j].unicode())) {
            while (j < n && IsDigit(Text[j].unicode()))
                ++j;
            // Committing j only here leaves i on the "e" when no digits follow, so "1em" gives 1
            // with the unit "em", while "1e3" is read whole as 1000.
            i = j;
            hasExponent = true;
        }
    }
    const qsizetype length = i - start;
    double value = 0;
    // For "0.125" the mantissa is 125 with three fraction digits, giving 125 / 1000.
    if (digits <= ExactDigits && !hasExponent && fractionDigits < static_cast<int>(ExactPowersOfTen.size())) {
        // Both operands are exact, so the one correctly rounded division gives the
        // double nearest to the decimal, as from_chars does.
        value = static_cast<double>(mantissa) / ExactPowersOfTen[static_cast<std::size_t>(fractionDigits)];
        // Negating the double rather than the unsigned mantissa also keeps the sign of "-0".
        if (negative)
            value = -value;
    } else {
        // The characters are ASCII by now; from_chars rounds correctly and knows no locale.
        std::array<char, 64> ascii{};
        if (length <= static_cast<qsizetype>(ascii.size())) {
            for (qsizetype k = 0; k < length; ++k)
                ascii[static_cast<std::size_t>(k)] = static_cast<char>(Text[start + k].unicode());
            // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
            const char *first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
            const auto result = std::from_chars(first, ascii.data() + length, value);
            // The whole span must be consumed; a value too large for a double, such as "1e999",
            // fails here through the error code.
            if (result.ec != std::errc() || result.ptr != ascii.data() + length)
                return false;
        } else {
            bool ok = false;
            // Spellings longer than the 64-character buffer take Qt's parser, which also uses the
            // C locale for a string view.
            value = Text.sliced(start, length).toDouble(&ok);
            if (!ok)
                return false;
        }
    }
    if (!std::isfinite(value))
        return false;
    Value = value;
    Pos = i;
    return true;
}

// Empty or blank text succeeds with no tokens added; it is SplitArguments that turns down the
// count. After a failure Tokens may hold a partly filled last entry.
bool Tokenize(QStringView Text, TTokens &Tokens)
{
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && IsCssSpace(Text[i].unicode()))
            ++i;
        if (i == n)
            return true;
        // Tested after the spaces are skipped, so trailing blanks behind a seventh token still
        // pass and only an eighth token fails.
        if (Tokens.Count == MaxTokens)
            return false;
        TToken &token = Tokens.Items[Tokens.Count++];
        const char16_t c = Text[i].unicode();
        if (c == u',' || c == u'/') {
            token.Kind = c == u',' ? TTokenKind::Comma : TTokenKind::Slash;
            ++i;
        } else if (IsAsciiLetter(c)) {
            const qsizetype start = i;
            while (i < n && IsAsciiLetter(Text[i].unicode()))
                ++i;
            if (!EqualsKeyword(Text.sliced(start, i - start), u"none"))
                return false;
            token.Kind = TTokenKind::None;
        } else {
            if (!ReadNumber(Text, i, token.Value))
                return false;
            token.Kind = TTokenKind::Number;
            if (i < n && Text[i] == u'%') {
                token.Kind = TTokenKind::Percentage;
                ++i;
            } else if (i < n && IsAsciiLetter(Text[i].unicode())) {
                const qsizetype start = i;
                while (i < n && IsAsciiLetter(Text[i].unicode()))
                    ++i;
                token.Kind = TTokenKind::Dimension;
                // The unit keeps its original case, which is why TryHue compares it through
                // EqualsKeyword.
                token.Unit = Text.sliced(start, i - start);
            }
        }
        // Values need a separator after them: "10 20", "10,20", "10/20".
        if (token.Kind != TTokenKind::Comma && token.Kind != TTokenKind::Slash && i < n &&
            !IsCssSpace(Text[i].unicode()) && Text[i] != u',' && Text[i] != u'/')
            return false;
    }
}

bool IsValue(const TToken &Token)
{
    return Token.Kind != TTokenKind::Comma && Token.Kind != TTokenKind::Slash;
}

// A single comma anywhere selects the comma syntax, and then a slash in any position fails. On
// failure Args may be partly filled.
bool SplitArguments(const TTokens &Tokens, TArguments &Args)
{
    const auto &t = Tokens.Items;
    const std::size_t n = Tokens.Count;
    Args.Legacy = std::any_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n),
                              [](const TToken &T) { return T.Kind == TTokenKind::Comma; });
    if (Args.Legacy) {
        // Three values with two commas make 5 tokens; four values with three commas make 7.
        if (n != 5 && n != 7)
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            // Values sit at even positions and commas at odd ones, so in "1,2,3,4" the alpha is
            // token 6.
            const bool value = i % 2 == 0;
            if (value ? !IsValue(t[i]) || t[i].Kind == TTokenKind::None : t[i].Kind != TTokenKind::Comma)
                return false;
            if (value)
                Args.Values[Args.Count++] = &t[i];
        }
        return true;
    }
    // Three components alone, or followed by a slash and an alpha; "1 2 3 4" has four tokens and
    // is refused.
    if (n != 3 && n != 5)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 3) {
            if (t[i].Kind != TTokenKind::Slash)
                return false;
            // The slash is checked but not stored, so the alpha lands in Values[3] just as in the
            // comma syntax.
            continue;
        }
        if (!IsValue(t[i]))
            return false;
        Args.Values[Args.Count++] = &t[i];
    }
    return true;
}

// A null pointer stands for an omitted alpha, as SplitArguments leaves Values[3] in a fresh
// TArguments. Commas and slashes would pass here, so the token must come from that split.
bool IsAlpha(const TToken *Token)
{
    return !Token || Token->Kind != TTokenKind::Dimension;
}

// The angle is not wrapped: "400deg" gives 400 and "-30" stays negative. Percentages and
// separators are refused.
bool TryHue(const TToken &Token, double &Degrees)
{
    switch (Token.Kind) {
    case TTokenKind::Number:
        Degrees = Token.Value;
        return true;
    case TTokenKind::None:
        Degrees = 0;
        return true;
    case TTokenKind::Dimension:
        if (EqualsKeyword(Token.Unit, u"deg"))
            Degrees = Token.Value;
        else if (EqualsKeyword(Token.Unit, u"grad"))
            Degrees = Token.Value * 360 / 400;
        else if (EqualsKeyword(Token.Unit, u"rad"))
            Degrees = Token.Value * 180 / std::numbers::pi;
        else if (EqualsKeyword(Token.Unit, u"turn"))
            Degrees = Token.Value * 360;
        else
            return false;
        // The token's value is finite, but scaling can overflow, as with 1e308turn; Degrees has
        // been overwritten by then.
        return std::isfinite(Degrees);
    default:
        return false;
    }
}

} // namespace Css
