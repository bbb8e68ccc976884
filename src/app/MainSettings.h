#pragma once

// The main window's two preferences, section "MAIN" of the settings file.

#include "color/Color.h"
#include "color/CopyChoice.h"

class TMemIniFile;

/// What section "MAIN" keeps.
struct TMainPreferences {
    /// The secondary converters of the set/copy panel are shown.
    bool MoreConverters = true;
    /// The colour selected in the named-colour combo box.
    TColor LastColor = clBlack;
    /// The preview's sample texts show their contrast on the active colour.
    bool ShowContrast = false;
    /// The format or template of "Copy color" and of a picked colour put on the clipboard.
    TCopyChoice CopyChoice{};
    /// A pick puts its colour on the clipboard at once.
    bool CopyPickedColor = false;
};

/// Reads section "MAIN" of the settings; a missing key keeps its value from
/// Current, and so does a "LastColor" that is no HTML colour.
TMainPreferences LoadMainSettings(const TMemIniFile &Ini, const TMainPreferences &Current);

/// Writes section "MAIN" into the settings, keeping their other sections.
/// "ShowContrast" and "CopyPickedColor" are written only while they are on, and
/// "CopyFormat" only when it is not HTML, so the section of a user who never
/// changes them stays as it was. An unknown "CopyFormat" reads as HTML; "template-N" names
/// the N-th copy template.
void SaveMainSettings(TMemIniFile &Ini, const TMainPreferences &Preferences);
