#pragma once

// The lower left of the window: the caption strip (pnCaptionsToolbar) with
// "Show", "Hide" and the "Contrast" toggle, and the preview pnColor, which
// shows the active colour with the sample texts drawn over it.

#include "app/Captions.h"
#include "color/Color.h"
#include "color/ColorVision.h"

#include <QWidget>

class QToolButton;
class TQHBasicSpeedButton;
class TQHPanel;

class TPreviewPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPreviewPanel(QWidget *Parent = nullptr);

    TQHPanel *pnCaptionsToolbar;
    TQHPanel *pnCaptionLabel;
    TQHBasicSpeedButton *sbtnShowCaptions;
    TQHBasicSpeedButton *sbtnHideCaptions;
    QToolButton *sbtnContrast;
    TQHPanel *pnColor;

    TCaptionList &CaptionList() { return FCaptionList; }
    const TCaptionList &CaptionList() const { return FCaptionList; }

    /// The eight samples, put on the preview.
    void CreateDefaultCaptions();
    /// Rebuilds the preview's captions from CaptionList.
    void AssignCaptionsToPanel(bool bShowRgbColors, bool bShowHtmlColors);
    /// All samples visible (the "Show" button) or hidden (the "Hide" button).
    void ShowPanelCaptions();
    void HidePanelCaptions();

    int CaptionSpacing() const { return FCaptionSpacing; }
    void SetCaptionSpacing(int Value) { FCaptionSpacing = Value; }

    /// Text appended to every sample; it is asked again for each colour shown.
    /// An empty function appends nothing.
    void SetCaptionSuffix(TCaptionSuffix Suffix);

    /// The preview's background.
    TColor Color() const { return FColor; }
    void ShowColor(TColor Color);

    /// Shows the preview's background and sample colours as seen with the colour-vision
    /// deficiency; the texts keep the colours' own values.
    void SetColorVision(TColorVision Vision);
    TColorVision ColorVision() const { return FVision; }

    bool ContrastChecked() const;
    void SetContrastChecked(bool Checked);

    /// Height of the caption strip.
    static constexpr int StripHeight = 21;

signals:
    /// The "Contrast" toggle was switched.
    void ContrastToggled(bool Checked);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UpdateCaptionTexts();
    /// Moves the samples up as one where the preview is too short for the last one below
    /// the first's design place; they stay CaptionSpacing apart.
    void PlaceCaptions();
    void ApplyColorVision();

    TCaptionList FCaptionList;
    TCaptionSuffix FSuffix;
    TColor FColor = clNone;
    int FCaptionSpacing = DefaultCaptionSpacing;
    bool FShowRgbColors = false;
    bool FShowHtmlColors = true;
    TColorVision FVision = TColorVision::Normal;
};
