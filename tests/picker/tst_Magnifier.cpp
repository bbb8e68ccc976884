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
    QVERIFY(MagnifierCells % 2 == 1);
    QVERIFY(MagnifierCellSize >= 8);
    const QRect R = MagnifierRect({500, 500}, {0, 0, 1920, 1080});
    QCOMPARE(MagnifierGridRect(R).size(),
             QSize(MagnifierCells * MagnifierCellSize, MagnifierCells * MagnifierCellSize));
    QVERIFY(R.contains(MagnifierGridRect(R)));
    QVERIFY(MagnifierGridRect(R).contains(MagnifierCentreCell(R)));
    QCOMPARE(MagnifierCentreCell(R).center(), MagnifierGridRect(R).center());
}

void tst_Magnifier::StaysInsideTheScreen_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    const QSize S = MagnifierSize();
    const QRect Screen(0, 0, 1920, 1080);
    QTest::newRow("free: below right") << QPoint(500, 400) << Screen << QPoint(500 + 26, 400 + 16);
    QTest::newRow("right edge: flips left")
        << QPoint(1900, 400) << Screen << QPoint(1900 - 26 - S.width(), 400 + 16);
    QTest::newRow("bottom edge: flips up")
        << QPoint(500, 1070) << Screen << QPoint(500 + 26, 1070 - 16 - S.height());
    QTest::newRow("bottom right corner")
        << QPoint(1919, 1079) << Screen << QPoint(1919 - 26 - S.width(), 1079 - 16 - S.height());
    QTest::newRow("top left corner") << QPoint(0, 0) << Screen << QPoint(26, 16);
    const QRect Left(-1280, 200, 1280, 720);
    QTest::newRow("screen at negative x, its right edge")
        << QPoint(-2, 300) << Left << QPoint(-2 - 26 - S.width(), 300 + 16);
    QTest::newRow("screen at negative x, its left edge")
        << QPoint(-1280, 910) << Left << QPoint(-1280 + 26, 910 - 16 - S.height());
    // Flipping would leave the screen: the magnifier is pushed back inside.
    const QRect Narrow(0, 0, 200, 170);
    QTest::newRow("narrow screen") << QPoint(100, 100) << Narrow << QPoint(0, 0);
    QTest::newRow("smaller than the magnifier") << QPoint(10, 10) << QRect(0, 0, 50, 50) << QPoint(0, 0);
}

void tst_Magnifier::StaysInsideTheScreen()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    const QRect R = MagnifierRect(cursor, screen);
    QCOMPARE(R.size(), MagnifierSize());
    QCOMPARE(R.topLeft(), topLeft);
    if (screen.width() >= R.width() && screen.height() >= R.height()) {
        QVERIFY(screen.contains(R));
        // Where there is room the hot spot stays visible beside the magnifier.
        if (screen.width() >= 2 * (R.width() + 26))
            QVERIFY(!R.contains(cursor));
    }
}

void tst_Magnifier::PaintsEachPixelAsACellWithTheCentreFramed()
{
    const QImage Source = PatternImage(0, {64, 64});
    const QRect R(QPoint(3, 5), MagnifierSize());
    QImage Canvas(R.right() + 10, R.bottom() + 10, QImage::Format_RGB32);
    Canvas.fill(Qt::magenta);
    QPainter P(&Canvas);
    PaintMagnifier(P, R, Source, {30, 20}, QStringLiteral("#123456"));
    P.end();

    const QRect Grid = MagnifierGridRect(R);
    const int Half = MagnifierCells / 2;
    const QRect Centre = MagnifierCentreCell(R);
    for (int Cy = 0; Cy < MagnifierCells; ++Cy) {
        for (int Cx = 0; Cx < MagnifierCells; ++Cx) {
            const QRect Cell(Grid.left() + Cx * MagnifierCellSize, Grid.top() + Cy * MagnifierCellSize,
                             MagnifierCellSize, MagnifierCellSize);
            const QRgb Expected = Source.pixel(30 - Half + Cx, 20 - Half + Cy);
            // The cells beside the centre give two rows and columns to its frame.
            const bool NextToCentre = Cell.adjusted(-2, -2, 2, 2).intersects(Centre) && Cell != Centre;
            const QRect Probe = NextToCentre ? Cell.adjusted(2, 2, -2, -2) : Cell;
            for (int Y = Probe.top(); Y <= Probe.bottom(); ++Y)
                for (int X = Probe.left(); X <= Probe.right(); ++X)
                    if (Canvas.pixel(X, Y) != Expected)
                        QFAIL(qPrintable(
                            QStringLiteral("cell %1,%2 wrong at %3,%4").arg(Cx).arg(Cy).arg(X).arg(Y)));
        }
    }
    // The centre cell is whole, ringed in white then black.
    QCOMPARE(Canvas.pixel(Centre.topLeft()), Source.pixel(30, 20));
    QCOMPARE(Canvas.pixel(Centre.bottomRight()), Source.pixel(30, 20));
    QCOMPARE(Canvas.pixel(Centre.left() - 1, Centre.center().y()), qRgb(255, 255, 255));
    QCOMPARE(Canvas.pixel(Centre.right() + 1, Centre.center().y()), qRgb(255, 255, 255));
    QCOMPARE(Canvas.pixel(Centre.left() - 2, Centre.center().y()), qRgb(0, 0, 0));
    QCOMPARE(Canvas.pixel(Centre.center().x(), Centre.bottom() + 2), qRgb(0, 0, 0));
    // The text band under the grid holds white text.
    int White = 0;
    for (int Y = Grid.bottom() + 2; Y <= R.bottom(); ++Y)
        for (int X = R.left(); X <= R.right(); ++X)
            White += qGray(Canvas.pixel(X, Y)) > 200;
    QVERIFY(White > 20);
    // Nothing is painted outside the magnifier.
    QCOMPARE(Canvas.pixel(R.left() - 1, R.top()), qRgb(255, 0, 255));
    QCOMPARE(Canvas.pixel(R.right() + 1, R.bottom()), qRgb(255, 0, 255));
}

void tst_Magnifier::PixelsBeyondTheImageAreBlack()
{
    const QImage Source = PatternImage(0, {20, 20});
    const QRect R(QPoint(0, 0), MagnifierSize());
    QImage Canvas(R.size(), QImage::Format_RGB32);
    Canvas.fill(Qt::magenta);
    QPainter P(&Canvas);
    PaintMagnifier(P, R, Source, {0, 0}, QStringLiteral("#000000"));
    P.end();
    const QRect Grid = MagnifierGridRect(R);
    // Up and left of the image's first pixel: black cells; the pixel itself in the centre.
    QCOMPARE(Canvas.pixel(Grid.left() + 2, Grid.top() + 2), qRgb(0, 0, 0));
    QCOMPARE(Canvas.pixel(MagnifierCentreCell(R).center()), Source.pixel(0, 0));
    const QPoint RightOfCentre = MagnifierCentreCell(R).center() + QPoint(3 * MagnifierCellSize, 0);
    QCOMPARE(Canvas.pixel(RightOfCentre), Source.pixel(3, 0));
}

QTEST_MAIN(tst_Magnifier)
#include "tst_Magnifier.moc"
