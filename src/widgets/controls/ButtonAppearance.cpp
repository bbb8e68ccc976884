/*
 * Stores the settings that describe how a button looks and reports each change through OnChange
 * signals. A TQHButtonAppearance owns five TQHItemStateParams and one TQHFocusRectParams, and each
 * state look owns two gradients. Signals travel upwards: a gradient raises the OnChange of its
 * state look, which raises the OnChange of the appearance, so a listener needs to connect only to
 * the top object. Colour maps and Assign go through the same setters, so one call to either can
 * raise OnChange many times, and a listener may see a half-applied look in between.
 */
#include "controls/ButtonAppearance.h"

#include "colors/QtColor.h"
#include "controls/Gradient.h"
#include "controls/PropertySetters.h"

// --- focus frame ------------------------------------------------------------

TQHFocusRectParams::TQHFocusRectParams(QObject *Parent) : QObject(Parent)
{
}

void TQHFocusRectParams::SetPen(const QPen &Value)
{
    StoreAndNotify(*this, FPen, Value);
}

// Changes the colour in place, so the width and style of the pen stay as they are. OnChange is
// raised even when the colour is the same as before.
void TQHFocusRectParams::SetPenColor(TColor Value)
{
    FPen.setColor(ToQColor(Value));
    emit OnChange();
}

void TQHFocusRectParams::SetSpacing(int Value)
{
    StoreAndNotify(*this, FSpacing, Value);
}

void TQHFocusRectParams::SetFocusType(TQHFocusRectType Value)
{
    StoreAndNotify(*this, FFocusType, Value);
}

// --- state look -------------------------------------------------------------

TQHItemStateParams::TQHItemStateParams(QObject *Parent)
    : QObject(Parent), FUpperGradient(new TQHGradientEx(this)), FBottomGradient(new TQHGradientEx(this))
{
    // These are signal-to-signal connections: a change made directly on a gradient, without any
    // setter of this class, still reaches whoever listens to the state look.
    connect(FUpperGradient, &TQHGradientEx::OnChange, this, &TQHItemStateParams::OnChange);
    connect(FBottomGradient, &TQHGradientEx::OnChange, this, &TQHItemStateParams::OnChange);
}

void TQHItemStateParams::SetColor(TColor Value)
{
    StoreAndNotify(*this, FColor, Value);
}

void TQHItemStateParams::SetFont(const QFont &Value)
{
    StoreAndNotify(*this, FFont, Value);
}

void TQHItemStateParams::SetFontColor(TColor Value)
{
    StoreAndNotify(*this, FFontColor, Value);
}

void TQHItemStateParams::SetBorder(const QPen &Value)
{
    StoreAndNotify(*this, FBorder, Value);
}

// Recolours the existing pen and keeps its width and style, whereas SetBorder replaces the whole
// pen. Raises OnChange unconditionally.
void TQHItemStateParams::SetBorderColor(TColor Value)
{
    FBorder.setColor(ToQColor(Value));
    emit OnChange();
}

void TQHItemStateParams::SetGradientEnabled(bool Value)
{
    StoreAndNotify(*this, FGradientEnabled, Value);
}

// An out-of-range value leaves the old setting in place and raises no signal, so a caller gets no
// sign of the refusal. The check is for a byte, not for a percentage: 150 is accepted.
void TQHItemStateParams::SetUpperGradientPercent(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FUpperGradientPercent, Value);
}

void TQHItemStateParams::SetBorderToGradientMargin(int Value)
{
    StoreAndNotify(*this, FBorderToGradientMargin, Value);
}

void TQHItemStateParams::SetTransparentBackground(bool Value)
{
    StoreAndNotify(*this, FTransparentBackground, Value);
}

void TQHItemStateParams::SetTransparentFrame(bool Value)
{
    StoreAndNotify(*this, FTransparentFrame, Value);
}

// Writes the seven colours and nothing else: font face, frame width, gradient switch, margin and
// transparency survive a change of map. SetBorderColor comes first and emits every time, so even
// applying identical colours raises OnChange at least once, before the other six are stored.
void TQHItemStateParams::ApplyColors(const TQHButtonStateColors &Colors)
{
    SetBorderColor(Colors.BorderColor);
    SetFontColor(Colors.FontColor);
    SetColor(Colors.Color);
    FUpperGradient->SetColorFrom(Colors.UpperGradientColorFrom);
    FUpperGradient->SetColorTo(Colors.UpperGradientColorTo);
    FBottomGradient->SetColorFrom(Colors.BottomGradientColorFrom);
    FBottomGradient->SetColorTo(Colors.BottomGradientColorTo);
}

// Copies values through the setters, so this object keeps its own gradient objects, its parent and
// its connections. A field added to the class needs a line here as well, or copies will silently
// miss it.
void TQHItemStateParams::Assign(const TQHItemStateParams &Source)
{
    if (&Source == this)
        return;
    // SetBorder takes the whole pen, colour included, which is why no separate SetBorderColor call
    // follows.
    SetFont(Source.Font());
    SetFontColor(Source.FontColor());
    SetBorder(Source.Border());
    SetColor(Source.Color());
    SetGradientEnabled(Source.GradientEnabled());
    FUpperGradient->Assign(Source.UpperGradient());
    FBottomGradient->Assign(Source.BottomGradient());
    SetUpperGradientPercent(Source.UpperGradientPercent());
    SetBorderToGradientMargin(Source.BorderToGradientMargin());
    SetTransparentBackground(Source.TransparentBackground());
    SetTransparentFrame(Source.TransparentFrame());
}

// --- appearance -------------------------------------------------------------

TQHButtonAppearance::TQHButtonAppearance(QObject *Parent)
    : QObject(Parent), FNormal(new TQHItemStateParams(this)), FHot(new TQHItemStateParams(this)),
      FDown(new TQHItemStateParams(this)), FFocused(new TQHItemStateParams(this)),
      FDisabled(new TQHItemStateParams(this)), FFocusRect(new TQHFocusRectParams(this))
{
    // The lookup returns null only for cmtCustom and out-of-range types, so cmtAero can be
    // dereferenced without a check.
    ApplyColorMap(*PredefinedColorMap(cmtAero));
    // Both adjustments must follow ApplyColorMap: the second reads the hot frame colour the map
    // has just set and replaces the pressed frame colour from the same map. A later ApplyColorMap
    // overwrites that frame colour again but leaves the 52 percent alone.
    FDown->SetUpperGradientPercent(52);
    FDown->SetBorderColor(ChangeColorBrightness(FromQColor(FHot->Border().color()), 50, false));

    // The children are connected only after the defaults are in place, so their changes during
    // setup are not forwarded.
    for (TQHItemStateParams *state : {FNormal, FHot, FDown, FFocused, FDisabled})
        connect(state, &TQHItemStateParams::OnChange, this, &TQHButtonAppearance::OnChange);
    connect(FFocusRect, &TQHFocusRectParams::OnChange, this, &TQHButtonAppearance::OnChange);
}

void TQHButtonAppearance::SetDefaultDrawing(bool Value)
{
    StoreAndNotify(*this, FDefaultDrawing, Value);
}

void TQHButtonAppearance::SetBorderWhenDefault(const QPen &Value)
{
    StoreAndNotify(*this, FBorderWhenDefault, Value);
}

void TQHButtonAppearance::SetGlyphDisabledGrayscaleFactor(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FGlyphDisabledGrayscaleFactor, Value);
}

void TQHButtonAppearance::SetGlyphDisabledBlendFactor(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FGlyphDisabledBlendFactor, Value);
}

void TQHButtonAppearance::SetGlyphHotGammaFactor(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FGlyphHotGammaFactor, Value);
}

void TQHButtonAppearance::SetMoveWhenDown(bool Value)
{
    StoreAndNotify(*this, FMoveWhenDown, Value);
}

void TQHButtonAppearance::SetShowCaption(bool Value)
{
    StoreAndNotify(*this, FShowCaption, Value);
}

// Recolours without resetting: widths, styles, percentages, margins and flags keep their values.
// Map is only read during the call and no reference to it is kept, so it may be a temporary.
void TQHButtonAppearance::ApplyColorMap(const TQHButtonColorMap &Map)
{
    // The pen is copied, recoloured and passed through the setter, so its width and style are kept
    // and the change is still announced.
    QPen pen = FBorderWhenDefault;
    pen.setColor(ToQColor(Map.BorderWhenDefaultColor));
    SetBorderWhenDefault(pen);
    FFocusRect->SetPenColor(Map.FocusRectColor);
    FNormal->ApplyColors(Map.Normal);
    FHot->ApplyColors(Map.Hot);
    FDown->ApplyColors(Map.Down);
    FFocused->ApplyColors(Map.Focused);
    FDisabled->ApplyColors(Map.Disabled);
}

// Copies values into the existing child objects instead of swapping pointers, so pointers obtained
// earlier from Normal(), Hot() and the others stay valid and connected. Source must have all its
// children, which the constructor guarantees.
void TQHButtonAppearance::Assign(const TQHButtonAppearance &Source)
{
    if (&Source == this)
        return;
    SetDefaultDrawing(Source.DefaultDrawing());
    SetGlyphDisabledGrayscaleFactor(Source.GlyphDisabledGrayscaleFactor());
    SetGlyphDisabledBlendFactor(Source.GlyphDisabledBlendFactor());
    SetGlyphHotGammaFactor(Source.GlyphHotGammaFactor());
    SetMoveWhenDown(Source.MoveWhenDown());
    SetBorderWhenDefault(Source.BorderWhenDefault());
    FFocusRect->SetFocusType(Source.FocusRect()->FocusType());
    FFocusRect->SetSpacing(Source.FocusRect()->Spacing());
    FFocusRect->SetPen(Source.FocusRect()->Pen());
    SetShowCaption(Source.ShowCaption());
    FNormal->Assign(*Source.Normal());
    FHot->Assign(*Source.Hot());
    FDown->Assign(*Source.Down());
    FFocused->Assign(*Source.Focused());
    FDisabled->Assign(*Source.Disabled());
}
