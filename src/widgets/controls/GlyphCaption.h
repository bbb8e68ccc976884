#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

class QPainter;
class QRectF;

/// A short caption kept as positioned glyphs of one font, so that painting it
/// again shapes no text. Only texts of '#' and hex digits (HTML colour texts)
/// are kept so: they have no ligatures or scripts that need shaping. Any other
/// text, or one the font has no glyph for, is painted with QPainter::drawText.
class TGlyphCaption {
public:
    /// Lays Text out in Font; cheap when neither changed.
    void Set(const QString &Text, const QFont &Font);

    const QString &Text() const { return FText; }
    const QFont &Font() const { return FFont; }
    /// The caption's advance width.
    qreal Width() const { return FWidth; }
    /// True when the caption is painted from its glyphs.
    bool FromGlyphs() const { return !FRun.isEmpty(); }

    /// Paints the caption with the painter's pen, centred across Rect with its
    /// top at Rect's top. A caption wider than Rect is painted in a smaller font,
    /// down to MinimumPoints, and elided if it is too wide even then.
    void Draw(QPainter &Painter, const QRectF &Rect) const;

    static constexpr double MinimumPoints = 6;

private:
    QString FText;
    QFont FFont;
    bool FLaidOut = false;
    QRawFont FRawFont;
    QGlyphRun FRun;
    qreal FWidth = 0;
    qreal FAscent = 0;
};
