/*
 * Checks the conversions between packed colours and CMYK or HSL against values worked out from the
 * formulas. Qt Test runs a _data slot first, then calls the slot of the same name once per row,
 * and QFETCH picks up the row's columns by name. Column names and types must therefore agree on
 * both sides. The class holds no state between rows. HSL input to HslToColor is in fractions, so a
 * hue of 1.0 is a full turn, while ColorToHsl returns whole numbers on scales the caller passes.
 */
#include "color/ColorSpaces.h"

#include <QTest>

class tst_ColorSpaces : public QObject {
    Q_OBJECT

private slots:
    void RgbToCmyk_data();
    void RgbToCmyk();
    void RgbToCmykTreatsZeroLowBytesAsBlack();
    void CmykToColor_data();
    void CmykToColor();
    void ColorToHsl_data();
    void ColorToHsl();
    void ColorToHslUsesTheGivenScales();
    void HslToColor_data();
    void HslToColor();
    void HueToChannelWrapsOnceOnly();
};

void tst_ColorSpaces::RgbToCmyk_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("k");
    QTest::newRow("orange") << RgbToColor(255, 102, 0) << 0.0 << 0.6 << 1.0 << 0.0;
    // K is 1 - 86/255 = 169/255. The other inks are distances from the largest channel, divided by
    // it: (86 - 18)/86, (86 - 52)/86 and 0.
    QTest::newRow("18,52,86") << RgbToColor(18, 52, 86) << 68.0 / 86 << 34.0 / 86 << 0.0 << 169.0 / 255;
    QTest::newRow("black") << clBlack << 0.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("white") << clWhite << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("gray") << clGray << 0.0 << 0.0 << 0.0 << 127.0 / 255;
    // The low byte is red, so 0xFF there gives C 0 and M and Y 1; the high bit must not cause a
    // system colour lookup. The literal is too big for int, and without the cast its unsigned type
    // would not match the column.
    QTest::newRow("system reference reads low bytes")
        << static_cast<int>(0x800000FF) << 0.0 << 1.0 << 1.0 << 0.0;
}

void tst_ColorSpaces::RgbToCmyk()
{
    QFETCH(int, color);
    QFETCH(double, c);
    QFETCH(double, m);
    QFETCH(double, y);
    QFETCH(double, k);
    // The leading :: is required: inside the class the bare name finds the test slot, not the
    // conversion.
    const TCmykValues cmyk = ::RgbToCmyk(color);
    // An absolute tolerance is used because QCOMPARE on doubles is relative, and with an expected
    // 0 it would accept nothing but an exact 0.
    QVERIFY2(qAbs(cmyk.C - c) < 1e-12, qPrintable(QString::number(cmyk.C)));
    QVERIFY2(qAbs(cmyk.M - m) < 1e-12, qPrintable(QString::number(cmyk.M)));
    QVERIFY2(qAbs(cmyk.Y - y) < 1e-12, qPrintable(QString::number(cmyk.Y)));
    QVERIFY2(qAbs(cmyk.K - k) < 1e-12, qPrintable(QString::number(cmyk.K)));
}

// With all three channels 0 the largest channel is 0 too, so dividing by it would give NaN. The
// result has to be plain black: no C, M or Y, and K exactly 1, whatever the high byte holds.
void tst_ColorSpaces::RgbToCmykTreatsZeroLowBytesAsBlack()
{
    // The u suffixes give the list a single type. Without them 0x01000000 would be int and
    // 0x80000000 unsigned, and the loop's list type could not be deduced.
    for (const std::uint32_t value : {0x01000000u, 0x80000000u, 0xFF000000u, 0x1F000000u}) {
        const TCmykValues cmyk = ::RgbToCmyk(static_cast<TColor>(value));
        QCOMPARE(cmyk.C, 0.0);
        QCOMPARE(cmyk.M, 0.0);
        QCOMPARE(cmyk.Y, 0.0);
        QCOMPARE(cmyk.K, 1.0);
    }
}

void tst_ColorSpaces::CmykToColor_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("expected");
    QTest::newRow("black") << 0.0 << 0.0 << 0.0 << 1.0 << clBlack;
    QTest::newRow("white") << 0.0 << 0.0 << 0.0 << 0.0 << clWhite;
    QTest::newRow("orange") << 0.0 << 0.6 << 1.0 << 0.0 << RgbToColor(255, 102, 0);
    // Percentages rounded to whole numbers do not lead back to the same colour: 0.34 x 255 = 86.7
    // becomes 87, not 86, while red is 0.21 x 0.34 x 255 = 18.2, giving 18.
    QTest::newRow("rounded percentages of 18,52,86") << 0.79 << 0.40 << 0.0 << 0.66 << RgbToColor(18, 52, 87);
    // (1 - (-1)) x 255 = 510, packed to its low byte 254.
    QTest::newRow("out of range keeps low byte") << -1.0 << 0.0 << 0.0 << 0.0 << RgbToColor(254, 255, 255);
}

void tst_ColorSpaces::CmykToColor()
{
    QFETCH(double, c);
    QFETCH(double, m);
    QFETCH(double, y);
    QFETCH(double, k);
    QFETCH(int, expected);
    QCOMPARE(::CmykToColor({c, m, y, k}), expected);
}

void tst_ColorSpaces::ColorToHsl_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("l");
    QTest::newRow("orange") << RgbToColor(255, 102, 0) << 24 << 100 << 50;
    // Blue is largest, so the hue is (4 + (18 - 52)/68) x 60 = 210. S is 68/104 = 0.654 and L is
    // 104/510 = 0.204.
    QTest::newRow("18,52,86") << RgbToColor(18, 52, 86) << 210 << 65 << 20;
    QTest::newRow("green") << RgbToColor(0, 255, 0) << 120 << 100 << 50;
    QTest::newRow("yellow: red decides before green") << RgbToColor(255, 255, 0) << 60 << 100 << 50;
    QTest::newRow("cyan: green decides before blue") << RgbToColor(0, 255, 255) << 180 << 100 << 50;
    // The hue is just below a full turn, 359.76 degrees, and rounds to 360. It is not folded back
    // to 0, so callers can receive the top of the scale itself.
    QTest::newRow("255,0,1 rounds to a full turn") << RgbToColor(255, 0, 1) << 360 << 100 << 50;
    QTest::newRow("black") << clBlack << 0 << 0 << 0;
    QTest::newRow("white") << clWhite << 0 << 0 << 100;
    QTest::newRow("gray") << clGray << 0 << 0 << 50;
    QTest::newRow("dark: L below half") << RgbToColor(100, 0, 0) << 0 << 100 << 20;
    // Above half lightness S is divided by 510 - (max + min): 55/(510 - 455) = 1. The dark row
    // divides by max + min instead: 100/100 = 1.
    QTest::newRow("light: L above half") << RgbToColor(255, 200, 200) << 0 << 100 << 89;
    QTest::newRow("magenta hue in the last sextant") << RgbToColor(255, 0, 128) << 330 << 100 << 50;
}

void tst_ColorSpaces::ColorToHsl()
{
    QFETCH(int, color);
    QFETCH(int, h);
    QFETCH(int, s);
    QFETCH(int, l);
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    QCOMPARE(::ColorToHsl(color, 360, 100, 100), (THslValues{h, s, l}));
}

void tst_ColorSpaces::ColorToHslUsesTheGivenScales()
{
    // Hue 24/360 of a turn = 0.0667 on a scale of 240 is 16; S 1 and L 0.5 on 240 are 240 and 120.
    QCOMPARE(::ColorToHsl(RgbToColor(255, 102, 0), 240, 240, 240), (THslValues{16, 240, 120}));
    // On a scale of 1, L is exactly 0.5 and must become 0, which pins rounding of halves to the
    // even neighbour; rounding halves up would give 1.
    QCOMPARE(::ColorToHsl(RgbToColor(255, 102, 0), 1, 1, 1), (THslValues{0, 1, 0}));
}

void tst_ColorSpaces::HslToColor_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("l");
    QTest::addColumn<int>("expected");
    QTest::newRow("orange") << 24.0 / 360 << 1.0 << 0.5 << RgbToColor(255, 102, 0);
    // M2 is 0.2 x 1.65 = 0.33 and M1 is 0.07, so red is 17.85, green 51 and blue 84.15. The result
    // differs from the 18,52,86 that ColorToHsl turns into 210,65,20.
    QTest::newRow("210,65,20") << 210.0 / 360 << 0.65 << 0.2 << RgbToColor(18, 51, 84);
    QTest::newRow("green") << 120.0 / 360 << 1.0 << 0.5 << RgbToColor(0, 255, 0);
    QTest::newRow("blue") << 240.0 / 360 << 1.0 << 0.5 << RgbToColor(0, 0, 255);
    QTest::newRow("gray ignores hue") << 0.7 << 0.0 << 0.5 << RgbToColor(128, 128, 128);
    QTest::newRow("full turn is red") << 1.0 << 1.0 << 0.5 << RgbToColor(255, 0, 0);
    QTest::newRow("400 degrees wraps to 40") << 400.0 / 360 << 1.0 << 0.5 << RgbToColor(255, 170, 0);
    // Red's hue is -0.278 + 0.333 = 0.056 of a turn, on the rising ramp: 0.056 x 6 x 255 = 85.
    QTest::newRow("-100 degrees wraps to 260") << -100.0 / 360 << 1.0 << 0.5 << RgbToColor(85, 0, 255);
    QTest::newRow("light branch") << 0.0 << 1.0 << 0.75 << RgbToColor(255, 128, 128);
    QTest::newRow("white") << 0.3 << 1.0 << 1.0 << clWhite;
}

void tst_ColorSpaces::HslToColor()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    QFETCH(int, expected);
    QCOMPARE(::HslToColor(h, s, l), expected);
}

void tst_ColorSpaces::HueToChannelWrapsOnceOnly()
{
    // M1 0, M2 1: the ramp rises over the first sixth of a turn.
    QCOMPARE(HueToChannel(0.1, 0, 1), 153);
    // 1.1 and -0.9 are one turn away from 0.1, so both must give its value, 0.1 x 6 x 255 = 153.
    QCOMPARE(HueToChannel(1.1, 0, 1), 153);
    QCOMPARE(HueToChannel(-0.9, 0, 1), 153);
    QCOMPARE(HueToChannel(0.25, 0, 1), 255);
    // Between half and two thirds of a turn the ramp falls: (2/3 - 0.6) x 6 = 0.4, and 0.4 x 255 =
    // 102.
    QCOMPARE(HueToChannel(0.6, 0, 1), 102);
    QCOMPARE(HueToChannel(0.9, 0, 1), 0);
    // Two turns out is not brought back: 2 - 1 = 1 falls in the last branch (M1).
    QCOMPARE(HueToChannel(2.0, 0.2, 1), RoundHalfEven(255 * 0.2));
    // Further out than one turn below 0, the first branch extrapolates: X = -1.5 + 1 = -0.5,
    // V = 0 + (1 - 0) x -0.5 x 6 = -3, 255 x -3 = -765.
    QCOMPARE(HueToChannel(-1.5, 0, 1), -765);
}

QTEST_GUILESS_MAIN(tst_ColorSpaces)
#include "tst_ColorSpaces.moc"
