#pragma once

// Grabs made up for the picker tests: screens whose every physical pixel has a colour of its
// own, so a wrong pixel cannot go unnoticed.

#include "color/Color.h"
#include "picker/ScreenGrab.h"

#include <QImage>

/// The colour the pattern gives a physical pixel of a screen (unique for x, y < 4096, screen < 4).
constexpr TColor PatternColor(int Screen, int X, int Y)
{
    return RgbToColor(X & 0xFF, Y & 0xFF, (Screen << 6) | (((X >> 8) & 7) << 3) | ((Y >> 8) & 7));
}

inline QImage PatternImage(int Screen, QSize PhysicalSize)
{
    QImage image(PhysicalSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const TRgbChannels c = GetRgbChannels(PatternColor(Screen, x, y));
            line[x] = qRgb(c.R, c.G, c.B);
        }
    }
    return image;
}

/// A screen of the pattern: Geometry in device-independent units, the image in physical pixels.
inline TScreenPart PatternPart(int Screen, QRect Geometry, qreal Ratio)
{
    const QSize physical(qRound(Geometry.width() * Ratio), qRound(Geometry.height() * Ratio));
    return {QString(), Geometry, Ratio, PatternImage(Screen, physical)};
}

/// A screen of one colour.
inline TScreenPart SolidPart(QRect Geometry, qreal Ratio, QRgb Color)
{
    QImage image(qRound(Geometry.width() * Ratio), qRound(Geometry.height() * Ratio), QImage::Format_RGB32);
    image.fill(Color);
    return {QString(), Geometry, Ratio, image};
}

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

/// Mouse events at exact global positions (fractions of a unit included), as the window system
/// delivers them at a ratio above 1.
inline void SendMouse(QWidget &Target, QEvent::Type Type, QPointF Global,
                      Qt::MouseButton Button = Qt::NoButton)
{
    const QPointF local = Global - QPointF(Target.geometry().topLeft());
    const Qt::MouseButtons held = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
    QMouseEvent event(Type, local, local, Global, Button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&Target, &event);
}

inline void SendMove(QWidget &Target, QPointF Global)
{
    SendMouse(Target, QEvent::MouseMove, Global);
}

inline void SendClick(QWidget &Target, QPointF Global, Qt::MouseButton Button = Qt::LeftButton)
{
    SendMouse(Target, QEvent::MouseButtonPress, Global, Button);
    SendMouse(Target, QEvent::MouseButtonRelease, Global, Button);
}

inline void SendKey(QWidget &Target, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, Key, Modifiers);
    QCoreApplication::sendEvent(&Target, &event);
}
