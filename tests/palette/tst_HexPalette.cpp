/*
 * Checks the plain list format with one hexadecimal colour per line. Loads go through
 * TColorPalette, which has to recognise the format from the text alone, so a single line that does
 * not fit refuses everything. Results are compared through DescribePalette, which prints raw
 * colour values with blue first, while the files themselves put red first.
 */
#include "PaletteDescription.h"
#include "palette/ColorPalette.h"
#include "palette/HexPalette.h"

#include <QTest>

class tst_HexPalette : public QObject {
    Q_OBJECT

private slots:
    void FixtureLoads();
    void Reads_data();
    void Reads();
    void OtherTextsAreNoHexList_data();
    void OtherTextsAreNoHexList();
    void WritesOneColourPerLine();
    void RoundTrip();
};

void tst_HexPalette::FixtureLoads()
{
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromFile(QStringLiteral(HUESET_TEST_DATA_DIR "/sample.hex")));
    QCOMPARE(palette.PaletteDataType(), pdtHex);
    // The values read backwards compared with the file: 0000ff is red here. The blank after each
    // one is followed by an empty name.
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=/ info=// groups=[: 0000ff , 00ff00 , ff0000 ]"));
}

void tst_HexPalette::Reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("colors"); // raw TColor values, $00BBGGRR without "$00"
    // Red 12, green 34 and blue 56 make the raw value 563412.
    QTest::newRow("one line") << QByteArray("123456") << "[: 563412 ]";
    QTest::newRow("with #, mixed case") << QByteArray("#aBcDeF\n") << "[: efcdab ]";
    QTest::newRow("CR LF and blank lines")
        << QByteArray("\r\n000000\r\n\r\n   \r\nFFFFFF\r\n\r\n") << "[: 000000 , ffffff ]";
    QTest::newRow("CR line ends") << QByteArray("ff0000\r00ff00") << "[: 0000ff , 00ff00 ]";
    // The literal is split because a hex escape takes every hex digit that follows; "\xBF0000ff"
    // would be read as one escape.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "0000ff\n")
                                     << "[: ff0000 ]";
    QTest::newRow("blanks and TABs around") << QByteArray(" \t#010203 \t\n") << "[: 030201 ]";
    QTest::newRow("duplicates kept") << QByteArray("111111\n111111\n") << "[: 111111 , 111111 ]";
}

void tst_HexPalette::Reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, colors);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(bytes));
    QCOMPARE(palette.PaletteDataType(), pdtHex);
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=/ info=// groups=") + colors);
}

void tst_HexPalette::OtherTextsAreNoHexList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // At least one colour is needed, otherwise any blank text would pass as a list.
    QTest::newRow("only blank lines") << QByteArray("\n \r\n\t\n");
    QTest::newRow("five digits") << QByteArray("12345\n");
    QTest::newRow("seven digits") << QByteArray("1234567\n");
    QTest::newRow("eight digits with alpha") << QByteArray("ff0000ff\n");
    QTest::newRow("three digits") << QByteArray("#fff\n");
    QTest::newRow("not hexadecimal") << QByteArray("ff00gg\n");
    QTest::newRow("two hashes") << QByteArray("##ff0000\n");
    QTest::newRow("a name after the colour") << QByteArray("ff0000 red\n");
    // Good lines around it do not save the file; nothing of it is kept.
    QTest::newRow("one bad line among good ones") << QByteArray("ff0000\n00ff00\nblue\n0000ff\n");
    QTest::newRow("comment line") << QByteArray("; colours\nff0000\n");
    QTest::newRow("0x prefix") << QByteArray("0xff0000\n");
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                        "ff0000\n");
    // The NUL makes this six characters long like a real colour, so only the check of each digit
    // can refuse it. Its length is stated, 2 + 1 + 3 + 1 = 7, because the text does not end at the
    // NUL. The literal is split to keep the zeros out of the octal escape.
    QTest::newRow("NUL inside") << QByteArray("ff\0"
                                              "000\n",
                                              7);
    // Two bytes of mark and six characters of two bytes each make 14.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                          "f\0f\0"
                                          "0\0"
                                          "0\0"
                                          "0\0"
                                          "0\0",
                                          14);
}

void tst_HexPalette::OtherTextsAreNoHexList()
{
    QFETCH(QByteArray, bytes);
    TColorPalette palette;
    QVERIFY(!palette.TryLoadFromBytes(bytes));
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(palette.ColorGroupCount(), 0);
    // The direct call must not leave a group behind either.
    QVERIFY(!LoadHexPalette(bytes, palette));
    QCOMPARE(palette.ColorGroupCount(), 0);
}

void tst_HexPalette::WritesOneColourPerLine()
{
    TColorPalette palette;
    FillWebBasics(palette);
    TColorGroup &second = palette.AddGroup(QStringLiteral("Second"));
    second.AddColor(RgbToColor(0xAB, 0x0C, 0xEF), QStringLiteral("x"));
    second.AddColor(clNone, QStringLiteral("none"));
    // Names, group titles and the clNone entry have no place in the format and are dropped; the
    // digits are lower case without "#".
    QCOMPARE(HexPaletteBytes(palette), QByteArray("ff0000\n008000\nab0cef\n"));
    QCOMPARE(HexPaletteBytes(TColorPalette()), QByteArray());
}

void tst_HexPalette::RoundTrip()
{
    TColorPalette palette;
    // Group and colours stay unnamed, since a name would be lost and the descriptions would
    // differ.
    TColorGroup &group = palette.AddGroup(QString());
    for (int v = 0; v < 256; ++v)
        group.AddColor(RgbToColor(v, v * 3, 255 - v), QString());
    TColorPalette reloaded;
    QVERIFY(reloaded.TryLoadFromBytes(HexPaletteBytes(palette)));
    QCOMPARE(reloaded.PaletteDataType(), pdtHex);
    QCOMPARE(DescribePalette(reloaded), DescribePalette(palette));
}

QTEST_APPLESS_MAIN(tst_HexPalette)
#include "tst_HexPalette.moc"
