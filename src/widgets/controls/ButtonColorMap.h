#pragma once

// The colour sets of the PNG button: seven colours per state look, five state
// looks and two frame colours per map, and the predefined maps by name.

#include "color/Color.h"

struct TQHButtonStateColors {
    TColor BorderColor = clBlack;
    TColor FontColor = clBlack;
    TColor Color = clWhite;
    TColor BottomGradientColorFrom = clWhite;
    TColor BottomGradientColorTo = clWhite;
    TColor UpperGradientColorFrom = clWhite;
    TColor UpperGradientColorTo = clWhite;
    friend bool operator==(const TQHButtonStateColors &, const TQHButtonStateColors &) = default;
};

struct TQHButtonColorMap {
    TColor BorderWhenDefaultColor = clBlack;
    TColor FocusRectColor = clBlack;
    TQHButtonStateColors Normal;
    TQHButtonStateColors Hot;
    TQHButtonStateColors Down;
    TQHButtonStateColors Focused;
    TQHButtonStateColors Disabled;
    friend bool operator==(const TQHButtonColorMap &, const TQHButtonColorMap &) = default;
};

enum TQHButtonColorMapType {
    cmtCustom,
    cmtAero,
    cmtAeroMod1,
    cmtBlack,
    cmtBlueVeryDark,
    cmtBlue,
    cmtGray,
    cmtGrayDark,
    cmtGrayVeryDark,
    cmtGray_Blue,
    cmtGray_Yellow,
    cmtGreenDark,
    cmtGreenVeryDark,
    cmtGreen,
    cmtHighContrastBlack,
    cmtHighContrastWhite,
    cmtVclAquaLightSlate,
    cmtVclAuric,
    cmtVclCarbon,
    cmtVclCharcoalDarkSlate,
    cmtVclCobaltXEMedia,
    cmtVclCoral,
    cmtVclEmerald,
    cmtVclGlossy,
    cmtVclGoldenGraphite,
    cmtVclIcebergClassico,
    cmtVclJet,
    cmtVclLight,
    cmtVclLuna,
    cmtVclMetropolisUIBlack,
    cmtVclMetropolisUIDark,
    cmtVclMetropolisUIBlue,
    cmtVclMetropolisUIGreen,
    cmtVclRubyGraphite,
    cmtVclSilver,
    cmtVclSlateClassico,
    cmtVclTurquoiseGray,
};

inline constexpr int ButtonColorMapTypeCount = cmtVclTurquoiseGray + 1;

/// The predefined, read-only map of a type; nullptr for cmtCustom and for
/// values outside the enumeration.
const TQHButtonColorMap *PredefinedColorMap(TQHButtonColorMapType Type);
