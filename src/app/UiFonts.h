#pragma once

// The faces the window's design names ("Segoe UI", "Verdana", "Tahoma",
// "Lucida Console", ...) are rarely installed outside their home platform.
// They are mapped here, in one place, to installed families of similar width,
// with a point size that keeps each text about as wide as it was designed.

#include "storage/FontStyle.h"

#include <QFont>
#include <QString>
#include <QStringView>

#include <functional>

/// The two installed families every design face is mapped to.
struct TUiFontFamilies {
    QString Sans;
    QString Mono;
};

/// The first installed family of each list of candidates, or the system's
/// general and fixed fonts when none is.
TUiFontFamilies ChooseUiFontFamilies(const std::function<bool(const QString &)> &IsInstalled);

/// The families of this run, checked once on first use.
const TUiFontFamilies &UiFontFamilies();

/// Whether a design face is a fixed-pitch one.
bool IsMonoDesignFace(QStringView DesignFace);

/// The installed family that stands for a design face.
QString UiFontFamily(QStringView DesignFace);

/// The point size that stands for DesignSize points of the design face.
qreal UiPointSize(QStringView DesignFace, qreal DesignSize);

/// The font for a design face, size in points and styles.
QFont UiFont(QStringView DesignFace, qreal DesignSize, TFontStyles Styles = {});

/// The font for a design face given in pixels (as some controls give their fonts).
QFont UiFontPixels(QStringView DesignFace, int DesignPixels, TFontStyles Styles = {});

/// The styles applied to a font.
void ApplyFontStyles(QFont &Font, TFontStyles Styles);

/// The fixed-pitch design face of the grid's code columns, with its point size.
struct TMonoFont {
    QString Name;
    int Size = 0;
};

/// The first installed face of the program's list ("PT Mono", "Lucida Console",
/// "Consolas"), or "Courier New"; UiFont draws it in an installed family.
TMonoFont ChooseMonoFont(const std::function<bool(const QString &)> &IsInstalled);

/// True when the family (in any letter case) is installed; the list is read once.
bool IsFontFamilyInstalled(const QString &Family);
