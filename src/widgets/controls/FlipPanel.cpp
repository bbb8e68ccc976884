/*
 * Implements a panel with a clickable header that collapses to the header's height and expands
 * back to the height it had. Mouse, keyboard and shortcut input end in a flip, SetExpanded changes
 * the height and passes the difference up through enclosing flip panels, and paintEvent draws the
 * result. Header geometry is kept in client coordinates, whose origin lies inside the border, so
 * mouse positions are shifted by FBorderWidth on the way in and painting on the way out. Hover
 * flags set by the mouse handlers are compared with what DrawHeader last painted, to avoid
 * needless repaints.
 */
#include "controls/FlipPanel.h"

#include "colors/QtColor.h"
#include "controls/AccessibleControls.h"
#include "controls/Canvas.h"
#include "controls/PropertySetters.h"
#include "controls/WidgetLayout.h"

#include <QChildEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr int DefaultGlyphSize = 9;

// The default toggle glyphs, drawn from SVG at the pixel ratio they are shown
// at; opaque, so that the transparent-buttons rule (bottom-left pixel) applies.
QImage DefaultGlyph(bool Expand, qreal PixelRatio)
{
    // One image is kept per state and pixel ratio for the life of the program, so the SVG is
    // rendered once for each pair. The map has no lock, so calls belong on the GUI thread.
    static std::map<std::pair<bool, qreal>, QImage> cache;
    const auto key = std::make_pair(Expand, PixelRatio);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    QSvgRenderer renderer(Expand ? QStringLiteral(":/controls/QHFLIPPLUS.svg")
                                 : QStringLiteral(":/controls/QHCOLLAPSE.svg"));
    // At a ratio of 1.5 the side is qRound(13.5) = 14 device pixels, which LogicalSize later turns
    // back into 9.
    const int side = std::max(1, qRound(DefaultGlyphSize * PixelRatio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        renderer.render(&p, QRectF(0, 0, side, side));
    }
    image.convertTo(QImage::Format_RGB32);
    // Set only after painting: with the ratio in place earlier, the painter would scale the
    // device-pixel rectangle given to the renderer a second time.
    image.setDevicePixelRatio(PixelRatio);
    return cache.emplace(key, image).first->second;
}

// The size an image takes on the header, in logical pixels.
QSize LogicalSize(const QImage &Image)
{
    return Image.deviceIndependentSize().toSize();
}

struct TSchemeColors {
    TColor Header;
    TColor Border;
};

// Header and border colours of the adaptive look, per colour scheme.
TSchemeColors SchemeColors(TColorScheme Scheme)
{
    switch (Scheme) {
    case csBlack:
        return {RgbToColor(83, 83, 83), RgbToColor(40, 40, 40)};
    case csBlue:
        return {RgbToColor(191, 219, 255), RgbToColor(101, 147, 207)};
    case csSilver:
        return {RgbToColor(221, 224, 232), RgbToColor(150, 155, 170)};
    case csBlue2010:
        return {RgbToColor(207, 221, 238), RgbToColor(132, 157, 189)};
    case csSilver2010:
        return {RgbToColor(233, 236, 240), RgbToColor(165, 172, 181)};
    case csBlack2010:
        return {RgbToColor(113, 113, 113), RgbToColor(76, 76, 76)};
    case csDefault:
        break;
    }
    // Shared by csDefault and by a value outside the enumeration.
    return {RgbToColor(221, 221, 221), RgbToColor(160, 160, 160)};
}

// Row (or column) i of n gets (1 - i/n) * From + (i/n) * To per channel.
TColor BlendRow(TRgbChannels From, TRgbChannels To, int I, int N)
{
    const double t = static_cast<double>(I) / N;
    auto mix = [t](int c1, int c2) { return RoundHalfEven((1.0 - t) * c1 + t * c2); };
    return RgbToColor(mix(From.R, To.R), mix(From.G, To.G), mix(From.B, To.B));
}

TQHNxFlipPanel *ParentFlipPanel(const QWidget *Widget)
{
    // Looks at the direct parent only, so a walk up the chain ends at the first ancestor that is
    // not a flip panel. A widget without a parent gives null.
    return qobject_cast<TQHNxFlipPanel *>(Widget->parentWidget());
}

} // namespace

TQHNxFlipPanel::TQHNxFlipPanel(QWidget *Parent)
    : QWidget(Parent), FExpandGlyph(DefaultGlyph(true, 1.0)), FCollapseGlyph(DefaultGlyph(false, 1.0))
{
    InstallAccessibleControls();
    // With a fixed vertical policy a layout takes the height from sizeHint, which is how SetHeight
    // takes effect there.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without tracking, move events arrive only while a button is held, and the header would not
    // turn hot on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before paintEvent. SetBackgroundStyle must withdraw this
    // for a transparent body.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, FHeightHint);
    CopyFontToHeader();
    ApplyContentsMargins();
}

TQHNxFlipPanel::~TQHNxFlipPanel() = default;

// --- expand and collapse -------------------------------------------------------

void TQHNxFlipPanel::SetHeight(int Value)
{
    // In a layout the layout owns the geometry, so the wish is stored and the parent layout
    // activated. Elsewhere the panel is resized directly. The hint is stored first because
    // sizeHint reads it.
    FHeightHint = Value;
    if (InLayout()) {
        updateGeometry();
        ActivateParentLayout(this);
    } else {
        resize(width(), Value);
    }
}

bool TQHNxFlipPanel::InLayout() const
{
    return IsInParentLayout(this);
}

void TQHNxFlipPanel::SetExpanded(bool Value)
{
    // FAllowFlip blocks programmatic changes as well as clicks, and it also keeps a panel open
    // when a sibling's auto-collapse asks it to close.
    if (Value == FExpanded || !FAllowFlip)
        return;
    // Held until the end so that moveEvent does not ask for full repaints while the panels shift.
    FExpanding = true;
    if (Value) {
        // Ancestors grow before the panel itself, so there is room for it. With a full height of
        // 120 and a current height of 20, each enclosing flip panel gains 100.
        const int delta = FFullHeight - Height();
        for (TQHNxFlipPanel *p = ParentFlipPanel(this); p; p = ParentFlipPanel(p))
            p->SetHeight(p->Height() + delta);
        SetHeight(FFullHeight);
    } else {
        const int collapsed = FInnerMargins.top() + FHeaderHeight;
        // The present height is remembered for the next expansion, but never less than the
        // collapsed height, so expanding cannot make the panel lower than its header.
        FFullHeight = std::max(Height(), collapsed);
        // While loading, the height is only remembered: neither this panel nor its ancestors are
        // resized, though the state below still changes.
        if (!FLoading) {
            const int delta = Height() - collapsed;
            // The reverse order of expanding: the panel shrinks first, then its ancestors by the
            // same delta, which must therefore be worked out before SetHeight changes Height().
            SetHeight(collapsed);
            for (TQHNxFlipPanel *p = ParentFlipPanel(this); p; p = ParentFlipPanel(p))
                p->SetHeight(p->Height() - delta);
        }
    }
    // Set after the resizing but before the notification and the signal, so listeners read the new
    // state. OnChange goes out before siblings are auto-collapsed, so its handlers may still find
    // them open.
    FExpanded = Value;
    NotifyFlipPanelFlipped(this);
    emit OnChange();
    // The caption may change with the state, so the whole header is redrawn.
    RepaintHeader();
    if (Value) {
        if (FAutoCollapse && parentWidget()) {
            // Only panels sharing the direct parent are closed. Each takes its own height off the
            // common ancestors through its own SetExpanded call.
            const auto siblings = parentWidget()->findChildren<TQHNxFlipPanel *>(Qt::FindDirectChildrenOnly);
            for (TQHNxFlipPanel *sibling : siblings)
                if (sibling != this)
                    sibling->SetExpanded(false);
        }
        if (layout())
            layout()->activate();
    }
    FExpanding = false;
}

void TQHNxFlipPanel::ChangeScale(int Multiplier, int Divider)
{
    if (Divider == 0)
        return;
    // Qt does not rescale geometry itself, so the height is scaled here once.
    FFullHeight = FFullHeight * Multiplier / Divider;
    // Header height and top inner margin together make up the collapsed height, so both are
    // scaled, and the contents margins built from them are refreshed before the height changes.
    FHeaderHeight = FHeaderHeight * Multiplier / Divider;
    FInnerMargins.setTop(FInnerMargins.top() * Multiplier / Divider);
    ApplyContentsMargins();
    SetHeight(Height() * Multiplier / Divider);
    update();
}

// --- geometry ----------------------------------------------------------------------

QRect TQHNxFlipPanel::ClientRect() const
{
    // The area inside the border, with its origin at (0, 0) there. Both sides of the border are
    // taken off, and a panel smaller than its border gives an empty size, not a negative one.
    return QRect(0, 0, std::max(0, width() - 2 * FBorderWidth), std::max(0, height() - 2 * FBorderWidth));
}

QRect TQHNxFlipPanel::HeaderRect() const
{
    return RectLTRB(0, 0, ClientRect().width(), FHeaderHeight);
}

QRect TQHNxFlipPanel::BodyRect() const
{
    const QRect client = ClientRect();
    return RectLTRB(0, FHeaderHeight, client.width(), client.height());
}

QRect TQHNxFlipPanel::AdjustClientRect() const
{
    // In widget coordinates, unlike the client rectangles above, since contentsRect already counts
    // the border in.
    return contentsRect();
}

void TQHNxFlipPanel::ApplyContentsMargins()
{
    // Keeps laid-out children clear of border, header and inner margins. It has to run again
    // whenever one of those three changes, as the setters and ChangeScale do.
    setContentsMargins(FBorderWidth + FInnerMargins.left(),
                       FBorderWidth + FInnerMargins.top() + FHeaderHeight,
                       FBorderWidth + FInnerMargins.right(), FBorderWidth + FInnerMargins.bottom());
}

QRect TQHNxFlipPanel::ToggleButtonRect() const
{
    int x = 0;
    if (FDrawDirection == diLeftToRight)
        x = FIndent;
    else if (FDrawDirection == diRightToLeft)
        x = ClientRect().width() - LogicalSize(FExpandGlyph).width() - 4;
    // The expand glyph is measured in both states, so the button area stays put when the panel
    // flips. With a header of 20 and a glyph of 9, the themed top is 10 - 4 - 1 = 5.
    const QSize glyph = LogicalSize(FExpandGlyph);
    if (FThemesActive)
        return QRect(x, FHeaderHeight / 2 - glyph.height() / 2 - 1, glyph.width(), glyph.height());
    return QRect(x, FHeaderHeight / 2 - 5, 9, 9);
}

QPoint TQHNxFlipPanel::ToggleButtonPos() const
{
    const QSize glyph = LogicalSize(FExpandGlyph);
    // The right-hand position leaves 4 pixels to the client edge: a client width of 200 and a
    // glyph of 9 give x = 187.
    const int bx = FDrawDirection == diLeftToRight ? FIndent : ClientRect().width() - glyph.width() - 4;
    const int by = FThemesActive ? FHeaderHeight / 2 - glyph.height() / 2 - 1 + FCaptionDeltaY
                                 : FHeaderHeight / 2 - 5 + FCaptionDeltaY;
    return QPoint(bx, by);
}

QSize TQHNxFlipPanel::sizeHint() const
{
    return QSize(200, FHeightHint);
}

QSize TQHNxFlipPanel::minimumSizeHint() const
{
    // The panel may be as low as its header: children below are simply cut off.
    return QSize(0, 0);
}

// --- mouse and keyboard ------------------------------------------------------------------

bool TQHNxFlipPanel::IsPointInHeader(QPoint ClientPos) const
{
    // Takes client coordinates. The far edges are included, so with a header height of 20 a y of
    // 20 still counts.
    return ClientPos.x() >= 0 && ClientPos.x() <= ClientRect().width() && ClientPos.y() >= 0 &&
           ClientPos.y() <= FHeaderHeight;
}

bool TQHNxFlipPanel::IsMouseInHeader() const
{
    // Asks the global cursor, for use in eventFilter, where the Leave event of a child carries no
    // position in the panel.
    return IsPointInHeader(mapFromGlobal(QCursor::pos()) - QPoint(FBorderWidth, FBorderWidth));
}

bool TQHNxFlipPanel::HeaderIsHot() const
{
    // Needs all three: the pointer over the header, the pointer on the panel's own surface and not
    // on a child, and hot tracking switched on.
    return FMouseInHeader && FMouseInControl && FHeaderHotTrack;
}

void TQHNxFlipPanel::RepaintHeader()
{
    update(HeaderRect().translated(FBorderWidth, FBorderWidth));
}

void TQHNxFlipPanel::RefreshBody()
{
    update(BodyRect().translated(FBorderWidth, FBorderWidth));
}

void TQHNxFlipPanel::UpdateMouseInHeader(QPoint WidgetPos)
{
    // Records the state without repainting; callers that need the header redrawn follow it with
    // RepaintHeaderIfStale.
    FMouseInHeader = IsPointInHeader(WidgetPos - QPoint(FBorderWidth, FBorderWidth));
}

void TQHNxFlipPanel::RepaintHeaderIfStale()
{
    // The triangle turns hot over the header even without hot tracking, so its
    // last painted state counts as well.
    const bool triangleHot = FMouseInHeader && FMouseInControl;
    // DrawHeader stores both painted states, so moving the mouse within the header causes no
    // repaint once the picture is up to date.
    if (HeaderIsHot() != FHotPainted || triangleHot != FTrianglePaintedHot)
        RepaintHeader();
}

void TQHNxFlipPanel::mouseMoveEvent(QMouseEvent *Event)
{
    UpdateMouseInHeader(Event->position().toPoint());
    RepaintHeaderIfStale();
    QWidget::mouseMoveEvent(Event);
}

void TQHNxFlipPanel::childEvent(QChildEvent *Event)
{
    // A child may still be under construction when it is added, so nothing beyond its being a
    // widget is asked. The filter lets the panel see the mouse enter and leave it.
    if (Event->child()->isWidgetType()) {
        if (Event->added())
            Event->child()->installEventFilter(this);
        else if (Event->removed())
            Event->child()->removeEventFilter(this);
    }
    QWidget::childEvent(Event);
}

bool TQHNxFlipPanel::eventFilter(QObject *Watched, QEvent *Event)
{
    // The mouse on a child has left the panel's own surface, and coming back
    // from the child it enters it again.
    if (Watched->parent() == this) {
        // Moving onto a child sends the panel no leave event of its own, so without this the
        // header would stay hot.
        if (Event->type() == QEvent::Enter) {
            FMouseInControl = false;
            FMouseInHeader = false;
            RepaintHeaderIfStale();
        } else if (Event->type() == QEvent::Leave) {
            // Only the flags are set here; the next move or leave event on the panel compares them
            // with the painted state. If the pointer left the whole panel, leaveEvent clears them
            // again.
            FMouseInControl = true;
            FMouseInHeader = IsMouseInHeader();
        }
    }
    // The event is passed on in each case, so children still receive it.
    return QWidget::eventFilter(Watched, Event);
}

void TQHNxFlipPanel::enterEvent(QEnterEvent *Event)
{
    FMouseInControl = true;
    UpdateMouseInHeader(Event->position().toPoint());
    QWidget::enterEvent(Event);
}

void TQHNxFlipPanel::leaveEvent(QEvent *Event)
{
    FMouseInControl = false;
    FMouseInHeader = false;
    RepaintHeaderIfStale();
    QWidget::leaveEvent(Event);
}

void TQHNxFlipPanel::mouseReleaseEvent(QMouseEvent *Event)
{
    QWidget::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton)
        return;
    // Brought into client coordinates to match the rectangles tested below. With fkButton the
    // button must be shown and hit; with fkHeaderAndButton the whole header responds. Another kind
    // ignores the mouse.
    const QPoint pos = Event->position().toPoint() - QPoint(FBorderWidth, FBorderWidth);
    if (FFlipKind == fkButton) {
        if (FShowButtons && ToggleButtonRect().contains(pos))
            Flip();
    } else if (FFlipKind == fkHeaderAndButton) {
        if (HeaderRect().contains(pos))
            Flip();
    }
}

void TQHNxFlipPanel::keyPressEvent(QKeyEvent *Event)
{
    // Keys a focused child leaves unhandled travel up here; they are not the panel's.
    if (hasFocus() && (Event->modifiers() == Qt::NoModifier || Event->modifiers() == Qt::KeypadModifier)) {
        switch (Event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Flip();
            Event->accept();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(Event);
}

void TQHNxFlipPanel::focusInEvent(QFocusEvent *Event)
{
    // The focus rectangle is drawn over the header alone, so that is the part to refresh on
    // gaining or losing focus.
    RepaintHeader();
    QWidget::focusInEvent(Event);
}

void TQHNxFlipPanel::focusOutEvent(QFocusEvent *Event)
{
    RepaintHeader();
    QWidget::focusOutEvent(Event);
}

bool TQHNxFlipPanel::event(QEvent *Event)
{
    if (Event->type() == QEvent::Shortcut) {
        auto *shortcut = static_cast<QShortcutEvent *>(Event);
        // An id of 0 stands for no shortcut held, so it must never match.
        if (shortcut->shortcutId() == FShortcutId && FShortcutId != 0) {
            Flip();
            return true;
        }
    }
    return QWidget::event(Event);
}

void TQHNxFlipPanel::UpdateAccelerator()
{
    // The old key is released first, or it would stay grabbed after the caption changed. A caption
    // such as "&View" gives Alt+V; one without a mnemonic leaves the id at 0.
    if (FShortcutId != 0)
        releaseShortcut(FShortcutId);
    FShortcutId = 0;
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    if (!key.isEmpty())
        FShortcutId = grabShortcut(key);
}

// --- size, position, font -----------------------------------------------------------------

void TQHNxFlipPanel::resizeEvent(QResizeEvent *Event)
{
    // Outside a layout the real height is the authority, so a resize by the host updates the hint.
    // In a layout the hint is left alone, so a height the layout imposes does not replace the one
    // asked for.
    if (!InLayout())
        FHeightHint = height();
    // Each row's colour depends on the height of the body, so a new height changes all the rows
    // and not just the uncovered ones.
    if (FBackgroundStyle == bsVertGradient && !FLoading)
        RefreshBody();
    QWidget::resizeEvent(Event);
}

void TQHNxFlipPanel::moveEvent(QMoveEvent *Event)
{
    if ((FHeaderStyle == hsTransparent || FHeaderStyle == hsVista) && !FExpanding)
        update();
    QWidget::moveEvent(Event);
}

void TQHNxFlipPanel::changeEvent(QEvent *Event)
{
    // The header follows the panel's font and text colour until SetHeaderFont or
    // SetHeaderFontColor gives it its own.
    if ((Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange) && FParentHeaderFont)
        CopyFontToHeader();
    QWidget::changeEvent(Event);
}

void TQHNxFlipPanel::CopyFontToHeader()
{
    FUpdatingHeaderFont = true;
    FHeaderFont = font();
    FHeaderFontColor = FromQColor(palette().color(QPalette::WindowText));
    FUpdatingHeaderFont = false;
    update();
}

// --- painting ----------------------------------------------------------------------------

void TQHNxFlipPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PrepareCanvas(p);
    // Everything up to the matching restore is in client coordinates. The border comes last, in
    // widget coordinates again.
    p.save();
    p.translate(FBorderWidth, FBorderWidth);
    p.setFont(font());
    DrawHeader(p);
    if (hasFocus()) {
        p.save();
        // Combining with white by exclusive-or inverts the pixels beneath, so the header must be
        // painted first. The inner save and restore keep this mode away from the body, glyphs and
        // caption.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        DrawFocusRect(p, HeaderRect(), clWhite);
        p.restore();
    }
    // Follows the header because hsTopGradient fills the client area down to its bottom; a solid
    // or gradient body then covers the part below the header.
    DrawBodyBackground(p);

    p.setFont(FHeaderFont);
    const int clientWidth = ClientRect().width();
    // From here x is the left edge of the caption. Left to right, an indent of 5 and a toggle
    // glyph of 9 move it to 18; right to left the toggle sits at the far side and x keeps the
    // indent.
    int x = FIndent;
    if (FShowButtons) {
        if (FDrawDirection == diLeftToRight)
            x += LogicalSize(FExpandGlyph).width() + 4;
        DrawToggleButton(p, ToggleButtonPos());
    }
    if (!FGlyph.isNull() && FShowGlyph) {
        const QSize glyph = LogicalSize(FGlyph);
        int gx = clientWidth - glyph.width() - 2;
        // The host's glyph takes the side opposite the toggle. On the left it pushes the caption
        // along by its width plus 2.
        if (FDrawDirection == diRightToLeft) {
            gx = x;
            x += glyph.width() + 2;
        }
        const QPoint pos(gx, FHeaderHeight / 2 - glyph.height() / 2);
        // An alpha channel takes precedence, so FTransparentGlyph matters only for images without
        // one.
        if (FGlyph.hasAlphaChannel())
            DrawImageBlended(p, pos, FGlyph);
        else if (FTransparentGlyph)
            DrawImageTransparent(p, pos, FGlyph);
        else
            p.drawImage(pos, FGlyph);
    }
    // An empty collapsed caption falls back to the normal one.
    const QString text = !FExpanded && !FCaptionCollapsed.isEmpty() ? FCaptionCollapsed : FCaption;
    DrawTextInRect(p, RectLTRB(x + FCaptionDeltaX, FCaptionDeltaY, clientWidth, FHeaderHeight), text,
                   tfSingleLine | tfLeft | tfVCenter | tfEndEllipsis | tfPrefix, FHeaderFontColor);
    p.restore();
    DrawNonClientBorder(p);
}

TColor TQHNxFlipPanel::HeaderBrushColor() const
{
    // Used by the hsAuto style. With adaptive colours, a panel directly inside another flip panel
    // takes its own FColor, so its header matches a solid body; otherwise the scheme decides, or
    // clBtnFace without themes.
    if (!FAdaptiveColors)
        return FHeaderColor;
    if (ParentFlipPanel(this))
        return FColor;
    return FThemesActive ? SchemeColors(FColorScheme).Header : clBtnFace;
}

void TQHNxFlipPanel::DrawHeaderGradient(QPainter &P, const QRect &R, TColor From, TColor To, bool Vertical)
{
    const TRgbChannels a = GetRgbChannels(ColorToRGB(From));
    const TRgbChannels b = GetRgbChannels(ColorToRGB(To));
    // Draws one strip a pixel thick per row or column, and serves the body as well as the header.
    // An empty rectangle gives no strips, so BlendRow is never called with N = 0.
    const int n = Vertical ? R.height() : R.width();
    for (int i = 0; i < n; ++i) {
        const TColor c = BlendRow(a, b, i, n);
        if (Vertical)
            FillRect(P, QRect(R.x(), R.y() + i, R.width(), 1), c);
        else
            FillRect(P, QRect(R.x() + i, R.y(), 1, R.height()), c);
    }
}

void TQHNxFlipPanel::DrawHeader(QPainter &P)
{
    const bool hot = HeaderIsHot();
    // Remembered for RepaintHeaderIfStale; both must be recorded on each paint, or hover changes
    // would be missed or repainted over and over.
    FHotPainted = hot;
    FTrianglePaintedHot = FMouseInHeader && FMouseInControl;
    const TColor from = hot ? FHeaderHotColor : FHeaderColor;
    const TColor to = hot ? FHeaderHotColorTo : FHeaderColorTo;
    const QRect h = HeaderRect();
    switch (FHeaderStyle) {
    case hsAuto:
        FillRect(P, h, HeaderBrushColor());
        break;
    case hsFadeAway:
        // The colours are swapped and run across, so the header starts at the left with the "to"
        // colour and ends near "from".
        DrawHeaderGradient(P, h, to, from, false);
        break;
    case hsInverseGradient:
        DrawHeaderGradient(P, h, to, from, true);
        break;
    case hsSolid:
        FillRect(P, h, from);
        break;
    case hsTopGradient: {
        // The clamp keeps the gradient between nothing and the client height; a negative size
        // leaves just the plain fill.
        const int rows = std::clamp(FHeaderTopGradientSize, 0, std::max(0, ClientRect().height()));
        DrawHeaderGradient(P, RectLTRB(0, 0, h.width(), rows), from, to, true);
        FillRect(P, RectLTRB(0, rows, h.width(), ClientRect().height()), to);
        break;
    }
    case hsGradient:
    case hsOffice2007:
    case hsTransparent:
    case hsVista:
    case hsWindowsLive:
        DrawHeaderGradient(P, h, from, to, true);
        break;
    }
    if (hot && FHeaderHotBorderSize > 0) {
        QRect border = h;
        // A collapsed panel with no top inner margin is as high as its header, border included.
        // With a header of 20 and a border of 1 only 18 client rows remain, so the frame is
        // shortened to keep its lower edge visible.
        if (!FExpanded)
            border.setHeight(border.height() - 2 * FBorderWidth);
        FrameRectNested(P, border, FHeaderHotBorderColor, FHeaderHotBorderSize);
    }
}

void TQHNxFlipPanel::DrawBodyBackground(QPainter &P)
{
    const QRect b = BodyRect();
    switch (FBackgroundStyle) {
    case bsSolid:
        FillRect(P, b, FColor);
        break;
    case bsVertGradient:
        DrawHeaderGradient(P, b, FColor, FBackgroundColor, true);
        break;
    case bsTransparent:
        // Child widgets are drawn over their parent's pixels, so leaving the
        // body unpainted shows the parent through it.
        break;
    }
}

void TQHNxFlipPanel::DrawNonClientBorder(QPainter &P)
{
    if (FBorderWidth <= 0)
        return;
    // The full widget rectangle is framed, so this must be called after the translation has been
    // undone.
    const TColor color = FAdaptiveColors ? SchemeColors(FColorScheme).Border : FBorderColor;
    FrameRectNested(P, rect(), color, FBorderWidth);
}

void TQHNxFlipPanel::DrawToggleButton(QPainter &P, QPoint Pos)
{
    // The triangle wins over both button looks. Its hot colour depends on the pointer alone and
    // not on FHeaderHotTrack.
    if (FToggleTriangle) {
        const bool hot = FMouseInControl && FMouseInHeader;
        DrawTriangle(P, Pos, hot ? FToggleTriangleHotColor : FToggleTriangleColor);
    } else if (FThemesActive) {
        const QImage glyph = ToggleGlyph(PainterPixelRatio(P));
        if (FTransparentButtons)
            DrawImageTransparent(P, Pos, glyph);
        else
            DrawImageBlended(P, Pos, glyph);
    } else {
        DrawClassicButton(P, Pos);
    }
}

QImage TQHNxFlipPanel::ToggleGlyph(qreal PixelRatio) const
{
    // A default glyph is drawn afresh for the target; one set by the host is used as given.
    if (FExpanded)
        return FDefaultCollapseGlyph ? DefaultGlyph(false, PixelRatio) : FCollapseGlyph;
    return FDefaultExpandGlyph ? DefaultGlyph(true, PixelRatio) : FExpandGlyph;
}

void TQHNxFlipPanel::DrawTriangle(QPainter &P, QPoint Pos, TColor Color)
{
    // Sizes below 2 draw nothing, as the collapsed shape would get a negative height.
    const int s = FToggleTriangleSize;
    if (s < 2)
        return;
    if (FExpanded) {
        // Right angle in the lower right corner of the S x S box, outline included.
        const QPoint p = Pos + FTriangleExpandedDelta;
        // Each row starts one pixel further left and ends at the same right edge: a size of 5
        // gives widths 1, 2, 3, 4, 5.
        for (int r = 0; r < s; ++r)
            FillRect(P, RectLTRB(p.x() + s - 1 - r, p.y() + r, p.x() + s, p.y() + r + 1), Color);
    } else {
        // Pointing right: apex S - 2 to the right, 2 * (S - 2) high.
        const QPoint p(Pos.x() + FTriangleCollapsedDelta.x(),
                       Pos.y() - s / 2 + 1 + FTriangleCollapsedDelta.y());
        const int height = 2 * (s - 2);
        for (int r = 0; r <= height; ++r) {
            // The width grows to the middle row and shrinks again: a size of 5 gives height 6 and
            // seven rows of 1, 2, 3, 4, 3, 2, 1 pixels.
            const int w = std::min(r, height - r);
            FillRect(P, RectLTRB(p.x(), p.y() + r, p.x() + w + 1, p.y() + r + 1), Color);
        }
    }
}

void TQHNxFlipPanel::DrawClassicButton(QPainter &P, QPoint Pos)
{
    const int bx = Pos.x(), by = Pos.y();
    FrameRect(P, QRect(bx, by, 9, 9), clGrayText);
    // The bar alone makes the minus of an expanded panel; the upright added below turns it into a
    // plus.
    DrawLine(P, QPoint(bx + 2, by + 4), QPoint(bx + 7, by + 4), clBlack);
    if (!FExpanded)
        DrawLine(P, QPoint(bx + 4, by + 2), QPoint(bx + 4, by + 7), clBlack);
}

// --- setters --------------------------------------------------------------------------------

void TQHNxFlipPanel::SetThemesActive(bool Value)
{
    // The setters from here on use the result of StoreChanged to skip the repaint when the value
    // stays the same.
    if (StoreChanged(FThemesActive, Value))
        update();
}

void TQHNxFlipPanel::SetCaption(const QString &Value)
{
    if (!StoreChanged(FCaption, Value))
        return;
    // Must follow the store, since the mnemonic is read from FCaption. The collapsed caption has
    // no part in it, so the key is the same in both states.
    UpdateAccelerator();
    update();
}

void TQHNxFlipPanel::SetCaptionCollapsed(const QString &Value)
{
    // This text is on screen only while the panel is collapsed, so an expanded panel needs no
    // repaint.
    if (StoreChanged(FCaptionCollapsed, Value) && !FExpanded)
        update();
}

void TQHNxFlipPanel::SetCaptionDeltaX(int Value)
{
    if (StoreChanged(FCaptionDeltaX, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetCaptionDeltaY(int Value)
{
    if (StoreChanged(FCaptionDeltaY, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderStyle(THeaderStyle Value)
{
    if (StoreChanged(FHeaderStyle, Value))
        update(); // hsTopGradient paints below the header as well
}

void TQHNxFlipPanel::SetHeaderColor(TColor Value)
{
    if (StoreChanged(FHeaderColor, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderColorTo(TColor Value)
{
    if (StoreChanged(FHeaderColorTo, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderHotColor(TColor Value)
{
    if (StoreChanged(FHeaderHotColor, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderHotColorTo(TColor Value)
{
    if (StoreChanged(FHeaderHotColorTo, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderHotTrack(bool Value)
{
    if (StoreChanged(FHeaderHotTrack, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderHotBorderColor(TColor Value)
{
    if (StoreChanged(FHeaderHotBorderColor, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderHotBorderSize(int Value)
{
    if (StoreChanged(FHeaderHotBorderSize, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderTopGradientSize(int Value)
{
    if (StoreChanged(FHeaderTopGradientSize, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetHeaderHeight(int Value)
{
    if (!StoreChanged(FHeaderHeight, Value))
        return;
    // The contents margins include the header height. The panel's own height is not touched here;
    // the new value enters the collapsed height at the next collapse.
    ApplyContentsMargins();
    update();
}

void TQHNxFlipPanel::SetIndent(int Value)
{
    if (StoreChanged(FIndent, Value))
        update();
}

void TQHNxFlipPanel::SetDrawDirection(TDrawDirection Value)
{
    if (StoreChanged(FDrawDirection, Value))
        update();
}

void TQHNxFlipPanel::SetAdaptiveColors(bool Value)
{
    // Affects the hsAuto header and the border, the two places that consult the scheme.
    if (StoreChanged(FAdaptiveColors, Value))
        update();
}

void TQHNxFlipPanel::SetColorScheme(TColorScheme Value)
{
    if (StoreChanged(FColorScheme, Value))
        update();
}

void TQHNxFlipPanel::SetHeaderFont(const QFont &Value)
{
    FHeaderFont = Value;
    // A font set from outside ends the link to the panel's font, so later font or palette changes
    // no longer overwrite it. SetHeaderFontColor does the same for both.
    if (!FUpdatingHeaderFont)
        FParentHeaderFont = false;
    update();
}

void TQHNxFlipPanel::SetHeaderFontColor(TColor Value)
{
    FHeaderFontColor = Value;
    if (!FUpdatingHeaderFont)
        FParentHeaderFont = false;
    update();
}

void TQHNxFlipPanel::SetParentHeaderFont(bool Value)
{
    FParentHeaderFont = Value;
    // Switching the link on copies at once; switching it off keeps the font and colour last
    // copied.
    if (Value)
        CopyFontToHeader();
}

void TQHNxFlipPanel::SetColor(TColor Value)
{
    if (StoreChanged(FColor, Value))
        update();
}

void TQHNxFlipPanel::SetBackgroundColor(TColor Value)
{
    if (StoreChanged(FBackgroundColor, Value))
        update();
}

void TQHNxFlipPanel::SetBackgroundStyle(TFlipBackgroundStyle Value)
{
    if (!StoreChanged(FBackgroundStyle, Value))
        return;
    // A transparent body is left unpainted, so Qt has to supply the parent's pixels first; with
    // the attribute still set, stale content could show through.
    setAttribute(Qt::WA_OpaquePaintEvent, Value != bsTransparent);
    update();
}

void TQHNxFlipPanel::SetBorderColor(TColor Value)
{
    if (StoreChanged(FBorderColor, Value))
        update();
}

void TQHNxFlipPanel::SetBorderWidth(int Value)
{
    // Negative widths are stored as 0, so the client offset cannot turn negative.
    if (!StoreChanged(FBorderWidth, std::max(0, Value)))
        return;
    ApplyContentsMargins();
    update();
}

void TQHNxFlipPanel::SetInnerMargins(const QMargins &Value)
{
    if (!StoreChanged(FInnerMargins, Value))
        return;
    ApplyContentsMargins();
    update();
}

void TQHNxFlipPanel::SetShowButtons(bool Value)
{
    if (StoreChanged(FShowButtons, Value))
        update();
}

void TQHNxFlipPanel::SetTransparentButtons(bool Value)
{
    if (StoreChanged(FTransparentButtons, Value))
        update();
}

void TQHNxFlipPanel::SetExpandGlyph(const QImage &Value)
{
    FExpandGlyph = Value;
    // From now on ToggleGlyph returns this image whatever the pixel ratio. Its size also places
    // the toggle and the caption, in both states.
    FDefaultExpandGlyph = false;
    RepaintHeader();
}

void TQHNxFlipPanel::SetCollapseGlyph(const QImage &Value)
{
    FCollapseGlyph = Value;
    // Affects drawing only, as positions are measured from the expand glyph.
    FDefaultCollapseGlyph = false;
    update();
}

void TQHNxFlipPanel::SetGlyph(const QImage &Value)
{
    FGlyph = Value;
    update();
}

void TQHNxFlipPanel::SetShowGlyph(bool Value)
{
    if (StoreChanged(FShowGlyph, Value))
        update();
}

void TQHNxFlipPanel::SetTransparentGlyph(bool Value)
{
    if (StoreChanged(FTransparentGlyph, Value))
        update();
}

void TQHNxFlipPanel::SetToggleTriangle(bool Value)
{
    if (StoreChanged(FToggleTriangle, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetToggleTriangleColor(TColor Value)
{
    if (StoreChanged(FToggleTriangleColor, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetToggleTriangleHotColor(TColor Value)
{
    if (StoreChanged(FToggleTriangleHotColor, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetToggleTriangleSize(int Value)
{
    if (StoreChanged(FToggleTriangleSize, Value))
        RepaintHeader();
}

void TQHNxFlipPanel::SetToggleTriangleExpandedDeltaX(int Value)
{
    // The offsets are points changed one coordinate at a time, so each of these four setters
    // compares its own coordinate. The expanded and collapsed shapes have separate offsets, and
    // DrawTriangle applies the one for the current state.
    if (Value != FTriangleExpandedDelta.x()) {
        FTriangleExpandedDelta.setX(Value);
        RepaintHeader();
    }
}

void TQHNxFlipPanel::SetToggleTriangleExpandedDeltaY(int Value)
{
    if (Value != FTriangleExpandedDelta.y()) {
        FTriangleExpandedDelta.setY(Value);
        RepaintHeader();
    }
}

void TQHNxFlipPanel::SetToggleTriangleCollapsedDeltaX(int Value)
{
    if (Value != FTriangleCollapsedDelta.x()) {
        FTriangleCollapsedDelta.setX(Value);
        RepaintHeader();
    }
}

void TQHNxFlipPanel::SetToggleTriangleCollapsedDeltaY(int Value)
{
    if (Value != FTriangleCollapsedDelta.y()) {
        FTriangleCollapsedDelta.setY(Value);
        RepaintHeader();
    }
}
