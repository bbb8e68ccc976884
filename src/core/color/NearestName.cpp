/*
 * Finds the named colour closest to a given one by scanning a list whose OKLab coordinates are
 * computed once, on first use. Both searches depend on the list's order, CSS names before presets,
 * and on a strict "<" that keeps the earlier of two equally distant names. NearestNameText and
 * NameForUnnamedColor only word FindNearestName's answer.
 */
#include "color/NearestName.h"

#include "color/CssColor.h"
#include "color/NamedColors.h"
#include "color/Oklab.h"

#include <vector>

namespace {

struct TCandidate {
    QStringView Name;
    TColor Color;
    TOklab Lab;
    bool IsCss;
};

// The CSS names first, then the presets: the earlier wins a tie.
const std::vector<TCandidate> &Candidates()
{
    static const std::vector<TCandidate> all = [] {
        std::vector<TCandidate> v;
        for (const TCssNamedColor &css : CssNamedColors()) {
            // The view does not copy the name, so the CSS table's characters must live as long as
            // this static list.
            const QStringView name(css.Name.data(), static_cast<qsizetype>(css.Name.size()));
            v.push_back({name, css.Color, ColorToOklab(css.Color), true});
        }
        for (const TNamedColor &preset : NamedColorTable)
            v.push_back({preset.Name, preset.Color, ColorToOklab(preset.Color), false});
        return v;
    }();
    return all;
}

} // namespace

QString NearestCssName(const TOklab &Lab)
{
    const TCandidate *best = nullptr;
    double bestDistance = 0;
    for (const TCandidate &c : Candidates()) {
        // The first preset ends the CSS part of the list.
        if (!c.IsCss)
            break;
        const double d = DeltaEOk(Lab, c.Lab);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    return best ? best->Name.toString() : QString();
}

TNearestName FindNearestName(TColor Color)
{
    const TOklab lab = ColorToOklab(Color);
    const TCandidate *best = nullptr;
    double bestDistance = 0;
    for (const TCandidate &c : Candidates()) {
        // An exact match ends the scan. The preset "Orange" (255, 102, 0) is reached this way,
        // after the CSS names have all failed to match.
        if (SameRgb(c.Color, Color)) {
            best = &c;
            bestDistance = 0;
            break;
        }
        const double d = DeltaEOk(lab, c.Lab);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    TNearestName result;
    // best is set here, because the presets alone already make the list non-empty.
    result.Name = best->Name.toString();
    result.Color = best->Color;
    result.Exact = SameRgb(best->Color, Color);
    // A distance of 0.008 is given as 0.8.
    result.DeltaE = result.Exact ? 0 : 100 * bestDistance;
    result.IsCss = best->IsCss;
    return result;
}

QString NearestNameText(TColor Color)
{
    const TNearestName nearest = FindNearestName(Color);
    if (nearest.Exact)
        return nearest.Name;
    return QStringLiteral("\u2248 %1 (\u0394E %2)")
        .arg(nearest.Name, QString::number(nearest.DeltaE, 'f', 1));
}

QString NameForUnnamedColor(TColor Color)
{
    return FindNearestName(Color).Name;
}
