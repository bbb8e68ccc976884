#pragma once

// The places of the main window's regions: the left column with its three
// sections, the caption strip and the preview, the splitter, the page control
// on the right and the indicator strip of the toolbar; and the looks the
// regions take from one another once they exist (PrepareControlLooks).

#include <QString>
#include <QtGlobal>

class TMemIniFile;
class QMainWindow;
class QTabWidget;
class QWidget;
class QCheckBox;
class QScrollArea;
class TActiveColorIndicators;
class TAddColorPanel;
class TColorPickerPanel;
class TConverterPanel;
class TPaletteInfoPage;
class TPreviewPanel;
class TQHAdvSplitter;
class TQHPanel;

class TMainLayout {
public:
    /// Builds the regions into Window's central widget: the left column, the
    /// splitter and the right-hand area side by side.
    explicit TMainLayout(QMainWindow *Window);

    /// The settings the splitter keeps the left column's width in (read at the first show).
    void SetSettings(TMemIniFile *Ini);

    QWidget *Client = nullptr;
    TQHAdvSplitter *QHAdvSplitter1 = nullptr;
    TQHPanel *pnRightBg = nullptr;
    TQHPanel *pnLeftBg = nullptr;
    /// The left column's scroll area and the column inside it, which holds the sections,
    /// the caption strip and the preview.
    QScrollArea *sbLeftColumn = nullptr;
    QWidget *pnLeftColumn = nullptr;
    TColorPickerPanel *fpColorPicker = nullptr;
    TConverterPanel *fpSetColor = nullptr;
    TAddColorPanel *fpAddColor = nullptr;
    QCheckBox *chAllowDuplicates = nullptr;
    /// The caption strip pnCaptionsToolbar and the preview pnColor.
    TPreviewPanel *Preview = nullptr;
    QTabWidget *pc = nullptr;
    /// The grid's tab (the grid is put there with its model) and the Info tab.
    QWidget *SheetPalette = nullptr;
    TPaletteInfoPage *SheetInfo = nullptr;
    /// The strip the toolbar hosts: the RGB diagram and the two indicators.
    TActiveColorIndicators *pnMainToolbarBg = nullptr;

    /// The looks set before the regions are filled: the caption strip's
    /// buttons look like "Show".
    void PrepareControlLooksFirstHalf();
    /// The looks set after: every "OK" and copy button looks like the RGB
    /// "OK" button and shows its image, and so do cbColors' side buttons.
    void PrepareControlLooksSecondHalf();

private:
    void PreparePageControl();
    void PrepareSplitter();
    void SetTabOrder();

    Q_DISABLE_COPY(TMainLayout)
};
