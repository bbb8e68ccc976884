// The INI palette format: one section per colour with the keys "Color" and "Name".
#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/ColorPalette_p.h"
#include "palette/PaddedBytes.h"
#include "storage/FileIo.h"
#include "storage/MemIniFile.h"

namespace {

const QString ColorKey = QStringLiteral("Color");
const QString NameKey = QStringLiteral("Name");

// Adds the colour of every section with a usable "Color" to one unnamed group.
// Each section is read by its position, so sections of the same name each give
// their own colour.
void ReadIniColors(const TMemIniFile &Ini, TColorPalette &Palette)
{
    // This adds to whatever the palette holds, so callers clear it first.
    TColorGroup &group = Palette.AddGroup(QString());
    const qsizetype sections = Ini.SectionCount();
    // The section count is an upper limit, as sections without a usable colour are skipped; it is
    // capped because the reservation takes an int.
    group.ReserveColors(sections < INT_MAX ? static_cast<int>(sections) : INT_MAX);
    const QString empty;
    for (qsizetype i = 0; i < sections; ++i) {
        const QString colorText = Ini.ReadStringAt(i, ColorKey, empty);
        TColor color = clBlack;
        // A missing or unreadable colour drops only its own section and the load goes on, unlike
        // the GIMP and hex loaders, which give up on the whole text.
        if (colorText.isEmpty() || !TryStrToColor(colorText, color))
            continue;
        group.AddColor(color, Ini.ReadStringAt(i, NameKey, empty));
    }
}

} // namespace

// Writes this group alone, numbering sections from 1 behind the group's own prefix and giving
// colours in its export notation. WriteIniColors instead numbers across groups and uses the HTML
// form.
QString TColorGroup::AsIniStr() const
{
    QString text;
    int number = 0;
    for (const TColorItem &item : FItems) {
        ++number;
        text += u'[';
        text += FIniSectionPrefix;
        text += QString::number(number);
        text += u"]\r\nName=";
        text += item.Name;
        text += u"\r\nColor=";
        text += ColorToStrByType(item.Color, FExportColorType);
        text += u"\r\n";
    }
    return text;
}

void TColorPalette::LoadFromIniStr(const QString &IniStr)
{
    Clear();
    TMemIniFile ini;
    ini.SetText(IniStr);
    ReadIniColors(ini, *this);
    FPaletteDataType = pdtIni;
}

void TColorPalette::LoadFromIniBytes(TPaddedBytes &Bytes)
{
    Clear();
    TMemIniFile ini;
    ini.SetUtf8Text(Bytes.View());
    // The source bytes are given up before the colours are added, so both need not be held at
    // once. The caller's Bytes is spent afterwards.
    Bytes.Release();
    ReadIniColors(ini, *this);
    FPaletteDataType = pdtIni;
}

bool TColorPalette::LoadFromIniFile(const QString &FileName)
{
    Clear();
    // Reading and parsing report failure by exception, which LoadOrClear turns into false and a
    // reason. The lambda itself returns only true, so a file without usable colours still loads,
    // as one empty group.
    return LoadOrClear(*this, FLoadError, [&] {
        const TMemIniFile ini(FileName);
        ReadIniColors(ini, *this);
        FPaletteDataType = pdtIni;
        return true;
    });
}

namespace {

// Sections "Color_1", "Color_2", ... across all groups, "Color" (HTML) before "Name".
void WriteIniColors(const TColorPalette &Palette, TMemIniFile &Ini)
{
    long long number = 0;
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            // The number runs on across groups: restarting it would give two colours the same
            // section name, and the writes below find their section by name.
            const QString section = QStringLiteral("Color_%1").arg(++number);
            Ini.WriteString(section, ColorKey, ColorToHtmlStr(item.Color, u"#", false));
            Ini.WriteString(section, NameKey, item.Name);
        }
    }
}

} // namespace

QString TColorPalette::AsIniFileStr() const
{
    TMemIniFile ini;
    WriteIniColors(*this, ini);
    return ini.Text();
}

QByteArray TColorPalette::AsIniFileBytes() const
{
    TMemIniFile ini;
    ini.SetEncoding(TTextEncoding::Utf8);
    WriteIniColors(*this, ini);
    return ini.FileBytes();
}

void TColorPalette::SaveToIniFile(const QString &FileName) const
{
    // The whole content is built in memory before the file is touched.
    WriteFileAtomically(FileName, AsIniFileBytes());
}
