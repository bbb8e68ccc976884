/*
 * Reads and writes GIMP palette text. Loading checks the first line, then sorts each further line
 * into comment, header key or colour row; the first line that is none of the first two ends the
 * header for good. One bad row clears the palette and fails the load, so a caller never gets part
 * of a file. Writing flattens the groups into a single list of rows, so group boundaries do not
 * survive a save and reload.
 */
#include "palette/GplPalette.h"

#include "palette/ColorPalette.h"
#include "palette/PaddedBytes.h"
#include "palette/TextLines.h"

#include <QStringList>

#include <cstdio>

namespace {

constexpr QByteArrayView Header = "GIMP Palette";
constexpr QByteArrayView NameKey = "Name:";
constexpr QByteArrayView ColumnsKey = "Columns:";

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

// One decimal channel 0..255 at P, which moves past it; false for anything else.
bool ReadChannel(const char *&P, const char *End, int &Value)
{
    if (P == End || *P < '0' || *P > '9')
        return false;
    Value = 0;
    while (P != End && *P >= '0' && *P <= '9') {
        Value = Value * 10 + (*P++ - '0');
        // Checking after each digit stops a long number before it can overflow the int; "256" is
        // refused at its third digit. Leading zeros pass, so "007" is 7.
        if (Value > 255)
            return false;
    }
    return true;
}

// "R G B [name]" of a trimmed, non-empty line.
bool ReadRow(QByteArrayView Line, TColorGroup &Group)
{
    const char *p = Line.data();
    const char *const end = p + Line.size();
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // At least one blank must separate two channels, and any number of them may, which
            // admits the padded columns that GplPaletteBytes writes.
            if (p == end || !IsBlank(*p))
                return false;
            while (p != end && IsBlank(*p))
                ++p;
        }
        if (!ReadChannel(p, end, channels[i]))
            return false;
    }
    // Text touching the third number spoils the row: "10 20 30x" is refused, while "10 20 30 x" is
    // a colour named "x".
    if (p != end && !IsBlank(*p))
        return false;
    while (p != end && IsBlank(*p))
        ++p;
    Group.AddColor(RgbToColor(channels[0], channels[1], channels[2]),
                   p == end ? QString() : Utf8ToString(QByteArrayView(p, end - p)));
    return true;
}

QString CommentLine(QByteArrayView Line)
{
    // The caller has already seen the "#", so the line holds at least one character. Only one
    // blank is dropped after it; deeper indentation stays in the comment.
    Line = Line.sliced(1);
    if (!Line.isEmpty() && IsBlank(Line.front()))
        Line = Line.sliced(1);
    return Utf8ToString(Line);
}

QString JoinComment(QStringList &Lines)
{
    // Only the ends are trimmed; empty lines between two texts stay as paragraph breaks. The
    // caller's list is changed in the process.
    while (!Lines.isEmpty() && Lines.front().isEmpty())
        Lines.removeFirst();
    while (!Lines.isEmpty() && Lines.back().isEmpty())
        Lines.removeLast();
    return Lines.join(u'\n');
}

// Rows and the name line hold one line each.
QByteArray OneLineUtf8(const QString &Text)
{
    QString line = Text;
    for (QChar &c : line)
        if (c == u'\n' || c == u'\r')
            c = u' ';
    return line.toUtf8();
}

} // namespace

bool IsGplPalette(QByteArrayView Utf8)
{
    TTextLines lines(WithoutUtf8Bom(Utf8));
    QByteArrayView line;
    return lines.Next(line) && line == Header;
}

bool LoadGplPalette(QByteArrayView Utf8, TColorPalette &Palette)
{
    Palette.Clear();
    TTextLines lines(WithoutUtf8Bom(Utf8));
    QByteArrayView line;
    if (!lines.Next(line) || line != Header)
        return false;
    TColorGroup &group = Palette.AddGroup(QString());
    QStringList comment;
    bool inHeader = true;
    while (lines.Next(line)) {
        if (line.isEmpty())
            continue;
        // Comments are accepted after colour rows too, unlike the two header keys: a "Name:" line
        // after the first row is read as a colour row and fails the load.
        if (line.front() == '#') {
            comment << CommentLine(line);
        } else if (inHeader && line.startsWith(NameKey)) {
            Palette.SetPaletteName(Utf8ToString(line.sliced(NameKey.size()).trimmed()));
        } else if (inHeader && line.startsWith(ColumnsKey)) {
            // The grid lays out its own columns.
        } else {
            inHeader = false;
            if (!ReadRow(line, group)) {
                Palette.Clear();
                return false;
            }
        }
    }
    Palette.SetComment(JoinComment(comment));
    // A file with a valid first line but no rows loads successfully, with one empty group.
    return true;
}

QByteArray GplPaletteBytes(const TColorPalette &Palette)
{
    QByteArray text = "GIMP Palette\n";
    if (!Palette.PaletteName().isEmpty())
        text += "Name: " + OneLineUtf8(Palette.PaletteName()) + '\n';
    if (!Palette.Comment().isEmpty()) {
        QString comment = Palette.Comment();
        // CR LF has to go first; replacing single CRs before it would turn each CR LF into two
        // line ends and add an empty comment line.
        comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        comment.replace(u'\r', u'\n');
        for (const QString &line : comment.split(u'\n'))
            text += line.isEmpty() ? QByteArray("#\n") : "# " + line.toUtf8() + '\n';
    }
    for (int g = 0; g < Palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = Palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            if (item.Color == clNone)
                continue;
            const TRgbChannels rgb = GetRgbChannels(item.Color);
            // Three channels of up to 255 take 11 characters plus the terminator, which fits in
            // 16. The returned length leaves the terminator out: 255, 128, 0 gives "255 128   0".
            char row[16];
            const int length = std::snprintf(row, sizeof row, "%3d %3d %3d", rgb.R, rgb.G, rgb.B);
            text.append(row, length);
            if (!item.Name.isEmpty())
                text += '\t' + OneLineUtf8(item.Name);
            text += '\n';
        }
    }
    return text;
}
