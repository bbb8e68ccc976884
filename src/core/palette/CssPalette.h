#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TColorPalette;

// CSS custom properties (.css), written only:
//
//   /* Palette name */
//   :root {
//     --sky-blue: #87ceeb;
//   }
//
// Each colour of every group, in order, becomes one property "--" + an identifier made from
// its name: ASCII letters in lower case, digits, "_", "-" and non-ASCII letters and digits are
// kept, every run of other characters becomes one "-", and "-" at both ends is dropped. An
// empty result is "color"; a name already taken gets "-2", "-3", ... so every property is
// unique. The comment line holds the palette name when it is set ("*/" in it is broken up).
// clNone colours are left out.

/// The identifier made from a colour name by the rule above, without the leading "--".
QString CssIdentifier(const QString &Name);

/// NameOf(CssIdentifier(name)) for each colour (clNone left out) of the palette in order,
/// "-2", "-3", ... added to a name already taken.
std::vector<QString> UniquePaletteNames(const TColorPalette &Palette,
                                        const std::function<QString(const QString &)> &NameOf);

/// The custom property names (with the leading "--") of the palette's colours, in order.
std::vector<QString> CssPropertyNames(const TColorPalette &Palette);

/// The palette as a CSS file of custom properties on :root.
QByteArray CssPaletteBytes(const TColorPalette &Palette);
