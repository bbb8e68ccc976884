/*
 * Measures the contrast of two colours, picks a readable text colour and words the result.
 * RelativeLuminance feeds ContrastRatio, and the text and the grade both go through Cut.
 */
#include "color/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// Decodes one sRGB channel. Channel 10 is about 0.039 and takes the straight part; 11 is about
// 0.043 and takes the power curve.
double Linear(int Channel)
{
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The ratio in whole units of 1/Scale, cut; the tiny lift keeps an exact 4.5 that
// arrives as 4.4999999... in floating point at 45.
long long Cut(double Ratio, int Scale)
{
    // Casting a NaN or an infinity to an integer is undefined, so these and negative ratios count
    // as 0.
    if (!std::isfinite(Ratio) || Ratio < 0)
        return 0;
    return static_cast<long long>(std::floor(Ratio * Scale + 1e-9));
}

long long Tenths(double Ratio)
{
    return Cut(Ratio, 10);
}

} // namespace

double RelativeLuminance(TColor Color)
{
    const TRgbChannels c = GetRgbChannels(ColorToRGB(Color));
    return 0.2126 * Linear(c.R) + 0.7152 * Linear(c.G) + 0.0722 * Linear(c.B);
}

double ContrastRatio(TColor Foreground, TColor Background)
{
    const double a = RelativeLuminance(Foreground);
    const double b = RelativeLuminance(Background);
    // The 0.05 keeps the divisor above zero: black on black gives 0.05 / 0.05 = 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableTextColor(TColor Background, TColor Preferred)
{
    if (ContrastRatio(Preferred, Background) >= ReadableContrastRatio)
        return Preferred;
    return ContrastRatio(clBlack, Background) >= ContrastRatio(clWhite, Background) ? clBlack : clWhite;
}

QString ContrastRatioText(double Ratio, int Decimals)
{
    if (Decimals == 2) {
        const long long hundredths = Cut(Ratio, 100);
        // The padding matters: 4.05 is cut to 405, and without the leading zero it would read
        // "4.5".
        return QString::number(hundredths / 100) + u'.' +
               QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar(u'0'));
    }
    const long long tenths = Tenths(Ratio);
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

QString ContrastGrade(double Ratio)
{
    const long long tenths = Tenths(Ratio);
    if (tenths >= 70)
        return QStringLiteral("AAA");
    if (tenths >= 45)
        return QStringLiteral("AA");
    if (tenths >= 30)
        return QStringLiteral("AA Large");
    return QStringLiteral("Fail");
}

QString ContrastSummary(TColor Foreground, TColor Background)
{
    const double ratio = ContrastRatio(Foreground, Background);
    return ContrastRatioText(ratio) + QStringLiteral(":1 ") + ContrastGrade(ratio);
}
