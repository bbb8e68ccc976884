#include "app/NotationsSettings.h"

#include "storage/MemIniFileBase.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SectionNotations = QStringLiteral("NOTATIONS");
const QString KeyCmykProfile = QStringLiteral("CmykProfile");
const QString SectionTemplates = QStringLiteral("COPY TEMPLATES");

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
    if (Value.size() >= 2 && Value.startsWith(u'"') && Value.endsWith(u'"'))
        return Value.sliced(1, Value.size() - 2);
    return Value;
}

} // namespace

TNotationsPreferences LoadNotationsSettings(const QString &IniFileName)
{
    TNotationsPreferences read;
    if (!QFileInfo::exists(IniFileName))
        return read;
    const TMemIniFile ini(IniFileName, TTextEncoding::Utf8);
    read.CmykProfile = ini.ReadString(SectionNotations, KeyCmykProfile, QString());
    // Keys in order, stopping at the first gap, so a hand-edited section never
    // brings back a template twice.
    for (qsizetype index = 0; ini.ValueExists(SectionTemplates, TemplateKey(index)); ++index)
        read.Templates << Unquoted(ini.ReadString(SectionTemplates, TemplateKey(index), QString()));
    return read;
}

void SaveNotationsSettings(const QString &IniFileName, const TNotationsPreferences &Preferences)
{
    TMemIniFile ini(IniFileName, TTextEncoding::Utf8);
    if (Preferences.CmykProfile.isEmpty())
        ini.DeleteKey(SectionNotations, KeyCmykProfile);
    else
        ini.WriteString(SectionNotations, KeyCmykProfile, Preferences.CmykProfile);
    ini.EraseSection(SectionTemplates);
    for (qsizetype index = 0; index < Preferences.Templates.size(); ++index)
        ini.WriteString(SectionTemplates, TemplateKey(index), Quoted(Preferences.Templates[index]));
    QDir().mkpath(QFileInfo(IniFileName).path());
    ini.UpdateFile();
}
