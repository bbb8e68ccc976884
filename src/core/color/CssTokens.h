#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>

// The tokens of the CSS colour functions: numbers, percentages, dimensions
// (a number with a unit), `none`, commas and slashes between the parentheses,
// and the split of the tokens into three components and an optional alpha.

namespace Css {

inline char16_t LowerAscii(char16_t C)
{
    return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + (u'a' - u'A')) : C;
}

inline bool IsAsciiLetter(char16_t C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

inline bool IsDigit(char16_t C)
{
    return C >= u'0' && C <= u'9';
}

inline bool IsCssSpace(char16_t C)
{
    return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// ASCII-only case folding, as CSS compares keywords; Unicode folding would let
// the Kelvin sign pass for "k".
bool EqualsKeyword(QStringView Text, std::u16string_view Keyword);

enum class TTokenKind { Number, Percentage, Dimension, None, Comma, Slash };

struct TToken {
    TTokenKind Kind = TTokenKind::Number;
    double Value = 0;
    QStringView Unit;
};

// No colour function has more than seven tokens: three values, an alpha and their separators.
inline constexpr std::size_t MaxTokens = 7;

struct TTokens {
    std::array<TToken, MaxTokens> Items;
    std::size_t Count = 0;
};

/// A CSS number from Pos: sign, digits with an optional fraction (at least one digit in
/// all), an optional exponent; finite only. Pos moves past it.
bool ReadNumber(QStringView Text, qsizetype &Pos, double &Value);

/// The tokens of the text between a function's parentheses; false for anything else
/// (other identifiers, parentheses, more than MaxTokens tokens, values not separated).
bool Tokenize(QStringView Text, TTokens &Tokens);

bool IsValue(const TToken &Token);

// The three components and the optional alpha of a colour function, in the
// comma syntax (no "none") or the space syntax (alpha after "/").
struct TArguments {
    std::array<const TToken *, 4> Values{};
    std::size_t Count = 0;
    bool Legacy = false;
};

bool SplitArguments(const TTokens &Tokens, TArguments &Args);

/// True when there is no alpha or it is a number, a percentage or none.
bool IsAlpha(const TToken *Token);

/// A hue in degrees from a number or an angle (deg, grad, rad, turn); none gives 0.
bool TryHue(const TToken &Token, double &Degrees);

} // namespace Css
