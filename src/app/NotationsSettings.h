#pragma once

// What the Notations tab keeps in the settings file: the CMYK profile in
// section "NOTATIONS", the copy templates in a section of their own,
// "COPY TEMPLATES" (one key per template, in order: Template1, Template2, ...,
// each value in double quotes so that its blanks survive).

#include <QString>
#include <QStringList>

class TMemIniFile;

struct TNotationsPreferences {
    /// The ICC profile of the print CMYK row; empty when none was chosen.
    QString CmykProfile;
    /// The copy templates' texts, in the order the tab lists them.
    QStringList Templates;
    friend bool operator==(const TNotationsPreferences &, const TNotationsPreferences &) = default;
};

/// Reads both sections of the settings; a missing section gives empty values.
TNotationsPreferences LoadNotationsSettings(const TMemIniFile &Ini);

/// Writes both sections into the settings, keeping their other sections; the templates'
/// section is written anew.
void SaveNotationsSettings(TMemIniFile &Ini, const TNotationsPreferences &Preferences);

/// LoadNotationsSettings of the file IniFileName; a missing file gives empty values.
/// An EFileError when the file cannot be read.
TNotationsPreferences LoadNotationsSettings(const QString &IniFileName);

/// SaveNotationsSettings into the file IniFileName, keeping its other sections. An
/// EFileError on failure.
void SaveNotationsSettings(const QString &IniFileName, const TNotationsPreferences &Preferences);
