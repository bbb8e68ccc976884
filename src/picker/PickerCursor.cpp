#include "picker/PickerCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The eyedropper in the 32 x 32 grid: a bulb at the upper right, a collar, the glass tube
// and a narrow tip that ends on the hot spot.
QPainterPath EyedropperOutline()
{
    QPainterPath Bulb;
    Bulb.addEllipse(QRectF(20.5, 2.5, 9, 9));

    QPainterPath Collar;
    Collar.moveTo(16, 10);
    Collar.lineTo(22, 16);
    Collar.lineTo(24, 14);
    Collar.lineTo(18, 8);
    Collar.closeSubpath();

    QPainterPath Tube;
    Tube.moveTo(18, 12);
    Tube.lineTo(11, 19);
    Tube.lineTo(9.5, 22.5);
    Tube.lineTo(13, 21);
    Tube.lineTo(20, 14);
    Tube.closeSubpath();

    return Bulb.united(Collar).united(Tube).simplified();
}

} // namespace

QImage PickerCursorImage(qreal Ratio)
{
    const int Side = qRound(PickerCursorSize * Ratio);
    QImage Image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    Image.setDevicePixelRatio(Ratio);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setPen(QPen(Qt::black, 1));
    P.setBrush(Qt::white);
    P.drawPath(EyedropperOutline());
    // The tip itself, in the outline colour, so the picked pixel is where the drawing ends.
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::black);
    P.drawRect(QRect(PickerCursorHotSpot, QSize(2, 1)).translated(0, 0));
    P.drawRect(QRect(PickerCursorHotSpot + QPoint(0, -1), QSize(1, 1)));
    P.end();
    return Image;
}

QCursor PickerCursor()
{
    return QCursor(QPixmap::fromImage(PickerCursorImage()), PickerCursorHotSpot.x(), PickerCursorHotSpot.y());
}
