/*
 * Stores the settings of a panel's bar, caption and lines and reports changes through each item's
 * OnChange signal. A setter writes one field and emits; Assign writes the fields directly and
 * emits once at the end, so a listener reacts to the finished state. The bar also passes on its
 * gradient's changes, and the collection base ties itself to its owning panel.
 */
#include "controls/PanelItems.h"

#include "controls/Panel.h"

// Every item setter stores and notifies; no comparison with the old value.
#define HUESET_ITEM_SETTER(Class, Name, Type)                                                                \
    void Class::Set##Name(Type Value)                                                                        \
    {                                                                                                        \
        F##Name = Value;                                                                                     \
        emit OnChange();                                                                                     \
    }

TQHPanelHorizontalBar::TQHPanelHorizontalBar() : FGradient(new TQHGradientEx(this))
{
    // Signal to signal: a change made directly on the gradient reaches the bar's listeners as a
    // change of the bar.
    connect(FGradient, &TQHGradientEx::OnChange, this, &TQHPanelHorizontalBar::OnChange);
}

// The value is stored before the signal goes out, so a slot reading the item back sees the new
// one. Nothing is range-checked; a negative height or margin is kept as given.
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, Border, const QPen &)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, Height, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, PosY, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, BarPosition, TQHHorizontalBarPosition)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, BackgroundColor, TColor)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, DrawGradient, bool)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, LeftMargin, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, RightMargin, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalBar, Visible, bool)

void TQHPanelHorizontalBar::Assign(const TQHPanelHorizontalBar &Source)
{
    {
        // The gradient is not blocked itself, but its forwarded signals are swallowed here because
        // the bar is. The inner scope must end before the emit below, or that one would be lost
        // too.
        const QSignalBlocker block(this);
        FBorder = Source.FBorder;
        FHeight = Source.FHeight;
        FPosY = Source.FPosY;
        FBarPosition = Source.FBarPosition;
        FBackgroundColor = Source.FBackgroundColor;
        FGradient->Assign(Source.FGradient);
        // Set after the gradient's Assign, so the source's value stands whatever that call leaves
        // behind.
        FGradient->SetMaxDegrade(Source.FGradient->MaxDegrade());
        FDrawGradient = Source.FDrawGradient;
        FLeftMargin = Source.FLeftMargin;
        FRightMargin = Source.FRightMargin;
        FVisible = Source.FVisible;
    }
    emit OnChange();
}

HUESET_ITEM_SETTER(TQHPanelCaption, Text, const QString &)
HUESET_ITEM_SETTER(TQHPanelCaption, Font, const QFont &)
HUESET_ITEM_SETTER(TQHPanelCaption, FontColor, TColor)
HUESET_ITEM_SETTER(TQHPanelCaption, PosX, int)
HUESET_ITEM_SETTER(TQHPanelCaption, PosY, int)
HUESET_ITEM_SETTER(TQHPanelCaption, MarginX, int)
HUESET_ITEM_SETTER(TQHPanelCaption, MarginY, int)
HUESET_ITEM_SETTER(TQHPanelCaption, VerticalPosition, TQHTextVerticalPosition)
HUESET_ITEM_SETTER(TQHPanelCaption, HorizontalPosition, TQHTextHorizontalPosition)
HUESET_ITEM_SETTER(TQHPanelCaption, Visible, bool)

void TQHPanelCaption::Assign(const TQHPanelCaption &Source)
{
    // The target keeps its own text and visibility; only font, colour and placement are taken
    // over.
    FFont = Source.FFont;
    FFontColor = Source.FFontColor;
    FPosX = Source.FPosX;
    FPosY = Source.FPosY;
    FMarginX = Source.FMarginX;
    FMarginY = Source.FMarginY;
    FVerticalPosition = Source.FVerticalPosition;
    FHorizontalPosition = Source.FHorizontalPosition;
    emit OnChange();
}

HUESET_ITEM_SETTER(TQHPanelHorizontalLine, Pen, const QPen &)
HUESET_ITEM_SETTER(TQHPanelHorizontalLine, LeftMargin, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalLine, RightMargin, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalLine, Visible, bool)
HUESET_ITEM_SETTER(TQHPanelHorizontalLine, PosY, int)
HUESET_ITEM_SETTER(TQHPanelHorizontalLine, LinePosition, TQHHorizontalLinePosition)

void TQHPanelHorizontalLine::Assign(const TQHPanelHorizontalLine &Source)
{
    // Going through the setters would emit six times, with listeners seeing half-copied lines in
    // between.
    FPen = Source.FPen;
    FLeftMargin = Source.FLeftMargin;
    FRightMargin = Source.FRightMargin;
    FVisible = Source.FVisible;
    FPosY = Source.FPosY;
    FLinePosition = Source.FLinePosition;
    emit OnChange();
}

HUESET_ITEM_SETTER(TQHPanelVerticalLine, Pen, const QPen &)
HUESET_ITEM_SETTER(TQHPanelVerticalLine, TopMargin, int)
HUESET_ITEM_SETTER(TQHPanelVerticalLine, BottomMargin, int)
HUESET_ITEM_SETTER(TQHPanelVerticalLine, Visible, bool)
HUESET_ITEM_SETTER(TQHPanelVerticalLine, PosX, int)
HUESET_ITEM_SETTER(TQHPanelVerticalLine, LinePosition, TQHVerticalLinePosition)

void TQHPanelVerticalLine::Assign(const TQHPanelVerticalLine &Source)
{
    FPen = Source.FPen;
    FTopMargin = Source.FTopMargin;
    FBottomMargin = Source.FBottomMargin;
    FVisible = Source.FVisible;
    FPosX = Source.FPosX;
    FLinePosition = Source.FLinePosition;
    emit OnChange();
}

// The owner is also the QObject parent and deletes the collection with its other children. By then
// the panel's own destructor has already run, so FOwner must not be used as a panel during that
// teardown.
TQHPanelCollectionBase::TQHPanelCollectionBase(TQHCustomPanel *Owner) : QObject(Owner), FOwner(Owner)
{
}
