/*
 * Draws a push button with its own glyph and caption, either over the style's bevel or in a state
 * look picked from the enabled, pressed, hover and focus states. Painting and glyph placement both
 * start from CurrentLook, FPngImage and FAppearance, so they have to agree on font and caption. A
 * click first triggers the linked action and then ends the window or dialog if the kind or modal
 * result asks for it. A kind is a preset written through the ordinary setters, and a linked action
 * feeds text and icon in through ActionChanged.
 */
#include "controls/PngButton.h"

#include "colors/QtColor.h"
#include "controls/AccessibleControls.h"
#include "controls/Canvas.h"
#include "controls/Gradient.h"
#include "controls/PropertySetters.h"

#include <QAction>
#include <QDialog>
#include <QEnterEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Pen-width nested one-pixel outlines along the inside of R, in the pen's
// colour and style; a clear pen draws nothing.
void FramePen(QPainter &P, const QRect &R, const QPen &Pen)
{
    if (Pen.style() == Qt::NoPen)
        return;
    const int count = Pen.width();
    if (Pen.style() == Qt::SolidLine) {
        FrameRectNested(P, R, FromQColor(Pen.color()), count);
        return;
    }
    P.save();
    QPen outline(Pen.color(), 0, Pen.style()); // cosmetic: one pixel
    P.setPen(outline);
    P.setBrush(Qt::NoBrush);
    QRect r = R;
    // A pen width larger than half the rectangle stops here once nothing is left inside, since
    // every pass takes two pixels off both dimensions.
    for (int i = 0; i < count && r.width() > 0 && r.height() > 0; ++i) {
        // With a one-pixel pen drawRect covers one pixel more than the size it is given, so a 10
        // pixel wide rectangle is passed as 9 to stay inside R.
        P.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
        r.adjust(1, 1, -1, -1);
    }
    P.restore();
}

// Paints the gradient clipped to R. Empty or inverted rectangles are dropped here, so callers may
// pass the result of margin arithmetic without checking it.
void PaintGradientIn(QPainter &P, const TQHGradientEx &G, const QRect &R)
{
    if (R.width() <= 0 || R.height() <= 0)
        return;
    const TClipScope clip(P, R);
    PaintGradient(P, R, G.ColorFrom(), G.ColorTo(), G.Orientation(), G.Balance(), G.AngleDegree(),
                  G.BalanceMode(), G.MaxDegrade(), G.SpeedPercent(), true, nullptr);
}

// One row of the presets behind the BitBtnKind functions. A null Glyph means the kind has no
// image.
struct TKindInfo {
    const char *Caption;
    int ModalResult;
    const char *Glyph; // resource name under :/controls
};

// bkHelp and bkClose carry mrNone, so neither ends a dialog through its modal result; EndWindow
// handles bkClose by its kind instead.
TKindInfo KindInfo(TBitBtnKind Kind)
{
    switch (Kind) {
    case bkCustom:
        break;
    case bkOK:
        return {"OK", mrOk, "glyph-ok"};
    case bkCancel:
        return {"Cancel", mrCancel, "glyph-cancel"};
    case bkHelp:
        return {"&Help", mrNone, "glyph-help"};
    case bkYes:
        return {"&Yes", mrYes, "glyph-ok"};
    case bkNo:
        return {"&No", mrNo, "glyph-no"};
    case bkClose:
        return {"&Close", mrNone, "glyph-close"};
    case bkAbort:
        return {"Abort", mrAbort, "glyph-abort"};
    case bkRetry:
        return {"&Retry", mrRetry, "glyph-retry"};
    case bkIgnore:
        return {"&Ignore", mrIgnore, "glyph-ignore"};
    case bkAll:
        return {"&All", mrAll, "glyph-all"};
    }
    return {"", mrNone, nullptr};
}

// Size in layout units, not pixels: a 32 x 32 image with a device pixel ratio of 2 counts as 16 x
// 16. A null image takes no room.
QSize GlyphSizeOf(const QImage &Image)
{
    return Image.isNull() ? QSize(0, 0) : Image.deviceIndependentSize().toSize();
}

} // namespace

QString BitBtnKindCaption(TBitBtnKind Kind)
{
    return QString::fromLatin1(KindInfo(Kind).Caption);
}

int BitBtnKindModalResult(TBitBtnKind Kind)
{
    return KindInfo(Kind).ModalResult;
}

QImage BitBtnKindGlyph(TBitBtnKind Kind, qreal PixelRatio)
{
    const char *name = KindInfo(Kind).Glyph;
    if (!name)
        return QImage();
    QSvgRenderer renderer(QStringLiteral(":/controls/%1.svg").arg(QLatin1String(name)));
    if (!renderer.isValid())
        return QImage();
    // Real pixels of the image: a 16 x 16 drawing at a ratio of 1.5 gives 24 x 24.
    const QSize size = (QSizeF(renderer.defaultSize()) * PixelRatio).toSize();
    QImage glyph(size, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted, because an image must
        // not be replaced while a painter is active on it.
        QPainter p(&glyph);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    glyph.convertTo(QImage::Format_ARGB32);
    // Set only after rendering. With the ratio already in place the painter would scale its
    // coordinates as well, and a drawing sized in pixels would overshoot the image.
    glyph.setDevicePixelRatio(PixelRatio);
    return glyph;
}

// --- button -----------------------------------------------------------------

TQHPngButton::TQHPngButton(QWidget *Parent) : TQHPngButton(QString(), Parent)
{
}

TQHPngButton::TQHPngButton(const QString &Text, QWidget *Parent)
    : QPushButton(Text, Parent), FAppearance(new TQHButtonAppearance(this))
{
    InstallAccessibleControls();
    resize(75, 25);
    connect(FAppearance, &TQHButtonAppearance::OnChange, this, qOverload<>(&QWidget::update));
    // Slots run in the order they were connected, so the action has been triggered before
    // EndWindow closes anything. Keep these two connections in this order.
    connect(this, &QAbstractButton::clicked, this, [this] { FActionLink.Trigger(); });
    connect(this, &QAbstractButton::clicked, this, &TQHPngButton::EndWindow);
}

TQHPngButton::~TQHPngButton() = default;

// The gamma information is removed from the button's own copy. Any image set here counts as the
// button's own, which stops a linked action from replacing it; ActionChanged raises the flag again
// after its call.
void TQHPngButton::SetPngImage(const QImage &Value)
{
    FPngImage = Value;
    RemovePngGamma(FPngImage);
    FImageFromAction = false;
    updateGeometry();
    update();
    emit PngImageChanged();
}

void TQHPngButton::SetPngOptions(TPngOptions Value)
{
    if (!StoreChanged(FPngOptions, Value))
        return;
    update();
    emit PngOptionsChanged();
}

// The predefined map is applied even when the type stays the same, so setting a type again
// restores colours changed since; the signal is raised for a real change only.
void TQHPngButton::SetColorMapType(TQHButtonColorMapType Value)
{
    const bool changed = Value != FColorMapType;
    FColorMapType = Value;
    if (const TQHButtonColorMap *map = PredefinedColorMap(Value))
        ApplyColorMap(*map);
    if (changed)
        emit ColorMapTypeChanged();
}

void TQHPngButton::SetLayout(TButtonLayout Value)
{
    if (!StoreChanged(FLayout, Value))
        return;
    updateGeometry();
    update();
    emit LayoutChanged();
}

// The range test comes first, so a value such as -2 is neither stored nor signalled. The size hint
// doesn't use the margin, so a repaint is enough.
void TQHPngButton::SetMargin(int Value)
{
    if (Value < -1 || !StoreChanged(FMargin, Value))
        return;
    update();
    emit MarginChanged();
}

void TQHPngButton::SetSpacing(int Value)
{
    if (!StoreChanged(FSpacing, Value))
        return;
    updateGeometry();
    update();
    emit SpacingChanged();
}

// Choosing the current kind again does nothing, so a caption or glyph changed afterwards survives.
void TQHPngButton::SetKind(TBitBtnKind Value)
{
    if (Value == FKind)
        return;
    if (Value != bkCustom) {
        // For example, bkNo clears the default role, takes the cancel role, and sets the caption
        // "&No" and modal result 7.
        setDefault(Value == bkOK || Value == bkYes);
        SetCancel(Value == bkCancel || Value == bkNo);
        setText(BitBtnKindCaption(Value));
        SetModalResult(BitBtnKindModalResult(Value));
        SetPngImage(BitBtnKindGlyph(Value, devicePixelRatioF()));
    }
    // Stored after the presets, so handlers of the signals raised above still read the old kind;
    // KindChanged is the one that comes with the new value.
    FKind = Value;
    update();
    emit KindChanged();
}

void TQHPngButton::SetCancel(bool Value)
{
    if (!StoreChanged(FCancel, Value))
        return;
    // The shortcut is created on first need, owned by the button, and later only switched on and
    // off. It goes through click(), so Esc takes the same path as the mouse.
    if (Value && !FCancelShortcut)
        FCancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QAbstractButton::click,
                                        Qt::WindowShortcut);
    if (FCancelShortcut)
        FCancelShortcut->setEnabled(Value);
    emit CancelChanged();
}

void TQHPngButton::SetModalResult(int Value)
{
    if (!StoreChanged(FModalResult, Value))
        return;
    emit ModalResultChanged();
}

void TQHPngButton::SetAction(QAction *Value)
{
    FActionLink.SetAction(Value);
}

// The text is taken over on each call, the icon only while the button has no image or still shows
// one from an action. An empty icon leaves the present image in place.
void TQHPngButton::ActionChanged(const QAction &Action)
{
    setText(Action.text());
    if (FPngImage.isNull() || FImageFromAction) {
        const QImage image = ImageFromIcon(Action.icon(), devicePixelRatioF());
        if (!image.isNull()) {
            SetPngImage(image);
            // Has to follow SetPngImage, which clears the flag. Otherwise the next icon change of
            // the action would be ignored.
            FImageFromAction = true;
        }
    }
}

// bkClose is tested first and so ignores any modal result. For other kinds a result has an effect
// only if the button's window is a QDialog.
void TQHPngButton::EndWindow()
{
    if (FKind == bkClose) {
        window()->close();
        return;
    }
    if (FModalResult == mrNone)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(FModalResult);
}

void TQHPngButton::SetFontNameAndSize(const QString &Name, int Size)
{
    // Works on a copy of each font, so weight, slant and other attributes stay as they were per
    // state. A Size of 0 or less keeps the point size too.
    auto adjust = [&](QFont F) {
        F.setFamily(Name);
        if (Size > 0)
            F.setPointSize(Size);
        return F;
    };
    setFont(adjust(font()));
    for (TQHItemStateParams *state : {FAppearance->Normal(), FAppearance->Hot(), FAppearance->Down(),
                                      FAppearance->Focused(), FAppearance->Disabled()})
        state->SetFont(adjust(state->Font()));
}

// The order of the tests sets the priority: disabled beats everything, then pressed, then hover,
// then focus. A focused button under the mouse therefore shows the hot look.
TQHPngButtonLook TQHPngButton::CurrentLook() const
{
    if (!isEnabled())
        return pblDisabled;
    if (FOver && !isDown())
        return pblHot;
    if (isDown())
        return pblDown;
    if (hasFocus())
        return pblFocused;
    return pblNormal;
}

TQHItemStateParams *TQHPngButton::LookParams(TQHPngButtonLook Look) const
{
    switch (Look) {
    case pblHot:
        return FAppearance->Hot();
    case pblDown:
        return FAppearance->Down();
    case pblFocused:
        return FAppearance->Focused();
    case pblDisabled:
        return FAppearance->Disabled();
    case pblNormal:
        break;
    }
    return FAppearance->Normal();
}

// A hidden caption becomes an empty string, so size hint and layout reserve neither room nor
// spacing for it.
QString TQHPngButton::ShownText() const
{
    return FAppearance->ShowCaption() ? text() : QString();
}

TGlyphTextLayout TQHPngButton::GlyphTextLayout() const
{
    // Must be the font the matching draw method uses, or the caption would be measured in one font
    // and painted in another.
    const QFont f = FAppearance->DefaultDrawing() ? font() : LookParams(CurrentLook())->Font();
    return CalcGlyphTextLayout(f, FPngImage, rect(), layoutDirection(), FSpacing, FMargin, FLayout,
                               ShownText(), isDown() && FAppearance->MoveWhenDown());
}

QSize TQHPngButton::minimumSizeHint() const
{
    const QSize glyph = GlyphSizeOf(FPngImage);
    const QSize text = SingleLineTextSize(FAppearance->Normal()->Font(), ShownText());
    // Spacing counts only between two visible parts, and a negative value counts as 0 here. With
    // glyph left, a 16 x 16 glyph, spacing 4 and a 30 x 13 text give 50 x 16, and 62 x 24 with the
    // padding below.
    const int spacing = (glyph.width() > 0 && text.width() > 0) ? qMax(FSpacing, 0) : 0;
    QSize content;
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight)
        content = QSize(glyph.width() + spacing + text.width(), qMax(glyph.height(), text.height()));
    else
        content = QSize(qMax(glyph.width(), text.width()), glyph.height() + spacing + text.height());
    return content + QSize(12, 8);
}

QSize TQHPngButton::sizeHint() const
{
    return minimumSizeHint().expandedTo(QSize(75, 25));
}

void TQHPngButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PrepareCanvas(p);
    if (FAppearance->DefaultDrawing())
        DrawStandardFace(p);
    else
        DrawStateLook(p);
}

void TQHPngButton::DrawStateLook(QPainter &P)
{
    const QRect r = rect();
    const TQHPngButtonLook look = CurrentLook();
    const TQHItemStateParams &s = *LookParams(look);

    if (!s.TransparentBackground()) {
        FillRect(P, r, s.Color());
        if (s.GradientEnabled()) {
            const int m = std::max(s.BorderToGradientMargin(), 0);
            const int percent = std::min(s.UpperGradientPercent(), 100);
            // The row where the two gradients meet. At height 30, 40 percent and margin 2 it is
            // 12, so the upper part runs from 2 to 12 and the lower from 12 to 28.
            const int split = RoundHalfEven(r.height() * percent / 100.0);
            PaintGradientIn(P, *s.UpperGradient(),
                            RectLTRB(r.left() + m, r.top() + m, RightOf(r) - m, split));
            PaintGradientIn(P, *s.BottomGradient(),
                            RectLTRB(r.left() + m, split, RightOf(r) - m, BottomOf(r) - m));
        }
    }

    // The focus rectangle belongs to the frame: a transparent frame hides both.
    if (!s.TransparentFrame()) {
        // The default button's own border gives way to the state's border as soon as the button is
        // pressed, focused or disabled, but stays while the mouse merely hovers.
        const bool defaultFrame = isDefault() && isEnabled() && !isDown() && !hasFocus();
        FramePen(P, r, defaultFrame ? FAppearance->BorderWhenDefault() : s.Border());
        const TQHFocusRectParams &focus = *FAppearance->FocusRect();
        if (hasFocus() && focus.FocusType() != frtNone) {
            const int sp = focus.Spacing();
            const QRect fr = r.adjusted(sp, sp, -sp, -sp);
            if (focus.FocusType() == frtCustom)
                FramePen(P, fr, focus.Pen());
            else
                DrawFocusRect(P, fr);
        }
    }

    P.setFont(s.Font());
    const TGlyphTextLayout layout = GlyphTextLayout();
    if (!FPngImage.isNull()) {
        // Focus alone leaves the glyph plain, and a pressed button shares the hot glyph.
        TGlyphLook glyphLook = glPlain;
        if (look == pblDisabled)
            glyphLook = glDisabled;
        else if (isDown() || FOver)
            glyphLook = glHot;
        DrawImageBlended(P, layout.Glyph,
                         GlyphForLook(FPngImage, glyphLook, FAppearance->GlyphHotGammaFactor(),
                                      FAppearance->GlyphDisabledGrayscaleFactor(),
                                      FAppearance->GlyphDisabledBlendFactor()));
    }
    if (FAppearance->ShowCaption() && !text().isEmpty()) {
        P.setLayoutDirection(layoutDirection());
        // The layout gives the caption's top left corner; the rectangle then reaches to the
        // button's right and bottom edges.
        DrawTextInRect(P, RectLTRB(layout.Text.x(), layout.Text.y(), width(), height()), text(),
                       tfSingleLine | tfLeft | tfPrefix, s.FontColor());
    }
}

void TQHPngButton::DrawStandardFace(QPainter &P)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style paints the bevel alone; both are drawn below at
    // the positions from GlyphTextLayout.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &P, this);
    PrepareCanvas(P);

    P.setFont(font());
    const TGlyphTextLayout layout = GlyphTextLayout();
    if (!FPngImage.isNull()) {
        // The disabled effects change the image in place, so they work on a copy and FPngImage
        // stays intact for when the button is enabled again.
        QImage glyph = FPngImage;
        if (!isEnabled()) {
            if (FPngOptions & pngGrayscaleOnDisabled)
                GrayscalePng(glyph, FAppearance->GlyphDisabledGrayscaleFactor());
            if (FPngOptions & pngBlendOnDisabled)
                FadePngAlpha(glyph, FAppearance->GlyphDisabledBlendFactor());
        }
        DrawImageBlended(P, layout.Glyph, glyph);
    }
    if (FAppearance->ShowCaption() && !text().isEmpty()) {
        P.setLayoutDirection(layoutDirection());
        const QRect tr = RectLTRB(layout.Text.x(), layout.Text.y(), width(), height());
        const unsigned flags = tfSingleLine | tfLeft | tfPrefix;
        if (isEnabled()) {
            DrawTextInRect(P, tr, text(), flags, FromQColor(palette().color(QPalette::ButtonText)));
        } else {
            // The light copy, one pixel right and down, must be drawn first so that the dark text
            // lies on top and looks engraved.
            DrawTextInRect(P, tr.translated(1, 1), text(), flags, clBtnHighlight);
            DrawTextInRect(P, tr, text(), flags, clBtnShadow);
        }
    }
    if (hasFocus())
        DrawFocusRect(P, rect().adjusted(3, 3, -3, -3));
}

void TQHPngButton::enterEvent(QEnterEvent *Event)
{
    // Set before the signal, so a handler of OnMouseEnter already sees Over() as true. It is set
    // with themes as well, since the hot look depends on it.
    FOver = true;
    if (FThemesActive && !FMouseInControl) {
        FMouseInControl = true;
    } else {
        emit OnMouseEnter();
    }
    update();
    QPushButton::enterEvent(Event);
}

void TQHPngButton::leaveEvent(QEvent *Event)
{
    FOver = false;
    // The flag is true only if the enter was silent. When themes are switched on while the mouse
    // is inside, the leave is still signalled and pairs with the earlier OnMouseEnter.
    if (FThemesActive && FMouseInControl) {
        FMouseInControl = false;
    } else {
        emit OnMouseLeave();
    }
    update();
    QPushButton::leaveEvent(Event);
}

void TQHPngButton::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LayoutDirectionChange)
        updateGeometry();
    QPushButton::changeEvent(Event);
}
