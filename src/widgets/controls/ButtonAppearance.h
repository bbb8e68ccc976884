#pragma once

// The look of a PNG button: one set of settings per state (a base colour, two
// stacked gradients, a frame, the caption font), the focus frame, the frame of
// the default button and the glyph factors. Predefined colour maps recolour
// all state looks at once.

#include "color/Color.h"
#include "controls/ButtonColorMap.h"
#include "controls/Gradient.h"

#include <QFont>
#include <QObject>
#include <QPen>

enum TQHFocusRectType {
    frtSystem,
    frtCustom,
    frtNone,
};

/// The focus frame drawn inside a focused button. Every setter raises OnChange.
class TQHFocusRectParams : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPen Pen READ Pen WRITE SetPen NOTIFY OnChange)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing NOTIFY OnChange)
    Q_PROPERTY(TQHFocusRectType FocusType READ FocusType WRITE SetFocusType NOTIFY OnChange)

public:
    explicit TQHFocusRectParams(QObject *Parent = nullptr);

    QPen Pen() const { return FPen; }
    int Spacing() const { return FSpacing; }
    TQHFocusRectType FocusType() const { return FFocusType; }

    void SetPen(const QPen &Value);
    void SetPenColor(TColor Value);
    void SetSpacing(int Value);
    void SetFocusType(TQHFocusRectType Value);

signals:
    void OnChange();

private:
    QPen FPen;
    int FSpacing = 2;
    TQHFocusRectType FFocusType = frtNone;
};

/// One state look of the PNG button. Every setter stores and raises OnChange;
/// changes of either gradient raise it too.
class TQHItemStateParams : public QObject {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor NOTIFY OnChange)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont NOTIFY OnChange)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor NOTIFY OnChange)
    Q_PROPERTY(QPen Border READ Border WRITE SetBorder NOTIFY OnChange)
    Q_PROPERTY(bool GradientEnabled READ GradientEnabled WRITE SetGradientEnabled NOTIFY OnChange)
    Q_PROPERTY(TQHGradientEx *UpperGradient READ UpperGradient CONSTANT)
    Q_PROPERTY(TQHGradientEx *BottomGradient READ BottomGradient CONSTANT)
    Q_PROPERTY(
        int UpperGradientPercent READ UpperGradientPercent WRITE SetUpperGradientPercent NOTIFY OnChange)
    Q_PROPERTY(int BorderToGradientMargin READ BorderToGradientMargin WRITE SetBorderToGradientMargin NOTIFY
                   OnChange)
    Q_PROPERTY(
        bool TransparentBackground READ TransparentBackground WRITE SetTransparentBackground NOTIFY OnChange)
    Q_PROPERTY(bool TransparentFrame READ TransparentFrame WRITE SetTransparentFrame NOTIFY OnChange)

public:
    explicit TQHItemStateParams(QObject *Parent = nullptr);

    TColor Color() const { return FColor; }
    QFont Font() const { return FFont; }
    TColor FontColor() const { return FFontColor; }
    QPen Border() const { return FBorder; }
    bool GradientEnabled() const { return FGradientEnabled; }
    TQHGradientEx *UpperGradient() const { return FUpperGradient; }
    TQHGradientEx *BottomGradient() const { return FBottomGradient; }
    int UpperGradientPercent() const { return FUpperGradientPercent; }
    int BorderToGradientMargin() const { return FBorderToGradientMargin; }
    bool TransparentBackground() const { return FTransparentBackground; }
    bool TransparentFrame() const { return FTransparentFrame; }

    void SetColor(TColor Value);
    void SetFont(const QFont &Value);
    void SetFontColor(TColor Value);
    void SetBorder(const QPen &Value);
    void SetBorderColor(TColor Value);
    void SetGradientEnabled(bool Value);
    void SetUpperGradientPercent(int Value); // a byte: values outside 0..255 are ignored
    void SetBorderToGradientMargin(int Value);
    void SetTransparentBackground(bool Value);
    void SetTransparentFrame(bool Value);

    /// Applies one state's colours of a colour map.
    void ApplyColors(const TQHButtonStateColors &Colors);

    /// Copies font, border, colours, both gradients and every setting.
    void Assign(const TQHItemStateParams &Source);

signals:
    void OnChange();

private:
    TColor FColor = clBtnFace;
    QFont FFont;
    TColor FFontColor = clBlack;
    QPen FBorder;
    bool FGradientEnabled = true;
    TQHGradientEx *FUpperGradient;
    TQHGradientEx *FBottomGradient;
    int FUpperGradientPercent = 46;
    int FBorderToGradientMargin = 2;
    bool FTransparentBackground = false;
    bool FTransparentFrame = false;
};

/// The five state looks, the focus frame, the default-button frame and the
/// glyph settings of a PNG button; starts with the cmtAero colours.
class TQHButtonAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE SetDefaultDrawing NOTIFY OnChange)
    Q_PROPERTY(TQHItemStateParams *Normal READ Normal CONSTANT)
    Q_PROPERTY(TQHItemStateParams *Hot READ Hot CONSTANT)
    Q_PROPERTY(TQHItemStateParams *Down READ Down CONSTANT)
    Q_PROPERTY(TQHItemStateParams *Focused READ Focused CONSTANT)
    Q_PROPERTY(TQHItemStateParams *Disabled READ Disabled CONSTANT)
    Q_PROPERTY(TQHFocusRectParams *FocusRect READ FocusRect CONSTANT)
    Q_PROPERTY(QPen BorderWhenDefault READ BorderWhenDefault WRITE SetBorderWhenDefault NOTIFY OnChange)
    Q_PROPERTY(int GlyphDisabledGrayscaleFactor READ GlyphDisabledGrayscaleFactor WRITE
                   SetGlyphDisabledGrayscaleFactor NOTIFY OnChange)
    Q_PROPERTY(int GlyphDisabledBlendFactor READ GlyphDisabledBlendFactor WRITE SetGlyphDisabledBlendFactor
                   NOTIFY OnChange)
    Q_PROPERTY(int GlyphHotGammaFactor READ GlyphHotGammaFactor WRITE SetGlyphHotGammaFactor NOTIFY OnChange)
    Q_PROPERTY(bool MoveWhenDown READ MoveWhenDown WRITE SetMoveWhenDown NOTIFY OnChange)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE SetShowCaption NOTIFY OnChange)

public:
    explicit TQHButtonAppearance(QObject *Parent = nullptr);

    bool DefaultDrawing() const { return FDefaultDrawing; }
    TQHItemStateParams *Normal() const { return FNormal; }
    TQHItemStateParams *Hot() const { return FHot; }
    TQHItemStateParams *Down() const { return FDown; }
    TQHItemStateParams *Focused() const { return FFocused; }
    TQHItemStateParams *Disabled() const { return FDisabled; }
    TQHFocusRectParams *FocusRect() const { return FFocusRect; }
    QPen BorderWhenDefault() const { return FBorderWhenDefault; }
    int GlyphDisabledGrayscaleFactor() const { return FGlyphDisabledGrayscaleFactor; }
    int GlyphDisabledBlendFactor() const { return FGlyphDisabledBlendFactor; }
    int GlyphHotGammaFactor() const { return FGlyphHotGammaFactor; }
    bool MoveWhenDown() const { return FMoveWhenDown; }
    bool ShowCaption() const { return FShowCaption; }

    void SetDefaultDrawing(bool Value);
    void SetBorderWhenDefault(const QPen &Value);
    // The factors are bytes: values outside 0..255 are ignored.
    void SetGlyphDisabledGrayscaleFactor(int Value);
    void SetGlyphDisabledBlendFactor(int Value);
    void SetGlyphHotGammaFactor(int Value);
    void SetMoveWhenDown(bool Value);
    void SetShowCaption(bool Value);

    /// Sets the frame colours and, in every state look, border, font, face and
    /// gradient colours from Map.
    void ApplyColorMap(const TQHButtonColorMap &Map);

    /// Copies every setting, the pens and all five state looks.
    void Assign(const TQHButtonAppearance &Source);

signals:
    void OnChange();

private:
    bool FDefaultDrawing = false;
    TQHItemStateParams *FNormal;
    TQHItemStateParams *FHot;
    TQHItemStateParams *FDown;
    TQHItemStateParams *FFocused;
    TQHItemStateParams *FDisabled;
    TQHFocusRectParams *FFocusRect;
    QPen FBorderWhenDefault;
    int FGlyphDisabledGrayscaleFactor = 255;
    int FGlyphDisabledBlendFactor = 127;
    int FGlyphHotGammaFactor = 130;
    bool FMoveWhenDown = false;
    bool FShowCaption = true;
};
