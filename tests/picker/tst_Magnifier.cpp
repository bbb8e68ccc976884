/*
 * Checks where the magnifier is placed and what it paints, by calling its geometry functions and
 * PaintMagnifier directly, with no window and no screen grab. Expected positions are built from
 * MagnifierSize and the cell constants, so the tests still hold when these grow. The painting
 * tests use the pattern image as source, whose pixels differ in colour, and a magenta canvas,
 * which shows where nothing was painted.
 */
#include "PickerFixtures.h"

#include "picker/Magnifier.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

class tst_Magnifier : public QObject {
    Q_OBJECT

private slots:
    void IsLargeEnough();
    void StaysInsideTheScreen_data();
    void StaysInsideTheScreen();
    void PaintsEachPixelAsACellWithTheCentreFramed();
    void PixelsBeyondTheImageAreBlack();
};

void tst_Magnifier::IsLargeEnough()
{
    QVERIFY(MagnifierCells >= 11);
    // An odd number leaves one cell in the middle: of 11 cells, five lie on either side of it.
    QVERIFY(MagnifierCells % 2 == 1);
    QVERIFY(MagnifierCellSize >= 8);
    const QRect r = MagnifierRect({500, 500}, {0, 0, 1920, 1080});
    QCOMPARE(MagnifierGridRect(r).size(),
             QSize(MagnifierCells * MagnifierCellSize, MagnifierCells * MagnifierCellSize));
    QVERIFY(r.contains(MagnifierGridRect(r)));
    QVERIFY(MagnifierGridRect(r).contains(MagnifierCentreCell(r)));
    // QRect::center() rounds down, so the two agree only when the cell lies exactly in the middle.
    // With 11 cells of 8, the grid spans 0 to 87 and the sixth cell 40 to 47; both centres are 43.
    QCOMPARE(MagnifierCentreCell(r).center(), MagnifierGridRect(r).center());
}

// The rows spell out the distance between hot spot and magnifier, 26 across and 16 down, on
// whichever side it lies.
void tst_Magnifier::StaysInsideTheScreen_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    const QSize s = MagnifierSize();
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("free: below right") << QPoint(500, 400) << screen << QPoint(500 + 26, 400 + 16);
    // 1900 + 26 is already past the last column, 1919, so the magnifier goes to the other side,
    // its right edge 26 short of the cursor. The vertical placement is not affected.
    QTest::newRow("right edge: flips left")
        << QPoint(1900, 400) << screen << QPoint(1900 - 26 - s.width(), 400 + 16);
    QTest::newRow("bottom edge: flips up")
        << QPoint(500, 1070) << screen << QPoint(500 + 26, 1070 - 16 - s.height());
    // Room to the last pixel is room enough.
    QTest::newRow("fits exactly at the right edge")
        << QPoint(1920 - 26 - s.width(), 400) << screen << QPoint(1920 - s.width(), 400 + 16);
    // The magnifier's top comes to 1080 - height, so its last row is 1079, the screen's last. One
    // row lower, the cursor would make it flip.
    QTest::newRow("fits exactly at the bottom edge")
        << QPoint(500, 1080 - 16 - s.height()) << screen << QPoint(500 + 26, 1080 - s.height());
    QTest::newRow("bottom right corner")
        << QPoint(1919, 1079) << screen << QPoint(1919 - 26 - s.width(), 1079 - 16 - s.height());
    QTest::newRow("top left corner") << QPoint(0, 0) << screen << QPoint(26, 16);
    const QRect left(-1280, 200, 1280, 720);
    // This screen spans x from -1280 to -1 and y from 200 to 919, so edges have to be taken from
    // the rectangle and not from zero.
    QTest::newRow("screen at negative x, its right edge")
        << QPoint(-2, 300) << left << QPoint(-2 - 26 - s.width(), 300 + 16);
    QTest::newRow("screen at negative x, its left edge")
        << QPoint(-1280, 910) << left << QPoint(-1280 + 26, 910 - 16 - s.height());
    // Flipping would leave the screen: the magnifier is pushed back inside.
    const QRect narrow(0, 0, 200, 170);
    // The magnifier is at least 88 wide and high (11 cells of 8). To the right it would pass 200,
    // and to the left it would start at 100 - 26 - 88 = -14 or less, so it is held at 0; the same
    // happens vertically.
    QTest::newRow("narrow screen") << QPoint(100, 100) << narrow << QPoint(0, 0);
    QTest::newRow("smaller than the magnifier") << QPoint(10, 10) << QRect(0, 0, 50, 50) << QPoint(0, 0);
}

void tst_Magnifier::StaysInsideTheScreen()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    const QRect r = MagnifierRect(cursor, screen);
    QCOMPARE(r.size(), MagnifierSize());
    QCOMPARE(r.topLeft(), topLeft);
    // The row with the 50 by 50 screen cannot contain the magnifier and is checked by its corner
    // alone.
    if (screen.width() >= r.width() && screen.height() >= r.height()) {
        QVERIFY(screen.contains(r));
        // Where there is room the hot spot stays visible beside the magnifier.
        if (screen.width() >= 2 * (r.width() + 26))
            QVERIFY(!r.contains(cursor));
    }
}

void tst_Magnifier::PaintsEachPixelAsACellWithTheCentreFramed()
{
    const QImage source = PatternImage(0, {64, 64});
    // The rectangle starts away from (0, 0), so painting that ignores its position would show.
    const QRect r(QPoint(3, 5), MagnifierSize());
    QImage canvas(r.right() + 10, r.bottom() + 10, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter p(&canvas);
    PaintMagnifier(p, r, source, {30, 20}, QStringLiteral("#123456"));
    p.end();

    const QRect grid = MagnifierGridRect(r);
    const int half = MagnifierCells / 2;
    const QRect centre = MagnifierCentreCell(r);
    for (int cy = 0; cy < MagnifierCells; ++cy) {
        for (int cx = 0; cx < MagnifierCells; ++cx) {
            const QRect cell(grid.left() + cx * MagnifierCellSize, grid.top() + cy * MagnifierCellSize,
                             MagnifierCellSize, MagnifierCellSize);
            // The centre cell shows pixel (30, 20). With 11 cells, half is 5, so the first column
            // of cells shows x = 25 and the last x = 35.
            const QRgb expected = source.pixel(30 - half + cx, 20 - half + cy);
            // The cells beside the centre give two rows and columns to its frame.
            const bool nextToCentre = cell.adjusted(-2, -2, 2, 2).intersects(centre) && cell != centre;
            // Widening a cell by 2 makes it touch the centre cell diagonally as well, so the eight
            // cells around it are probed without their outer two rows and columns.
            const QRect probe = nextToCentre ? cell.adjusted(2, 2, -2, -2) : cell;
            for (int y = probe.top(); y <= probe.bottom(); ++y)
                for (int x = probe.left(); x <= probe.right(); ++x)
                    if (canvas.pixel(x, y) != expected)
                        QFAIL(qPrintable(
                            QStringLiteral("cell %1,%2 wrong at %3,%4").arg(cx).arg(cy).arg(x).arg(y)));
        }
    }
    // The centre cell is whole, ringed in white then black.
    QCOMPARE(canvas.pixel(centre.topLeft()), source.pixel(30, 20));
    // Both corners keep the pixel's colour, so the frame lies outside the cell and hides nothing
    // of it.
    QCOMPARE(canvas.pixel(centre.bottomRight()), source.pixel(30, 20));
    QCOMPARE(canvas.pixel(centre.left() - 1, centre.center().y()), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(centre.right() + 1, centre.center().y()), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(centre.left() - 2, centre.center().y()), qRgb(0, 0, 0));
    QCOMPARE(canvas.pixel(centre.center().x(), centre.bottom() + 2), qRgb(0, 0, 0));
    // The text band under the grid holds white text.
    int white = 0;
    // Counts bright pixels and asks for a minimum, since glyph shapes and smoothing depend on the
    // font at hand.
    for (int y = grid.bottom() + 2; y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            white += qGray(canvas.pixel(x, y)) > 200;
    QVERIFY(white > 20);
    // Nothing is painted outside the magnifier.
    QCOMPARE(canvas.pixel(r.left() - 1, r.top()), qRgb(255, 0, 255));
    QCOMPARE(canvas.pixel(r.right() + 1, r.bottom()), qRgb(255, 0, 255));
}

void tst_Magnifier::PixelsBeyondTheImageAreBlack()
{
    // With pixel (0, 0) in the centre, the cells above and to the left of it have no pixel in the
    // source.
    const QImage source = PatternImage(0, {20, 20});
    const QRect r(QPoint(0, 0), MagnifierSize());
    QImage canvas(r.size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter p(&canvas);
    PaintMagnifier(p, r, source, {0, 0}, QStringLiteral("#000000"));
    p.end();
    const QRect grid = MagnifierGridRect(r);
    // Up and left of the image's first pixel: black cells; the pixel itself in the centre.
    QCOMPARE(canvas.pixel(grid.left() + 2, grid.top() + 2), qRgb(0, 0, 0));
    QCOMPARE(canvas.pixel(MagnifierCentreCell(r).center()), source.pixel(0, 0));
    // Three cells to the right is clear of the frame. The pattern's colour there is (3, 0, 0),
    // which differs from the black beyond the image.
    const QPoint rightOfCentre = MagnifierCentreCell(r).center() + QPoint(3 * MagnifierCellSize, 0);
    QCOMPARE(canvas.pixel(rightOfCentre), source.pixel(3, 0));
}

QTEST_MAIN(tst_Magnifier)
#include "tst_Magnifier.moc"
