/*
 * Checks the scrambler from both ends. TEnc puts a header with the mode and the key in front of
 * the data, and TDec reads both back from that header, so decoding is given no key. Most tests
 * encode reproducible noise and then look at the header, at the body behind ScrambleHeaderSize or
 * at the decoded result. Where a test has a partner ending in _data, Qt Test calls the partner
 * first and then runs the test once per row, with QFETCH reading the row's columns by name.
 */
#include "storage/Scramble.h"

#include <QTest>

namespace {

// Fills the array from a linear congruential generator whose 32-bit state simply wraps. The same
// size and seed give the same bytes, so a failing row fails again with the same data. Each byte is
// taken from the top of the state because the low bits of such a generator repeat after short
// periods.
QByteArray Noise(qsizetype Size, quint32 Seed)
{
    QByteArray data(Size, Qt::Uninitialized);
    for (char &c : data) {
        Seed = Seed * 1664525u + 1013904223u;
        c = char(Seed >> 24);
    }
    return data;
}

constexpr TScrambleKey TestKey = {0x11, 0xE2, 0x35, 0x4C, 0x97, 0x0A};

} // namespace

class tst_Scramble : public QObject {
    Q_OBJECT

private slots:
    void RoundTrip_data();
    void RoundTrip();
    void HeaderLayout();
    void ModeZeroKeepsBytes();
    void BasicModeSubtractsParameterAndPosition();
    void PositionRestartsInEveryBlock_data();
    void PositionRestartsInEveryBlock();
    void ExtendedModeDiffersFromBasic();
    void KeyIsTakenFromTheHeader();
    void ProgressPerBlock_data();
    void ProgressPerBlock();
    void AbortLeavesStreamUnchanged();
    void RejectsShortOrUnknownStreams_data();
    void RejectsShortOrUnknownStreams();
};

// The sizes lie on both sides of 32768 and 65536, where a block ends and the next begins. Size 0
// checks a stream that has nothing behind its header.
void tst_Scramble::RoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("size");
    for (int mode : {0, 1, 2}) {
        for (int size : {0, 1, 2, 31, 32767, 32768, 32769, 65535, 65536, 65537, 100000}) {
            const QByteArray name = "mode " + QByteArray::number(mode) + ", " + QByteArray::number(size);
            QTest::newRow(name.constData()) << mode << size;
        }
    }
}

void tst_Scramble::RoundTrip()
{
    QFETCH(int, mode);
    QFETCH(int, size);
    const QByteArray data = Noise(size, quint32(size + mode));
    QByteArray stream = TEnc().EncodeStream(data, TScrambleMode(mode), TestKey);
    // The body is exactly as long as the data, so 0 bytes of data give a stream that is just the
    // header.
    QCOMPARE(stream.size(), ScrambleHeaderSize + size);
    TDec dec;
    QVERIFY(dec.DecodeStream(stream));
    QCOMPARE(stream.size(), data.size());
    QVERIFY(stream == data);
    QCOMPARE(dec.PercentComplete, 100);
    QVERIFY(!dec.Aborted);
}

void tst_Scramble::HeaderLayout()
{
    const QByteArray stream = TEnc().EncodeStream("abc", smExtended, TestKey);
    QCOMPARE(stream.left(4), QByteArray("ENST"));
    QCOMPARE(int(stream[4]), 2);
    // The six parameters start four bytes apart. For k = 2 the byte at 21 must be TestKey[2],
    // which is 0x35.
    const int offsets[] = {13, 17, 21, 25, 29, 33};
    for (int k = 0; k < 6; ++k)
        QCOMPARE(quint8(stream[offsets[k]]), TestKey[std::size_t(k)]);
}

void tst_Scramble::ModeZeroKeepsBytes()
{
    const QByteArray data = Noise(1000, 7);
    QCOMPARE(TEnc().EncodeStream(data, smNone, TestKey).mid(ScrambleHeaderSize), data);
}

void tst_Scramble::BasicModeSubtractsParameterAndPosition()
{
    // Descrambling subtracts the even or odd parameter and the position: so each
    // scrambled byte is the data byte plus both.
    const QByteArray data = Noise(40000, 3);
    const QByteArray body = TEnc().EncodeStream(data, smBasic, TestKey).mid(ScrambleHeaderSize);
    // The sum wraps at 256: a data byte 0x20 at position 1 becomes 0x20 + 0xE2 + 1 = 0x103, kept
    // as 0x03. The 40000 bytes reach into the second block, so i = 32769 is checked with pos 1
    // again.
    for (qsizetype i = 0; i < data.size(); ++i) {
        const qsizetype pos = i % ScrambleBlockSize;
        const auto expected = quint8(quint8(data[i]) + TestKey[pos & 1] + quint8(pos));
        if (quint8(body[i]) != expected)
            QFAIL(qPrintable(QString("byte %1 differs").arg(i)));
    }
}

void tst_Scramble::PositionRestartsInEveryBlock_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("basic") << 1;
    QTest::newRow("extended") << 2;
}

void tst_Scramble::PositionRestartsInEveryBlock()
{
    QFETCH(int, mode);
    // Two equal blocks and a short third one must give equal scrambled blocks. That fails as soon
    // as the position or a correction carries over a block border.
    const QByteArray block = Noise(ScrambleBlockSize, 11);
    const QByteArray body = TEnc()
                                .EncodeStream(block + block + block.left(100), TScrambleMode(mode), TestKey)
                                .mid(ScrambleHeaderSize);
    QCOMPARE(body.mid(ScrambleBlockSize, ScrambleBlockSize), body.left(ScrambleBlockSize));
    QCOMPARE(body.mid(2 * ScrambleBlockSize), body.left(100));
}

void tst_Scramble::ExtendedModeDiffersFromBasic()
{
    // With zeros as data the body shows just what the scrambler adds, so every differing byte
    // comes from the corrections of the extended mode.
    const QByteArray zeros(ScrambleBlockSize, '\0');
    const QByteArray basic = TEnc().EncodeStream(zeros, smBasic, TestKey).mid(ScrambleHeaderSize);
    const QByteArray extended = TEnc().EncodeStream(zeros, smExtended, TestKey).mid(ScrambleHeaderSize);
    QCOMPARE(extended[0], basic[0]); // no correction at position 0
    int differing = 0;
    for (qsizetype i = 1; i < zeros.size(); ++i)
        differing += basic[i] != extended[i];
    // Corrections at multiples of the moduli: a clear share, but far from all positions.
    QVERIFY2(differing > zeros.size() / 4 && differing < zeros.size(),
             qPrintable(QString::number(differing)));
}

void tst_Scramble::KeyIsTakenFromTheHeader()
{
    const QByteArray data = Noise(500, 5);
    QByteArray stream = TEnc().EncodeStream(data, smExtended, TestKey);
    QByteArray other = stream;
    // Byte 13 holds the first parameter, so 0x11 becomes 0x12. The stream is still well formed:
    // decoding succeeds but gives other data.
    other[13] = char(other[13] + 1);
    QVERIFY(TDec().DecodeStream(stream));
    QVERIFY(TDec().DecodeStream(other));
    QCOMPARE(stream, data);
    QVERIFY(other != data);
}

// There is one report per block, and the block count is size / 32768 + 1 in whole numbers. So
// 32768 bytes make two blocks, the second one empty, and report 50 and 100; 65537 bytes make three
// and report 33, 67 and 100.
void tst_Scramble::ProgressPerBlock_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("percentages");
    QTest::newRow("empty") << 0 << QList<int>{100};
    QTest::newRow("one short block") << 100 << QList<int>{100};
    QTest::newRow("one full block and an empty one") << 32768 << QList<int>{50, 100};
    QTest::newRow("three blocks") << 65537 << QList<int>{33, 67, 100};
    QTest::newRow("four blocks") << 100000 << QList<int>{25, 50, 75, 100};
}

void tst_Scramble::ProgressPerBlock()
{
    QFETCH(int, size);
    QFETCH(QList<int>, percentages);
    const QByteArray data = Noise(size, 9);
    const QByteArray stream = TEnc().EncodeStream(data, smExtended, TestKey);
    QList<int> seen;
    TDec dec;
    dec.DecProc = [&](int Percent) {
        seen.append(Percent);
        return true;
    };
    // The old content must be replaced, also when the decoded result is empty.
    QByteArray output("old");
    QVERIFY(dec.DecodeStream(stream, output));
    QCOMPARE(seen, percentages);
    QCOMPARE(output, data);
}

void tst_Scramble::AbortLeavesStreamUnchanged()
{
    QByteArray stream = TEnc().EncodeStream(Noise(70000, 1), smBasic, TestKey);
    const QByteArray before = stream;
    TDec dec;
    int calls = 0;
    // The 70000 bytes make three blocks. The second call returns false at 67 percent, and no third
    // call may follow.
    dec.DecProc = [&](int) { return ++calls < 2; };
    QVERIFY(!dec.DecodeStream(stream));
    QVERIFY(dec.Aborted);
    QCOMPARE(calls, 2);
    QCOMPARE(dec.PercentComplete, 67);
    QCOMPARE(stream, before);
}

void tst_Scramble::RejectsShortOrUnknownStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("51 bytes") << QByteArray(51, '\0');
    // Everything but the mode byte is valid here, so the refusal can only come from the mode.
    QByteArray unknown = TEnc().EncodeStream("data", smBasic, TestKey);
    unknown[4] = 3;
    QTest::newRow("mode 3") << unknown;
}

void tst_Scramble::RejectsShortOrUnknownStreams()
{
    QFETCH(QByteArray, stream);
    QByteArray copy = stream;
    QVERIFY(!TDec().DecodeStream(copy));
    QCOMPARE(copy, stream);
}

QTEST_GUILESS_MAIN(tst_Scramble)
#include "tst_Scramble.moc"
