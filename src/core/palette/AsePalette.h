#pragma once

#include <QByteArray>
#include <QByteArrayView>

class TColorPalette;

// Adobe Swatch Exchange files (.ase): binary, big-endian.
//
// Layout: "ASEF", version 1.0 (two 16-bit numbers), a 32-bit block count, then blocks of a
// 16-bit type, a 32-bit length and that many bytes. Type 0xC001 opens a group (its body is a
// name), 0xC002 closes it, 0x0001 is a colour: a name, a four-character colour model, its
// values as 32-bit floats and a 16-bit colour type (0 global, 1 spot, 2 normal). A name is a
// 16-bit count of UTF-16 code units, the terminating NUL included, then the units.
//
// Reading:
// - Colours inside a group go into a group of that name; colours outside groups go into an
//   unnamed group, a new one after each named group so the file's order stays. A group opened
//   inside another starts a new group (the format does not nest); a stray group end is ignored.
// - RGB: each value 0..1 times 255, rounded. Gray: the value 0..1 is the lightness (0 black),
//   all three channels alike. CMYK: values 0..1, R = 255 (1 - C)(1 - K) and so on, without a
//   colour profile. LAB: L 0..1 (L* = 100 L), a* and b* as stored, taken as CIE Lab with the
//   D50 white (a* and b* clamped to -128..127), converted to XYZ, adapted to D65 with the
//   Bradford matrix and encoded as sRGB.
//   Values outside their range are clamped and NaN counts as 0; RGB results are clamped to
//   0..255.
// - Dropped, and counted: colours of any other colour model. The colour type (global,
//   spot) is not kept. Blocks of unknown types are skipped.
// - UTF-16 names: a terminating NUL is removed, an unpaired surrogate becomes U+FFFD.
// - Unreadable, so the load fails: a header other than "ASEF" 1.x, fewer blocks than the count
//   says, a block length past the end of the file, a name or colour values that overrun their
//   block. Bytes after the counted blocks are ignored.
//
// Writing: every group with a name as a group block holding its colours, the colours of groups
// without a name outside any group; each colour as "RGB " with the type normal (2). Names
// longer than 65 534 UTF-16 units are cut there. The palette's name, author and comment have
// no place in the format; clNone colours are left out.

/// True when Bytes begin with the ASE header of version 1.x.
bool IsAsePalette(QByteArrayView Bytes);

/// Clears Palette and reads an ASE file into it; Dropped is set to the number of colours it could
/// not keep. False, and Palette empty, when Bytes are not a readable ASE file.
bool LoadAsePalette(QByteArrayView Bytes, TColorPalette &Palette, int &Dropped);

/// The palette as an ASE file.
QByteArray AsePaletteBytes(const TColorPalette &Palette);
