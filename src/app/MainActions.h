#pragma once

// The main window's actions, built from one table, and the menus, toolbar and
// grid pop-up that show them.

#include <QtGlobal>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

class TMainActions {
public:
    /// Creates every action of the table as a child of Window and adds it
    /// there, so that its shortcut works whether or not a menu shows it.
    explicit TMainActions(QMainWindow *Window);

    /// Fills Window's menu bar ("File", "Palette", "Color") and creates popNg.
    void CreateMenus(QMainWindow *Window);
    /// The palette keys (Delete, Ctrl+A, Ctrl+Up, Ctrl+Down) work while Grid has the focus.
    void BindGridKeys(QWidget *Grid);
    /// Creates the toolbar tbMain on Window, with IndicatorStrip in its place.
    void CreateToolbar(QMainWindow *Window, QWidget *IndicatorStrip);
    /// Puts Undo and Redo first in the Palette menu and popNg, and OpenRecent after
    /// "Open palette..." in the File menu (after CreateMenus).
    void AddPaletteHistory(QAction *Undo, QAction *Redo, QMenu *OpenRecent);

    QAction *actEsc = nullptr;
    QAction *actOpenPalette = nullptr;
    QAction *actSavePalette = nullptr;
    QAction *actSaveAs = nullptr;
    QAction *actImportPalette = nullptr;
    QAction *actExportPalette = nullptr;
    QAction *actNewPalette = nullptr;
    QAction *actClearPalette = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actRemoveSelected = nullptr;
    /// The selected rows one place up or down, one undo step each.
    QAction *actMoveRowsUp = nullptr;
    QAction *actMoveRowsDown = nullptr;
    QAction *actAddColorToPalette = nullptr;
    QAction *actReplaceSelectedColor = nullptr;
    QAction *actExit = nullptr;
    QAction *actStayOnTop = nullptr;
    QAction *actPasteColorFromClipboard = nullptr;
    QAction *actScreenPicker = nullptr;
    QAction *actOpenImageToPick = nullptr;
    QAction *actPaletteFromImage = nullptr;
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

    QMenu *mnuFile = nullptr;
    QMenu *mnuPalette = nullptr;
    QMenu *mnuColor = nullptr;
    /// "Copy as" in the Color menu: one entry per notation.
    QMenu *mnuCopyAs = nullptr;
    QMenu *popNg = nullptr;
    QToolBar *tbMain = nullptr;

private:
    Q_DISABLE_COPY(TMainActions)
};
