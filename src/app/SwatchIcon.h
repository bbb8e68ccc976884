#pragma once

#include "color/Color.h"

#include <QIcon>
#include <QSize>

/// A filled square of the colour with a thin frame, sharp at the given device
/// pixel ratio, for list items and menus.
QIcon SwatchIcon(TColor Color, QSize Size, qreal DevicePixelRatio);
