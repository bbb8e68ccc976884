/*
 * Maps palette formats to their names, filters and suffixes, and directs writing and loading to
 * the code of each format. The lookups search one constant table, whose order decides which entry
 * wins when suffixes are shared. Writing goes from ExportPaletteFile to PaletteFileBytes, which
 * first asks WritesLoadableFile and throws before any bytes are made if the result could not be
 * read back. Loading goes the other way: LoadInterchangePalette picks a reader from the content
 * alone and never sees a file name.
 */
#include "palette/PaletteFormats.h"

#include "palette/AsePalette.h"
#include "palette/CssPalette.h"
#include "palette/GplPalette.h"
#include "palette/HexPalette.h"
#include "palette/TokenPalettes.h"
#include "storage/FileError.h"
#include "storage/FileIo.h"

#include <array>

namespace {

// The order matters: FirstExportFormat is an index into this table, and Css must stay before
// Tailwind because both use the suffix "css" and the first match is taken.
constexpr std::array<TPaletteFileFormatInfo, 10> Formats = {{
    {TPaletteFileFormat::Json, u"json", u"Hueset palette (*.hueset)", u"hueset"},
    {TPaletteFileFormat::JsonCompact, u"json-compact", u"Hueset palette, compact (*.hueset)", u"hueset"},
    {TPaletteFileFormat::Ini, u"ini", u"INI palette (*.ini)", u"ini"},
    {TPaletteFileFormat::Gpl, u"gpl", u"GIMP palette (*.gpl)", u"gpl"},
    {TPaletteFileFormat::Ase, u"ase", u"Adobe Swatch Exchange (*.ase)", u"ase"},
    {TPaletteFileFormat::Css, u"css", u"CSS custom properties (*.css)", u"css"},
    {TPaletteFileFormat::Hex, u"hex", u"Hex colour list (*.hex)", u"hex"},
    {TPaletteFileFormat::Tokens, u"tokens", u"Design tokens (*.tokens.json)", u"tokens.json"},
    {TPaletteFileFormat::Scss, u"scss", u"SCSS variables (*.scss)", u"scss"},
    {TPaletteFileFormat::Tailwind, u"tailwind", u"Tailwind theme (*.css)", u"css"},
}};

bool EndsWithSuffix(QStringView FileName, QStringView Suffix)
{
    // At least one character must precede the dot: "a.css" fits "css", while a file named just
    // ".css" does not.
    return FileName.size() > Suffix.size() + 1 && FileName.endsWith(Suffix, Qt::CaseInsensitive) &&
           FileName[FileName.size() - Suffix.size() - 1] == u'.';
}

// The index of the Gpl entry. The entries before it are left out of the export list, so a row
// added or removed above it must change this number.
constexpr std::size_t FirstExportFormat = 3;

} // namespace

std::span<const TPaletteFileFormatInfo> PaletteFileFormats()
{
    return Formats;
}

std::span<const TPaletteFileFormatInfo> PaletteExportFormats()
{
    return std::span<const TPaletteFileFormatInfo>(Formats).subspan(FirstExportFormat);
}

const TPaletteFileFormatInfo *FindPaletteFileFormat(QStringView Name)
{
    for (const TPaletteFileFormatInfo &info : Formats)
        if (info.Name == Name)
            return &info;
    return nullptr;
}

const TPaletteFileFormatInfo &PaletteFileFormatInfo(TPaletteFileFormat Format)
{
    for (const TPaletteFileFormatInfo &info : Formats)
        if (info.Format == Format)
            return info;
    // A value with no table entry gets the first one, so the returned reference is valid for any
    // argument.
    return Formats.front();
}

bool FileNameFitsFormat(QStringView FileName, TPaletteFileFormat Format)
{
    // The table holds just "tokens.json" for this format, so plain "json" is tested apart.
    if (Format == TPaletteFileFormat::Tokens && EndsWithSuffix(FileName, u"json"))
        return true;
    return EndsWithSuffix(FileName, PaletteFileFormatInfo(Format).Suffix);
}

const TPaletteFileFormatInfo *ExportFormatOfFileName(QStringView FileName)
{
    // Only export entries are searched, so "theme.json" gives Tokens and not the Json format,
    // which lies outside that span.
    for (const TPaletteFileFormatInfo &info : PaletteExportFormats())
        if (FileNameFitsFormat(FileName, info.Format))
            return &info;
    return nullptr;
}

QString PaletteImportFilter()
{
    // Written out by hand and not built from Formats, because some writable formats cannot be
    // read. A new readable format needs its pattern in the first filter and a filter of its own.
    return QStringLiteral("Palette files (*.hueset *.json *.ini *.gpl *.ase *.hex *.txt);;"
                          "Hueset palette (*.hueset *.json);;INI palette (*.ini);;GIMP palette (*.gpl);;"
                          "Adobe Swatch Exchange (*.ase);;Hex colour list (*.hex *.txt);;All files (*)");
}

QStringView PaletteDataTypeName(TPaletteDataType Type)
{
    switch (Type) {
    case pdtJson:
        return u"json";
    case pdtIni:
        return u"ini";
    case pdtGpl:
        return u"gpl";
    case pdtAse:
        return u"ase";
    case pdtHex:
        return u"hex";
    case pdtUnknown:
        break;
    }
    return u"unknown";
}

namespace {

// Whether the palette has a colour that the hex list writes (it leaves clNone out).
bool HasHexColor(const TColorPalette &Palette)
{
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i)
            if (group.GetColorItem(i).Color != clNone)
                return true;
    }
    return false;
}

} // namespace

bool WritesLoadableFile(const TColorPalette &Palette, TPaletteFileFormat Format)
{
    // There is no default label, so a compiler can warn when a new format is not handled here.
    switch (Format) {
    case TPaletteFileFormat::Ini:
        return Palette.AllColorCount() > 0;
    case TPaletteFileFormat::Hex:
        return HasHexColor(Palette);
    case TPaletteFileFormat::Json:
    case TPaletteFileFormat::JsonCompact:
    case TPaletteFileFormat::Gpl:
    case TPaletteFileFormat::Ase:
    case TPaletteFileFormat::Css:
    case TPaletteFileFormat::Tokens:
    case TPaletteFileFormat::Scss:
    case TPaletteFileFormat::Tailwind:
        break;
    }
    return true;
}

QByteArray PaletteFileBytes(const TColorPalette &Palette, TPaletteFileFormat Format)
{
    if (!WritesLoadableFile(Palette, Format)) {
        const TPaletteFileFormatInfo *info = nullptr;
        for (const TPaletteFileFormatInfo &candidate : Formats)
            if (candidate.Format == Format)
                info = &candidate;
        // The message names the format by its table name, such as "ini" or "hex", the two formats
        // that can be refused.
        throw EFileError(QStringLiteral("Cannot write a palette without colours in the %1 format: "
                                        "such a file would not load again.")
                             .arg(info ? info->Name.toString() : QString()));
    }
    switch (Format) {
    case TPaletteFileFormat::Json:
    case TPaletteFileFormat::JsonCompact:
        return Palette.AsJsonStr(Format == TPaletteFileFormat::JsonCompact);
    case TPaletteFileFormat::Ini:
        return Palette.AsIniFileBytes();
    case TPaletteFileFormat::Gpl:
        return GplPaletteBytes(Palette);
    case TPaletteFileFormat::Ase:
        return AsePaletteBytes(Palette);
    case TPaletteFileFormat::Css:
        return CssPaletteBytes(Palette);
    case TPaletteFileFormat::Hex:
        return HexPaletteBytes(Palette);
    case TPaletteFileFormat::Tokens:
        return DesignTokensPaletteBytes(Palette);
    case TPaletteFileFormat::Scss:
        return ScssPaletteBytes(Palette);
    case TPaletteFileFormat::Tailwind:
        return TailwindPaletteBytes(Palette);
    }
    return {};
}

void ExportPaletteFile(const QString &FileName, const TColorPalette &Palette, TPaletteFileFormat Format)
{
    // The bytes are complete before the write begins, so a refused palette throws while an
    // existing file is still untouched.
    WriteFileAtomically(FileName, PaletteFileBytes(Palette, Format));
}

TPaletteDataType LoadInterchangePalette(QByteArrayView Bytes, TColorPalette &Palette, int &Dropped)
{
    Dropped = 0;
    // The two formats with a recognisable start are tested first. The hex list has no such mark
    // and is tried last, on whatever remains. Once a start is recognised, a failed load gives
    // pdtUnknown and no other reader is tried.
    if (IsAsePalette(Bytes))
        return LoadAsePalette(Bytes, Palette, Dropped) ? pdtAse : pdtUnknown;
    if (IsGplPalette(Bytes))
        return LoadGplPalette(Bytes, Palette) ? pdtGpl : pdtUnknown;
    return LoadHexPalette(Bytes, Palette) ? pdtHex : pdtUnknown;
}
