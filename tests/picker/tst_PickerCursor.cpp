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
    const QCursor Cursor = PickerCursor();
    QCOMPARE(Cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(Cursor.hotSpot(), QPoint(8, 23));
    QCOMPARE(Cursor.pixmap().size(), QSize(32, 32));
    QCOMPARE(PickerCursorImage(2.0).size(), QSize(64, 64));
}

void tst_PickerCursor::TipIsOnTheHotSpot()
{
    const QImage Image = PickerCursorImage();
    QCOMPARE(qAlpha(Image.pixel(PickerCursorHotSpot)), 255);
    QCOMPARE(Image.pixel(PickerCursorHotSpot), qRgb(0, 0, 0));
    // Nothing of the drawing lies left of or below the tip.
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (qAlpha(Image.pixel(X, Y)) && (X < PickerCursorHotSpot.x() || Y > PickerCursorHotSpot.y()))
                QFAIL(qPrintable(QStringLiteral("pixel beyond the tip at %1,%2").arg(X).arg(Y)));
}

void tst_PickerCursor::IsTwoColouredAndRunsFromUpperRightToLowerLeft()
{
    const QImage Image = PickerCursorImage();
    int Black = 0, White = 0;
    QRect Drawn;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb Pixel = Image.pixel(X, Y);
            if (!qAlpha(Pixel))
                continue;
            QVERIFY(qAlpha(Pixel) == 255);
            QVERIFY(Pixel == qRgb(0, 0, 0) || Pixel == qRgb(255, 255, 255));
            (Pixel == qRgb(0, 0, 0) ? Black : White)++;
            Drawn |= QRect(X, Y, 1, 1);
        }
    }
    QVERIFY(Black > 20);
    QVERIFY(White > 20);
    // The bulb is in the upper right corner.
    QVERIFY(Drawn.right() >= 28);
    QVERIFY(Drawn.top() <= 3);
    QVERIFY(qAlpha(Image.pixel(25, 7)) == 255);
}

QTEST_MAIN(tst_PickerCursor)
#include "tst_PickerCursor.moc"
