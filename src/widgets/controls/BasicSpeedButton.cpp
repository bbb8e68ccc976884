/*
 * Draws a flat command button in one of four looks and turns mouse input or a linked action into
 * clicks. Mouse and enable events set FState, which selects the colours, the glyph effect and the
 * pressed offset when painting. Edits to a look travel as OnChange from the state object through
 * the appearance to the button's repaint. A linked action pushes its text and icon in through
 * ActionChanged, and Click sends control back to it after OnClick. Handlers may delete the button
 * during a click or double click, so those paths check a QPointer before touching members again.
 */
#include "controls/BasicSpeedButton.h"

#include "controls/AccessibleControls.h"
#include "controls/Canvas.h"
#include "controls/Gradient.h"
#include "controls/PropertySetters.h"

#include <QAction>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

// --- state look -------------------------------------------------------------

TQHBasicSpeedButtonStateParams::TQHBasicSpeedButtonStateParams(QObject *Parent) : QObject(Parent)
{
}

void TQHBasicSpeedButtonStateParams::SetColor(TColor Value)
{
    StoreAndNotify(*this, FColor, Value);
}

void TQHBasicSpeedButtonStateParams::SetFontColor(TColor Value)
{
    StoreAndNotify(*this, FFontColor, Value);
}

void TQHBasicSpeedButtonStateParams::SetBorderColor(TColor Value)
{
    StoreAndNotify(*this, FBorderColor, Value);
}

// The width in the normal look also feeds the button's sizeHint; the widths of the other looks
// affect painting only.
void TQHBasicSpeedButtonStateParams::SetBorderWidth(int Value)
{
    StoreAndNotify(*this, FBorderWidth, Value);
}

void TQHBasicSpeedButtonStateParams::SetTransparentBorder(bool Value)
{
    StoreAndNotify(*this, FTransparentBorder, Value);
}

void TQHBasicSpeedButtonStateParams::SetTransparentBackground(bool Value)
{
    StoreAndNotify(*this, FTransparentBackground, Value);
}

void TQHBasicSpeedButtonStateParams::Assign(const TQHBasicSpeedButtonStateParams &Source)
{
    // Six setters mean six OnChange signals for one call, even when both looks are already equal.
    SetColor(Source.Color());
    SetFontColor(Source.FontColor());
    SetBorderColor(Source.BorderColor());
    SetBorderWidth(Source.BorderWidth());
    SetTransparentBorder(Source.TransparentBorder());
    SetTransparentBackground(Source.TransparentBackground());
}

// --- appearance -------------------------------------------------------------

TQHBasicSpeedButtonAppearance::TQHBasicSpeedButtonAppearance(QObject *Parent)
    : QObject(Parent), FNormal(new TQHBasicSpeedButtonStateParams(this)),
      FHot(new TQHBasicSpeedButtonStateParams(this)), FDown(new TQHBasicSpeedButtonStateParams(this)),
      FDisabled(new TQHBasicSpeedButtonStateParams(this))
{
    FNormal->SetColor(clBtnFace);
    FNormal->SetFontColor(clWindowText);
    FNormal->SetBorderColor(clWindowFrame);

    FHot->SetColor(clHighlight);
    FHot->SetFontColor(clHighlightText);
    FHot->SetBorderColor(clHighlight);

    // Resolved once, here: a later change of the hot colour does not follow.
    FDown->SetColor(ChangeColorBrightness(FHot->Color(), 30, false));
    FDown->SetFontColor(FHot->FontColor());
    // The pressed frame takes the darkened or lightened face colour just computed, so it does not
    // stand out from the face; this line must follow SetColor.
    FDown->SetBorderColor(FDown->Color());

    FDisabled->SetColor(ChangeColorBrightness(clBtnFace, 3, true));
    FDisabled->SetFontColor(clBtnShadow);
    FDisabled->SetBorderColor(clBtnShadow);

    // Signal-to-signal connections: editing one state look is enough to reach whoever listens to
    // the appearance, so the button needs no connection to the separate looks.
    for (TQHBasicSpeedButtonStateParams *state : {FNormal, FHot, FDown, FDisabled})
        connect(state, &TQHBasicSpeedButtonStateParams::OnChange, this,
                &TQHBasicSpeedButtonAppearance::OnChange);
}

void TQHBasicSpeedButtonAppearance::SetGlyphDisabledGrayscaleFactor(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FGlyphDisabledGrayscaleFactor, Value);
}

void TQHBasicSpeedButtonAppearance::SetGlyphDisabledBlendFactor(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FGlyphDisabledBlendFactor, Value);
}

void TQHBasicSpeedButtonAppearance::SetGlyphHotGammaFactor(int Value)
{
    if (IsByte(Value))
        StoreAndNotify(*this, FGlyphHotGammaFactor, Value);
}

void TQHBasicSpeedButtonAppearance::SetMoveWhenDown(bool Value)
{
    StoreAndNotify(*this, FMoveWhenDown, Value);
}

void TQHBasicSpeedButtonAppearance::SetShowCaption(bool Value)
{
    StoreAndNotify(*this, FShowCaption, Value);
}

TQHBasicSpeedButtonStateParams *
TQHBasicSpeedButtonAppearance::StateParams(TQHBasicSpeedButtonState State) const
{
    // The normal look also serves as the fallback for a value outside the enumeration, so callers
    // can use the result without a null test.
    switch (State) {
    case bssDisabled:
        return FDisabled;
    case bssOver:
        return FHot;
    case bssDown:
        return FDown;
    case bssNormal:
        break;
    }
    return FNormal;
}

void TQHBasicSpeedButtonAppearance::Assign(const TQHBasicSpeedButtonAppearance &Source)
{
    if (&Source == this)
        return;
    // Values are copied into the existing state objects and the pointers stay, which keeps the
    // constructor's connections and pointers held by callers valid. A full copy raises OnChange 29
    // times: six for each of four looks, then five for the scalars.
    FNormal->Assign(*Source.Normal());
    FHot->Assign(*Source.Hot());
    FDown->Assign(*Source.Down());
    FDisabled->Assign(*Source.Disabled());
    SetGlyphDisabledGrayscaleFactor(Source.GlyphDisabledGrayscaleFactor());
    SetGlyphDisabledBlendFactor(Source.GlyphDisabledBlendFactor());
    SetGlyphHotGammaFactor(Source.GlyphHotGammaFactor());
    SetMoveWhenDown(Source.MoveWhenDown());
    SetShowCaption(Source.ShowCaption());
}

// --- button -----------------------------------------------------------------

TQHBasicSpeedButton::TQHBasicSpeedButton(QWidget *Parent)
    : QWidget(Parent), FAppearance(new TQHBasicSpeedButtonAppearance(this))
{
    InstallAccessibleControls();
    setFocusPolicy(Qt::NoFocus);
    resize(75, 25);
    // A disabled parent disables the button while QWidget is still being
    // built, before changeEvent reaches this class.
    FState = isEnabled() ? bssNormal : bssDisabled;
    connect(FAppearance, &TQHBasicSpeedButtonAppearance::OnChange, this, qOverload<>(&QWidget::update));
}

TQHBasicSpeedButton::~TQHBasicSpeedButton() = default;

void TQHBasicSpeedButton::SetCaption(const QString &Value)
{
    FCaption = Value;
    update();
    emit CaptionChanged();
}

void TQHBasicSpeedButton::SetLayout(TButtonLayout Value)
{
    FLayout = Value;
    update();
    emit LayoutChanged();
}

void TQHBasicSpeedButton::SetMargin(int Value)
{
    FMargin = Value;
    update();
    emit MarginChanged();
}

void TQHBasicSpeedButton::SetSpacing(int Value)
{
    FSpacing = Value;
    update();
    emit SpacingChanged();
}

void TQHBasicSpeedButton::SetPngOptions(TPngOptions Value)
{
    if (!StoreChanged(FPngOptions, Value))
        return;
    update();
    emit PngOptionsChanged();
}

void TQHBasicSpeedButton::SetPngImage(const QImage &Value)
{
    FPngImage = Value;
    RemovePngGamma(FPngImage);
    // An image set from outside counts as the button's own, and later action changes leave it
    // alone. ActionChanged uses this same setter and therefore has to raise the flag again
    // afterwards.
    FImageFromAction = false;
    update();
    emit PngImageChanged();
}

void TQHBasicSpeedButton::SetAction(QAction *Value)
{
    // Linking applies the action at once, through the link's callback into ActionChanged.
    // Unlinking only stops the updates: caption, image and hint stay as the action left them.
    FActionLink.SetAction(Value);
}

void TQHBasicSpeedButton::ActionChanged(const QAction &Action)
{
    // Runs on every change of the action, so CaptionChanged is also raised when only its enabled
    // state changed.
    SetCaption(Action.text());
    // An action may fill an empty image or replace one that came from an action. If its icon
    // yields no image, the current one stays, even one taken from a previous action.
    if (FPngImage.isNull() || FImageFromAction) {
        const QImage image = ImageFromIcon(Action.icon(), devicePixelRatioF());
        if (!image.isNull()) {
            SetPngImage(image);
            FImageFromAction = true;
        }
    }
}

void TQHBasicSpeedButton::Click()
{
    // A slot on OnClick may delete the button, and FActionLink would go with it.
    const QPointer<TQHBasicSpeedButton> self(this);
    emit OnClick();
    if (self)
        FActionLink.Trigger();
}

TQHBasicSpeedButtonStateParams *TQHBasicSpeedButton::CurrentParams() const
{
    return FAppearance->StateParams(FState);
}

TGlyphTextLayout TQHBasicSpeedButton::GlyphTextLayout() const
{
    // A hidden caption is laid out as empty text, so the glyph is placed as if it stood alone.
    const QString text = FAppearance->ShowCaption() ? FCaption : QString();
    const bool offset = FState == bssDown && FAppearance->MoveWhenDown();
    return CalcGlyphTextLayout(font(), FPngImage, rect(), layoutDirection(), FSpacing, FMargin, FLayout, text,
                               offset);
}

QSize TQHBasicSpeedButton::sizeHint() const
{
    // Logical size, not pixels: a 64-pixel image with a device pixel ratio of 2 counts as 32.
    const QSize glyph = FPngImage.isNull() ? QSize(0, 0) : FPngImage.deviceIndependentSize().toSize();
    const QSize text = SingleLineTextSize(font(), FAppearance->ShowCaption() ? FCaption : QString());
    // The gap counts only between a glyph and a text that both exist; the spreading value -1 adds
    // nothing here.
    const int spacing = (glyph.width() > 0 && text.width() > 0) ? qMax(FSpacing, 0) : 0;
    // Border plus 4 on both sides: width 1 gives 10, or 5 a side. With a 16x16 glyph on the left,
    // a 60x15 text and spacing 4, the content is 80x16 and the hint 90x26. The normal look is used
    // in every state, so hovering does not alter the hint.
    const int frame = 2 * (FAppearance->Normal()->BorderWidth() + 4);
    QSize content;
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight)
        content = QSize(glyph.width() + spacing + text.width(), qMax(glyph.height(), text.height()));
    else
        content = QSize(qMax(glyph.width(), text.width()), glyph.height() + spacing + text.height());
    return content.grownBy(QMargins(frame / 2, frame / 2, frame / 2, frame / 2)).expandedTo(QSize(75, 25));
}

void TQHBasicSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PrepareCanvas(p);
    p.setFont(font());
    const QRect r = rect();
    const TQHBasicSpeedButtonStateParams &params = *CurrentParams();

    if (!params.TransparentBackground())
        FillRect(p, r, params.Color());
    if (!params.TransparentBorder())
        FrameRectNested(p, r, params.BorderColor(), params.BorderWidth());

    const TGlyphTextLayout layout = GlyphTextLayout();
    if (!FPngImage.isNull()) {
        // Being disabled outranks the mouse state, and pressed shares the hot glyph effect.
        TGlyphLook look = glPlain;
        if (!isEnabled())
            look = glDisabled;
        else if (FState == bssDown || FState == bssOver)
            look = glHot;
        DrawImageBlended(p, layout.Glyph,
                         GlyphForLook(FPngImage, look, FAppearance->GlyphHotGammaFactor(),
                                      FAppearance->GlyphDisabledGrayscaleFactor(),
                                      FAppearance->GlyphDisabledBlendFactor()));
    }

    if (FAppearance->ShowCaption() && !FCaption.isEmpty()) {
        p.setLayoutDirection(layoutDirection());
        // The text box starts at the computed position but runs to the button's right and bottom
        // edges, not just over the measured text.
        DrawTextInRect(p, RectLTRB(layout.Text.x(), layout.Text.y(), width(), height()), FCaption,
                       tfSingleLine | tfLeft | tfPrefix, params.FontColor());
    }
}

void TQHBasicSpeedButton::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::EnabledChange) {
        // Disabling during a press drops the pressed look, and the release that follows returns
        // early without a click.
        FState = isEnabled() ? bssNormal : bssDisabled;
        update();
    } else if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LayoutDirectionChange) {
        // The hint depends on the font, so a surrounding layout has to ask for it again.
        updateGeometry();
        update();
    }
    QWidget::changeEvent(Event);
}

void TQHBasicSpeedButton::enterEvent(QEnterEvent *Event)
{
    // Tracked for a disabled button too, while the signal is raised only for an enabled one.
    FMouseInside = true;
    FState = isEnabled() ? bssOver : bssDisabled;
    if (isEnabled())
        emit OnMouseEnter();
    update();
    QWidget::enterEvent(Event);
}

void TQHBasicSpeedButton::leaveEvent(QEvent *Event)
{
    FMouseInside = false;
    FState = isEnabled() ? bssNormal : bssDisabled;
    if (isEnabled())
        emit OnMouseLeave();
    update();
    QWidget::leaveEvent(Event);
}

void TQHBasicSpeedButton::mousePressEvent(QMouseEvent *Event)
{
    // Only the left button shows the pressed look; other presses are still accepted and so do not
    // pass on to the parent widget.
    if (Event->button() == Qt::LeftButton && isEnabled() && FState != bssDown) {
        FState = bssDown;
        update();
    }
    Event->accept();
}

void TQHBasicSpeedButton::mouseReleaseEvent(QMouseEvent *Event)
{
    Event->accept();
    if (!isEnabled())
        return;
    // Set before Click, so that a handler which disables the button has the last word: changeEvent
    // then stores bssDisabled and nothing here overwrites it.
    FState = bssOver;
    // Rounding down keeps a position just left of or above the button outside: -0.5 becomes -1,
    // where plain truncation would give 0.
    const int x = qFloor(Event->position().x()), y = qFloor(Event->position().y());
    // A release on the row just below the button still clicks.
    const bool inside = x >= 0 && x < width() && y >= 0 && y <= height();
    const QPointer<TQHBasicSpeedButton> self(this);
    if (inside)
        Click();
    if (self)
        update();
}

void TQHBasicSpeedButton::mouseDoubleClickEvent(QMouseEvent *Event)
{
    const QPointer<TQHBasicSpeedButton> self(this);
    if (Event->button() == Qt::LeftButton)
        emit OnDblClick();
    // Qt delivers the second press of a double click as this event instead of a press, so it is
    // passed on to show the pressed look. The release after it clicks again: OnClick, OnDblClick,
    // OnClick.
    if (self)
        mousePressEvent(Event);
}
