#include "CliPalette.h"

#include "color/ColorNotations.h"
#include "palette/ColorPalette.h"
#include "palette/PaletteFormats.h"
#include "settings/FileError.h"
#include "settings/FileIo.h"

#include <QFile>

#include <cstdio>

namespace {

// Line breaks (CR LF, CR or LF) become the two characters "\n", so every text stays on its line.
QString OneLine(const QString &Text)
{
    QString Result = Text;
    Result.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    Result.replace(u'\r', QStringLiteral("\\n"));
    Result.replace(u'\n', QStringLiteral("\\n"));
    return Result;
}

// "-" in place of a file name: standard input or standard output.
bool IsStandardStream(const QString &FileName)
{
    return FileName == u"-";
}

// Standard input read whole, under the palette files' size cap.
bool TryLoadFromStandardInput(TColorPalette &Palette)
{
    QFile In;
    if (!In.open(stdin, QIODevice::ReadOnly))
        return false;
    try {
        return Palette.TryLoadFromBytes(ReadWholeDevice(In, QStringLiteral("-"), TColorPalette::MaxFileSize));
    } catch (const EFileError &) {
        return false;
    }
}

bool LoadPalette(const QString &FileName, TColorPalette &Palette, TCliStreams &Io)
{
    if (IsStandardStream(FileName) ? TryLoadFromStandardInput(Palette) : Palette.TryLoadFromFile(FileName))
        return true;
    Io.Err << "Could not load the color palette from the file \"" << FileName << "\".\n";
    return false;
}

// Writes the bytes of a palette file to standard output, behind what was printed before.
bool WriteStandardOutput(const QByteArray &Bytes, TCliStreams &Io)
{
    Io.Out.flush();
    auto *Out = qobject_cast<QFileDevice *>(Io.Out.device());
    if (Out && Out->write(Bytes) == Bytes.size() && Out->flush())
        return true;
    Io.Err << "Cannot write to the standard output.\n";
    return false;
}

// Splits options from operands; "--" ends the options.
bool ParseArgs(const QStringList &Args, QStringList &Operands, QString &To, TCliStreams &Io)
{
    bool Options = true;
    for (qsizetype I = 0; I < Args.size(); ++I) {
        const QString &Arg = Args[I];
        if (!Options || Arg.size() < 2 || !Arg.startsWith(u'-')) {
            Operands << Arg;
        } else if (Arg == u"--") {
            Options = false;
        } else if (Arg == u"--to") {
            if (++I == Args.size()) {
                Io.Err << "hueset-cli: --to needs a format\n";
                return false;
            }
            To = Args[I];
        } else if (Arg.startsWith(u"--to=")) {
            To = Arg.mid(5);
        } else {
            Io.Err << "hueset-cli: unknown option " << Arg << '\n';
            return false;
        }
    }
    return true;
}

int RunShow(const QStringList &Args, TCliStreams &Io)
{
    QStringList Operands;
    QString To;
    if (!ParseArgs(Args, Operands, To, Io))
        return ceUsage;
    if (!To.isNull()) {
        Io.Err << "hueset-cli: palette show takes no --to\n";
        return ceUsage;
    }
    if (Operands.size() != 1) {
        Io.Err << "hueset-cli: palette show needs exactly one FILE\n";
        return ceUsage;
    }
    TColorPalette Palette;
    if (!LoadPalette(Operands[0], Palette, Io))
        return ceFailure;
    Io.Out << "format: " << PaletteDataTypeName(Palette.PaletteDataType()) << '\n';
    Io.Out << "name: " << OneLine(Palette.PaletteName()) << '\n';
    Io.Out << "author: " << OneLine(Palette.Author()) << '\n';
    Io.Out << "comment: " << OneLine(Palette.Comment()) << '\n';
    if (const int Dropped = Palette.DroppedColorCount(); Dropped > 0)
        Io.Out << "dropped: " << Dropped << (Dropped == 1 ? " swatch" : " swatches")
               << " (unknown colour model)\n";
    for (int G = 0; G < Palette.ColorGroupCount(); ++G) {
        const TColorGroup &Group = Palette.GetColorGroup(G);
        for (int I = 0; I < Group.Count(); ++I) {
            const TColorItem Item = Group.GetColorItem(I);
            Io.Out << G << '\t' << ColorToHtmlStr(Item.Color, u"#", true) << '\t' << OneLine(Item.Name)
                   << '\n';
        }
    }
    return ceOk;
}

int RunConvertPalette(const QStringList &Args, TCliStreams &Io)
{
    QStringList Operands;
    QString To;
    if (!ParseArgs(Args, Operands, To, Io))
        return ceUsage;
    const TPaletteFileFormatInfo *Format = FindPaletteFileFormat(To.isNull() ? u"json" : QStringView(To));
    if (!Format) {
        Io.Err << "hueset-cli: unknown palette format " << To
               << " (json, json-compact, ini, gpl, ase, css or hex)\n";
        return ceUsage;
    }
    if (Operands.size() != 2) {
        Io.Err << "hueset-cli: palette convert needs IN and OUT\n";
        return ceUsage;
    }
    TColorPalette Palette;
    if (!LoadPalette(Operands[0], Palette, Io))
        return ceFailure;
    const QString &Out = Operands[1];
    if (IsStandardStream(Out))
        return WriteStandardOutput(PaletteFileBytes(Palette, Format->Format), Io) ? ceOk : ceFailure;
    try {
        ExportPaletteFile(Out, Palette, Format->Format);
    } catch (const EFileError &Error) {
        Io.Err << Error.Message() << '\n';
        return ceFailure;
    }
    return ceOk;
}

} // namespace

int RunPalette(const QStringList &Args, TCliStreams &Io)
{
    if (Args.isEmpty()) {
        Io.Err << "hueset-cli: palette needs show or convert\n";
        return ceUsage;
    }
    const QString &Action = Args[0];
    if (Action == u"show")
        return RunShow(Args.mid(1), Io);
    if (Action == u"convert")
        return RunConvertPalette(Args.mid(1), Io);
    Io.Err << "hueset-cli: unknown palette action " << Action << " (show or convert)\n";
    return ceUsage;
}
