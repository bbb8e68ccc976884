/*
 * Carries out the palette command: the first argument picks an action, and the rest goes to that
 * action's function. The functions check their arguments first (ceUsage), then load a palette or
 * build one from an image (ceFailure), and end by printing text or writing a palette file. Text
 * passes through the stream Io.Out, while palette bytes for standard output go to the device
 * beneath it, so the stream has to be flushed before such bytes are written.
 */
#include "CliPalette.h"

#include "CliOutput.h"

#include "color/ColorExtraction.h"
#include "color/ColorNotations.h"
#include "color/Contrast.h"
#include "image/ImageDecoding.h"
#include "palette/ColorPalette.h"
#include "palette/ContrastMatrix.h"
#include "palette/PaletteFormats.h"
#include "storage/FileError.h"
#include "storage/FileIo.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Line breaks (CR LF, CR or LF) become the two characters "\n", so every text stays on its line.
QString OneLine(const QString &Text)
{
    QString result = Text;
    // The pair must be replaced before the single characters; otherwise CR LF would turn into two
    // "\n" and look like an empty line in between.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    result.replace(u'\r', QStringLiteral("\\n"));
    result.replace(u'\n', QStringLiteral("\\n"));
    return result;
}

// "-" in place of a file name: standard input or standard output.
bool IsStandardStream(const QString &FileName)
{
    return FileName == u"-";
}

// Standard input read whole, under the palette files' size cap.
bool TryLoadFromStandardInput(TColorPalette &Palette)
{
    QFile in;
    // QFile does not close a stream it was handed already open, so stdin stays open after this
    // function.
    if (!in.open(stdin, QIODevice::ReadOnly))
        return false;
    try {
        // The reason inside an EFileError is dropped, because LoadPalette prints the same message
        // for every failed load.
        return Palette.TryLoadFromBytes(ReadWholeDevice(in, QStringLiteral("-"), TColorPalette::MaxFileSize));
    } catch (const EFileError &) {
        return false;
    }
}

// Used by show, convert and contrast. On false the message is already printed and the caller
// returns ceFailure.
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
    // Text still held by the stream would otherwise come out after the bytes. If the output has
    // already failed, the bytes are not tried at all.
    if (!FlushStandardOutput(Io))
        return false;
    // This write goes past the stream, which therefore does not notice a failure. Setting the
    // status by hand lets the flush below report it, and any later flush fails too.
    if (Io.Out.device()->write(Bytes) != Bytes.size())
        Io.Out.setStatus(QTextStream::WriteFailed);
    return FlushStandardOutput(Io);
}

// Splits options from operands; "--" ends the options.
bool ParseArgs(const QStringList &Args, QStringList &Operands, QString &To, TCliStreams &Io,
               QString *Colors = nullptr)
{
    bool options = true;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        const QString &arg = Args[i];
        // A lone "-" counts as an operand because it names a standard stream. Anything longer with
        // a leading dash is an option, so a file called "-x.gpl" needs "--" before it.
        if (!options || arg.size() < 2 || !arg.startsWith(u'-')) {
            Operands << arg;
        } else if (arg == u"--") {
            options = false;
        } else if (arg == u"--to") {
            // ++i moves on to the value and finds a missing one at the same time. The value is
            // taken whatever it looks like, and a repeated --to keeps the last.
            if (++i == Args.size()) {
                Io.Err << "hueset-cli: --to needs a format\n";
                return false;
            }
            To = Args[i];
        } else if (arg.startsWith(u"--to=")) {
            To = arg.mid(5);
        } else if (Colors && arg == u"--colors") {
            // Reached only when the caller passed Colors; for the other actions --colors falls
            // through to the unknown option message.
            if (++i == Args.size()) {
                Io.Err << "hueset-cli: --colors needs a number\n";
                return false;
            }
            *Colors = Args[i];
        } else if (Colors && arg.startsWith(u"--colors=")) {
            *Colors = arg.mid(9);
        } else {
            Io.Err << "hueset-cli: unknown option " << arg << '\n';
            return false;
        }
    }
    return true;
}

int RunShow(const QStringList &Args, TCliStreams &Io)
{
    QStringList operands;
    QString to;
    if (!ParseArgs(Args, operands, to, Io))
        return ceUsage;
    // ParseArgs accepts --to for every caller, so show has to refuse it itself. A null text means
    // that the option was not given.
    if (!to.isNull()) {
        Io.Err << "hueset-cli: palette show takes no --to\n";
        return ceUsage;
    }
    if (operands.size() != 1) {
        Io.Err << "hueset-cli: palette show needs exactly one FILE\n";
        return ceUsage;
    }
    TColorPalette palette;
    if (!LoadPalette(operands[0], palette, Io))
        return ceFailure;
    Io.Out << "format: " << PaletteDataTypeName(palette.PaletteDataType()) << '\n';
    Io.Out << "name: " << OneLine(palette.PaletteName()) << '\n';
    Io.Out << "author: " << OneLine(palette.Author()) << '\n';
    Io.Out << "comment: " << OneLine(palette.Comment()) << '\n';
    // Printed only above zero, so the colour lines follow either four or five header lines.
    if (const int dropped = palette.DroppedColorCount(); dropped > 0)
        Io.Out << "dropped: " << dropped << (dropped == 1 ? " swatch" : " swatches")
               << " (unknown colour model)\n";
    for (int g = 0; g < palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            // With EmptyForNone set, a clNone item leaves the colour column empty, but both TABs
            // stay and the name remains the third column.
            Io.Out << g << '\t' << ColorToHtmlStr(item.Color, u"#", true) << '\t' << OneLine(item.Name)
                   << '\n';
        }
    }
    return ceOk;
}

// Returns null once the message is printed, which the callers turn into ceUsage. Without --to, the
// format is json.
const TPaletteFileFormatInfo *FormatOrComplain(const QString &To, TCliStreams &Io)
{
    const TPaletteFileFormatInfo *format = FindPaletteFileFormat(To.isNull() ? u"json" : QStringView(To));
    if (!format)
        Io.Err << "hueset-cli: unknown palette format " << To
               << " (json, json-compact, ini, gpl, ase, css, hex, tokens, scss or tailwind)\n";
    return format;
}

// The palette goes to OUT, or to standard output when OUT is "-".
int WritePalette(const TColorPalette &Palette, const QString &Out, TPaletteFileFormat Format, TCliStreams &Io)
{
    try {
        // Both ways of writing are inside the try, so an EFileError from either ends as its
        // message and ceFailure. A failed standard output needs no message here, since
        // FlushStandardOutput prints it.
        if (IsStandardStream(Out))
            return WriteStandardOutput(PaletteFileBytes(Palette, Format), Io) ? ceOk : ceFailure;
        ExportPaletteFile(Out, Palette, Format);
    } catch (const EFileError &error) {
        Io.Err << error.Message() << '\n';
        return ceFailure;
    }
    return ceOk;
}

int RunConvertPalette(const QStringList &Args, TCliStreams &Io)
{
    QStringList operands;
    QString to;
    if (!ParseArgs(Args, operands, to, Io))
        return ceUsage;
    // The format name is checked before any file is opened, so a typing error costs no loading.
    const TPaletteFileFormatInfo *format = FormatOrComplain(to, Io);
    if (!format)
        return ceUsage;
    if (operands.size() != 2) {
        Io.Err << "hueset-cli: palette convert needs IN and OUT\n";
        return ceUsage;
    }
    TColorPalette palette;
    // OUT is not touched until IN has been loaded, so an unreadable IN leaves an existing OUT as
    // it was.
    if (!LoadPalette(operands[0], palette, Io))
        return ceFailure;
    return WritePalette(palette, operands[1], format->Format, Io);
}

// Reads an image, reduces it to its dominant colours and writes them as a palette with one group.
// All options are checked before the image is decoded, which is the slow part.
int RunFromImage(const QStringList &Args, TCliStreams &Io)
{
    QStringList operands;
    QString to;
    QString colorsText;
    if (!ParseArgs(Args, operands, to, Io, &colorsText))
        return ceUsage;
    const TPaletteFileFormatInfo *format = FormatOrComplain(to, Io);
    if (!format)
        return ceUsage;
    int colors = DefaultExtractedColors;
    // A null text means that --colors was absent and the default stays.
    if (!colorsText.isNull()) {
        bool ok = false;
        colors = colorsText.toInt(&ok);
        if (!ok || colors < MinExtractedColors || colors > MaxExtractedColors) {
            Io.Err << "hueset-cli: --colors takes a number from " << MinExtractedColors << " to "
                   << MaxExtractedColors << '\n';
            return ceUsage;
        }
    }
    if (operands.size() != 1 && operands.size() != 2) {
        Io.Err << "hueset-cli: palette from-image needs IMAGE and at most one OUT\n";
        return ceUsage;
    }
    const QString &imageFile = operands[0];
    const TDecodedImage image = ReadImageFile(imageFile);
    if (!image.IsValid()) {
        Io.Err << image.Error << '\n';
        return ceFailure;
    }
    const std::vector<TExtractedColor> extracted = ExtractColors(ImagePixels(image.Image), colors);
    if (extracted.empty()) {
        Io.Err << "The image \"" << imageFile << "\" has no opaque pixels.\n";
        return ceFailure;
    }
    // Only the last suffix is cut: "holiday.photo.png" gives "holiday.photo".
    const QString name = QFileInfo(imageFile).completeBaseName();
    TColorPalette palette;
    palette.SetPaletteName(name);
    // group refers into palette, so the colours added below are part of what is written at the
    // end.
    TColorGroup &group = palette.AddGroup(name);
    for (const TExtractedColor &color : extracted)
        group.AddColor(color.Color, ExtractedColorCaption(color));
    // A missing OUT becomes "-", so WritePalette has only its two cases to tell apart.
    return WritePalette(palette, operands.size() == 2 ? operands[1] : QStringLiteral("-"), format->Format,
                        Io);
}

// The matrix holds two doubles per ordered pair: 2000 colours take 64 MB.
constexpr int MaxContrastColors = 2000;

// --csv is a switch without a value and ParseArgs would refuse it, so the arguments are read here.
int RunContrastMatrix(const QStringList &Args, TCliStreams &Io)
{
    QStringList operands;
    bool csv = false;
    for (const QString &arg : Args) {
        if (arg == u"--csv")
            csv = true;
        else if (arg.startsWith(u"--") && arg.size() > 2) {
            Io.Err << "hueset-cli: unknown option " << arg << '\n';
            return ceUsage;
        } else
            operands << arg;
    }
    if (operands.size() != 1) {
        Io.Err << "hueset-cli: palette contrast needs exactly one FILE\n";
        return ceUsage;
    }
    TColorPalette palette;
    if (!LoadPalette(operands[0], palette, Io))
        return ceFailure;
    // This has to come before the matrix is built, because its memory grows with the square of the
    // count.
    if (palette.AllColorCount() > MaxContrastColors) {
        Io.Err << "hueset-cli: the palette has " << palette.AllColorCount()
               << " colours; a contrast matrix takes at most " << MaxContrastColors << '\n';
        return ceFailure;
    }
    // The groups are flattened into one list, so pairs are also formed between colours of
    // different groups.
    QList<TNamedColor> colors;
    for (int g = 0; g < palette.ColorGroupCount(); ++g) {
        const TColorGroup &group = palette.GetColorGroup(g);
        for (int i = 0; i < group.Count(); ++i) {
            const TColorItem item = group.GetColorItem(i);
            colors << TNamedColor{item.Color, OneLine(item.Name)};
        }
    }
    const TContrastMatrix matrix(colors);
    if (csv) {
        Io.Out << matrix.ToCsv();
        return ceOk;
    }
    // t is the text and b the background. Both orders are printed because Lc depends on which is
    // which: three colours give 3 * 2 = 6 lines, a single colour none.
    for (qsizetype t = 0; t < matrix.Count(); ++t)
        for (qsizetype b = 0; b < matrix.Count(); ++b) {
            if (t == b)
                continue;
            // The full ratio goes to ContrastGrade; only the printed text is cut to two decimals.
            const double ratio = matrix.Ratio(t, b);
            Io.Out << ColorToHtmlStr(matrix.ColorAt(t).Color, u"#", false) << '\t'
                   << ColorToHtmlStr(matrix.ColorAt(b).Color, u"#", false) << '\t'
                   << ContrastRatioText(ratio, 2) << ":1\t" << ContrastGrade(ratio) << "\tLc "
                   << QString::number(matrix.Lc(t, b), 'f', 1) << '\n';
        }
    return ceOk;
}

} // namespace

// Args starts with the action; mid(1) hands the action's function only what follows it. The status
// goes back unchanged to the caller.
int RunPalette(const QStringList &Args, TCliStreams &Io)
{
    if (Args.isEmpty()) {
        Io.Err << "hueset-cli: palette needs show, convert, contrast or from-image\n";
        return ceUsage;
    }
    const QString &action = Args[0];
    if (action == u"show")
        return RunShow(Args.mid(1), Io);
    if (action == u"convert")
        return RunConvertPalette(Args.mid(1), Io);
    if (action == u"contrast")
        return RunContrastMatrix(Args.mid(1), Io);
    if (action == u"from-image")
        return RunFromImage(Args.mid(1), Io);
    Io.Err << "hueset-cli: unknown palette action " << action << " (show, convert, contrast or from-image)\n";
    return ceUsage;
}
