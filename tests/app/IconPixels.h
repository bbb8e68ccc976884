#pragma once

// How much of an icon's picture is drawn, for the tests of the window's images.

#include <QImage>

/// The number of pixels that are not fully transparent.
inline int OpaquePixels(const QImage &Image)
{
    int Count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            Count += qAlpha(Image.pixel(x, y)) > 0;
    return Count;
}
