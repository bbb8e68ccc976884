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
    for (TScreenPart &Part : FParts) {
        if (!Part.Image.isNull() && Part.Image.format() != QImage::Format_RGB32)
            Part.Image.convertTo(QImage::Format_RGB32);
    }
}

TScreenGrab TScreenGrab::GrabScreens(const TScreenReader &Reader)
{
    std::vector<TScreenPart> Parts;
    QStringList Unreadable;
    for (QScreen *Screen : QGuiApplication::screens()) {
        TScreenPart Part;
        Part.Name = Screen->name();
        Part.Geometry = Screen->geometry();
        Part.DevicePixelRatio = Screen->devicePixelRatio();
        Part.Image = Reader ? Reader(*Screen) : ReadWholeScreen(*Screen);
        // A platform that cannot read the screen answers with nothing or a 1 x 1 dummy.
        const QSize Expected(PhysicalCoordinate(Part.Geometry.width(), Part.DevicePixelRatio),
                             PhysicalCoordinate(Part.Geometry.height(), Part.DevicePixelRatio));
        if (Part.Image.width() < Expected.width() || Part.Image.height() < Expected.height()) {
            Part.Image = QImage();
            Unreadable << Screen->name();
        }
        Parts.push_back(std::move(Part));
    }
    TScreenGrab Grab(std::move(Parts));
    Grab.FUnreadable = Unreadable.join(QStringLiteral(", "));
    return Grab;
}

QRect TScreenGrab::VirtualGeometry() const
{
    QRect Result;
    for (const TScreenPart &Part : FParts)
        Result |= Part.Geometry;
    return Result;
}

bool TScreenGrab::IsReadable() const
{
    for (const TScreenPart &Part : FParts) {
        if (!Part.Image.isNull())
            return true;
    }
    return false;
}

int TScreenGrab::ScreenAt(QPointF Global) const
{
    for (std::size_t Index = 0; Index < FParts.size(); ++Index) {
        if (Contains(FParts[Index].Geometry, Global))
            return static_cast<int>(Index);
    }
    return -1;
}

std::optional<TGrabPixel> TScreenGrab::PixelAt(QPointF Global) const
{
    const int Screen = ScreenAt(Global);
    if (Screen < 0)
        return std::nullopt;
    const TScreenPart &Part = FParts[static_cast<std::size_t>(Screen)];
    if (Part.Image.isNull())
        return std::nullopt;
    const QPointF Offset = Global - QPointF(Part.Geometry.topLeft());
    // A geometry rounded down from an odd physical size can reach one pixel past the image.
    const QPoint Pixel(qMin(PhysicalCoordinate(Offset.x(), Part.DevicePixelRatio), Part.Image.width() - 1),
                       qMin(PhysicalCoordinate(Offset.y(), Part.DevicePixelRatio), Part.Image.height() - 1));
    return TGrabPixel{Screen, Pixel};
}

QPointF TScreenGrab::GlobalPoint(const TGrabPixel &Pixel) const
{
    if (Pixel.Screen < 0 || Pixel.Screen >= static_cast<int>(FParts.size()))
        return {};
    const TScreenPart &Part = FParts[static_cast<std::size_t>(Pixel.Screen)];
    return QPointF(Part.Geometry.topLeft()) + QPointF(Pixel.Pixel) / Part.DevicePixelRatio;
}

TGrabPixel TScreenGrab::Moved(const TGrabPixel &Pixel, int Dx, int Dy) const
{
    if (Pixel.Screen < 0 || Pixel.Screen >= static_cast<int>(FParts.size()))
        return Pixel;
    const QImage &Image = FParts[static_cast<std::size_t>(Pixel.Screen)].Image;
    if (Image.isNull())
        return Pixel;
    return {Pixel.Screen, QPoint(ClampInt(Pixel.Pixel.x() + Dx, 0, Image.width() - 1),
                                 ClampInt(Pixel.Pixel.y() + Dy, 0, Image.height() - 1))};
}

TColor TScreenGrab::ColorAt(const TGrabPixel &Pixel) const
{
    if (Pixel.Screen < 0 || Pixel.Screen >= static_cast<int>(FParts.size()))
        return clNone;
    const QImage &Image = FParts[static_cast<std::size_t>(Pixel.Screen)].Image;
    if (!Image.valid(Pixel.Pixel))
        return clNone;
    const QRgb Rgb = Image.pixel(Pixel.Pixel);
    return RgbToColor(qRed(Rgb), qGreen(Rgb), qBlue(Rgb));
}

TColor TScreenGrab::ColorAt(QPointF Global) const
{
    const std::optional<TGrabPixel> Pixel = PixelAt(Global);
    return Pixel ? ColorAt(*Pixel) : clNone;
}
