/*
 * Checks glyph placement on buttons and the pixel effects applied to glyph images, by comparing
 * exact coordinates and channel values. The table-driven tests take their rows from a matching
 * _data slot, and the rest build their input inline. The layout tests first pin the size-based
 * overload with plain numbers, then compare the font-based overload against it, so the latter
 * needs no font-dependent constants. The gamma, greyscale and fade tests modify small in-memory
 * images in place and look at the result. GlyphLooks then checks how those effects combine for a
 * plain, hot or disabled glyph, and that the source image is left alone.
 */
#include "controls/GlyphEffects.h"

#include "color/Color.h"

#include <QColorSpace>
#include <QFont>
#include <QFontMetrics>
#include <QTest>

// Both enums travel through QVariant as test data columns, so they must be registered at global
// scope ahead of the addColumn and QFETCH calls that use them.
Q_DECLARE_METATYPE(TButtonLayout)
Q_DECLARE_METATYPE(TGlyphLook)

namespace {

// Fills an ARGB32 image first and converts it afterwards, so Pixel means the same colour for every
// target format. Filling the target directly would write a raw pixel value, which an 8-bit format
// reads as a byte and not as a QRgb.
QImage SolidImage(QImage::Format Format, QRgb Pixel, int Size = 4)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Pixel);
    return image.convertToFormat(Format);
}

// A 2x1 palette image: index 0 opaque colour, index 1 fully transparent.
QImage PaletteImage(QRgb Opaque)
{
    QImage image(2, 1, QImage::Format_Indexed8);
    image.setColorTable({Opaque, qRgba(0, 0, 0, 0)});
    // For an indexed format setPixel takes a palette index, not a colour, so the colour table has
    // to be in place before this call.
    image.setPixel(0, 0, 0);
    image.setPixel(1, 0, 1);
    return image;
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot named X_data is not a test
// itself: it runs before X, and X is then called once per row it added.
class tst_GlyphEffects : public QObject {
    Q_OBJECT

private slots:
    void LayoutPlacesGlyphAndText_data();
    void LayoutPlacesGlyphAndText();
    void LayoutMeasuresTextInFont();
    void LayoutWithoutImageOrText();

    void GammaTable_data();
    void GammaTable();
    void GammaKeepsAlphaAndSkipsOtherFormats();
    void GammaBelowTenthActsAsTenth();
    void GammaReportsEmptyImage();

    void Grayscale_data();
    void Grayscale();
    void GrayscaleProcessesPaletteEntries();
    void GrayscaleLeavesGrayImages();

    void FadeAlpha_data();
    void FadeAlpha();
    void FadeRoundsEveryAlphaHalfToEven();
    void FadeGivesOpaqueImagesAnAlphaChannel();
    void FadeConvertsGrayAndPaletteImages();

    void GammaInformationIsRemoved();

    void GlyphLooks_data();
    void GlyphLooks();
};

void tst_GlyphEffects::LayoutPlacesGlyphAndText_data()
{
    // Column names and types must match the QFETCH calls in the test, and each row streams its
    // values in this column order.
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("margin");
    QTest::addColumn<TButtonLayout>("layout");
    QTest::addColumn<bool>("offset");
    QTest::addColumn<QPoint>("glyphAt");
    QTest::addColumn<QPoint>("textAt");

    const QSize g(16, 16), t(30, 13);
    const QRect r(0, 0, 75, 25);
    // A margin of -1 centres the pair: 16 + 4 + 30 = 50 wide, (75 - 50) div 2 = 12 for the glyph,
    // and 12 + 16 + 4 = 32 for the text. Vertically the glyph rounds up, (25 - 16 + 1) div 2 = 5,
    // while the text rounds down, (25 - 13) div 2 = 6.
    QTest::newRow("left, centred pair")
        << g << t << r << false << 4 << -1 << blGlyphLeft << false << QPoint(12, 5) << QPoint(32, 6);
    // The margin is now measured from the right edge: 75 - 12 - 16 = 47 for the glyph, then 47 - 4
    // - 30 = 13 for the text.
    QTest::newRow("right, centred pair")
        << g << t << r << false << 4 << -1 << blGlyphRight << false << QPoint(47, 5) << QPoint(13, 6);
    QTest::newRow("left swaps to right when right-to-left")
        << g << t << r << true << 4 << -1 << blGlyphLeft << false << QPoint(47, 5) << QPoint(13, 6);
    QTest::newRow("right swaps to left when right-to-left")
        << g << t << r << true << 4 << -1 << blGlyphRight << false << QPoint(12, 5) << QPoint(32, 6);
    // Stacked layouts centre along the height: 16 + 4 + 13 = 33, (60 - 33) div 2 = 13, so the text
    // starts at 13 + 16 + 4 = 33.
    QTest::newRow("top") << g << t << QRect(0, 0, 40, 60) << false << 4 << -1 << blGlyphTop << false
                         << QPoint(12, 13) << QPoint(5, 33);
    QTest::newRow("bottom") << g << t << QRect(0, 0, 40, 60) << false << 4 << -1 << blGlyphBottom << false
                            << QPoint(12, 31) << QPoint(5, 14);
    QTest::newRow("top is not swapped by right-to-left")
        << g << t << QRect(0, 0, 40, 60) << true << 4 << -1 << blGlyphTop << false << QPoint(12, 13)
        << QPoint(5, 33);
    // With both values at -1 the free width is split into three equal gaps: (75 - 16 - 30) div 3 =
    // 9, which puts the text at 9 + 16 + 9 = 34.
    QTest::newRow("margin and spacing spread")
        << g << t << r << false << -1 << -1 << blGlyphLeft << false << QPoint(9, 5) << QPoint(34, 6);
    // With a fixed margin the text is centred in what remains beside the glyph: 75 - 5 - 16 = 54,
    // (54 - 30) div 2 = 12, and 5 + 16 + 12 = 33.
    QTest::newRow("margin given, spacing spread")
        << g << t << r << false << -1 << 5 << blGlyphLeft << false << QPoint(5, 5) << QPoint(33, 6);
    QTest::newRow("margin and spacing given")
        << g << t << r << false << 7 << 3 << blGlyphLeft << false << QPoint(3, 5) << QPoint(26, 6);
    // Spacing counts only when both parts are present. Here it drops out, so the text sits at (75
    // - 30) div 2 = 22 and not at 20. The empty glyph still gets a position, with its own
    // rounding: (25 + 1) div 2 = 13.
    QTest::newRow("no glyph: text centred") << QSize(0, 0) << t << r << false << 4 << -1 << blGlyphLeft
                                            << false << QPoint(22, 13) << QPoint(22, 6);
    QTest::newRow("no text: glyph centred") << g << QSize(0, 0) << r << false << 4 << -1 << blGlyphLeft
                                            << false << QPoint(29, 5) << QPoint(45, 12);
    // The rectangle origin and one extra pixel for the pressed state are added to both points: 12
    // + 10 + 1 = 23 and 5 + 20 + 1 = 26 for the glyph.
    QTest::newRow("pressed offset and rectangle origin")
        << g << t << QRect(10, 20, 75, 25) << false << 4 << -1 << blGlyphLeft << true << QPoint(23, 26)
        << QPoint(43, 27);
    // Negative quotients truncate toward zero: -29 div 2 = -14, -5 div 2 = -2.
    QTest::newRow("too narrow truncates toward zero")
        << g << t << QRect(0, 0, 21, 10) << false << 4 << -1 << blGlyphLeft << false << QPoint(-14, -2)
        << QPoint(6, -1);
}

void tst_GlyphEffects::LayoutPlacesGlyphAndText()
{
    QFETCH(QSize, glyph);
    QFETCH(QSize, text);
    QFETCH(QRect, rect);
    QFETCH(bool, rightToLeft);
    QFETCH(int, spacing);
    QFETCH(int, margin);
    QFETCH(TButtonLayout, layout);
    QFETCH(bool, offset);
    QFETCH(QPoint, glyphAt);
    QFETCH(QPoint, textAt);

    const TGlyphTextLayout result =
        CalcGlyphTextLayout(glyph, text, rect, rightToLeft, spacing, margin, layout, offset);
    QCOMPARE(result.Glyph, glyphAt);
    QCOMPARE(result.Text, textAt);
}

void tst_GlyphEffects::LayoutMeasuresTextInFont()
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    // Measured without the ampersand, because the mnemonic marker in "&Copy" must not add to the
    // width.
    const QSize text(fm.horizontalAdvance(QStringLiteral("Copy")), fm.height());
    QVERIFY(text.width() > 0);
    QCOMPARE(SingleLineTextSize(font, QStringLiteral("&Copy")), text);

    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::red);
    const QRect r(0, 0, 90, 25);
    const TGlyphTextLayout measured = CalcGlyphTextLayout(font, glyph, r, Qt::LeftToRight, 4, -1, blGlyphLeft,
                                                          QStringLiteral("&Copy"), false);
    QCOMPARE(measured, CalcGlyphTextLayout(QSize(16, 16), text, r, false, 4, -1, blGlyphLeft, false));

    const TGlyphTextLayout mirrored = CalcGlyphTextLayout(font, glyph, r, Qt::RightToLeft, 4, -1, blGlyphLeft,
                                                          QStringLiteral("&Copy"), false);
    // The font-based overload has to turn Qt::RightToLeft into a swapped side, so a left glyph
    // must land where the size-based overload puts a right glyph in left-to-right mode.
    QCOMPARE(mirrored, CalcGlyphTextLayout(QSize(16, 16), text, r, false, 4, -1, blGlyphRight, false));
}

void tst_GlyphEffects::LayoutWithoutImageOrText()
{
    QFont font;
    font.setPixelSize(12);
    const TGlyphTextLayout none = CalcGlyphTextLayout(font, QImage(), QRect(0, 0, 75, 25), Qt::LeftToRight, 4,
                                                      -1, blGlyphLeft, QString(), false);
    // Both sizes are zero, so both points fall on the centre, 75 div 2 = 37. The y values differ
    // because the glyph rounds up, 26 div 2 = 13, and the text rounds down, 25 div 2 = 12.
    QCOMPARE(none.Glyph, QPoint(37, 13));
    QCOMPARE(none.Text, QPoint(37, 12));
    QCOMPARE(SingleLineTextSize(font, QString()), QSize(0, 0));
}

void tst_GlyphEffects::GammaTable_data()
{
    QTest::addColumn<float>("gamma");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    // Expected values follow 255 x (in / 255) ^ (1 / gamma), rounded to nearest. For example, 200
    // at gamma 1.3 gives about 211.5, hence 212. A gamma above 1 brightens, one below 1 darkens,
    // and 0 and 255 stay fixed.
    QTest::newRow("1.3 keeps black") << 1.3f << 0 << 0;
    QTest::newRow("1.3 lifts 1") << 1.3f << 1 << 4;
    QTest::newRow("1.3 lifts 64") << 1.3f << 64 << 88;
    QTest::newRow("1.3 lifts mid-tone") << 1.3f << 128 << 150;
    QTest::newRow("1.3 lifts 200") << 1.3f << 200 << 212;
    QTest::newRow("1.3 keeps 254") << 1.3f << 254 << 254;
    QTest::newRow("1.3 keeps white") << 1.3f << 255 << 255;
    QTest::newRow("1.0 is identity") << 1.0f << 77 << 77;
    QTest::newRow("2.55 lifts 1") << 2.55f << 1 << 29;
    QTest::newRow("2.55 lifts 128") << 2.55f << 128 << 195;
    QTest::newRow("0.1 darkens 200") << 0.1f << 200 << 22;
    QTest::newRow("0.1 darkens 250") << 0.1f << 250 << 209;
}

void tst_GlyphEffects::GammaTable()
{
    QFETCH(float, gamma);
    QFETCH(int, in);
    QFETCH(int, out);
    QImage image = SolidImage(QImage::Format_ARGB32, qRgba(in, in, in, 255));
    QVERIFY(GammaCorrectPng(image, gamma));
    QCOMPARE(image.pixel(0, 0), qRgba(out, out, out, 255));
    QCOMPARE(image.pixel(3, 3), qRgba(out, out, out, 255));

    // Each channel goes through the same table on its own.
    QImage mixed = SolidImage(QImage::Format_RGB32, qRgb(in, 0, 255));
    // Green at 0 and blue at 255 are fixed points of the curve, so a change in either would mean
    // that the channels got mixed. RGB32 also covers the format without an alpha channel.
    QVERIFY(GammaCorrectPng(mixed, gamma));
    QCOMPARE(mixed.pixel(1, 1), qRgb(out, 0, 255));
}

void tst_GlyphEffects::GammaKeepsAlphaAndSkipsOtherFormats()
{
    QImage translucent = SolidImage(QImage::Format_ARGB32, qRgba(128, 64, 0, 77));
    QVERIFY(GammaCorrectPng(translucent, 1.3f));
    QCOMPARE(translucent.format(), QImage::Format_ARGB32);
    QCOMPARE(translucent.pixel(0, 0), qRgba(150, 88, 0, 77));

    QImage palette = PaletteImage(qRgb(128, 128, 128));
    const QImage paletteBefore = palette;
    // A palette or grey image is skipped but still reports success. False is expected for the
    // empty image, so callers can't use the result to tell whether pixels changed.
    QVERIFY(GammaCorrectPng(palette, 1.3f));
    QCOMPARE(palette, paletteBefore);

    QImage gray = SolidImage(QImage::Format_Grayscale8, qRgb(128, 128, 128));
    const QImage grayBefore = gray;
    QVERIFY(GammaCorrectPng(gray, 1.3f));
    QCOMPARE(gray, grayBefore);
}

void tst_GlyphEffects::GammaBelowTenthActsAsTenth()
{
    // The ramp holds all 256 channel values, so comparing two corrected ramps compares the whole
    // gamma tables.
    QImage ramp(256, 1, QImage::Format_RGB32);
    for (int i = 0; i < 256; ++i)
        ramp.setPixel(i, 0, qRgb(i, i, i));
    QImage tenth = ramp, below = ramp, zero = ramp;
    GammaCorrectPng(tenth, 10 / 100.0f);
    GammaCorrectPng(below, 5 / 100.0f);
    GammaCorrectPng(zero, 0.0f);
    QCOMPARE(below, tenth);
    QCOMPARE(zero, tenth);
    // Guards against a false pass: the two comparisons above would also hold if the function did
    // nothing.
    QVERIFY(tenth != ramp);
    QCOMPARE(qRed(tenth.pixel(200, 0)), 22);
}

void tst_GlyphEffects::GammaReportsEmptyImage()
{
    QImage empty;
    QVERIFY(!GammaCorrectPng(empty, 1.3f));
    QVERIFY(empty.isNull());
}

void tst_GlyphEffects::Grayscale_data()
{
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QRgb>("out");
    // The grey value is (77 R + 150 G + 29 B) shr 8, so pure red gives 77 x 255 = 19635, shr 8 =
    // 76.
    QTest::newRow("red fully grey") << qRgba(255, 0, 0, 255) << 255 << qRgba(76, 76, 76, 255);
    QTest::newRow("green fully grey") << qRgba(10, 200, 30, 255) << 255 << qRgba(123, 123, 123, 255);
    // The grey here is 124. The mix (c x (255 - amount) + grey x amount + 128) shr 8 gives red
    // (200 x 127 + 124 x 128 + 128) shr 8 = 161.
    QTest::newRow("half way") << qRgba(200, 100, 50, 255) << 128 << qRgba(161, 112, 87, 255);
    QTest::newRow("quarter way") << qRgba(10, 200, 30, 255) << 64 << qRgba(38, 180, 53, 255);
    QTest::newRow("white is almost kept") << qRgba(255, 255, 255, 255) << 255 << qRgba(254, 254, 254, 255);
    // The two weights add up to 255 while the shift divides by 256, so even amount 0 is not an
    // identity: (255 x 255 + 128) shr 8 = 254.
    QTest::newRow("amount 0 still rounds down")
        << qRgba(255, 255, 255, 255) << 0 << qRgba(254, 254, 254, 255);
    QTest::newRow("black stays") << qRgba(0, 0, 0, 255) << 255 << qRgba(0, 0, 0, 255);
    QTest::newRow("alpha untouched") << qRgba(255, 0, 0, 40) << 255 << qRgba(76, 76, 76, 40);
}

void tst_GlyphEffects::Grayscale()
{
    QFETCH(QRgb, in);
    QFETCH(int, amount);
    QFETCH(QRgb, out);
    QImage image = SolidImage(QImage::Format_ARGB32, in);
    GrayscalePng(image, amount);
    QCOMPARE(image.pixel(0, 0), out);
    QCOMPARE(image.pixel(3, 2), out);
}

void tst_GlyphEffects::GrayscaleProcessesPaletteEntries()
{
    QImage image = PaletteImage(qRgb(255, 0, 0));
    GrayscalePng(image, 255);
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    // The effect rewrites the colour table and leaves the indices alone, so the image stays
    // Indexed8 and its transparent entry keeps alpha 0.
    QCOMPARE(image.colorTable().at(0), qRgb(76, 76, 76));
    QCOMPARE(image.pixelIndex(0, 0), 0);
    QCOMPARE(image.pixelIndex(1, 0), 1);
    QCOMPARE(qAlpha(image.colorTable().at(1)), 0);
}

void tst_GlyphEffects::GrayscaleLeavesGrayImages()
{
    QImage gray(3, 3, QImage::Format_Grayscale8);
    gray.fill(90);
    const QImage before = gray;
    GrayscalePng(gray, 255);
    QCOMPARE(gray, before);
}

void tst_GlyphEffects::FadeAlpha_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("out");
    // The new alpha is alpha x (amount + 1) / 256 with ties going to the even neighbour: 255 x 128
    // / 256 = 127.5 becomes 128. The + 1 makes amount 255 an identity, and it also means amount 0
    // leaves an opaque pixel at alpha 1.
    QTest::newRow("opaque, default amount") << 255 << 127 << 128;
    QTest::newRow("opaque, full amount") << 255 << 255 << 255;
    QTest::newRow("opaque, amount 0") << 255 << 0 << 1;
    QTest::newRow("half, default amount") << 128 << 127 << 64;
    QTest::newRow("transparent stays") << 0 << 127 << 0;
    QTest::newRow("100 halves") << 100 << 127 << 50;
    QTest::newRow("half step rounds to even, down") << 1 << 127 << 0;
    QTest::newRow("half step rounds to even, up") << 3 << 127 << 2;
    QTest::newRow("scaled by 201/256") << 200 << 200 << 157;
}

void tst_GlyphEffects::FadeAlpha()
{
    QFETCH(int, alpha);
    QFETCH(int, amount);
    QFETCH(int, out);
    QImage image = SolidImage(QImage::Format_ARGB32, qRgba(10, 20, 30, alpha));
    FadePngAlpha(image, amount);
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(qAlpha(image.pixel(2, 2)), out);
    if (alpha > 0) // the colour of a fully transparent pixel is not defined
        QCOMPARE(image.pixel(2, 2) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFFu);
}

void tst_GlyphEffects::FadeRoundsEveryAlphaHalfToEven()
{
    QImage ramp(256, 1, QImage::Format_ARGB32);
    for (int a = 0; a < 256; ++a)
        ramp.setPixel(a, 0, qRgba(50, 60, 70, a));
    for (int amount = 0; amount < 256; ++amount) {
        QImage image = ramp;
        FadePngAlpha(image, amount);
        // Runs all 65536 pairs of alpha and amount. Dividing by 256.0 is exact in binary floating
        // point, so a tie such as 1 x 128 / 256 = 0.5 really is a tie and the reference value
        // carries no rounding noise of its own.
        for (int a = 0; a < 256; ++a)
            if (qAlpha(image.pixel(a, 0)) != RoundHalfEven(a / 256.0 * (amount + 1)))
                QFAIL(qPrintable(QStringLiteral("alpha %1, amount %2").arg(a).arg(amount)));
    }
}

void tst_GlyphEffects::FadeGivesOpaqueImagesAnAlphaChannel()
{
    QImage image = SolidImage(QImage::Format_RGB32, qRgb(200, 100, 0));
    FadePngAlpha(image, 127);
    // RGB32 has nowhere to store an alpha, so the fade must change the format. The pixels count as
    // opaque, which gives 128 as in the table for amount 127.
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixel(0, 0), qRgba(200, 100, 0, 128));

    QImage packed = SolidImage(QImage::Format_RGB888, qRgb(1, 2, 3));
    FadePngAlpha(packed, 255);
    QCOMPARE(packed.pixel(1, 1), qRgba(1, 2, 3, 255));
}

void tst_GlyphEffects::FadeConvertsGrayAndPaletteImages()
{
    QImage gray(2, 2, QImage::Format_Grayscale8);
    gray.fill(90);
    FadePngAlpha(gray, 127);
    QCOMPARE(gray.format(), QImage::Format_ARGB32);
    // Grey and palette images end at alpha 127 for amount 127, whereas a truecolour pixel rounds
    // 127.5 up to 128. Sending all formats through one path would break one of the two
    // expectations.
    QCOMPARE(gray.pixel(1, 1), qRgba(90, 90, 90, 127));

    QImage palette = PaletteImage(qRgb(0, 200, 0));
    FadePngAlpha(palette, 127);
    QCOMPARE(palette.format(), QImage::Format_ARGB32);
    QCOMPARE(palette.pixel(0, 0), qRgba(0, 200, 0, 127));
    // An entry that was already transparent must stay so after the conversion and not take on the
    // fade amount.
    QCOMPARE(qAlpha(palette.pixel(1, 0)), 0);
}

void tst_GlyphEffects::GammaInformationIsRemoved()
{
    QImage truecolor = SolidImage(QImage::Format_ARGB32, qRgb(1, 2, 3));
    // setColorSpace only tags the image and converts no pixels. Removing the tag must likewise
    // leave the stored values as they are, which the pixel check below confirms.
    truecolor.setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, 2.2f));
    // Confirms that the tag was really set; otherwise the check after the removal would pass
    // without proving anything.
    QVERIFY(truecolor.colorSpace().isValid());
    RemovePngGamma(truecolor);
    QVERIFY(!truecolor.colorSpace().isValid());
    QCOMPARE(truecolor.pixel(0, 0), qRgb(1, 2, 3));

    QImage palette = PaletteImage(qRgb(1, 2, 3));
    palette.setColorSpace(QColorSpace(QColorSpace::SRgbLinear));
    RemovePngGamma(palette);
    QVERIFY(!palette.colorSpace().isValid());
}

void tst_GlyphEffects::GlyphLooks_data()
{
    QTest::addColumn<TGlyphLook>("look");
    // The gamma is passed in hundredths, so 130 means 1.3. Every row fills all three factors,
    // including those its look ignores: the hot rows depend on hotGamma alone, the disabled rows
    // on grayscale and blend.
    QTest::addColumn<int>("hotGamma");
    QTest::addColumn<int>("grayscale");
    QTest::addColumn<int>("blend");
    QTest::addColumn<QRgb>("pixel");
    // The glyph is opaque (128, 64, 200); the buttons' default factors are 130, 255 and 127.
    QTest::newRow("plain: as it is") << glPlain << 130 << 255 << 127 << qRgba(128, 64, 200, 255);
    QTest::newRow("plain ignores the factors") << glPlain << 200 << 0 << 0 << qRgba(128, 64, 200, 255);
    QTest::newRow("hot: brightened by gamma 1.3") << glHot << 130 << 255 << 127 << qRgba(150, 88, 212, 255);
    QTest::newRow("hot: gamma 1.0 keeps it") << glHot << 100 << 255 << 127 << qRgba(128, 64, 200, 255);
    // At gamma 2.0 the curve is a square root: 255 x sqrt(128 / 255) is about 180.7, hence 181.
    QTest::newRow("hot: gamma 2.0") << glHot << 200 << 0 << 0 << qRgba(181, 128, 226, 255);
    // Grey (77 x 128 + 150 x 64 + 29 x 200) shr 8 = 98; alpha 255 x 128 / 256 rounds to even.
    QTest::newRow("disabled: grey, half transparent")
        << glDisabled << 130 << 255 << 127 << qRgba(98, 98, 98, 128);
    // Red mixes to (128 x 127 + 98 x 128 + 128) shr 8 = 113, and alpha becomes 255 x 64 / 256 =
    // 63.75, rounded to 64.
    QTest::newRow("disabled: half grey, quarter alpha")
        << glDisabled << 130 << 128 << 63 << qRgba(113, 81, 148, 64);
    // Grey amount 0 still passes through the mix, which is why blue drops from 200 to 199: (200 x
    // 255 + 128) shr 8. Red and green come out unchanged because the added 128 makes up for their
    // smaller loss.
    QTest::newRow("disabled: no grey, opaque") << glDisabled << 130 << 0 << 255 << qRgba(128, 64, 199, 255);
}

void tst_GlyphEffects::GlyphLooks()
{
    QFETCH(TGlyphLook, look);
    QFETCH(int, hotGamma);
    QFETCH(int, grayscale);
    QFETCH(int, blend);
    QFETCH(QRgb, pixel);
    const QImage glyph = SolidImage(QImage::Format_ARGB32, qRgba(128, 64, 200, 255), 16);
    const QImage shown = GlyphForLook(glyph, look, hotGamma, grayscale, blend);
    QCOMPARE(shown.size(), QSize(16, 16));
    QCOMPARE(shown.pixel(0, 0), pixel);
    QCOMPARE(shown.pixel(15, 15), pixel);
    // The button's own image stays as it is.
    QCOMPARE(glyph.pixel(7, 7), qRgba(128, 64, 200, 255));
}

// The font measurements need a GUI application object, which this macro creates before running the
// slots. The moc output is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(tst_GlyphEffects)
#include "tst_GlyphEffects.moc"
