#include "app/MainSettings.h"

#include "color/ColorNotations.h"
#include "settings/MemIniFileBase.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SectionMain = QStringLiteral("MAIN");
const QString KeyMoreConverters = QStringLiteral("MoreColorConv");
const QString KeyLastColor = QStringLiteral("LastColor");
const QString KeyShowContrast = QStringLiteral("ShowContrast");

QString HtmlText(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", true);
}

} // namespace

std::optional<TMainPreferences> LoadMainSettings(const QString &IniFileName, const TMainPreferences &Current)
{
    if (!QFileInfo::exists(IniFileName))
        return std::nullopt;
    const TMemIniFile Ini(IniFileName, TTextEncoding::Utf8);
    TMainPreferences Read = Current;
    Read.MoreConverters = Ini.ReadBool(SectionMain, KeyMoreConverters, Current.MoreConverters);
    const QString LastColor = Ini.ReadString(SectionMain, KeyLastColor, HtmlText(Current.LastColor));
    TColor Color = clNone;
    if (TryHtmlStrToColor(LastColor, Color))
        Read.LastColor = Color;
    Read.ShowContrast = Ini.ReadBool(SectionMain, KeyShowContrast, Current.ShowContrast);
    return Read;
}

void SaveMainSettings(const QString &IniFileName, const TMainPreferences &Preferences)
{
    TMemIniFile Ini(IniFileName, TTextEncoding::Utf8);
    Ini.WriteBool(SectionMain, KeyMoreConverters, Preferences.MoreConverters);
    Ini.WriteString(SectionMain, KeyLastColor, HtmlText(Preferences.LastColor));
    if (Preferences.ShowContrast)
        Ini.WriteBool(SectionMain, KeyShowContrast, true);
    else
        Ini.DeleteKey(SectionMain, KeyShowContrast);
    // The per-user folder may not exist yet; the folder beside the program does.
    QDir().mkpath(QFileInfo(IniFileName).path());
    Ini.UpdateFile();
}
