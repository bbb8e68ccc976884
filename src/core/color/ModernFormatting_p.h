#pragma once

#include "color/ModernNotations.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Shared by the formatters of the modern notations: the generic search of the precision
// levels and the quick path of OKLCH, which must write the very same texts.

/// The text of the lowest precision level that reads back (see ModernNotations.h), by the
/// search that serves every notation but Name.
QString FormatByLevels(TModernNotation Notation, TColor Color);

/// The OKLCH text FormatByLevels gives, by a path of its own that avoids the generic
/// tables and switches.
QString FormatOklch(TColor Color);

namespace ModernFormatting {

// Decimals never go beyond this: the scaled values stay exact integers of a double.
inline constexpr int MaxDecimals = 12;

inline constexpr std::array<double, MaxDecimals + 1> PowersOfTen = {1,   1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                                    1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
inline constexpr std::array<double, MaxDecimals + 1> InversePowersOfTen = {
    1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12};

// How far the linear channels of the quick reading of a polar candidate may lie from the
// parser's: its cos and sin differ from std::cos and std::sin by a few 1e-16, its numbers
// from the parser's by an ulp, and the hue it turns from from the exact angle of a and b by
// about 1e-13 degrees (OKLCH's quick hue: QuickHueError, 1e-11); the conversions to linear
// sRGB enlarge that less than a thousandfold.
inline constexpr double QuickTolerance = 1e-9;

// Above this turn (radians) the series of TryTurn lose their precision.
inline constexpr double MaxQuickTurn = 0.01;

/// X rounded half away from zero; any rounding would do, the formatters check what it gives.
inline std::int64_t RoundHalfAway(double X)
{
    return static_cast<std::int64_t>(X + (X < 0 ? -0.5 : 0.5));
}

/// The cos and sin of an angle D radians beyond one whose cos and sin are known, by short
/// series instead of std::cos and std::sin. False when D is too large for them.
inline bool TryTurn(double Cos, double Sin, double D, double &TurnedCos, double &TurnedSin)
{
    if (!(std::abs(D) < MaxQuickTurn))
        return false;
    const double d2 = D * D;
    const double cosD = 1 - d2 * (1.0 / 2 - d2 * (1.0 / 24 - d2 * (1.0 / 720)));
    const double sinD = D * (1 - d2 * (1.0 / 6 - d2 * (1.0 / 120 - d2 * (1.0 / 5040))));
    TurnedCos = Cos * cosD - Sin * sinD;
    TurnedSin = Sin * cosD + Cos * sinD;
    return true;
}

// "00", "01", ... "99": the digits are written two at a time.
inline constexpr std::array<char16_t, 200> DigitPairs = [] {
    std::array<char16_t, 200> p{};
    for (int i = 0; i < 100; ++i) {
        p[static_cast<std::size_t>(2 * i)] = static_cast<char16_t>(u'0' + i / 10);
        p[static_cast<std::size_t>(2 * i + 1)] = static_cast<char16_t>(u'0' + i % 10);
    }
    return p;
}();

// The whole digits and the fraction are copied in fixed blocks, which leaves fewer branches
// than copying exactly; the scratch area and the caller's buffer leave room for them.
inline constexpr int MaxWholeDigits = 20;
inline constexpr int AppendSlack = MaxWholeDigits + MaxDecimals;

/// Writes Scaled / 10^Decimals (Decimals <= MaxDecimals) in decimal at Out, trailing zeros of
/// the fraction dropped (so never "-0"); returns the end of the text. May write scratch up
/// to AppendSlack characters past the end.
inline char16_t *AppendDecimal(char16_t *Out, std::int64_t Scaled, int Decimals)
{
    if (Scaled < 0)
        *Out++ = u'-';
    std::uint64_t value =
        Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
    while (Decimals > 0 && value % 10 == 0) {
        value /= 10;
        --Decimals;
    }
    // The digits from the right, at least one before the point, then the blocks at its sides.
    std::array<char16_t, 2 * MaxWholeDigits + MaxDecimals> scratch;
    char16_t *const end = scratch.data() + MaxWholeDigits + MaxDecimals;
    char16_t *first = end;
    while (value >= 100) {
        const std::uint64_t rest = value / 100;
        first -= 2;
        std::memcpy(first, &DigitPairs[2 * (value - rest * 100)], 2 * sizeof(char16_t));
        value = rest;
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, &DigitPairs[2 * value], 2 * sizeof(char16_t));
    } else {
        *--first = static_cast<char16_t>(u'0' + value);
    }
    while (end - first <= Decimals)
        *--first = u'0';
    const char16_t *const point = end - Decimals;
    std::memcpy(Out, first, MaxWholeDigits * sizeof(char16_t));
    Out += point - first;
    if (Decimals > 0) {
        *Out++ = u'.';
        std::memcpy(Out, point, MaxDecimals * sizeof(char16_t));
        Out += Decimals;
    }
    return Out;
}

/// Writes the literal Text (without its terminating zero) at Out; returns the end.
template <std::size_t N> char16_t *AppendText(char16_t *Out, const char16_t (&Text)[N])
{
    std::memcpy(Out, Text, (N - 1) * sizeof(char16_t));
    return Out + (N - 1);
}

/// Writes Text at Out; returns the end.
inline char16_t *AppendText(char16_t *Out, QStringView Text)
{
    for (QChar c : Text)
        *Out++ = c.unicode();
    return Out;
}

} // namespace ModernFormatting
