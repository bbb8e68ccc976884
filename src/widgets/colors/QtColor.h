#pragma once

// The bridge between TColor and Qt's colour type, for the widget side.

#include "color/Color.h"

#include <QColor>

/// The Qt colour of a TColor (system references resolved, fully opaque).
QColor ToQColor(TColor Color);

/// The TColor of a Qt colour (alpha dropped).
TColor FromQColor(const QColor &Color);
