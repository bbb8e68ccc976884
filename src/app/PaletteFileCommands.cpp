/*
 * Runs the palette's file actions against a document reached through callbacks and a dialogs
 * interface, so no window is touched here directly. Open, save as and export settle their
 * questions first, then hand over to LoadPaletteFromFile, SavePaletteToFile or
 * ExportPaletteToFile. Loads parse into a local TColorPalette, and rows and texts change only once
 * parsing has succeeded. ShowLoadedPalette is the shared last step of opening and of a replacing
 * import, and it relies on the file name having been set or cleared before it runs.
 */
#include "app/PaletteFileCommands.h"

#include "app/AppError.h"
#include "app/PaletteDialogs.h"
#include "palette/ColorPalette.h"
#include "storage/HuesetError.h"

#include <QFileInfo>

TPaletteFileCommands::TPaletteFileCommands(TPaletteDocument Document, IPaletteDialogs &Dialogs,
                                           QString PalettesDir, QObject *Parent)
    : QObject(Parent), FDocument(std::move(Document)), FDialogs(Dialogs), FPalettesDir(std::move(PalettesDir))
{
}

TPaletteFileCommands::~TPaletteFileCommands() = default;

namespace {

// The message box says only that the load failed; the log keeps why.
void LogLoadFailure(const QString &FileName, const TColorPalette &Palette)
{
    qWarning("Could not load %s: %s", qPrintable(FileName), qPrintable(Palette.LoadError()));
}

} // namespace

QString CouldNotLoadMessage(const QString &FileName)
{
    return QStringLiteral("Could not load the color palette from the file \"%1\".").arg(FileName);
}

QString DroppedSwatchesMessage(int Count)
{
    return Count == 1 ? QStringLiteral("1 swatch could not be kept (unknown colour model).")
                      : QStringLiteral("%1 swatches could not be kept (unknown colour model).").arg(Count);
}

QString WithExportSuffix(const QString &FileName, TPaletteFileFormat Format)
{
    // The suffix is whatever follows the last dot, so "sky" gets the format's suffix appended,
    // while "sky.v2" counts as having one and is returned as it is.
    if (!QFileInfo(FileName).suffix().isEmpty())
        return FileName;
    for (const TPaletteFileFormatInfo &info : PaletteFileFormats())
        if (info.Format == Format)
            return FileName + u'.' + info.Suffix.toString();
    return FileName;
}

bool TPaletteFileCommands::LoadPaletteFromFile(const QString &FileName)
{
    // The name goes in before loading because ShowLoadedPalette clears it again for formats that
    // Save must not overwrite; setting it afterwards would undo that.
    FDocument.SetFileName(FileName);
    TColorPalette palette;
    if (!palette.TryLoadFromFile(FileName)) {
        LogLoadFailure(FileName, palette);
        FDocument.SetFileName(QString());
        FDialogs.ShowError(CouldNotLoadMessage(FileName));
        return false;
    }
    ShowLoadedPalette(palette);
    emit PaletteFileUsed(FileName);
    return true;
}

void TPaletteFileCommands::ShowLoadedPalette(const TColorPalette &Palette)
{
    FDocument.Model->LoadGridFromColorPalette(Palette);
    FDocument.SetInfo({Palette.PaletteName(), Palette.Author(), Palette.Comment()});
    const TPaletteDataType type = Palette.PaletteDataType();
    // The grid holds what the file holds, but Save must not write JSON over another
    // program's file: the palette gets a name of its own when it is first saved.
    if (type != pdtJson && type != pdtIni)
        FDocument.SetFileName(QString());
    // Comes after the rows, texts and name are in place, since it declares this state unmodified;
    // the notice below then appears over a complete document.
    FDocument.MarkLoaded();
    if (Palette.DroppedColorCount() > 0)
        FDialogs.ShowMessage(DroppedSwatchesMessage(Palette.DroppedColorCount()));
}

void TPaletteFileCommands::SavePaletteToFile(const QString &FileName)
{
    TColorPalette palette;
    FDocument.Model->SaveGridToColorPalette(palette, FDocument.GetInfo());
    // A failed write throws here, before the name and the saved mark change, so the document keeps
    // its old file and its modified state.
    palette.SaveToJsonFile(FileName, false);
    FDocument.SetFileName(FileName);
    FDocument.MarkSaved();
    emit PaletteFileUsed(FileName);
}

void TPaletteFileCommands::ImportPaletteFromFile(const QString &FileName)
{
    TColorPalette palette;
    if (!palette.TryLoadFromFile(FileName)) {
        LogLoadFailure(FileName, palette);
        throw EAppError(CouldNotLoadMessage(FileName));
    }
    // An imported palette is untitled whatever its format.
    FDocument.SetFileName(QString());
    ShowLoadedPalette(palette);
}

void TPaletteFileCommands::ExportPaletteToFile(const QString &FileName, TPaletteFileFormat Format) const
{
    TColorPalette palette;
    FDocument.Model->SaveGridToColorPalette(palette, FDocument.GetInfo());
    ExportPaletteFile(FileName, palette, Format);
}

bool TPaletteFileCommands::actOpenPaletteExecute()
{
    if (!QueryUnsavedChanges())
        return false;
    const QString fileName = FDialogs.AskOpenFileName(FPalettesDir);
    return !fileName.isEmpty() && LoadPaletteFromFile(fileName);
}

bool TPaletteFileCommands::actSavePaletteExecute()
{
    const QString fileName = FDocument.GetFileName();
    if (fileName.isEmpty())
        return actSaveAsExecute();
    SavePaletteToFile(fileName);
    return true;
}

bool TPaletteFileCommands::actSaveAsExecute()
{
    const QString fileName = FDialogs.AskSaveFileName(FPalettesDir);
    if (fileName.isEmpty())
        return false;
    SavePaletteToFile(fileName);
    return true;
}

bool TPaletteFileCommands::actNewPaletteExecute()
{
    if (!QueryUnsavedChanges())
        return false;
    FDocument.SetFileName(QString());
    FDocument.Model->ClearRows();
    FDocument.MarkLoaded();
    return true;
}

bool TPaletteFileCommands::actImportPaletteExecute()
{
    const QString fileName = FDialogs.AskImportFileName(FPalettesDir);
    if (fileName.isEmpty())
        return false;
    TColorPalette palette;
    if (!palette.TryLoadFromFile(fileName))
        throw EAppError(CouldNotLoadMessage(fileName));
    // A scratch model turns the palette into rows without touching the document; its row count
    // goes into the question and its rows are what Add appends.
    TPaletteGridModel rows;
    rows.LoadGridFromColorPalette(palette);
    switch (FDialogs.AskImportMode(fileName, rows.RowCount())) {
    case TImportAnswer::Add:
        FDocument.AddRows(rows.Rows());
        if (palette.DroppedColorCount() > 0)
            FDialogs.ShowMessage(DroppedSwatchesMessage(palette.DroppedColorCount()));
        return true;
    case TImportAnswer::Replace:
        // Only replacing discards the current rows, so only this branch asks; cancelling here
        // leaves the document untouched.
        if (!QueryUnsavedChanges())
            return false;
        // An imported palette is untitled whatever its format.
        FDocument.SetFileName(QString());
        ShowLoadedPalette(palette);
        return true;
    case TImportAnswer::Cancel:
        break;
    }
    return false;
}

bool TPaletteFileCommands::actExportPaletteExecute()
{
    const TPaletteExportTarget target = FDialogs.AskExportTarget(FPalettesDir);
    if (target.FileName.isEmpty())
        return false;
    TPaletteFileFormat format = target.Format;
    const TPaletteFileFormatInfo *bySuffix = ExportFormatOfFileName(target.FileName);
    // Asks only when the suffix belongs to an export format and does not fit the chosen one; a
    // null bySuffix leaves nothing to compare, and the chosen format is written.
    if (bySuffix && !FileNameFitsFormat(target.FileName, format)) {
        const std::optional<TPaletteFileFormat> answer =
            FDialogs.AskExportFormat(target.FileName, bySuffix->Format, format);
        if (!answer)
            return false;
        format = *answer;
    }
    ExportPaletteToFile(WithExportSuffix(target.FileName, format), format);
    return true;
}

bool TPaletteFileCommands::OpenPaletteFile(const QString &FileName)
{
    if (FileName.isEmpty() || !QueryUnsavedChanges())
        return false;
    return LoadPaletteFromFile(FileName);
}

bool TPaletteFileCommands::FormDropFilesDropFiles(const QStringList &Files)
{
    // value(0) gives an empty string for an empty list, which OpenPaletteFile rejects before
    // asking anything.
    return OpenPaletteFile(Files.value(0));
}

bool TPaletteFileCommands::QueryUnsavedChanges()
{
    if (!FDocument.IsModified())
        return true;
    switch (FDialogs.AskSaveChanges()) {
    case TSaveChangesAnswer::Yes:
        // The result of the save decides: with an untitled palette and a cancelled save dialog
        // this is false and the caller must stop, while a failed write throws and stops it as
        // well.
        return actSavePaletteExecute();
    case TSaveChangesAnswer::No:
        return true;
    case TSaveChangesAnswer::Cancel:
        break;
    }
    return false;
}
