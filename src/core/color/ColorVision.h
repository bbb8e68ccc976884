#pragma once

#include "color/Color.h"

#include <QStringView>

// Colour-vision deficiency simulation: the matrices of Machado, Oliveira and
// Fernandes (2009) at severity 1.0 applied in linear sRGB, and achromatopsia as
// the relative luminance shown as grey. White and black are kept.

enum class TColorVision {
    Normal,
    Protanopia,
    Deuteranopia,
    Tritanopia,
    Achromatopsia,
};

/// The colour as seen with the deficiency (system colour references resolved);
/// Normal gives the colour itself, untouched.
TColor SimulateColorVision(TColorVision Vision, TColor Color);

/// The short names of the command line: "protan", "deutan", "tritan", "achroma";
/// false for any other text.
bool ColorVisionFromName(QStringView Name, TColorVision &Vision);

/// "Protanopia", ... as shown in menus; "Normal vision" for Normal.
QStringView ColorVisionTitle(TColorVision Vision);

/// Simulates Count colours in place; the same as SimulateColorVision on each, with
/// the table lookups shared.
void SimulateColorVision(TColorVision Vision, TColor *Colors, qsizetype Count);
