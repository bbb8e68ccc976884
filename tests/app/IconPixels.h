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
    int Count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            Count += qAlpha(Image.pixel(x, y)) > 0;
    return Count;
}

/// The SVG file rendered straight at Size device pixels.
inline QImage RenderedDirectly(const QString &File, QSize Size)
{
    QSvgRenderer Renderer(File);
    QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Renderer.render(&Painter, QRectF(QPointF(0, 0), QSizeF(Size)));
    return Image;
}
