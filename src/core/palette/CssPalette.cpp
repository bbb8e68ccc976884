/*
 * Turns colour names into unique CSS custom properties and writes a palette as one :root block.
 * Each name is reduced to an identifier, passed through the caller's function, which may add a
 * prefix, and only then checked for duplicates, so it is the finished name that is unique. The
 * names come back as a bare list matched to colours by position alone. Naming and writing
 * therefore share one walk over the palette, which fixes both the order and the skipping of
 * clNone.
 */
#include "palette/CssPalette.h"

#include "color/Color.h"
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

} // namespace

QString CssIdentifier(const QString &Name)
{
    QString result;
    bool separator = false;
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = Name[i].unicode();
        // A character outside the basic plane takes two UTF-16 units and has to be classified as
        // one code point. A lone surrogate is no letter or digit, so it falls through as a
        // separator.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && Name[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(Name[i].unicode(), Name[i + 1].unicode());
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (!IsKept(c)) {
            // The "-" is only remembered here and written when a kept character follows, so a run
            // gives one and a trailing run none: "Sky  Blue!" becomes "sky-blue".
            separator = true;
            i += pair ? 1 : 0;
            continue;
        }
        if (separator && !result.isEmpty())
            result += u'-';
        separator = false;
        if (pair) {
            result += Name[i];
            result += Name[++i];
        } else {
            result += QChar(char16_t(c));
        }
    }
    // A "-" in the name itself is kept by the loop, so those at the ends still have to be removed
    // here.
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
    std::vector<QString> names;
    QSet<QString> taken;
    // The suffix to try next for each name taken more than once: every suffix below it is
    // taken, and names are never given back, so no suffix is tried twice.
    QHash<QString, int> nextSuffix;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        const QString base = NameOf(CssIdentifier(Item.Name));
        QString name = base;
        // A suffixed name can itself be in use. For "red", "red-2", "red" the third tries "red-2",
        // finds it taken and becomes "red-3"; the next "red" starts at 4.
        if (taken.contains(name)) {
            auto next = nextSuffix.find(base);
            if (next == nextSuffix.end())
                next = nextSuffix.insert(base, 2);
            int &suffix = next.value();
            do
                name = base + u'-' + QString::number(suffix++);
            while (taken.contains(name));
        }
        taken.insert(name);
        names.push_back(name);
    });
    return names;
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
    const std::vector<QString> names = CssPropertyNames(Palette);
    text.reserve(text.size() + qsizetype(names.size()) * 24 + 2);
    static constexpr char digits[] = "0123456789abcdef";
    std::size_t index = 0;
    ForEachColor(Palette, [&](const TColorItem &Item) {
        text += "  ";
        // The index advances once per visited colour, so this walk must visit exactly the colours
        // that CssPropertyNames did.
        text += names[index++].toUtf8();
        text += ": #";
        const TRgbChannels rgb = GetRgbChannels(Item.Color);
        for (const std::uint8_t channel : {rgb.R, rgb.G, rgb.B}) {
            text += digits[channel >> 4];
            text += digits[channel & 15];
        }
        text += ";\n";
    });
    text += "}\n";
    return text;
}
