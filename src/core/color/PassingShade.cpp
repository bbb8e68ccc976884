#include "color/PassingShade.h"

#include "color/Apca.h"
#include "color/Contrast.h"
#include "color/Oklab.h"

#include <QString>

#include <cmath>

namespace {

constexpr double AaRatio = 4.5;
constexpr double AaaRatio = 7;
// Halvings of the lightness interval: 2^-20 is finer than 8 bits can show.
constexpr int Halvings = 20;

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
    const auto shade = [&](double L) { return OklchToColorKeepingLightness({L, origin.C, origin.H}); };
    const auto passes = [&](double L) { return MeetsContrast(shade(L), Background, Level); };
    // Against one background the contrast falls while the text's luminance nears
    // the background's and rises beyond it. So, going one way from a failing
    // lightness, the passing lightnesses reach from some point to the end of the
    // scale, and halving finds that point.
    const auto firstPassing = [&](double End) -> std::optional<double> {
        if (!passes(End))
            return std::nullopt;
        double fail = origin.L;
        double pass = End;
        for (int i = 0; i < Halvings; ++i) {
            const double middle = (fail + pass) / 2;
            (passes(middle) ? pass : fail) = middle;
        }
        return pass;
    };
    const std::optional<double> up = firstPassing(1);
    const std::optional<double> down = firstPassing(0);
    if (!up && !down)
        return std::nullopt;
    if (up && (!down || *up - origin.L <= origin.L - *down))
        return shade(*up);
    return shade(*down);
}
