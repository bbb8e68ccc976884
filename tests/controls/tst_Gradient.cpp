/*
 * Checks gradient painting on three levels: the arithmetic and planning functions by returned
 * value, painted images by single pixels, and TQHGradientEx by its properties, signals and cached
 * picture. PlanGradient splits a rectangle into parts, GradientBands or GradientRings turn a part
 * into coloured fills, and the pixels from PaintGradient must equal those fills laid down in
 * order. The tests share only constants and helpers, so they can run alone or in any order.
 * PrepareCanvas is called on a painter before a gradient or ellipse is drawn with it.
 */
#include "colors/QtColor.h"
#include "controls/Canvas.h"
#include "controls/Gradient.h"
#include "controls/WidgetPixels.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <climits>

// QTest::addColumn and QFETCH carry values in a QVariant, which needs the type registered. The
// macro must stand at global scope, so these lines come before the unnamed namespace.
Q_DECLARE_METATYPE(TDgradOrientation)
Q_DECLARE_METATYPE(TDgradBalanceMode)
Q_DECLARE_METATYPE(TGradientAxis)

namespace {

constexpr TColor Black = RgbToColor(0, 0, 0);
// The three channels differ, so a mix-up of red, green and blue shows in the results. Starting
// from Black, a channel at step k of n is simply its share: red at step 1 of 51 is 200 / 51 =
// 3.92, rounded to 4.
constexpr TColor Amber = RgbToColor(200, 100, 40);
constexpr TColor Paper = RgbToColor(255, 255, 254); // background no gradient here produces

// A new QImage has undefined contents, so the fill is needed before pixels are compared. Images
// from here share one format, which lets whole images be compared with QCOMPARE.
QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQColor(Paper));
    return image;
}

// Paints one gradient on a fresh Paper image and returns it, so a pixel that still reads Paper was
// not touched. The defaults leave clipping off and give the image the size that Target is laid out
// for; tests with other rectangles pass their own w and h.
QImage Paint(const QRect &rect, TColor from, TColor to, TDgradOrientation orientation, int balance, int angle,
             TDgradBalanceMode mode, int maxDegrade, int speed, bool clip = false, int w = 260, int h = 260)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    PrepareCanvas(p);
    PaintGradient(p, rect, from, to, orientation, balance, angle, mode, maxDegrade, speed, clip);
    return image;
}

// The rectangle all pixel tables paint into: inside a 260 x 260 image, with
// room on every side for the angle square (diagonal 224).
const QRect Target(30, 80, 200, 100);

} // namespace

// QtTest runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test of its own: it fills the table for the slot of the same name, which then runs once
// per row.
class tst_Gradient : public QObject {
    Q_OBJECT

private slots:
    void MulDivRoundsHalfAwayFromZero_data();
    void MulDivRoundsHalfAwayFromZero();
    void GrayColorRepeatsTheLevel();
    void ChangeColorBrightness_data();
    void ChangeColorBrightness();

    void BandsMergeToTheStepCount_data();
    void BandsMergeToTheStepCount();
    void BandsOfAnEmptyExtentPaintNothing_data();
    void BandsOfAnEmptyExtentPaintNothing();
    void RingsRunFromOuterToInner();
    void LastRingOfOnePixelIsARectangle();
    void MidColorsFollowTheSpeed_data();
    void MidColorsFollowTheSpeed();
    void CentreAndOuterOfRadial();
    void RingMiddleMovesByBalance();
    void AngleSquareIsCentred();
    void SplitStepsOfMirror();
    void EmptyPartsAtBalanceEnds_data();
    void EmptyPartsAtBalanceEnds();
    void RotationCorners_data();
    void RotationCorners();

    void SplitPixels_data();
    void SplitPixels();
    void SpeedFiftyGivesHardEdge();
    void PaintedFillsMatchThePlan_data();
    void PaintedFillsMatchThePlan();
    void RectangleRingsPixels();
    void RadialCirclesReachBeyondRect();
    void EllipseStaysInsideItsBox();
    void AngleSquareReachesBeyondRect();
    void AngleClipKeepsOutside();
    void RotatedPictureTurnsClockwise_data();
    void RotatedPictureTurnsClockwise();
    void RotationKeepsPixelsOutside();

    void DefaultsOfGradientObject();
    void SettersIgnoreEqualAndOutOfRange_data();
    void SettersIgnoreEqualAndOutOfRange();
    void OrientationOwnsTheAngleCache();
    void AssignCopiesParameters();
    void AssignIgnoresOtherSources();
    void EqualColorsFillSolid_data();
    void EqualColorsFillSolid();
    void DrawReusesFreshAngleCache();
    void DrawRebuildsStaleAngleCache();
    void DrawAfterAssignWithoutCache();
};

void tst_Gradient::MulDivRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    // 255 x 50 / 100 = 127.5, and the half goes away from zero to 128. The next two rows do the
    // same below zero: -127.5 gives -128, and 5 / -2 = -2.5 gives -3.
    QTest::newRow("half up") << 255 << 50 << 100 << 128;
    QTest::newRow("half down negative") << -255 << 50 << 100 << -128;
    QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
    // These are the roundings that GradientRings shows near the centre of a 51-ring run: 49 x 20 /
    // 51 = 19.2 and 49 x 50 / 51 = 48.04.
    QTest::newRow("below half") << 49 << 20 << 51 << 19;
    QTest::newRow("above half") << 49 << 50 << 51 << 48;
    QTest::newRow("exact") << 8 << 25 << 10 << 20;
    // The result -1 reports failure, here for a divisor of zero and in the last row for a quotient
    // that does not fit an int. A true result of -1 looks the same to the caller.
    QTest::newRow("zero divisor") << 7 << 3 << 0 << -1;
    // The product 6000000000 does not fit 32 bits although the quotient does, so the
    // multiplication has to be done in a wider type.
    QTest::newRow("wide intermediate") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("result too large") << INT_MAX << 2 << 1 << -1;
}

void tst_Gradient::MulDivRoundsHalfAwayFromZero()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(MulDiv(a, b, c), result);
}

void tst_Gradient::GrayColorRepeatsTheLevel()
{
    QCOMPARE(GrayColor(0), 0);
    // The level goes into all three bytes, so 0x33 becomes 0x333333 and the byte order of TColor
    // does not matter.
    QCOMPARE(GrayColor(0x33), 0x333333);
    QCOMPARE(GrayColor(255), 0xFFFFFF);
}

void tst_Gradient::ChangeColorBrightness_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("lighten");
    QTest::addColumn<TColor>("result");
    // The change is a percentage of the channel itself, not of 255. The face colour works out as
    // 240 per channel: 5 percent is 12, giving 252 or 228, and 10 percent is 24, giving 216.
    QTest::newRow("face lighter 5") << clBtnFace << 5 << true << RgbToColor(252, 252, 252);
    QTest::newRow("face darker 5") << clBtnFace << 5 << false << RgbToColor(228, 228, 228);
    QTest::newRow("face darker 10") << clBtnFace << 10 << false << RgbToColor(216, 216, 216);
    // Since the change is a share of the channel, a channel of 0 cannot be lightened.
    QTest::newRow("black stays black") << clBlack << 50 << true << clBlack;
    // 250 + 25 = 275 is cut to 255, 100 + 10 = 110, and 9 gains 0.9, which is dropped, so it stays
    // 9. The row below subtracts 150 percent, which takes each channel under 0 and is cut to 0.
    QTest::newRow("clamped at 255") << RgbToColor(250, 100, 9) << 10 << true << RgbToColor(255, 110, 9);
    QTest::newRow("clamped at 0") << RgbToColor(250, 100, 9) << 150 << false << RgbToColor(0, 0, 0);
}

void tst_Gradient::ChangeColorBrightness()
{
    QFETCH(TColor, color);
    QFETCH(int, percent);
    QFETCH(bool, lighten);
    QFETCH(TColor, result);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside the class.
    QCOMPARE(::ChangeColorBrightness(color, percent, lighten), result);
}

void tst_Gradient::BandsMergeToTheStepCount_data()
{
    QTest::addColumn<TGradientAxis>("axis");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("firstSize");
    // The number of bands is the smaller of extent and steps, as a band cannot be thinner than one
    // pixel: 10 rows give 10 bands even with 255 steps.
    QTest::newRow("10 rows, 255 steps") << gaVertical << 10 << 255 << 10 << 1;
    QTest::newRow("510 rows, 255 steps") << gaVertical << 510 << 255 << 255 << 2;
    QTest::newRow("100 columns, 20 steps") << gaHorizontal << 100 << 20 << 20 << 5;
    // 7 / 2 = 3.5 puts the first boundary at 4, so the bands are 4 and 3 columns wide. Uneven
    // sizes are fine as long as the bands tile the rectangle.
    QTest::newRow("7 columns, 2 steps") << gaHorizontal << 7 << 2 << 2 << 4;
}

void tst_Gradient::BandsMergeToTheStepCount()
{
    QFETCH(TGradientAxis, axis);
    QFETCH(int, extent);
    QFETCH(int, steps);
    QFETCH(int, bands);
    QFETCH(int, firstSize);
    // The offsets 3 and 5 differ and are not zero, so a mix-up of x and y or a forgotten origin
    // shows up. The size across the axis is 40 in both cases.
    const QRect rect = axis == gaVertical ? QRect(3, 5, 40, extent) : QRect(3, 5, extent, 40);
    const auto fills = GradientBands(rect, Black, Amber, steps, axis);
    QCOMPARE(int(fills.size()), bands);
    QCOMPARE(axis == gaVertical ? fills.front().Rect.height() : fills.front().Rect.width(), firstSize);
    // The bands tile the rectangle without gaps and the last ends at the far edge.
    int next = axis == gaVertical ? rect.y() : rect.x();
    for (const TGradientFill &f : fills) {
        QCOMPARE(axis == gaVertical ? f.Rect.y() : f.Rect.x(), next);
        QCOMPARE(axis == gaVertical ? f.Rect.width() : f.Rect.height(), 40);
        next = axis == gaVertical ? BottomOf(f.Rect) : RightOf(f.Rect);
    }
    QCOMPARE(next, axis == gaVertical ? BottomOf(rect) : RightOf(rect));
    // Bands count from step 1 to step n, so the first one is already a step away from the start
    // colour and only the last has an exact end colour. Rings differ: their first ring is exactly
    // ColorA.
    QCOMPARE(fills.front().Color, StepColor(Black, Amber, 1, bands));
    QCOMPARE(fills.back().Color, Amber);
}

void tst_Gradient::BandsOfAnEmptyExtentPaintNothing_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("steps");
    QTest::newRow("zero height") << RectLTRB(0, 10, 50, 10) << 255;
    // RectLTRB takes edges, so a bottom of 4 above a top of 10 gives a height of -6. Such a
    // rectangle must give no bands, just like a height of zero.
    QTest::newRow("negative height") << RectLTRB(0, 10, 50, 4) << 255;
    QTest::newRow("no steps") << RectLTRB(0, 0, 50, 50) << 0;
}

void tst_Gradient::BandsOfAnEmptyExtentPaintNothing()
{
    QFETCH(QRect, rect);
    QFETCH(int, steps);
    QVERIFY(GradientBands(rect, Black, Amber, steps, gaVertical).empty());
    // The same input goes through the whole painter: not one pixel may change, either for an empty
    // rectangle or for a step count of 0.
    const QImage image = Paint(rect, Black, Amber, dgdVertical, 50, 0, bmNormal, steps, 100, false, 60, 60);
    QCOMPARE(image, Canvas(60, 60));
}

void tst_Gradient::RingsRunFromOuterToInner()
{
    const QRect outer(10, 10, 100, 40);
    // The inner rectangle has no area. It is the point (60, 30), which lies 50 from the left and
    // right edges of the outer one and 20 from its top and bottom.
    const QRect inner = RectLTRB(60, 30, 60, 30);
    const auto rings = GradientRings(outer, Black, Amber, 255, inner, grsRectangles);
    // The larger half-difference is 50: 51 rings, the first the outer
    // rectangle in exactly ColorA, the last the inner one in exactly ColorB.
    QCOMPARE(int(rings.size()), 51);
    QCOMPARE(rings.front(), (TGradientFill{outer, Black, false}));
    QCOMPARE(rings.back(), (TGradientFill{inner, Amber, false}));
    // Ring i moves each edge by i / 51 of its distance. For i = 1 the left edge moves 50 / 51 =
    // 0.98 to 11, while the top moves 20 / 51 = 0.39 and stays at 10.
    QCOMPARE(rings[1].Rect, RectLTRB(11, 10, 109, 50));
    QCOMPARE(rings[1].Color, RgbToColor(4, 2, 1));
    // For i = 49 the left edge is 10 + 48.04 = 58, not 59, because the divisor is the ring count
    // 51 and not 50. The last ring then jumps to the exact inner rectangle. The colour follows the
    // same share: 200 x 49 / 51 = 192.
    QCOMPARE(rings[49].Rect, RectLTRB(58, 29, 62, 31));
    QCOMPARE(rings[49].Color, RgbToColor(192, 96, 38));
    // Fewer steps than the distance: exactly Steps rings.
    QCOMPARE(int(GradientRings(outer, Black, Amber, 10, inner, grsEllipses).size()), 10);
    QVERIFY(GradientRings(outer, Black, Amber, 0, inner, grsEllipses).empty());
}

void tst_Gradient::LastRingOfOnePixelIsARectangle()
{
    // The edges are 5 pixels apart, which gives 6 rings. The last one covers a single pixel and is
    // marked as a rectangle even though ellipses were asked for.
    const auto rings = GradientRings(QRect(0, 0, 11, 11), Black, Amber, 255, QRect(5, 5, 1, 1), grsEllipses);
    QCOMPARE(int(rings.size()), 6);
    QVERIFY(rings.front().Ellipse);
    QVERIFY(rings[4].Ellipse);
    QVERIFY(!rings.back().Ellipse);
    QCOMPARE(rings.back().Rect, QRect(5, 5, 1, 1));
}

void tst_Gradient::MidColorsFollowTheSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<TColor>("a");
    QTest::addColumn<TColor>("b");
    QTest::newRow("100: the middle") << 100 << RgbToColor(100, 50, 20) << RgbToColor(100, 50, 20);
    QTest::newRow("50: the ends") << 50 << Black << Amber;
    // A lies (speed - 50) percent of the way from the first colour to the second, and B lies as
    // far back from the second. At 75 that is 25 percent: red 50 for A and 200 - 50 = 150 for B.
    QTest::newRow("75: a quarter in") << 75 << RgbToColor(50, 25, 10) << RgbToColor(150, 75, 30);
    // At speed 0 the share is -50 percent, so red would be -100 and 300. The channels wrap modulo
    // 256 to 156 and 44 and are not clamped, unlike in ChangeColorBrightness.
    QTest::newRow("0: wraps around") << 0 << RgbToColor(156, 206, 236) << RgbToColor(44, 150, 60);
}

void tst_Gradient::MidColorsFollowTheSpeed()
{
    QFETCH(int, speed);
    QFETCH(TColor, a);
    QFETCH(TColor, b);
    const TGradientMidColors mid = GradientMidColors(Black, Amber, speed);
    QCOMPARE(mid.A, a);
    QCOMPARE(mid.B, b);
}

void tst_Gradient::CentreAndOuterOfRadial()
{
    const QRect rect(0, 0, 100, 40);
    const QRect centre = GradientCentre(rect);
    // Even sizes leave a centre without area at the exact middle.
    QCOMPARE(centre, RectLTRB(50, 20, 50, 20));
    // The circles need a square box, so the short side grows to the long one about the same
    // centre: 50 to each side of y = 20 gives -30 to 70.
    QCOMPARE(RadialOuter(rect, centre), RectLTRB(0, -30, 100, 70));
    // An odd size leaves a one-pixel centre.
    QCOMPARE(GradientCentre(QRect(4, 6, 11, 7)), RectLTRB(9, 9, 10, 10));
    QCOMPARE(RadialOuter(QRect(4, 6, 11, 7), RectLTRB(9, 9, 10, 10)), RectLTRB(4, 4, 15, 15));
}

void tst_Gradient::RingMiddleMovesByBalance()
{
    const QRect outer(30, 80, 200, 100);
    const QRect centre = RectLTRB(130, 130, 130, 130);
    QCOMPARE(RingMiddle(outer, centre, 50), RectLTRB(80, 105, 180, 155));
    // Each edge moves Balance percent of its way to the centre: the left goes from 30 by 30
    // percent of 100 to 60, the top from 80 by 30 percent of 50 to 95. Balance 0 keeps the outer
    // rectangle and 100 gives the centre.
    QCOMPARE(RingMiddle(outer, centre, 30), RectLTRB(60, 95, 200, 165));
    QCOMPARE(RingMiddle(outer, centre, 0), outer);
    QCOMPARE(RingMiddle(outer, centre, 100), centre);
    // 0.5 x 25 = 12.5 goes to the even 12.
    QCOMPARE(RingMiddle(QRect(0, 0, 50, 50), RectLTRB(25, 25, 25, 25), 50), RectLTRB(12, 12, 38, 38));
}

void tst_Gradient::AngleSquareIsCentred()
{
    const QRect rect(10, 40, 80, 28);
    // The side of the square is the length of the rectangle's diagonal, rounded to the nearest
    // integer: the root of 80 x 80 + 28 x 28 is 84.76, so 85.
    QCOMPARE(AngleDiagonal(rect), 85);
    // Centring a larger square gives negative offsets: (80 - 85) / 2 = -2.5 and (28 - 85) / 2 =
    // -28.5 end up as -2 and -28, hence 10 - 2 = 8 and 40 - 28 = 12.
    QCOMPARE(AngleOrigin(rect, 85), QPoint(8, 12));
    QCOMPARE(AngleDiagonal(Target), 224);
    QCOMPARE(AngleOrigin(Target, 224), QPoint(18, 18));
}

void tst_Gradient::SplitStepsOfMirror()
{
    const TGradientPlan plan = PlanGradient(Target, Black, Amber, dgdVertical, 50, bmMirror, 255, 100);
    QCOMPARE(int(plan.Parts.size()), 2);
    // The first part gets 255 x 50 / 100 = 127.5, rounded to 128 steps, and the second gets the
    // remaining 127. Rounding both parts on their own would give 256 steps in total.
    QCOMPARE(plan.Parts[0], (TGradientPart{QRect(30, 80, 200, 50), {}, Black, Amber, 128}));
    QCOMPARE(plan.Parts[1], (TGradientPart{QRect(30, 130, 200, 50), {}, Amber, Black, 127}));

    // With bmNormal at speed 100 both middle colours are equal, so at balance 50 the gradient runs
    // straight through and one part with all the steps is enough.
    const TGradientPlan single = PlanGradient(Target, Black, Amber, dgdHorizontal, 50, bmNormal, 255, 100);
    QCOMPARE(int(single.Parts.size()), 1);
    QCOMPARE(single.Parts[0].Steps, 255);
    QCOMPARE(single.Axis, gaHorizontal);
}

void tst_Gradient::EmptyPartsAtBalanceEnds_data()
{
    QTest::addColumn<int>("balance");
    QTest::addColumn<int>("emptyPart");
    QTest::newRow("balance 0") << 0 << 0;
    QTest::newRow("balance 100") << 100 << 1;
}

void tst_Gradient::EmptyPartsAtBalanceEnds()
{
    QFETCH(int, balance);
    QFETCH(int, emptyPart);
    for (TDgradOrientation o : {dgdVertical, dgdHorizontal, dgdRectangle}) {
        const TGradientPlan plan = PlanGradient(Target, Black, Amber, o, balance, bmMirror, 255, 100);
        // An empty part is kept in the plan with 0 steps, so the two indices still mean first and
        // second part at the ends of the balance range.
        QCOMPARE(int(plan.Parts.size()), 2);
        const TGradientPart &empty = plan.Parts[emptyPart];
        const TGradientPart &full = plan.Parts[1 - emptyPart];
        QCOMPARE(empty.Steps, 0);
        QCOMPARE(full.Steps, 255);
        // For rings the empty part is recognised by its step count and not by its rectangle: with
        // balance 0, RingMiddle returns the outer rectangle itself, which has an area.
        if (o == dgdRectangle) {
            QVERIFY(GradientRings(empty.Rect, Black, Amber, 0, empty.Inner, grsRectangles).empty());
        } else {
            QVERIFY(empty.Rect.isEmpty());
            QCOMPARE(full.Rect, Target);
        }
    }
    // Painted: the whole rectangle is the remaining part.
    const QImage image = Paint(Target, Black, Amber, dgdVertical, balance, 0, bmMirror, 20, 100);
    // With balance 0 only the second mirror part is left, which runs from Amber to Black; with
    // balance 100 only the first, from Black to Amber. The 20 steps take 5 rows each.
    const TColor first = emptyPart == 0 ? StepColor(Amber, Black, 1, 20) : StepColor(Black, Amber, 1, 20);
    QCOMPARE(PixelAt(image, 130, 80), first);
    QCOMPARE(PixelAt(image, 130, 179), emptyPart == 0 ? Black : Amber);
}

void tst_Gradient::RotationCorners_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("p0");
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::newRow("0") << 0 << QPoint(0, 0) << QPoint(85, 0) << QPoint(0, 85);
    // P0, P1 and P2 are the places of the picture's top left, top right and bottom left corners. A
    // turn by 90 degrees takes the top left corner to the top right, so the turn is clockwise on a
    // screen where y grows downwards.
    QTest::newRow("90") << 90 << QPoint(85, 0) << QPoint(85, 85) << QPoint(0, 0);
    QTest::newRow("180") << 180 << QPoint(85, 85) << QPoint(0, 85) << QPoint(85, 0);
    QTest::newRow("270") << 270 << QPoint(0, 85) << QPoint(0, 0) << QPoint(85, 85);
    // cos 60 = 0.5: x0 = (85 - 42.5 + 73.61) / 2 = 58.06, y0 = (85 - 73.61 - 42.5) / 2 = -15.56.
    QTest::newRow("60") << 60 << QPoint(58, -16) << QPoint(101, 58) << QPoint(-16, 27);
}

void tst_Gradient::RotationCorners()
{
    QFETCH(int, angle);
    QFETCH(QPoint, p0);
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    const TParallelogram corners = RotationParallelogram(85, 85, angle);
    QCOMPARE(corners.P0, p0);
    QCOMPARE(corners.P1, p1);
    QCOMPARE(corners.P2, p2);
    // The transform must take the unturned corners exactly to the rounded points, so the picture
    // is placed by whole pixels.
    const QTransform map = ParallelogramTransform(85, 85, corners);
    QCOMPARE(map.map(QPointF(0, 0)), QPointF(p0));
    QCOMPARE(map.map(QPointF(85, 0)), QPointF(p1));
    QCOMPARE(map.map(QPointF(0, 85)), QPointF(p2));
}

void tst_Gradient::SplitPixels_data()
{
    // The colours each part runs between, worked out by hand from the balance
    // modes with From = black, To = (200, 100, 40), 20 steps, Balance 50.
    QTest::addColumn<TDgradOrientation>("orientation");
    QTest::addColumn<TDgradBalanceMode>("mode");
    QTest::addColumn<int>("speed");
    QTest::addColumn<TColor>("x1");
    QTest::addColumn<TColor>("y1");
    QTest::addColumn<TColor>("x2");
    QTest::addColumn<TColor>("y2");
    const TColor mid = RgbToColor(100, 50, 20);
    const TColor wrapA = RgbToColor(156, 206, 236), wrapB = RgbToColor(44, 150, 60);
    // Each row holds the colour at the start and end of both parts: x1 to y1 for the first, x2 to
    // y2 for the second.
    struct Row {
        const char *name;
        TDgradBalanceMode mode;
        int speed;
        TColor x1, y1, x2, y2;
    };
    // At speed 100 both middle colours are the same, so the rows with other speeds are the ones
    // that show which of them goes where. In the last row the first part starts at B, red 150, and
    // the second at A, red 50. The normal rows avoid speed 100, where the gradient would be a
    // single part.
    const Row rows[] = {
        {"normal, speed 99", bmNormal, 99, Black, RgbToColor(98, 49, 20), RgbToColor(102, 51, 20), Amber},
        {"normal, speed 0", bmNormal, 0, Black, wrapA, wrapB, Amber},
        {"mirror", bmMirror, 100, Black, Amber, Amber, Black},
        {"reverse", bmReverse, 100, Black, mid, Amber, mid},
        {"reverse from color", bmReverseFromColor, 100, Black, mid, Amber, Black},
        {"invert reverse", bmInvertReverse, 100, mid, Amber, mid, Black},
        {"invert reverse from color", bmInvertReverseFromColor, 100, Black, Amber, mid, Black},
        {"invert reverse, speed 75", bmInvertReverse, 75, RgbToColor(150, 75, 30), Amber,
         RgbToColor(50, 25, 10), Black},
    };
    const std::pair<TDgradOrientation, const char *> orientations[] = {{dgdVertical, "vertical"},
                                                                       {dgdHorizontal, "horizontal"},
                                                                       {dgdAngle, "angle"},
                                                                       {dgdRectangle, "rectangle"}};
    for (const auto &[orientation, oname] : orientations)
        for (const Row &r : rows)
            QTest::addRow("%s, %s", oname, r.name)
                << orientation << r.mode << r.speed << r.x1 << r.y1 << r.x2 << r.y2;
}

void tst_Gradient::SplitPixels()
{
    QFETCH(TDgradOrientation, orientation);
    QFETCH(TDgradBalanceMode, mode);
    QFETCH(int, speed);
    QFETCH(TColor, x1);
    QFETCH(TColor, y1);
    QFETCH(TColor, x2);
    QFETCH(TColor, y2);
    const QImage image = Paint(Target, Black, Amber, orientation, 50, 0, mode, 20, speed);

    // Rings need their own checks. The first part ends on the middle rectangle in y1, but the
    // second part begins by painting the same rectangle in x2, so y1 cannot be seen in the
    // picture.
    if (orientation == dgdRectangle) {
        // Outer ring exactly x1; the middle rectangle's ring exactly x2; the
        // last ring drawn before the empty centre is step 8 of 10.
        QCOMPARE(PixelAt(image, 30, 80), x1);
        QCOMPARE(PixelAt(image, 229, 179), x1);
        QCOMPARE(PixelAt(image, 80, 105), x2);
        QCOMPARE(PixelAt(image, 179, 154), x2);
        QCOMPARE(PixelAt(image, 130, 130), StepColor(x2, y2, 8, 10));
        QCOMPARE(PixelAt(image, 29, 80), Paper);
        return;
    }

    // Positions along the axis: start, last of the first part, first of the
    // second part, end; each part has 10 steps.
    int start, split, end, across;
    if (orientation == dgdVertical) {
        start = 80, split = 130, end = 180, across = 130;
    } else if (orientation == dgdHorizontal) {
        start = 30, split = 130, end = 230, across = 130;
    } else {
        // The angle picture is a 224 pixel square starting at 18, wider than Target, and clipping
        // is off. At angle 0 its colours run from left to right, so it is sampled like a
        // horizontal gradient.
        start = 18, split = 18 + 112, end = 18 + 224, across = 130; // the square, not turned
    }
    // Reads a pixel by its position along the gradient, which lets the checks below serve both
    // axes.
    auto at = [&](int along) {
        return orientation == dgdVertical ? PixelAt(image, across, along) : PixelAt(image, along, across);
    };
    QCOMPARE(at(start), StepColor(x1, y1, 1, 10));
    QCOMPARE(at(split - 1), y1);
    QCOMPARE(at(split), StepColor(x2, y2, 1, 10));
    QCOMPARE(at(end - 1), y2);
    QCOMPARE(at(start - 1), Paper);
    QCOMPARE(at(end), Paper);
    // First band boundary: 50 rows, 100 columns or 112 columns of the square over 10 steps.
    const int firstBand = orientation == dgdVertical ? 5 : orientation == dgdHorizontal ? 10 : 11;
    QCOMPARE(at(start + firstBand - 1), StepColor(x1, y1, 1, 10));
    QCOMPARE(at(start + firstBand), StepColor(x1, y1, 2, 10));
}

void tst_Gradient::SpeedFiftyGivesHardEdge()
{
    // Speed 50 makes the middle colours equal to the ends, so each part has one colour throughout.
    // Balance 30 puts the edge 30 of 100 rows down, at y = 110.
    const QImage image = Paint(Target, Black, Amber, dgdVertical, 30, 0, bmNormal, 20, 50);
    QCOMPARE(PixelAt(image, 100, 80), Black);
    QCOMPARE(PixelAt(image, 100, 109), Black);
    QCOMPARE(PixelAt(image, 100, 110), Amber);
    QCOMPARE(PixelAt(image, 100, 179), Amber);
}

void tst_Gradient::PaintedFillsMatchThePlan_data()
{
    QTest::addColumn<TDgradOrientation>("orientation");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("balance");
    QTest::addColumn<TDgradBalanceMode>("mode");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("steps");
    // Only shapes made of upright rectangles are listed, because the expected image is built with
    // FillRect alone. Circles and turned pictures are checked by pixels in other tests.
    const std::pair<TDgradOrientation, const char *> orientations[] = {
        {dgdVertical, "vertical"}, {dgdHorizontal, "horizontal"}, {dgdRectangle, "rectangle"}};
    for (const auto &[o, name] : orientations) {
        QTest::addRow("%s, 437 x 213", name) << o << QRect(3, 4, 437, 213) << 50 << bmNormal << 100 << 255;
        QTest::addRow("%s, split", name) << o << QRect(0, 0, 301, 97) << 37 << bmInvertReverse << 80 << 200;
        // Only 3 pixels wide but 450 high, so one axis has far fewer pixels than steps. It ends at
        // 455 and still fits the 460 pixel image.
        QTest::addRow("%s, thin", name) << o << QRect(5, 5, 3, 450) << 50 << bmMirror << 100 << 255;
        QTest::addRow("%s, few steps", name) << o << QRect(5, 5, 120, 90) << 50 << bmMirror << 100 << 5;
        QTest::addRow("%s, one pixel", name) << o << QRect(9, 9, 1, 1) << 50 << bmNormal << 100 << 255;
    }
}

// The painter merges bands into one fill and paints rectangle rings as
// frames; the pixels must be those of filling every planned step in turn.
void tst_Gradient::PaintedFillsMatchThePlan()
{
    QFETCH(TDgradOrientation, orientation);
    QFETCH(QRect, rect);
    QFETCH(int, balance);
    QFETCH(TDgradBalanceMode, mode);
    QFETCH(int, speed);
    QFETCH(int, steps);
    const QImage painted =
        Paint(rect, Black, Amber, orientation, balance, 0, mode, steps, speed, false, 460, 460);
    QImage expected = Canvas(460, 460);
    {
        QPainter p(&expected);
        // The expected image is built from the same plan by the simplest route. An underlay that
        // is not empty has to go down first, as the parts are painted on top of it.
        const TGradientPlan plan = PlanGradient(rect, Black, Amber, orientation, balance, mode, steps, speed);
        if (!plan.Underlay.isEmpty())
            FillRect(p, plan.Underlay, plan.UnderlayColor);
        for (const TGradientPart &part : plan.Parts) {
            const auto fills =
                plan.Rings
                    ? GradientRings(part.Rect, part.ColorA, part.ColorB, part.Steps, part.Inner, plan.Shape)
                    : GradientBands(part.Rect, part.ColorA, part.ColorB, part.Steps, plan.Axis);
            // The order matters for rings: each one fills its whole rectangle and the next covers
            // its inside. Painted from inner to outer, only the last fill would be left.
            for (const TGradientFill &f : fills)
                FillRect(p, f.Rect, f.Color);
        }
    }
    QCOMPARE(painted, expected);
}

void tst_Gradient::RectangleRingsPixels()
{
    const QImage image = Paint(QRect(10, 10, 100, 40), Black, Amber, dgdRectangle, 50, 0, bmNormal, 255, 100);
    QCOMPARE(PixelAt(image, 10, 10), Black);
    QCOMPARE(PixelAt(image, 10, 30), Black);
    QCOMPARE(PixelAt(image, 11, 11), RgbToColor(4, 2, 1));
    QCOMPARE(PixelAt(image, 59, 29), RgbToColor(192, 96, 38));
    // The innermost visible ring spans x 58 to 61 and y 29 to 30, so this is its lower right
    // pixel. The ring after it is the centre without area and paints nothing.
    QCOMPARE(PixelAt(image, 61, 30), RgbToColor(192, 96, 38));
    QCOMPARE(PixelAt(image, 110, 30), Paper);
}

void tst_Gradient::RadialCirclesReachBeyondRect()
{
    // 100 x 40: ColorFrom underneath, circles in the 100 x 100 square centred on the rectangle.
    const QImage image =
        Paint(QRect(10, 40, 100, 40), Black, Amber, dgdRadial, 50, 0, bmNormal, 255, 100, false, 120, 120);
    // The two opposite corners of the rectangle lie about 53 pixels from the centre, outside the
    // circle of radius 50. Their Black comes from the underlay; without it they would still be
    // Paper.
    QCOMPARE(PixelAt(image, 10, 40), Black);
    QCOMPARE(PixelAt(image, 109, 79), Black);
    // The last of the 51 rings has no area, so the centre shows ring 49 and does not reach Amber.
    QCOMPARE(PixelAt(image, 60, 60), StepColor(Black, Amber, 49, 51));
    QCOMPARE(PixelAt(image, 60, 10), Black); // the outer circle's top lies above the rectangle
    QCOMPARE(PixelAt(image, 60, 9), Paper);
    QCOMPARE(PixelAt(image, 60, 109), Black);
    QCOMPARE(PixelAt(image, 60, 110), Paper);
    QCOMPARE(PixelAt(image, 12, 12), Paper); // outside the circle, outside the rectangle
    // Rings get lighter towards the centre.
    QVERIFY(GetRgbChannels(PixelAt(image, 60, 50)).R > GetRgbChannels(PixelAt(image, 60, 45)).R);
}

void tst_Gradient::EllipseStaysInsideItsBox()
{
    QImage image = Canvas(20, 20);
    {
        QPainter p(&image);
        PrepareCanvas(p);
        FillEllipse(p, QRect(2, 3, 10, 8), Amber);
    }
    // The box covers x 2 to 11 and y 3 to 10. The ellipse must touch all four sides without
    // passing them: an outline drawn with a pen would add a pixel at x = 12 and y = 11. The corner
    // of the box stays free.
    QCOMPARE(PixelAt(image, 2, 7), Amber);
    QCOMPARE(PixelAt(image, 11, 7), Amber);
    QCOMPARE(PixelAt(image, 12, 7), Paper);
    QCOMPARE(PixelAt(image, 7, 3), Amber);
    QCOMPARE(PixelAt(image, 7, 10), Amber);
    QCOMPARE(PixelAt(image, 7, 11), Paper);
    QCOMPARE(PixelAt(image, 2, 3), Paper);
}

void tst_Gradient::AngleSquareReachesBeyondRect()
{
    // 80 x 28 at (30, 50): the 85 x 85 picture starts at (28, 22).
    const QImage image =
        Paint(QRect(30, 50, 80, 28), Black, Amber, dgdAngle, 50, 0, bmNormal, 85, 100, false, 140, 120);
    // With 85 steps on 85 columns each column is a step of its own, so the first pixel is step 1
    // and the last, 28 + 85 - 1 = 112, is Amber.
    QCOMPARE(PixelAt(image, 28, 22), StepColor(Black, Amber, 1, 85));
    QCOMPARE(PixelAt(image, 112, 106), Amber);
    QCOMPARE(PixelAt(image, 27, 22), Paper);
    QCOMPARE(PixelAt(image, 113, 106), Paper);
    QCOMPARE(PixelAt(image, 28, 107), Paper);
    // Any angle covers the whole rectangle.
    for (int angle : {0, 17, 45, 90, 133, 200, 359}) {
        const QImage turned = Paint(QRect(30, 50, 80, 28), Black, Amber, dgdAngle, 50, angle, bmNormal, 255,
                                    100, false, 140, 120);
        for (int y = 50; y < 78; ++y)
            for (int x = 30; x < 110; ++x)
                QVERIFY2(PixelAt(turned, x, y) != Paper, qPrintable(QStringLiteral("angle %1").arg(angle)));
    }
}

void tst_Gradient::AngleClipKeepsOutside()
{
    const QImage image =
        Paint(QRect(30, 50, 80, 28), Black, Amber, dgdAngle, 50, 45, bmNormal, 255, 100, true, 140, 120);
    // One pixel beyond each side must be untouched, although the 85 pixel square itself reaches
    // past the rectangle. The two corners checked below show that the clip does not cut too much.
    QCOMPARE(PixelAt(image, 29, 60), Paper);
    QCOMPARE(PixelAt(image, 110, 60), Paper);
    QCOMPARE(PixelAt(image, 60, 49), Paper);
    QCOMPARE(PixelAt(image, 60, 78), Paper);
    QVERIFY(PixelAt(image, 30, 50) != Paper);
    QVERIFY(PixelAt(image, 109, 77) != Paper);
}

void tst_Gradient::RotatedPictureTurnsClockwise_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("fromSide");
    QTest::addColumn<QPoint>("toSide");
    QTest::newRow("0: from on the left") << 0 << QPoint(2, 50) << QPoint(97, 50);
    QTest::newRow("90: from at the top") << 90 << QPoint(50, 2) << QPoint(50, 97);
    QTest::newRow("180: from on the right") << 180 << QPoint(97, 50) << QPoint(2, 50);
    QTest::newRow("270: from at the bottom") << 270 << QPoint(50, 97) << QPoint(50, 2);
    // The samples lie nearer the centre here, because at 45 degrees the corners of the bitmap are
    // outside the turned square and still show the old picture.
    QTest::newRow("45: from to the upper left") << 45 << QPoint(30, 30) << QPoint(70, 70);
}

void tst_Gradient::RotatedPictureTurnsClockwise()
{
    QFETCH(int, angle);
    QFETCH(QPoint, fromSide);
    QFETCH(QPoint, toSide);
    QImage bitmap(100, 100, QImage::Format_RGB32);
    {
        // The block ends the painter before the bitmap is turned in place, since a QImage can have
        // only one active painter at a time.
        QPainter p(&bitmap);
        FillRect(p, QRect(0, 0, 50, 100), Black);
        FillRect(p, QRect(50, 0, 50, 100), Amber);
    }
    RotateSquareBitmap(bitmap, angle);
    QCOMPARE(PixelAt(bitmap, fromSide.x(), fromSide.y()), Black);
    QCOMPARE(PixelAt(bitmap, toSide.x(), toSide.y()), Amber);
}

void tst_Gradient::RotationKeepsPixelsOutside()
{
    QImage bitmap(100, 100, QImage::Format_RGB32);
    {
        QPainter p(&bitmap);
        FillRect(p, QRect(0, 0, 100, 100), Black);
        // The marks tell kept corners from redrawn ones. Turned by 45 degrees about the centre, a
        // corner moves to about 70 pixels from it along an axis, which is outside the bitmap, so a
        // mark can only be seen where it was first drawn.
        FillRect(p, QRect(0, 0, 3, 3), Amber);
        FillRect(p, QRect(97, 97, 3, 3), clWhite);
    }
    RotateSquareBitmap(bitmap, 45);
    // The corners lie outside the turned square and keep their old content.
    QCOMPARE(PixelAt(bitmap, 0, 0), Amber);
    QCOMPARE(PixelAt(bitmap, 99, 99), clWhite);
    QCOMPARE(PixelAt(bitmap, 50, 50), Black);
}

void tst_Gradient::DefaultsOfGradientObject()
{
    const TQHGradientEx g;
    QCOMPARE(g.AngleDegree(), 45);
    QCOMPARE(g.Balance(), 50);
    QCOMPARE(g.BalanceMode(), bmNormal);
    QCOMPARE(g.MaxDegrade(), 255);
    QCOMPARE(g.Orientation(), dgdVertical);
    QCOMPARE(g.SpeedPercent(), 100);
    QCOMPARE(g.ColorFrom(), clWhite);
    QCOMPARE(g.ColorTo(), clBtnFace);
    QCOMPARE(g.AngleClipRect, false);
    // A new object counts as modified, so the first Draw has to render. There is no cache image
    // yet because the default orientation is not dgdAngle.
    QVERIFY(g.AngleViewModified());
    QVERIFY(!g.AngleViewCache());
    // The published properties, readable by name.
    QCOMPARE(g.property("Balance").toInt(), 50);
    QCOMPARE(g.property("ColorTo").toInt(), clBtnFace);
}

void tst_Gradient::SettersIgnoreEqualAndOutOfRange_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    // The rows test both sides of each limit: 0 and 100 are accepted, -1 and 101 refused; 359 is
    // accepted as an angle, 360 is not. A refused value is dropped and not clamped to the nearest
    // limit.
    QTest::newRow("Balance 101") << "Balance" << 101 << false;
    QTest::newRow("Balance -1") << "Balance" << -1 << false;
    QTest::newRow("Balance 50 again") << "Balance" << 50 << false;
    QTest::newRow("Balance 100") << "Balance" << 100 << true;
    QTest::newRow("Balance 0") << "Balance" << 0 << true;
    QTest::newRow("SpeedPercent 101") << "SpeedPercent" << 101 << false;
    QTest::newRow("SpeedPercent -1") << "SpeedPercent" << -1 << false;
    QTest::newRow("SpeedPercent 0") << "SpeedPercent" << 0 << true;
    QTest::newRow("AngleDegree 360") << "AngleDegree" << 360 << false;
    QTest::newRow("AngleDegree 45 again") << "AngleDegree" << 45 << false;
    QTest::newRow("AngleDegree 359") << "AngleDegree" << 359 << true;
    QTest::newRow("MaxDegrade 0") << "MaxDegrade" << 0 << false;
    QTest::newRow("MaxDegrade 256") << "MaxDegrade" << 256 << false;
    QTest::newRow("MaxDegrade 1") << "MaxDegrade" << 1 << true;
    QTest::newRow("ColorFrom white again") << "ColorFrom" << int(clWhite) << false;
    QTest::newRow("ColorFrom red") << "ColorFrom" << int(clRed) << true;
    QTest::newRow("ColorTo red") << "ColorTo" << int(clRed) << true;
    QTest::newRow("Orientation radial") << "Orientation" << int(dgdRadial) << true;
    QTest::newRow("Orientation beyond") << "Orientation" << 7 << false;
    QTest::newRow("BalanceMode mirror") << "BalanceMode" << int(bmMirror) << true;
    QTest::newRow("BalanceMode normal again") << "BalanceMode" << int(bmNormal) << false;
}

void tst_Gradient::SettersIgnoreEqualAndOutOfRange()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    TQHGradientEx g;
    QSignalSpy spy(&g, &TQHGradientEx::OnChange);
    // Kept for the refused rows, where the property must still have this value afterwards.
    const int before = g.property(qPrintable(property)).toInt();
    // The enum properties go through their typed setters with a cast, so that a value such as 7
    // reaches SetOrientation. For the others, setProperty returns true even when the setter drops
    // the value, so the real result is read from the signal count and the property.
    if (property == "Orientation")
        g.SetOrientation(static_cast<TDgradOrientation>(value));
    else if (property == "BalanceMode")
        g.SetBalanceMode(static_cast<TDgradBalanceMode>(value));
    else
        QVERIFY(g.setProperty(qPrintable(property), value));
    QCOMPARE(spy.count(), accepted ? 1 : 0);
    QCOMPARE(g.property(qPrintable(property)).toInt(), accepted ? value : before);
}

void tst_Gradient::OrientationOwnsTheAngleCache()
{
    TQHGradientEx g;
    g.SetOrientation(dgdAngle);
    // Choosing dgdAngle creates the cache object at once, but its image stays null until a Draw
    // renders into it. Leaving dgdAngle removes the object, so a pointer taken from AngleViewCache
    // must not be kept across a change of orientation.
    QVERIFY(g.AngleViewCache());
    QVERIFY(g.AngleViewCache()->isNull());
    g.SetOrientation(dgdRadial);
    QVERIFY(!g.AngleViewCache());
}

void tst_Gradient::AssignCopiesParameters()
{
    TQHGradientEx source;
    source.SetAngleDegree(120);
    source.SetBalance(30);
    source.SetColorFrom(clRed);
    source.SetColorTo(clBlue);
    source.SetBalanceMode(bmReverse);
    source.SetOrientation(dgdAngle);
    source.SetSpeedPercent(70);
    source.SetMaxDegrade(9);
    source.AngleClipRect = true;

    TQHGradientEx target;
    QSignalSpy spy(&target, &TQHGradientEx::OnChange);
    target.Assign(&source);
    // All the parameters arrive with a single OnChange, not one per property.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(target.AngleDegree(), 120);
    QCOMPARE(target.Balance(), 30);
    QCOMPARE(target.ColorFrom(), clRed);
    QCOMPARE(target.ColorTo(), clBlue);
    QCOMPARE(target.BalanceMode(), bmReverse);
    QCOMPARE(target.Orientation(), dgdAngle);
    QCOMPARE(target.SpeedPercent(), 70);
    // MaxDegrade and AngleClipRect are not copied: the target keeps its own 255 and false although
    // the source has 9 and true.
    QCOMPARE(target.MaxDegrade(), 255);
    QCOMPARE(target.AngleClipRect, false);
    QVERIFY(target.AngleViewModified());
    QVERIFY(!target.AngleViewCache()); // the orientation was copied without a cache
}

void tst_Gradient::AssignIgnoresOtherSources()
{
    TQHGradientEx g;
    QObject other;
    QSignalSpy spy(&g, &TQHGradientEx::OnChange);
    // A source of another class and a null source are both ignored without a signal, so Assign can
    // be called with any QObject pointer.
    g.Assign(&other);
    g.Assign(nullptr);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(g.ColorFrom(), clWhite);
}

void tst_Gradient::EqualColorsFillSolid_data()
{
    QTest::addColumn<TDgradOrientation>("orientation");
    QTest::newRow("vertical") << dgdVertical;
    QTest::newRow("horizontal") << dgdHorizontal;
    QTest::newRow("angle") << dgdAngle;
    QTest::newRow("radial") << dgdRadial;
    QTest::newRow("rectangle") << dgdRectangle;
}

void tst_Gradient::EqualColorsFillSolid()
{
    QFETCH(TDgradOrientation, orientation);
    TQHGradientEx g;
    g.SetOrientation(orientation);
    g.SetBalanceMode(bmMirror);
    g.SetColorFrom(Amber);
    g.SetColorTo(Amber);
    QImage image = Canvas(120, 120);
    {
        QPainter p(&image);
        PrepareCanvas(p);
        g.Draw(p, QRect(20, 50, 80, 28));
    }
    QImage expected = Canvas(120, 120);
    {
        QPainter p(&expected);
        FillRect(p, QRect(20, 50, 80, 28), Amber);
    }
    // The whole image is compared because radial and angle gradients normally reach beyond the
    // rectangle. With equal colours only the rectangle itself may be filled.
    QCOMPARE(image, expected);
    // The solid fill does not render an angle picture, so the object stays marked as modified and
    // a later Draw with different colours still renders one.
    QVERIFY(g.AngleViewModified());
    if (orientation == dgdAngle)
        QVERIFY(g.AngleViewCache()->isNull());
}

void tst_Gradient::DrawReusesFreshAngleCache()
{
    TQHGradientEx g;
    g.SetOrientation(dgdAngle);
    g.SetColorFrom(Black);
    g.SetColorTo(Amber);
    QImage first = Canvas(140, 140);
    {
        QPainter p(&first);
        PrepareCanvas(p);
        g.Draw(p, QRect(30, 50, 80, 28));
    }
    QVERIFY(!g.AngleViewModified());
    QCOMPARE(g.AngleViewCache()->size(), QSize(85, 85));
    // The 85 pixel picture is drawn 2 to the left of and 28 above the rectangle's corner, so its
    // first pixel lands at (28, 22).
    QCOMPARE(PixelAt(first, 30 - 2, 50 - 28), PixelAt(*g.AngleViewCache(), 0, 0));

    // A mark in the cache shows up again: the picture is drawn, not rendered.
    QImage *cache = const_cast<QImage *>(g.AngleViewCache());
    cache->setPixelColor(40, 40, ToQColor(clLime));
    QImage second = Canvas(140, 140);
    {
        QPainter p(&second);
        PrepareCanvas(p);
        g.Draw(p, QRect(40, 10, 28, 80)); // same diagonal, other place and shape
    }
    // The rectangle is now 28 x 80, so the offsets swap: the picture starts at (40 - 28, 10 - 2) =
    // (12, 8) and the mark at (40, 40) shows up at (52, 48).
    QCOMPARE(PixelAt(second, 40 - 28 + 40, 10 - 2 + 40), clLime);
    // The formats are made equal first, since QImage comparison also looks at the format.
    QCOMPARE(second.copy(12, 8, 85, 85), cache->convertToFormat(second.format()));
}

void tst_Gradient::DrawRebuildsStaleAngleCache()
{
    TQHGradientEx g;
    g.SetOrientation(dgdAngle);
    g.SetColorFrom(Black);
    g.SetColorTo(Amber);
    QImage image = Canvas(140, 140);
    QPainter p(&image);
    PrepareCanvas(p);
    g.Draw(p, QRect(30, 50, 80, 28));
    QImage *cache = const_cast<QImage *>(g.AngleViewCache());
    cache->setPixelColor(40, 40, ToQColor(clLime));

    // Another diagonal renders anew.
    g.Draw(p, QRect(30, 50, 60, 28));
    // The diagonal of 60 x 28 is 66.2, so the picture shrinks from 85 to 66. The mark at (40, 40)
    // lies inside both sizes, so it would still be there if the old picture had only been cut
    // down.
    QCOMPARE(g.AngleViewCache()->width(), 66);
    QVERIFY(PixelAt(*g.AngleViewCache(), 40, 40) != clLime);

    // A property change marks the picture stale; the next Draw renders it.
    cache->setPixelColor(30, 30, ToQColor(clLime));
    g.SetAngleDegree(90);
    // The setter only marks the picture as stale. The old image stays in the cache until the next
    // Draw renders it and clears the mark.
    QVERIFY(g.AngleViewModified());
    g.Draw(p, QRect(30, 50, 60, 28));
    QVERIFY(!g.AngleViewModified());
    QVERIFY(PixelAt(*g.AngleViewCache(), 30, 30) != clLime);
    // 66 rows are fewer than the 255 allowed steps, so each row is a step of its own. At 90
    // degrees the start colour is at the top, which puts step 1 of 66 in row 0.
    QCOMPARE(PixelAt(*g.AngleViewCache(), 33, 0), StepColor(Black, Amber, 1, 66)); // from at the top
}

void tst_Gradient::DrawAfterAssignWithoutCache()
{
    TQHGradientEx source;
    source.SetOrientation(dgdAngle);
    source.SetColorFrom(Black);
    source.SetColorTo(Amber);
    source.SetAngleDegree(0);
    TQHGradientEx g;
    // Assign copies the orientation without creating a cache, a state that SetOrientation does not
    // lead to. Draw has to cope with an angle gradient that has nowhere to keep its picture.
    g.Assign(&source);
    QImage image = Canvas(140, 140);
    {
        QPainter p(&image);
        PrepareCanvas(p);
        g.Draw(p, QRect(30, 50, 80, 28));
    }
    // Draw does not create the missing cache, so without one the picture cannot be reused by a
    // later call. The pixels are the same as with a cache.
    QVERIFY(!g.AngleViewCache());
    QCOMPARE(PixelAt(image, 28, 22), StepColor(Black, Amber, 1, 85));
    QCOMPARE(PixelAt(image, 112, 106), Amber);
}

// The class is defined in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included after it; without that include the program does not link.
QTEST_MAIN(tst_Gradient)
#include "tst_Gradient.moc"
