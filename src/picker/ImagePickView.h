#pragma once

// An image shown for picking its own pixels: zoomed (up to 32 x) and panned with
// the wheel, the keys or a drag, a pixel grid from 8 x on, and the picker's
// magnifier beside the pixel under the cursor. A click or Enter takes the image's
// pixel there, whatever the zoom or the screen's scaling.

#include "color/Color.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <optional>

inline constexpr double ImagePickMaxZoom = 32;
/// From this zoom on, a grid separates the pixels.
inline constexpr double ImagePickGridZoom = 8;

class TImagePickView : public QWidget {
    Q_OBJECT

public:
    explicit TImagePickView(QWidget *Parent = nullptr);

    /// The image (its pixels are taken as they are: sRGB as ReadImageFile gives it); fits it.
    void SetImage(const QImage &Image);
    const QImage &Image() const { return FImage; }

    double Zoom() const { return FZoom; }
    /// Sets the zoom (clamped to the fit-or-1 .. 32 range) keeping the image point under
    /// Anchor (widget coordinates) in place.
    void SetZoom(double Zoom, QPointF Anchor);
    void SetZoom(double Zoom) { SetZoom(Zoom, QPointF(width() / 2.0, height() / 2.0)); }
    /// The whole image in view.
    void FitToView();

    /// The image pixel under a widget point; none outside the image.
    std::optional<QPoint> PixelAt(QPointF Point) const;
    /// The pixel Enter takes: the one under the cursor, or moved with the arrow keys.
    std::optional<QPoint> CurrentPixel() const { return FCurrent; }
    void SetCurrentPixel(QPoint Pixel);
    /// The widget rectangle an image pixel covers.
    QRectF PixelRect(QPoint Pixel) const;

    /// The colour of an image pixel.
    TColor PixelColor(QPoint Pixel) const;

signals:
    void ColorPicked(TColor Color);
    /// The pixel under the cursor (or the keyboard's) changed.
    void CurrentPixelChanged(QPoint Pixel, TColor Color);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    double MinZoom() const;
    void ClampOrigin();
    void Pick(QPoint Pixel);
    void ScrollToPixel(QPoint Pixel);
    void PaintMagnifierAt(QPainter &P, QPoint Pixel);

    QImage FImage;
    double FZoom = 1;
    // The image point at the widget's top left corner.
    QPointF FOrigin;
    std::optional<QPoint> FCurrent;
    bool FFitted = true;
    // A press with the left button picks unless it became a drag.
    std::optional<QPointF> FPressAt;
    QPointF FPressOrigin;
    bool FDragging = false;
};
