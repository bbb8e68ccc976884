/*
 * Takes a picture of each screen and translates between global device-independent points and
 * physical pixels of those pictures. GrabScreens builds the list of parts; after that, lookups go
 * from a point to a screen index, from there to a pixel in that screen's image, and finally to a
 * color. A screen that could not be read stays in the list with a null image, so it still counts
 * for the geometry but yields no pixels. A TGrabPixel holds an index into FParts and so belongs to
 * the grab it came from.
 */
#include "picker/ScreenGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace {

// Mouse positions at a ratio above 1 are fractions of a unit; a tiny bias keeps a position
// that lands exactly on a pixel's edge (1/3 at 1.5) on that pixel despite rounding.
int PhysicalCoordinate(qreal Offset, qreal Ratio)
{
    return static_cast<int>(std::floor(Offset * Ratio + 1e-6));
}

// The right and bottom edges are excluded, so a point on the border of two adjoining screens
// belongs to one of them. A screen 1920 wide at 0 holds 1919.5 but not 1920; QRect::right() would
// be 1919 and lose the last fraction.
bool Contains(const QRect &R, QPointF P)
{
    return P.x() >= R.left() && P.x() < R.left() + R.width() && P.y() >= R.top() &&
           P.y() < R.top() + R.height();
}

QImage ReadWholeScreen(QScreen &Screen)
{
    return Screen.grabWindow(0).toImage();
}

} // namespace

TScreenGrab::TScreenGrab(std::vector<TScreenPart> Parts) : FParts(std::move(Parts))
{
    // One common format without alpha, whatever the reader delivered. Null images are left alone,
    // as they mark unreadable screens.
    for (TScreenPart &part : FParts) {
        if (!part.Image.isNull() && part.Image.format() != QImage::Format_RGB32)
            part.Image.convertTo(QImage::Format_RGB32);
    }
}

TScreenGrab TScreenGrab::GrabScreens(const TScreenReader &Reader)
{
    std::vector<TScreenPart> parts;
    QStringList unreadable;
    for (QScreen *screen : QGuiApplication::screens()) {
        TScreenPart part;
        part.Name = screen->name();
        part.Geometry = screen->geometry();
        part.DevicePixelRatio = screen->devicePixelRatio();
        part.Image = Reader ? Reader(*screen) : ReadWholeScreen(*screen);
        // A platform that cannot read the screen answers with nothing or a 1 x 1 dummy.
        const QSize expected(PhysicalCoordinate(part.Geometry.width(), part.DevicePixelRatio),
                             PhysicalCoordinate(part.Geometry.height(), part.DevicePixelRatio));
        // A screen of 1920 x 1080 units at ratio 1.5 must deliver at least 2880 x 1620 pixels;
        // anything smaller in either direction is dropped as unreadable. A larger image is kept.
        if (part.Image.width() < expected.width() || part.Image.height() < expected.height()) {
            part.Image = QImage();
            unreadable << screen->name();
        }
        // Unreadable screens are added too, which keeps their area inside VirtualGeometry.
        parts.push_back(std::move(part));
    }
    TScreenGrab grab(std::move(parts));
    grab.FUnreadable = unreadable.join(QStringLiteral(", "));
    return grab;
}

QRect TScreenGrab::VirtualGeometry() const
{
    // Uniting with a null rectangle gives the other one, so the origin is not drawn in when no
    // screen lies there.
    QRect result;
    for (const TScreenPart &part : FParts)
        result |= part.Geometry;
    return result;
}

bool TScreenGrab::IsReadable() const
{
    for (const TScreenPart &part : FParts) {
        if (!part.Image.isNull())
            return true;
    }
    return false;
}

int TScreenGrab::ScreenAt(QPointF Global) const
{
    // Where geometries overlap, as with mirrored screens, the first in the list wins.
    for (std::size_t index = 0; index < FParts.size(); ++index) {
        if (Contains(FParts[index].Geometry, Global))
            return static_cast<int>(index);
    }
    return -1;
}

std::optional<TGrabPixel> TScreenGrab::PixelAt(QPointF Global) const
{
    const int screen = ScreenAt(Global);
    if (screen < 0)
        return std::nullopt;
    const TScreenPart &part = FParts[static_cast<std::size_t>(screen)];
    if (part.Image.isNull())
        return std::nullopt;
    // The screen's origin is taken off before scaling, because the ratio applies within one screen
    // only. On a screen at x 1920 with ratio 2, the point 1930.5 has offset 10.5 and gives pixel
    // 21.
    const QPointF offset = Global - QPointF(part.Geometry.topLeft());
    // A geometry rounded down from an odd physical size can reach one pixel past the image.
    const QPoint pixel(qMin(PhysicalCoordinate(offset.x(), part.DevicePixelRatio), part.Image.width() - 1),
                       qMin(PhysicalCoordinate(offset.y(), part.DevicePixelRatio), part.Image.height() - 1));
    return TGrabPixel{screen, pixel};
}

// The way back from PixelAt: pixel 21 at ratio 2 on a screen at x 1920 gives 1930.5. An index
// outside the list gives the point (0, 0).
QPointF TScreenGrab::GlobalPoint(const TGrabPixel &Pixel) const
{
    if (Pixel.Screen < 0 || Pixel.Screen >= static_cast<int>(FParts.size()))
        return {};
    const TScreenPart &part = FParts[static_cast<std::size_t>(Pixel.Screen)];
    return QPointF(part.Geometry.topLeft()) + QPointF(Pixel.Pixel) / part.DevicePixelRatio;
}

// The clamp stops at the image's edge and never crosses to a neighbouring screen: 10 to the left
// of pixel 3 is pixel 0. With a bad index or a null image the pixel comes back unchanged.
TGrabPixel TScreenGrab::Moved(const TGrabPixel &Pixel, int Dx, int Dy) const
{
    if (Pixel.Screen < 0 || Pixel.Screen >= static_cast<int>(FParts.size()))
        return Pixel;
    const QImage &image = FParts[static_cast<std::size_t>(Pixel.Screen)].Image;
    if (image.isNull())
        return Pixel;
    return {Pixel.Screen, QPoint(ClampInt(Pixel.Pixel.x() + Dx, 0, image.width() - 1),
                                 ClampInt(Pixel.Pixel.y() + Dy, 0, image.height() - 1))};
}

TColor TScreenGrab::ColorAt(const TGrabPixel &Pixel) const
{
    if (Pixel.Screen < 0 || Pixel.Screen >= static_cast<int>(FParts.size()))
        return clNone;
    const QImage &image = FParts[static_cast<std::size_t>(Pixel.Screen)].Image;
    // This covers a null image as well, for which no position is valid.
    if (!image.valid(Pixel.Pixel))
        return clNone;
    const QRgb rgb = image.pixel(Pixel.Pixel);
    return RgbToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TColor TScreenGrab::ColorAt(QPointF Global) const
{
    const std::optional<TGrabPixel> pixel = PixelAt(Global);
    return pixel ? ColorAt(*pixel) : clNone;
}
