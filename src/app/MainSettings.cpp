/*
 * Carries the main window's preferences between a TMainPreferences value and one section of an ini
 * file. Loading starts from the caller's current values and replaces what the section supplies, so
 * the result is complete even for an empty file. Saving writes two of the keys each time and
 * deletes the other three when they are at their defaults.
 */
#include "app/MainSettings.h"

#include "color/ColorNotations.h"
#include "storage/MemIniFile.h"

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

TMainPreferences LoadMainSettings(const TMemIniFile &Ini, const TMainPreferences &Current)
{
    TMainPreferences read = Current;
    read.MoreConverters = Ini.ReadBool(SectionMain, KeyMoreConverters, Current.MoreConverters);
    // The current colour serves as the default text, so a missing key passes through the same
    // parser. Parsing into a local keeps unreadable text from touching read.LastColor.
    const QString lastColor = Ini.ReadString(SectionMain, KeyLastColor, HtmlText(Current.LastColor));
    TColor color = clNone;
    if (TryHtmlStrToColor(lastColor, color))
        read.LastColor = color;
    read.ShowContrast = Ini.ReadBool(SectionMain, KeyShowContrast, Current.ShowContrast);
    // Tested first because the empty default would otherwise be turned into a choice and replace
    // the one in Current.
    if (Ini.ValueExists(SectionMain, KeyCopyFormat))
        read.CopyChoice = CopyChoiceFromKey(Ini.ReadString(SectionMain, KeyCopyFormat, QString()));
    read.CopyPickedColor = Ini.ReadBool(SectionMain, KeyCopyPickedColor, Current.CopyPickedColor);
    return read;
}

void SaveMainSettings(TMemIniFile &Ini, const TMainPreferences &Preferences)
{
    Ini.WriteBool(SectionMain, KeyMoreConverters, Preferences.MoreConverters);
    Ini.WriteString(SectionMain, KeyLastColor, HtmlText(Preferences.LastColor));
    if (Preferences.ShowContrast)
        Ini.WriteBool(SectionMain, KeyShowContrast, true);
    else
        Ini.DeleteKey(SectionMain, KeyShowContrast);
    // Going back to the default has to delete the key: a leftover "template-2" would be read again
    // at the next load.
    if (Preferences.CopyChoice != TCopyChoice())
        Ini.WriteString(SectionMain, KeyCopyFormat, CopyChoiceKey(Preferences.CopyChoice));
    else
        Ini.DeleteKey(SectionMain, KeyCopyFormat);
    if (Preferences.CopyPickedColor)
        Ini.WriteBool(SectionMain, KeyCopyPickedColor, true);
    else
        Ini.DeleteKey(SectionMain, KeyCopyPickedColor);
}
