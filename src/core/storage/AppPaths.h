#pragma once

// Where the program keeps its settings file and looks for palettes, derived
// from the executable's own path. The one place that knows which executable
// is running.

#include <QString>

/// The running program's executable: QCoreApplication::applicationFilePath()
/// until SetRunningExeFilePath() fixes it (an empty path undoes that).
QString RunningExeFilePath();

/// Fixes the path RunningExeFilePath() answers; main() calls it once at start.
void SetRunningExeFilePath(const QString &Path);

/// A folder text without a trailing path delimiter and without a final "/.".
QString NormalizeFolder(QString Folder);

/// The executable's path with its extension replaced by ".ini".
QString IniFileNameBeside(const QString &ExeFilePath);

/// The settings file: beside the executable when that folder can be written,
/// otherwise a file of the same name in the per-user configuration folder.
QString SettingsFileName(const QString &ExeFilePath);

/// The palettes folder: "palettes" beside the executable when that folder can
/// be written, otherwise in the per-user data folder. It is not created here.
QString PalettesFolder(const QString &ExeFilePath);

/// Whether PalettesFolder() is the per-user one, which the program makes when it first needs it.
bool PalettesFolderIsPerUser(const QString &ExeFilePath);
