#include "color/PassingShade.h"

#include "color/Apca.h"
#include "color/Contrast.h"
#include "color/Oklab.h"

#include <QString>

#include <cmath>

namespace {

constexpr double AaRatio = 4.5;
constexpr double AaaRatio = 7;
// Lightness steps: finer than 8 bits can show anywhere on the scale.
constexpr int LightnessSteps = 2000;

} // namespace

std::optional<TContrastLevel> TContrastLevel::FromName(QStringView Name)
{
    if (Name.compare(u"AA", Qt::CaseInsensitive) == 0)
        return TContrastLevel{Aa};
    if (Name.compare(u"AAA", Qt::CaseInsensitive) == 0)
        return TContrastLevel{Aaa};
    if (Name.startsWith(u"LC", Qt::CaseInsensitive)) {
        if (Name.size() == 2)
            return TContrastLevel{Apca};
        bool ok = false;
        const double lc = Name.mid(2).toDouble(&ok);
        if (ok && lc > 0 && lc <= 108)
            return TContrastLevel{Apca, lc};
    }
    return std::nullopt;
}

bool MeetsContrast(TColor Text, TColor Background, const TContrastLevel &Level)
{
    switch (Level.Kind) {
    case TContrastLevel::Aa:
        return ContrastRatio(Text, Background) >= AaRatio - 1e-9;
    case TContrastLevel::Aaa:
        return ContrastRatio(Text, Background) >= AaaRatio - 1e-9;
    case TContrastLevel::Apca:
        return std::abs(ApcaContrast(Text, Background)) >= Level.MinLc;
    }
    return false;
}

std::optional<TColor> NearestPassingShade(TColor Text, TColor Background, const TContrastLevel &Level)
{
    const TColor text = ColorToRGB(Text) & 0xFFFFFF;
    if (MeetsContrast(text, Background, Level))
        return text;
    const TOklch origin = ColorToOklch(text);
    // Walk outward from the text's lightness, both ways at once, so the first pass
    // found is the nearest.
    for (int i = 1; i <= LightnessSteps; ++i) {
        const double d = double(i) / LightnessSteps;
        for (double l : {origin.L + d, origin.L - d}) {
            if (l < 0 || l > 1)
                continue;
            const TColor candidate = OklchToColorKeepingLightness({l, origin.C, origin.H});
            if (MeetsContrast(candidate, Background, Level))
                return candidate;
        }
    }
    return std::nullopt;
}
