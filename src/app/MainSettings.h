#pragma once

// The main window's two preferences, section "MAIN" of the settings file.

#include "color/Color.h"

class TMemIniFile;

/// What section "MAIN" keeps.
struct TMainPreferences {
    /// The secondary converters of the set/copy panel are shown.
    bool MoreConverters = true;
    /// The colour selected in the named-colour combo box.
    TColor LastColor = clBlack;
    /// The preview's sample texts show their contrast on the active colour.
    bool ShowContrast = false;
};

/// Reads section "MAIN" of the settings; a missing key keeps its value from
/// Current, and so does a "LastColor" that is no HTML colour.
TMainPreferences LoadMainSettings(const TMemIniFile &Ini, const TMainPreferences &Current);

/// Writes section "MAIN" into the settings, keeping their other sections.
/// "ShowContrast" is written only while it is on, so the section of a user
/// who never switches it on stays as it was.
void SaveMainSettings(TMemIniFile &Ini, const TMainPreferences &Preferences);
