#pragma once

// The background and border settings of a decorated panel. Every setter stores
// its value and raises OnChange without comparing with the old value, so the
// owning panel repaints on every assignment.

#include "color/Color.h"
#include "controls/Gradient.h"

#include <QObject>
#include <QPen>

/// One side of a panel's border: a pen, whether it shows and whether wide
/// borders get mitred corners.
class TQHPanelBorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPen Pen READ Pen WRITE SetPen NOTIFY OnChange)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY OnChange)
    Q_PROPERTY(bool Border3D READ Border3D WRITE SetBorder3D NOTIFY OnChange)

public:
    explicit TQHPanelBorder(TColor PenColor, QObject *Parent = nullptr);

    const QPen &Pen() const { return FPen; }
    void SetPen(const QPen &Value);
    /// Shorthands for the pen's colour and width.
    void SetPenColor(TColor Value);
    void SetPenWidth(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Border3D() const { return FBorder3D; }
    void SetBorder3D(bool Value);

    void Assign(const TQHPanelBorder &Source);

signals:
    void OnChange();

private:
    QPen FPen;
    bool FVisible = true;
    bool FBorder3D = true;
};

/// The four borders; OnChange is raised when any of them changes.
class TQHPanelBorders : public QObject {
    Q_OBJECT

public:
    explicit TQHPanelBorders(QObject *Parent = nullptr);

    TQHPanelBorder *Left() const { return FLeft; }
    TQHPanelBorder *Right() const { return FRight; }
    TQHPanelBorder *Top() const { return FTop; }
    TQHPanelBorder *Bottom() const { return FBottom; }

    void Assign(const TQHPanelBorders &Source);

signals:
    void OnChange();

private:
    TQHPanelBorder *FLeft;
    TQHPanelBorder *FRight;
    TQHPanelBorder *FTop;
    TQHPanelBorder *FBottom;
};

/// Background (a solid colour or two stacked gradients) and borders of a panel.
class TQHPanelAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        int UpperGradientPercent READ UpperGradientPercent WRITE SetUpperGradientPercent NOTIFY OnChange)
    Q_PROPERTY(int BorderToGradientMargin READ BorderToGradientMargin WRITE SetBorderToGradientMargin NOTIFY
                   OnChange)
    Q_PROPERTY(TColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor NOTIFY OnChange)
    Q_PROPERTY(bool DrawGradient READ DrawGradient WRITE SetDrawGradient NOTIFY OnChange)
    Q_PROPERTY(bool DrawBorder READ DrawBorder WRITE SetDrawBorder NOTIFY OnChange)

public:
    explicit TQHPanelAppearance(QObject *Parent = nullptr);

    TQHGradientEx *UpperGradient() const { return FUpperGradient; }
    TQHGradientEx *BottomGradient() const { return FBottomGradient; }
    TQHPanelBorders *Borders() const { return FBorders; }

    int UpperGradientPercent() const { return FUpperGradientPercent; }
    void SetUpperGradientPercent(int Value); // an 8-bit value: clamped to 0..255
    int BorderToGradientMargin() const { return FBorderToGradientMargin; }
    void SetBorderToGradientMargin(int Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    bool DrawGradient() const { return FDrawGradient; }
    void SetDrawGradient(bool Value);
    bool DrawBorder() const { return FDrawBorder; }
    void SetDrawBorder(bool Value);

    void Assign(const TQHPanelAppearance &Source);

signals:
    void OnChange();

private:
    TQHGradientEx *FUpperGradient;
    TQHGradientEx *FBottomGradient;
    int FUpperGradientPercent = 50;
    TQHPanelBorders *FBorders;
    int FBorderToGradientMargin = 0;
    TColor FBackgroundColor = clBtnFace;
    bool FDrawGradient = true;
    bool FDrawBorder = true;
};
