#include "app/MainSettings.h"

#include "color/ColorNotations.h"
#include "storage/MemIniFileBase.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SectionMain = QStringLiteral("MAIN");
const QString KeyMoreConverters = QStringLiteral("MoreColorConv");
const QString KeyLastColor = QStringLiteral("LastColor");
const QString KeyShowContrast = QStringLiteral("ShowContrast");
const QString KeyCopyFormat = QStringLiteral("CopyFormat");
const QString KeyCopyPickedColor = QStringLiteral("CopyPickedColor");

QString HtmlText(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", true);
}

} // namespace

std::optional<TMainPreferences> LoadMainSettings(const QString &IniFileName, const TMainPreferences &Current)
{
    if (!QFileInfo::exists(IniFileName))
        return std::nullopt;
    const TMemIniFile ini(IniFileName, TTextEncoding::Utf8);
    TMainPreferences read = Current;
    read.MoreConverters = ini.ReadBool(SectionMain, KeyMoreConverters, Current.MoreConverters);
    const QString lastColor = ini.ReadString(SectionMain, KeyLastColor, HtmlText(Current.LastColor));
    TColor color = clNone;
    if (TryHtmlStrToColor(lastColor, color))
        read.LastColor = color;
    read.ShowContrast = ini.ReadBool(SectionMain, KeyShowContrast, Current.ShowContrast);
    if (ini.ValueExists(SectionMain, KeyCopyFormat))
        read.CopyFormat = CopyFormatFromKey(ini.ReadString(SectionMain, KeyCopyFormat, QString()));
    read.CopyPickedColor = ini.ReadBool(SectionMain, KeyCopyPickedColor, Current.CopyPickedColor);
    return read;
}

void SaveMainSettings(const QString &IniFileName, const TMainPreferences &Preferences)
{
    TMemIniFile ini(IniFileName, TTextEncoding::Utf8);
    ini.WriteBool(SectionMain, KeyMoreConverters, Preferences.MoreConverters);
    ini.WriteString(SectionMain, KeyLastColor, HtmlText(Preferences.LastColor));
    if (Preferences.ShowContrast)
        ini.WriteBool(SectionMain, KeyShowContrast, true);
    else
        ini.DeleteKey(SectionMain, KeyShowContrast);
    if (Preferences.CopyFormat != DefaultCopyFormat)
        ini.WriteString(SectionMain, KeyCopyFormat, CopyFormatInfo(Preferences.CopyFormat).Key.toString());
    else
        ini.DeleteKey(SectionMain, KeyCopyFormat);
    if (Preferences.CopyPickedColor)
        ini.WriteBool(SectionMain, KeyCopyPickedColor, true);
    else
        ini.DeleteKey(SectionMain, KeyCopyPickedColor);
    // The per-user folder may not exist yet; the folder beside the program does.
    QDir().mkpath(QFileInfo(IniFileName).path());
    ini.UpdateFile();
}
