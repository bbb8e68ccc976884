#pragma once

// The decorated panel: a container that paints, in one pass, a background
// (solid or two stacked gradients), horizontal bars, vertical and horizontal
// lines, captions and finally up to four borders.

#include "color/Color.h"
#include "controls/PanelAppearance.h"
#include "controls/PanelItems.h"
#include "controls/TagExt.h"

#include <QStringList>
#include <QWidget>

class QPainter;
struct TPanelBorderWidths;

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

/// The panel's events and its painting order; draws no decoration itself.
class TQHBasePanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    explicit TQHBasePanel(QWidget *Parent = nullptr);

    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// The panel's own text; DrawPanelText is called for it when not empty.
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    /// The control's own background, visible where the decoration leaves room.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    /// One repaint into P: DrawBackground, OnAfterDrawBackground,
    /// DrawPanelText (when there is a caption), OnPaint.
    void PaintTo(QPainter &P);

    void setVisible(bool Visible) override;

signals:
    void OnMouseEnter();
    void OnMouseLeave();
    void OnVisibleChanging();
    void OnAfterDrawBackground(QPainter *Canvas);
    void OnPaint(QPainter *Canvas);
    /// Local files dropped on the panel (drops are accepted once setAcceptDrops(true) is set).
    void OnDragDropFiles(TQHBasePanel *Sender, const QStringList &Files);

protected:
    virtual void DrawBackground(QPainter &P, const QRect &R);
    virtual void DrawPanelText(QPainter &P, const QRect &R);
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    TTextLayout FLayout = tlCenter;
    bool FWordWrap = false;
    QString FCaption;
    TColor FColor = clBtnFace;
};

/// The decoration: appearance, tag and the four item collections, all owned.
/// Assigning one of them replaces its content.
class TQHCustomPanel : public TQHBasePanel {
    Q_OBJECT

public:
    explicit TQHCustomPanel(QWidget *Parent = nullptr);

    TQHPanelAppearance *Appearance() const { return FAppearance; }
    void SetAppearance(const TQHPanelAppearance &Value) { FAppearance->Assign(Value); }
    TQHPanelTagExt &TagExt() { return FTagExt; }
    const TQHPanelTagExt &TagExt() const { return FTagExt; }
    void SetTagExt(const TQHPanelTagExt &Value) { FTagExt = Value; }
    TQHPanelVerticalLines *VerticalLines() const { return FVerticalLines; }
    void SetVerticalLines(const TQHPanelVerticalLines &Value) { FVerticalLines->Assign(Value); }
    TQHPanelHorizontalLines *HorizontalLines() const { return FHorizontalLines; }
    void SetHorizontalLines(const TQHPanelHorizontalLines &Value) { FHorizontalLines->Assign(Value); }
    TQHPanelCaptions *Captions() const { return FCaptions; }
    void SetCaptions(const TQHPanelCaptions &Value) { FCaptions->Assign(Value); }
    TQHPanelHorizontalBars *HorizontalBars() const { return FHorizontalBars; }
    void SetHorizontalBars(const TQHPanelHorizontalBars &Value) { FHorizontalBars->Assign(Value); }

protected:
    void DrawBackground(QPainter &P, const QRect &R) override;

private:
    void DrawHorizontalBar(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                           TQHPanelHorizontalBar &Bar);
    void DrawVerticalLine(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                          const TQHPanelVerticalLine &Line);
    void DrawHorizontalLine(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                            const TQHPanelHorizontalLine &Line);
    void DrawCaption(QPainter &P, const QRect &R, const TPanelBorderWidths &B,
                     const TQHPanelCaption &Caption);
    void DrawBorders(QPainter &P, const QRect &R);

    TQHPanelAppearance *FAppearance;
    TQHPanelTagExt FTagExt;
    TQHPanelVerticalLines *FVerticalLines;
    TQHPanelHorizontalLines *FHorizontalLines;
    TQHPanelCaptions *FCaptions;
    TQHPanelHorizontalBars *FHorizontalBars;
};

/// The panel as the windows use it, with the usual panel properties.
class TQHPanel : public TQHCustomPanel {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE SetFullRepaint)

public:
    explicit TQHPanel(QWidget *Parent = nullptr);

    // Stored for hosts; the decoration paints no bevel.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value) { FBevelOuter = Value; }
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }

private:
    Qt::Alignment FAlignment = Qt::AlignCenter;
    TBevelCut FBevelOuter = bvRaised;
    bool FFullRepaint = true;
};
