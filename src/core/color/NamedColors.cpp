/*
 * Scans the presets in table order, comparing only the low 24 bits.
 */
#include "color/NamedColors.h"

const TNamedColor *FindNamedColor(TColor Color)
{
    for (const TNamedColor &named : NamedColorTable) {
        if (SameRgb(named.Color, Color))
            return &named;
    }
    return nullptr;
}
