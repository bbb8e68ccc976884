/*
 * Moves the notation preferences between a struct and two sections of an ini file. The overloads
 * that take a file name open it as UTF-8 and leave the work to those that take an open
 * TMemIniFile. Templates gain a pair of quotes on the way out and lose it on the way in, under
 * keys numbered without gaps.
 */
#include "app/NotationsSettings.h"

#include "storage/MemIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SectionNotations = QStringLiteral("NOTATIONS");
const QString KeyCmykProfile = QStringLiteral("CmykProfile");
const QString SectionTemplates = QStringLiteral("COPY TEMPLATES");

// Index counts from 0 but the keys from 1, so index 0 gives "Template1".
QString TemplateKey(qsizetype Index)
{
    return QStringLiteral("Template%1").arg(Index + 1);
}

// The file trims its values; the quotes keep a template's leading and trailing blanks.
QString Quoted(const QString &Text)
{
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

QString Unquoted(const QString &Value)
{
    // One outer pair comes off, so quotes that belong to the template survive. The size check
    // keeps a lone quote from asking for a length of -1.
    if (Value.size() >= 2 && Value.startsWith(u'"') && Value.endsWith(u'"'))
        return Value.sliced(1, Value.size() - 2);
    return Value;
}

} // namespace

TNotationsPreferences LoadNotationsSettings(const TMemIniFile &Ini)
{
    TNotationsPreferences read;
    read.CmykProfile = Ini.ReadString(SectionNotations, KeyCmykProfile, QString());
    // Keys in order, stopping at the first gap, so a hand-edited section never
    // brings back a template twice.
    for (qsizetype index = 0; Ini.ValueExists(SectionTemplates, TemplateKey(index)); ++index)
        read.Templates << Unquoted(Ini.ReadString(SectionTemplates, TemplateKey(index), QString()));
    return read;
}

void SaveNotationsSettings(TMemIniFile &Ini, const TNotationsPreferences &Preferences)
{
    if (Preferences.CmykProfile.isEmpty())
        Ini.DeleteKey(SectionNotations, KeyCmykProfile);
    else
        Ini.WriteString(SectionNotations, KeyCmykProfile, Preferences.CmykProfile);
    // Without this, saving two templates over five would leave Template3 to Template5, and the
    // next load would read them back.
    Ini.EraseSection(SectionTemplates);
    for (qsizetype index = 0; index < Preferences.Templates.size(); ++index)
        Ini.WriteString(SectionTemplates, TemplateKey(index), Quoted(Preferences.Templates[index]));
}

TNotationsPreferences LoadNotationsSettings(const QString &IniFileName)
{
    if (!QFileInfo::exists(IniFileName))
        return {};
    return LoadNotationsSettings(TMemIniFile(IniFileName, TTextEncoding::Utf8));
}

void SaveNotationsSettings(const QString &IniFileName, const TNotationsPreferences &Preferences)
{
    TMemIniFile ini(IniFileName, TTextEncoding::Utf8);
    SaveNotationsSettings(ini, Preferences);
    QDir().mkpath(QFileInfo(IniFileName).path());
    ini.UpdateFile();
}
