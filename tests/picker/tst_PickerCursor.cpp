/*
 * Checks the eyedropper cursor by reading its image pixel by pixel: size, hot spot, colours and
 * the direction it lies in. The hot spot has to be the drawing's extreme lower left point, since
 * that is the pixel the user aims with.
 */
#include "picker/PickerCursor.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

class tst_PickerCursor : public QObject {
    Q_OBJECT

private slots:
    void HasItsSizeAndHotSpot();
    void TipIsOnTheHotSpot();
    void IsTwoColouredAndRunsFromUpperRightToLowerLeft();
};

void tst_PickerCursor::HasItsSizeAndHotSpot()
{
    const QCursor cursor = PickerCursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(8, 23));
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    // The argument is the device pixel ratio: 32 units at 2.0 make 64 pixels.
    QCOMPARE(PickerCursorImage(2.0).size(), QSize(64, 64));
}

void tst_PickerCursor::TipIsOnTheHotSpot()
{
    const QImage image = PickerCursorImage();
    QCOMPARE(qAlpha(image.pixel(PickerCursorHotSpot)), 255);
    QCOMPARE(image.pixel(PickerCursorHotSpot), qRgb(0, 0, 0));
    // Nothing of the drawing lies left of or below the tip.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) && (x < PickerCursorHotSpot.x() || y > PickerCursorHotSpot.y()))
                QFAIL(qPrintable(QStringLiteral("pixel beyond the tip at %1,%2").arg(x).arg(y)));
}

void tst_PickerCursor::IsTwoColouredAndRunsFromUpperRightToLowerLeft()
{
    const QImage image = PickerCursorImage();
    int black = 0, white = 0;
    // A null rectangle united with another gives the other, so the first drawn pixel starts the
    // bounds.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!qAlpha(pixel))
                continue;
            // Partly transparent pixels are not allowed, so smoothed edges would fail here.
            QVERIFY(qAlpha(pixel) == 255);
            QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
            (pixel == qRgb(0, 0, 0) ? black : white)++;
            drawn |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(black > 20);
    QVERIFY(white > 20);
    // The bulb is in the upper right corner.
    QVERIFY(drawn.right() >= 28);
    QVERIFY(drawn.top() <= 3);
    // A point inside the bulb, as the bounds alone could be reached by stray pixels.
    QVERIFY(qAlpha(image.pixel(25, 7)) == 255);
}

QTEST_MAIN(tst_PickerCursor)
#include "tst_PickerCursor.moc"
