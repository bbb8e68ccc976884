#pragma once

// The program's settings file: read once at start-up, written once on close.
// Every unit that keeps state there (the window's preferences, the form-state
// storage, the splitter, the recent palettes, ...) reads and writes this one
// object's Ini() and never opens the file itself.

#include "storage/FileError.h"
#include "storage/QHMemIniFile.h"

#include <QString>

#include <optional>

class TSettingsFile {
public:
    /// Reads FileName as UTF-8. A missing file gives empty settings; a file that
    /// cannot be read gives empty settings too, and ReadError says why.
    explicit TSettingsFile(const QString &FileName);

    const QString &FileName() const { return FFileName; }
    TQHMemIniFile &Ini() { return FIni; }
    const TQHMemIniFile &Ini() const { return FIni; }

    /// Why the file could not be read at start-up; nothing when it was read or missing.
    const std::optional<EFileError> &ReadError() const { return FReadError; }

    /// Replaces the file atomically by the settings, making its folder first when
    /// missing; EFileError when that fails. A file that could not be read at
    /// start-up is not replaced: its read error is raised instead.
    void Save() const;

private:
    QString FFileName;
    TQHMemIniFile FIni;
    std::optional<EFileError> FReadError;
};
