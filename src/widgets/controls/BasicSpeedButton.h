#pragma once

// The flat, focus-less command button: a face and frame in the colours of one
// of four state looks, an optional glyph (brightened while hot or pressed,
// greyed and faded while disabled) and a single-line caption.

#include "color/Color.h"
#include "controls/ActionLink.h"
#include "controls/GlyphEffects.h"
#include "controls/TagExt.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>

class QAction;

enum TQHBasicSpeedButtonState {
    bssNormal,
    bssOver,
    bssDown,
    bssDisabled,
};

/// The colours and frame of one state. Every setter stores and raises OnChange,
/// also when the value is unchanged.
class TQHBasicSpeedButtonStateParams : public QObject {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ Color WRITE SetColor NOTIFY OnChange)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor NOTIFY OnChange)
    Q_PROPERTY(TColor BorderColor READ BorderColor WRITE SetBorderColor NOTIFY OnChange)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth NOTIFY OnChange)
    Q_PROPERTY(bool TransparentBorder READ TransparentBorder WRITE SetTransparentBorder NOTIFY OnChange)
    Q_PROPERTY(
        bool TransparentBackground READ TransparentBackground WRITE SetTransparentBackground NOTIFY OnChange)

public:
    explicit TQHBasicSpeedButtonStateParams(QObject *Parent = nullptr);

    TColor Color() const { return FColor; }
    TColor FontColor() const { return FFontColor; }
    TColor BorderColor() const { return FBorderColor; }
    int BorderWidth() const { return FBorderWidth; }
    bool TransparentBorder() const { return FTransparentBorder; }
    bool TransparentBackground() const { return FTransparentBackground; }

    void SetColor(TColor Value);
    void SetFontColor(TColor Value);
    void SetBorderColor(TColor Value);
    void SetBorderWidth(int Value);
    void SetTransparentBorder(bool Value);
    void SetTransparentBackground(bool Value);

    /// Copies every colour, the width and both flags through the setters.
    void Assign(const TQHBasicSpeedButtonStateParams &Source);

signals:
    void OnChange();

private:
    TColor FColor = clBtnFace;
    TColor FFontColor = clWindowText;
    TColor FBorderColor = clWindowFrame;
    int FBorderWidth = 1;
    bool FTransparentBorder = false;
    bool FTransparentBackground = false;
};

/// The four state looks and the glyph settings of a speed button. A change of
/// any state raises OnChange; so does every setter (the factors are bytes:
/// values outside 0..255 are ignored).
class TQHBasicSpeedButtonAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(TQHBasicSpeedButtonStateParams *Normal READ Normal CONSTANT)
    Q_PROPERTY(TQHBasicSpeedButtonStateParams *Hot READ Hot CONSTANT)
    Q_PROPERTY(TQHBasicSpeedButtonStateParams *Down READ Down CONSTANT)
    Q_PROPERTY(TQHBasicSpeedButtonStateParams *Disabled READ Disabled CONSTANT)
    Q_PROPERTY(int GlyphDisabledGrayscaleFactor READ GlyphDisabledGrayscaleFactor WRITE
                   SetGlyphDisabledGrayscaleFactor NOTIFY OnChange)
    Q_PROPERTY(int GlyphDisabledBlendFactor READ GlyphDisabledBlendFactor WRITE SetGlyphDisabledBlendFactor
                   NOTIFY OnChange)
    Q_PROPERTY(int GlyphHotGammaFactor READ GlyphHotGammaFactor WRITE SetGlyphHotGammaFactor NOTIFY OnChange)
    Q_PROPERTY(bool MoveWhenDown READ MoveWhenDown WRITE SetMoveWhenDown NOTIFY OnChange)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE SetShowCaption NOTIFY OnChange)

public:
    explicit TQHBasicSpeedButtonAppearance(QObject *Parent = nullptr);

    TQHBasicSpeedButtonStateParams *Normal() const { return FNormal; }
    TQHBasicSpeedButtonStateParams *Hot() const { return FHot; }
    TQHBasicSpeedButtonStateParams *Down() const { return FDown; }
    TQHBasicSpeedButtonStateParams *Disabled() const { return FDisabled; }
    int GlyphDisabledGrayscaleFactor() const { return FGlyphDisabledGrayscaleFactor; }
    int GlyphDisabledBlendFactor() const { return FGlyphDisabledBlendFactor; }
    int GlyphHotGammaFactor() const { return FGlyphHotGammaFactor; }
    bool MoveWhenDown() const { return FMoveWhenDown; }
    bool ShowCaption() const { return FShowCaption; }

    void SetGlyphDisabledGrayscaleFactor(int Value);
    void SetGlyphDisabledBlendFactor(int Value);
    void SetGlyphHotGammaFactor(int Value);
    void SetMoveWhenDown(bool Value);
    void SetShowCaption(bool Value);

    /// The state look of a state.
    TQHBasicSpeedButtonStateParams *StateParams(TQHBasicSpeedButtonState State) const;

    /// Copies the four state looks and the five scalar settings through the setters.
    void Assign(const TQHBasicSpeedButtonAppearance &Source);

signals:
    void OnChange();

private:
    TQHBasicSpeedButtonStateParams *FNormal;
    TQHBasicSpeedButtonStateParams *FHot;
    TQHBasicSpeedButtonStateParams *FDown;
    TQHBasicSpeedButtonStateParams *FDisabled;
    int FGlyphDisabledGrayscaleFactor = 255;
    int FGlyphDisabledBlendFactor = 127;
    int FGlyphHotGammaFactor = 130;
    bool FMoveWhenDown = false;
    bool FShowCaption = true;
};

/// The flat button. It takes no keyboard focus; a release of any mouse button
/// over it clicks (OnClick, then the linked action).
class TQHBasicSpeedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption NOTIFY CaptionChanged)
    Q_PROPERTY(QImage PngImage READ PngImage WRITE SetPngImage NOTIFY PngImageChanged)
    Q_PROPERTY(int PngOptions READ PngOptionsValue WRITE SetPngOptionsValue NOTIFY PngOptionsChanged)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE SetLayout NOTIFY LayoutChanged)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin NOTIFY MarginChanged)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing NOTIFY SpacingChanged)
    Q_PROPERTY(TQHBasicSpeedButtonAppearance *Appearance READ Appearance CONSTANT)
    Q_PROPERTY(QAction *Action READ Action WRITE SetAction)

public:
    explicit TQHBasicSpeedButton(QWidget *Parent = nullptr);
    ~TQHBasicSpeedButton() override;

    QString Caption() const { return FCaption; }
    QImage PngImage() const { return FPngImage; }
    TPngOptions PngOptions() const { return FPngOptions; }
    TButtonLayout Layout() const { return FLayout; }
    int Margin() const { return FMargin; }
    int Spacing() const { return FSpacing; }
    TQHBasicSpeedButtonAppearance *Appearance() const { return FAppearance; }
    QAction *Action() const { return FActionLink.Action(); }
    /// A free-use tag for the button's host.
    TQHTagExt &TagExt() { return FTagExt; }
    const TQHTagExt &TagExt() const { return FTagExt; }

    /// Each of these stores and repaints (also an unchanged value).
    void SetCaption(const QString &Value);
    void SetLayout(TButtonLayout Value);
    void SetMargin(int Value);  // -1 centres glyph and caption
    void SetSpacing(int Value); // -1 spreads them
    /// Repaints only when the options change.
    void SetPngOptions(TPngOptions Value);
    /// Takes a copy (a null image clears it) without its gamma information.
    void SetPngImage(const QImage &Value);
    /// Copies another appearance into this button's own.
    void SetAppearance(const TQHBasicSpeedButtonAppearance &Value) { FAppearance->Assign(Value); }

    /// Links an action: the button follows its text, tooltip, enabled state,
    /// visibility and (while the button has no image of its own) its icon,
    /// and a click triggers it. nullptr unlinks.
    void SetAction(QAction *Value);

    TQHBasicSpeedButtonState State() const { return FState; }
    bool MouseInside() const { return FMouseInside; }
    /// True while PngImage was taken from the linked action.
    bool ImageFromAction() const { return FImageFromAction; }

    /// Where glyph and caption go in the current state.
    TGlyphTextLayout GlyphTextLayout() const;

    /// Raises OnClick and triggers the linked action.
    void Click();

    QSize sizeHint() const override;

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseEnter();
    void OnMouseLeave();
    void CaptionChanged();
    void PngImageChanged();
    void PngOptionsChanged();
    void LayoutChanged();
    void MarginChanged();
    void SpacingChanged();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;

private:
    int PngOptionsValue() const { return static_cast<int>(FPngOptions); }
    void SetPngOptionsValue(int Value) { SetPngOptions(TPngOptions(Value)); }
    void ActionChanged(const QAction &Action);
    TQHBasicSpeedButtonStateParams *CurrentParams() const;

    TQHBasicSpeedButtonAppearance *FAppearance;
    QString FCaption;
    QImage FPngImage;
    TPngOptions FPngOptions = pngBlendOnDisabled;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TQHBasicSpeedButtonState FState = bssNormal;
    bool FMouseInside = false;
    bool FImageFromAction = false;
    TActionLink FActionLink{*this, [this](const QAction &A) { ActionChanged(A); }};
    TQHTagExt FTagExt;
};
