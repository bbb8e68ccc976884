/*
 * Checks the conversions between sRGB, Oklab and OKLCH and the mapping of colours that sRGB cannot
 * show. Known values and round trips pin down the conversions, in which a TColor is first made
 * linear, then Oklab, then the polar OKLCH. The mapping tests start from OKLCH values outside sRGB
 * and require lightness and hue to survive while chroma shrinks.
 */
#include "color/Oklab.h"

#include <QTest>

#include <cmath>

class TOklabTest : public QObject {
    Q_OBJECT
private slots:
    void KnownColours_data();
    void KnownColours();
    void GreysHaveNoHue();
    void EveryStratifiedColourRoundTrips();
    void TransferFunctionIsOddAndInverse();
    void InsideColoursAreNotMoved();
    void FarColoursAreMappedByChroma_data();
    void FarColoursAreMappedByChroma();
    void LightnessBeyondTheEndsGivesWhiteOrBlack();
    void ChromaReductionKeepsLightnessAndHue();
};

void TOklabTest::KnownColours_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");
    // Published OKLCH values of the sRGB primaries and secondaries.
    QTest::newRow("red") << 0x0000FF << 0.627955 << 0.257683 << 29.2339;
    QTest::newRow("lime") << 0x00FF00 << 0.866440 << 0.294827 << 142.4953;
    QTest::newRow("blue") << 0xFF0000 << 0.452014 << 0.313214 << 264.0520;
    QTest::newRow("yellow") << 0x00FFFF << 0.967983 << 0.211006 << 109.7692;
    QTest::newRow("cyan") << 0xFFFF00 << 0.905399 << 0.154550 << 194.7689;
    QTest::newRow("magenta") << 0xFF00FF << 0.701674 << 0.322491 << 328.3634;
}

void TOklabTest::KnownColours()
{
    QFETCH(int, color);
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);
    const TOklch lch = ColorToOklch(color);
    // The tolerances follow the digits of the table: six decimals for lightness and chroma, four
    // for the hue in degrees.
    QVERIFY2(std::abs(lch.L - l) < 1e-5, qPrintable(QString::number(lch.L, 'f', 7)));
    QVERIFY2(std::abs(lch.C - c) < 1e-5, qPrintable(QString::number(lch.C, 'f', 7)));
    QVERIFY2(std::abs(lch.H - h) < 1e-3, qPrintable(QString::number(lch.H, 'f', 5)));
}

void TOklabTest::GreysHaveNoHue()
{
    for (int v : {0, 1, 0x80, 0xFE, 0xFF}) {
        const TOklch lch = ColorToOklch(RgbToColor(v, v, v));
        // A grey has no direction in the hue plane, so H is NaN. The way back has to accept that
        // NaN and still return the same grey.
        QVERIFY2(std::isnan(lch.H), qPrintable(QString::number(v)));
        QVERIFY(lch.C < OklchAchromaticChroma);
        QCOMPARE(OklchToColor(lch), RgbToColor(v, v, v));
    }
    // White is allowed a small rounding error in L, while black must come out as zero, because
    // QCOMPARE is relative and leaves no slack there.
    QVERIFY(std::abs(ColorToOklab(clWhite).L - 1) < 1e-6);
    QCOMPARE(ColorToOklab(clBlack).L, 0.0);
}

void TOklabTest::EveryStratifiedColourRoundTrips()
{
    // A prime step visits every low and high bit pattern of each channel.
    for (int r = 0; r < 256; r += 7)
        for (int g = 0; g < 256; g += 11)
            for (int b = 0; b < 256; b += 13) {
                // The steps give 37 * 24 * 20 = 17760 colours. Each goes back by two routes,
                // straight from Oklab and through OKLCH, and both must return the same 8-bit
                // colour.
                const TColor color = RgbToColor(r, g, b);
                const TRgbF back = LinearToEncoded(OklabToLinearSrgb(ColorToOklab(color)));
                QVERIFY(IsInsideSrgb(back));
                if (RgbFToColor(back) != color)
                    QFAIL(qPrintable(QString::asprintf("%d,%d,%d", r, g, b)));
                QCOMPARE(OklchToColor(OklabToOklch(ColorToOklab(color))), color);
            }
}

void TOklabTest::TransferFunctionIsOddAndInverse()
{
    // The samples lie on both sides of the 0.04045 threshold and beyond 1, since colours outside
    // sRGB have channels below 0 or above 1 that must convert too.
    for (double x : {-1.5, -0.5, -0.01, 0.0, 0.003, 0.04045, 0.2, 0.9, 1.0, 1.7}) {
        QCOMPARE(SrgbToLinear(-x), -SrgbToLinear(x));
        // The two published pieces meet only to about 1e-7 at the threshold.
        QVERIFY(std::abs(LinearToSrgb(SrgbToLinear(x)) - x) < 1e-6);
    }
    QCOMPARE(ColorToLinearRgbF(0x808080).R, SrgbToLinear(128 / 255.0));
}

void TOklabTest::InsideColoursAreNotMoved()
{
    // Starts as true so that the first call has to write false itself.
    bool mapped = true;
    for (TColor color : {0x336699, 0x0000FF, 0xFFFFFE, 0x010101, 0x00FF00}) {
        QCOMPARE(OklchToColor(ColorToOklch(color), &mapped), color);
        QVERIFY(!mapped);
    }
}

void TOklabTest::FarColoursAreMappedByChroma_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");
    QTest::newRow("green") << 0.7 << 0.4 << 150.0;
    QTest::newRow("deep blue") << 0.3 << 0.35 << 265.0;
    QTest::newRow("light pink") << 0.9 << 0.3 << 0.0;
    QTest::newRow("yellow") << 0.95 << 0.37 << 105.0;
}

void TOklabTest::FarColoursAreMappedByChroma()
{
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);
    const TOklch origin{l, c, h};
    bool mapped = false;
    OklchToColor(origin, &mapped);
    QVERIFY(mapped);

    // Works on the unrounded result, so that rounding to 8 bits does not add to the errors
    // measured below.
    const TRgbF result = GamutMapToSrgb(origin);
    QVERIFY(IsInsideSrgb(result));
    const TOklch got = OklabToOklch(LinearSrgbToOklab(EncodedToLinear(result)));
    // Lightness and hue are kept up to the one just noticeable difference that
    // the final clip may add; chroma only goes down.
    QVERIFY2(std::abs(got.L - l) < 0.02, qPrintable(QString::number(got.L)));
    QVERIFY(got.C < c);
    double dh = std::abs(got.H - h);
    // Takes the shorter way round the circle: for the light pink row with hue 0, a result of 359
    // is 1 degree off, not 359.
    dh = std::min(dh, 360 - dh);
    QVERIFY2(dh < 5, qPrintable(QString::number(got.H)));

    // Plain clipping of the same colour moves lightness or hue further.
    const TRgbF raw = LinearToEncoded(OklabToLinearSrgb(OklchToOklab(origin)));
    const TRgbF clipped{std::clamp(raw.R, 0.0, 1.0), std::clamp(raw.G, 0.0, 1.0),
                        std::clamp(raw.B, 0.0, 1.0)};
    const TOklab originLab = OklchToOklab(origin);
    const TOklab mappedLab = LinearSrgbToOklab(EncodedToLinear(result));
    const TOklab clippedLab = LinearSrgbToOklab(EncodedToLinear(clipped));
    // Adds the lightness error to the hue error as a fraction of a turn. std::remainder brings the
    // hue difference into -180 to 180 first, so hues on either side of 0 count as close.
    const auto hueAndLightnessError = [&](const TOklab &Lab) {
        const TOklch p = OklabToOklch(Lab);
        return std::abs(p.L - originLab.L) + std::abs(std::remainder(p.H - h, 360.0)) / 360;
    };
    // If both ways gave the same colour, the strict comparison after this could not hold.
    QVERIFY(RgbFToColor(result) != RgbFToColor(clipped));
    QVERIFY(hueAndLightnessError(mappedLab) < hueAndLightnessError(clippedLab));
}

void TOklabTest::LightnessBeyondTheEndsGivesWhiteOrBlack()
{
    // At L of 1 or more the result is white and at 0 or less it is black, whatever chroma and hue
    // are given.
    QCOMPARE(OklchToColor({1.0, 0.3, 40}), clWhite);
    QCOMPARE(OklchToColor({1.2, 0.0, 0}), clWhite);
    QCOMPARE(OklchToColor({0.0, 0.3, 40}), clBlack);
    QCOMPARE(OklchToColor({-0.1, 0.1, 300}), clBlack);
}

void TOklabTest::ChromaReductionKeepsLightnessAndHue()
{
    const TOklch far{0.7, 0.4, 150};
    const TOklch reduced = ReduceChromaIntoSrgb(far);
    QCOMPARE(reduced.L, far.L);
    QCOMPARE(reduced.H, far.H);
    // The lower bound rules out a reduction that falls back to near grey, which would also be
    // inside sRGB.
    QVERIFY(reduced.C < far.C && reduced.C > 0.1);
    QVERIFY(IsInsideSrgb(LinearToEncoded(OklabToLinearSrgb(OklchToOklab(reduced)))));
    // Just above the largest chroma the colour leaves sRGB.
    const TOklch above{reduced.L, reduced.C + 1e-6, reduced.H};
    QVERIFY(!IsInsideSrgb(LinearToEncoded(OklabToLinearSrgb(OklchToOklab(above)))));
    // A colour already inside sRGB must keep its chroma.
    const TOklch inside = ColorToOklch(0x336699);
    QCOMPARE(ReduceChromaIntoSrgb(inside).C, inside.C);
}

QTEST_GUILESS_MAIN(TOklabTest)
#include "tst_Oklab.moc"
