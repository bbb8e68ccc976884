#pragma once

// The places of the main window's regions: the left column, the splitter, the
// page control on the right and the indicator strip of the toolbar. Regions
// not built yet are plain coloured panels of their design size.

#include <QtGlobal>

class QMainWindow;
class QSplitter;
class QTabWidget;
class QWidget;
class TAddColorPanel;
class TPaletteInfoPage;

class TMainLayout {
public:
    /// Builds the regions and makes the splitter Window's central widget.
    explicit TMainLayout(QMainWindow *Window);

    QSplitter *QHAdvSplitter1 = nullptr;
    QTabWidget *pc = nullptr;
    /// The strip the toolbar hosts, for the active colour's indicators.
    QWidget *pnMainToolbarBg = nullptr;

    // The palette side: the add/replace section, the grid's tab (the grid is
    // put there with its model) and the Info tab.
    TAddColorPanel *fpAddColor = nullptr;
    QWidget *SheetPalette = nullptr;
    TPaletteInfoPage *SheetInfo = nullptr;

private:
    Q_DISABLE_COPY(TMainLayout)
};
