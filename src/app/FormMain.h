#pragma once

// The main window: the frame that owns and connects its units (state, section
// "MAIN", actions, layout and the regions) and runs every command through one
// error handler. The active colour has one owner, cbColors: whatever makes a
// colour current selects it there (SelectColor), and SetActiveColor announces
// it through ActiveColorChanged, which the regions follow.

#include "color/Color.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMimeData;
class TActiveColorIndicators;
class TAddColorPanel;
class TColorPickerPanel;
class TConverterPanel;
class TCopyFormatMenu;
class TDesignTabs;
class TFormScreenPicker;
class TMainActions;
class TMainLayout;
class TImageCommands;
class TMainPalette;
class TMainState;
class TNotationsPage;
class TPaletteGrid;
class TPreviewPanel;
class TQHColorComboBox;
class TQHFormIniStorage;
class TSettingsFile;
class TSkinManager;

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
    /// The grid's model, commands, file commands, dialogs and recent palettes.
    TMainPalette &Palette() const { return *FPalette; }
    /// The settings, read when the window was built and written when it closes;
    /// whatever keeps state between runs reads and writes them here.
    TSettingsFile &Settings() const { return *FSettings; }

    const QString &IniFileName() const { return FIniFileName; }
    int CaptionSpacing() const { return FCaptionSpacing; }
    const QString &PalettesDir() const { return FPalettesDir; }
    const QString &MonoFontName() const { return FMonoFontName; }
    int MonoFontSize() const { return FMonoFontSize; }

    /// The application title: the window title with the file name part only.
    const QString &ApplicationTitle() const { return FApplicationTitle; }

    /// The current colour: the one selected in cbColors (kept as "LastColor").
    TColor SelectedColor() const;
    /// Selects Color in cbColors (adding a row for it when none holds it) and
    /// makes it the active colour.
    void SelectColor(TColor Color);

    /// Shows Color everywhere but in cbColors: ActiveColorChanged, which the
    /// regions follow in this order: the RGB diagram, the preview's background,
    /// both indicators, the nine edits, the Notations tab and the design tabs.
    void SetActiveColor(TColor Color);

    /// Applies the state's titles to the window and the application.
    void SetAppCaptions();
    void LoadSettingsFromIni();
    void SaveSettingsToIni();

    /// Runs one command. The project's own errors are shown with their message
    /// in a message box with an OK button; any other std::exception is a fault of
    /// the program, logged and shown as an internal error. The command ends there.
    void RunGuarded(const std::function<void()> &Handler);

signals:
    /// The colour the regions show changed (see SetActiveColor).
    void ActiveColorChanged(TColor Color);

protected:
    void closeEvent(QCloseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    void PrepareFormIniStorage();
    void CreateScreenPicker();
    void ConnectRegions();
    /// Links the actions to the commands of their regions.
    void BindActions();
    /// Runs Handler guarded when Action is triggered.
    void BindAction(QAction *Action, std::function<void()> Handler);
    /// Builds the palette side into the layout's places and links its signals.
    void ConnectPaletteSide();
    /// The copy format's menus, and what they copy.
    void ConnectCopyFormats();

    void FormCreate();
    void InitAppParams();
    /// The menus and the toolbar take the skin "main" when the program carries it.
    void PrepareSkins();
    void PrepareControls();
    /// Builds the design tabs (history, harmonies, contrast, ...) and links their signals.
    void ConnectDesignTabs();
    void ShowContrastMatrix();
    /// PrepareControls' part for the palette side: empty texts, fonts, the dialogs' folder.
    void PreparePaletteControls();
    /// Builds the Notations tab beside the palette's tabs and connects it.
    void ConnectNotationsPage();
    void FormClose();
    /// A dropped file: an image gives a palette, anything else opens as a palette file.
    void FormDropFilesDropFiles(const QStringList &Files);

    /// A colour chosen in cbColors (a row, its dialog or its paste button).
    void cbColorsChange();
    /// Makes the clipboard's colour current; EAppError when its text names none.
    void actPasteColorFromClipboardExecute();
    void actStayOnTopExecute();
    /// The "Contrast" toggle: each sample text followed by its contrast on the active colour.
    void SetShowContrast(bool Value);

    QString FExeFilePath;
    QStringList FArguments;
    QString FApplicationTitle;
    QString FIniFileName;
    int FCaptionSpacing = 25;
    QString FPalettesDir;
    QString FMonoFontName;
    int FMonoFontSize = 0;

    TMainState *FState = nullptr;
    std::unique_ptr<TSettingsFile> FSettings;
    std::unique_ptr<TMainActions> FActions;
    TCopyFormatMenu *FCopyFormats = nullptr;
    std::unique_ptr<TMainLayout> FLayout;
    std::unique_ptr<TMainPalette> FPalette;
    TDesignTabs *FDesign = nullptr;
    TImageCommands *FImages = nullptr;
    std::unique_ptr<TFormScreenPicker> FScreenPicker;
    std::unique_ptr<TSkinManager> FSkins;
    TNotationsPage *FNotations = nullptr;

    // The regions and controls the window connects (found by object name from outside).
    TQHFormIniStorage *QHFormIniStorage1 = nullptr;
    TColorPickerPanel *fpColorPicker = nullptr;
    TQHColorComboBox *cbColors = nullptr;
    TConverterPanel *fpSetColor = nullptr;
    TAddColorPanel *fpAddColor = nullptr;
    TPreviewPanel *Preview = nullptr;
    TActiveColorIndicators *pnMainToolbarBg = nullptr;
    TPaletteGrid *ng = nullptr;
};
