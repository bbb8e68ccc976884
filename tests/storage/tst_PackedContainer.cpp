/*
 * Checks the packed container format from three sides: containers assembled by hand, containers
 * from PackContainer, and containers passed through the command-line tool. UnpackContainer works
 * in place: on pcrOk the buffer holds the unpacked data, while a rejected or damaged container
 * must leave it as it was. The hand-made containers pin down the byte layout, which a round trip
 * alone would not notice changing on both sides at once. The tests share no state; input comes
 * from a seeded generator or fixed text, so a failure can be repeated.
 */
#include "storage/PackedContainer.h"
#include "storage/ZLib.h"

#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Steps a linear congruential generator once per byte and maps its top byte to the letters a to h.
// The same seed gives the same bytes: seed 1 steps to 1015568748, whose top byte is 60, and 60 % 8
// = 4 gives 'e' first.
QByteArray Noise(qsizetype Size, quint32 Seed)
{
    QByteArray data(Size, Qt::Uninitialized);
    for (char &c : data) {
        Seed = Seed * 1664525u + 1013904223u;
        c = char('a' + (Seed >> 24) % 8); // compressible but not trivial
    }
    return data;
}

// A container assembled field by field, independent of PackContainer.
QByteArray HandMade(const QByteArray &Payload, quint8 Flag, const QByteArray &Name, const QByteArray &Text,
                    quint64 PayloadSizeField)
{
    // Bytes 4 to 24 and 33 to 41 keep this filler, including the unpacked size at offset 5, so a
    // reader that began to depend on them would fail these tests.
    QByteArray c(47, '\x5A'); // unread header bytes hold filler
    c.replace(0, 4, "QHSZ");
    // The size is a parameter of its own, not Payload.size(), so that a test can store a size that
    // disagrees with the bytes that follow.
    qToLittleEndian<quint64>(PayloadSizeField, c.data() + 25);
    qToLittleEndian<quint16>(quint16(Name.size()), c.data() + 42);
    qToLittleEndian<quint16>(quint16(Text.size()), c.data() + 44);
    c[46] = char(Flag);
    return c + Name + Text + Payload;
}

} // namespace

class tst_PackedContainer : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs them by name: X_data fills the table
    // first, then X runs once for each row. Renaming one of a pair means renaming the other.
    void PlainPayloadUnpacks();
    void HandMadeScrambledPayloadUnpacks();
    void RoundTrip_data();
    void RoundTrip();
    void RejectsWrongSize_data();
    void RejectsWrongSize();
    void DamagedPayloadRaisesAndKeepsStream_data();
    void DamagedPayloadRaisesAndKeepsStream();
    void ShortScrambledPayloadIsTakenAsItStands();
    void PackerHeaderFields();
    void PackerRejectsLongNames();
    void ToolPacksAndUnpacks_data();
    void ToolPacksAndUnpacks();
    void ToolRejectsBadInput();
};

void tst_PackedContainer::PlainPayloadUnpacks()
{
    const QByteArray data = "skin definition\r\nline two\r\n";
    const QByteArray payload = ZCompress(data);
    QByteArray stream = HandMade(payload, 0, "main", "", quint64(payload.size()));
    QCOMPARE(UnpackContainer(stream), pcrOk);
    QCOMPARE(stream, data);
}

void tst_PackedContainer::HandMadeScrambledPayloadUnpacks()
{
    const QByteArray data = Noise(50000, 2);
    // Packing compresses first and scrambles second, so the reader has to descramble before it
    // inflates. The flag of 7 in the next line shows that the scrambled marker need not be 1.
    const QByteArray payload = TEnc().EncodeStream(ZCompress(data), smExtended, HuesetSkinKey);
    QByteArray stream = HandMade(payload, 7, "main", "notes", quint64(payload.size()));
    QCOMPARE(UnpackContainer(stream), pcrOk);
    QCOMPARE(stream, data);
}

void tst_PackedContainer::RoundTrip_data()
{
    QTest::addColumn<bool>("scramble");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("name");
    // Incompressible data whose zlib stream is the given size, for payloads around a block.
    const auto streamOfSize = [](qsizetype Target) {
        // Random bytes do not compress, so zlib adds a few bytes of framing and the right input is
        // slightly shorter than Target. The search walks down from there through 64 lengths; an
        // empty result means that none matched, and the caller checks for it.
        for (qsizetype n = Target; n > Target - 64; --n) {
            QByteArray d(n, Qt::Uninitialized);
            quint32 s = 99;
            for (char &c : d) {
                s = s * 1664525u + 1013904223u;
                c = char(s >> 24);
            }
            if (ZCompress(d).size() == Target)
                return d;
        }
        return QByteArray();
    };
    QTest::newRow("plain, empty") << false << 0 << QByteArray() << QByteArray("main");
    QTest::newRow("plain, text") << false << 0 << Noise(1000, 1) << QByteArray("main");
    for (int mode : {0, 1, 2}) {
        const QByteArray m = "mode " + QByteArray::number(mode);
        QTest::newRow((m + ", empty").constData()) << true << mode << QByteArray() << QByteArray("main");
        QTest::newRow((m + ", text").constData()) << true << mode << Noise(200000, 4) << QByteArray("main");
        // The scrambled data (the zlib stream) around the block size.
        for (qsizetype size : {32767, 32768, 32769, 65536}) {
            const QByteArray data = streamOfSize(size);
            QVERIFY(!data.isEmpty());
            QTest::newRow((m + ", stream of " + QByteArray::number(size)).constData())
                << true << mode << data << QByteArray("main");
        }
        // 300 is 0x012C, so both bytes of the 16-bit name length are in use.
        QTest::newRow((m + ", long name").constData())
            << true << mode << Noise(10, 5) << QByteArray(300, 'n');
    }
}

void tst_PackedContainer::RoundTrip()
{
    QFETCH(bool, scramble);
    QFETCH(int, mode);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, name);
    TPackOptions options;
    options.Scramble = scramble;
    options.Mode = TScrambleMode(mode);
    options.ItemName = name;
    QByteArray stream = PackContainer(data, options);
    QCOMPARE(UnpackContainer(stream), pcrOk);
    QCOMPARE(stream, data);
}

void tst_PackedContainer::RejectsWrongSize_data()
{
    QTest::addColumn<QByteArray>("stream");
    const QByteArray payload = ZCompress("text");
    const quint64 p = quint64(payload.size());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("46 bytes") << QByteArray(46, '\0');
    // The payload size must match exactly; one byte too many is refused just like one too few.
    QTest::newRow("payload size one too large") << HandMade(payload, 0, "main", "", p + 1);
    QTest::newRow("payload size one too small") << HandMade(payload, 0, "main", "", p - 1);
    QTest::newRow("payload size at 64-bit maximum") << HandMade(payload, 0, "main", "", ~quint64(0));
    // The field holds 2^64 - 51 + p. Adding the 47 header bytes and 4 name bytes wraps round to p,
    // which is less than the real 51 + p, so a check that merely asked whether the sum fits in the
    // stream would let it through.
    QTest::newRow("size that wraps when added")
        << HandMade(payload, 0, "main", "", ~quint64(0) - 47 - 4 + 1 + p);
    // The payload size stays right here; the two length fields alone claim 131070 bytes that the
    // stream does not have.
    QByteArray longFields = HandMade(payload, 0, "main", "", p);
    qToLittleEndian<quint16>(0xFFFF, longFields.data() + 42);
    qToLittleEndian<quint16>(0xFFFF, longFields.data() + 44);
    QTest::newRow("name and text longer than the stream") << longFields;
    QByteArray cut = PackContainer(Noise(5000, 8));
    cut.chop(1);
    QTest::newRow("truncated by one byte") << cut;
    QTest::newRow("one byte appended") << PackContainer(Noise(5000, 8)) + 'x';
}

void tst_PackedContainer::RejectsWrongSize()
{
    QFETCH(QByteArray, stream);
    QByteArray copy = stream;
    QCOMPARE(UnpackContainer(copy), pcrInvalidContainer);
    QCOMPARE(copy, stream);
}

void tst_PackedContainer::DamagedPayloadRaisesAndKeepsStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    const QByteArray payload = ZCompress(Noise(3000, 6));
    QByteArray flipped = payload;
    // The length is unchanged, so the size check passes and the damage has to be found while
    // inflating.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    QTest::newRow("flipped byte, plain") << HandMade(flipped, 0, "main", "", quint64(flipped.size()));
    const QByteArray cut = payload.left(payload.size() - 5);
    QTest::newRow("truncated stream, size field matching")
        << HandMade(cut, 0, "main", "", quint64(cut.size()));
    QByteArray scrambled = PackContainer(Noise(3000, 6));
    // Skips the 47-byte header, the 4 bytes of the default name "main" and the 52-byte scramble
    // header, then goes 20 bytes into the scrambled data: index 123.
    scrambled[47 + 4 + 52 + 20] = char(scrambled[47 + 4 + 52 + 20] ^ 0x01);
    QTest::newRow("flipped byte, scrambled") << scrambled;
    QByteArray wrongMode = PackContainer(Noise(3000, 6));
    // The mode byte follows the four-byte mark at the start of the scrambled payload; 9 lies
    // outside the modes 0 to 2 used in RoundTrip.
    wrongMode[47 + 4 + 4] = 9;
    QTest::newRow("unknown scramble mode") << wrongMode;
    // A size of 0 agrees with the stream, so this is no size error: it gets as far as
    // decompression and raises there.
    const QByteArray empty = HandMade(QByteArray(), 0, "main", "", 0);
    QTest::newRow("empty payload") << empty;
}

void tst_PackedContainer::DamagedPayloadRaisesAndKeepsStream()
{
    QFETCH(QByteArray, stream);
    QByteArray copy = stream;
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, UnpackContainer(copy));
    QCOMPARE(copy, stream);
}

void tst_PackedContainer::ShortScrambledPayloadIsTakenAsItStands()
{
    // A flagged payload shorter than a scrambled stream header cannot be descrambled;
    // the reader ignores that and unpacks the bytes as they are.
    const QByteArray payload = ZCompress("x");
    // Guards the premise: with 52 bytes or more the payload could hold a scramble header and the
    // test would cover another case.
    QVERIFY(payload.size() < 52);
    QByteArray stream = HandMade(payload, 1, "main", "", quint64(payload.size()));
    QCOMPARE(UnpackContainer(stream), pcrOk);
    QCOMPARE(stream, QByteArray("x"));
}

void tst_PackedContainer::PackerHeaderFields()
{
    TPackOptions options;
    options.SecondText = "second";
    const QByteArray c = PackContainer("data", options);
    QCOMPARE(c.left(4), QByteArray("QHSZ"));
    const auto *h = reinterpret_cast<const uchar *>(c.constData());
    QCOMPARE(qFromLittleEndian<quint16>(h + 42), quint16(4));
    QCOMPARE(qFromLittleEndian<quint16>(h + 44), quint16(6));
    // The name "main" and the text "second" take 10 bytes, so the payload starts at offset 57 and
    // fills the rest.
    QCOMPARE(qFromLittleEndian<quint64>(h + 25), quint64(c.size() - 47 - 10));
    QVERIFY(h[46] != 0);
    QCOMPARE(c.mid(47, 10), QByteArray("mainsecond"));
    QCOMPARE(c.mid(57, 4), QByteArray("ENST"));
    QCOMPARE(int(c[57 + 4]), 2);
    // The unpacked size, which the reader does not need, is written all the same.
    const QByteArray big = PackContainer(Noise(1000, 3));
    QCOMPARE(qFromLittleEndian<quint64>(reinterpret_cast<const uchar *>(big.constData()) + 5), quint64(1000));
    QCOMPARE(qFromLittleEndian<quint64>(h + 5), quint64(4));
}

void tst_PackedContainer::PackerRejectsLongNames()
{
    TPackOptions options;
    // One more than a 16-bit length can hold; 65535, tried further down, is the longest name
    // accepted.
    options.ItemName = QByteArray(65536, 'n');
    QVERIFY_THROWS_EXCEPTION(EPackError, PackContainer("x", options));
    // One error root: whoever runs a command catches it with the others.
    TPackOptions longSecond;
    // The item name keeps its short default, so the error can come from the second text alone.
    longSecond.SecondText = QByteArray(65536, 's');
    QVERIFY_THROWS_EXCEPTION(EHuesetError, PackContainer("x", longSecond));
    options.ItemName = QByteArray(65535, 'n');
    QByteArray stream = PackContainer("x", options);
    QCOMPARE(UnpackContainer(stream), pcrOk);
    QCOMPARE(stream, QByteArray("x"));
}

void tst_PackedContainer::ToolPacksAndUnpacks_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("default") << QStringList();
    QTest::newRow("plain") << QStringList{"--plain"};
    QTest::newRow("mode 0") << QStringList{"--mode", "0"};
    QTest::newRow("mode 1 with name") << QStringList{"--mode", "1", "--name", "other"};
}

void tst_PackedContainer::ToolPacksAndUnpacks()
{
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    const QByteArray data = Noise(70000, 12);
    QVERIFY(WriteAll(dir.filePath("in.txt"), data));
    QCOMPARE(QProcess::execute(HUESET_PACK_TOOL,
                               options + QStringList{dir.filePath("in.txt"), dir.filePath("out.bin")}),
             0);
    QByteArray stream = ReadAll(dir.filePath("out.bin"));
    QVERIFY(stream.startsWith("QHSZ"));
    // The library reads what the tool wrote without being told the mode or name, since the
    // container carries what unpacking needs.
    QCOMPARE(UnpackContainer(stream), pcrOk);
    QCOMPARE(stream, data);
    QCOMPARE(
        QProcess::execute(HUESET_PACK_TOOL, {"--unpack", dir.filePath("out.bin"), dir.filePath("back.txt")}),
        0);
    QCOMPARE(ReadAll(dir.filePath("back.txt")), data);
}

void tst_PackedContainer::ToolRejectsBadInput()
{
    QTemporaryDir dir;
    QVERIFY(WriteAll(dir.filePath("junk.bin"), "not a container at all, but long enough to have a header"));
    // Exit code 1 stands for input that cannot be read or unpacked, 2 for a wrong command line.
    // QProcess::execute returns negative values when the tool cannot start or crashes, so neither
    // can pass for an expected refusal.
    QCOMPARE(QProcess::execute(HUESET_PACK_TOOL, {"--unpack", dir.filePath("junk.bin"), dir.filePath("x")}),
             1);
    // A failed unpack must not leave an output file behind.
    QVERIFY(!QFile::exists(dir.filePath("x")));
    QCOMPARE(QProcess::execute(HUESET_PACK_TOOL, {dir.filePath("missing"), dir.filePath("x")}), 1);
    // The input file exists, so the 2 comes from the mode and not from a missing file.
    QCOMPARE(
        QProcess::execute(HUESET_PACK_TOOL, {"--mode", "5", dir.filePath("junk.bin"), dir.filePath("x")}), 2);
    QCOMPARE(QProcess::execute(HUESET_PACK_TOOL, {dir.filePath("junk.bin")}), 2);
}

QTEST_GUILESS_MAIN(tst_PackedContainer)
#include "tst_PackedContainer.moc"
