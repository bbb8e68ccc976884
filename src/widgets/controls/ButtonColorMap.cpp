/*
 * Supplies the predefined button colour maps from one table indexed by map type. Two maps are
 * written out colour by colour; the others are computed from short seed rows, where BuildMap
 * derives border, font and face for each state and Shaded spreads the face over the gradient
 * colours. The table is built on the first call of PredefinedColorMap and only read afterwards. A
 * new map type needs an enumerator and a seed row, or the count check stops the build.
 */
#include "controls/ButtonColorMap.h"

#include <array>
#include <iterator>

namespace {

// The default look of the PNG button.
constexpr TQHButtonColorMap AeroMap{
    0xD0AA24,
    0xD0AA24,
    {0x707070, 0x000000, 0xF3F3F3, 0xDDDDDD, 0xCFCFCF, 0xF1F1F1, 0xEBEBEB},
    {0xB17F3C, 0x000000, 0xFCF5E8, 0xFDE6BE, 0xF5D9A7, 0xFDF6EA, 0xFCF0D9},
    {0x59401E, 0x000000, 0xF1E2C5, 0xEFD198, 0xDFB972, 0xFCF4E5, 0xF6E5C4},
    {0xD0AA24, 0x000000, 0xF3F3F3, 0xDDDDDD, 0xCFCFCF, 0xF1F1F1, 0xEBEBEB},
    {0xB5B2AD, 0xA0A0A0, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4, 0xF4F4F4},
};

// The values are positional: the default-button frame, the focus frame, then the rows Normal, Hot,
// Down, Focused and Disabled. Within a row the order is border, font, face, bottom gradient from
// and to, upper gradient from and to. Bottom comes before upper, so reordering the struct fields
// would silently mix up the colours.
constexpr TQHButtonColorMap GrayDarkMap{
    0xD0AA24,
    0x766014,
    {0x5F5F5F, 0x000000, 0xD1D1D1, 0xD4D4D4, 0xBFBFBF, 0xE0E0E0, 0xD4D4D4},
    {0x91761A, 0x000000, 0xE0E0E0, 0xE8E8E8, 0xCFCFCF, 0xEFEFEF, 0xE8E8E8},
    {0x4E4E4E, 0x000000, 0xCACACA, 0xC5C5C5, 0xB9B9B9, 0xD7D7D7, 0xC5C5C5},
    {0x766014, 0x000000, 0xEAEAEA, 0xF0F0F0, 0xDBDBDB, 0xF8F8F8, 0xF0F0F0},
    {0xB5B2AD, 0xA0A0A0, 0xE1E1E1, 0xE1E1E1, 0xD8D8D8, 0xEBEBEB, 0xE1E1E1},
};

// The other maps come from a face colour, an accent for the hot and default
// frames, whether the face is dark (light text) and whether it is flat (no
// gradient shading).
struct TMapSeed {
    // Also the index of the table slot the built map is stored in.
    TQHButtonColorMapType Type;
    TColor Face;
    TColor Accent;
    bool Dark;
    // Applies to four of the states; BuildMap makes the Disabled state flat in every seeded map.
    bool Flat;
};

constexpr TMapSeed Seeds[] = {
    {cmtAeroMod1, 0xF0F0F0, 0xE0A040, false, false},
    {cmtBlack, 0x202020, 0x909090, true, false},
    {cmtBlueVeryDark, 0x3A2010, 0xD09050, true, false},
    {cmtBlue, 0xF0D8B8, 0xC07030, false, false},
    {cmtGray, 0xE6E6E6, 0x909090, false, false},
    {cmtGrayVeryDark, 0x404040, 0xA0A0A0, true, false},
    {cmtGray_Blue, 0xDCDCDC, 0xD08040, false, false},
    {cmtGray_Yellow, 0xDCDCDC, 0x20B8E8, false, false},
    {cmtGreenDark, 0x407840, 0x90E090, true, false},
    {cmtGreenVeryDark, 0x203820, 0x60C060, true, false},
    {cmtGreen, 0xC8ECC8, 0x30A030, false, false},
    {cmtHighContrastBlack, 0x000000, 0x00FFFF, true, true},
    {cmtHighContrastWhite, 0xFFFFFF, 0xFF0000, false, true},
    {cmtVclAquaLightSlate, 0xD8D0C8, 0xC0A040, false, false},
    {cmtVclAuric, 0x303030, 0x20B0E0, true, false},
    {cmtVclCarbon, 0x383838, 0xC08020, true, false},
    {cmtVclCharcoalDarkSlate, 0x46403A, 0xB09070, true, false},
    {cmtVclCobaltXEMedia, 0x704020, 0xF0B060, true, false},
    {cmtVclCoral, 0xE8ECF4, 0x6080F0, false, false},
    {cmtVclEmerald, 0xF0F4F0, 0x60A030, false, false},
    {cmtVclGlossy, 0x282828, 0xF0B040, true, false},
    {cmtVclGoldenGraphite, 0x3C3C3C, 0x30B8E8, true, false},
    {cmtVclIcebergClassico, 0xF4ECE4, 0xD09060, false, false},
    {cmtVclJet, 0x1C1C1C, 0x787878, true, false},
    {cmtVclLight, 0xF8F8F8, 0xD7A040, false, false},
    {cmtVclLuna, 0xF4E4D8, 0xC08040, false, false},
    {cmtVclMetropolisUIBlack, 0x202020, 0xD09028, true, true},
    {cmtVclMetropolisUIDark, 0x383838, 0xD09028, true, true},
    {cmtVclMetropolisUIBlue, 0xA05010, 0xF0C080, true, true},
    {cmtVclMetropolisUIGreen, 0x308030, 0x80E080, true, true},
    {cmtVclRubyGraphite, 0x3C3C3C, 0x3030C0, true, false},
    {cmtVclSilver, 0xE4E0DC, 0xA09080, false, false},
    {cmtVclSlateClassico, 0xDCD4CC, 0x907050, false, false},
    {cmtVclTurquoiseGray, 0x545050, 0xC0C040, true, false},
};

// Compares counts only, so each row must carry a Type that no other row uses; a repeated one would
// leave some other map at its struct defaults.
static_assert(std::size(Seeds) == ButtonColorMapTypeCount - 3, "every map but custom, aero and gray dark");

// Channel-wise A + (B - A) x Percent / 100, rounded half up.
constexpr TColor Mix(TColor A, TColor B, int Percent)
{
    const TRgbChannels a = GetRgbChannels(A), b = GetRgbChannels(B);
    // Doubling the product allows the half to be added in integers, and its sign follows the
    // direction because division truncates towards zero. From 240 to 255 at 33 percent: (990 +
    // 100) / 200 = 5, giving 245. From 240 to 0 at 9 percent: (-4320 - 100) / 200 = -22, giving
    // 218. At 0 the result is exactly A, at 100 exactly B.
    auto mix = [Percent](int x, int y) { return x + ((y - x) * Percent * 2 + (y >= x ? 100 : -100)) / 200; };
    return RgbToColor(mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B));
}

// One state look: a face with a lighter upper and a darker lower half.
TQHButtonStateColors Shaded(TColor Border, TColor Font, TColor Face, bool Dark, bool Flat)
{
    // The gradient colours equal the face, so a flat look appears plain even while gradients stay
    // enabled.
    if (Flat)
        return {Border, Font, Face, Face, Face, Face, Face};
    if (Dark)
        return {
            Border, Font, Face, Face, Mix(Face, clBlack, 15), Mix(Face, clWhite, 15), Mix(Face, clWhite, 5)};
    // The upper half ends and the lower half starts at the same 7 percent tint, so the two
    // gradients meet without a step. The dark variant above has a small one, from 5 percent white
    // down to the plain face.
    return {Border,
            Font,
            Face,
            Mix(Face, clWhite, 7),
            Mix(Face, clBlack, 9),
            Mix(Face, clWhite, 33),
            Mix(Face, clWhite, 7)};
}

// Turns one seed into a full map. Dark faces are lifted towards white for borders and focus, light
// faces get borders darkened towards black, and the accent tints the hot and pressed faces.
TQHButtonColorMap BuildMap(const TMapSeed &S)
{
    TQHButtonColorMap m;
    const TColor f = S.Face, a = S.Accent;
    m.BorderWhenDefaultColor = a;
    if (S.Dark) {
        const TColor font = clWhite;
        m.FocusRectColor = Mix(a, clWhite, 30);
        m.Normal = Shaded(Mix(f, clWhite, 35), font, f, true, S.Flat);
        m.Hot = Shaded(a, font, Mix(f, a, 25), true, S.Flat);
        // Darkens first and tints second, so the accent is not darkened along with the face. For
        // cmtBlack (face 32, accent 144 per channel) this gives 24 and then 42, below the hot face
        // at 60.
        m.Down = Shaded(Mix(a, clBlack, 30), font, Mix(Mix(f, clBlack, 25), a, 15), true, S.Flat);
        m.Focused = Shaded(a, font, Mix(f, clWhite, 8), true, S.Flat);
        m.Disabled = Shaded(Mix(f, clWhite, 20), Mix(f, clWhite, 40), Mix(f, clGray, 20), true, true);
    } else {
        const TColor font = clBlack;
        m.FocusRectColor = Mix(a, clBlack, 40);
        m.Normal = Shaded(Mix(f, clBlack, 55), font, f, false, S.Flat);
        // For cmtGray (face 230, accent 144 per channel) the hot face goes to 238 and then 227,
        // the pressed face to 221 and then 213, and the focused face to 240.
        m.Hot = Shaded(a, font, Mix(Mix(f, clWhite, 33), a, 12), false, S.Flat);
        m.Down = Shaded(Mix(a, clBlack, 50), font, Mix(Mix(f, clBlack, 4), a, 10), false, S.Flat);
        m.Focused = Shaded(Mix(a, clBlack, 25), font, Mix(f, clWhite, 40), false, S.Flat);
        m.Disabled = Shaded(Mix(f, clGray, 50), 0xA0A0A0, Mix(f, clWhite, 20), false, true);
    }
    return m;
}

std::array<TQHButtonColorMap, ButtonColorMapTypeCount> BuildAllMaps()
{
    // Value initialisation fills each slot with the struct defaults. Slot cmtCustom keeps them,
    // and PredefinedColorMap never hands it out.
    std::array<TQHButtonColorMap, ButtonColorMapTypeCount> maps{};
    maps[cmtAero] = AeroMap;
    maps[cmtGrayDark] = GrayDarkMap;
    for (const TMapSeed &seed : Seeds)
        maps[seed.Type] = BuildMap(seed);
    return maps;
}

} // namespace

// The returned pointer refers to static storage: it stays valid until the program ends, is the
// same on every call for a type, and must not be deleted.
const TQHButtonColorMap *PredefinedColorMap(TQHButtonColorMapType Type)
{
    // Initialisation of a local static runs once, on first use, and is thread-safe by the language
    // rules.
    static const std::array<TQHButtonColorMap, ButtonColorMapTypeCount> maps = BuildAllMaps();
    // This check must precede the indexing, since an enum variable can hold a value outside the
    // table.
    if (Type <= cmtCustom || Type >= ButtonColorMapTypeCount)
        return nullptr;
    return &maps[Type];
}
