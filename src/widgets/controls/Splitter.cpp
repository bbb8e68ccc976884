/*
 * Implements a bar widget that resizes the sibling control beside it, and the appearance object
 * that supplies its colours. A press finds the sibling by geometry and stores its size and upper
 * limit, moves derive each new size from that stored start, and the release records the result in
 * FSplitterSize. That recorded size drives the double-click toggle and is what gets saved, while
 * the first show reads it back. Programmatic, restored and dragged sizes all end in
 * PlaceNeighbour, which works through the parent's layout or by moving both widgets. Appearance
 * changes arrive through OnChange and lead to a repaint, where the face is drawn first, then glyph
 * or grip, then the border.
 */
#include "controls/Splitter.h"

#include "controls/Canvas.h"
#include "controls/PropertySetters.h"
#include "controls/WidgetLayout.h"
#include "storage/FileError.h"
#include "storage/QHMemIniFile.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

// --- appearance ------------------------------------------------------------------------

TSplitterAppearance::TSplitterAppearance(QObject *Parent) : QObject(Parent)
{
}

void TSplitterAppearance::SetColor(TColor Value)
{
    if (StoreChanged(FColor, Value))
        Notify();
}

// The gradient stops one step short of this colour, because the bands run from 0 to steps - 1. It
// is also the centre pixel of each sgDots dot, in the hot state too.
void TSplitterAppearance::SetColorTo(TColor Value)
{
    if (StoreChanged(FColorTo, Value))
        Notify();
}

void TSplitterAppearance::SetColorHot(TColor Value)
{
    if (StoreChanged(FColorHot, Value))
        Notify();
}

void TSplitterAppearance::SetColorHotTo(TColor Value)
{
    if (StoreChanged(FColorHotTo, Value))
        Notify();
}

// With clNone, paintEvent draws no border.
void TSplitterAppearance::SetBorderColor(TColor Value)
{
    if (StoreChanged(FBorderColor, Value))
        Notify();
}

void TSplitterAppearance::SetBorderColorHot(TColor Value)
{
    if (StoreChanged(FBorderColorHot, Value))
        Notify();
}

// Takes effect on the picture only while the direction type is dtFixed; with the two automatic
// types the splitter's alignment decides instead.
void TSplitterAppearance::SetDirection(TGradientDirection Value)
{
    if (StoreChanged(FDirection, Value))
        Notify();
}

// Negative counts are stored as 0, so setting -5 over a stored 0 is no change and does not notify.
// DrawFace treats 0 as one step.
void TSplitterAppearance::SetSteps(int Value)
{
    if (StoreChanged(FSteps, std::max(0, Value)))
        Notify();
}

// Writes the fields directly, because going through the setters could raise OnChange once per
// field. The notification comes last, so listeners see the complete set, and it is sent even when
// nothing differed.
void TSplitterAppearance::Assign(const TSplitterAppearance &Source)
{
    FBorderColor = Source.FBorderColor;
    FColor = Source.FColor;
    FColorTo = Source.FColorTo;
    FBorderColorHot = Source.FBorderColorHot;
    FColorHot = Source.FColorHot;
    FColorHotTo = Source.FColorHotTo;
    FDirection = Source.FDirection;
    FSteps = Source.FSteps;
    Notify();
}

// --- splitter ----------------------------------------------------------------------------

TQHAdvCustomSplitter::TQHAdvCustomSplitter(QWidget *Parent)
    : QWidget(Parent), FAppearance(new TSplitterAppearance(this))
{
    // The empty qOverload picks the update() without arguments, which repaints the whole widget.
    connect(FAppearance, &TSplitterAppearance::OnChange, this, qOverload<>(&QWidget::update));
    // Qt no longer clears the background before a paint event, so what the bar shows comes from
    // paintEvent alone. Painting that leaves pixels out would let old content show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Needed here because SetAlign(alLeft) returns early on the default alignment and would never
    // set the cursor and policy.
    UpdateCursorAndPolicy();
    resize(sizeHint());
}

TQHAdvCustomSplitter::~TQHAdvCustomSplitter()
{
    // A settings object of the owner's may be gone by now; its owner has asked already.
    if (!FPersist.Ini)
        SavePersistedSize();
}

void TQHAdvCustomSplitter::SetAlign(TAlign Value)
{
    if (!StoreChanged(FAlign, Value))
        return;
    // The new size policy has to be in place before updateGeometry tells the parent's layout to
    // look at the policy and size hint again.
    UpdateCursorAndPolicy();
    updateGeometry();
    update();
}

// Keeps the cursor and size policy in step with FAlign: fixed across the bar, expanding along it.
// With alNone there is nothing to drag, so the inherited cursor returns.
void TQHAdvCustomSplitter::UpdateCursorAndPolicy()
{
    if (IsHorizontal()) {
        setCursor(Qt::SplitHCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else if (FAlign == alTop || FAlign == alBottom) {
        setCursor(Qt::SplitVCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        unsetCursor();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
}

// The bar is 3 pixels thick; an unaligned one takes the shape of a vertical bar.
QSize TQHAdvCustomSplitter::sizeHint() const
{
    return IsHorizontal() || FAlign == alNone ? QSize(3, 100) : QSize(100, 3);
}

void TQHAdvCustomSplitter::SetGlyph(const QImage &Value)
{
    FGlyph = Value;
    update();
}

void TQHAdvCustomSplitter::SetGripStyle(TSplitterGripStyle Value)
{
    if (StoreChanged(FGripStyle, Value))
        update();
}

// Both the drag and SetNeighbourSize pass the size by reference and then place whatever value
// comes back, so an override can adjust a size as well as refuse it.
bool TQHAdvCustomSplitter::CanResize(int &NewSize)
{
    Q_UNUSED(NewSize);
    return true;
}

// --- neighbour ------------------------------------------------------------------------------

QWidget *TQHAdvCustomSplitter::Neighbour() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    // All rectangles here are in the parent's coordinates. The probe lies one pixel beyond the
    // aligned side, halfway along the bar: a left-aligned splitter at x = 200, 100 high from y =
    // 0, probes (199, 50), and a right-aligned one 3 wide probes x = 203.
    const QRect g = geometry();
    QPoint probe;
    switch (FAlign) {
    case alTop:
        probe = QPoint(g.x() + g.width() / 2, g.y() - 1);
        break;
    case alBottom:
        probe = QPoint(g.x() + g.width() / 2, g.y() + g.height());
        break;
    case alLeft:
        probe = QPoint(g.x() - 1, g.y() + g.height() / 2);
        break;
    case alRight:
        probe = QPoint(g.x() + g.width(), g.y() + g.height() / 2);
        break;
    case alNone:
        return nullptr;
    }
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Windows are skipped because their geometry is not relative to this parent. Hidden and
        // disabled controls cannot be neighbours either.
        if (!w || w == this || w->isWindow() || w->isHidden() || !w->isEnabled())
            continue;
        QRect r = w->geometry();
        // An empty control counts as one pixel, on the side facing the splitter.
        if (r.width() == 0)
            r = FAlign == alRight ? QRect(r.x() - 1, r.y(), 1, r.height())
                                  : QRect(r.x(), r.y(), 1, r.height());
        if (r.height() == 0)
            r = FAlign == alBottom ? QRect(r.x(), r.y() - 1, r.width(), 1)
                                   : QRect(r.x(), r.y(), r.width(), 1);
        // Where siblings overlap at the probe, the first in the parent's child order wins.
        if (r.contains(probe))
            return w;
    }
    return nullptr;
}

// A result of 0 can mean either that no neighbour was found or that the neighbour is closed to
// nothing.
int TQHAdvCustomSplitter::NeighbourSize() const
{
    const QWidget *n = Neighbour();
    if (!n)
        return 0;
    return IsHorizontal() ? n->width() : n->height();
}

// Makes a neighbour of zero size findable again. With alLeft and the splitter at x = 200, an empty
// control also at x = 200 counts as pixel 200, while the probe looks at 199; moved to 199 it is
// hit. Kept apart from Neighbour(), which only searches and moves nothing.
void TQHAdvCustomSplitter::CorrectCollapsedNeighbour()
{
    const QWidget *parent = parentWidget();
    if (!parent || FAlign == alNone || Neighbour())
        return;
    const QRect g = geometry();
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w == this || w->isWindow() || w->isHidden() || !w->isEnabled())
            continue;
        const QRect r = w->geometry();
        // A neighbour closed to nothing that lies on the splitter's near edge
        // moves one pixel out, where the search looks for it.
        if (FAlign == alLeft && r.width() == 0 && r.x() == g.x())
            w->move(r.x() - 1, r.y());
        else if (FAlign == alRight && r.width() == 0 && r.x() == g.x() + g.width())
            w->move(r.x() + 1, r.y());
        else if (FAlign == alTop && r.height() == 0 && r.y() == g.y())
            w->move(r.x(), r.y() - 1);
        else if (FAlign == alBottom && r.height() == 0 && r.y() == g.y() + g.height())
            w->move(r.x(), r.y() + 1);
        else
            continue;
        // The move alone proves nothing, as the control may lie beside the probe in the other
        // direction; the search then goes on with the next sibling.
        if (Neighbour())
            return;
    }
}

// The largest size that still leaves FMinSize pixels free on the splitter's far side. With alLeft,
// a parent 500 wide, the neighbour at x = 0, a bar of 3 and a minimum of 30, that is 500 - 0 - 3 -
// 30 = 467. The parent is used unchecked, so the argument must be a sibling of the splitter.
int TQHAdvCustomSplitter::MaxNeighbourSize(const QWidget *Neighbour) const
{
    const QWidget *parent = parentWidget();
    const QRect n = Neighbour->geometry();
    int room = 0;
    switch (FAlign) {
    case alLeft:
        room = parent->width() - n.x() - width();
        break;
    case alRight:
        // The right edge of a right-hand neighbour stays put, so its room reaches from the
        // parent's left edge to that edge.
        room = n.x() + n.width() - width();
        break;
    case alTop:
        room = parent->height() - n.y() - height();
        break;
    case alBottom:
        room = n.y() + n.height() - height();
        break;
    case alNone:
        break;
    }
    return std::max(0, room - FMinSize);
}

// Applies a size without asking CanResize or checking the drag limits; callers do that first. Only
// negative values are raised to 0.
void TQHAdvCustomSplitter::PlaceNeighbour(QWidget *Neighbour, int Value)
{
    Value = std::max(0, Value);
    if (IsInParentLayout(Neighbour)) {
        // Fixing the size sets both minimum and maximum, so the layout can neither stretch nor
        // shrink the neighbour away from the chosen value.
        if (IsHorizontal())
            Neighbour->setFixedWidth(Value);
        else
            Neighbour->setFixedHeight(Value);
        ActivateParentLayout(Neighbour);
    } else {
        // Without a layout the splitter keeps to the neighbour's edge itself.
        QRect g = Neighbour->geometry();
        switch (FAlign) {
        case alLeft:
            g.setWidth(Value);
            Neighbour->setGeometry(g);
            move(g.x() + Value, y());
            break;
        case alTop:
            g.setHeight(Value);
            Neighbour->setGeometry(g);
            move(x(), g.y() + Value);
            break;
        case alRight:
            // The far edge must not move, so the left edge is recomputed: a neighbour at x = 300,
            // 200 wide, set to 150 starts at 350, and a bar of 3 goes to 347.
            g = QRect(g.x() + g.width() - Value, g.y(), Value, g.height());
            Neighbour->setGeometry(g);
            move(g.x() - width(), y());
            break;
        case alBottom:
            g = QRect(g.x(), g.y() + g.height() - Value, g.width(), Value);
            Neighbour->setGeometry(g);
            move(x(), g.y() - height());
            break;
        case alNone:
            break;
        }
    }
    Neighbour->update();
}

// Neither FMinSize nor the available room is applied here; a caller that needs those limits must
// cut the value itself. On false nothing has been resized.
bool TQHAdvCustomSplitter::SetNeighbourSize(int Value)
{
    QWidget *n = Neighbour();
    if (!n || !CanResize(Value))
        return false;
    PlaceNeighbour(n, Value);
    return true;
}

// --- mouse -------------------------------------------------------------------------------------

void TQHAdvCustomSplitter::enterEvent(QEnterEvent *Event)
{
    FHot = true;
    update();
    QWidget::enterEvent(Event);
}

void TQHAdvCustomSplitter::leaveEvent(QEvent *Event)
{
    FHot = false;
    update();
    QWidget::leaveEvent(Event);
}

void TQHAdvCustomSplitter::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(Event);
        return;
    }
    // Has to run before the search below, or a neighbour closed to 0 could not be dragged open
    // again.
    CorrectCollapsedNeighbour();
    // Held in a QPointer, which becomes null if the control is destroyed during the drag; the move
    // and release handlers test for that.
    FDragNeighbour = Neighbour();
    if (FDragNeighbour) {
        // Global coordinates, because the splitter itself moves during the drag and positions
        // relative to it would shift along.
        FDragStart = Event->globalPosition().toPoint();
        FDragStartSize = IsHorizontal() ? FDragNeighbour->width() : FDragNeighbour->height();
        // Worked out once, so the limit holds for the whole drag even if the parent changes size
        // meanwhile.
        FDragMaxSize = MaxNeighbourSize(FDragNeighbour);
    }
    Event->accept();
}

void TQHAdvCustomSplitter::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FDragNeighbour || !(Event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(Event);
        return;
    }
    // The distance is taken from the press rather than from the last move, so a size that was
    // limited or refused leaves no error in later ones.
    const QPoint delta = Event->globalPosition().toPoint() - FDragStart;
    int size = FDragStartSize;
    switch (FAlign) {
    case alLeft:
        size += delta.x();
        break;
    case alRight:
        // A right or bottom neighbour grows as the pointer moves towards smaller coordinates: from
        // 200, a move of -20 gives 220.
        size -= delta.x();
        break;
    case alTop:
        size += delta.y();
        break;
    case alBottom:
        size -= delta.y();
        break;
    case alNone:
        break;
    }
    // The upper limit comes first, so the minimum wins when the two conflict. With FMinSize 30 and
    // AutoSnap on, 14 becomes 0 and 15 to 29 become 30; without AutoSnap all of these become 30.
    size = std::min(size, FDragMaxSize);
    if (size < FMinSize)
        size = FAutoSnap && size < FMinSize / 2 ? 0 : FMinSize;
    const int current = IsHorizontal() ? FDragNeighbour->width() : FDragNeighbour->height();
    // An unchanged size stops here, so mouse moves along the bar or beyond a limit neither ask
    // CanResize nor lay out again.
    if (size != current && CanResize(size))
        PlaceNeighbour(FDragNeighbour, size);
}

void TQHAdvCustomSplitter::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(Event);
        return;
    }
    // Compared before FDragNeighbour is cleared. A drag that ends at its starting size does not
    // count as a move.
    bool resized = false;
    if (FDragNeighbour)
        resized = (IsHorizontal() ? FDragNeighbour->width() : FDragNeighbour->height()) != FDragStartSize;
    FDragNeighbour = nullptr;
    // Recorded after a plain click too, so from then on there is a size to save.
    FSplitterSize = NeighbourSize();
    if (resized)
        emit OnMoved();
    // Independent of the drag: a release over the bar raises OnClick after OnMoved. Qt also sends
    // a release after a double click, so that raises it again.
    if (rect().contains(Event->position().toPoint()))
        emit OnClick();
}

void TQHAdvCustomSplitter::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(Event);
        return;
    }
    emit OnDblClick();
    // No drag, click or restore has recorded a size yet, so the current one is taken as the size
    // to return to.
    if (FSplitterSize < 0)
        FSplitterSize = NeighbourSize();
    if (FDblClickAction == dbaOpenClose) {
        // Closed means one pixel above the minimum, not 0, and being exactly that size is the only
        // mark of the closed state. With FMinSize 30, a neighbour of 200 goes to 31 and
        // FPreviousSize becomes 200; the next double click finds 31 and restores 200. A neighbour
        // dragged to 31 counts as closed as well.
        const int closed = FMinSize + 1;
        if (FSplitterSize == closed) {
            // Reopen; a size restored closed has no former size, so the default serves.
            const int reopen = FPreviousSize >= 0 ? FPreviousSize : FDefaultSize;
            if (reopen > 0 && SetNeighbourSize(reopen))
                FSplitterSize = reopen;
        } else if (SetNeighbourSize(closed)) {
            // Must be saved before the next line overwrites it, and only once the close was
            // accepted, so a refusal leaves both sizes as they were.
            FPreviousSize = FSplitterSize;
            FSplitterSize = closed;
        }
    } else {
        // Without a default size there is no action, and OnMoved is not raised.
        if (FDefaultSize <= 0)
            return;
        if (SetNeighbourSize(FDefaultSize))
            FSplitterSize = FDefaultSize;
    }
    emit OnMoved();
    if (QWidget *n = Neighbour())
        n->update();
    if (parentWidget())
        parentWidget()->update();
}

// --- persistence -----------------------------------------------------------------------------

QString TQHAdvCustomSplitter::PersistFileName() const
{
    return FPersist.Location == plInifile ? FPersist.Key : QString();
}

QString TQHAdvCustomSplitter::PersistSection() const
{
    return FPersist.Section.isEmpty() ? objectName() : FPersist.Section;
}

void TQHAdvCustomSplitter::Loaded()
{
    // Set ahead of every early return, so an explicit call before the first show replaces the
    // automatic one even if it restored nothing.
    FLoadedDone = true;
    // The object name is the key of the stored value, so a nameless splitter cannot be restored.
    if (!FPersist.Enable || objectName().isEmpty())
        return;
    int size = -1;
    if (FPersist.Ini) {
        // The default of -1 stands for a missing entry and is dropped by the negative test below.
        size = FPersist.Ini->ReadInteger(PersistSection(), PersistIdent(), -1);
    } else {
        if (PersistFileName().isEmpty())
            return;
        try {
            const TMemIniFile ini(PersistFileName(), TTextEncoding::Utf8);
            size = ini.ReadInteger(PersistSection(), PersistIdent(), -1);
        } catch (const EFileError &) {
            return; // an unreadable file leaves the design size
        }
    }
    // A hand-edited file: a negative size is ignored and one beyond the room the
    // window offers is cut to it, so the neighbour and the splitter stay in reach.
    if (size < 0)
        return;
    // A stored 900 where there is room for 467 becomes 467. The minimum is not enforced, so a
    // neighbour saved at 0 comes back closed.
    if (const QWidget *n = Neighbour())
        size = qMin(size, qMax(0, MaxNeighbourSize(n)));
    if (SetNeighbourSize(size))
        FSplitterSize = size;
}

void TQHAdvCustomSplitter::SavePersistedSize() const
{
    // While FSplitterSize is -1 nothing was recorded, and an entry from an earlier run is left
    // alone.
    if (!FPersist.Enable || objectName().isEmpty() || FSplitterSize == -1)
        return;
    if (FPersist.Ini) {
        FPersist.Ini->WriteInteger(PersistSection(), PersistIdent(), FSplitterSize);
        return;
    }
    if (PersistFileName().isEmpty())
        return;
    // This also runs from the destructor, where an exception getting out would end the program.
    try {
        TMemIniFile ini(PersistFileName(), TTextEncoding::Utf8);
        ini.WriteInteger(PersistSection(), PersistIdent(), FSplitterSize);
        ini.UpdateFile();
    } catch (const EFileError &) {
        // Nothing to report to while the window goes away; the old file stays intact.
    }
}

void TQHAdvCustomSplitter::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // The restore waits for the first show because it needs the object name, the Persist settings
    // and the neighbour's geometry, none of which exist in the constructor.
    if (!FLoadedDone)
        Loaded();
}

// --- painting ----------------------------------------------------------------------------------

bool TQHAdvCustomSplitter::BandsAreColumns() const
{
    switch (FAppearance->DirectionType()) {
    case dtFixed:
        return FAppearance->Direction() == gdHorizontal;
    case dtAuto:
        return IsHorizontal();
    case dtAutoInvers:
        return FAlign == alTop || FAlign == alBottom;
    }
    return false;
}

bool TQHAdvCustomSplitter::GripIsVertical() const
{
    // Without an alignment the longer side decides, and a square counts as vertical.
    if (FAlign == alNone)
        return height() >= width();
    return IsHorizontal();
}

QPoint TQHAdvCustomSplitter::GripOrigin() const
{
    const int length = GripIsVertical() ? height() : width();
    // Nine 2-pixel dots at a pitch of 4 span 8 * 4 + 2 = 34 pixels. A bar 100 high starts them at
    // (100 - 34) / 2 + 1 = 34. On a bar much shorter than the grip the result is negative and both
    // ends are cut off.
    const int along = (length - 34) / 2 + 1;
    if (GripIsVertical())
        return QPoint(width() / 2 - 1, along);
    return QPoint(along, height() / 2 - 1);
}

void TQHAdvCustomSplitter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PrepareCanvas(p);
    DrawFace(p);
    // A glyph takes the place of the grip, whatever the grip style.
    if (!FGlyph.isNull()) {
        const QPoint pos((width() - FGlyph.width()) / 2 + 1, (height() - FGlyph.height()) / 2 + 1);
        DrawImageTransparent(p, pos, FGlyph);
    } else {
        DrawGrip(p);
    }
    // Drawn last so that neither the face nor a large glyph covers the border.
    const TColor border = FHot ? FAppearance->BorderColorHot() : FAppearance->BorderColor();
    if (border != clNone)
        FrameRect(p, rect(), border);
}

// Example: a bar 3 wide, 64 steps, channels from 255 to 192. Then h = 2 / 64 = 0.03125 and each
// band is 1 pixel thick; bands 0 to 16 land on column 0, 17 to 47 on column 1 and 48 to 63 on
// column 2. The last band on each column wins, giving 239, 209 and 193.
void TQHAdvCustomSplitter::DrawFace(QPainter &P)
{
    const TColor from = FHot ? FAppearance->ColorHot() : FAppearance->Color();
    const TColor to = FHot ? FAppearance->ColorHotTo() : FAppearance->ColorTo();
    const TRgbChannels a = GetRgbChannels(ColorToRGB(from));
    const TRgbChannels b = GetRgbChannels(ColorToRGB(to));
    // At least one step, since the count is a divisor below.
    const int steps = std::max(1, FAppearance->Steps());
    const bool columns = BandsAreColumns();
    const int l = 0, t = 0, r = width(), bottom = height();
    const double h = static_cast<double>(columns ? r - 1 - l : bottom - 1 - t) / steps;
    // One pixel more than the rounded band size, so bands overlap where rounding shifts their
    // offsets.
    const int thickness = RoundHalfEven(h) + 1;
    auto channel = [steps](int c1, int c2, int n) {
        return c1 + RoundHalfEven(double(n) * (c2 - c1) / steps);
    };
    // Later bands overlap earlier ones. The colour each pixel line ends up with
    // is worked out first, so that every run of equal lines is one fill: thin
    // columns filled one by one cost a span per row each.
    const int extent = columns ? r - l : bottom - t;
    // clNone marks a line that no band has reached; the fill loop passes over such lines.
    std::vector<TColor> lines(static_cast<std::size_t>(std::max(0, extent)), clNone);
    for (int n = 0; n < steps; ++n) {
        const TColor color = RgbToColor(channel(a.R, b.R, n), channel(a.G, b.G, n), channel(a.B, b.B, n));
        const int offset = static_cast<std::int16_t>(RoundHalfEven(n * h));
        // Clipped to the face at both ends, which keeps the index inside the vector.
        for (int i = std::max(0, offset); i < std::min(extent, offset + thickness); ++i)
            lines[static_cast<std::size_t>(i)] = color;
    }
    for (int i = 0; i < extent;) {
        const TColor color = lines[static_cast<std::size_t>(i)];
        int end = i + 1;
        while (end < extent && lines[static_cast<std::size_t>(end)] == color)
            ++end;
        if (color != clNone) {
            if (columns)
                FillRect(P, RectLTRB(l + i, t, l + end, bottom), color);
            else
                FillRect(P, RectLTRB(l, t + i, r, t + end), color);
        }
        i = end;
    }
}

void TQHAdvCustomSplitter::DrawGrip(QPainter &P)
{
    const bool vertical = GripIsVertical();
    const QPoint origin = GripOrigin();
    // Position of the k-th dot, and a rectangle along / across the grip.
    auto dot = [&](int k) { return vertical ? origin + QPoint(0, 4 * k) : origin + QPoint(4 * k, 0); };
    auto line = [&](int across) {
        return vertical ? QRect(across, origin.y(), 1, 36) : QRect(origin.x(), across, 36, 1);
    };
    const int middle = vertical ? width() / 2 : height() / 2;
    switch (FGripStyle) {
    case sgDots:
        // The order of the three passes makes the relief: black, shifted up and left by one,
        // covers one white pixel of each dot, and that shared pixel then takes ColorTo.
        for (int k = 0; k < 9; ++k)
            FillRect(P, QRect(dot(k), QSize(2, 2)), clWhite);
        for (int k = 0; k < 9; ++k)
            FillRect(P, QRect(dot(k) - QPoint(1, 1), QSize(2, 2)), clBlack);
        for (int k = 0; k < 9; ++k)
            FillRect(P, QRect(dot(k), QSize(1, 1)), FAppearance->ColorTo());
        break;
    case sgSingleLine:
        FillRect(P, line(middle - 1), clWhite);
        FillRect(P, line(middle), clBtnShadow);
        break;
    case sgDoubleLine:
        // The two lines leave one pixel between them: on a bar 3 wide they take columns 0 and 2. A
        // pen of clNone draws nothing.
        if (FAppearance->GripPenColor() != clNone) {
            FillRect(P, line(middle - 1), FAppearance->GripPenColor());
            FillRect(P, line(middle + 1), FAppearance->GripPenColor());
        }
        break;
    case sgFlatDots: {
        const TColor pen = FAppearance->GripPenColor();
        const TColor brush = FAppearance->GripBrushColor();
        for (int k = 0; k < 9; ++k) {
            const QRect box(dot(k), QSize(2, 2));
            // Without a pen the brush fills the whole 2 by 2 box; with both set to clNone the dot
            // is left out.
            if (pen != clNone)
                DrawRectangle(P, box, pen, brush);
            else if (brush != clNone)
                FillRect(P, box, brush);
        }
        break;
    }
    case sgNone:
        break;
    }
}
