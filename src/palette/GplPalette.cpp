/*
 * Reads and writes GIMP palettes, text files with a fixed first line, optional header lines and
 * one "R G B name" row per colour. LoadGplPalette sorts the lines: comments are collected
 * anywhere, Name and Columns count only before the first row, and any other non-empty line must
 * pass ReadRow or the whole load fails. Groups are not kept: loading fills one unnamed group, and
 * saving runs the groups together.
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
        // Stopping at the first value over 255 also keeps a long run of digits from overflowing
        // Value.
        if (Value > 255)
            return false;
    }
    return true;
}

// "R G B [name]" of a trimmed, non-empty line.
bool ReadRow(QByteArrayView Line, TColorGroup &Group)
{
    const char *P = Line.data();
    const char *const End = P + Line.size();
    int Channels[3] = {};
    for (int I = 0; I < 3; ++I) {
        if (I > 0) {
            if (P == End || !IsBlank(*P))
                return false;
            while (P != End && IsBlank(*P))
                ++P;
        }
        if (!ReadChannel(P, End, Channels[I]))
            return false;
    }
    // The third number must end at a blank or at the line's end, so "255 0 0Red" is refused while
    // "255 0 0 Red" gives a colour named Red.
    if (P != End && !IsBlank(*P))
        return false;
    while (P != End && IsBlank(*P))
        ++P;
    Group.AddColor(RgbToColor(Channels[0], Channels[1], Channels[2]),
                   P == End ? QString() : Utf8ToString(QByteArrayView(P, End - P)));
    return true;
}

QString CommentLine(QByteArrayView Line)
{
    Line = Line.sliced(1);
    // Only one blank goes, matching the one GplPaletteBytes puts in, so further indentation of the
    // comment is kept.
    if (!Line.isEmpty() && IsBlank(Line.front()))
        Line = Line.sliced(1);
    return Utf8ToString(Line);
}

QString JoinComment(QStringList &Lines)
{
    // Empty lines at both ends go, such as a lone "#" under the header; those between lines of
    // text stay.
    while (!Lines.isEmpty() && Lines.front().isEmpty())
        Lines.removeFirst();
    while (!Lines.isEmpty() && Lines.back().isEmpty())
        Lines.removeLast();
    return Lines.join(u'\n');
}

// Rows and the name line hold one line each.
QByteArray OneLineUtf8(const QString &Text)
{
    QString Line = Text;
    // A line break within a name would start a new line, which the loader would take for a row or
    // a comment.
    for (QChar &C : Line)
        if (C == u'\n' || C == u'\r')
            C = u' ';
    return Line.toUtf8();
}

} // namespace

bool IsGplPalette(QByteArrayView Utf8)
{
    TTextLines Lines(WithoutUtf8Bom(Utf8));
    QByteArrayView Line;
    return Lines.Next(Line) && Line == Header;
}

bool LoadGplPalette(QByteArrayView Utf8, TColorPalette &Palette)
{
    Palette.Clear();
    TTextLines Lines(WithoutUtf8Bom(Utf8));
    QByteArrayView Line;
    if (!Lines.Next(Line) || Line != Header)
        return false;
    TColorGroup &Group = Palette.AddGroup(QString());
    QStringList Comment;
    bool InHeader = true;
    while (Lines.Next(Line)) {
        if (Line.isEmpty())
            continue;
        if (Line.front() == '#') {
            Comment << CommentLine(Line);
        } else if (InHeader && Line.startsWith(NameKey)) {
            Palette.SetPaletteName(Utf8ToString(Line.sliced(NameKey.size()).trimmed()));
        } else if (InHeader && Line.startsWith(ColumnsKey)) {
            // The grid lays out its own columns.
        } else {
            // From here on a line starting with "Name:" is no longer a header line and fails as a
            // row.
            InHeader = false;
            if (!ReadRow(Line, Group)) {
                Palette.Clear();
                return false;
            }
        }
    }
    Palette.SetComment(JoinComment(Comment));
    return true;
}

QByteArray GplPaletteBytes(const TColorPalette &Palette)
{
    QByteArray Text = "GIMP Palette\n";
    if (!Palette.PaletteName().isEmpty())
        Text += "Name: " + OneLineUtf8(Palette.PaletteName()) + '\n';
    if (!Palette.Comment().isEmpty()) {
        QString Comment = Palette.Comment();
        // CR LF pairs have to go first; otherwise the next step would turn each into two line
        // breaks.
        Comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Comment.replace(u'\r', u'\n');
        for (const QString &Line : Comment.split(u'\n'))
            Text += Line.isEmpty() ? QByteArray("#\n") : "# " + Line.toUtf8() + '\n';
    }
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            const TColorItem Item = Group.GetColorItem(I);
            if (Item.Color == clNone)
                continue;
            const TRgbChannels Rgb = GetRgbChannels(Item.Color);
            // Three numbers of 3 characters, two spaces and the NUL take 12 bytes.
            char Row[16];
            const int Length = std::snprintf(Row, sizeof Row, "%3d %3d %3d", Rgb.R, Rgb.G, Rgb.B);
            Text.append(Row, Length);
            if (!Item.Name.isEmpty())
                Text += '\t' + OneLineUtf8(Item.Name);
            Text += '\n';
        }
    }
    return Text;
}
