/*
 * Draws with the canvas helpers into small white images and then reads the pixels back. The tests
 * pin down which edge pixels belong to a shape, how far a clip reaches, how accelerator marks are
 * parsed and where text lands. Most checks combine a few single pixels with a count over the whole
 * image, so a stray pixel elsewhere is noticed too. Painting happens in an inner scope, because
 * the painter has to be finished before the image is read.
 */
#include "colors/QtColor.h"
#include "controls/Canvas.h"

#include <QImage>
#include <QTest>

namespace {

QImage BlankImage(int w = 20, int h = 20)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Both sides are brought to plain RGB first, so a system colour reference can be passed as well as
// a literal colour.
bool IsColor(const QImage &image, int x, int y, TColor color)
{
    return FromQColor(image.pixelColor(x, y)) == ColorToRGB(color);
}

// Number of pixels of the given colour in the image.
int CountColor(const QImage &image, TColor color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += IsColor(image, x, y, color);
    return n;
}

} // namespace

class tst_Canvas : public QObject {
    Q_OBJECT

private slots:
    void ColorConversionResolvesSystemColors();
    void FillRectRightAndBottomAreExclusive();
    void LineLeavesEndPixel_data();
    void LineLeavesEndPixel();
    void NestedFramesStepInward();
    void RectangleOutlineAndInside();
    void ClipScopeLimitsOneStep();
    void FocusRectIsDotted();
    void AcceleratorMarks_data();
    void AcceleratorMarks();
    void TextAlignment();
    void TransparentImageLeavesOutCornerColour();
};

void tst_Canvas::ColorConversionResolvesSystemColors()
{
    QCOMPARE(ToQColor(RgbToColor(255, 102, 0)), QColor(255, 102, 0));
    // A system colour reference holds no RGB value of its own; it has to be looked up before it
    // becomes a QColor.
    QCOMPARE(ToQColor(clBtnFace), QColor(240, 240, 240));
    // The alpha of 10 is dropped, as the result equals the colour built from the three channels
    // alone.
    QCOMPARE(FromQColor(QColor(18, 52, 86, 10)), RgbToColor(18, 52, 86));
}

void tst_Canvas::FillRectRightAndBottomAreExclusive()
{
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        // Columns 2..6 and rows 3..8 are filled, which makes 5 x 6 = 30 pixels; column 7 and row 9
        // stay white.
        FillRect(p, RectLTRB(2, 3, 7, 9), clRed);
    }
    QVERIFY(IsColor(image, 2, 3, clRed));
    QVERIFY(IsColor(image, 6, 8, clRed));
    QVERIFY(IsColor(image, 7, 8, clWhite));
    QVERIFY(IsColor(image, 6, 9, clWhite));
    QCOMPARE(CountColor(image, clRed), 5 * 6);
}

void tst_Canvas::LineLeavesEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("pixels");
    QTest::newRow("rightward") << QPoint(2, 5) << QPoint(12, 5) << 10;
    QTest::newRow("leftward") << QPoint(12, 5) << QPoint(2, 5) << 10;
    QTest::newRow("downward") << QPoint(4, 1) << QPoint(4, 15) << 14;
    QTest::newRow("upward") << QPoint(4, 15) << QPoint(4, 1) << 14;
    // The count is the longer of the two distances: 8 here, and 12 for the steep line, which goes
    // 3 across and 12 down.
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(9, 9) << 8;
    QTest::newRow("steep") << QPoint(3, 2) << QPoint(6, 14) << 12;
    QTest::newRow("zero length") << QPoint(3, 3) << QPoint(3, 3) << 0;
}

void tst_Canvas::LineLeavesEndPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, pixels);
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        DrawLine(p, from, to, clBlue);
    }
    QCOMPARE(CountColor(image, clBlue), pixels);
    // Holds for the zero-length line too, where start and end are the same pixel and nothing may
    // be drawn.
    QVERIFY(IsColor(image, to.x(), to.y(), clWhite));
    if (pixels > 0)
        QVERIFY(IsColor(image, from.x(), from.y(), clBlue));
}

void tst_Canvas::NestedFramesStepInward()
{
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        FrameRectNested(p, RectLTRB(0, 0, 10, 10), clBlack, 2);
    }
    QVERIFY(IsColor(image, 0, 0, clBlack));
    QVERIFY(IsColor(image, 9, 9, clBlack));
    QVERIFY(IsColor(image, 10, 10, clWhite));
    QVERIFY(IsColor(image, 1, 1, clBlack));
    QVERIFY(IsColor(image, 8, 5, clBlack));
    QVERIFY(IsColor(image, 2, 2, clWhite));
    // The outer frame is 10 x 10 and has 4 * 10 - 4 = 36 pixels, the inner one is 8 x 8 and has
    // 28. Corners must not be counted twice.
    QCOMPARE(CountColor(image, clBlack), 36 + 28);
}

void tst_Canvas::RectangleOutlineAndInside()
{
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        DrawRectangle(p, RectLTRB(1, 1, 6, 6), clBlack, clLime);
        // clNone as the fill leaves the inside as it was, so pixel 12, 12 is still white.
        DrawRectangle(p, RectLTRB(10, 10, 15, 15), clBlack, clNone);
    }
    QVERIFY(IsColor(image, 1, 1, clBlack));
    QVERIFY(IsColor(image, 5, 5, clBlack));
    QVERIFY(IsColor(image, 3, 3, clLime));
    // The rectangle covers 5 x 5 pixels including its outline, which leaves 3 x 3 for the fill.
    QCOMPARE(CountColor(image, clLime), 9);
    QVERIFY(IsColor(image, 12, 12, clWhite));
}

void tst_Canvas::ClipScopeLimitsOneStep()
{
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        {
            // The clip ends with this inner scope. The blue square drawn afterwards lies wholly
            // outside the clip and must still appear with its 4 pixels.
            TClipScope clip(p, RectLTRB(0, 0, 5, 5));
            FillRect(p, RectLTRB(0, 0, 20, 20), clRed);
        }
        FillRect(p, RectLTRB(10, 10, 12, 12), clBlue);
    }
    QCOMPARE(CountColor(image, clRed), 25);
    QCOMPARE(CountColor(image, clBlue), 4);
}

void tst_Canvas::FocusRectIsDotted()
{
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        DrawFocusRect(p, RectLTRB(0, 0, 10, 10), clBlack);
    }
    QVERIFY(IsColor(image, 0, 0, clBlack));
    QVERIFY(IsColor(image, 1, 0, clWhite));
    QVERIFY(IsColor(image, 2, 0, clBlack));
    QCOMPARE(CountColor(image, clBlack), 18); // half of the 36 outline pixels
    QVERIFY(IsColor(image, 5, 5, clWhite));
}

void tst_Canvas::AcceleratorMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("index");
    QTest::newRow("none") << "File"
                          << "File" << -1;
    QTest::newRow("first") << "&File"
                           << "File" << 0;
    QTest::newRow("middle") << "Pa&lette"
                            << "Palette" << 2;
    QTest::newRow("escaped") << "R&&D"
                             << "R&D" << -1;
    // The index counts in the stripped text: in "R&D now" the n is at 4, although it stands at 6
    // in the marked text. A doubled mark yields one literal "&" and no index.
    QTest::newRow("escaped then mark") << "R&&D &now"
                                       << "R&D now" << 4;
    // A mark with nothing after it is dropped and marks no character.
    QTest::newRow("trailing") << "End&"
                              << "End" << -1;
}

void tst_Canvas::AcceleratorMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(int, index);
    QCOMPARE(StripAccelerator(text), plain);
    QCOMPARE(AcceleratorIndex(text), index);
}

void tst_Canvas::TextAlignment()
{
    QImage image = BlankImage(120, 30);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text width independent of the screen's resolution.
    font.setPixelSize(12);
    const QRect area = RectLTRB(0, 0, 120, 30);
    auto inkSpan = [](const QImage &img) {
        // For a blank image these start values come back unchanged, so a second value of -1 means
        // that nothing was drawn.
        int lo = img.width(), hi = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != Qt::white) {
                    lo = qMin(lo, x);
                    hi = qMax(hi, x);
                }
        return qMakePair(lo, hi);
    };
    QRect measured;
    for (unsigned flags : {unsigned(tfLeft), unsigned(tfCenter), unsigned(tfRight)}) {
        image.fill(Qt::white);
        QPainter p(&image);
        PrepareCanvas(p);
        p.setFont(font);
        measured = DrawTextInRect(p, area, QStringLiteral("Wide"), tfSingleLine | tfVCenter | flags, clBlack);
        // The painter must end here, before the pixels are read and before the next pass fills the
        // image again.
        p.end();
        const auto span = inkSpan(image);
        QVERIFY(span.second >= 0);
        // The span may miss the edge by a few pixels, since glyphs have blank space at their
        // sides. The area is 120 wide, so the last column is 119 and the middle is 60.
        if (flags == tfLeft)
            QVERIFY(span.first <= 2);
        else if (flags == tfRight)
            QVERIFY(span.second >= 116);
        else
            QVERIFY(qAbs((span.first + span.second) / 2 - 60) <= 3);
    }
    QImage untouched = BlankImage(120, 30);
    QPainter p(&untouched);
    p.setFont(font);
    // tfCalcRect asks for the measurement alone: the size must match that of the drawn text, and
    // no black may reach the image.
    const QRect calc = DrawTextInRect(p, area, QStringLiteral("Wide"), tfSingleLine | tfCalcRect, clBlack);
    p.end();
    QCOMPARE(calc.width(), TextWidth(font, QStringLiteral("Wide")));
    QCOMPARE(CountColor(untouched, clBlack), 0);
    QCOMPARE(measured.size(), calc.size());
}

void tst_Canvas::TransparentImageLeavesOutCornerColour()
{
    QImage glyph(4, 4, QImage::Format_RGB32);
    // The four corners are all blue, so blue is the colour left out. The red pixel at 1, 1 lands
    // at 5 + 1, 6 + 1.
    glyph.fill(QColor(0, 0, 255));
    glyph.setPixelColor(1, 1, QColor(255, 0, 0));
    QImage image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        DrawImageTransparent(p, QPoint(5, 6), glyph);
    }
    QVERIFY(IsColor(image, 6, 7, clRed));
    QCOMPARE(CountColor(image, clRed), 1);
    QCOMPARE(CountColor(image, clBlue), 0);

    // An image with an alpha channel is blended by it; its corner colour stays.
    QImage alpha(2, 2, QImage::Format_ARGB32);
    alpha.fill(QColor(0, 0, 255));
    // Three opaque blue pixels and one fully transparent one: blue must survive here although it
    // is the corner colour.
    alpha.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    image = BlankImage();
    {
        QPainter p(&image);
        PrepareCanvas(p);
        DrawImageTransparent(p, QPoint(0, 0), alpha);
    }
    QCOMPARE(CountColor(image, clBlue), 3);
    QVERIFY(IsColor(image, 1, 0, clWhite));
}

// Fonts and text drawing need an application object, which this macro creates.
QTEST_MAIN(tst_Canvas)
#include "tst_Canvas.moc"
