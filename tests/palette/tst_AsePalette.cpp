/*
 * Checks writing and reading of ASE colour files, mostly against bytes assembled by hand, so that
 * the writer and the reader are not merely compared with each other. The builders in the unnamed
 * namespace nest: numbers go into names and swatches, these into blocks, and blocks into a whole
 * file that TryLoadFromBytes then reads. Writer output is compared as hex text, loaded palettes
 * mostly as the text from DescribePalette. A slot ending in _data supplies the rows for the slot
 * of the same name, and Qt Test runs it first. Each test builds its own palettes, so nothing
 * carries over between them.
 */
#include "PaletteDescription.h"
#include "palette/AsePalette.h"
#include "palette/ColorPalette.h"

#include <QElapsedTimer>
#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>

// Qt Test finds the tests through the meta-object, so a new one must be declared under private
// slots to run. The moc include at the end is needed because the class is defined in a .cpp file.
class tst_AsePalette : public QObject {
    Q_OBJECT

private slots:
    void WritesTwoGroupsByteForByte();
    void WritesColoursOutsideGroupsAndLongNames();
    void ReadsColourModels_data();
    void ReadsColourModels();
    void ReadsGroupsInFileOrder();
    void DropsUnknownColourModels();
    void ReadsUtf16Names_data();
    void ReadsUtf16Names();
    void BadFilesFailTheLoad_data();
    void BadFilesFailTheLoad();
    void EveryTruncationFailsOrLoads();
    void HugeBlockCountDoesNotHang();
    void RoundTrip();
};

namespace {

// Pieces of an ASE file, built here from the format's definition.
QByteArray U16(std::uint16_t V)
{
    // High byte first: 0x1234 gives 12 34. The length is passed explicitly because a zero byte
    // would otherwise end the string.
    const char bytes[2] = {char(V >> 8), char(V & 0xFF)};
    return QByteArray(bytes, 2);
}

QByteArray U32(std::uint32_t V)
{
    // High half first, so that all four bytes come out in big-endian order: 0x1C gives 00 00 00
    // 1c.
    return U16(std::uint16_t(V >> 16)) + U16(std::uint16_t(V & 0xFFFF));
}

QByteArray F32(float V)
{
    // Takes the bit pattern, not the converted number: 1.0f gives 3f 80 00 00.
    return U32(std::bit_cast<std::uint32_t>(V));
}

QByteArray Name(const QString &Text)
{
    // The count is in UTF-16 units and includes the closing zero: "Red" gives 4, and a single
    // character outside the basic plane gives 3.
    QByteArray out = U16(std::uint16_t(Text.size() + 1));
    for (QChar c : Text)
        out += U16(c.unicode());
    return out + U16(0);
}

QByteArray Block(std::uint16_t Type, const QByteArray &Body)
{
    // The length covers the body without the six bytes of type and length. An RGB swatch named
    // "Red" has 2 + 8 bytes of name, 4 of model, 12 of values and 2 of type, which makes 28 or
    // 0x1c.
    return U16(Type) + U32(std::uint32_t(Body.size())) + Body;
}

// Model must have at least four characters, as four bytes are copied without looking for a
// terminator; hence the space in "RGB ". The number of values is not checked against the model.
QByteArray Swatch(const QString &Text, const char *Model, std::initializer_list<float> Values,
                  std::uint16_t Type = 2)
{
    QByteArray body = Name(Text) + QByteArray(Model, 4);
    for (float v : Values)
        body += F32(v);
    return Block(0x0001, body + U16(Type));
}

// Blocks is written as given and not compared with Body, which lets tests state a wrong count. A
// count of -1 becomes 0xFFFFFFFF.
QByteArray File(int Blocks, const QByteArray &Body)
{
    return QByteArray("ASEF") + U16(1) + U16(0) + U32(std::uint32_t(Blocks)) + Body;
}

QByteArray FromHex(const char *Hex)
{
    // The spaces only group the digits for the reader, so they are removed before decoding.
    return QByteArray::fromHex(QByteArray(Hex).replace(' ', ""));
}

// The largest difference in a single channel, not the sum: a tolerance of 1 lets red, green and
// blue each be off by one.
int ChannelDistance(TColor A, TColor B)
{
    const TRgbChannels x = GetRgbChannels(A);
    const TRgbChannels y = GetRgbChannels(B);
    return std::max({std::abs(x.R - y.R), std::abs(x.G - y.G), std::abs(x.B - y.B)});
}

} // namespace

void tst_AsePalette::WritesTwoGroupsByteForByte()
{
    TColorPalette palette;
    // The expected bytes contain no palette name, so setting one shows that the writer leaves it
    // out.
    palette.SetPaletteName(QStringLiteral("not written"));
    TColorGroup &warm = palette.AddGroup(QStringLiteral("Warm"));
    warm.AddColor(RgbToColor(255, 0, 0), QStringLiteral("Red"));
    warm.AddColor(RgbToColor(255, 102, 0), QStringLiteral("Orange"));
    TColorGroup &cool = palette.AddGroup(QStringLiteral("Cool"));
    cool.AddColor(RgbToColor(0, 0, 255), QStringLiteral("Blue"));
    cool.AddColor(RgbToColor(51, 153, 255), QStringLiteral("Sky"));

    // 1.0f = 3f800000, 0.4f = 3ecccccd, 0.2f = 3e4ccccd, 0.6f = 3f19999a.
    const QByteArray expected = FromHex(
        "41534546 0001 0000 00000008"                                                     // header, 8 blocks
        "c001 0000000c 0005 0057 0061 0072 006d 0000"                                     // group "Warm"
        "0001 0000001c 0004 0052 0065 0064 0000 52474220 3f800000 00000000 00000000 0002" // Red
        "0001 00000022 0007 004f 0072 0061 006e 0067 0065 0000 52474220 3f800000 3ecccccd 00000000 0002"
        "c002 00000000"                                                                        // group end
        "c001 0000000c 0005 0043 006f 006f 006c 0000"                                          // group "Cool"
        "0001 0000001e 0005 0042 006c 0075 0065 0000 52474220 00000000 00000000 3f800000 0002" // Blue
        "0001 0000001c 0004 0053 006b 0079 0000 52474220 3e4ccccd 3f19999a 3f800000 0002"      // Sky
        "c002 00000000");
    // Comparing spaced hex text makes a mismatch readable in the test log.
    QCOMPARE(AsePaletteBytes(palette).toHex(' '), expected.toHex(' '));
}

void tst_AsePalette::WritesColoursOutsideGroupsAndLongNames()
{
    TColorPalette palette;
    // A group without a name gets no group blocks; its colours are written directly. With clNone
    // skipped, the header counts four blocks: two colours, and the start and end of group "E".
    TColorGroup &loose = palette.AddGroup(QString());
    loose.AddColor(clWhite, QString());
    loose.AddColor(clNone, QStringLiteral("left out"));
    // This character takes two UTF-16 units, so the expected name count is 3 with the closing
    // zero.
    loose.AddColor(clBlack, QStringLiteral("\U0001F3A8"));
    palette.AddGroup(QStringLiteral("E")); // an empty group keeps its group blocks
    const QByteArray expected =
        FromHex("41534546 0001 0000 00000004"
                "0001 00000016 0001 0000 52474220 3f800000 3f800000 3f800000 0002"
                "0001 0000001a 0003 d83c dfa8 0000 52474220 00000000 00000000 00000000 0002"
                "c001 00000006 0002 0045 0000"
                "c002 00000000");
    QCOMPARE(AsePaletteBytes(palette).toHex(' '), expected.toHex(' '));

    // A name is cut at 65 534 units, never inside a surrogate pair.
    for (const QString &longName :
         {QString(70000, u'x'), QString(65533, u'x') + QStringLiteral("\U0001F3A8")}) {
        // The 16-bit count also covers the closing zero, so 65535 leaves 65534 units for the text.
        TColorPalette big;
        big.AddGroup(QString()).AddColor(clRed, longName);
        TColorPalette reloaded;
        // Starts at a value the load cannot leave by chance, so that 0 proves it was set.
        int dropped = -1;
        QVERIFY(LoadAsePalette(AsePaletteBytes(big), reloaded, dropped));
        QCOMPARE(dropped, 0);
        const QString name = reloaded.GetColorGroup(0).GetColorItem(0).Name;
        QVERIFY(name.size() <= 65534);
        // The second name has 65535 units, with the high half of its pair at index 65533. Cutting
        // at 65534 would keep that half alone, so 65533 units are expected. The size test comes
        // first and keeps the index in range.
        QCOMPARE(name,
                 longName.left(longName.size() > 65534 && longName[65533].isHighSurrogate() ? 65533 : 65534));
    }
}

void tst_AsePalette::ReadsColourModels_data()
{
    QTest::addColumn<QByteArray>("swatch");
    QTest::addColumn<int>("expected"); // RGB as 0xRRGGBB
    QTest::addColumn<int>("tolerance");
    // Each channel is the value times 255: 0.2 gives 51 (0x33), 0.6 gives 153 (0x99).
    QTest::newRow("RGB") << Swatch("a", "RGB ", {0.2f, 0.6f, 1.0f}) << 0x3399ff << 0;
    // Rounds to nearest rather than truncating: 127.5 becomes 128 (0x80), 0.255 becomes 0 and
    // 254.745 becomes 255.
    QTest::newRow("RGB rounds") << Swatch("a", "RGB ", {0.5f, 0.001f, 0.999f}) << 0x8000ff << 0;
    QTest::newRow("RGB clamped") << Swatch("a", "RGB ", {-3.0f, 7.0f, 0.0f}) << 0x00ff00 << 0;
    // NaN has to read as 0, and the infinities clamp like other values out of range, to 1 and 0.
    QTest::newRow("RGB NaN and infinity")
        << Swatch("a", "RGB ",
                  {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<float>::infinity()})
        << 0x00ff00 << 0;
    // The last field of the block, 1 here and 0 in the next row, must not influence the colour.
    QTest::newRow("spot colour keeps its colour") << Swatch("a", "RGB ", {1, 0, 0}, 1) << 0xff0000 << 0;
    QTest::newRow("global colour keeps its colour") << Swatch("a", "RGB ", {0, 0, 1}, 0) << 0x0000ff << 0;
    QTest::newRow("CMYK red") << Swatch("a", "CMYK", {0, 1, 1, 0}) << 0xff0000 << 0;
    // Green is 255 x (1 - 0.6) = 102, which is 0x66.
    QTest::newRow("CMYK orange") << Swatch("a", "CMYK", {0, 0.6f, 1, 0}) << 0xff6600 << 0;
    // 255 x 0.5 x 0.5 = 63.75; 255 x 0.5 = 127.5 rounds to the even 128.
    QTest::newRow("CMYK with black") << Swatch("a", "CMYK", {0.5f, 0, 0, 0.5f}) << 0x408080 << 0;
    QTest::newRow("CMYK full black") << Swatch("a", "CMYK", {0, 0, 0, 1}) << 0x000000 << 0;
    // The values clamp to 0, 1, 0, 0 before the conversion, which removes only green.
    QTest::newRow("CMYK clamped") << Swatch("a", "CMYK", {-1, 2, 0, -5}) << 0xff00ff << 0;
    QTest::newRow("Gray black") << Swatch("a", "Gray", {0}) << 0x000000 << 0;
    QTest::newRow("Gray white") << Swatch("a", "Gray", {1}) << 0xffffff << 0;
    QTest::newRow("Gray 0.2") << Swatch("a", "Gray", {0.2f}) << 0x333333 << 0;
    // Lab (D50) of sRGB colours, from the forward conversion with Bradford adaptation.
    QTest::newRow("Lab white") << Swatch("a", "LAB ", {1, 0, 0}) << 0xffffff << 0;
    QTest::newRow("Lab black") << Swatch("a", "LAB ", {0, 0, 0}) << 0x000000 << 0;
    // L is stored as a fraction from 0 to 1, while a and b keep their usual scale. The inputs are
    // rounded decimals, hence the tolerance of 1 per channel.
    QTest::newRow("Lab mid gray") << Swatch("a", "LAB ", {0.5003f, 0, 0}) << 0x777777 << 1;
    QTest::newRow("Lab red") << Swatch("a", "LAB ", {0.5429f, 80.81f, 69.89f}) << 0xff0000 << 1;
    QTest::newRow("Lab green") << Swatch("a", "LAB ", {0.8782f, -79.29f, 80.99f}) << 0x00ff00 << 1;
    QTest::newRow("Lab blue") << Swatch("a", "LAB ", {0.2957f, 68.30f, -112.03f}) << 0x0000ff << 1;
    QTest::newRow("Lab orange") << Swatch("a", "LAB ", {0.6316f, 57.06f, 72.64f}) << 0xff6600 << 1;
    QTest::newRow("Lab sky") << Swatch("a", "LAB ", {0.6134f, -2.18f, -60.01f}) << 0x3399ff << 1;
    QTest::newRow("Lab out of gamut clamps") << Swatch("a", "LAB ", {0.5f, 127, -128}) << 0xd600ff << 1;
    // Expects the same colour as the row above, so a and b of this size must act like 127 and
    // -128.
    QTest::newRow("Lab a and b clamped") << Swatch("a", "LAB ", {0.5f, 1e30f, -1e30f}) << 0xd600ff << 1;
}

void tst_AsePalette::ReadsColourModels()
{
    QFETCH(QByteArray, swatch);
    QFETCH(int, expected);
    QFETCH(int, tolerance);
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(File(1, swatch)));
    QCOMPARE(palette.PaletteDataType(), pdtAse);
    QCOMPARE(palette.DroppedColorCount(), 0);
    QCOMPARE(palette.AllColorCount(), 1);
    const TColorItem item = palette.GetColorGroup(0).GetColorItem(0);
    QCOMPARE(item.Name, QStringLiteral("a"));
    // The shifted values still carry the higher bytes, 0x3399 for green in 0x3399ff, so this
    // relies on RgbToColor using only the low eight bits of each argument.
    const TColor expectedColor = RgbToColor(expected >> 16, expected >> 8, expected);
    // The message shows the raw TColor with blue first, whereas the table has red first.
    QVERIFY2(ChannelDistance(item.Color, expectedColor) <= tolerance,
             qPrintable(QStringLiteral("got %1").arg(item.Color, 6, 16, QChar(u'0'))));
}

void tst_AsePalette::ReadsGroupsInFileOrder()
{
    // Twelve blocks, the unknown one included. Opening G3 ends G2, so the second of the two
    // adjacent end blocks closes nothing and has to be tolerated.
    const QByteArray body = Swatch("loose 1", "RGB ", {1, 0, 0}) + Block(0xC001, Name("G1")) +
                            Swatch("in G1", "Gray", {1}) + Block(0xC002, {}) +
                            Swatch("loose 2", "RGB ", {0, 1, 0}) + Block(0xC001, Name("G2")) +
                            Block(0xC001, Name("G3")) + // opened inside G2: a group of its own
                            Swatch("in G3", "RGB ", {0, 0, 1}) + Block(0xC002, {}) + Block(0xC002, {}) +
                            Block(0x7777, QByteArray(5, 'z')) + // unknown block type, skipped
                            Swatch("loose 3", "RGB ", {0, 0, 0});
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(File(12, body) + "trailing bytes are ignored"));
    // Each run of loose colours becomes an unnamed group at its place in the file, not one shared
    // group. The hex has blue first, so red reads 0000ff.
    QCOMPARE(DescribePalette(palette),
             QStringLiteral("app=/ info=// groups=[: 0000ff loose 1][G1: ffffff in G1]"
                            "[: 00ff00 loose 2][G2: ][G3: ff0000 in G3][: 000000 loose 3]"));
}

void tst_AsePalette::DropsUnknownColourModels()
{
    // A colour with an unknown model is counted and skipped without failing the load. Models are
    // case-sensitive, and the "XYZW" block shows that values are not demanded for a model that
    // cannot be read.
    const QByteArray body = Swatch("keep", "RGB ", {1, 1, 1}) + Swatch("hsv", "HSV ", {1, 1, 1}) +
                            Swatch("lower-case", "rgb ", {1, 1, 1}) + Block(0x0001, Name("short") + "XYZW");
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(File(4, body)));
    QCOMPARE(palette.DroppedColorCount(), 3);
    QCOMPARE(DescribePalette(palette), QStringLiteral("app=/ info=// groups=[: ffffff keep]"));
    // The count belongs to the last load only.
    QVERIFY(palette.TryLoadFromBytes("GIMP Palette\n1 2 3\n"));
    QCOMPARE(palette.DroppedColorCount(), 0);
    QVERIFY(palette.TryLoadFromBytes(File(4, body)));
    // The load just before brought the count back to 3, so Clear has something to reset.
    palette.Clear();
    QCOMPARE(palette.DroppedColorCount(), 0);
}

void tst_AsePalette::ReadsUtf16Names_data()
{
    // The fields are raw hex instead of Name output, so that the closing zero can be missing and
    // surrogates can be unpaired.
    QTest::addColumn<QByteArray>("name"); // the name field: count and units
    QTest::addColumn<QString>("expected");
    QTest::newRow("with NUL") << FromHex("0003 0041 00e9 0000") << QStringLiteral("A\u00E9");
    QTest::newRow("without NUL") << FromHex("0002 0041 0042") << QStringLiteral("AB");
    QTest::newRow("empty, count 0") << FromHex("0000") << QString();
    QTest::newRow("empty, count 1") << FromHex("0001 0000") << QString();
    QTest::newRow("surrogate pair") << FromHex("0003 d83c dfa8 0000") << QStringLiteral("\U0001F3A8");
    // Only the unpaired unit is replaced by U+FFFD; the "A" after it must survive.
    QTest::newRow("lone high surrogate") << FromHex("0003 d83c 0041 0000") << QStringLiteral("\uFFFDA");
    QTest::newRow("lone low surrogate") << FromHex("0002 dfa8 0000") << QStringLiteral("\uFFFD");
    QTest::newRow("high surrogate at the end") << FromHex("0002 0041 d83c") << QStringLiteral("A\uFFFD");
    // In the wrong order the two units do not form a pair, so each one is replaced.
    QTest::newRow("reversed pair") << FromHex("0003 dfa8 d83c 0000") << QStringLiteral("\uFFFD\uFFFD");
}

void tst_AsePalette::ReadsUtf16Names()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    TColorPalette palette;
    QVERIFY(
        palette.TryLoadFromBytes(File(1, Block(0x0001, name + "RGB " + F32(1) + F32(0) + F32(0) + U16(2)))));
    QCOMPARE(palette.GetColorGroup(0).GetColorItem(0).Name, expected);
    // The same field now serves as a group name. This load replaces the previous content, so index
    // 0 is the new group, which loads even without an end block.
    QVERIFY(palette.TryLoadFromBytes(File(1, Block(0xC001, name))));
    QCOMPARE(palette.GetColorGroup(0).GroupName(), expected);
}

void tst_AsePalette::BadFilesFailTheLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = Swatch("a", "RGB ", {1, 0, 0});
    QTest::newRow("signature only") << QByteArray("ASEF");
    QTest::newRow("no block count") << QByteArray("ASEF") + U16(1) + U16(0);
    QTest::newRow("fewer blocks than counted") << File(2, good);
    // The second block has four of the six header bytes.
    QTest::newRow("block header cut") << File(2, good + U16(1) + U16(0));
    // Skips the real header and keeps ten bytes of the body, while the length claims 30.
    QTest::newRow("length past the end")
        << File(1, U16(1) + U32(std::uint32_t(good.size())) + good.mid(6, 10));
    // As a signed 32-bit number this length is -1, and the one in the next row is negative too, so
    // neither may pass a bounds check that way.
    QTest::newRow("length 0xFFFFFFFF") << File(1, U16(1) + U32(0xFFFFFFFF) + good.mid(6));
    QTest::newRow("length 0x80000000") << File(1, U16(0xC001) + U32(0x80000000) + Name("x"));
    // 65535 units would need 131070 bytes, but 40 follow.
    QTest::newRow("name count past the block") << File(1, Block(0x0001, U16(0xFFFF) + QByteArray(40, 'a')));
    QTest::newRow("odd name bytes") << File(1, Block(0xC001, U16(1) + QByteArray(1, 'a')));
    QTest::newRow("group name past the block") << File(1, Block(0xC001, U16(3) + U16(0x41)));
    QTest::newRow("empty colour block") << File(1, Block(0x0001, {}));
    QTest::newRow("colour without model") << File(1, Block(0x0001, Name("a") + "RG"));
    QTest::newRow("RGB with two values") << File(1, Block(0x0001, Name("a") + "RGB " + F32(1) + F32(1)));
    // Three values and the type make 14 bytes, fewer than the 16 that four values need.
    QTest::newRow("CMYK with three values")
        << File(1, Block(0x0001, Name("a") + "CMYK" + F32(1) + F32(1) + F32(1) + U16(2)));
    QTest::newRow("version 2") << QByteArray("ASEF") + U16(2) + U16(0) + U32(1) + good;
    QTest::newRow("signature in lower case") << QByteArray("asef") + U16(1) + U16(0) + U32(1) + good;
}

void tst_AsePalette::BadFilesFailTheLoad()
{
    QFETCH(QByteArray, bytes);
    TColorPalette palette;
    QVERIFY(!TryLoadOverAGroup(palette, bytes));
    QCOMPARE(palette.PaletteDataType(), pdtUnknown);
    QCOMPARE(palette.ColorGroupCount(), 0);
    QCOMPARE(palette.DroppedColorCount(), 0);
}

void tst_AsePalette::EveryTruncationFailsOrLoads()
{
    TColorPalette source;
    TColorGroup &group = source.AddGroup(QStringLiteral("G"));
    group.AddColor(clRed, QStringLiteral("Red"));
    group.AddColor(clBlue, QStringLiteral("Blue"));
    source.AddGroup(QString()).AddColor(clWhite, QStringLiteral("W"));
    const QByteArray whole = AsePaletteBytes(source);
    // The header promises five blocks and the file ends with the last of them, so each shorter
    // size, including 0, cuts into something required and must fail.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        TColorPalette palette;
        QVERIFY2(!palette.TryLoadFromBytes(whole.left(size)), qPrintable(QString::number(size)));
        QCOMPARE(palette.ColorGroupCount(), 0);
    }
    TColorPalette palette;
    QVERIFY(palette.TryLoadFromBytes(whole));
    QCOMPARE(DescribePalette(palette), DescribePalette(source));
}

void tst_AsePalette::HugeBlockCountDoesNotHang()
{
    QElapsedTimer timer;
    timer.start();
    TColorPalette palette;
    // Promises 4294967295 blocks but holds one. The load has to stop where the data ends, not work
    // through the count.
    QVERIFY(!palette.TryLoadFromBytes(File(-1, Swatch("a", "RGB ", {1, 0, 0}))));
    // Blocks of unknown types with no body are as small as blocks get.
    QVERIFY(palette.TryLoadFromBytes(File(1'000'000, Block(0x7777, {}).repeated(1'000'000))));
    QCOMPARE(palette.ColorGroupCount(), 0);
    // The limit covers both loads and the building of the six-megabyte input.
    QVERIFY(timer.elapsed() < 5000);
}

void tst_AsePalette::RoundTrip()
{
    TColorPalette palette;
    TColorGroup &first = palette.AddGroup(QStringLiteral("Gr\u00FCn \U0001F3A8"));
    first.AddColor(RgbToColor(0, 128, 0), QStringLiteral("Green"));
    // This colour and the next are equal but differ in name, and both must come back.
    first.AddColor(RgbToColor(1, 2, 3), QString());
    first.AddColor(RgbToColor(1, 2, 3), QStringLiteral("same colour, \u540D\u524D"));
    palette.AddGroup(QStringLiteral("Empty"));
    TColorGroup &loose = palette.AddGroup(QString());
    // Red runs through all 256 values, so each must survive the way to a float and back. From v =
    // 37 on, v * 7 exceeds 255 and only its low byte counts.
    for (int v = 0; v < 256; ++v)
        loose.AddColor(RgbToColor(v, 255 - v, v * 7), QStringLiteral("c%1").arg(v));
    TColorPalette reloaded;
    QVERIFY(reloaded.TryLoadFromBytes(AsePaletteBytes(palette)));
    QCOMPARE(reloaded.PaletteDataType(), pdtAse);
    QCOMPARE(DescribePalette(reloaded), DescribePalette(palette));
}

// Runs the tests without creating an application object, so they cannot depend on an event loop.
QTEST_APPLESS_MAIN(tst_AsePalette)
#include "tst_AsePalette.moc"
