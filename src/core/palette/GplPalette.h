#pragma once

#include <QByteArray>
#include <QByteArrayView>

class TColorPalette;

// GIMP palette files (.gpl), UTF-8 text.
//
// Reading:
// - The first line is "GIMP Palette"; a UTF-8 byte-order mark before it is skipped. Lines end
//   in LF, CR LF or CR and are trimmed of the codes up to U+0020; blank lines are ignored.
// - Before the first colour row, "Name: text" sets PaletteName and "Columns: n" is accepted
//   and ignored (the grid has its own layout).
// - A line beginning with "#" is a comment line: its text, without the "#" and one blank
//   after it, becomes a line of Comment (lines joined by LF, empty lines at both ends left
//   out).
// - Any other line is a colour row: three decimal channels separated by blanks or TABs, then
//   optionally blanks or a TAB and the name (the rest of the line, trimmed).
// - A row whose channel is not a decimal number 0..255, or that has fewer than three, makes
//   the whole file unreadable: the palette stays empty and the load fails, rather than
//   showing a palette with colours that differ from the file's.
// - Names are UTF-8; invalid sequences become U+FFFD. All colours go into one unnamed group.
//
// Writing: "GIMP Palette", "Name: " + PaletteName when it is set, the comment lines as
// "# text", then one row per colour of every group in order: the channels right-aligned in
// three columns, a TAB and the name. Line breaks in the name and the palette name become
// blanks; clNone colours are left out; lines end in LF.

/// True when the text's first line, trimmed, is "GIMP Palette" (after an optional byte-order mark).
bool IsGplPalette(QByteArrayView Utf8);

/// Clears Palette and reads a GIMP palette into one unnamed group; false, and Palette empty,
/// when the text is not a readable GIMP palette.
bool LoadGplPalette(QByteArrayView Utf8, TColorPalette &Palette);

/// The palette as a GIMP palette file.
QByteArray GplPaletteBytes(const TColorPalette &Palette);
