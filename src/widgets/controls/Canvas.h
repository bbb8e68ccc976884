#pragma once

// Drawing conventions every custom control paints by, as thin helpers over
// QPainter: rectangles with exclusive right and bottom edges, lines whose end
// pixel is not drawn, nested one-pixel frames, a clip for one step, and text
// in a rectangle with single-line flags. Antialiasing is expected to be off.

#include "color/Color.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

class QImage;

/// A rectangle given as Left, Top and exclusive Right, Bottom.
constexpr QRect RectLTRB(int Left, int Top, int Right, int Bottom)
{
    return QRect(Left, Top, Right - Left, Bottom - Top);
}

/// Exclusive right and bottom edges of a QRect (left + width, top + height).
constexpr int RightOf(const QRect &R)
{
    return R.x() + R.width();
}
constexpr int BottomOf(const QRect &R)
{
    return R.y() + R.height();
}

/// Fills R with a solid colour.
void FillRect(QPainter &P, const QRect &R, TColor Color);

/// A line from From to To with the given pen width; the end pixel To is not drawn.
void DrawLine(QPainter &P, QPoint From, QPoint To, TColor Color, int Width = 1);

/// A line in a pen's colour, width and style (dash and dot patterns counted in
/// pixels along the line; Qt::NoPen draws nothing); the end pixel To is not drawn.
void DrawPenLine(QPainter &P, QPoint From, QPoint To, const QPen &Pen);

/// A filled ellipse with its one-pixel outline in the same colour, inside R
/// (right and bottom edges exclusive). Nothing for an empty R.
void FillEllipse(QPainter &P, const QRect &R, TColor Color);

/// A one-pixel frame along the inside of R.
void FrameRect(QPainter &P, const QRect &R, TColor Color);

/// Count nested one-pixel frames, the first along the inside of R, each next one
/// a pixel further in. Stops when the rectangle becomes empty.
void FrameRectNested(QPainter &P, const QRect &R, TColor Color, int Count);

/// A rectangle outline in PenColor with the inside filled in BrushColor;
/// clNone as BrushColor leaves the inside untouched.
void DrawRectangle(QPainter &P, const QRect &R, TColor PenColor, TColor BrushColor);

/// The dotted focus frame: every other pixel along the inside of R.
void DrawFocusRect(QPainter &P, const QRect &R, TColor Color = clWindowText);

/// Flags of DrawTextInRect; combine with |.
enum TTextFlag : unsigned {
    tfSingleLine = 0x01,
    tfLeft = 0x00,
    tfCenter = 0x02,
    tfRight = 0x04,
    tfVCenter = 0x08,
    tfEndEllipsis = 0x10,
    tfPrefix = 0x20,   // "&x" underlines x, "&&" is a plain "&"
    tfCalcRect = 0x40, // measure only: nothing is drawn
};

/// Draws Text in R with the painter's current font in Color, with a clear
/// background. Returns the rectangle the text takes (with tfCalcRect, the
/// rectangle it would take, anchored at R's top-left corner).
QRect DrawTextInRect(QPainter &P, const QRect &R, const QString &Text, unsigned Flags, TColor Color);

/// Text with its accelerator marks removed ("&&" kept as one "&").
QString StripAccelerator(const QString &Text);

/// The index of the accelerator character in StripAccelerator(Text), or -1.
int AcceleratorIndex(const QString &Text);

/// Width and height of a text in a font.
int TextWidth(const QFont &Font, const QString &Text);
int TextHeight(const QFont &Font, const QString &Text);

/// Draws Image at Pos, blended by its alpha channel.
void DrawImageBlended(QPainter &P, QPoint Pos, const QImage &Image);

/// A copy of Image in which every pixel of the colour Key is fully transparent.
QImage WithTransparentColor(const QImage &Image, QRgb Key);

/// Draws Image at Pos: blended by its alpha channel when it has one, else with
/// the colour of its bottom-left pixel left out.
void DrawImageTransparent(QPainter &P, QPoint Pos, const QImage &Image);

/// Limits drawing to R for the lifetime of the object, then restores the
/// painter's previous clip.
class TClipScope {
public:
    TClipScope(QPainter &P, const QRect &R);
    ~TClipScope();
    TClipScope(const TClipScope &) = delete;
    TClipScope &operator=(const TClipScope &) = delete;

private:
    QPainter &FPainter;
};

/// The device pixel ratio of the surface P paints on: that of the redirected
/// target while a widget is rendered into an image, not the widget's own.
qreal PainterPixelRatio(const QPainter &P);

/// Sets the painter state the conventions assume: no antialiasing, no pen, no brush.
void PrepareCanvas(QPainter &P);
