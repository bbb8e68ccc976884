#pragma once

#include <QByteArray>
#include <QByteArrayView>

class TColorPalette;

// Hex colour lists (.hex), as palette sites offer them: one colour per line.
//
// Reading: every non-blank line, trimmed of the codes up to U+0020, is six hexadecimal digits
// RRGGBB in either case, with or without a leading "#"; blank lines, CR LF line ends and a
// UTF-8 byte-order mark are accepted. Any other line, or no colour at all, means the text is
// not a hex list. The colours go into one unnamed group, without names.
//
// Writing: one "rrggbb" line (lower case, LF) per colour of every group in order; names,
// groups and the palette's texts are not kept, clNone colours are left out.

/// Clears Palette and reads a hex colour list into one unnamed group; false, and Palette
/// empty, when the text is not a hex list.
bool LoadHexPalette(QByteArrayView Utf8, TColorPalette &Palette);

/// The palette's colours as a hex colour list.
QByteArray HexPaletteBytes(const TColorPalette &Palette);
