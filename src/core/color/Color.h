#pragma once

#include <cstdint>

// The colour value shared by every layer: $00BBGGRR for a plain colour (red in
// the low byte); bit 31 set marks a reference to a system colour whose low
// byte is the system colour index.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;

// System colour references: $FF000000 plus the system colour index, the values
// the settings and palette files know by name. Any value with bit 31 set is
// resolved by its low byte.
inline constexpr TColor SystemColorRef(int Index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(Index & 0xFF));
}
inline constexpr TColor clScrollBar = SystemColorRef(0);
inline constexpr TColor clBackground = SystemColorRef(1);
inline constexpr TColor clActiveCaption = SystemColorRef(2);
inline constexpr TColor clInactiveCaption = SystemColorRef(3);
inline constexpr TColor clMenu = SystemColorRef(4);
inline constexpr TColor clWindow = SystemColorRef(5);
inline constexpr TColor clWindowFrame = SystemColorRef(6);
inline constexpr TColor clMenuText = SystemColorRef(7);
inline constexpr TColor clWindowText = SystemColorRef(8);
inline constexpr TColor clCaptionText = SystemColorRef(9);
inline constexpr TColor clActiveBorder = SystemColorRef(10);
inline constexpr TColor clInactiveBorder = SystemColorRef(11);
inline constexpr TColor clAppWorkSpace = SystemColorRef(12);
inline constexpr TColor clHighlight = SystemColorRef(13);
inline constexpr TColor clHighlightText = SystemColorRef(14);
inline constexpr TColor clBtnFace = SystemColorRef(15);
inline constexpr TColor clBtnShadow = SystemColorRef(16);
inline constexpr TColor clGrayText = SystemColorRef(17);
inline constexpr TColor clBtnText = SystemColorRef(18);
inline constexpr TColor clInactiveCaptionText = SystemColorRef(19);
inline constexpr TColor clBtnHighlight = SystemColorRef(20);
inline constexpr TColor cl3DDkShadow = SystemColorRef(21);
inline constexpr TColor cl3DLight = SystemColorRef(22);
inline constexpr TColor clInfoText = SystemColorRef(23);
inline constexpr TColor clInfoBk = SystemColorRef(24);
inline constexpr TColor clHotLight = SystemColorRef(26);
inline constexpr TColor clGradientActiveCaption = SystemColorRef(27);
inline constexpr TColor clGradientInactiveCaption = SystemColorRef(28);
inline constexpr TColor clMenuHighlight = SystemColorRef(29);
inline constexpr TColor clMenuBar = SystemColorRef(30);

// The text notations, in their fixed order (ordinals are stored in palettes).
enum TColorType {
    ctUnknown,
    ctDelphiHex,
    ctDelphiInt,
    ctHtml,
    ctRgb,
    ctBgr,
    ctCmyk,
    ctHsl,
};

struct TRgbChannels {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const TRgbChannels &, const TRgbChannels &) = default;
};

/// Packs three channels; each is reduced to its low 8 bits first.
constexpr TColor RgbToColor(int R, int G, int B)
{
    return static_cast<TColor>((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16));
}

/// Splits the three low bytes of a colour; bits 24-31 are ignored.
constexpr TRgbChannels GetRgbChannels(TColor Color)
{
    const auto v = static_cast<std::uint32_t>(Color);
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
            static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

/// Min if Value < Min, otherwise Max if Value > Max, otherwise Value.
constexpr int ClampInt(int Value, int Min, int Max)
{
    return Value < Min ? Min : (Value > Max ? Max : Value);
}

/// Resolves a system colour reference to its RGB value (the Windows defaults);
/// plain values come back unchanged, unknown indexes give black.
TColor ColorToRGB(TColor Color);

/// Channel-wise average of the low bytes, rounded down; the high byte is 0.
TColor AvgColor(TColor Color1, TColor Color2);

/// The resolved colour with its 24 RGB bits complemented.
TColor InvertColor(TColor Color);

/// Value x 100 / Max; 0 when Max is 0.
double ValueToPercent(double Value, double Max);

/// RoundHalfEven(Percent x Max / 100).
int PercentToInt(int Percent, double Max);

/// Percent x Max / 100, not rounded.
double PercentToFloat(double Percent, double Max);

/// The nearest integer; exact halves go to the even neighbour. Values beyond
/// the int range saturate.
int RoundHalfEven(double X);
