#pragma once

// The indicator strip of the toolbar (pnMainToolbarBg): the three-bar RGB
// diagram and the two indicators of the active and the inverted colour. A left
// click on an indicator asks to copy its RGB text, a right click its HTML text.

#include "color/Color.h"
#include "controls/Panel.h"

#include <QString>

class TActiveColorIndicators : public TQHPanel {
    Q_OBJECT

public:
    explicit TActiveColorIndicators(QWidget *Parent = nullptr);

    TQHPanel *pnCurrentColorDiag;
    TQHPanel *pnToolbarActiveColor;
    TQHPanel *pnToolbarActiveColorInverted;

    /// Shows Color on the diagram and both indicators.
    void SetActiveColor(TColor Color);

    /// Bars and hint of the diagram.
    void UpdateRGBDiag(TColor Color);

    /// The bar length of a channel value on a diagram with W pixels of room.
    static int BarLength(int Value, int W);

    /// What a mouse button released on an indicator copies: caption 0 (the RGB
    /// text) for the left button, caption 1 (the HTML text) for the right one,
    /// nothing for the others.
    static QString IndicatorCopyText(const TQHPanel &Indicator, Qt::MouseButton Button);

signals:
    /// A click on an indicator: Text is to go to the clipboard.
    void CopyRequested(const QString &Text);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowIndicator(TQHPanel &Indicator, TColor Background, TColor TextColor, const QString &RgbText,
                       const QString &HtmlText, const QString &Hint);
};
