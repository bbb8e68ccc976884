#pragma once

// The "COLOR  PICKER" section (fpColorPicker): the named-colour combo box
// cbColors, which holds the program's current colour, and the button that
// picks a colour from the screen.

#include "controls/FlipPanel.h"

class QAction;
class QObject;
class TQHColorComboBox;
class TQHPanel;
class TQHPngButton;

class TColorPickerPanel : public TQHNxFlipPanel {
    Q_OBJECT

public:
    explicit TColorPickerPanel(QWidget *Parent = nullptr);

    TQHPanel *pnPicker;
    TQHColorComboBox *cbColors;
    TQHPngButton *btnScreenPicker;

    /// btnScreenPicker runs the window's actScreenPicker (found among
    /// ActionOwner's children) and is enabled while that action is. The
    /// button keeps its own caption.
    void BindActions(const QObject &ActionOwner);

    /// The section's height.
    static constexpr int FullPanelHeight = 87;
};
