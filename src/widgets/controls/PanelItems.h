#pragma once

// The decorations a panel paints besides its background: horizontal bars,
// captions, horizontal and vertical lines, each kept in a collection owned by
// the panel. Every item setter stores and raises OnChange without comparing
// with the old value; a collection passes its items' changes on as its own.

#include "color/Color.h"
#include "controls/Gradient.h"

#include <QFont>
#include <QObject>
#include <QPen>
#include <QString>

#include <memory>
#include <vector>

class TQHCustomPanel;

enum TQHVerticalLinePosition { vlpFromLeft, vlpCenter, vlpFromRight };
enum TQHHorizontalLinePosition { hlpFromTop, hlpCenter, hlpFromBottom };
enum TQHTextHorizontalPosition { thpFromLeft, thpCenter, thpFromRight };
enum TQHTextVerticalPosition { tvpFromTop, tvpCenter, tvpFromBottom };
enum TQHHorizontalBarPosition {
    hbpFromTop,
    hbpCenter,
    hbpFromBottom,
    hbpPercentFromTop,
    hbpPercentFromBottom,
};

/// A filled, optionally framed and gradient-painted bar across the panel.
class TQHPanelHorizontalBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPen Border READ Border WRITE SetBorder NOTIFY OnChange)
    Q_PROPERTY(int Height READ Height WRITE SetHeight NOTIFY OnChange)
    Q_PROPERTY(int PosY READ PosY WRITE SetPosY NOTIFY OnChange)
    Q_PROPERTY(TQHHorizontalBarPosition BarPosition READ BarPosition WRITE SetBarPosition NOTIFY OnChange)
    Q_PROPERTY(TColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor NOTIFY OnChange)
    Q_PROPERTY(bool DrawGradient READ DrawGradient WRITE SetDrawGradient NOTIFY OnChange)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin NOTIFY OnChange)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE SetRightMargin NOTIFY OnChange)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY OnChange)

public:
    TQHPanelHorizontalBar();

    const QPen &Border() const { return FBorder; }
    void SetBorder(const QPen &Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int PosY() const { return FPosY; }
    void SetPosY(int Value);
    TQHHorizontalBarPosition BarPosition() const { return FBarPosition; }
    void SetBarPosition(TQHHorizontalBarPosition Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    /// Owned; its accepted changes are passed on as OnChange.
    TQHGradientEx *Gradient() const { return FGradient; }
    bool DrawGradient() const { return FDrawGradient; }
    void SetDrawGradient(bool Value);
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int Value);
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    /// Copies every property, the gradient's parameters included.
    void Assign(const TQHPanelHorizontalBar &Source);

signals:
    void OnChange();

private:
    QPen FBorder;
    int FHeight = 20;
    int FPosY = 20;
    TQHHorizontalBarPosition FBarPosition = hbpFromTop;
    TColor FBackgroundColor = clBtnFace;
    TQHGradientEx *FGradient;
    bool FDrawGradient = true;
    int FLeftMargin = 0;
    int FRightMargin = 0;
    bool FVisible = true;
};

/// A free-standing line of text drawn without background.
class TQHPanelCaption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY OnChange)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont NOTIFY OnChange)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor NOTIFY OnChange)
    Q_PROPERTY(int PosX READ PosX WRITE SetPosX NOTIFY OnChange)
    Q_PROPERTY(int PosY READ PosY WRITE SetPosY NOTIFY OnChange)
    Q_PROPERTY(int MarginX READ MarginX WRITE SetMarginX NOTIFY OnChange)
    Q_PROPERTY(int MarginY READ MarginY WRITE SetMarginY NOTIFY OnChange)
    Q_PROPERTY(TQHTextVerticalPosition VerticalPosition READ VerticalPosition WRITE SetVerticalPosition NOTIFY
                   OnChange)
    Q_PROPERTY(TQHTextHorizontalPosition HorizontalPosition READ HorizontalPosition WRITE
                   SetHorizontalPosition NOTIFY OnChange)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY OnChange)

public:
    TQHPanelCaption() = default;

    const QString &Text() const { return FText; }
    void SetText(const QString &Value);
    const QFont &Font() const { return FFont; }
    void SetFont(const QFont &Value);
    /// The colour the text is drawn in (a font attribute on other canvases).
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    int PosX() const { return FPosX; }
    void SetPosX(int Value);
    int PosY() const { return FPosY; }
    void SetPosY(int Value);
    int MarginX() const { return FMarginX; }
    void SetMarginX(int Value);
    int MarginY() const { return FMarginY; }
    void SetMarginY(int Value);
    TQHTextVerticalPosition VerticalPosition() const { return FVerticalPosition; }
    void SetVerticalPosition(TQHTextVerticalPosition Value);
    TQHTextHorizontalPosition HorizontalPosition() const { return FHorizontalPosition; }
    void SetHorizontalPosition(TQHTextHorizontalPosition Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// The last TailLength characters of Text are drawn in TailColor when that is
    /// not clNone: figures about the text that must stay readable whatever the
    /// text's own colour.
    int TailLength() const { return FTailLength; }
    void SetTailLength(int Value);
    TColor TailColor() const { return FTailColor; }
    void SetTailColor(TColor Value);

    /// Copies the font, its colour, the positions and margins; not Text, not Visible.
    void Assign(const TQHPanelCaption &Source);

signals:
    void OnChange();

private:
    QString FText;
    QFont FFont;
    TColor FFontColor = clWindowText;
    int FTailLength = 0;
    TColor FTailColor = clNone;
    int FPosX = 10;
    int FPosY = 10;
    int FMarginX = 0;
    int FMarginY = 0;
    TQHTextVerticalPosition FVerticalPosition = tvpFromTop;
    TQHTextHorizontalPosition FHorizontalPosition = thpFromLeft;
    bool FVisible = true;
};

/// A line across the panel at a distance from the top, the middle or the bottom.
class TQHPanelHorizontalLine : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPen Pen READ Pen WRITE SetPen NOTIFY OnChange)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin NOTIFY OnChange)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE SetRightMargin NOTIFY OnChange)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY OnChange)
    Q_PROPERTY(int PosY READ PosY WRITE SetPosY NOTIFY OnChange)
    Q_PROPERTY(TQHHorizontalLinePosition LinePosition READ LinePosition WRITE SetLinePosition NOTIFY OnChange)

public:
    TQHPanelHorizontalLine() = default;

    const QPen &Pen() const { return FPen; }
    void SetPen(const QPen &Value);
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int Value);
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int PosY() const { return FPosY; }
    void SetPosY(int Value);
    TQHHorizontalLinePosition LinePosition() const { return FLinePosition; }
    void SetLinePosition(TQHHorizontalLinePosition Value);

    void Assign(const TQHPanelHorizontalLine &Source);

signals:
    void OnChange();

private:
    QPen FPen;
    int FLeftMargin = 0;
    int FRightMargin = 0;
    bool FVisible = true;
    int FPosY = 10;
    TQHHorizontalLinePosition FLinePosition = hlpFromTop;
};

/// A line down the panel at a distance from the left, the middle or the right.
class TQHPanelVerticalLine : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPen Pen READ Pen WRITE SetPen NOTIFY OnChange)
    Q_PROPERTY(int TopMargin READ TopMargin WRITE SetTopMargin NOTIFY OnChange)
    Q_PROPERTY(int BottomMargin READ BottomMargin WRITE SetBottomMargin NOTIFY OnChange)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible NOTIFY OnChange)
    Q_PROPERTY(int PosX READ PosX WRITE SetPosX NOTIFY OnChange)
    Q_PROPERTY(TQHVerticalLinePosition LinePosition READ LinePosition WRITE SetLinePosition NOTIFY OnChange)

public:
    TQHPanelVerticalLine() = default;

    const QPen &Pen() const { return FPen; }
    void SetPen(const QPen &Value);
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int Value);
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int PosX() const { return FPosX; }
    void SetPosX(int Value);
    TQHVerticalLinePosition LinePosition() const { return FLinePosition; }
    void SetLinePosition(TQHVerticalLinePosition Value);

    void Assign(const TQHPanelVerticalLine &Source);

signals:
    void OnChange();

private:
    QPen FPen;
    int FTopMargin = 0;
    int FBottomMargin = 0;
    bool FVisible = true;
    int FPosX = 10;
    TQHVerticalLinePosition FLinePosition = vlpFromLeft;
};

/// The change notification shared by the item collections.
class TQHPanelCollectionBase : public QObject {
    Q_OBJECT

public:
    explicit TQHPanelCollectionBase(TQHCustomPanel *Owner);
    TQHCustomPanel *Owner() const { return FOwner; }

signals:
    void OnChange();

private:
    TQHCustomPanel *FOwner;
};

/// An ordered list of owned items. Add connects the new item's OnChange to the
/// collection's and raises the collection's OnChange.
template <class TItem> class TQHPanelCollection : public TQHPanelCollectionBase {
public:
    using TQHPanelCollectionBase::TQHPanelCollectionBase;

    int Count() const { return static_cast<int>(FItems.size()); }
    TItem *Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
    TItem *operator[](int Index) const { return Items(Index); }

    TItem *Add()
    {
        FItems.push_back(std::make_unique<TItem>());
        TItem *item = FItems.back().get();
        connect(item, &TItem::OnChange, this, &TQHPanelCollectionBase::OnChange);
        emit OnChange();
        return item;
    }

    void Delete(int Index)
    {
        FItems.erase(FItems.begin() + Index);
        emit OnChange();
    }

    void Clear()
    {
        FItems.clear();
        emit OnChange();
    }

    /// Replaces the items with copies made by the items' own Assign.
    void Assign(const TQHPanelCollection &Source)
    {
        if (&Source == this)
            return;
        {
            const QSignalBlocker block(this);
            FItems.clear();
            for (const auto &item : Source.FItems)
                Add()->Assign(*item);
        }
        emit OnChange();
    }

private:
    std::vector<std::unique_ptr<TItem>> FItems;
};

class TQHPanelHorizontalBars : public TQHPanelCollection<TQHPanelHorizontalBar> {
public:
    using TQHPanelCollection::TQHPanelCollection;
};

class TQHPanelCaptions : public TQHPanelCollection<TQHPanelCaption> {
public:
    using TQHPanelCollection::TQHPanelCollection;
};

class TQHPanelHorizontalLines : public TQHPanelCollection<TQHPanelHorizontalLine> {
public:
    using TQHPanelCollection::TQHPanelCollection;
};

class TQHPanelVerticalLines : public TQHPanelCollection<TQHPanelVerticalLine> {
public:
    using TQHPanelCollection::TQHPanelCollection;
};
