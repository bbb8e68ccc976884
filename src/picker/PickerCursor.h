#pragma once

// The eyedropper cursor "PickerCursor" of the picking surface: 32 x 32, black
// outline on white, drawn from the upper right to the lower left with its tip
// on the hot spot.

#include <QCursor>
#include <QImage>
#include <QPoint>

inline constexpr int PickerCursorSize = 32;
/// The tip of the eyedropper: the pixel a pick takes.
inline constexpr QPoint PickerCursorHotSpot{8, 23};

/// The cursor's picture at a device pixel ratio (Size x Ratio physical pixels, transparent
/// where the eyedropper is not).
QImage PickerCursorImage(qreal Ratio = 1.0);

/// The cursor with its hot spot.
QCursor PickerCursor();
