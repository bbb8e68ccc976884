#pragma once

// Open, save, save as, new palette and the files dropped or named on the
// command line, on a palette document the window hands over: its rows, its
// Info texts, its file name and modified state. Before a command replaces
// unsaved changes it asks "Save changes to the color palette?"; a failed
// write raises EFileError and leaves everything as it was. Import and export
// read and write the other palette formats without making them the current file.

#include "palette/PaletteFormats.h"
#include "palette/PaletteGridModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class IPaletteDialogs;

/// What the file commands work on.
struct TPaletteDocument {
    TPaletteGridModel *Model = nullptr;
    std::function<TPaletteInfo()> GetInfo;
    std::function<void(const TPaletteInfo &)> SetInfo;
    /// PaletteFileName: the full path of the current file, empty while untitled.
    std::function<QString()> GetFileName;
    std::function<void(const QString &)> SetFileName;
    /// PaletteModified.
    std::function<bool()> IsModified;
    /// The palette was written: it is now what the file holds.
    std::function<void()> MarkSaved;
    /// A palette was loaded or started: no history, not modified.
    std::function<void()> MarkLoaded;
    /// Appends rows as one undo step (an import's "Add to the palette").
    std::function<void(std::vector<TPaletteRow>)> AddRows;
};

/// The message of a failed load, naming the file in double quotes.
QString CouldNotLoadMessage(const QString &FileName);

/// The notice after an import that could not keep Count swatches.
QString DroppedSwatchesMessage(int Count);

/// FileName with Format's suffix added when it has none.
QString WithExportSuffix(const QString &FileName, TPaletteFileFormat Format);

class TPaletteFileCommands : public QObject {
    Q_OBJECT

public:
    /// Dialogs must outlive the commands; PalettesDir is where the file dialogs start.
    TPaletteFileCommands(TPaletteDocument Document, IPaletteDialogs &Dialogs, QString PalettesDir,
                         QObject *Parent = nullptr);
    ~TPaletteFileCommands() override;

    const QString &PalettesDir() const { return FPalettesDir; }
    void SetPalettesDir(const QString &Value) { FPalettesDir = Value; }

    /// Loads a palette file into the rows and the Info texts; on failure shows the
    /// "Could not load" message, drops the file name and keeps rows and texts. No question.
    /// A file of another program's format (GIMP, ASE, hex list) loads as an import does,
    /// untitled, so that Save never writes JSON over it.
    bool LoadPaletteFromFile(const QString &FileName);
    /// Writes the rows and the Info texts as indented JSON (atomically), whatever the
    /// extension; the file becomes the current one. Throws EFileError, changing nothing.
    void SavePaletteToFile(const QString &FileName);

    /// Replaces the rows and the Info texts with a palette file of any readable format; the
    /// palette is then untitled and not modified, and swatches the file held that could not
    /// be kept are reported. Raises EAppError with the "Could not load" message on failure,
    /// changing nothing.
    void ImportPaletteFromFile(const QString &FileName);
    /// Writes the rows and the Info texts to FileName in Format; the current file name and
    /// the modified state stay. Throws EFileError on failure.
    void ExportPaletteToFile(const QString &FileName, TPaletteFileFormat Format) const;

    /// Each returns false when it was cancelled or failed.
    bool actOpenPaletteExecute();
    bool actSavePaletteExecute();
    bool actSaveAsExecute();
    bool actNewPaletteExecute();
    /// Asks for the file to import, then whether to add its colours after the rows (one undo
    /// step; the file name and the Info texts stay) or to replace the palette (after the
    /// unsaved-changes question). A file that does not load raises EAppError with the
    /// "Could not load" message before anything is asked or changed.
    bool actImportPaletteExecute();
    /// Asks for the file and format to export to. A file name whose suffix belongs to another
    /// export format than the chosen one asks which of the two to write.
    bool actExportPaletteExecute();
    /// Asks about unsaved changes, then loads FileName (a dropped or recent file).
    bool OpenPaletteFile(const QString &FileName);
    /// Opens the first of the dropped files.
    bool FormDropFilesDropFiles(const QStringList &Files);

    /// While the palette is modified, asks whether to save it: Yes saves (through the save
    /// dialog when untitled), No discards. True when the caller may go on (Exit, Esc, close).
    bool QueryUnsavedChanges();

signals:
    /// A file was opened or saved (for the recent palettes).
    void PaletteFileUsed(const QString &FileName);

private:
    /// Puts a loaded palette into the rows and the Info texts; untitled and not modified
    /// when it came in another program's format, whose dropped swatches are reported.
    void ShowLoadedPalette(const TColorPalette &Palette);

    TPaletteDocument FDocument;
    IPaletteDialogs &FDialogs;
    QString FPalettesDir;
};
