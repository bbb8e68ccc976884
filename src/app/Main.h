#pragma once

// The main window: the frame that owns and connects its units (state, section
// "MAIN", actions and layout) and runs every command through one error handler.

#include "color/Color.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IPaletteDialogs;
class QAction;
class QCheckBox;
class QMimeData;
class TAddColorPanel;
class TMainActions;
class TMainLayout;
class TMainPalette;
class TMainState;
class TPaletteGrid;
class TQHFormIniStorage;

/// The first local file (not a folder) among the dropped items; empty if there is none.
QString FirstDroppedFile(const QMimeData *Data);

/// The first installed fixed-pitch font of the program's list, with its point size.
struct TMonoFont {
    QString Name;
    int Size = 0;
};
TMonoFont ChooseMonoFont(const std::function<bool(const QString &)> &IsInstalled);

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    /// Builds and prepares the window. ExeFilePath places the settings file and
    /// the palettes folder; Arguments are the command-line arguments after the
    /// program name.
    TFormMain(const QString &ExeFilePath, const QStringList &Arguments, QWidget *Parent = nullptr);
    ~TFormMain() override;

    /// The program-wide state; the title follows its changes.
    TMainState &State() const { return *FState; }

    const QString &IniFileName() const { return FIniFileName; }
    int CaptionSpacing() const { return FCaptionSpacing; }
    const QString &PalettesDir() const { return FPalettesDir; }
    const QString &MonoFontName() const { return FMonoFontName; }
    int MonoFontSize() const { return FMonoFontSize; }
    const QString &PaletteFileName() const;
    bool PaletteModified() const;
    bool StayOnTop() const;
    bool MoreConverters() const;
    const QString &UntitledName() const;
    const QString &ModifiedMarker() const;

    /// The application title: the window title with the file name part only.
    const QString &ApplicationTitle() const { return FApplicationTitle; }

    /// The current colour (the one the preferences keep as "LastColor").
    TColor SelectedColor() const { return FSelectedColor; }
    void SelectColor(TColor Color);

    /// Applies the state's titles to the window and the application.
    void SetAppCaptions();
    void LoadSettingsFromIni();
    void SaveSettingsToIni();
    void ShowLessColorConverters();
    void LoadPaletteFromFile(const QString &FileName);

    /// Runs one command. The project's own errors are shown with their message
    /// in a message box with an OK button; any other std::exception is a fault of
    /// the program, logged and shown as an internal error. The command ends there.
    void RunGuarded(const std::function<void()> &Handler);

    void actStayOnTopExecute();
    void actEscExecute();
    void actExitExecute();

    QCheckBox *chAllowDuplicates = nullptr;
    TQHFormIniStorage *QHFormIniStorage1 = nullptr;

    // The palette side: the grid, its commands and the palette files.

    /// The grid's model, commands, file commands and recent palettes.
    TMainPalette &Palette() const { return *FPalette; }
    /// The dialogs the palette commands ask through; nullptr gives the standard ones.
    void SetPaletteDialogs(IPaletteDialogs *Dialogs);

    void SavePaletteToFile(const QString &FileName);
    void actOpenPaletteExecute();
    void actSavePaletteExecute();
    void actSaveAsExecute();
    void actNewPaletteExecute();
    void actAddColorToPaletteExecute();
    void actReplaceSelectedColorExecute();
    void actRemoveSelectedExecute();
    void actSelectAllExecute();
    void actClearPaletteExecute();
    /// Opens a file of "Open recent", asking first about unsaved changes.
    void OpenRecentPalette(const QString &FileName);
    /// A row became the current one by mouse or keyboard: its colour becomes the current colour.
    void ngSelectCell(TColor Color);
    /// While the palette is modified, asks whether to save it; true when the caller may go on.
    bool QueryUnsavedChanges();

    TPaletteGrid *ng = nullptr;
    TAddColorPanel *fpAddColor = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    void PrepareFormIniStorage();
    void BindActions();
    void BindAction(QAction *Action, void (TFormMain::*Handler)());
    void LoadStoredState();

    void FormCreate();
    void InitAppParams();
    void PrepareControls();
    void FormClose();
    void FormDropFilesDropFiles(const QStringList &Files);
    /// Builds the palette side into the layout's places and binds its actions and signals.
    void ConnectPaletteSide();
    /// PrepareControls' part for the palette side: empty texts, fonts, the dialogs' folder.
    void PreparePaletteControls();

    QString FExeFilePath;
    QStringList FArguments;
    QString FApplicationTitle;
    TColor FSelectedColor;
    QString FIniFileName;
    int FCaptionSpacing = 25;
    QString FPalettesDir;
    QString FMonoFontName;
    int FMonoFontSize = 0;

    TMainState *FState = nullptr;
    std::unique_ptr<TMainActions> FActions;
    std::unique_ptr<TMainLayout> FLayout;
    std::unique_ptr<TMainPalette> FPalette;
};
