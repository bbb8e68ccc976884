/*
 * Paints and drives a row of colour swatches as a single widget, without a child widget per
 * swatch. CellWidth and SwatchRect derive the geometry from the widget's width at each call, and
 * painting, hit testing and tool tips share it. Mouse and keys move two indexes, FCurrent for the
 * swatch with the focus frame and FPressed for the one held down, and a completed press ends in
 * Choose, which emits ColorChosen. SetSwatches replaces colours and captions together and keeps
 * both indexes inside the new row. Changes are reported to assistive technology by child number.
 */
#include "controls/SwatchStrip.h"

#include "colors/QtColor.h"
#include "controls/AccessibleControls.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int CaptionGap = 2;
// Narrower than its caption when a row must fit: the caption then shrinks.
constexpr int MinimumCellWidth = 36;

// The swatches have no QObject of their own, so the strip is the sender and Child, a zero-based
// index, tells which swatch is meant.
void SendAccessibleEvent(QObject *Strip, QAccessible::Event Type, int Child)
{
    QAccessibleEvent event(Strip, Type);
    event.setChild(Child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TSwatchStrip::TSwatchStrip(QWidget *Parent) : QWidget(Parent)
{
    InstallAccessibleControls();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The title is part of each swatch's accessible name but is not painted, so a change sends name
// events and needs no repaint.
void TSwatchStrip::SetTitle(const QString &Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    if (QAccessible::isActive())
        for (int i = 0; i < Count(); ++i)
            SendAccessibleEvent(this, QAccessible::NameChanged, i);
}

void TSwatchStrip::SetSwatches(const QList<TColor> &Colors, const QStringList &Captions)
{
    const int oldCount = Count();
    const int newCount = int(Colors.size());
    const bool accessible = QAccessible::isActive();
    // The old names are kept before the lists change, since the NameChanged events below go only
    // to swatches whose name differs. Swatches that vanish are announced here too, while their
    // data still exists.
    QStringList oldNames;
    if (accessible) {
        for (int i = 0; i < oldCount; ++i)
            oldNames << SwatchName(i);
        for (int i = newCount; i < oldCount; ++i)
            SendAccessibleEvent(this, QAccessible::ObjectDestroyed, i);
    }
    // From here Count() is the new count, so FCaptions must be resized with it: CaptionAt and
    // paintEvent index it by the same numbers. Captions.value(i) gives an empty string where the
    // caption list is shorter.
    FColors = Colors;
    FCaptions.resize(std::size_t(newCount));
    for (int i = 0; i < newCount; ++i)
        FCaptions[std::size_t(i)].Set(Captions.value(i), font());
    // With no swatches left this gives -1, the same value as in a strip that never had a current
    // one.
    if (FCurrent >= newCount)
        FCurrent = newCount - 1;
    if (FPressed >= newCount)
        SetPressed(-1, false);
    // The size follows the number of swatches only, never their captions: a
    // change of colours repaints the strip and lays nothing out again.
    if (newCount != oldCount) {
        updateGeometry();
        update();
    } else if (newCount > 0) {
        update(SwatchRect(0).united(SwatchRect(newCount - 1)));
    }
    if (accessible) {
        for (int i = 0; i < std::min(oldCount, newCount); ++i)
            if (SwatchName(i) != oldNames[i])
                SendAccessibleEvent(this, QAccessible::NameChanged, i);
        for (int i = oldCount; i < newCount; ++i)
            SendAccessibleEvent(this, QAccessible::ObjectCreated, i);
    }
}

QString TSwatchStrip::CaptionAt(int Index) const
{
    return Index >= 0 && Index < Count() ? FCaptions[std::size_t(Index)].Text() : QString();
}

QString TSwatchStrip::SwatchName(int Index) const
{
    if (Index < 0 || Index >= Count())
        return QString();
    if (FTitle.isEmpty())
        return CaptionAt(Index);
    return QStringLiteral("%1 %2: %3").arg(FTitle).arg(Index + 1).arg(CaptionAt(Index));
}

int TSwatchStrip::PreferredCellWidth() const
{
    // Wide enough for any HTML text, so that captions of changing colours keep
    // the strip's size.
    if (FPreferredCellWidth < 0)
        FPreferredCellWidth =
            std::max(SwatchSize.width(), fontMetrics().horizontalAdvance(QStringLiteral("#WWWWWW")) + 4);
    return FPreferredCellWidth;
}

// Shares out the width left after the gaps: 10 swatches in 398 pixels give (398 - 18) / 10 = 38.
// The clamp needs a lower bound not above the upper one, which holds because the preferred width
// is at least the 56 of SwatchSize. In a strip narrower than its minimum size the last cells run
// past the edge.
int TSwatchStrip::CellWidth() const
{
    const int count = Count();
    if (count == 0)
        return 0;
    const int fit = (width() - Spacing * (count - 1)) / count;
    return std::clamp(fit, MinimumCellWidth, PreferredCellWidth());
}

// Cells are counted from the reading side. With a cell of 60 and a width of 400, swatch 1 starts
// at 62, or at 400 - 62 - 60 = 278 from right to left.
QRect TSwatchStrip::SwatchRect(int Index) const
{
    if (Index < 0 || Index >= Count())
        return QRect();
    const int cell = CellWidth();
    const int x = Index * (cell + Spacing);
    return {isRightToLeft() ? width() - x - cell : x, 0, cell, height()};
}

int TSwatchStrip::SwatchAt(const QPoint &Point) const
{
    for (int i = 0; i < Count(); ++i)
        if (SwatchRect(i).contains(Point))
            return i;
    return -1;
}

QSize TSwatchStrip::sizeHint() const
{
    const int count = Count();
    const int width = count == 0 ? 0 : count * PreferredCellWidth() + (count - 1) * Spacing;
    return {width, SwatchSize.height() + CaptionGap + fontMetrics().height()};
}

QSize TSwatchStrip::minimumSizeHint() const
{
    const int count = Count();
    const int width = count == 0 ? 0 : count * MinimumCellWidth + (count - 1) * Spacing;
    return {width, sizeHint().height()};
}

// Out-of-range values are clamped, so an arrow key that would leave the row changes nothing, and
// an empty strip gives -1. Both the old and the new swatch are repainted because the focus frame
// moves between them.
void TSwatchStrip::SetCurrentIndex(int Index)
{
    const int index = Count() == 0 ? -1 : std::clamp(Index, 0, Count() - 1);
    if (index == FCurrent)
        return;
    UpdateSwatch(FCurrent);
    FCurrent = index;
    UpdateSwatch(FCurrent);
    NotifyFocus();
}

// The current index moves first, so a slot on ColorChosen already sees the chosen swatch as
// current.
void TSwatchStrip::Choose(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    SetCurrentIndex(Index);
    emit ColorChosen(FColors[Index]);
}

// FPressed remembers where the press began and FPressedInside whether the pointer is still on it,
// so a press dragged off can show pressed again on return. The flag is false whenever there is no
// press.
void TSwatchStrip::SetPressed(int Index, bool Inside)
{
    if (Index == FPressed && Inside == FPressedInside)
        return;
    UpdateSwatch(FPressed);
    FPressed = Index;
    FPressedInside = Index >= 0 && Inside;
    UpdateSwatch(FPressed);
}

void TSwatchStrip::UpdateSwatch(int Index)
{
    if (Index >= 0 && Index < Count())
        update(SwatchRect(Index));
}

void TSwatchStrip::NotifyFocus()
{
    if (QAccessible::isActive() && hasFocus() && FCurrent >= 0)
        SendAccessibleEvent(this, QAccessible::Focus, FCurrent);
}

bool TSwatchStrip::event(QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(Event);
        const int index = SwatchAt(help->pos());
        if (index >= 0 && !CaptionAt(index).isEmpty()) {
            QToolTip::showText(help->globalPos(), CaptionAt(index), this, SwatchRect(index));
        } else {
            QToolTip::hideText();
            Event->ignore();
        }
        return true;
    }
    return QWidget::event(Event);
}

void TSwatchStrip::paintEvent(QPaintEvent *Event)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QColor frame = palette().color(QPalette::Mid);
    const QColor pressedFrame = palette().color(QPalette::Highlight);
    // In a narrow cell the swatch shrinks with it; in a wide one it stays 56 and is centred, so a
    // cell of 70 leaves 7 on each side.
    const int swatchWidth = std::min(SwatchSize.width(), CellWidth());
    const int captionTop = SwatchSize.height() + CaptionGap;
    for (int i = 0; i < Count(); ++i) {
        const QRect cell = SwatchRect(i);
        if (!Event->rect().intersects(cell))
            continue;
        const QRect swatch(cell.left() + (cell.width() - swatchWidth) / 2, 0, swatchWidth,
                           SwatchSize.height());
        // The frame as a fill under the colour: a pen's outline costs more.
        painter.fillRect(swatch, i == PressedIndex() ? pressedFrame : frame);
        painter.fillRect(swatch.adjusted(1, 1, -1, -1), ToQColor(FColors[i]));
        FCaptions[std::size_t(i)].Draw(painter,
                                       QRectF(cell.left(), captionTop, cell.width(), height() - captionTop));
        if (i == FCurrent && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = swatch.adjusted(-2, -2, 2, 2) & rect();
            painter.save();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
            painter.restore();
        }
    }
}

void TSwatchStrip::mousePressEvent(QMouseEvent *Event)
{
    const int index = SwatchAt(Event->position().toPoint());
    if (Event->button() != Qt::LeftButton || index < 0) {
        QWidget::mousePressEvent(Event);
        return;
    }
    SetCurrentIndex(index);
    SetPressed(index, true);
    Event->accept();
}

// Mouse tracking is on, so this runs without a button too; only a drag with the left button held
// may change how the pressed swatch looks.
void TSwatchStrip::mouseMoveEvent(QMouseEvent *Event)
{
    const int index = SwatchAt(Event->position().toPoint());
    if (index >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (FPressed >= 0 && (Event->buttons() & Qt::LeftButton))
        SetPressed(FPressed, index == FPressed);
    QWidget::mouseMoveEvent(Event);
}

void TSwatchStrip::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton || FPressed < 0) {
        QWidget::mouseReleaseEvent(Event);
        return;
    }
    // The press is cleared before Choose, so that slots run with no swatch shown pressed.
    // Releasing on another swatch or outside chooses nothing.
    const int pressed = FPressed;
    SetPressed(-1, false);
    if (SwatchAt(Event->position().toPoint()) == pressed)
        Choose(pressed);
    Event->accept();
}

void TSwatchStrip::keyPressEvent(QKeyEvent *Event)
{
    if (Event->matches(QKeySequence::Copy)) {
        if (FCurrent >= 0)
            emit CopyRequested(FColors[FCurrent]);
        Event->accept();
        return;
    }
    // In a right-to-left strip the next index lies to the left, so the arrows swap their
    // direction.
    const int forward = isRightToLeft() ? -1 : 1;
    switch (Event->key()) {
    case Qt::Key_Left:
        SetCurrentIndex(std::max(0, FCurrent) - forward);
        break;
    case Qt::Key_Right:
        SetCurrentIndex(FCurrent + forward);
        break;
    case Qt::Key_Home:
        SetCurrentIndex(0);
        break;
    case Qt::Key_End:
        SetCurrentIndex(Count() - 1);
        break;
    case Qt::Key_Space:
        // Space only presses here and keyReleaseEvent chooses; a held key's repeats are ignored in
        // both, so one stroke chooses once.
        if (!Event->isAutoRepeat() && FCurrent >= 0)
            SetPressed(FCurrent, true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!Event->isAutoRepeat())
            Choose(FCurrent);
        break;
    default:
        QWidget::keyPressEvent(Event);
        return;
    }
    Event->accept();
}

void TSwatchStrip::keyReleaseEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat() && FPressed >= 0) {
        const int pressed = FPressed;
        SetPressed(-1, false);
        Choose(pressed);
        Event->accept();
        return;
    }
    QWidget::keyReleaseEvent(Event);
}

void TSwatchStrip::focusInEvent(QFocusEvent *Event)
{
    if (FCurrent < 0 && Count() > 0)
        FCurrent = 0;
    UpdateSwatch(FCurrent);
    QWidget::focusInEvent(Event);
    // After the widget's own focus event, which Qt sends once this returns, so
    // that a screen reader ends on the swatch.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &TSwatchStrip::NotifyFocus, Qt::QueuedConnection);
}

void TSwatchStrip::focusOutEvent(QFocusEvent *Event)
{
    // Without this a Space released in another widget would leave the swatch shown pressed.
    SetPressed(-1, false);
    UpdateSwatch(FCurrent);
    QWidget::focusOutEvent(Event);
}

void TSwatchStrip::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::FontChange) {
        FPreferredCellWidth = -1;
        for (TGlyphCaption &caption : FCaptions)
            caption.Set(caption.Text(), font());
        updateGeometry();
    }
    QWidget::changeEvent(Event);
}
