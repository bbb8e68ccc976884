#pragma once

// The real numbers of the CMYK fields. Private to the notation parsers, which include
// it once: with internal linkage the compiler inlines it into the CMYK field loop.

#include <QLocale>
#include <QStringView>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsDigit(QChar C)
{
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

/// A real number: optional sign, digits with an optional decimal part (one of the two
/// non-empty), optional exponent. The decimal point is "." or the default locale's separator
/// unless that is FieldSeparator. The value must be finite; one too small for a double counts
/// as 0.
bool TryStrToReal(QStringView Text, QStringView FieldSeparator, double &Value)
{
    QVarLengthArray<char, 64> ascii;
    const qsizetype n = Text.size();
    qsizetype i = 0;
    if (i < n && (Text[i] == u'+' || Text[i] == u'-')) {
        if (Text[i] == u'-')
            ascii.append('-');
        ++i;
    }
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
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (Text[i].unicode() - u'0');
        }
        if (i == start)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return false;
    double v = 0;
    const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
    if (result.ptr != ascii.constData() + ascii.size())
        return false;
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

} // namespace
