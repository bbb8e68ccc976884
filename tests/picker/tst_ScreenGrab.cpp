/*
 * Checks how a grab of several screens maps global points to physical pixels and colours. One
 * group of tests builds grabs from fixed layouts and checks the arithmetic alone; the other grabs
 * the three screens of an offscreen platform that main() configures. Images hold a pattern that
 * depends on screen index and pixel, so a colour shows which pixel was read. Global points are in
 * logical units, pixels in physical ones, and the screen's ratio lies between them.
 */
#include "PickerFixtures.h"

#include "picker/ScreenGrab.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Lets TGrabPixel be a column type in the test data.
Q_DECLARE_METATYPE(TGrabPixel)

namespace {

// The desktop the platform is started with (see main): a primary screen, one at its left at a
// ratio of 1.5 and one above it at a ratio of 2, both at negative coordinates.
const char *const ScreensJson = R"({"screens": [
    {"name": "Primary", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1},
    {"name": "Left", "x": -1280, "y": 200, "width": 1280, "height": 720, "dpr": 1.5},
    {"name": "Above", "x": 400, "y": -540, "width": 960, "height": 540, "dpr": 2}
]})";

// Reads a screen as the pattern in its physical size, as a real grab would give it.
QImage PatternReader(QScreen &Screen)
{
    // The pattern is chosen by the platform's screen index, while the tests expect the index
    // within the grab. The two agree only as long as the grab keeps its parts in the platform's
    // order.
    const int index = static_cast<int>(QGuiApplication::screens().indexOf(&Screen));
    const qreal ratio = Screen.devicePixelRatio();
    // Geometry is logical, the image physical: 1280x720 at 1.5 gives 1920x1080, as does 960x540 at
    // 2.
    return PatternImage(
        index, QSize(qRound(Screen.geometry().width() * ratio), qRound(Screen.geometry().height() * ratio)));
}

// The index of the platform's screen of that name in the grab.
int PartOf(const TScreenGrab &Grab, const QString &Name)
{
    for (std::size_t index = 0; index < Grab.Parts().size(); ++index) {
        if (Grab.Parts()[index].Name == Name)
            return static_cast<int>(index);
    }
    // Callers use the result directly as an index into Parts(), so the name must be one of those
    // in ScreensJson.
    return -1;
}

// Layouts by name for the arithmetic alone, without a platform behind them.
TScreenGrab Layout(const QString &Name)
{
    if (Name == u"single-1")
        return TScreenGrab({PatternPart(0, {0, 0, 1600, 1000}, 1.0)});
    if (Name == u"single-1.5")
        return TScreenGrab({PatternPart(0, {0, 0, 1280, 720}, 1.5)});
    // An odd width and height at 1.5: the platform's image holds the physical size rounded down.
    if (Name == u"odd-1.5")
        return TScreenGrab({TScreenPart{QString(), {0, 0, 1279, 719}, 1.5, PatternImage(0, {1918, 1078})}});
    if (Name == u"single-2")
        return TScreenGrab({PatternPart(0, {0, 0, 800, 500}, 2.0)});
    // The left screen covers x from -1024 to -1 and meets the primary at 0. It is less tall, 768
    // against 1080.
    if (Name == u"left-of-primary")
        return TScreenGrab(
            {PatternPart(0, {0, 0, 1920, 1080}, 1.0), PatternPart(1, {-1024, 0, 1024, 768}, 1.0)});
    // Screen 1 covers y from -720 to -1 but x only up to 1279; screen 2 covers x from 1920 to 2879
    // but y only up to 539. The gaps this leaves inside the bounding rectangle are what
    // PointsOffEveryScreenHaveNoPixel probes.
    if (Name == u"above-mixed")
        return TScreenGrab({PatternPart(0, {0, 0, 1920, 1080}, 1.0),
                            PatternPart(1, {0, -720, 1280, 720}, 1.5),
                            PatternPart(2, {1920, 0, 960, 540}, 2.0)});
    return {};
}

} // namespace

class tst_ScreenGrab : public QObject {
    Q_OBJECT

private slots:
    void PixelAtMapsToThePhysicalPixel_data();
    void PixelAtMapsToThePhysicalPixel();
    void PointsOffEveryScreenHaveNoPixel();
    void GlobalPointRoundTripsEveryPixelOfARow_data();
    void GlobalPointRoundTripsEveryPixelOfARow();
    void MovedStaysOnItsScreen();
    void PlatformScreensAreGrabbedWithTheirPlaceAndRatio();
    void PlatformPointsGiveTheColourOfTheirPixel_data();
    void PlatformPointsGiveTheColourOfTheirPixel();
    void AScreenThatCannotBeReadIsLeftOut();
    void NoReadableScreenIsReported();
};

// The expected pixel is the distance from the screen's origin times its ratio, rounded down, and
// held within the image.
void tst_ScreenGrab::PixelAtMapsToThePhysicalPixel_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QPointF>("global");
    QTest::addColumn<TGrabPixel>("pixel");

    QTest::newRow("1: origin") << "single-1" << QPointF(0, 0) << TGrabPixel{0, {0, 0}};
    QTest::newRow("1: last pixel") << "single-1" << QPointF(1599, 999) << TGrabPixel{0, {1599, 999}};
    // Rounded down, not to the nearest: 10.9 is still inside pixel 10.
    QTest::newRow("1: inside a pixel") << "single-1" << QPointF(10.9, 20.2) << TGrabPixel{0, {10, 20}};
    // At 1.5 a unit covers one and a half pixels; mouse positions arrive as multiples of 2/3.
    QTest::newRow("1.5: pixel 1") << "single-1.5" << QPointF(2.0 / 3, 0) << TGrabPixel{0, {1, 0}};
    QTest::newRow("1.5: pixel 2") << "single-1.5" << QPointF(4.0 / 3, 4.0 / 3) << TGrabPixel{0, {2, 2}};
    QTest::newRow("1.5: pixel 3") << "single-1.5" << QPointF(2, 2) << TGrabPixel{0, {3, 3}};
    // 1279.34 * 1.5 = 1919.01 and 719.34 * 1.5 = 1079.01, just inside the last pixel.
    QTest::newRow("1.5: last pixel") << "single-1.5" << QPointF(1279.34, 719.34)
                                     << TGrabPixel{0, {1919, 1079}};
    // 1278.9 * 1.5 = 1918.35 rounds down to 1918, but the image is 1918 wide and ends at column
    // 1917. The result must be held to the image; the same goes for row 1078, which becomes 1077.
    QTest::newRow("1.5, odd size: last column and row")
        << "odd-1.5" << QPointF(1278.9, 718.9) << TGrabPixel{0, {1917, 1077}};
    QTest::newRow("2: odd pixel") << "single-2" << QPointF(10.5, 7.5) << TGrabPixel{0, {21, 15}};
    QTest::newRow("2: even pixel") << "single-2" << QPointF(10, 7) << TGrabPixel{0, {20, 14}};
    QTest::newRow("2: last pixel") << "single-2" << QPointF(799.5, 499.5) << TGrabPixel{0, {1599, 999}};
    // -1 - (-1024) = 1023, the last column of the left screen.
    QTest::newRow("left: negative x") << "left-of-primary" << QPointF(-1, 5) << TGrabPixel{1, {1023, 5}};
    QTest::newRow("left: first column") << "left-of-primary" << QPointF(-1024, 0) << TGrabPixel{1, {0, 0}};
    // x = 0 is the first column past the left screen, so it must go to the primary.
    QTest::newRow("left: primary's first column")
        << "left-of-primary" << QPointF(0, 767) << TGrabPixel{0, {0, 767}};
    // Rounding -1/3 to a whole unit would give 0, which is on the primary. The screen has to be
    // found from the fractional position: (-1/3 + 720) * 1.5 = 1079.5, so row 1079.
    QTest::newRow("above: negative y at 1.5")
        << "above-mixed" << QPointF(100, -1.0 / 3) << TGrabPixel{1, {150, 1079}};
    QTest::newRow("above: top row at 1.5") << "above-mixed" << QPointF(0, -720) << TGrabPixel{1, {0, 0}};
    QTest::newRow("right: at 2") << "above-mixed" << QPointF(1920.5, 0) << TGrabPixel{2, {1, 0}};
    // (2879.5 - 1920) * 2 = 1919 and 539.5 * 2 = 1079.
    QTest::newRow("right: last at 2")
        << "above-mixed" << QPointF(2879.5, 539.5) << TGrabPixel{2, {1919, 1079}};
}

void tst_ScreenGrab::PixelAtMapsToThePhysicalPixel()
{
    QFETCH(QString, layout);
    QFETCH(QPointF, global);
    QFETCH(TGrabPixel, pixel);
    const TScreenGrab grab = Layout(layout);
    const std::optional<TGrabPixel> found = grab.PixelAt(global);
    // Must hold before the optional is read below.
    QVERIFY(found);
    QCOMPARE(found->Screen, pixel.Screen);
    QCOMPARE(found->Pixel, pixel.Pixel);
    // The colour comes from that very pixel of that screen's image.
    QCOMPARE(grab.ColorAt(global), PatternColor(pixel.Screen, pixel.Pixel.x(), pixel.Pixel.y()));
}

void tst_ScreenGrab::PointsOffEveryScreenHaveNoPixel()
{
    const TScreenGrab grab = Layout(QStringLiteral("above-mixed"));
    // From the top of screen 1 at -720 to the bottom of the primary at 1080 makes 1800; the right
    // edge is 1920 + 960 = 2880.
    QCOMPARE(grab.VirtualGeometry(), QRect(0, -720, 2880, 1800));
    // The points (1280, -1) and (2000, 540) lie inside the virtual geometry but on no screen, so a
    // test against the bounding rectangle would not do. The other two are just outside it.
    for (const QPointF p : {QPointF(-1, 0), QPointF(1280, -1), QPointF(2000, 540), QPointF(0, 1080)}) {
        QVERIFY2(!grab.PixelAt(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(grab.ColorAt(p), clNone);
    }
}

void tst_ScreenGrab::GlobalPointRoundTripsEveryPixelOfARow_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("screen");
    QTest::newRow("1") << "single-1" << 0;
    QTest::newRow("1.5") << "single-1.5" << 0;
    QTest::newRow("2") << "single-2" << 0;
    QTest::newRow("1.5 above") << "above-mixed" << 1;
    QTest::newRow("2 right") << "above-mixed" << 2;
    QTest::newRow("1 left") << "left-of-primary" << 1;
}

void tst_ScreenGrab::GlobalPointRoundTripsEveryPixelOfARow()
{
    QFETCH(QString, layout);
    QFETCH(int, screen);
    const TScreenGrab grab = Layout(layout);
    const QImage &image = grab.Parts()[static_cast<std::size_t>(screen)].Image;
    // Every physical pixel can be reached: the pixel's corner maps back onto the pixel.
    for (int x = 0; x < image.width(); ++x) {
        // The row moves along with the column and wraps at the image height, so the walk is a
        // diagonal and tests both axes.
        const TGrabPixel pixel{screen, {x, x % image.height()}};
        // At 1.5 the corner of pixel 1 is 2/3, which has no exact binary form. If the way back
        // landed slightly below 1, rounding down would give pixel 0; this loop catches such a slip
        // at any column.
        const std::optional<TGrabPixel> back = grab.PixelAt(grab.GlobalPoint(pixel));
        QVERIFY(back);
        if (!(*back == pixel))
            QFAIL(qPrintable(QStringLiteral("pixel %1 came back as %2").arg(x).arg(back->Pixel.x())));
    }
}

void tst_ScreenGrab::MovedStaysOnItsScreen()
{
    const TScreenGrab grab = Layout(QStringLiteral("left-of-primary"));
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    QCOMPARE(grab.Moved({1, {5, 5}}, -1, 0), (TGrabPixel{1, {4, 5}}));
    // Each axis is held on its own: 5 + 10 = 15 is kept while 5 - 10 stops at 0.
    QCOMPARE(grab.Moved({1, {5, 5}}, 10, -10), (TGrabPixel{1, {15, 0}}));
    QCOMPARE(grab.Moved({1, {1020, 767}}, 10, 10), (TGrabPixel{1, {1023, 767}}));
    // The left screen adjoins this edge, yet the move stops at column 0 instead of crossing over.
    QCOMPARE(grab.Moved({0, {0, 0}}, -10, 0), (TGrabPixel{0, {0, 0}}));
}

void tst_ScreenGrab::PlatformScreensAreGrabbedWithTheirPlaceAndRatio()
{
    // Fails first if the platform did not take the configuration from main().
    QCOMPARE(QGuiApplication::screens().size(), 3);
    const TScreenGrab grab = TScreenGrab::GrabScreens(PatternReader);
    QCOMPARE(grab.Parts().size(), std::size_t(3));
    // Found by name, so the checks do not depend on the order of the screens.
    const TScreenPart &primary = grab.Parts()[std::size_t(PartOf(grab, QStringLiteral("Primary")))];
    const TScreenPart &left = grab.Parts()[std::size_t(PartOf(grab, QStringLiteral("Left")))];
    const TScreenPart &above = grab.Parts()[std::size_t(PartOf(grab, QStringLiteral("Above")))];
    QCOMPARE(primary.Geometry, QRect(0, 0, 1920, 1080));
    QCOMPARE(primary.DevicePixelRatio, 1.0);
    QCOMPARE(left.Geometry, QRect(-1280, 200, 1280, 720));
    QCOMPARE(left.DevicePixelRatio, 1.5);
    QCOMPARE(left.Image.size(), QSize(1920, 1080));
    QCOMPARE(above.Geometry, QRect(400, -540, 960, 540));
    QCOMPARE(above.DevicePixelRatio, 2.0);
    // x runs from -1280 to 1920, which is 3200, and y from -540 to 1080, which is 1620.
    QCOMPARE(grab.VirtualGeometry(), QRect(-1280, -540, 3200, 1620));
    QVERIFY(grab.IsReadable());
    QVERIFY(grab.UnreadableScreens().isEmpty());
}

void tst_ScreenGrab::PlatformPointsGiveTheColourOfTheirPixel_data()
{
    QTest::addColumn<QPointF>("global");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("primary") << QPointF(1919, 1079) << "Primary" << QPoint(1919, 1079);
    QTest::newRow("left, first pixel") << QPointF(-1280, 200) << "Left" << QPoint(0, 0);
    QTest::newRow("left, odd pixel") << QPointF(-1280 + 2.0 / 3, 200 + 2.0 / 3) << "Left" << QPoint(1, 1);
    // (-1/3 + 1280) * 1.5 = 1919.5 and (919.34 - 200) * 1.5 = 1079.01, so the last pixel, although
    // -1/3 is nearer to the primary's column 0.
    QTest::newRow("left, beside the primary") << QPointF(-1.0 / 3, 919.34) << "Left" << QPoint(1919, 1079);
    QTest::newRow("above, odd pixel") << QPointF(400.5, -539.5) << "Above" << QPoint(1, 1);
    // (1000 - 400) * 2 = 1200 and (-0.5 + 540) * 2 = 1079.
    QTest::newRow("above, last row") << QPointF(1000, -0.5) << "Above" << QPoint(1200, 1079);
}

void tst_ScreenGrab::PlatformPointsGiveTheColourOfTheirPixel()
{
    QFETCH(QPointF, global);
    QFETCH(QString, screen);
    QFETCH(QPoint, pixel);
    const TScreenGrab grab = TScreenGrab::GrabScreens(PatternReader);
    const int index = PartOf(grab, screen);
    QCOMPARE(grab.ScreenAt(global), index);
    QCOMPARE(grab.ColorAt(global), PatternColor(index, pixel.x(), pixel.y()));
}

void tst_ScreenGrab::AScreenThatCannotBeReadIsLeftOut()
{
    // The screen above answers with nothing, the left one with a picture too small to be its own.
    const TScreenGrab grab = TScreenGrab::GrabScreens([](QScreen &Screen) {
        if (Screen.name() == u"Above")
            return QImage();
        // The logical size without the ratio; at 1.5 the screen needs 1920x1080. Mapping points
        // into this picture would give wrong colours, so it must count as unreadable.
        if (Screen.name() == u"Left")
            return QImage(1280, 720, QImage::Format_RGB32);
        return PatternReader(Screen);
    });
    // One readable screen is enough for the grab to be usable.
    QVERIFY(grab.IsReadable());
    QVERIFY(grab.UnreadableScreens().contains(u"Left"));
    QVERIFY(grab.UnreadableScreens().contains(u"Above"));
    QVERIFY(!grab.UnreadableScreens().contains(u"Primary"));
    // The part stays in the list with its image dropped, so the indices of the other screens do
    // not shift.
    QVERIFY(grab.Parts()[std::size_t(PartOf(grab, QStringLiteral("Left")))].Image.isNull());
    // The point lies on the screen above, which has a place but no image, so it gives no pixel.
    QVERIFY(!grab.PixelAt(QPointF(500, -100)));
    QCOMPARE(grab.ColorAt(QPointF(500, -100)), clNone);
    QCOMPARE(grab.ColorAt(QPointF(5, 6)), PatternColor(PartOf(grab, QStringLiteral("Primary")), 5, 6));
}

void tst_ScreenGrab::NoReadableScreenIsReported()
{
    const TScreenGrab grab = TScreenGrab::GrabScreens([](QScreen &) { return QImage(); });
    QVERIFY(!grab.IsReadable());
    // The screens are still listed even though none could be read.
    QCOMPARE(grab.Parts().size(), std::size_t(3));
}

// Written out instead of QTEST_MAIN because the platform reads its configuration while the
// application object is built, so the file and the variable must be in place before that.
int main(int argc, char *argv[])
{
    // Declared first and so destroyed last: the folder outlives the application.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(ScreensJson) < 0)
        return 2;
    // Flushes the buffered text to disk before the platform opens the file.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QGuiApplication app(argc, argv);
    tst_ScreenGrab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScreenGrab.moc"
