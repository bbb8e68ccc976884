#include "palette/CssPalette.h"

#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"

#include <QHash>
#include <QSet>

namespace {

bool IsKept(char32_t C)
{
    if (C < 0x80)
        return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '-';
    return QChar::isLetterOrNumber(C);
}

QString Identifier(const QString &Name)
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

std::vector<QString> CssPropertyNames(const TColorPalette &Palette)
{
    std::vector<QString> Names;
    QSet<QString> Taken;
    // The suffix to try next for each name taken more than once: every suffix below it is
    // taken, and names are never given back, so no suffix is tried twice.
    QHash<QString, int> NextSuffix;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        const QString base = QStringLiteral("--") + Identifier(Item.Name);
        QString name = base;
        if (Taken.contains(name)) {
            auto next = NextSuffix.find(base);
            if (next == NextSuffix.end())
                next = NextSuffix.insert(base, 2);
            int &suffix = next.value();
            do
                name = base + u'-' + QString::number(suffix++);
            while (Taken.contains(name));
        }
        Taken.insert(name);
        Names.push_back(name);
    });
    return Names;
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
