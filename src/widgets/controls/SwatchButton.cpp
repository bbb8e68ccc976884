#include "controls/SwatchButton.h"

#include "colors/QtColor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int CaptionGap = 2;
constexpr int MinimumWidth = 36;
constexpr double MinimumCaptionPoints = 6;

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
    if (FCaption == Value)
        return;
    // The size does not follow the caption (see sizeHint), and the caption is not
    // the button's text, whose change would lay out its parent again: a new one
    // repaints the button alone.
    if (accessibleName().isEmpty() || accessibleName() == FCaption)
        setAccessibleName(Value);
    FCaption = Value;
    FCaptionWidth = -1;
    update();
}

QSize TSwatchButton::sizeHint() const
{
    // Wide enough for any HTML text, so that captions of changing colours keep
    // the button's size.
    const int captionWidth = fontMetrics().horizontalAdvance(QStringLiteral("#WWWWWW")) + 4;
    return {std::max(SwatchSize.width(), captionWidth),
            SwatchSize.height() + CaptionGap + fontMetrics().height()};
}

QSize TSwatchButton::minimumSizeHint() const
{
    // Narrower than its caption when a row must fit: the caption then shrinks.
    return {MinimumWidth, sizeHint().height()};
}

void TSwatchButton::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::FontChange)
        FCaptionWidth = -1;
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
    // Text is the dearest part of a swatch to paint: its width is measured once
    // per caption, and only a caption too wide even when shrunk is elided.
    if (FCaptionWidth < 0)
        FCaptionWidth = fontMetrics().horizontalAdvance(FCaption);
    QString shown = FCaption;
    if (FCaptionWidth > width() && font().pointSizeF() > 0) {
        QFont captionFont = font();
        const double points = captionFont.pointSizeF() * width() / FCaptionWidth;
        captionFont.setPointSizeF(std::max(MinimumCaptionPoints, points));
        painter.setFont(captionFont);
        if (points < MinimumCaptionPoints)
            shown = painter.fontMetrics().elidedText(FCaption, Qt::ElideRight, width());
    }
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, shown);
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
