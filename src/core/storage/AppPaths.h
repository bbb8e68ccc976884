#pragma once

// Where the program keeps its settings file and looks for palettes, derived
// from the executable's own path. The one place that knows which executable
// is running. An installed program (in <prefix>/bin, with its desktop entry in
// <prefix>/share/applications) keeps them in the user's folders; one run from
// its build or unpacked folder (portable use) keeps them beside itself.

#include <QString>

/// The running program's executable: QCoreApplication::applicationFilePath()
/// until SetRunningExeFilePath() fixes it (an empty path undoes that).
QString RunningExeFilePath();

/// Fixes the path RunningExeFilePath() answers; main() calls it once at start.
void SetRunningExeFilePath(const QString &Path);

/// The executable of this process before an application object exists (as
/// RunningExeFilePath() will answer once one does); Argv0 when the system does not say.
QString ProcessExeFilePath(const char *Argv0);

/// The file name of the desktop entry an installation puts in <prefix>/share/applications.
extern const QString DesktopEntryName;

/// Whether ExeFilePath is an installed program: its folder is <prefix>/bin and
/// <prefix>/share/applications holds the desktop entry.
bool IsInstalledProgram(const QString &ExeFilePath);

/// A folder text without a trailing path delimiter and without a final "/.".
QString NormalizeFolder(QString Folder);

/// The executable's path with its extension replaced by ".ini".
QString IniFileNameBeside(const QString &ExeFilePath);

/// The settings file: for an installed program a file of that name in the per-user
/// configuration folder (QStandardPaths::AppConfigLocation); in portable use beside the
/// executable when that folder can be written, otherwise the per-user one.
QString SettingsFileName(const QString &ExeFilePath);

/// The palettes folder: "palettes" in the per-user data folder (AppDataLocation) for an
/// installed program; in portable use beside the executable when that folder can be
/// written, otherwise the per-user one. It is not created here.
QString PalettesFolder(const QString &ExeFilePath);

/// Whether PalettesFolder() is the per-user one, which the program makes when it first needs it.
bool PalettesFolderIsPerUser(const QString &ExeFilePath);
