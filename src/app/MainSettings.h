#pragma once

// The main window's two preferences, section "MAIN" of the settings file.

#include "color/Color.h"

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
};

/// Reads section "MAIN" of IniFileName; a missing key keeps its value from
/// Current, and so does a "LastColor" that is no HTML colour. Nothing when
/// the file does not exist; an EFileError when it cannot be read.
std::optional<TMainPreferences> LoadMainSettings(const QString &IniFileName, const TMainPreferences &Current);

/// Writes section "MAIN" into IniFileName, keeping its other sections, and
/// creates the file's folder when it is missing; an EFileError on failure.
/// "ShowContrast" is written only while it is on, so the section of a user
/// who never switches it on stays as it was.
void SaveMainSettings(const QString &IniFileName, const TMainPreferences &Preferences);
