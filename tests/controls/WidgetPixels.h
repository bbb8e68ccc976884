#pragma once

// Helpers shared by the widget tests: render a widget alone into an image,
// read a pixel as a TColor, blend a pixel over a face, and send the hover
// events QTest has no call for.

#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/Gradient.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

/// The widget and its children rendered over a magenta background.
inline QImage Render(QWidget &W, QWidget::RenderFlags Flags = QWidget::DrawChildren)
{
    QImage image(W.size(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    W.render(&image, QPoint(), QRegion(), Flags);
    return image;
}

inline TColor PixelAt(const QImage &Image, int X, int Y)
{
    return FromQColor(Image.pixelColor(X, Y));
}

/// The colour of step K of N from A to B, channel by channel, as the gradients step.
inline TColor StepColor(TColor A, TColor B, int K, int N)
{
    const TRgbChannels a = GetRgbChannels(A), b = GetRgbChannels(B);
    return RgbToColor(a.R + MulDiv(K, b.R - a.R, N), a.G + MulDiv(K, b.G - a.G, N),
                      a.B + MulDiv(K, b.B - a.B, N));
}

/// True when every channel of A and B differs by at most Tolerance.
inline bool Near(QRgb A, QRgb B, int Tolerance = 1)
{
    return qAbs(qRed(A) - qRed(B)) <= Tolerance && qAbs(qGreen(A) - qGreen(B)) <= Tolerance &&
           qAbs(qBlue(A) - qBlue(B)) <= Tolerance;
}

/// The pixel Over (with its alpha) drawn over the opaque colour Under.
inline QRgb BlendedOver(QRgb Over, QRgb Under)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Under);
    QImage top(1, 1, QImage::Format_ARGB32);
    top.fill(QColor::fromRgba(Over));
    QPainter(&image).drawImage(0, 0, top);
    return image.pixel(0, 0);
}

inline void SendEnter(QWidget &W)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), W.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&W, &enter);
}

inline void SendLeave(QWidget &W)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&W, &leave);
}
