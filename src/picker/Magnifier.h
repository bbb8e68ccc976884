#pragma once

// The magnifier of the picking surface: a square of screen pixels around the
// hot spot, each drawn as a large cell, the centre pixel framed and its HTML
// text underneath. Geometry in pure functions, painting in one.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

inline constexpr int MagnifierCells = 15;   // screen pixels across, odd so one is the centre
inline constexpr int MagnifierCellSize = 8; // device-independent units per screen pixel
inline constexpr int MagnifierTextHeight = 18;
/// Distance of the magnifier from the hot spot, clear of the cursor's picture.
inline constexpr QPoint MagnifierOffset{26, 16};

/// The magnifier's outer size: the framed grid and the text band under it.
QSize MagnifierSize();

/// Where the magnifier goes for a hot spot at Cursor on a screen: below right of the cursor,
/// flipped to the other side of it near the right or bottom edge, always inside Screen
/// (both in the same coordinates).
QRect MagnifierRect(QPoint Cursor, const QRect &Screen);

/// The framed grid inside a magnifier rectangle.
QRect MagnifierGridRect(const QRect &Magnifier);
/// The cell of the centre pixel inside a magnifier rectangle.
QRect MagnifierCentreCell(const QRect &Magnifier);

/// Paints the magnifier into Rect: the pixels of Source around Centre (physical pixels of
/// Source; those outside it are black), the centre framed, Text in the band underneath.
void PaintMagnifier(QPainter &P, const QRect &Rect, const QImage &Source, QPoint Centre, const QString &Text);
