#include "app/PaletteFileCommands.h"

#include "app/AppError.h"
#include "app/PaletteDialogs.h"
#include "palette/ColorPalette.h"
#include "settings/HuesetError.h"

#include <QFileInfo>

TPaletteFileCommands::TPaletteFileCommands(TPaletteDocument Document, IPaletteDialogs &Dialogs,
                                           QString PalettesDir, QObject *Parent)
    : QObject(Parent), FDocument(std::move(Document)), FDialogs(Dialogs), FPalettesDir(std::move(PalettesDir))
{
}

TPaletteFileCommands::~TPaletteFileCommands() = default;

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
    if (!QFileInfo(FileName).suffix().isEmpty())
        return FileName;
    for (const TPaletteFileFormatInfo &Info : PaletteFileFormats())
        if (Info.Format == Format)
            return FileName + u'.' + Info.Suffix.toString();
    return FileName;
}

bool TPaletteFileCommands::LoadPaletteFromFile(const QString &FileName)
{
    FDocument.SetFileName(FileName);
    TColorPalette Palette;
    if (!Palette.TryLoadFromFile(FileName)) {
        FDocument.SetFileName(QString());
        FDialogs.ShowError(CouldNotLoadMessage(FileName));
        return false;
    }
    ShowLoadedPalette(Palette);
    emit PaletteFileUsed(FileName);
    return true;
}

void TPaletteFileCommands::ShowLoadedPalette(const TColorPalette &Palette)
{
    FDocument.Model->LoadGridFromColorPalette(Palette);
    FDocument.SetInfo({Palette.PaletteName(), Palette.Author(), Palette.Comment()});
    const TPaletteDataType Type = Palette.PaletteDataType();
    // The grid holds what the file holds, but Save must not write JSON over another
    // program's file: the palette gets a name of its own when it is first saved.
    if (Type != pdtJson && Type != pdtIni)
        FDocument.SetFileName(QString());
    FDocument.MarkLoaded();
    if (Palette.DroppedColorCount() > 0)
        FDialogs.ShowMessage(DroppedSwatchesMessage(Palette.DroppedColorCount()));
}

void TPaletteFileCommands::SavePaletteToFile(const QString &FileName)
{
    TColorPalette Palette;
    FDocument.Model->SaveGridToColorPalette(Palette, FDocument.GetInfo());
    Palette.SaveToJsonFile(FileName, false);
    FDocument.SetFileName(FileName);
    FDocument.MarkSaved();
    emit PaletteFileUsed(FileName);
}

void TPaletteFileCommands::ImportPaletteFromFile(const QString &FileName)
{
    TColorPalette Palette;
    if (!Palette.TryLoadFromFile(FileName))
        throw EAppError(CouldNotLoadMessage(FileName));
    // An imported palette is untitled whatever its format.
    FDocument.SetFileName(QString());
    ShowLoadedPalette(Palette);
}

void TPaletteFileCommands::ExportPaletteToFile(const QString &FileName, TPaletteFileFormat Format) const
{
    TColorPalette Palette;
    FDocument.Model->SaveGridToColorPalette(Palette, FDocument.GetInfo());
    ExportPaletteFile(FileName, Palette, Format);
}

bool TPaletteFileCommands::actOpenPaletteExecute()
{
    if (!QueryUnsavedChanges())
        return false;
    const QString FileName = FDialogs.AskOpenFileName(FPalettesDir);
    return !FileName.isEmpty() && LoadPaletteFromFile(FileName);
}

bool TPaletteFileCommands::actSavePaletteExecute()
{
    const QString FileName = FDocument.GetFileName();
    if (FileName.isEmpty())
        return actSaveAsExecute();
    SavePaletteToFile(FileName);
    return true;
}

bool TPaletteFileCommands::actSaveAsExecute()
{
    const QString FileName = FDialogs.AskSaveFileName(FPalettesDir);
    if (FileName.isEmpty())
        return false;
    SavePaletteToFile(FileName);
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
    if (!QueryUnsavedChanges())
        return false;
    const QString FileName = FDialogs.AskImportFileName(FPalettesDir);
    if (FileName.isEmpty())
        return false;
    ImportPaletteFromFile(FileName);
    return true;
}

bool TPaletteFileCommands::actExportPaletteExecute()
{
    const TPaletteExportTarget Target = FDialogs.AskExportTarget(FPalettesDir);
    if (Target.FileName.isEmpty())
        return false;
    ExportPaletteToFile(WithExportSuffix(Target.FileName, Target.Format), Target.Format);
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
    return OpenPaletteFile(Files.value(0));
}

bool TPaletteFileCommands::QueryUnsavedChanges()
{
    if (!FDocument.IsModified())
        return true;
    switch (FDialogs.AskSaveChanges()) {
    case TSaveChangesAnswer::Yes:
        return actSavePaletteExecute();
    case TSaveChangesAnswer::No:
        return true;
    case TSaveChangesAnswer::Cancel:
        break;
    }
    return false;
}
