/*
 * Checks ZCompress and ZDecompress against each other and against the zlib format. Good streams
 * must come back unchanged within an optional output limit, and each kind of damaged input must
 * raise EZDecompressionError instead of giving partial data.
 */
#include "storage/ZLib.h"

#include <QTest>

class tst_ZLib : public QObject {
    Q_OBJECT

private slots:
    void RoundTrip_data();
    void RoundTrip();
    void EmptyInputStream();
    void OutputLimit();
    void BytesAfterStreamEndAreIgnored();
    void DamagedInputRaises_data();
    void DamagedInputRaises();
};

void tst_ZLib::RoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << QByteArray("hello");
    QByteArray noisy(300000, Qt::Uninitialized);
    quint32 seed = 1;
    for (char &c : noisy) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    // Noise hardly shrinks, while two million equal bytes shrink to very little. The second row
    // therefore makes the output outgrow its input many times over during decompression.
    QTest::newRow("incompressible") << noisy;
    QTest::newRow("highly compressible") << QByteArray(2000000, 'a');
}

void tst_ZLib::RoundTrip()
{
    QFETCH(QByteArray, data);
    const QByteArray packed = ZCompress(data);
    QCOMPARE(packed.left(2), QByteArray("\x78\x9C"));
    QCOMPARE(ZDecompress(packed), data);
}

void tst_ZLib::EmptyInputStream()
{
    // No data still gives a full stream: the two header bytes, an empty deflate block and the
    // Adler-32 sum, which is 1 for no data.
    QCOMPARE(ZCompress(QByteArray()).toHex().toUpper(), QByteArray("789C030000000001"));
}

void tst_ZLib::OutputLimit()
{
    const QByteArray data(10000, 'z');
    const QByteArray packed = ZCompress(data);
    // The limit is inclusive: 10000 bytes pass with a limit of 10000 and raise with 9999.
    QCOMPARE(ZDecompress(packed, 10000), data);
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, ZDecompress(packed, 9999));
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, ZDecompress(packed, 256));
}

void tst_ZLib::BytesAfterStreamEndAreIgnored()
{
    QCOMPARE(ZDecompress(ZCompress("abc") + "trailing"), QByteArray("abc"));
}

void tst_ZLib::DamagedInputRaises_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = ZCompress(QByteArray("some text to pack, some text to pack"));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not zlib") << QByteArray("plain text");
    QTest::newRow("header only") << good.left(2);
    // The last four bytes are the checksum, so this cut leaves the packed data whole and removes
    // only part of the sum. It must raise all the same.
    QTest::newRow("truncated") << good.left(good.size() - 3);
    QByteArray badSum = good;
    // Flipping one bit of the last byte changes the stored sum and leaves the packed data intact.
    badSum[badSum.size() - 1] = char(badSum[badSum.size() - 1] ^ 1);
    QTest::newRow("wrong checksum") << badSum;
}

void tst_ZLib::DamagedInputRaises()
{
    QFETCH(QByteArray, data);
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, ZDecompress(data));
}

QTEST_GUILESS_MAIN(tst_ZLib)
#include "tst_ZLib.moc"
