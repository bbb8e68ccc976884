#pragma once

#include "palette/ColorPalette.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <span>

// The palette file formats side by side: which can be written, under which names and dialog
// filters, and the loading of the formats beyond JSON and INI by their content.

/// A format a palette can be written in.
enum class TPaletteFileFormat { Json, JsonCompact, Ini, Gpl, Ase, Css, Hex, Tokens, Scss, Tailwind };

struct TPaletteFileFormatInfo {
    TPaletteFileFormat Format;
    QStringView Name;         // as hueset-cli --to takes it
    QStringView DialogFilter; // one filter of a file dialog
    QStringView Suffix;       // the usual file name extension, without the dot
};

/// Every writable format, JSON first.
std::span<const TPaletteFileFormatInfo> PaletteFileFormats();

/// The formats offered for exporting the grid: GIMP, ASE, CSS, hex list, design tokens, SCSS
/// and Tailwind theme.
std::span<const TPaletteFileFormatInfo> PaletteExportFormats();

/// The writable format of that name ("json", "gpl", ...); nullptr when there is none.
const TPaletteFileFormatInfo *FindPaletteFileFormat(QStringView Name);

/// The table entry of a format.
const TPaletteFileFormatInfo &PaletteFileFormatInfo(TPaletteFileFormat Format);

/// Whether FileName ends in "." and the format's suffix, in any letter case (design tokens
/// also take ".json").
bool FileNameFitsFormat(QStringView FileName, TPaletteFileFormat Format);

/// The first export format that FileName fits (CSS before Tailwind for ".css"); nullptr when
/// its suffix is none an export writes.
const TPaletteFileFormatInfo *ExportFormatOfFileName(QStringView FileName);

/// The filters of a dialog that opens a palette file of any readable format: all palette files
/// first, then one filter per format, then all files.
QString PaletteImportFilter();

/// The name of a loaded palette's format, as hueset-cli shows it: "json", "ini", "gpl", "ase",
/// "hex"; "unknown" for pdtUnknown.
QStringView PaletteDataTypeName(TPaletteDataType Type);

/// Whether the file the palette makes in Format loads again. A hex list without a colour is an
/// empty file and an INI file without a colour holds no line, neither of which is a palette;
/// the other formats keep an empty palette (CSS, tokens, SCSS and Tailwind are written only).
bool WritesLoadableFile(const TColorPalette &Palette, TPaletteFileFormat Format);

/// The whole file a palette makes in Format; JSON and INI as SaveToJsonFile and SaveToIniFile
/// write them. EFileError when that file would not load again (WritesLoadableFile).
QByteArray PaletteFileBytes(const TColorPalette &Palette, TPaletteFileFormat Format);

/// Writes the palette to FileName in Format, replacing the file atomically. Throws EFileError
/// on failure.
void ExportPaletteFile(const QString &FileName, const TColorPalette &Palette, TPaletteFileFormat Format);

/// Loads the bytes of a file that is neither JSON nor INI by content: the ASE header, the
/// "GIMP Palette" line, then a hex colour list. Returns the format loaded (and sets Dropped
/// to the colours an ASE file held that the palette cannot), or pdtUnknown with Palette empty.
TPaletteDataType LoadInterchangePalette(QByteArrayView Bytes, TColorPalette &Palette, int &Dropped);
