#pragma once

#include "color/Color.h"

#include <QStringView>

#include <span>
#include <string_view>

// Colour texts as CSS Color 4 writes them: rgb()/rgba() and hsl()/hsla() in the
// comma and the space syntaxes, #rgb, #rgba, #rrggbb, #rrggbbaa and the named
// colours, and the modern forms of ModernNotations.h (oklch(), lab(), color(), ...).
// Alpha is checked and then ignored. Parsers never throw; on failure
// they return false and leave Color untouched.

struct TCssNamedColor {
    std::u16string_view Name; // lower case
    TColor Color;
};

/// The 148 CSS named colours, sorted by name.
std::span<const TCssNamedColor> CssNamedColors();

/// Parses a CSS colour text, surrounding blanks trimmed, letter case ignored. Channels
/// round to nearest and are clamped to 0..255; hues wrap.
bool TryCssStrToColor(QStringView Text, TColor &Color);

/// TryStrToColor; only a text it rejects gets a second chance as a CSS colour text.
bool TryStrToColorOrCss(QStringView Text, TColor &Color);
