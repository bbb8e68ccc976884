#pragma once

// Icons drawn from SVG files that are read and rendered only when a pixmap is
// first needed, so building the window's actions costs no parsing or painting.

#include <QIcon>
#include <QString>

/// An icon whose SVG file is read on first use; each size and mode is rendered once.
QIcon LazySvgIcon(const QString &FileName);
