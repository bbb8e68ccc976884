#pragma once

// Checks that a text drawn in a font is not clipped by the rectangle it is given.

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

/// The size a single line of Text takes in Font.
inline QSize TextExtent(const QFont &Font, const QString &Text)
{
    const QFontMetrics metrics(Font);
    return QSize(metrics.horizontalAdvance(Text), metrics.height());
}

/// Whether a single line of Text fits into Room, both ways.
inline bool TextFits(const QFont &Font, const QString &Text, QSize Room)
{
    const QSize extent = TextExtent(Font, Text);
    return extent.width() <= Room.width() && extent.height() <= Room.height();
}

/// A readable account of a misfit for QVERIFY2.
inline QByteArray FitReport(const QFont &Font, const QString &Text, QSize Room)
{
    const QSize extent = TextExtent(Font, Text);
    return QStringLiteral("\"%1\" in %2 %3pt takes %4 x %5, room %6 x %7")
        .arg(Text, Font.family())
        .arg(Font.pointSizeF())
        .arg(extent.width())
        .arg(extent.height())
        .arg(Room.width())
        .arg(Room.height())
        .toUtf8();
}
