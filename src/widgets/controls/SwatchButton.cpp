#include "controls/SwatchButton.h"

#include "colors/QtColor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int CaptionGap = 2;
constexpr int MinimumWidth = 36;

} // namespace

TSwatchButton::TSwatchButton(QWidget *Parent) : QAbstractButton(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TSwatchButton::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    update();
}

void TSwatchButton::SetCaption(const QString &Value)
{
    if (FCaption.Text() == Value)
        return;
    // The size does not follow the caption (see sizeHint), and the caption is not
    // the button's text, whose change would lay out its parent again: a new one
    // repaints the button alone.
    if (accessibleName().isEmpty() || accessibleName() == FCaption.Text())
        setAccessibleName(Value);
    FCaption.Set(Value, font());
    update();
}

QSize TSwatchButton::sizeHint() const
{
    // Wide enough for any HTML text, so that captions of changing colours keep
    // the button's size.
    if (FCaptionWidthHint < 0)
        FCaptionWidthHint = fontMetrics().horizontalAdvance(QStringLiteral("#WWWWWW")) + 4;
    return {std::max(SwatchSize.width(), FCaptionWidthHint),
            SwatchSize.height() + CaptionGap + fontMetrics().height()};
}

QSize TSwatchButton::minimumSizeHint() const
{
    // Narrower than its caption when a row must fit: the caption then shrinks.
    return {MinimumWidth, sizeHint().height()};
}

void TSwatchButton::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::FontChange) {
        FCaptionWidthHint = -1;
        FCaption.Set(FCaption.Text(), font());
    }
    QAbstractButton::changeEvent(Event);
}

void TSwatchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int swatchWidth = std::min(SwatchSize.width(), width());
    const QRect swatch((width() - swatchWidth) / 2, 0, swatchWidth, SwatchSize.height());
    painter.fillRect(swatch, ToQColor(FColor));
    painter.setPen(palette().color(isDown() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    const QRect caption(0, SwatchSize.height() + CaptionGap, width(),
                        height() - SwatchSize.height() - CaptionGap);
    painter.setPen(palette().color(QPalette::WindowText));
    // Text is the dearest part of a swatch to paint: the caption is laid out
    // once, when it is set.
    FCaption.Draw(painter, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = swatch.adjusted(-2, -2, 2, 2) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TSwatchButton::keyPressEvent(QKeyEvent *Event)
{
    if (Event->matches(QKeySequence::Copy)) {
        emit CopyRequested(FColor);
        Event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(Event);
}
