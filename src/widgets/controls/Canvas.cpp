/*
 * Paints lines, frames, ellipses, text and images on a QPainter with pixel-exact results, mostly
 * by filling small rectangles instead of stroking with a pen. Solid, dashed and slanted lines
 * share one pixel walker, and DrawPenLine hands solid pens to DrawLine. Text drawing strips
 * accelerator marks first and then underlines the character AcceleratorIndex finds. Helpers that
 * change painter state put it back before returning, except PrepareCanvas, whose purpose is to set
 * it, and TClipScope, which restores it on destruction.
 */
#include "controls/Canvas.h"

#include "colors/QtColor.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <vector>

void FillRect(QPainter &P, const QRect &R, TColor Color)
{
    if (R.width() > 0 && R.height() > 0)
        P.fillRect(R, ToQColor(Color));
}

namespace {

// Visits the pixels of a Bresenham line from From towards To, the end pixel
// left out, with their index along the line.
template <typename TVisit> void ForEachLinePixel(QPoint From, QPoint To, TVisit &&Visit)
{
    // dx is kept positive and dy negative, so one error term serves all directions. From (0,0) to
    // (3,1), err starts at 2 and the visited pixels are (0,0), (1,0) and (2,1). Equal points visit
    // nothing.
    int x = From.x(), y = From.y();
    const int dx = std::abs(To.x() - x), sx = x < To.x() ? 1 : -1;
    const int dy = -std::abs(To.y() - y), sy = y < To.y() ? 1 : -1;
    int err = dx + dy;
    for (int index = 0; x != To.x() || y != To.y(); ++index) {
        Visit(x, y, index);
        // Both tests use this saved value; testing the updated err instead would break the
        // diagonal steps, where x and y move together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

void DrawLine(QPainter &P, QPoint From, QPoint To, TColor Color, int Width)
{
    if (From == To)
        return;
    const QColor color = ToQColor(Color);
    // An even width cannot be centred, and the extra pixel goes to the right or below: width 4
    // covers one pixel before the line and two after it.
    const int half = (Width - 1) / 2;
    const int w = Width < 1 ? 1 : Width;
    // Horizontal and vertical lines as rectangles: exact, and the common case.
    if (From.y() == To.y()) {
        // The start pixel is included and the end pixel left out in either direction. From x = 5
        // to x = 2 this gives x0 = 3 and x1 = 6, hence pixels 3, 4 and 5, so joined segments do
        // not paint their shared point twice.
        const int x0 = From.x() < To.x() ? From.x() : To.x() + 1;
        const int x1 = From.x() < To.x() ? To.x() : From.x() + 1; // exclusive
        P.fillRect(QRect(x0, From.y() - half, x1 - x0, w), color);
        return;
    }
    if (From.x() == To.x()) {
        const int y0 = From.y() < To.y() ? From.y() : To.y() + 1;
        const int y1 = From.y() < To.y() ? To.y() : From.y() + 1;
        P.fillRect(QRect(From.x() - half, y0, w, y1 - y0), color);
        return;
    }
    // Any other direction: Bresenham.
    ForEachLinePixel(From, To,
                     [&](int x, int y, int) { P.fillRect(QRect(x - half, y - half, w, w), color); });
}

namespace {

// On and off run lengths of a pen style, in pixels of a one-pixel pen.
std::vector<int> DashPattern(Qt::PenStyle Style)
{
    switch (Style) {
    case Qt::DashLine:
        return {4, 2};
    case Qt::DotLine:
        return {1, 1};
    case Qt::DashDotLine:
        return {4, 2, 1, 2};
    case Qt::DashDotDotLine:
        return {4, 2, 1, 2, 1, 2};
    // Solid lines, and any style not listed, get an empty pattern, which DrawPenLine draws as a
    // solid line.
    default:
        return {};
    }
}

} // namespace

void DrawPenLine(QPainter &P, QPoint From, QPoint To, const QPen &Pen)
{
    if (Pen.style() == Qt::NoPen)
        return;
    // Qt uses width 0 for a cosmetic pen, which is one pixel wide on screen.
    const int width = Pen.width() < 1 ? 1 : Pen.width();
    const std::vector<int> pattern = DashPattern(Pen.style());
    if (pattern.empty()) {
        DrawLine(P, From, To, FromQColor(Pen.color()), width);
        return;
    }
    int period = 0;
    for (int run : pattern)
        period += run;
    // The round trip through TColor is the same conversion the solid branch makes, so solid and
    // dashed lines get the same colour.
    const QColor color = ToQColor(FromQColor(Pen.color()));
    const int half = (width - 1) / 2;
    // Even entries of the pattern are drawn and odd ones are gaps. With {4, 2, 1, 2} the period is
    // 9: index 6 leaves 0 in the third run and is on, index 7 falls into the last run and is off.
    auto isOn = [&](int index) {
        int pos = index % period;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pos < pattern[i])
                return i % 2 == 0;
            pos -= pattern[i];
        }
        return false;
    };
    ForEachLinePixel(From, To, [&](int x, int y, int index) {
        if (isOn(index))
            P.fillRect(QRect(x - half, y - half, width, width), color);
    });
}

void FillEllipse(QPainter &P, const QRect &R, TColor Color)
{
    if (R.width() <= 0 || R.height() <= 0)
        return;
    const QColor color = ToQColor(Color);
    P.save();
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setPen(QPen(color, 1));
    P.setBrush(color);
    // A one-pixel outline of a w x h box covers w + 1 columns: shrink by one.
    P.drawEllipse(QRect(R.x(), R.y(), R.width() - 1, R.height() - 1));
    P.restore();
}

void FrameRect(QPainter &P, const QRect &R, TColor Color)
{
    if (R.width() <= 0 || R.height() <= 0)
        return;
    const QColor color = ToQColor(Color);
    // The far edges are drawn at h - 1 and w - 1, so the frame lies wholly inside R. When R is one
    // pixel thick, opposite edges coincide.
    const int l = R.x(), t = R.y(), w = R.width(), h = R.height();
    P.fillRect(QRect(l, t, w, 1), color);
    P.fillRect(QRect(l, t + h - 1, w, 1), color);
    P.fillRect(QRect(l, t, 1, h), color);
    P.fillRect(QRect(l + w - 1, t, 1, h), color);
}

// Each ring shrinks the box by two pixels in both directions, and the loop stops once nothing is
// left: a 5 x 5 box takes three rings (5, 3, 1) even if Count is larger.
void FrameRectNested(QPainter &P, const QRect &R, TColor Color, int Count)
{
    QRect r = R;
    for (int i = 0; i < Count && r.width() > 0 && r.height() > 0; ++i) {
        FrameRect(P, r, Color);
        r.adjust(1, 1, -1, -1);
    }
}

// The interior excludes the frame, and clNone leaves whatever is beneath it visible. Boxes up to
// two pixels thick have no interior, which FillRect ignores.
void DrawRectangle(QPainter &P, const QRect &R, TColor PenColor, TColor BrushColor)
{
    if (BrushColor != clNone)
        FillRect(P, R.adjusted(1, 1, -1, -1), BrushColor);
    FrameRect(P, R, PenColor);
}

void DrawFocusRect(QPainter &P, const QRect &R, TColor Color)
{
    if (R.width() <= 0 || R.height() <= 0)
        return;
    const QColor color = ToQColor(Color);
    // r and b are the last column and row inside R, not the exclusive edges.
    const int l = R.x(), t = R.y(), r = RightOf(R) - 1, b = BottomOf(R) - 1;
    // Walk the outline once, setting every other pixel.
    int step = 0;
    auto dot = [&](int x, int y) {
        if ((step++ & 1) == 0)
            P.fillRect(QRect(x, y, 1, 1), color);
    };
    // Each side leaves out its final corner, which the next side starts with, so every corner
    // counts once. A 4 x 3 box takes 3 + 2 + 3 + 2 = 10 steps; the total is always even, so the
    // dots also alternate where the walk closes.
    for (int x = l; x < r; ++x)
        dot(x, t);
    for (int y = t; y < b; ++y)
        dot(r, y);
    for (int x = r; x > l; --x)
        dot(x, b);
    for (int y = b; y > t; --y)
        dot(l, y);
    // For a single pixel none of the loops runs, and this call is what sets it. For a longer strip
    // the step count is even here, so it only repaints the first dot.
    if (r == l || b == t)
        dot(l, t);
}

// A single & is removed, a doubled one becomes a literal &, and one at the very end is dropped:
// "Save && E&xit" becomes "Save & Exit".
QString StripAccelerator(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&' && i + 1 < Text.size())
            ++i;
        else if (Text[i] == u'&')
            continue;
        out += Text[i];
    }
    return out;
}

// Returns the position in the stripped text, not in Text, and -1 if there is no accelerator. For
// "A && &B" the doubled mark counts as one character, so the result is 4, the B in "A & B". The
// first mark wins. Its treatment of & must stay in step with StripAccelerator.
int AcceleratorIndex(const QString &Text)
{
    int plain = 0;
    for (qsizetype i = 0; i < Text.size(); ++i, ++plain) {
        if (Text[i] != u'&')
            continue;
        if (i + 1 >= Text.size())
            return -1;
        if (Text[i + 1] != u'&')
            return plain;
        ++i;
    }
    return -1;
}

int TextWidth(const QFont &Font, const QString &Text)
{
    return QFontMetrics(Font).horizontalAdvance(Text);
}

// The height of one line of the font, whatever the text holds, so empty text has a height too.
int TextHeight(const QFont &Font, const QString &Text)
{
    Q_UNUSED(Text);
    return QFontMetrics(Font).height();
}

QRect DrawTextInRect(QPainter &P, const QRect &R, const QString &Text, unsigned Flags, TColor Color)
{
    const QFontMetrics fm(P.font());
    QString text = (Flags & tfPrefix) ? StripAccelerator(Text) : Text;
    // One character replaces one character, so the accelerator index computed from the original
    // Text still fits.
    if (Flags & tfSingleLine)
        text.replace(u'\n', u' ').replace(u'\r', u' ');
    // Characters of the text still shown before an ellipsis.
    qsizetype kept = text.size();
    if (Flags & tfEndEllipsis) {
        const QString elided = fm.elidedText(text, Qt::ElideRight, R.width());
        // The last character of the elided text is taken to be the ellipsis; an accelerator at or
        // beyond kept is no longer visible and gets no underline.
        if (elided != text)
            kept = std::max<qsizetype>(0, elided.size() - 1);
        text = elided;
    }
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();
    // Measuring ends here, before anything is painted. The rectangle starts at the corner of R and
    // ignores the alignment flags.
    if (Flags & tfCalcRect)
        return QRect(R.x(), R.y(), w, h);

    int x = R.x();
    if (Flags & tfCenter)
        x = R.x() + (R.width() - w) / 2;
    else if (Flags & tfRight)
        x = RightOf(R) - w;
    int y = R.y();
    if (Flags & tfVCenter)
        y = R.y() + (R.height() - h) / 2;

    P.save();
    P.setClipRect(R, Qt::IntersectClip);
    P.setPen(ToQColor(Color));
    P.setBrush(Qt::NoBrush);
    // drawText with a point expects the baseline, hence the added ascent.
    P.drawText(QPoint(x, y + fm.ascent()), text);
    if (Flags & tfPrefix) {
        const int index = AcceleratorIndex(Text);
        if (index >= 0 && index < kept) {
            const int ux = x + fm.horizontalAdvance(text.left(index));
            const int uw = fm.horizontalAdvance(text.mid(index, 1));
            const int uy = y + fm.ascent() + fm.underlinePos();
            P.fillRect(QRect(ux, uy, uw, qMax(1, fm.lineWidth())), ToQColor(Color));
        }
    }
    P.restore();
    // The area the text occupies before clipping, which may extend beyond R.
    return QRect(x, y, w, h);
}

void DrawImageBlended(QPainter &P, QPoint Pos, const QImage &Image)
{
    const auto mode = P.compositionMode();
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    P.drawImage(Pos, Image);
    P.setCompositionMode(mode);
}

// Returns a changed copy; Image itself is untouched, because scanLine detaches shared data. Alpha
// is forced to opaque on both sides of the comparison, so only red, green and blue decide a match.
QImage WithTransparentColor(const QImage &Image, QRgb Key)
{
    QImage out = Image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = Key | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
    }
    return out;
}

// An image with an alpha channel is blended as it is. Otherwise the bottom-left pixel names the
// colour to leave out, so every pixel of that colour disappears, not only the background. The null
// check must come first, as a null image has no such pixel.
void DrawImageTransparent(QPainter &P, QPoint Pos, const QImage &Image)
{
    if (Image.isNull())
        return;
    if (Image.hasAlphaChannel())
        DrawImageBlended(P, Pos, Image);
    else
        DrawImageBlended(P, Pos, WithTransparentColor(Image, Image.pixel(0, Image.height() - 1)));
}

// Intersecting means that nested scopes can only narrow the clip. The whole painter state is
// saved, so pen or brush changes made inside the scope are undone as well. The painter must
// outlive the scope, and saves made inside it must be balanced before it ends.
TClipScope::TClipScope(QPainter &P, const QRect &R) : FPainter(P)
{
    FPainter.save();
    FPainter.setClipRect(R, Qt::IntersectClip);
}

TClipScope::~TClipScope()
{
    FPainter.restore();
}

// Saves nothing: the hints and the empty pen and brush remain on the painter after the call.
void PrepareCanvas(QPainter &P)
{
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setRenderHint(QPainter::TextAntialiasing, true);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::NoBrush);
}

qreal PainterPixelRatio(const QPainter &P)
{
    const QPaintEngine *engine = P.paintEngine();
    // The device of the engine is preferred because painting can be redirected, in which case
    // P.device() may not be the surface that receives the pixels. Without any device the ratio is
    // 1.0.
    const QPaintDevice *device = engine && engine->paintDevice() ? engine->paintDevice() : P.device();
    return device ? device->devicePixelRatioF() : 1.0;
}
