/*
 * Lays out and paints the magnifier from one set of constants: a frame, a grid of enlarged pixels
 * and a text band below. The painter takes the grid and centre cell from the same geometry
 * functions that callers can use, so a size change has to go through the constants to keep them
 * aligned.
 */
#include "picker/Magnifier.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int Frame = 1;
constexpr int GridSide = MagnifierCells * MagnifierCellSize;

} // namespace

QSize MagnifierSize()
{
    // The grid is 15 * 8 = 120 wide, which makes the whole 122 x 140.
    return {GridSide + 2 * Frame, GridSide + 2 * Frame + MagnifierTextHeight};
}

QRect MagnifierRect(QPoint Cursor, const QRect &Screen)
{
    const QSize size = MagnifierSize();
    int x = Cursor.x() + MagnifierOffset.x();
    int y = Cursor.y() + MagnifierOffset.y();
    // With a screen from 0 to 1920 and the cursor at 1900, 1926 + 122 is too far, so x becomes
    // 1900 - 26 - 122 = 1752. Left plus width is used because right() is one less.
    if (x + size.width() > Screen.left() + Screen.width())
        x = Cursor.x() - MagnifierOffset.x() - size.width();
    if (y + size.height() > Screen.top() + Screen.height())
        y = Cursor.y() - MagnifierOffset.y() - size.height();
    // A screen smaller than the magnifier keeps its top-left corner in view.
    x = qMax(Screen.left(), qMin(x, Screen.left() + Screen.width() - size.width()));
    y = qMax(Screen.top(), qMin(y, Screen.top() + Screen.height() - size.height()));
    return {QPoint(x, y), size};
}

QRect MagnifierGridRect(const QRect &Magnifier)
{
    return {Magnifier.left() + Frame, Magnifier.top() + Frame, GridSide, GridSide};
}

QRect MagnifierCentreCell(const QRect &Magnifier)
{
    const QRect grid = MagnifierGridRect(Magnifier);
    // Seven whole cells precede the centre one, an offset of 56.
    const int offset = (MagnifierCells / 2) * MagnifierCellSize;
    return {grid.left() + offset, grid.top() + offset, MagnifierCellSize, MagnifierCellSize};
}

void PaintMagnifier(QPainter &P, const QRect &Rect, const QImage &Source, QPoint Centre, const QString &Text)
{
    P.save();
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.fillRect(Rect, Qt::black);

    const int half = MagnifierCells / 2;
    const QRect sourceRect(Centre.x() - half, Centre.y() - half, MagnifierCells, MagnifierCells);
    // copy() fills what lies outside the image with zeros, drawn black here.
    QImage cells = Source.copy(sourceRect);
    // The copy carries Source's pixel ratio, which must not affect the size of the cells.
    cells.setDevicePixelRatio(1.0);
    const QRect grid = MagnifierGridRect(Rect);
    P.drawImage(grid, cells);

    // Two rings around the centre cell, so it stands out on light and dark pixels alike.
    const QRect cell = MagnifierCentreCell(Rect);
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Qt::black, 1));
    P.drawRect(cell.adjusted(-2, -2, 1, 1));
    P.setPen(QPen(Qt::white, 1));
    P.drawRect(cell.adjusted(-1, -1, 0, 0));

    // bottom() is the grid's last row, so 1 + Frame steps past the lower frame. For a Rect at top
    // 0 the band starts at 122 and ends with the magnifier at 140.
    const QRect band(Rect.left(), grid.bottom() + 1 + Frame, Rect.width(), MagnifierTextHeight);
    P.fillRect(band, QColor(32, 32, 32));
    QFont font = P.font();
    font.setPixelSize(12);
    P.setFont(font);
    P.setPen(Qt::white);
    P.drawText(band, Qt::AlignCenter, Text);
    P.restore();
}
