#pragma once

// Where the program keeps its settings file and looks for palettes, derived
// from the executable's own path.

#include <QString>

/// A folder text without a trailing path delimiter and without a final "/.".
QString NormaliseFolder(QString Folder);

/// The executable's path with its extension replaced by ".ini".
QString IniFileNameBeside(const QString &ExeFilePath);

/// The settings file: beside the executable when that folder can be written,
/// otherwise a file of the same name in the per-user configuration folder.
QString SettingsFileName(const QString &ExeFilePath);

/// The executable's folder followed by "palettes", with the platform's separator.
QString PalettesFolder(const QString &ExeFilePath);
