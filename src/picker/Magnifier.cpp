#include "picker/Magnifier.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int Frame = 1;
constexpr int GridSide = MagnifierCells * MagnifierCellSize;

} // namespace

QSize MagnifierSize()
{
    return {GridSide + 2 * Frame, GridSide + 2 * Frame + MagnifierTextHeight};
}

QRect MagnifierRect(QPoint Cursor, const QRect &Screen)
{
    const QSize Size = MagnifierSize();
    int X = Cursor.x() + MagnifierOffset.x();
    int Y = Cursor.y() + MagnifierOffset.y();
    if (X + Size.width() > Screen.left() + Screen.width())
        X = Cursor.x() - MagnifierOffset.x() - Size.width();
    if (Y + Size.height() > Screen.top() + Screen.height())
        Y = Cursor.y() - MagnifierOffset.y() - Size.height();
    // A screen smaller than the magnifier keeps its top-left corner in view.
    X = qMax(Screen.left(), qMin(X, Screen.left() + Screen.width() - Size.width()));
    Y = qMax(Screen.top(), qMin(Y, Screen.top() + Screen.height() - Size.height()));
    return {QPoint(X, Y), Size};
}

QRect MagnifierGridRect(const QRect &Magnifier)
{
    return {Magnifier.left() + Frame, Magnifier.top() + Frame, GridSide, GridSide};
}

QRect MagnifierCentreCell(const QRect &Magnifier)
{
    const QRect Grid = MagnifierGridRect(Magnifier);
    const int Offset = (MagnifierCells / 2) * MagnifierCellSize;
    return {Grid.left() + Offset, Grid.top() + Offset, MagnifierCellSize, MagnifierCellSize};
}

void PaintMagnifier(QPainter &P, const QRect &Rect, const QImage &Source, QPoint Centre, const QString &Text)
{
    P.save();
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.fillRect(Rect, Qt::black);

    const int Half = MagnifierCells / 2;
    const QRect SourceRect(Centre.x() - Half, Centre.y() - Half, MagnifierCells, MagnifierCells);
    // copy() fills what lies outside the image with zeros, drawn black here.
    QImage Cells = Source.copy(SourceRect);
    Cells.setDevicePixelRatio(1.0);
    const QRect Grid = MagnifierGridRect(Rect);
    P.drawImage(Grid, Cells);

    // Two rings around the centre cell, so it stands out on light and dark pixels alike.
    const QRect Cell = MagnifierCentreCell(Rect);
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Qt::black, 1));
    P.drawRect(Cell.adjusted(-2, -2, 1, 1));
    P.setPen(QPen(Qt::white, 1));
    P.drawRect(Cell.adjusted(-1, -1, 0, 0));

    const QRect Band(Rect.left(), Grid.bottom() + 1 + Frame, Rect.width(), MagnifierTextHeight);
    P.fillRect(Band, QColor(32, 32, 32));
    QFont Font = P.font();
    Font.setPixelSize(12);
    P.setFont(Font);
    P.setPen(Qt::white);
    P.drawText(Band, Qt::AlignCenter, Text);
    P.restore();
}
