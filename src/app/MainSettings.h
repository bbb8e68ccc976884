#pragma once

// The main window's two preferences, section "MAIN" of the settings file.

#include "color/Color.h"
#include "color/CopyFormats.h"

#include <QString>

#include <optional>

/// What section "MAIN" keeps.
struct TMainPreferences {
    /// The secondary converters of the set/copy panel are shown.
    bool MoreConverters = true;
    /// The colour selected in the named-colour combo box.
    TColor LastColor = clBlack;
    /// The preview's sample texts show their contrast on the active colour.
    bool ShowContrast = false;
    /// The format of "Copy color" and of a picked colour put on the clipboard.
    TCopyFormat CopyFormat = DefaultCopyFormat;
    /// A pick puts its colour on the clipboard at once.
    bool CopyPickedColor = false;
};

/// Reads section "MAIN" of IniFileName; a missing key keeps its value from
/// Current, and so does a "LastColor" that is no HTML colour. Nothing when
/// the file does not exist; an EFileError when it cannot be read.
std::optional<TMainPreferences> LoadMainSettings(const QString &IniFileName, const TMainPreferences &Current);

/// Writes section "MAIN" into IniFileName, keeping its other sections, and
/// creates the file's folder when it is missing; an EFileError on failure.
/// "ShowContrast" and "CopyPickedColor" are written only while they are on, and
/// "CopyFormat" only when it is not HTML, so the section of a user who never
/// changes them stays as it was. An unknown "CopyFormat" reads as HTML.
void SaveMainSettings(const QString &IniFileName, const TMainPreferences &Preferences);
