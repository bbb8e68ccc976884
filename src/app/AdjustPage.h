#pragma once

// The "Adjust" tab: sliders for OKLCH lightness, chroma and hue and for HSL
// hue, saturation and lightness, each track painted with the colours it would
// give, and the commands Lighter, Darker, More saturated, Less saturated,
// Warmer and Cooler in even OKLCH steps. Every move makes its colour active.

#include "color/ColorAdjust.h"
#include "color/Oklab.h"

#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class TColorTrackSlider;
class TPageRefresh;

class TAdjustPage : public QWidget {
    Q_OBJECT

public:
    explicit TAdjustPage(QWidget *Parent = nullptr);

    void SetColor(TColor Color);
    TColor Color() const { return FColor; }

    /// The six commands with their shortcuts, for the window and the Color menu.
    const QList<QAction *> &Actions() const { return FActions; }
    QAction *Action(TColorAdjustment Adjustment) const;

    enum TSlider { OkL, OkC, OkH, HslH, HslS, HslL, SliderCount };
    TColorTrackSlider *Slider(TSlider Which) const { return FSliders[Which]; }

    /// Brings the sliders up to date now rather than on the next turn of the event loop.
    void Refresh();

signals:
    void ColorChosen(TColor Color);

private:
    TColorTrackSlider *AddSlider(TSlider Which, const QString &Label, int Maximum, int Step, int Page);
    void SliderMoved(TSlider Which);
    TColor ColorAt(TSlider Which, int Value) const;
    void ShowValues();
    void Choose(TColor Color);

    TColor FColor = clBlack;
    TOklch FLch;
    int FHslH = 0;
    int FHslS = 0;
    int FHslL = 0;
    TPageRefresh *FRefresh = nullptr;
    TColorTrackSlider *FSliders[SliderCount] = {};
    QLabel *FValues[SliderCount] = {};
    QList<QAction *> FActions;
};
