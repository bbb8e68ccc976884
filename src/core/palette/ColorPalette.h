#pragma once

#include "color/Color.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class TJsonWriter;
class TPaddedBytes;

// The format a palette was last loaded from.
enum TPaletteDataType {
    pdtUnknown,
    pdtJson,
    pdtIni,
    pdtGpl, // GIMP palette
    pdtAse, // Adobe Swatch Exchange
    pdtHex, // one RRGGBB per line
};

// One named colour of a group; a plain value, copied in and out.
struct TColorItem {
    TColor Color = clBlack;
    QString Name;

    friend bool operator==(const TColorItem &, const TColorItem &) = default;
};

// An ordered list of named colours with the notation its colours are written in.
class TColorGroup {
public:
    TColorGroup();
    explicit TColorGroup(const QString &GroupName);
    virtual ~TColorGroup();

    /// Appends {ColorToRGB(Color), ColorName}; no validation, duplicates allowed.
    void AddColor(TColor Color, const QString &ColorName);

    /// A copy of the item at Index (0-based); throws std::out_of_range outside 0..Count()-1.
    TColorItem GetColorItem(int Index) const;

    /// Replaces the item at Index as it stands; throws std::out_of_range outside 0..Count()-1.
    void SetColorItem(int Index, const TColorItem &Item);

    /// The number of items.
    int Count() const { return static_cast<int>(FItems.size()); }

    /// Makes room for Capacity items without changing the content.
    void ReserveColors(int Capacity);

    const QString &GroupName() const { return FGroupName; }
    void SetGroupName(const QString &Value) { FGroupName = Value; }

    TColorType ExportColorType() const { return FExportColorType; }
    void SetExportColorType(TColorType Value) { FExportColorType = Value; }

    const QString &IniSectionPrefix() const { return FIniSectionPrefix; }
    void SetIniSectionPrefix(const QString &Value) { FIniSectionPrefix = Value; }

    /// The group as INI text: per item "[" prefix + number "]", "Name=", "Color=", each ending in CR LF.
    QString AsIniStr() const;

    /// Writes the members "Name" and "Colors" into the object that Obj has open.
    void SaveToJsonObject(TJsonWriter &Obj) const;

private:
    QString FGroupName;
    std::vector<TColorItem> FItems;
    TColorType FExportColorType = ctHtml;
    QString FIniSectionPrefix;
};

// A palette: named groups of named colours with descriptive texts, loaded from
// and saved to JSON or INI palette files. The palette owns its groups; a group
// reference it hands out is valid until the next Clear, load or destruction.
class TColorPalette {
public:
    TColorPalette();
    virtual ~TColorPalette();
    TColorPalette(const TColorPalette &) = delete;
    TColorPalette &operator=(const TColorPalette &) = delete;

    /// Larger palette files are refused unread.
    static constexpr qint64 MaxFileSize = qint64(1) << 30;

    /// Empties the texts and the group list, restores FormatVersion "1.0" and pdtUnknown.
    void Clear();

    /// Appends a new group with the group defaults; the palette keeps owning it.
    TColorGroup &AddGroup(const QString &GroupName);

    /// The group at Index (0-based); throws std::out_of_range outside 0..ColorGroupCount()-1.
    TColorGroup &GetColorGroup(int Index);
    const TColorGroup &GetColorGroup(int Index) const;

    /// The number of groups.
    int ColorGroupCount() const { return static_cast<int>(FGroups.size()); }

    /// The number of colours over all groups.
    int AllColorCount() const;

    const QString &PaletteName() const { return FPaletteName; }
    void SetPaletteName(const QString &Value) { FPaletteName = Value; }
    const QString &Author() const { return FAuthor; }
    void SetAuthor(const QString &Value) { FAuthor = Value; }
    const QString &Comment() const { return FComment; }
    void SetComment(const QString &Value) { FComment = Value; }
    const QString &FormatVersion() const { return FFormatVersion; }
    void SetFormatVersion(const QString &Value) { FFormatVersion = Value; }
    const QString &AppName() const { return FAppName; }
    void SetAppName(const QString &Value) { FAppName = Value; }
    const QString &AppVersion() const { return FAppVersion; }
    void SetAppVersion(const QString &Value) { FAppVersion = Value; }

    /// The format of the last successful load; pdtUnknown after Clear or a failed load.
    TPaletteDataType PaletteDataType() const { return FPaletteDataType; }

    /// Swatches the last load found but could not hold (an ASE colour model without RGB form).
    int DroppedColorCount() const { return FDroppedColorCount; }

    // JSON palette files

    /// Writes the members "FormatInfo", "AppInfo", "PaletteInfo" and "Palette" into the object
    /// that Obj has open.
    void SaveToJsonObject(TJsonWriter &Obj) const;

    /// The whole JSON document in UTF-8, indented (TAB, LF, final LF) or compact.
    QByteArray AsJsonStr(bool bCompact) const;

    /// Writes AsJsonStr(bCompact) to FileName, replacing it atomically; throws EFileError on failure.
    void SaveToJsonFile(const QString &FileName, bool bCompact) const;

    /// Clears, then parses JsonStr and reads it; false (and empty) when it is no palette document
    /// (a text member holding an object or an array included). Both values of bUTF8 parse the
    /// same text.
    [[nodiscard]] bool LoadFromJsonStr(const QString &JsonStr, bool bUTF8);

    /// Clears, then reads the file as JSON (UTF-8, with or without byte-order mark); false (and
    /// empty) when it is missing, cannot be read or is no palette document.
    [[nodiscard]] bool LoadFromJsonFile(const QString &FileName);

    // INI palette files

    /// Clears, then loads every section with a usable "Color" into one unnamed group; pdtIni.
    void LoadFromIniStr(const QString &IniStr);

    /// Clears, then reads the file as INI text (encoding chosen by its byte-order mark) and loads
    /// it as LoadFromIniStr. A missing file reads as the empty text (one empty group); false (and
    /// empty) when the file cannot be read.
    [[nodiscard]] bool LoadFromIniFile(const QString &FileName);

    /// The INI file text of all colours: sections "Color_1", ... with "Color" (HTML) and "Name".
    QString AsIniFileStr() const;

    /// AsIniFileStr() as UTF-8 with byte-order mark: the bytes SaveToIniFile writes.
    QByteArray AsIniFileBytes() const;

    /// Writes AsIniFileBytes(), replacing the file atomically; throws EFileError on failure.
    void SaveToIniFile(const QString &FileName) const;

    // Content detection and loading of either format

    /// Classifies a palette text by its first LinesToCheck significant lines (at least one).
    static TPaletteDataType DetectPaletteDataType(QStringView Text, int LinesToCheck);

    /// Classifies UTF-8 palette bytes as DetectPaletteDataType does for their text.
    static TPaletteDataType DetectPaletteDataType(QByteArrayView Utf8, int LinesToCheck);

    /// Reads, classifies and loads a palette file of any readable format (JSON, INI, then GIMP,
    /// ASE and hex lists by content); false (and empty) when the file is missing, cannot be
    /// read or holds no palette.
    [[nodiscard]] bool TryLoadFromFile(const QString &FileName);

    /// Classifies and loads the bytes of a palette file as TryLoadFromFile does.
    [[nodiscard]] bool TryLoadFromBytes(QByteArrayView Data);

    /// Why the last load of a file or of bytes failed (the file error's text, ...); empty
    /// after one that succeeded.
    const QString &LoadError() const { return FLoadError; }

private:
    bool LoadFromTextBytes(TPaddedBytes &Bytes);
    // LoadFromIniStr of UTF-8 bytes, which are released once parsed.
    void LoadFromIniBytes(TPaddedBytes &Bytes);
    bool LoadFromJsonBytes(TPaddedBytes &Bytes);

    std::vector<std::unique_ptr<TColorGroup>> FGroups;
    QString FPaletteName;
    QString FAuthor;
    QString FComment;
    QString FFormatVersion;
    QString FAppName;
    QString FAppVersion;
    TPaletteDataType FPaletteDataType = pdtUnknown;
    int FDroppedColorCount = 0;
    QString FLoadError;
};
