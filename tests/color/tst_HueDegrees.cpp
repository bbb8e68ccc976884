#include "color/HueDegrees_p.h"

#include <QTest>

#include <cmath>
#include <numbers>

class THueDegreesTest : public QObject {
    Q_OBJECT
private slots:
    void HueIsTheArctangent();
    void QuickHueStaysWithinItsError();
};

namespace {

// Points around the circle at many radii: every thousandth of a degree, and the angles just
// beside the octant borders and the table points, where the two methods change branches.
template <typename TCheck> void ForProbes(TCheck Check)
{
    for (const double radius : {4e-6, 1e-3, 0.05, 0.3, 130.0}) {
        for (int i = 0; i < 360000; ++i) {
            const double angle = i * (std::numbers::pi / 180000);
            Check(radius * std::cos(angle), radius * std::sin(angle));
        }
        for (int border = 0; border < 8; ++border) {
            for (const double offset : {-1e-15, -1e-12, 0.0, 1e-12, 1e-15}) {
                const double angle = border * (std::numbers::pi / 4) + offset;
                Check(radius * std::cos(angle), radius * std::sin(angle));
            }
        }
        for (int i = 0; i <= 128; ++i) {
            const double a = radius;
            const double b = radius * i / 128;
            for (const double nudge : {1 - 1e-15, 1.0, 1 + 1e-15}) {
                Check(a, b * nudge);
                Check(-b * nudge, a);
                Check(-a, -b * nudge);
                Check(b * nudge, -a);
            }
        }
    }
}

// The distance of two angles in degrees, across 0 / 360.
double AngleDistance(double First, double Second)
{
    const double d = std::abs(First - Second);
    return std::min(d, 360 - d);
}

} // namespace

void THueDegreesTest::HueIsTheArctangent()
{
    double worst = 0;
    ForProbes([&](double A, double B) {
        const double h = HueDegrees(A, B);
        QVERIFY(h >= 0 && h < 360);
        double expected = std::atan2(B, A) * (180 / std::numbers::pi);
        if (expected < 0)
            expected += 360;
        worst = std::max(worst, AngleDistance(h, expected));
    });
    QVERIFY2(worst <= 1e-12, qPrintable(QString::number(worst)));
}

void THueDegreesTest::QuickHueStaysWithinItsError()
{
    double worst = 0;
    ForProbes([&](double A, double B) {
        const double quick = QuickHueRadians(A, B);
        QVERIFY(quick >= 0 && quick <= 2 * std::numbers::pi);
        worst = std::max(worst, AngleDistance(quick * (180 / std::numbers::pi), HueDegrees(A, B)));
    });
    // Far inside the error the formatter allows for, which is what keeps its roundings exact.
    QVERIFY2(worst <= QuickHueError / 10, qPrintable(QString::number(worst)));
}

QTEST_APPLESS_MAIN(THueDegreesTest)
#include "tst_HueDegrees.moc"
