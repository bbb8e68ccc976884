/*
 * Holds the preset names with their colours as a compile-time table, and the colour comparison
 * that lookups rest on. The table is one object for the whole program, so pointers to its entries,
 * as FindNamedColor returns them, stay valid throughout.
 */
#pragma once

#include "color/Color.h"

#include <QStringView>

#include <array>

// The preset colours of the colour combo box, in its order.

struct TNamedColor {
    QStringView Name;
    TColor Color;
};

// The size must follow the rows. Too many rows do not compile, but too few leave entries with an
// empty name and colour 0, which an empty text would then match in TryPresetName. No two rows
// share a colour, so the order does not affect FindNamedColor's answer.
inline constexpr std::array<TNamedColor, 39> NamedColorTable = {{
    {u"Black", RgbToColor(0, 0, 0)},
    {u"Gray 80%", RgbToColor(51, 51, 51)},
    {u"Gray 50%", RgbToColor(128, 128, 128)},
    {u"Gray 35%", RgbToColor(165, 165, 165)},
    {u"Gray 25%", RgbToColor(192, 192, 192)},
    {u"Gray 15%", RgbToColor(217, 217, 217)},
    {u"Gray 5%", RgbToColor(242, 242, 242)},
    {u"Cream", RgbToColor(255, 251, 240)},
    {u"White", RgbToColor(255, 255, 255)},
    {u"Dark Brown", RgbToColor(51, 51, 0)},
    {u"Maroon", RgbToColor(128, 0, 0)},
    {u"Brown", RgbToColor(153, 51, 0)},
    {u"Red", RgbToColor(255, 0, 0)},
    {u"Orange", RgbToColor(255, 102, 0)},
    {u"Light Orange", RgbToColor(255, 153, 0)},
    {u"Gold", RgbToColor(255, 204, 0)},
    {u"Beige", RgbToColor(255, 204, 153)},
    {u"Yellow", RgbToColor(255, 255, 0)},
    {u"Light Yellow", RgbToColor(255, 255, 153)},
    {u"Olive", RgbToColor(128, 128, 0)},
    {u"Dark Green", RgbToColor(0, 51, 0)},
    {u"Green", RgbToColor(0, 128, 0)},
    {u"Teal", RgbToColor(0, 128, 128)},
    {u"Sea", RgbToColor(51, 153, 102)},
    {u"Light Green", RgbToColor(153, 204, 0)},
    {u"Lime", RgbToColor(0, 255, 0)},
    {u"Money Green", RgbToColor(192, 220, 192)},
    {u"Pale Green", RgbToColor(204, 255, 204)},
    {u"Navy", RgbToColor(0, 0, 128)},
    {u"Indigo", RgbToColor(51, 51, 153)},
    {u"Blue", RgbToColor(0, 0, 255)},
    {u"Light Blue", RgbToColor(51, 102, 255)},
    {u"Azure", RgbToColor(0, 204, 255)},
    {u"Pale Blue", RgbToColor(153, 204, 255)},
    {u"Aqua", RgbToColor(0, 255, 255)},
    {u"Aquamarine", RgbToColor(51, 204, 204)},
    {u"Purple", RgbToColor(128, 0, 128)},
    {u"Pink", RgbToColor(255, 0, 255)},
    {u"Plum", RgbToColor(153, 51, 102)},
}};

/// True when the two colours have the same three low bytes; bits 24-31 are not compared.
constexpr bool SameRgb(TColor A, TColor B)
{
    // XOR leaves a bit set where the colours differ, and the mask drops the top byte: 0x010000FF
    // and 0x000000FF differ by 0x01000000, which becomes 0.
    return ((static_cast<std::uint32_t>(A) ^ static_cast<std::uint32_t>(B)) & 0xFFFFFFu) == 0;
}

/// The first preset whose colour equals Color on the low 24 bits, or nullptr.
const TNamedColor *FindNamedColor(TColor Color);
