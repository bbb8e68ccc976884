/*
 * Paints a colour swatch at device resolution and frames it with a translucent line.
 */
#include "app/SwatchIcon.h"

#include "colors/QtColor.h"

#include <QPainter>
#include <QPixmap>

QIcon SwatchIcon(TColor Color, QSize Size, qreal DevicePixelRatio)
{
    QPixmap pixmap(Size * DevicePixelRatio);
    pixmap.setDevicePixelRatio(DevicePixelRatio);
    pixmap.fill(ToQColor(Color));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 0, 90));
    // The half-unit inset keeps the one-unit pen inside the edges.
    painter.drawRect(QRectF(0.5, 0.5, Size.width() - 1, Size.height() - 1));
    return QIcon(pixmap);
}
