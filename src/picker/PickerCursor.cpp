#include "picker/PickerCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The eyedropper in the 32 x 32 grid: a bulb at the upper right, a collar, the glass tube
// and a narrow tip that ends on the hot spot.
QPainterPath EyedropperOutline()
{
    QPainterPath bulb;
    bulb.addEllipse(QRectF(20.5, 2.5, 9, 9));

    QPainterPath collar;
    collar.moveTo(16, 10);
    collar.lineTo(22, 16);
    collar.lineTo(24, 14);
    collar.lineTo(18, 8);
    collar.closeSubpath();

    QPainterPath tube;
    tube.moveTo(18, 12);
    tube.lineTo(11, 19);
    tube.lineTo(9.5, 22.5);
    tube.lineTo(13, 21);
    tube.lineTo(20, 14);
    tube.closeSubpath();

    return bulb.united(collar).united(tube).simplified();
}

} // namespace

QImage PickerCursorImage(qreal Ratio)
{
    const int side = qRound(PickerCursorSize * Ratio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(Ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(EyedropperOutline());
    // The tip itself, in the outline colour, so the picked pixel is where the drawing ends.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRect(PickerCursorHotSpot, QSize(2, 1)).translated(0, 0));
    p.drawRect(QRect(PickerCursorHotSpot + QPoint(0, -1), QSize(1, 1)));
    p.end();
    return image;
}

QCursor PickerCursor()
{
    return QCursor(QPixmap::fromImage(PickerCursorImage()), PickerCursorHotSpot.x(), PickerCursorHotSpot.y());
}
