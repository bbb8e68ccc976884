#include "color/ColorAdjust.h"
#include "color/Oklab.h"

#include <QTest>

#include <cmath>

class TColorAdjustTest : public QObject {
    Q_OBJECT
private slots:
    void StepsAreEven_data();
    void StepsAreEven();
    void EndsAndGreys();
};

namespace {

double HueDistance(double A, double B)
{
    const double d = std::abs(std::remainder(A - B, 360.0));
    return d;
}

} // namespace

void TColorAdjustTest::StepsAreEven_data()
{
    QTest::addColumn<int>("adjustment");
    QTest::addColumn<double>("dl");
    QTest::addColumn<double>("dc");
    QTest::addColumn<double>("towardHue");
    QTest::newRow("lighter") << int(TColorAdjustment::Lighter) << LightnessStep << 0.0 << -1.0;
    QTest::newRow("darker") << int(TColorAdjustment::Darker) << -LightnessStep << 0.0 << -1.0;
    QTest::newRow("more saturated") << int(TColorAdjustment::MoreSaturated) << 0.0 << ChromaStep << -1.0;
    QTest::newRow("less saturated") << int(TColorAdjustment::LessSaturated) << 0.0 << -ChromaStep << -1.0;
    QTest::newRow("warmer") << int(TColorAdjustment::Warmer) << 0.0 << 0.0 << WarmHue;
    QTest::newRow("cooler") << int(TColorAdjustment::Cooler) << 0.0 << 0.0 << CoolHue;
}

void TColorAdjustTest::StepsAreEven()
{
    QFETCH(int, adjustment);
    QFETCH(double, dl);
    QFETCH(double, dc);
    QFETCH(double, towardHue);
    // #B08040, a muted amber with room on every side inside sRGB.
    const TColor color = 0x4080B0;
    const TOklch before = ColorToOklch(color);
    const TOklch after = ColorToOklch(AdjustColor(color, TColorAdjustment(adjustment)));
    // 8-bit rounding moves each figure by well under these tolerances.
    QVERIFY2(std::abs(after.L - before.L - dl) < 0.004, qPrintable(QString::number(after.L - before.L)));
    QVERIFY2(std::abs(after.C - before.C - dc) < 0.004, qPrintable(QString::number(after.C - before.C)));
    if (towardHue >= 0) {
        QVERIFY2(std::abs(HueDistance(after.H, before.H) - HueStep) < 1,
                 qPrintable(QString::number(after.H)));
        QVERIFY(HueDistance(after.H, towardHue) < HueDistance(before.H, towardHue));
    } else {
        QVERIFY2(HueDistance(after.H, before.H) < 1.5, qPrintable(QString::number(after.H)));
    }
}

void TColorAdjustTest::EndsAndGreys()
{
    QCOMPARE(AdjustColor(clWhite, TColorAdjustment::Lighter), clWhite);
    QCOMPARE(AdjustColor(clBlack, TColorAdjustment::Darker), clBlack);
    QCOMPARE(AdjustColor(0x808080, TColorAdjustment::Warmer), 0x808080);
    QCOMPARE(AdjustColor(0x808080, TColorAdjustment::MoreSaturated), 0x808080);
    const TRgbChannels lighter = GetRgbChannels(AdjustColor(0x808080, TColorAdjustment::Lighter));
    QVERIFY(lighter.R == lighter.G && lighter.G == lighter.B && lighter.R > 0x80);
    // Close to the target hue the step stops there rather than passing it.
    const TColor nearWarm = OklchToColor({0.7, 0.1, WarmHue + 4});
    QVERIFY(HueDistance(ColorToOklch(AdjustColor(nearWarm, TColorAdjustment::Warmer)).H, WarmHue) < 1.5);
}

QTEST_GUILESS_MAIN(TColorAdjustTest)
#include "tst_ColorAdjust.moc"
