#pragma once

// The main window: menus, toolbar, actions, title, start-up and shut-down, and
// the preferences of section "MAIN" in the settings file.

#include "color/Color.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QMimeData;
class QSplitter;
class QTabWidget;
class QToolBar;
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

    // Program-wide state.
    QString IniFileName;
    int CaptionSpacing = 25;
    QString ModifiedMarker;
    QString UntitledName;
    QString PalettesDir;
    QString PaletteFileName;
    bool PaletteModified = false;
    bool StayOnTop = false;
    bool MoreConverters = true;
    QString MonoFontName;
    int MonoFontSize = 0;

    /// The application title: the window title with the file name part only.
    const QString &ApplicationTitle() const { return FApplicationTitle; }

    /// The current colour (the one the preferences keep as "LastColor").
    TColor SelectedColor() const { return FSelectedColor; }
    void SelectColor(TColor Color);

    void SetAppCaptions();
    void LoadSettingsFromIni();
    void SaveSettingsToIni();
    void ShowLessColorConverters();
    void LoadPaletteFromFile(const QString &FileName);

    /// Runs one command; an error it raises is shown in a message box with an
    /// OK button and the command ends there.
    void RunGuarded(const std::function<void()> &Handler);

    void actStayOnTopExecute();
    void actEscExecute();
    void actExitExecute();

    QAction *actEsc = nullptr;
    QAction *actOpenPalette = nullptr;
    QAction *actSavePalette = nullptr;
    QAction *actSaveAs = nullptr;
    QAction *actNewPalette = nullptr;
    QAction *actClearPalette = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actRemoveSelected = nullptr;
    QAction *actAddColorToPalette = nullptr;
    QAction *actReplaceSelectedColor = nullptr;
    QAction *actExit = nullptr;
    QAction *actStayOnTop = nullptr;
    QAction *actPasteColorFromClipboard = nullptr;
    QAction *actScreenPicker = nullptr;
    QAction *actSetColor_RGB = nullptr;
    QAction *actSetColor_RgbPercent = nullptr;
    QAction *actSetColor_BGR = nullptr;
    QAction *actSetColor_Html = nullptr;
    QAction *actSetColor_DelphiHex = nullptr;
    QAction *actSetColor_DelphiInt = nullptr;
    QAction *actSetColor_CMYK = nullptr;
    QAction *actSetColor_HSL = nullptr;
    QAction *actSetColor_CppHex = nullptr;
    QAction *actCopyColor_RGB = nullptr;
    QAction *actCopyColor_RgbPercent = nullptr;
    QAction *actCopyColor_BGR = nullptr;
    QAction *actCopyColor_Html = nullptr;
    QAction *actCopyColor_DelphiHex = nullptr;
    QAction *actCopyColor_DelphiInt = nullptr;
    QAction *actCopyColor_CMYK = nullptr;
    QAction *actCopyColor_HSL = nullptr;
    QAction *actCopyColor_CppHex = nullptr;
    QAction *actSwitchMoreColorConverter = nullptr;
    QAction *actShowPanelCaptions = nullptr;
    QAction *actHidePanelCaptions = nullptr;

    QCheckBox *chAllowDuplicates = nullptr;
    TQHFormIniStorage *QHFormIniStorage1 = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    void PrepareFormIniStorage();
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void CreateRegions();
    void BindAction(QAction *Action, void (TFormMain::*Handler)());

    void FormCreate();
    void InitAppParams();
    void PrepareControls();
    void FormClose();
    void FormDropFilesDropFiles(const QStringList &Files);

    QString FExeFilePath;
    QStringList FArguments;
    QString FApplicationTitle;
    TColor FSelectedColor;

    QMenu *FMenuFile = nullptr;
    QMenu *FMenuPalette = nullptr;
    QMenu *popNg = nullptr;
    QToolBar *tbMain = nullptr;
    QSplitter *QHAdvSplitter1 = nullptr;
    QTabWidget *pc = nullptr;
};
