/*
 * Writes a palette as a CSS :root block with one custom property per colour. CssPropertyNames and
 * CssPaletteBytes both walk the palette through ForEachColor, which leaves out clNone entries, so
 * names and colours line up by index. Group names are not written.
 */
#include "palette/CssPalette.h"

#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"

#include <QSet>

namespace {

bool IsKept(char32_t C)
{
    // Capital ASCII letters are missing here because Identifier lowers them first.
    if (C < 0x80)
        return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '-';
    return QChar::isLetterOrNumber(C);
}

QString Identifier(const QString &Name)
{
    QString Result;
    bool Separator = false;
    for (char32_t C : Name.toUcs4()) {
        if (C >= 'A' && C <= 'Z')
            C += 'a' - 'A';
        // A run of dropped characters becomes one hyphen, and only when a kept one follows: "Sky
        // Blue (50%)" gives sky-blue-50.
        if (!IsKept(C)) {
            Separator = true;
            continue;
        }
        if (Separator && !Result.isEmpty())
            Result += u'-';
        Separator = false;
        Result += QString::fromUcs4(&C, 1);
    }
    while (Result.startsWith(u'-'))
        Result.remove(0, 1);
    while (Result.endsWith(u'-'))
        Result.chop(1);
    return Result.isEmpty() ? QStringLiteral("color") : Result;
}

template <typename Visit> void ForEachColor(const TColorPalette &Palette, Visit &&Fn)
{
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            const TColorItem Item = Group.GetColorItem(I);
            if (Item.Color != clNone)
                Fn(Item);
        }
    }
}

} // namespace

std::vector<QString> CssPropertyNames(const TColorPalette &Palette)
{
    std::vector<QString> Names;
    QSet<QString> Taken;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        const QString Base = QStringLiteral("--") + Identifier(Item.Name);
        QString Name = Base;
        // Testing each candidate also avoids names made by earlier suffixes: "Red", "Red" and "Red
        // 2" give --red, --red-2 and --red-2-2.
        for (int Suffix = 2; Taken.contains(Name); ++Suffix)
            Name = Base + u'-' + QString::number(Suffix);
        Taken.insert(Name);
        Names.push_back(Name);
    });
    return Names;
}

QByteArray CssPaletteBytes(const TColorPalette &Palette)
{
    QByteArray Text;
    if (!Palette.PaletteName().isEmpty()) {
        QString Title = Palette.PaletteName();
        Title.replace(QStringLiteral("*/"), QStringLiteral("* /"));
        Text += "/* " + Title.toUtf8() + " */\n";
    }
    Text += ":root {\n";
    const std::vector<QString> Names = CssPropertyNames(Palette);
    std::size_t Index = 0;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        Text += "  " + Names[Index++].toUtf8() + ": " +
                ColorToHtmlStr(Item.Color, u"#", false).toLower().toUtf8() + ";\n";
    });
    Text += "}\n";
    return Text;
}
