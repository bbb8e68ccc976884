#pragma once

// The main window: the frame that owns and connects its units (state, section
// "MAIN", actions, layout and the regions) and runs every command through one
// error handler. The active colour has one owner, cbColors: whatever makes a
// colour current selects it there, and SetActiveColor shows it everywhere else.

#include "color/Color.h"
#include "color/Notations.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IPaletteDialogs;
class QAction;
class QCheckBox;
class QMimeData;
class TActiveColorIndicators;
class TColorPickerPanel;
class TConverterPanel;
class TDesignTabs;
class TAddColorPanel;
class TMainActions;
class TMainLayout;
class TImageCommands;
class TMainPalette;
class TMainState;
class TNotationsPage;
class TPreviewPanel;
class TQHColorComboBox;
class TPaletteGrid;
class TFormScreenPicker;
class TQHFormIniStorage;
class TSkinManager;
class TQHNxFlipPanel;
class TQHPanel;
class TQHPngButton;

/// The first local file (not a folder) among the dropped items; empty if there is none.
QString FirstDroppedFile(const QMimeData *Data);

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

    /// The current colour: the one selected in cbColors (kept as "LastColor").
    TColor SelectedColor() const;
    /// Selects Color in cbColors (adding a row for it when none holds it);
    /// SetActiveColor shows it.
    void SelectColor(TColor Color);

    /// Shows Color everywhere but in cbColors: the RGB diagram, the preview's
    /// background, both indicators and the nine edits.
    void SetActiveColor(TColor Color);
    void UpdateRGBDiag(TColor Color);

    /// Applies the state's titles to the window and the application.
    void SetAppCaptions();
    void LoadSettingsFromIni();
    void SaveSettingsToIni();
    void ShowMoreColorConverters();
    void ShowLessColorConverters();
    void LoadPaletteFromFile(const QString &FileName);

    void CreateDefaultCaptions();
    void AssignCaptionsToPanel(bool bShowRgbColors, bool bShowHtmlColors);
    /// The "Contrast" toggle: each sample text followed by its contrast on the active colour.
    bool ShowContrast() const;
    void SetShowContrast(bool Value);

    /// Runs one command. The project's own errors are shown with their message
    /// in a message box with an OK button; any other std::exception is a fault of
    /// the program, logged and shown as an internal error. The command ends there.
    void RunGuarded(const std::function<void()> &Handler);

    /// Hides the window and picks a colour from the screen; the picker's "OK" makes it current.
    void actScreenPickerExecute();
    void actStayOnTopExecute();
    void actEscExecute();
    void actExitExecute();

    /// Parse one edit and make its colour current; EAppError when it names none.
    void actSetColor_RGBExecute() { SetColorFromEdit(TNotation::Rgb); }
    void actSetColor_RgbPercentExecute() { SetColorFromEdit(TNotation::RgbPercent); }
    void actSetColor_BGRExecute() { SetColorFromEdit(TNotation::Bgr); }
    void actSetColor_HtmlExecute() { SetColorFromEdit(TNotation::Html); }
    void actSetColor_DelphiHexExecute() { SetColorFromEdit(TNotation::DelphiHex); }
    void actSetColor_DelphiIntExecute() { SetColorFromEdit(TNotation::DelphiInt); }
    void actSetColor_CMYKExecute() { SetColorFromEdit(TNotation::Cmyk); }
    void actSetColor_HSLExecute() { SetColorFromEdit(TNotation::Hsl); }
    void actSetColor_CppHexExecute() { SetColorFromEdit(TNotation::CppHex); }
    /// Copy one edit's text, as it stands, to the clipboard.
    void actCopyColor_RGBExecute() { CopyColorFromEdit(TNotation::Rgb); }
    void actCopyColor_RgbPercentExecute() { CopyColorFromEdit(TNotation::RgbPercent); }
    void actCopyColor_BGRExecute() { CopyColorFromEdit(TNotation::Bgr); }
    void actCopyColor_HtmlExecute() { CopyColorFromEdit(TNotation::Html); }
    void actCopyColor_DelphiHexExecute() { CopyColorFromEdit(TNotation::DelphiHex); }
    void actCopyColor_DelphiIntExecute() { CopyColorFromEdit(TNotation::DelphiInt); }
    void actCopyColor_CMYKExecute() { CopyColorFromEdit(TNotation::Cmyk); }
    void actCopyColor_HSLExecute() { CopyColorFromEdit(TNotation::Hsl); }
    void actCopyColor_CppHexExecute() { CopyColorFromEdit(TNotation::CppHex); }
    /// Makes the clipboard's colour current; EAppError when its text names none.
    void actPasteColorFromClipboardExecute();
    void actSwitchMoreColorConverterExecute();
    void actShowPanelCaptionsExecute();
    void actHidePanelCaptionsExecute();
    /// A colour chosen in cbColors (a row, its dialog or its paste button).
    void cbColorsChange();

    QCheckBox *chAllowDuplicates = nullptr;
    TQHFormIniStorage *QHFormIniStorage1 = nullptr;
    /// The "Screen Color Picker" dialog, made once the window is built (it copies btnScreenPicker's look).
    TFormScreenPicker *FormScreenPicker = nullptr;
    TColorPickerPanel *fpColorPicker = nullptr;
    TQHColorComboBox *cbColors = nullptr;
    TQHPngButton *btnScreenPicker = nullptr;
    TConverterPanel *fpSetColor = nullptr;
    TAddColorPanel *fpAddColor = nullptr;
    TPreviewPanel *Preview = nullptr;
    TQHPanel *pnCaptionsToolbar = nullptr;
    TQHPanel *pnColor = nullptr;
    TActiveColorIndicators *pnMainToolbarBg = nullptr;
    TQHPanel *pnCurrentColorDiag = nullptr;
    TQHPanel *pnToolbarActiveColor = nullptr;
    TQHPanel *pnToolbarActiveColorInverted = nullptr;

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
    void actImportPaletteExecute();
    void actExportPaletteExecute();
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

protected:
    void closeEvent(QCloseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    void PrepareFormIniStorage();
    void CreateScreenPicker();
    void FormScreenPickerColorAccepted(TColor Color);
    void BindActions();
    void BindAction(QAction *Action, void (TFormMain::*Handler)());
    void LoadStoredState();
    void ConnectRegions();
    void SetColorFromEdit(TNotation Notation);
    void CopyColorFromEdit(TNotation Notation);

    void FormCreate();
    void InitAppParams();
    /// The menus and the toolbar take the skin "main" when the program carries it.
    void PrepareSkins();
    void PrepareControls();
    void FormClose();
    void FormDropFilesDropFiles(const QStringList &Files);
    /// Builds the palette side into the layout's places and binds its actions and signals.
    void ConnectPaletteSide();
    void ConnectDesignTabs();
    void ShowContrastMatrix();
    /// PrepareControls' part for the palette side: empty texts, fonts, the dialogs' folder.
    void PreparePaletteControls();
    /// Builds the Notations tab beside the palette's tabs and connects it.
    void ConnectNotationsPage();

    QString FExeFilePath;
    QStringList FArguments;
    QString FApplicationTitle;
    QString FIniFileName;
    int FCaptionSpacing = 25;
    QString FPalettesDir;
    QString FMonoFontName;
    int FMonoFontSize = 0;

    TMainState *FState = nullptr;
    std::unique_ptr<TMainActions> FActions;
    std::unique_ptr<TMainLayout> FLayout;
    std::unique_ptr<TMainPalette> FPalette;
    TDesignTabs *FDesign = nullptr;
    TImageCommands *FImages = nullptr;
    std::unique_ptr<TFormScreenPicker> FScreenPicker;
    std::unique_ptr<TSkinManager> FSkins;
    TNotationsPage *FNotations = nullptr;
};
