#pragma once

// The "ADD / REPLACE  COLOR" section `fpAddColor`: the colour name, the add
// and replace buttons and the "Allow duplicates" check box on a gradient panel
// inside a flip panel.

#include "controls/FlipPanel.h"

#include <QFont>
#include <QRect>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class TQHBasicSpeedButton;
class TQHPanel;

class TAddColorPanel : public TQHNxFlipPanel {
    Q_OBJECT

public:
    static constexpr int DesignHeight = 131;
    /// The body width the design places the controls in (the left column's); wider bodies
    /// stretch the edit and move the right-anchored buttons.
    static constexpr int DesignBodyWidth = 437;

    explicit TAddColorPanel(QWidget *Parent = nullptr);
    ~TAddColorPanel() override;

    /// Links the buttons to actAddColorToPalette and actReplaceSelectedColor.
    void SetActions(QAction *AddColor, QAction *ReplaceColor);
    /// The font of the name's label.
    void SetLabelFont(const QFont &Font);

    /// The typed name as it stands (the command trims it).
    QString ColorName() const;
    bool AllowDuplicates() const;

    /// Where a control of the body sits for a body of width BodyWidth.
    static QRect ControlRect(const QString &Name, int BodyWidth);

    TQHPanel *pnAddColor = nullptr;
    QLabel *lbColorName = nullptr;
    QLineEdit *edColorName = nullptr;
    TQHBasicSpeedButton *sbtnAddColor = nullptr;
    TQHBasicSpeedButton *sbtnReplaceColor = nullptr;
    QCheckBox *chAllowDuplicates = nullptr;

signals:
    /// A button was clicked (its linked action, if any, runs as well).
    void AddColorClicked();
    void ReplaceColorClicked();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PlaceControls();
};
