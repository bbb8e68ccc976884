#pragma once

// How much of an icon's picture is drawn, and the picture an SVG file gives
// without the icon, for the tests of the window's images.

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

/// The number of pixels that are not fully transparent.
inline int OpaquePixels(const QImage &Image)
{
    int count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            count += qAlpha(Image.pixel(x, y)) > 0;
    return count;
}

/// The SVG file rendered straight at Size device pixels.
inline QImage RenderedDirectly(const QString &File, QSize Size)
{
    QSvgRenderer renderer(File);
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(Size)));
    return image;
}
