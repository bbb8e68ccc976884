/*
 * Keeps the border and background settings of a panel and passes changes upward as signals. A
 * change to one border raises that border's OnChange, which TQHPanelBorders repeats as its own and
 * TQHPanelAppearance repeats again, so a listener on the appearance also hears of edits to a
 * single border. The Assign methods of these two containers mute their own object while the parts
 * are copied, then raise OnChange once themselves.
 */
#include "controls/PanelAppearance.h"

#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/PropertySetters.h"

TQHPanelBorder::TQHPanelBorder(TColor PenColor, QObject *Parent)
    : QObject(Parent), FPen(ToQColor(PenColor), 1, Qt::SolidLine)
{
}

void TQHPanelBorder::SetPen(const QPen &Value)
{
    StoreAndNotify(*this, FPen, Value);
}

void TQHPanelBorder::SetPenColor(TColor Value)
{
    FPen.setColor(ToQColor(Value));
    emit OnChange();
}

void TQHPanelBorder::SetPenWidth(int Value)
{
    // A negative width is stored as 0, so -3 and 0 give the same pen width, and PanelBorderWidths
    // then reserves no room for that side.
    FPen.setWidth(Value < 0 ? 0 : Value);
    emit OnChange();
}

void TQHPanelBorder::SetVisible(bool Value)
{
    StoreAndNotify(*this, FVisible, Value);
}

void TQHPanelBorder::SetBorder3D(bool Value)
{
    StoreAndNotify(*this, FBorder3D, Value);
}

void TQHPanelBorder::Assign(const TQHPanelBorder &Source)
{
    // The fields are written directly rather than through the setters, so listeners get one
    // OnChange and never see a half-copied border.
    FPen = Source.FPen;
    FVisible = Source.FVisible;
    FBorder3D = Source.FBorder3D;
    emit OnChange();
}

TQHPanelBorders::TQHPanelBorders(QObject *Parent)
    : QObject(Parent), FLeft(new TQHPanelBorder(clBtnHighlight, this)),
      FRight(new TQHPanelBorder(clBtnShadow, this)), FTop(new TQHPanelBorder(clBtnHighlight, this)),
      FBottom(new TQHPanelBorder(clBtnShadow, this))
{
    for (TQHPanelBorder *border : {FLeft, FRight, FTop, FBottom})
        connect(border, &TQHPanelBorder::OnChange, this, &TQHPanelBorders::OnChange);
}

void TQHPanelBorders::Assign(const TQHPanelBorders &Source)
{
    {
        const QSignalBlocker block(this); // one notification for the whole copy
        FLeft->Assign(*Source.FLeft);
        FRight->Assign(*Source.FRight);
        FTop->Assign(*Source.FTop);
        FBottom->Assign(*Source.FBottom);
    }
    // Raised after the inner scope has ended, because the blocker would swallow an emission made
    // while it lives.
    emit OnChange();
}

TQHPanelAppearance::TQHPanelAppearance(QObject *Parent)
    : QObject(Parent), FUpperGradient(new TQHGradientEx(this)), FBottomGradient(new TQHGradientEx(this)),
      FBorders(new TQHPanelBorders(this))
{
    FUpperGradient->SetColorFrom(ChangeColorBrightness(clBtnFace, 5, true));
    FUpperGradient->SetColorTo(ChangeColorBrightness(clBtnFace, 5, false));
    // The bottom gradient starts in the colour where the upper one ends, so the two meet without a
    // step; the upper SetColorTo has to run first.
    FBottomGradient->SetColorFrom(FUpperGradient->ColorTo());
    FBottomGradient->SetColorTo(ChangeColorBrightness(clBtnFace, 10, false));
    connect(FBorders, &TQHPanelBorders::OnChange, this, &TQHPanelAppearance::OnChange);
}

void TQHPanelAppearance::SetUpperGradientPercent(int Value)
{
    FUpperGradientPercent = ClampInt(Value, 0, 255);
    emit OnChange();
}

void TQHPanelAppearance::SetBorderToGradientMargin(int Value)
{
    StoreAndNotify(*this, FBorderToGradientMargin, Value);
}

void TQHPanelAppearance::SetBackgroundColor(TColor Value)
{
    StoreAndNotify(*this, FBackgroundColor, Value);
}

void TQHPanelAppearance::SetDrawGradient(bool Value)
{
    StoreAndNotify(*this, FDrawGradient, Value);
}

void TQHPanelAppearance::SetDrawBorder(bool Value)
{
    StoreAndNotify(*this, FDrawBorder, Value);
}

void TQHPanelAppearance::Assign(const TQHPanelAppearance &Source)
{
    {
        // Muting this object also stops the OnChange forwarded from FBorders, which would
        // otherwise reach listeners while the plain fields below still hold their old values.
        const QSignalBlocker block(this);
        FUpperGradient->Assign(Source.FUpperGradient);
        FUpperGradient->SetMaxDegrade(Source.FUpperGradient->MaxDegrade());
        FBottomGradient->Assign(Source.FBottomGradient);
        FBottomGradient->SetMaxDegrade(Source.FBottomGradient->MaxDegrade());
        FBorders->Assign(*Source.FBorders);
        FUpperGradientPercent = Source.FUpperGradientPercent;
        FBorderToGradientMargin = Source.FBorderToGradientMargin;
        FBackgroundColor = Source.FBackgroundColor;
        FDrawGradient = Source.FDrawGradient;
        FDrawBorder = Source.FDrawBorder;
    }
    emit OnChange();
}
