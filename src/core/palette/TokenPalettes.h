#pragma once

#include <QByteArray>

class TColorPalette;

// Design tokens, written only: each colour of every group, in order (clNone left out), under
// a name made by the CSS export's rule (CssPalette.h), unique in its file:
//
// W3C Design Tokens JSON (.tokens.json), UTF-8, two-blank indent:
//   {
//     "$description": "Palette name",        (when the palette has a name)
//     "sky-blue": {
//       "$type": "color",
//       "$value": "#87ceeb"
//     }
//   }
//
// SCSS variables (.scss): "_" becomes "-" (Sass takes both for one name) and a name that
// begins with a digit gets "color-" in front, so every name is a Sass identifier:
//   // Palette name
//   $sky-blue: #87ceeb;
//
// Tailwind CSS v4 theme (.css), the colour utilities' names:
//   /* Palette name */
//   @theme {
//     --color-sky-blue: #87ceeb;
//   }
//
// The palette name is put on one line ("*/" broken up in CSS comments).

/// The palette as a W3C Design Tokens JSON file.
QByteArray DesignTokensPaletteBytes(const TColorPalette &Palette);

/// The palette as SCSS variables.
QByteArray ScssPaletteBytes(const TColorPalette &Palette);

/// The palette as a Tailwind CSS v4 @theme block.
QByteArray TailwindPaletteBytes(const TColorPalette &Palette);
