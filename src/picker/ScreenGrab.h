#pragma once

// One picture of every screen, taken when a pick starts, and the way from a
// global point (Qt's device-independent coordinates) to the physical pixel
// under it.

#include "color/Color.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QScreen;

/// One screen of the desktop as it was grabbed.
struct TScreenPart {
    QString Name;
    QRect Geometry;               // the screen's place in global device-independent coordinates
    qreal DevicePixelRatio = 1.0; // physical pixels per device-independent unit
    QImage Image;                 // physical pixels; null when the screen could not be read
};

/// A physical pixel of the grab: the screen it lies on and its place in that screen's image.
struct TGrabPixel {
    int Screen = -1;
    QPoint Pixel;
    friend bool operator==(const TGrabPixel &, const TGrabPixel &) = default;
};

class TScreenGrab {
public:
    /// Reads one screen; a null image means it cannot be read.
    using TScreenReader = std::function<QImage(QScreen &Screen)>;

    TScreenGrab() = default;
    explicit TScreenGrab(std::vector<TScreenPart> Parts);

    /// Grabs every screen of the application with Reader (QScreen::grabWindow of the whole
    /// screen when none is given).
    static TScreenGrab GrabScreens(const TScreenReader &Reader = {});

    const std::vector<TScreenPart> &Parts() const { return FParts; }
    /// The bounding rectangle of all screens.
    QRect VirtualGeometry() const;
    /// True when at least one screen could be read.
    bool IsReadable() const;
    /// The names of the screens that could not be read, for a message.
    QString UnreadableScreens() const { return FUnreadable; }

    /// The screen whose geometry holds the point, or -1.
    int ScreenAt(QPointF Global) const;
    /// The physical pixel under a global point; nullopt off every readable screen.
    std::optional<TGrabPixel> PixelAt(QPointF Global) const;
    /// The global point (the pixel's top-left corner) of a physical pixel.
    QPointF GlobalPoint(const TGrabPixel &Pixel) const;
    /// The pixel Dx, Dy physical pixels away, kept inside its screen.
    TGrabPixel Moved(const TGrabPixel &Pixel, int Dx, int Dy) const;

    /// The colour of a physical pixel; clNone outside the screen's image.
    TColor ColorAt(const TGrabPixel &Pixel) const;
    /// The colour under a global point; clNone off every readable screen.
    TColor ColorAt(QPointF Global) const;

private:
    std::vector<TScreenPart> FParts;
    QString FUnreadable;
};
