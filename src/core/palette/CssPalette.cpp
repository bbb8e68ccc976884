#include "palette/CssPalette.h"

#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"

#include <QSet>

namespace {

bool IsKept(char32_t C)
{
    if (C < 0x80)
        return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '-';
    return QChar::isLetterOrNumber(C);
}

} // namespace

QString CssIdentifier(const QString &Name)
{
    QString result;
    bool separator = false;
    for (char32_t c : Name.toUcs4()) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (!IsKept(c)) {
            separator = true;
            continue;
        }
        if (separator && !result.isEmpty())
            result += u'-';
        separator = false;
        result += QString::fromUcs4(&c, 1);
    }
    while (result.startsWith(u'-'))
        result.remove(0, 1);
    while (result.endsWith(u'-'))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("color") : result;
}

namespace {

template <typename Visit> void ForEachColor(const TColorPalette &Palette, Visit &&Fn)
{
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            if (item.Color != clNone)
                Fn(item);
        }
    }
}

} // namespace

std::vector<QString> UniquePaletteNames(const TColorPalette &Palette,
                                        const std::function<QString(const QString &)> &NameOf)
{
    std::vector<QString> Names;
    QSet<QString> Taken;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        const QString base = NameOf(CssIdentifier(Item.Name));
        QString name = base;
        for (int suffix = 2; Taken.contains(name); ++suffix)
            name = base + u'-' + QString::number(suffix);
        Taken.insert(name);
        Names.push_back(name);
    });
    return Names;
}

std::vector<QString> CssPropertyNames(const TColorPalette &Palette)
{
    return UniquePaletteNames(Palette,
                              [](const QString &Identifier) { return QStringLiteral("--") + Identifier; });
}

QByteArray CssPaletteBytes(const TColorPalette &Palette)
{
    QByteArray text;
    if (!Palette.PaletteName().isEmpty()) {
        QString title = Palette.PaletteName();
        title.replace(QStringLiteral("*/"), QStringLiteral("* /"));
        text += "/* " + title.toUtf8() + " */\n";
    }
    text += ":root {\n";
    const std::vector<QString> Names = CssPropertyNames(Palette);
    std::size_t Index = 0;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        text += "  " + Names[Index++].toUtf8() + ": " +
                ColorToHtmlStr(Item.Color, u"#", false).toLower().toUtf8() + ";\n";
    });
    text += "}\n";
    return text;
}
