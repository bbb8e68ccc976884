/*
 * Checks the simulation of colour vision deficiencies on single colours and on a buffer, and the
 * lookup of a deficiency by name. The single-colour results are compared with values worked by
 * hand, and the buffer form is then held to the single-colour form, so an error in the shared
 * arithmetic shows up in Primaries.
 */
#include "color/ColorVision.h"

#include <QTest>

class TColorVisionTest : public QObject {
    Q_OBJECT
private slots:
    void WhiteAndBlackAreKept();
    void Primaries_data();
    void Primaries();
    void BufferMatchesOneByOne();
    void Names();
};

namespace {

// Normal is left out because it has to return its input unchanged, which is checked separately
// with a colour that is neither black nor white.
const TColorVision Deficiencies[] = {TColorVision::Protanopia, TColorVision::Deuteranopia,
                                     TColorVision::Tritanopia, TColorVision::Achromatopsia};

}

void TColorVisionTest::WhiteAndBlackAreKept()
{
    // White stays white if each row of a matrix sums to 1 within rounding, so a mistyped
    // coefficient tends to show here.
    for (TColorVision vision : Deficiencies) {
        QCOMPARE(SimulateColorVision(vision, clWhite), clWhite);
        QCOMPARE(SimulateColorVision(vision, clBlack), clBlack);
    }
    QCOMPARE(SimulateColorVision(TColorVision::Normal, 0x336699), 0x336699);
}

void TColorVisionTest::Primaries_data()
{
    QTest::addColumn<int>("vision");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    // Worked by hand from the matrices: the first column (or the third for blue)
    // through the sRGB transfer function.
    QTest::newRow("protan red") << int(TColorVision::Protanopia) << int(clRed) << 109 << 95 << 0;
    QTest::newRow("deutan red") << int(TColorVision::Deuteranopia) << int(clRed) << 163 << 144 << 0;
    QTest::newRow("tritan blue") << int(TColorVision::Tritanopia) << int(clBlue) << 0 << 107 << 150;
    // A linear value of 0.2126 encodes to about 0.4985, and 0.4985 x 255 is 127, the same in all
    // three channels.
    QTest::newRow("achroma red") << int(TColorVision::Achromatopsia) << int(clRed) << 127 << 127 << 127;
}

void TColorVisionTest::Primaries()
{
    QFETCH(int, vision);
    QFETCH(int, color);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const TRgbChannels got = GetRgbChannels(SimulateColorVision(TColorVision(vision), color));
    // One step of slack per channel absorbs rounding differences between the hand-worked numbers
    // and the code.
    const auto near = [](int A, int B) { return std::abs(A - B) <= 1; };
    QVERIFY2(near(got.R, r) && near(got.G, g) && near(got.B, b),
             qPrintable(QString::asprintf("%d,%d,%d", got.R, got.G, got.B)));
}

void TColorVisionTest::BufferMatchesOneByOne()
{
    QList<TColor> colors{0x0000FF, 0x00FF00, 0xFF0000, 0x336699, clBtnFace};
    const QList<TColor> original = colors;
    // The buffer is rewritten in place. The earlier copy keeps the inputs, because the non-const
    // data() detaches the list from it first.
    SimulateColorVision(TColorVision::Deuteranopia, colors.data(), colors.size());
    for (qsizetype i = 0; i < colors.size(); ++i)
        QCOMPARE(colors[i], SimulateColorVision(TColorVision::Deuteranopia, original[i]));
    // Without this, the comparison above would also pass if both forms returned their input
    // unchanged.
    QVERIFY(colors[0] != original[0]);
}

void TColorVisionTest::Names()
{
    TColorVision vision = TColorVision::Normal;
    // Matching ignores case but wants the short name, so the full word "protanopia" is refused.
    // Starting from Normal proves that a match writes the result.
    QVERIFY(ColorVisionFromName(u"TRITAN", vision));
    QCOMPARE(vision, TColorVision::Tritanopia);
    QVERIFY(!ColorVisionFromName(u"protanopia", vision));
    QVERIFY(!ColorVisionFromName(u"", vision));
    QCOMPARE(ColorVisionTitle(TColorVision::Achromatopsia), u"Achromatopsia");
}

QTEST_GUILESS_MAIN(TColorVisionTest)
#include "tst_ColorVision.moc"
