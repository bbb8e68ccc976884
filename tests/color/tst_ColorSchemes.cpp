/*
 * Checks colour schemes and blends built on Oklab and its polar form Oklch, where L is lightness,
 * C chroma and H hue in degrees. The tests convert the resulting 8-bit colours back to Oklch and
 * compare them with the intended values. Such results need tolerances, because colours are rounded
 * to 8 bits and may first be fitted into sRGB. Start and end colours must match exactly.
 */
#include "color/ColorSchemes.h"
#include "color/Oklab.h"

#include <QTest>

#include <cmath>

class TColorSchemesTest : public QObject {
    Q_OBJECT
private slots:
    void HarmonyHuesAreExact_data();
    void HarmonyHuesAreExact();
    void MappedHarmoniesKeepTheirLightness();
    void ScaleLightnessIsEven_data();
    void ScaleLightnessIsEven();
    void GreysStayGrey();
    void BlendEndsAndShorterArc();
    void BlendSpacesDiffer();
    void Names();
};

namespace {

// Gives the angle between two hues the short way round, from 0 to 180. For 350 and 10 the
// remainder is 340 and the result 360 - 340 = 20. The arguments may lie beyond 360, as sums of a
// hue and an offset do.
double HueDistance(double A, double B)
{
    const double d = std::abs(std::fmod(A - B, 360.0));
    return std::min(d, 360 - d);
}

} // namespace

// The offsets are degrees from the base hue, in the order the scheme returns them; the base itself
// comes first.
void TColorSchemesTest::HarmonyHuesAreExact_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("offsets");
    QTest::newRow("complementary") << int(TSchemeKind::Complementary) << QList<double>{0, 180};
    QTest::newRow("split") << int(TSchemeKind::Split) << QList<double>{0, 150, 210};
    QTest::newRow("analogous") << int(TSchemeKind::Analogous) << QList<double>{0, 330, 30};
    QTest::newRow("triadic") << int(TSchemeKind::Triadic) << QList<double>{0, 120, 240};
    QTest::newRow("tetradic") << int(TSchemeKind::Tetradic) << QList<double>{0, 90, 180, 270};
}

void TColorSchemesTest::HarmonyHuesAreExact()
{
    QFETCH(int, kind);
    QFETCH(QList<double>, offsets);
    const TColor orange = 0x0066FF;
    const double hue = ColorToOklch(orange).H;
    // These are the ideal values before they are fitted into sRGB, so the hue tolerance can be
    // tight and L and C must be equal throughout.
    const QList<TOklch> lch = HarmonyOklch(TSchemeKind(kind), orange);
    QCOMPARE(lch.size(), offsets.size());
    for (qsizetype i = 0; i < lch.size(); ++i) {
        QVERIFY2(HueDistance(lch[i].H, hue + offsets[i]) < 0.01, qPrintable(QString::number(lch[i].H)));
        QCOMPARE(lch[i].L, lch[0].L);
        QCOMPARE(lch[i].C, lch[0].C);
    }
    const QList<TColor> colors = ColorScheme(TSchemeKind(kind), orange);
    QCOMPARE(colors.size(), offsets.size());
    // The base colour must come back unchanged, with no rounding from the conversion to Oklch and
    // back.
    QCOMPARE(colors[0], orange);
}

void TColorSchemesTest::MappedHarmoniesKeepTheirLightness()
{
    // #FF6600's partners lie far outside sRGB at its chroma; the mapping lowers
    // chroma and keeps lightness and hue.
    const QList<TOklch> lch = HarmonyOklch(TSchemeKind::Tetradic, 0x0066FF);
    const QList<TColor> colors = ColorScheme(TSchemeKind::Tetradic, 0x0066FF);
    // Starts at 1 because entry 0 is the base colour itself.
    for (qsizetype i = 1; i < colors.size(); ++i) {
        const TOklch got = ColorToOklch(colors[i]);
        QVERIFY2(std::abs(got.L - lch[i].L) < 0.02, qPrintable(QString::number(got.L)));
        // Chroma may fall by any amount but not rise, apart from 0.005 for rounding.
        QVERIFY(got.C <= lch[i].C + 0.005);
        QVERIFY2(HueDistance(got.H, lch[i].H) < 6, qPrintable(QString::number(got.H)));
    }
}

void TColorSchemesTest::ScaleLightnessIsEven_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tints") << int(TSchemeKind::Tints);
    QTest::newRow("shades") << int(TSchemeKind::Shades);
}

void TColorSchemesTest::ScaleLightnessIsEven()
{
    QFETCH(int, kind);
    const TColor color = 0x996633; // #336699
    const QList<TColor> colors = ColorScheme(TSchemeKind(kind), color, 11);
    QCOMPARE(colors.size(), 11);
    QCOMPARE(colors[0], color);
    const double first = ColorToOklch(colors[0]).L;
    const double target = kind == int(TSchemeKind::Tints) ? 1 : 0;
    // The eleven colours begin at the base and stop one step short of white or black. If the first
    // lightness were 0.45, tints would have a step of 0.05 and end at 0.45 + 10 * 0.05 = 0.95.
    const double step = (target - first) / 11;
    for (int i = 0; i < colors.size(); ++i) {
        const TOklch got = ColorToOklch(colors[i]);
        // 8-bit rounding moves lightness by well under 0.005, except next to black,
        // where the first step above black (#010101) already has lightness 0.067.
        const double expected = first + step * i;
        const double tolerance = expected < 0.1 ? 0.04 : 0.005;
        QVERIFY2(std::abs(got.L - expected) < tolerance, qPrintable(QString::number(i)));
    }
}

void TColorSchemesTest::GreysStayGrey()
{
    // The loop goes through the enumerators by number, so it relies on them being consecutive from
    // 0 with Tones last. A kind added after Tones would not be covered.
    for (int k = 0; k <= int(TSchemeKind::Tones); ++k)
        for (TColor color : QList<TColor>(ColorScheme(TSchemeKind(k), 0x808080, 5))) {
            const TRgbChannels c = GetRgbChannels(color);
            QVERIFY2(c.R == c.G && c.G == c.B, qPrintable(QString::number(color, 16)));
        }
    const QList<TColor> tones = ColorScheme(TSchemeKind::Tones, 0x0066FF, 4);
    // Tones of a strong colour must lose chroma along the list; grey alone could not show that.
    QVERIFY(ColorToOklch(tones[3]).C < ColorToOklch(tones[1]).C);
}

void TColorSchemesTest::BlendEndsAndShorterArc()
{
    const QList<TColor> blend = BlendColors(clRed, clBlue, 5, TBlendSpace::Oklch);
    QCOMPARE(blend.size(), 5);
    QCOMPARE(blend.front(), clRed);
    QCOMPARE(blend.back(), clBlue);
    // Red (29 degrees) to blue (264) the short way runs through magenta, not green.
    const double red = ColorToOklch(clRed).H;
    const double blue = ColorToOklch(clBlue).H;
    const double middle = ColorToOklch(blend[2]).H;
    // The two hues add up to 293, whose half, 146.5, is the green side. Adding 360 first gives
    // 326.5, the middle of the short arc.
    QVERIFY2(HueDistance(middle, (red + blue + 360) / 2) < 8, qPrintable(QString::number(middle)));
    // With two steps only the end colours remain.
    QCOMPARE(BlendColors(clRed, clBlue, 2, TBlendSpace::Srgb), (QList<TColor>{clRed, clBlue}));
}

void TColorSchemesTest::BlendSpacesDiffer()
{
    // Index 1 of three is the midpoint. In sRGB that is 127.5, rounded to 128 or 0x80.
    const TColor s = BlendColors(clBlack, clWhite, 3, TBlendSpace::Srgb)[1];
    const TColor l = BlendColors(clBlack, clWhite, 3, TBlendSpace::LinearSrgb)[1];
    const TColor o = BlendColors(clBlack, clWhite, 3, TBlendSpace::Oklab)[1];
    QCOMPARE(s, 0x808080);
    QCOMPARE(l, 0xBCBCBC); // linear 0.5 encodes as 188
    // Black has lightness 0 and white 1 in Oklab, so the middle must be close to 0.5.
    QCOMPARE(ColorToOklab(o).L > 0.49 && ColorToOklab(o).L < 0.51, true);
}

void TColorSchemesTest::Names()
{
    QCOMPARE(SchemeKindFromName(u"Triadic"), std::optional(TSchemeKind::Triadic));
    QVERIFY(!SchemeKindFromName(u"square"));
    QCOMPARE(BlendSpaceFromName(u"srgb-linear"), std::optional(TBlendSpace::LinearSrgb));
    QVERIFY(!BlendSpaceFromName(u"lab"));
    // Each kind's name must lead back to the same kind. An unknown name gives an empty optional,
    // as the checks above show.
    for (int k = 0; k <= int(TSchemeKind::Tones); ++k)
        QCOMPARE(SchemeKindFromName(SchemeKindName(TSchemeKind(k))), std::optional(TSchemeKind(k)));
}

QTEST_GUILESS_MAIN(TColorSchemesTest)
#include "tst_ColorSchemes.moc"
