/*
 * Writes a palette's colours as text in three formats. Each writer takes its names from
 * UniquePaletteNames, through a callback that adapts them to the format, and its values from
 * PaletteColors, then joins the two lists by index. That pairing holds only while both walk the
 * groups in the same order and leave out the same entries.
 */
#include "palette/TokenPalettes.h"

#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/CssPalette.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

namespace {

std::vector<TColor> PaletteColors(const TColorPalette &Palette)
{
    std::vector<TColor> colors;
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColor color = group.GetColorItem(i).Color;
            // Leaving clNone out keeps this list in step with the names: one extra entry here
            // would give each later name its predecessor's colour.
            if (color != clNone)
                colors.push_back(color);
        }
    }
    return colors;
}

QByteArray CssHex(TColor Color)
{
    return ColorToHtmlStr(Color, u"#", false).toLower().toUtf8();
}

// The palette name on one line: every run of line breaks and other controls is one blank.
QString OneLine(const QString &Text)
{
    QString line;
    bool blank = false;
    for (const QChar c : Text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph) {
            blank = true;
            continue;
        }
        // The blank waits for the next ordinary character, so "A\r\n\nB" gives "A B" and a run at
        // the end leaves nothing, while one at the start does leave a blank.
        if (blank)
            line += u' ';
        blank = false;
        line += c;
    }
    return line;
}

QByteArray CssComment(const TColorPalette &Palette)
{
    if (Palette.PaletteName().isEmpty())
        return {};
    QString title = OneLine(Palette.PaletteName());
    title.replace(QStringLiteral("*/"), QStringLiteral("* /"));
    return "/* " + title.toUtf8() + " */\n";
}

// Borrows Qt's JSON escaping by writing an array of one string and cutting off its brackets: ["a"]
// becomes "a", with its quotes.
QByteArray JsonString(const QString &Text)
{
    QByteArray array = QJsonDocument(QJsonArray{Text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QByteArray DesignTokensPaletteBytes(const TColorPalette &Palette)
{
    const std::vector<QString> names =
        UniquePaletteNames(Palette, [](const QString &Identifier) { return Identifier; });
    const std::vector<TColor> colors = PaletteColors(Palette);
    QByteArray text = "{";
    bool first = true;
    const auto member = [&text, &first]() {
        text += first ? "\n" : ",\n";
        first = false;
    };
    if (!Palette.PaletteName().isEmpty()) {
        member();
        text += "  \"$description\": " + JsonString(Palette.PaletteName());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        member();
        text += "  " + JsonString(names[i]) + ": {\n    \"$type\": \"color\",\n    \"$value\": \"" +
                CssHex(colors[i]) + "\"\n  }";
    }
    // With no member written the brace closes at once, giving "{}"; otherwise the last member
    // still lacks its line end.
    text += first ? "}\n" : "\n}\n";
    return text;
}

QByteArray ScssPaletteBytes(const TColorPalette &Palette)
{
    // The renaming belongs in the callback: done after the call, it could turn the distinct names
    // a_b and a-b into one variable. The identifier 50_gray becomes $color-50-gray; front() needs
    // a non-empty identifier.
    const std::vector<QString> names = UniquePaletteNames(Palette, [](const QString &Identifier) {
        QString name = Identifier;
        name.replace(u'_', u'-');
        if (name.front().isDigit())
            name.prepend(QStringLiteral("color-"));
        return u'$' + name;
    });
    const std::vector<TColor> colors = PaletteColors(Palette);
    QByteArray text;
    if (!Palette.PaletteName().isEmpty())
        text += "// " + OneLine(Palette.PaletteName()).toUtf8() + '\n';
    for (std::size_t i = 0; i < names.size(); ++i)
        text += names[i].toUtf8() + ": " + CssHex(colors[i]) + ";\n";
    return text;
}

QByteArray TailwindPaletteBytes(const TColorPalette &Palette)
{
    const std::vector<QString> names = UniquePaletteNames(
        Palette, [](const QString &Identifier) { return QStringLiteral("--color-") + Identifier; });
    const std::vector<TColor> colors = PaletteColors(Palette);
    QByteArray text = CssComment(Palette) + "@theme {\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += "  " + names[i].toUtf8() + ": " + CssHex(colors[i]) + ";\n";
    text += "}\n";
    return text;
}
