/*
 * Checks the conversions between bytes and QString: single bytes in the Windows-1252 code page
 * (called ANSI here), ASCII, UTF-8 and UTF-16. The first tests take the ANSI table in both
 * directions and compare it with Qt's own codec where there is one. The later ones cover
 * characters that an encoding cannot hold, and the choice DecodeFileText makes between a byte
 * order mark, a given encoding and the ANSI fallback.
 */
#include "storage/TextEncoding.h"

#include <QStringDecoder>
#include <QTest>

#include <optional>

// Qt Test keeps column values as metatypes, so the optional needs this to serve as a column and in
// QFETCH.
Q_DECLARE_METATYPE(std::optional<TTextEncoding>)

class tst_TextEncoding : public QObject {
    Q_OBJECT

private slots:
    void AnsiKnownCodePoints_data();
    void AnsiKnownCodePoints();
    void AnsiRoundTripsEveryByte();
    void AnsiMatchesSystemCodec();
    void AnsiReplacesWhatItCannotHold_data();
    void AnsiReplacesWhatItCannotHold();
    void ByteOrderMarks();
    void DecodeFileText_data();
    void DecodeFileText();
    void Utf8InvalidBytesBecomeReplacement();
};

// Windows-1252 differs from Latin-1 in the range 0x80 to 0x9F, where 0x80 stands for U+20AC. From
// 0xA0 on, byte and code point are equal. The unassigned bytes 0x81 and 0x8D keep their value as
// code point, which lets them travel back unchanged.
void tst_TextEncoding::AnsiKnownCodePoints_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("unassigned 81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("S caron") << 0x8A << 0x160;
    QTest::newRow("unassigned 8D") << 0x8D << 0x8D;
    QTest::newRow("left quote") << 0x91 << 0x2018;
    QTest::newRow("em dash") << 0x97 << 0x2014;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void tst_TextEncoding::AnsiKnownCodePoints()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    const QByteArray bytes(1, char(byte));
    QCOMPARE(AnsiToString(bytes), QString(QChar(char16_t(codePoint))));
    QCOMPARE(StringToAnsi(QString(QChar(char16_t(codePoint)))), bytes);
    QCOMPARE(DecodeText(bytes, TTextEncoding::Ansi), QString(QChar(char16_t(codePoint))));
}

// This holds only if no two bytes share a character and no decoded character falls back to '?' on
// the way back. A change to one entry of the table must therefore be made in both directions.
void tst_TextEncoding::AnsiRoundTripsEveryByte()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = AnsiToString(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(StringToAnsi(text), all);
    QCOMPARE(EncodeText(text, TTextEncoding::Ansi), all);
}

void tst_TextEncoding::AnsiMatchesSystemCodec()
{
    // Whether Qt offers this codec depends on its build and on the system, so its absence skips
    // the test instead of failing it.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        QSKIP("no windows-1252 codec on this system to compare with");
    for (int i = 0; i < 256; ++i) {
        if (i == 0x81 || i == 0x8D || i == 0x8F || i == 0x90 || i == 0x9D)
            continue; // unassigned: codecs differ, this one keeps the byte value
        const QByteArray byte(1, char(i));
        // decode() returns a proxy that converts only when it is turned into a QString, hence the
        // explicit conversion.
        QCOMPARE(AnsiToString(byte), QString(decoder.decode(byte)));
    }
}

void tst_TextEncoding::AnsiReplacesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    QTest::addColumn<QByteArray>("ascii");
    QTest::newRow("greek") << QString::fromUtf8("aΩb") << QByteArray("a?b") << QByteArray("a?b");
    // The emoji takes two UTF-16 units, but the pair must give one '?', not two.
    QTest::newRow("surrogate pair is one character")
        << QString::fromUtf8("x😀y") << QByteArray("x?y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << QByteArray("?");
    // One character with two outcomes: U+00E9 fits into ANSI as 0xE9 but lies beyond the 7 bits of
    // ASCII.
    QTest::newRow("latin") << QString::fromUtf8("é") << QByteArray("\xE9") << QByteArray("?");
}

void tst_TextEncoding::AnsiReplacesWhatItCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    QFETCH(QByteArray, ascii);
    QCOMPARE(StringToAnsi(text), ansi);
    QCOMPARE(EncodeText(text, TTextEncoding::Ascii), ascii);
}

void tst_TextEncoding::ByteOrderMarks()
{
    QCOMPARE(ByteOrderMark(TTextEncoding::Utf8).toByteArray(), QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(ByteOrderMark(TTextEncoding::Utf16LE).toByteArray(), QByteArray("\xFF\xFE"));
    QCOMPARE(ByteOrderMark(TTextEncoding::Utf16BE).toByteArray(), QByteArray("\xFE\xFF"));
    QVERIFY(ByteOrderMark(TTextEncoding::Ansi).isEmpty());
    QVERIFY(ByteOrderMark(TTextEncoding::Ascii).isEmpty());
}

// A given encoding wins over a mark. Without one the mark decides, and without a mark the bytes
// are read as ANSI, so C3 A9 gives two characters and not "é". A mark is removed only if it
// belongs to the encoding in use.
void tst_TextEncoding::DecodeFileText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<TTextEncoding>>("encoding");
    QTest::addColumn<QString>("expected");
    const std::optional<TTextEncoding> none;
    QTest::newRow("UTF-8 mark selects UTF-8") << QByteArray("\xEF\xBB\xBF\xC3\xA9") << none << "é";
    // The length is given because the zero byte inside the literal would otherwise end the array
    // early.
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE\xE9\x00\x3A\x04", 6) << none << "éк";
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\x00\xE9\x04\x3A", 6) << none << "éк";
    QTest::newRow("no mark is ANSI") << QByteArray("\xC3\xA9") << none << "Ã©";
    QTest::newRow("given UTF-8 skips its mark")
        << QByteArray("\xEF\xBB\xBFx") << std::optional(TTextEncoding::Utf8) << "x";
    // Only one mark is taken off; a second U+FEFF is text.
    QTest::newRow("UTF-8 mark taken off once")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << none << QChar(0xFEFF) + QStringLiteral("x");
    QTest::newRow("given UTF-8 takes its mark off once")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << std::optional(TTextEncoding::Utf8)
        << QChar(0xFEFF) + QStringLiteral("x");
    QTest::newRow("given ANSI keeps UTF-8 mark bytes")
        << QByteArray("\xEF\xBB\xBFx") << std::optional(TTextEncoding::Ansi) << "ï»¿x";
    // Five bytes: the mark, 41 00 for "A", and a lone 42 that is half a unit and is dropped.
    QTest::newRow("given UTF-16 drops odd byte")
        << QByteArray("\xFF\xFE\x41\x00\x42", 5) << std::optional(TTextEncoding::Utf16LE) << "A";
    QTest::newRow("ASCII high bytes") << QByteArray("a\xE9") << std::optional(TTextEncoding::Ascii) << "a?";
    QTest::newRow("empty") << QByteArray() << none << "";
}

void tst_TextEncoding::DecodeFileText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<TTextEncoding>, encoding);
    QFETCH(QString, expected);
    // The leading :: is needed because the test method of the same name hides the function under
    // test.
    QCOMPARE(::DecodeFileText(bytes, encoding), expected);
}

void tst_TextEncoding::Utf8InvalidBytesBecomeReplacement()
{
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    QCOMPARE(DecodeText(QByteArray("a\xFF"
                                   "b"),
                        TTextEncoding::Utf8),
             QString::fromUtf8("a\uFFFDb"));
}

QTEST_GUILESS_MAIN(tst_TextEncoding)
#include "tst_TextEncoding.moc"
