#pragma once

// A collapsible container with a painted, clickable header. Clicking the
// header (or its toggle button), pressing Space or Enter while it has the
// focus, or typing the caption's accelerator collapses the panel to its header
// or expands it back to the height it had before. Children are laid out below
// the header, inside InnerMargins.

#include "color/Color.h"

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QWidget>

class QPainter;

enum THeaderStyle {
    hsAuto,
    hsFadeAway,
    hsGradient,
    hsInverseGradient,
    hsOffice2007,
    hsSolid,
    hsTopGradient,
    hsTransparent,
    hsVista,
    hsWindowsLive,
};

enum TFlipKind { fkNone, fkButton, fkHeaderAndButton };

enum TFlipBackgroundStyle { bsSolid, bsVertGradient, bsTransparent };

enum TColorScheme { csDefault, csBlack, csBlue, csSilver, csBlue2010, csSilver2010, csBlack2010 };

enum TDrawDirection { diLeftToRight, diRightToLeft };

class TQHNxFlipPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded NOTIFY OnChange)
    Q_PROPERTY(int FullHeight READ FullHeight WRITE SetFullHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TQHNxFlipPanel(QWidget *Parent = nullptr);
    ~TQHNxFlipPanel() override;

    // Expanded state and height.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    void Flip() { SetExpanded(!FExpanded); }
    bool AllowFlip() const { return FAllowFlip; }
    void SetAllowFlip(bool Value) { FAllowFlip = Value; }
    bool AutoCollapse() const { return FAutoCollapse; }
    void SetAutoCollapse(bool Value) { FAutoCollapse = Value; }
    TFlipKind FlipKind() const { return FFlipKind; }
    void SetFlipKind(TFlipKind Value) { FFlipKind = Value; }
    int FullHeight() const { return FFullHeight; }
    void SetFullHeight(int Value) { FFullHeight = Value; }

    // The panel's height. In a layout the panel asks for exactly this height;
    // placed freely it is resized to it.
    int Height() const { return height(); }
    void SetHeight(int Value);

    // While set, a collapse only records FullHeight and the state, as when a
    // saved layout is being restored; the height stays.
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }

    // Whether the themed look is used (glyph buttons, themed button position);
    // off gives the classic boxed plus and minus.
    bool ThemesActive() const { return FThemesActive; }
    void SetThemesActive(bool Value);

    // Captions.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    QString CaptionCollapsed() const { return FCaptionCollapsed; }
    void SetCaptionCollapsed(const QString &Value);
    int CaptionDeltaX() const { return FCaptionDeltaX; }
    void SetCaptionDeltaX(int Value);
    int CaptionDeltaY() const { return FCaptionDeltaY; }
    void SetCaptionDeltaY(int Value);

    // Header looks.
    THeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void SetHeaderStyle(THeaderStyle Value);
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor Value);
    TColor HeaderColorTo() const { return FHeaderColorTo; }
    void SetHeaderColorTo(TColor Value);
    TColor HeaderHotColor() const { return FHeaderHotColor; }
    void SetHeaderHotColor(TColor Value);
    TColor HeaderHotColorTo() const { return FHeaderHotColorTo; }
    void SetHeaderHotColorTo(TColor Value);
    bool HeaderHotTrack() const { return FHeaderHotTrack; }
    void SetHeaderHotTrack(bool Value);
    TColor HeaderHotBorderColor() const { return FHeaderHotBorderColor; }
    void SetHeaderHotBorderColor(TColor Value);
    int HeaderHotBorderSize() const { return FHeaderHotBorderSize; }
    void SetHeaderHotBorderSize(int Value);
    int HeaderTopGradientSize() const { return FHeaderTopGradientSize; }
    void SetHeaderTopGradientSize(int Value);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int Value);
    int Indent() const { return FIndent; }
    void SetIndent(int Value);
    TDrawDirection DrawDirection() const { return FDrawDirection; }
    void SetDrawDirection(TDrawDirection Value);
    bool AdaptiveColors() const { return FAdaptiveColors; }
    void SetAdaptiveColors(bool Value);
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme Value);

    // Header font: a copy of the widget's font and text colour while
    // ParentHeaderFont; setting either directly clears ParentHeaderFont.
    QFont HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const QFont &Value);
    TColor HeaderFontColor() const { return FHeaderFontColor; }
    void SetHeaderFontColor(TColor Value);
    bool ParentHeaderFont() const { return FParentHeaderFont; }
    void SetParentHeaderFont(bool Value);

    // Body and border.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    TFlipBackgroundStyle BackgroundStyle() const { return FBackgroundStyle; }
    void SetBackgroundStyle(TFlipBackgroundStyle Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    QMargins InnerMargins() const { return FInnerMargins; }
    void SetInnerMargins(const QMargins &Value);

    // Toggle button and glyph.
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool TransparentButtons() const { return FTransparentButtons; }
    void SetTransparentButtons(bool Value);
    // The default glyphs come from SVG and are drawn at the target's pixel
    // ratio; these return them at ratio 1. A glyph set here is drawn as given.
    QImage ExpandGlyph() const { return FExpandGlyph; }
    void SetExpandGlyph(const QImage &Value);
    QImage CollapseGlyph() const { return FCollapseGlyph; }
    void SetCollapseGlyph(const QImage &Value);
    QImage Glyph() const { return FGlyph; }
    void SetGlyph(const QImage &Value);
    bool ShowGlyph() const { return FShowGlyph; }
    void SetShowGlyph(bool Value);
    bool TransparentGlyph() const { return FTransparentGlyph; }
    void SetTransparentGlyph(bool Value);

    bool ToggleTriangle() const { return FToggleTriangle; }
    void SetToggleTriangle(bool Value);
    TColor ToggleTriangleColor() const { return FToggleTriangleColor; }
    void SetToggleTriangleColor(TColor Value);
    TColor ToggleTriangleHotColor() const { return FToggleTriangleHotColor; }
    void SetToggleTriangleHotColor(TColor Value);
    int ToggleTriangleSize() const { return FToggleTriangleSize; }
    void SetToggleTriangleSize(int Value);
    int ToggleTriangleExpandedDeltaX() const { return FTriangleExpandedDelta.x(); }
    void SetToggleTriangleExpandedDeltaX(int Value);
    int ToggleTriangleExpandedDeltaY() const { return FTriangleExpandedDelta.y(); }
    void SetToggleTriangleExpandedDeltaY(int Value);
    int ToggleTriangleCollapsedDeltaX() const { return FTriangleCollapsedDelta.x(); }
    void SetToggleTriangleCollapsedDeltaX(int Value);
    int ToggleTriangleCollapsedDeltaY() const { return FTriangleCollapsedDelta.y(); }
    void SetToggleTriangleCollapsedDeltaY(int Value);

    // Run-time state of the mouse and of the last header paint.
    bool HotPainted() const { return FHotPainted; }
    bool MouseInHeader() const { return FMouseInHeader; }
    bool MouseInControl() const { return FMouseInControl; }
    bool Expanding() const { return FExpanding; }
    /// Whether the cursor is over the header, both ends of each range included.
    bool IsMouseInHeader() const;

    // Geometry, in client coordinates (inside BorderWidth).
    QRect ClientRect() const;
    QRect HeaderRect() const;
    QRect BodyRect() const;
    /// Where the toggle button is hit-tested.
    QRect ToggleButtonRect() const;
    /// Where the toggle button is drawn (its top moves with CaptionDeltaY).
    QPoint ToggleButtonPos() const;
    /// The area the children are laid out in, in widget coordinates.
    QRect AdjustClientRect() const;

    void RepaintHeader();
    void RefreshBody();

    /// Rescales the heights by Multiplier / Divider (integer division).
    void ChangeScale(int Multiplier, int Divider);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// Raised after every expand or collapse.
    void OnChange();

protected:
    virtual void DrawBodyBackground(QPainter &P);
    virtual void DrawHeader(QPainter &P);
    virtual void DrawNonClientBorder(QPainter &P);

    void paintEvent(QPaintEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    bool event(QEvent *Event) override;
    void childEvent(QChildEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    bool IsPointInHeader(QPoint ClientPos) const;
    bool HeaderIsHot() const;
    void UpdateMouseInHeader(QPoint WidgetPos);
    void RepaintHeaderIfStale();
    void DrawToggleButton(QPainter &P, QPoint Pos);
    /// The glyph of the toggle button in the current state, for a target of PixelRatio.
    QImage ToggleGlyph(qreal PixelRatio) const;
    void DrawTriangle(QPainter &P, QPoint Pos, TColor Color);
    void DrawClassicButton(QPainter &P, QPoint Pos);
    void DrawHeaderGradient(QPainter &P, const QRect &R, TColor From, TColor To, bool Vertical);
    TColor HeaderBrushColor() const;
    void ApplyContentsMargins();
    void UpdateAccelerator();
    void CopyFontToHeader();
    bool InLayout() const;

    bool FExpanded = true;
    bool FAllowFlip = true;
    bool FAutoCollapse = false;
    TFlipKind FFlipKind = fkHeaderAndButton;
    int FFullHeight = 200;
    int FHeightHint = 200;
    bool FLoading = false;
    bool FThemesActive = true;

    QString FCaption;
    QString FCaptionCollapsed;
    int FCaptionDeltaX = 0;
    int FCaptionDeltaY = 0;

    THeaderStyle FHeaderStyle = hsSolid;
    TColor FHeaderColor = 0xC0C0C0;
    TColor FHeaderColorTo = 0x808080;
    TColor FHeaderHotColor = 0xB2B2B2;
    TColor FHeaderHotColorTo = 0x9E9E9E;
    bool FHeaderHotTrack = false;
    TColor FHeaderHotBorderColor = 0x808080;
    int FHeaderHotBorderSize = 1;
    int FHeaderTopGradientSize = 4;
    int FHeaderHeight = 18;
    int FIndent = 4;
    TDrawDirection FDrawDirection = diLeftToRight;
    bool FAdaptiveColors = true;
    TColorScheme FColorScheme = csDefault;

    QFont FHeaderFont;
    TColor FHeaderFontColor = clWindowText;
    bool FParentHeaderFont = true;
    bool FUpdatingHeaderFont = false;

    TColor FColor = clWindow;
    TColor FBackgroundColor = clBtnFace;
    TFlipBackgroundStyle FBackgroundStyle = bsSolid;
    TColor FBorderColor = clBlack;
    int FBorderWidth = 0;
    QMargins FInnerMargins;

    bool FShowButtons = true;
    bool FTransparentButtons = false;
    QImage FExpandGlyph;
    QImage FCollapseGlyph;
    bool FDefaultExpandGlyph = true;
    bool FDefaultCollapseGlyph = true;
    QImage FGlyph;
    bool FShowGlyph = true;
    bool FTransparentGlyph = false;

    bool FToggleTriangle = true;
    TColor FToggleTriangleColor = 0x444444;
    TColor FToggleTriangleHotColor = 0xC67200;
    int FToggleTriangleSize = 9;
    QPoint FTriangleExpandedDelta;
    QPoint FTriangleCollapsedDelta;

    bool FHotPainted = false;
    bool FTrianglePaintedHot = false;
    bool FMouseInHeader = false;
    bool FMouseInControl = false;
    bool FExpanding = false;
    int FShortcutId = 0;
};
