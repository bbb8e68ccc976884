/*
 * Lays a caption out once per change of text or font, so that repeated paints reuse the result.
 * Set stores width and ascent and, for texts that pass the hex test, a glyph run; for other texts
 * the run stays empty. Draw reads an empty run as the sign to use drawText. Set has to run before
 * Draw, which takes its measurements from the stored fields alone.
 */
#include "controls/GlyphCaption.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

bool IsHexCaption(const QString &Text)
{
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        if (!(u == u'#' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return !Text.isEmpty();
}

} // namespace

void TGlyphCaption::Set(const QString &Text, const QFont &Font)
{
    // FLaidOut forces the first call through even when Font equals the default FFont; otherwise
    // the raw font and the ascent would never be filled.
    const bool fontChanged = !FLaidOut || Font != FFont;
    if (!fontChanged && Text == FText)
        return;
    if (fontChanged) {
        FFont = Font;
        FRawFont = QRawFont::fromFont(Font);
        FAscent = QFontMetricsF(Font).ascent();
    }
    FText = Text;
    FLaidOut = true;
    // Cleared before the test below, or a text that falls through to the plain width would still
    // be drawn with the previous glyphs.
    FRun = QGlyphRun();
    if (FRawFont.isValid() && IsHexCaption(Text)) {
        QList<quint32> glyphs = FRawFont.glyphIndexesForString(Text);
        // Index 0 is a font's missing-glyph slot, so one such character sends the whole caption to
        // drawText.
        if (!glyphs.contains(0u) && glyphs.size() == Text.size()) {
            QList<QPointF> advances = FRawFont.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
            QList<QPointF> positions(glyphs.size());
            qreal x = 0;
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                positions[i] = QPointF(x, 0);
                x += advances[i].x();
            }
            FRun.setRawFont(FRawFont);
            FRun.setGlyphIndexes(glyphs);
            FRun.setPositions(positions);
            FWidth = x;
            return;
        }
    }
    FWidth = QFontMetricsF(Font).horizontalAdvance(Text);
}

void TGlyphCaption::Draw(QPainter &Painter, const QRectF &Rect) const
{
    // A 12 pt caption 120 wide gets 9 pt in a width of 90; in a width of 40 it would need 4 pt, so
    // it is set at 6 pt and elided. A font sized in pixels reports a point size of -1 and skips
    // this branch.
    if (FWidth > Rect.width() && FFont.pointSizeF() > 0) {
        QFont shrunk = FFont;
        const double points = FFont.pointSizeF() * Rect.width() / FWidth;
        shrunk.setPointSizeF(std::max(MinimumPoints, points));
        Painter.save();
        Painter.setFont(shrunk);
        const QString shown = points < MinimumPoints
                                  ? Painter.fontMetrics().elidedText(FText, Qt::ElideRight, int(Rect.width()))
                                  : FText;
        Painter.drawText(Rect, Qt::AlignHCenter | Qt::AlignTop, shown);
        Painter.restore();
        return;
    }
    if (FRun.isEmpty()) {
        Painter.save();
        Painter.setFont(FFont);
        Painter.drawText(Rect, Qt::AlignHCenter | Qt::AlignTop, FText);
        Painter.restore();
        return;
    }
    // Glyph runs are placed by their baseline, hence the ascent added to the top.
    Painter.drawGlyphRun(QPointF(Rect.left() + (Rect.width() - FWidth) / 2, Rect.top() + FAscent), FRun);
}
