#pragma once

// What the Notations tab keeps in the settings file: the CMYK profile in
// section "NOTATIONS", the copy templates in a section of their own,
// "COPY TEMPLATES" (one key per template, in order: Template1, Template2, ...,
// each value in double quotes so that its blanks survive).

#include <QString>
#include <QStringList>

struct TNotationsPreferences {
    /// The ICC profile of the print CMYK row; empty when none was chosen.
    QString CmykProfile;
    /// The copy templates' texts, in the order the tab lists them.
    QStringList Templates;
    friend bool operator==(const TNotationsPreferences &, const TNotationsPreferences &) = default;
};

/// Reads both sections of IniFileName; a missing file or section gives empty values.
/// An EFileError when the file cannot be read.
TNotationsPreferences LoadNotationsSettings(const QString &IniFileName);

/// Writes both sections into IniFileName, keeping its other sections; the templates'
/// section is written anew. An EFileError on failure.
void SaveNotationsSettings(const QString &IniFileName, const TNotationsPreferences &Preferences);
