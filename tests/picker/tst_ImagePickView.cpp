/*
 * Drives the image view with mouse, wheel and key events and compares what it emits and reports
 * with values worked out from a checkerboard, where one pixel sideways or down changes the colour,
 * so an error of one pixel shows. The view tests resize the view and give it an image before they
 * set a zoom, since SetImage leaves the zoom fitted. Picks are collected by a spy on ColorPicked.
 * The last test takes the same route through a shown dialog, down to its result.
 */
#include "image/ImageDecoding.h"
#include "picker/ImagePickDialog.h"
#include "picker/ImagePickView.h"
#include "picker/Magnifier.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr TColor Teal = RgbToColor(0, 128, 128);
constexpr TColor Coral = RgbToColor(255, 127, 80);

// A checkerboard of 1-pixel squares: teal where x + y is even, coral elsewhere.
QImage Checkerboard(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 127, 80) : qRgb(0, 128, 128));
    return image;
}

// Works the colour out from the position and not from the image, so a fault in saving or decoding
// cannot hide: (1, 0) has the odd sum 1 and is coral, (25, 19) has 44 and is teal.
TColor Expected(QPoint Pixel)
{
    return (Pixel.x() + Pixel.y()) % 2 ? Coral : Teal;
}

// The checkerboard as the program reads it: saved as a PNG and decoded from the file.
QImage FromFile(const QImage &Image)
{
    // The folder is deleted on return, so the file has to be read before that.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("board.png"));
    if (!Image.save(file, "png"))
        return {};
    return ReadImageFile(file).Image;
}

} // namespace

class tst_ImagePickView : public QObject {
    Q_OBJECT

private slots:
    void ClickAtEightfoldZoomTakesTheFilePixel_data();
    void ClickAtEightfoldZoomTakesTheFilePixel();
    void EnterTakesThePixelMovedToWithTheKeys();
    void WheelZoomsAroundTheCursorUpTo32();
    void DragPansWithoutPicking();
    void GridAndMagnifierShowAtHighZoom();
    void DialogClosesWithThePickedColor();
};

void tst_ImagePickView::ClickAtEightfoldZoomTakesTheFilePixel_data()
{
    QTest::addColumn<QPoint>("At");
    // Cell corners and centres, on both colours, near each edge of a cell.
    QTest::newRow("first cell") << QPoint(1, 1); // (0, 0) means the centre to QTest
    // 8 / 8 = 1 and 3 / 8 = 0: the first column of units that belongs to pixel (1, 0), which is
    // coral.
    QTest::newRow("second cell's first column") << QPoint(8, 3);
    // Still pixel (1, 0): 15 / 8 is cut to 1 and 7 / 8 to 0, where rounding would give (2, 1).
    QTest::newRow("last column of a cell") << QPoint(15, 7);
    QTest::newRow("middle") << QPoint(203, 157);
    QTest::newRow("far corner") << QPoint(399, 299);
}

void tst_ImagePickView::ClickAtEightfoldZoomTakesTheFilePixel()
{
    QFETCH(QPoint, At);
    const QImage board = FromFile(Checkerboard(200, 150));
    QVERIFY(!board.isNull());
    TImagePickView view;
    view.resize(400, 300);
    view.SetImage(board);
    // Zooming about the origin keeps the corner of the image at (0, 0), so a view position divided
    // by 8 is a pixel of the image.
    view.SetZoom(8, QPointF(0, 0));
    QCOMPARE(view.Zoom(), 8.0);
    QSignalSpy picked(&view, &TImagePickView::ColorPicked);
    QTest::mouseMove(&view, At);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At);
    // Stops here when nothing was picked, as at(0) on an empty spy is out of range.
    QCOMPARE(picked.count(), 1);
    const QPoint pixel(At.x() / 8, At.y() / 8);
    QCOMPARE(view.CurrentPixel(), std::optional<QPoint>(pixel));
    QCOMPARE(picked.at(0).at(0).value<TColor>(), Expected(pixel));
}

void tst_ImagePickView::EnterTakesThePixelMovedToWithTheKeys()
{
    TImagePickView view;
    view.resize(400, 300);
    view.SetImage(Checkerboard(200, 150));
    view.SetZoom(8, QPointF(0, 0));
    // (10, 10) is teal and (11, 10) coral, so Return without the step before it would give the
    // wrong colour.
    view.SetCurrentPixel({10, 10});
    QSignalSpy picked(&view, &TImagePickView::ColorPicked);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(view.CurrentPixel(), std::optional<QPoint>(QPoint(11, 10)));
    QCOMPARE(picked.at(0).at(0).value<TColor>(), Coral);
    // Shift moves ten pixels; far moves scroll the pixel into view and stop at the edge.
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    // Key_Enter is the key on the keypad, Key_Return above the main one; both have to pick.
    QTest::keyClick(&view, Qt::Key_Enter);
    QCOMPARE(view.CurrentPixel(), std::optional<QPoint>(QPoint(11, 20)));
    QCOMPARE(picked.at(1).at(0).value<TColor>(), Coral);
    // From x = 11 the steps of ten lead to 191, and the next would pass the last column, 199,
    // where the rest have to stay.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view.CurrentPixel(), std::optional<QPoint>(QPoint(199, 20)));
    // At 8 x the view shows 50 of the 200 columns, so column 199 is visible only after scrolling.
    // toAlignedRect rounds outwards, which asks for the whole pixel.
    QVERIFY(view.rect().contains(view.PixelRect({199, 20}).toAlignedRect()));
}

void tst_ImagePickView::WheelZoomsAroundTheCursorUpTo32()
{
    TImagePickView view;
    view.resize(400, 300);
    view.SetImage(Checkerboard(200, 150));
    QCOMPARE(view.Zoom(), 2.0); // fitted
    const QPoint at(120, 90);
    // At 2 x this is pixel (60, 45), kept for the comparison after zooming.
    const std::optional<QPoint> under = view.PixelAt(at);
    for (int i = 0; i < 40; ++i) {
        // 120 is one notch of a common wheel, in eighths of a degree. The loop goes on after the
        // maximum is reached, so the limit has to hold too.
        QWheelEvent wheel(at, view.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
    }
    QCOMPARE(view.Zoom(), ImagePickMaxZoom);
    // The pixel under the cursor stayed under it.
    QCOMPARE(view.PixelAt(at), under);
    QTest::keyClick(&view, Qt::Key_0);
    QCOMPARE(view.Zoom(), 2.0);
}

void tst_ImagePickView::DragPansWithoutPicking()
{
    TImagePickView view;
    view.resize(400, 300);
    view.SetImage(Checkerboard(200, 150));
    view.SetZoom(8, QPointF(0, 0));
    QSignalSpy picked(&view, &TImagePickView::ColorPicked);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    // A move is caused by no button, so the held left button stands in the second button argument;
    // that is what tells a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(picked.count(), 0);
    // Dragged 100 left and 50 up: the image moved with it by 12.5 and 6.25 pixels.
    QCOMPARE(view.PixelAt(QPointF(0, 0)), std::optional<QPoint>(QPoint(12, 6)));
}

void tst_ImagePickView::GridAndMagnifierShowAtHighZoom()
{
    TImagePickView view;
    view.resize(400, 300);
    // At 16 x the image is 1600 units wide and at 4 x still 400, so it covers the view's width and
    // height in both shots.
    QImage plain(100, 100, QImage::Format_RGB32);
    plain.fill(qRgb(255, 127, 80));
    view.SetImage(plain);
    view.SetZoom(16, QPointF(0, 0));
    QImage shot = view.grab().toImage();
    // Grid lines every 16 units, none inside a cell.
    QVERIFY(shot.pixel(16, 5) != qRgb(255, 127, 80));
    QCOMPARE(shot.pixel(24, 5), qRgb(255, 127, 80));
    QCOMPARE(shot.pixel(5, 8), qRgb(255, 127, 80));
    // No magnifier before a pixel is current; then it shows the pixel's text band.
    view.SetCurrentPixel({2, 2});
    shot = view.grab().toImage();
    const QRect box = MagnifierRect(view.PixelRect({2, 2}).center().toPoint(), view.rect());
    QCOMPARE(shot.pixel(MagnifierCentreCell(box).center()), qRgb(255, 127, 80));
    view.SetZoom(4, QPointF(0, 0));
    shot = view.grab().toImage();
    // Below 8 x there is no grid.
    QCOMPARE(shot.pixel(300, 290), qRgb(255, 127, 80));
    QCOMPARE(shot.pixel(300 / 4 * 4, 290), qRgb(255, 127, 80));
}

void tst_ImagePickView::DialogClosesWithThePickedColor()
{
    TImagePickDialog dialog;
    dialog.SetImage(Checkerboard(40, 30), QStringLiteral("board.png"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.PickedColor(), clNone);
    dialog.View()->SetCurrentPixel({3, 4});
    QTest::keyClick(dialog.View(), Qt::Key_Return);
    // The dialog was opened with show() and not exec(), so the test keeps control and can read the
    // result afterwards.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.PickedColor(), Coral);
}

QTEST_MAIN(tst_ImagePickView)
#include "tst_ImagePickView.moc"
