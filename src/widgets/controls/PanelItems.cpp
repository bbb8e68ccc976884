/*
 * Holds the settings of the items a panel can show: bars, captions, and horizontal and vertical
 * lines. Every setter goes through StoreAndNotify, and each Assign ends in a single OnChange, so
 * whoever listens to an item learns of a change without polling. The positions are stored as given
 * here and get their meaning in the geometry functions, which combine them with the border widths.
 */
#include "controls/PanelItems.h"

#include "controls/Panel.h"
#include "controls/PropertySetters.h"

TQHPanelHorizontalBar::TQHPanelHorizontalBar() : FGradient(new TQHGradientEx(this))
{
    // Forwards edits made directly on the gradient, so they count as a change of the bar itself.
    connect(FGradient, &TQHGradientEx::OnChange, this, &TQHPanelHorizontalBar::OnChange);
}

void TQHPanelHorizontalBar::SetBorder(const QPen &Value)
{
    StoreAndNotify(*this, FBorder, Value);
}

void TQHPanelHorizontalBar::SetHeight(int Value)
{
    StoreAndNotify(*this, FHeight, Value);
}

// The unit depends on BarPosition: pixels for hbpFromTop and hbpFromBottom, percent for the two
// percent positions. Switching the position keeps the number, so 30 pixels can turn into 30
// percent.
void TQHPanelHorizontalBar::SetPosY(int Value)
{
    StoreAndNotify(*this, FPosY, Value);
}

void TQHPanelHorizontalBar::SetBarPosition(TQHHorizontalBarPosition Value)
{
    StoreAndNotify(*this, FBarPosition, Value);
}

void TQHPanelHorizontalBar::SetBackgroundColor(TColor Value)
{
    StoreAndNotify(*this, FBackgroundColor, Value);
}

void TQHPanelHorizontalBar::SetDrawGradient(bool Value)
{
    StoreAndNotify(*this, FDrawGradient, Value);
}

// Counted from the inner edge of the left border: a panel 100 wide with 1-pixel borders and both
// margins at 10 gives a bar from 11 to 89.
void TQHPanelHorizontalBar::SetLeftMargin(int Value)
{
    StoreAndNotify(*this, FLeftMargin, Value);
}

void TQHPanelHorizontalBar::SetRightMargin(int Value)
{
    StoreAndNotify(*this, FRightMargin, Value);
}

void TQHPanelHorizontalBar::SetVisible(bool Value)
{
    StoreAndNotify(*this, FVisible, Value);
}

void TQHPanelHorizontalBar::Assign(const TQHPanelHorizontalBar &Source)
{
    {
        // The gradient calls below can raise OnChange through the connection made in the
        // constructor; blocking this object keeps listeners from seeing a partly copied bar. The
        // scope must close before the final emit, or that would be lost too.
        const QSignalBlocker block(this);
        FBorder = Source.FBorder;
        FHeight = Source.FHeight;
        FPosY = Source.FPosY;
        FBarPosition = Source.FBarPosition;
        FBackgroundColor = Source.FBackgroundColor;
        FGradient->Assign(Source.FGradient);
        FGradient->SetMaxDegrade(Source.FGradient->MaxDegrade());
        FDrawGradient = Source.FDrawGradient;
        FLeftMargin = Source.FLeftMargin;
        FRightMargin = Source.FRightMargin;
        FVisible = Source.FVisible;
    }
    emit OnChange();
}

void TQHPanelCaption::SetText(const QString &Value)
{
    StoreAndNotify(*this, FText, Value);
}

void TQHPanelCaption::SetFont(const QFont &Value)
{
    StoreAndNotify(*this, FFont, Value);
}

void TQHPanelCaption::SetFontColor(TColor Value)
{
    StoreAndNotify(*this, FFontColor, Value);
}

void TQHPanelCaption::SetTailLength(int Value)
{
    StoreAndNotify(*this, FTailLength, Value);
}

void TQHPanelCaption::SetTailColor(TColor Value)
{
    StoreAndNotify(*this, FTailColor, Value);
}

void TQHPanelCaption::SetPosX(int Value)
{
    StoreAndNotify(*this, FPosX, Value);
}

void TQHPanelCaption::SetPosY(int Value)
{
    StoreAndNotify(*this, FPosY, Value);
}

// CaptionOrigin adds this to PosX, so 10 and 4 place the text 14 pixels from the border. With
// thpCenter neither is read, and a change raises OnChange without moving the text.
void TQHPanelCaption::SetMarginX(int Value)
{
    StoreAndNotify(*this, FMarginX, Value);
}

void TQHPanelCaption::SetMarginY(int Value)
{
    StoreAndNotify(*this, FMarginY, Value);
}

void TQHPanelCaption::SetVerticalPosition(TQHTextVerticalPosition Value)
{
    StoreAndNotify(*this, FVerticalPosition, Value);
}

void TQHPanelCaption::SetHorizontalPosition(TQHTextHorizontalPosition Value)
{
    StoreAndNotify(*this, FHorizontalPosition, Value);
}

void TQHPanelCaption::SetVisible(bool Value)
{
    StoreAndNotify(*this, FVisible, Value);
}

void TQHPanelCaption::Assign(const TQHPanelCaption &Source)
{
    // Takes over font, font colour and placement; the text, the tail settings and the visibility
    // of this caption stay as they are.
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

void TQHPanelHorizontalLine::SetPen(const QPen &Value)
{
    StoreAndNotify(*this, FPen, Value);
}

void TQHPanelHorizontalLine::SetLeftMargin(int Value)
{
    StoreAndNotify(*this, FLeftMargin, Value);
}

void TQHPanelHorizontalLine::SetRightMargin(int Value)
{
    StoreAndNotify(*this, FRightMargin, Value);
}

void TQHPanelHorizontalLine::SetVisible(bool Value)
{
    StoreAndNotify(*this, FVisible, Value);
}

void TQHPanelHorizontalLine::SetPosY(int Value)
{
    StoreAndNotify(*this, FPosY, Value);
}

void TQHPanelHorizontalLine::SetLinePosition(TQHHorizontalLinePosition Value)
{
    StoreAndNotify(*this, FLinePosition, Value);
}

void TQHPanelHorizontalLine::Assign(const TQHPanelHorizontalLine &Source)
{
    // A line has no child object that could signal during the copy, so plain writes and one emit
    // are enough and no blocker is needed.
    FPen = Source.FPen;
    FLeftMargin = Source.FLeftMargin;
    FRightMargin = Source.FRightMargin;
    FVisible = Source.FVisible;
    FPosY = Source.FPosY;
    FLinePosition = Source.FLinePosition;
    emit OnChange();
}

void TQHPanelVerticalLine::SetPen(const QPen &Value)
{
    StoreAndNotify(*this, FPen, Value);
}

void TQHPanelVerticalLine::SetTopMargin(int Value)
{
    StoreAndNotify(*this, FTopMargin, Value);
}

void TQHPanelVerticalLine::SetBottomMargin(int Value)
{
    StoreAndNotify(*this, FBottomMargin, Value);
}

void TQHPanelVerticalLine::SetVisible(bool Value)
{
    StoreAndNotify(*this, FVisible, Value);
}

void TQHPanelVerticalLine::SetPosX(int Value)
{
    StoreAndNotify(*this, FPosX, Value);
}

// PosX keeps its value but changes its reference side: on a panel 200 wide with 1-pixel borders, a
// PosX of 20 means x 21 from the left and 179 from the right. With vlpCenter it is not read.
void TQHPanelVerticalLine::SetLinePosition(TQHVerticalLinePosition Value)
{
    StoreAndNotify(*this, FLinePosition, Value);
}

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

TQHPanelCollectionBase::TQHPanelCollectionBase(TQHCustomPanel *Owner) : QObject(Owner), FOwner(Owner)
{
}
