/*
 * Checks relative luminance, the contrast ratio built on it, and the grade, text and readable text
 * colour that follow from the ratio. Expected values follow the WCAG formula, (lighter + 0.05) /
 * (darker + 0.05), with grade limits at 7, 4.5 and 3. The tables concentrate on values next to
 * those limits, where a rounding choice could make the displayed number contradict the grade. Qt
 * Test pairs each _data table with its slot by name.
 */
#include "color/Contrast.h"

#include <QTest>

class tst_Contrast : public QObject {
    Q_OBJECT

private slots:
    void Luminance_data();
    void Luminance();
    void KnownRatios_data();
    void KnownRatios();
    void RatioIsSymmetric();
    void GradeEdges_data();
    void GradeEdges();
    void TextIsCutNotRounded_data();
    void TextIsCutNotRounded();
    void ReadableTextColor_data();
    void ReadableTextColor();
};

void tst_Contrast::Luminance_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<double>("luminance");
    QTest::newRow("black") << clBlack << 0.0;
    QTest::newRow("white") << clWhite << 1.0;
    // The three primaries give the channel weights directly, since the other two channels are 0;
    // together they add up to white's 1.
    QTest::newRow("red") << RgbToColor(255, 0, 0) << 0.2126;
    QTest::newRow("green") << RgbToColor(0, 255, 0) << 0.7152;
    QTest::newRow("blue") << RgbToColor(0, 0, 255) << 0.0722;
    // Below the knee the channel is divided by 12.92: 10 / 255 / 12.92.
    QTest::newRow("dark grey, linear part") << RgbToColor(10, 10, 10) << 10 / 255.0 / 12.92;
    QTest::newRow("#777777") << RgbToColor(0x77, 0x77, 0x77) << 0.18447;
    // The high byte 0x12 does not mark a system colour, so the low bytes are read as white. The
    // clWindow row covers the other case, where the colour is looked up before its channels are
    // used.
    QTest::newRow("high byte ignored") << TColor(0x12FFFFFF) << 1.0;
    QTest::newRow("system colour resolved") << clWindow << 1.0;
}

void tst_Contrast::Luminance()
{
    QFETCH(TColor, color);
    QFETCH(double, luminance);
    // The slack of 5e-5 suits expected values written to four or five decimals.
    QVERIFY2(qAbs(RelativeLuminance(color) - luminance) < 5e-5,
             qPrintable(QString::number(RelativeLuminance(color), 'f', 6)));
}

void tst_Contrast::KnownRatios_data()
{
    QTest::addColumn<TColor>("fore");
    QTest::addColumn<TColor>("back");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("summary");
    QTest::newRow("white on black") << clWhite << clBlack << 21.0 << "21.0:1 AAA";
    // 1.05 / (0.18447 + 0.05) = 4.478. Rounding would show 4.5 beside "AA Large", although 4.5 is
    // the limit for AA, so the text is cut to 4.4.
    QTest::newRow("#777777 on white") << RgbToColor(0x77, 0x77, 0x77) << clWhite << 4.478 << "4.4:1 AA Large";
    QTest::newRow("black on #333333") << clBlack << RgbToColor(0x33, 0x33, 0x33) << 1.66 << "1.6:1 Fail";
    // Black and white against the same background have ratios whose product is 21: 1.66 x 12.63 is
    // about 21. When one is poor, the other is good.
    QTest::newRow("white on #333333") << clWhite << RgbToColor(0x33, 0x33, 0x33) << 12.63 << "12.6:1 AAA";
    QTest::newRow("same colour") << RgbToColor(0x12, 0x34, 0x56) << RgbToColor(0x12, 0x34, 0x56) << 1.0
                                 << "1.0:1 Fail";
}

void tst_Contrast::KnownRatios()
{
    QFETCH(TColor, fore);
    QFETCH(TColor, back);
    QFETCH(double, ratio);
    QFETCH(QString, summary);
    QVERIFY2(qAbs(ContrastRatio(fore, back) - ratio) < 0.005,
             qPrintable(QString::number(ContrastRatio(fore, back), 'f', 4)));
    QCOMPARE(ContrastSummary(fore, back), summary);
}

// The lighter colour goes on top of the fraction whichever argument it is, so swapping text and
// background changes nothing and the ratio cannot drop below 1.
void tst_Contrast::RatioIsSymmetric()
{
    const TColor a = RgbToColor(200, 30, 90);
    const TColor b = RgbToColor(10, 220, 240);
    QCOMPARE(ContrastRatio(a, b), ContrastRatio(b, a));
    QVERIFY(ContrastRatio(a, b) > 1);
}

void tst_Contrast::GradeEdges_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("grade");
    QTest::newRow("21") << 21.0 << "AAA";
    QTest::newRow("7") << 7.0 << "AAA";
    QTest::newRow("6.99") << 6.99 << "AA";
    QTest::newRow("4.5") << 4.5 << "AA";
    // A ratio that is 4.5 on paper may come out a hair lower in floating point. The grade must
    // forgive 1e-12 and yet refuse the 0.001 missing from 4.499.
    QTest::newRow("4.5 short by rounding noise") << 4.5 - 1e-12 << "AA";
    QTest::newRow("4.499") << 4.499 << "AA Large";
    QTest::newRow("3") << 3.0 << "AA Large";
    QTest::newRow("2.999") << 2.999 << "Fail";
    QTest::newRow("1") << 1.0 << "Fail";
}

void tst_Contrast::GradeEdges()
{
    QFETCH(double, ratio);
    QFETCH(QString, grade);
    QCOMPARE(ContrastGrade(ratio), grade);
}

void tst_Contrast::TextIsCutNotRounded_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.478, two") << 4.478 << 2 << "4.47";
    QTest::newRow("4.4999, two") << 4.4999 << 2 << "4.49";
    QTest::newRow("6.999, two") << 6.999 << 2 << "6.99";
    QTest::newRow("7.05, two") << 7.05 << 2 << "7.05";
    QTest::newRow("21, two") << 21.0 << 2 << "21.00";
    // Plain truncation would give 4.49 here, so the cut needs the same small allowance as the
    // grade, or text and grade would disagree.
    QTest::newRow("4.5 short by rounding noise, two") << 4.5 - 1e-12 << 2 << "4.50";
    QTest::newRow("4.478") << 4.478 << 1 << "4.4";
    QTest::newRow("4.4999") << 4.4999 << 1 << "4.4";
    QTest::newRow("4.5") << 4.5 << 1 << "4.5";
    QTest::newRow("4.5 short by rounding noise") << 4.5 - 1e-12 << 1 << "4.5";
    // Rounded to one decimal this would read 7.0, the AAA limit, for a ratio that is graded AA.
    QTest::newRow("6.96") << 6.96 << 1 << "6.9";
    QTest::newRow("12.63") << 12.63 << 1 << "12.6";
    QTest::newRow("21") << 21.0 << 1 << "21.0";
    QTest::newRow("1") << 1.0 << 1 << "1.0";
    QTest::newRow("1.09") << 1.09 << 1 << "1.0";
}

void tst_Contrast::TextIsCutNotRounded()
{
    QFETCH(double, ratio);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(ContrastRatioText(ratio, decimals), text);
}

void tst_Contrast::ReadableTextColor_data()
{
    QTest::addColumn<TColor>("Background");
    QTest::addColumn<TColor>("Preferred");
    QTest::addColumn<TColor>("Shown");
    // Mid greys and their inversions are 1.2:1 apart: black contrasts more than white there.
    QTest::newRow("#808080 and its inversion")
        << RgbToColor(128, 128, 128) << RgbToColor(127, 127, 127) << clBlack;
    QTest::newRow("#7F7F7F and its inversion")
        << RgbToColor(127, 127, 127) << RgbToColor(128, 128, 128) << clBlack;
    // The inversion reaches about 2.1:1, too little to keep. White on this grey gives about 5.9:1
    // and black about 3.5:1, so white replaces it.
    QTest::newRow("dark grey on its inversion")
        << RgbToColor(100, 100, 100) << RgbToColor(155, 155, 155) << clWhite;
    // This pair is at about 7.9:1, so the preferred colour comes back untouched even though white
    // would contrast more.
    QTest::newRow("readable inversion stays")
        << RgbToColor(51, 51, 51) << RgbToColor(204, 204, 204) << RgbToColor(204, 204, 204);
    QTest::newRow("white on black stays") << clBlack << clWhite << clWhite;
    QTest::newRow("blue on its inversion")
        << RgbToColor(0, 0, 255) << RgbToColor(255, 255, 0) << RgbToColor(255, 255, 0);
}

void tst_Contrast::ReadableTextColor()
{
    QFETCH(TColor, Background);
    QFETCH(TColor, Preferred);
    QFETCH(TColor, Shown);
    QCOMPARE(::ReadableTextColor(Background, Preferred), Shown);
    // Falling back to black or white cannot miss 3: their ratios multiply to 21, so the better one
    // is at least the square root of 21, about 4.58.
    QVERIFY(ContrastRatio(::ReadableTextColor(Background, Preferred), Background) >= 3.0);
}

QTEST_GUILESS_MAIN(tst_Contrast)
#include "tst_Contrast.moc"
