// The INI palette format: one section per colour with the keys "Color" and "Name".
#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/ColorPalette_p.h"
#include "settings/FileIo.h"
#include "settings/MemIniFileBase.h"

namespace {

const QString ColorKey = QStringLiteral("Color");
const QString NameKey = QStringLiteral("Name");

// Adds the colour of every section with a usable "Color" to one unnamed group.
// Each section is read by its position, so sections of the same name each give
// their own colour.
void ReadIniColors(const TMemIniFile &Ini, TColorPalette &Palette)
{
    TColorGroup &Group = Palette.AddGroup(QString());
    const qsizetype Sections = Ini.SectionCount();
    Group.ReserveColors(Sections < INT_MAX ? static_cast<int>(Sections) : INT_MAX);
    const QString Empty;
    for (qsizetype I = 0; I < Sections; ++I) {
        const QString ColorText = Ini.ReadStringAt(I, ColorKey, Empty);
        TColor Color = clBlack;
        if (ColorText.isEmpty() || !TryStrToColor(ColorText, Color))
            continue;
        Group.AddColor(Color, Ini.ReadStringAt(I, NameKey, Empty));
    }
}

} // namespace

QString TColorGroup::AsIniStr() const
{
    QString Text;
    int Number = 0;
    for (const TColorItem &Item : FItems) {
        ++Number;
        Text += u'[';
        Text += FIniSectionPrefix;
        Text += QString::number(Number);
        Text += u"]\r\nName=";
        Text += Item.Name;
        Text += u"\r\nColor=";
        Text += ColorToStrByType(Item.Color, FExportColorType);
        Text += u"\r\n";
    }
    return Text;
}

void TColorPalette::LoadFromIniStr(const QString &IniStr)
{
    Clear();
    TMemIniFile Ini;
    Ini.SetText(IniStr);
    ReadIniColors(Ini, *this);
    FPaletteDataType = pdtIni;
}

bool TColorPalette::LoadFromIniFile(const QString &FileName)
{
    Clear();
    return LoadOrClear(*this, [&] {
        const TMemIniFile Ini(FileName);
        ReadIniColors(Ini, *this);
        FPaletteDataType = pdtIni;
        return true;
    });
}

namespace {

// Sections "Color_1", "Color_2", ... across all groups, "Color" (HTML) before "Name".
void WriteIniColors(const TColorPalette &Palette, TMemIniFile &Ini)
{
    long long Number = 0;
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            const TColorItem Item = Group.GetColorItem(I);
            const QString Section = QStringLiteral("Color_%1").arg(++Number);
            Ini.WriteString(Section, ColorKey, ColorToHtmlStr(Item.Color, u"#", false));
            Ini.WriteString(Section, NameKey, Item.Name);
        }
    }
}

} // namespace

QString TColorPalette::AsIniFileStr() const
{
    TMemIniFile Ini;
    WriteIniColors(*this, Ini);
    return Ini.Text();
}

QByteArray TColorPalette::AsIniFileBytes() const
{
    TMemIniFile Ini;
    Ini.SetEncoding(TTextEncoding::Utf8);
    WriteIniColors(*this, Ini);
    return Ini.FileBytes();
}

void TColorPalette::SaveToIniFile(const QString &FileName) const
{
    WriteFileAtomically(FileName, AsIniFileBytes());
}
