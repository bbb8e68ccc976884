/*
 * Pins down the text helpers: trimming, padding, splitting, reading integers and bytes, and two
 * checks on the characters of a text. Rows from the data slots are passed to the helper, and the
 * result is compared with the expected column. The number readers are checked for two things at
 * once, the returned flag and the output variable, which has to stay untouched on failure. Many
 * rows sit right at a limit, so a change in the accepted syntax or range shows up by row name.
 */
#include "color/TextHelpers.h"

#include <QTest>

// The slots bear the names of the helpers they test. Inside the class a plain TrimText would find
// the slot, so the calls need the leading ::.
class tst_TextHelpers : public QObject {
    Q_OBJECT

private slots:
    void TrimText_data();
    void TrimText();
    void PadLeft_data();
    void PadLeft();
    void SplitStr_data();
    void SplitStr();
    void TryStrToInt_data();
    void TryStrToInt();
    void TryStrToInt64_data();
    void TryStrToInt64();
    void TryStrToByte_data();
    void TryStrToByte();
    void TryHexStrToByte_data();
    void TryHexStrToByte();
    void ContainsHexLetters_data();
    void ContainsHexLetters();
    void IsIntegerStr_data();
    void IsIntegerStr();
};

void tst_TextHelpers::TrimText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << "  #FF6600  "
                            << "#FF6600";
    // The length 7 is passed because fromUtf16() would otherwise stop at the first NUL. NUL is cut
    // off here like a blank, which QString::trimmed() would not do.
    QTest::newRow("controls and NUL") << QString::fromUtf16(u"\t\r\n\0x\0 ", 7) << "x";
    QTest::newRow("inner kept") << " a b "
                                << "a b";
    // U+00A0 counts as text, whereas QString::trimmed() would remove it.
    QTest::newRow("no-break space kept")
        << QString::fromUtf16(u"\u00A0x\u00A0") << QString::fromUtf16(u"\u00A0x\u00A0");
    QTest::newRow("only white") << " \t "
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_TextHelpers::TrimText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::TrimText(text).toString(), expected);
}

void tst_TextHelpers::PadLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("len");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pads") << "5" << 3 << "005";
    QTest::newRow("exact") << "255" << 3 << "255";
    // The length is a minimum: text that is already longer comes back whole.
    QTest::newRow("never cuts") << "255" << 2 << "255";
    QTest::newRow("zero length") << "7" << 0 << "7";
    QTest::newRow("empty text") << "" << 2 << "00";
}

void tst_TextHelpers::PadLeft()
{
    QFETCH(QString, text);
    QFETCH(int, len);
    QFETCH(QString, expected);
    QCOMPARE(::PadLeft(text, len, u'0'), expected);
}

void tst_TextHelpers::SplitStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three") << "1,2,3"
                           << "," << QStringList{"1", "2", "3"};
    // A separator ends a piece, so nothing follows the last one. Only one empty piece is dropped
    // at the end: "1,," still gives "1" and "".
    QTest::newRow("trailing separator drops empty last") << "1,2,3,"
                                                         << "," << QStringList{"1", "2", "3"};
    QTest::newRow("empty middle kept") << "1,,2"
                                       << "," << QStringList{"1", "", "2"};
    QTest::newRow("leading separator keeps empty first") << ",1"
                                                         << "," << QStringList{"", "1"};
    QTest::newRow("two trailing separators") << "1,,"
                                             << "," << QStringList{"1", ""};
    // The separator matches as a whole; the single colon in "2:3" is ordinary text.
    QTest::newRow("multi-character separator") << "1::2:3"
                                               << "::" << QStringList{"1", "2:3"};
    QTest::newRow("no separator") << "abc"
                                  << "," << QStringList{"abc"};
    // Empty text gives no pieces at all, not one empty piece, so a caller cannot count on a first
    // element.
    QTest::newRow("empty text") << ""
                                << "," << QStringList{};
    // With nothing to split at, the whole text is the only piece.
    QTest::newRow("empty separator") << "a,b"
                                     << "" << QStringList{"a,b"};
}

void tst_TextHelpers::SplitStr()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    QStringList pieces;
    // The pieces are views that own no characters, so they are copied into strings for the
    // comparison with a QStringList.
    for (const QStringView piece : ::SplitStr(text, separator))
        pieces << piece.toString();
    QCOMPARE(pieces, expected);
}

void tst_TextHelpers::TryStrToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "26367" << true << 26367;
    QTest::newRow("plus") << "+26367" << true << 26367;
    QTest::newRow("minus") << "-1" << true << -1;
    QTest::newRow("leading zeros") << "000012" << true << 12;
    QTest::newRow("leading blanks") << "   12" << true << 12;
    // Blanks may stand before the sign but not between the sign and the digits.
    QTest::newRow("blanks before sign only") << "- 12" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    // Only the blank is skipped at the front; a tab makes the text invalid, although TrimText()
    // would cut it.
    QTest::newRow("leading tab") << "\t12" << false << 0;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // Written with numeric_limits because -2147483648 negates a literal too large for int; its
    // type would not match the int column.
    QTest::newRow("min") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("max + 1") << "2147483648" << false << 0;
    QTest::newRow("min - 1") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("dollar hex") << "$FF" << true << 255;
    QTest::newRow("x hex") << "x1f" << true << 31;
    QTest::newRow("X hex") << "XA" << true << 10;
    QTest::newRow("0x hex") << "0x66FF" << true << 26367;
    QTest::newRow("0X hex") << "0X66ff" << true << 26367;
    // Hex digits fill the 32 bits as they are, so eight F give -1, while the decimal 4294967295
    // would be out of range.
    QTest::newRow("hex two's complement") << "$FFFFFFFF" << true << -1;
    // 0xFF000000 - 2^32 = -16777216.
    QTest::newRow("hex high bit") << "$FF000000" << true << -16777216;
    // The sign goes before the prefix and negates the hex value; "$-1" below is refused.
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("leading zeros not significant") << "$0000000000FF" << true << 255;
    // Leading zeros are free, as the row above shows, but a ninth significant digit is an
    // overflow. Dropping it would wrongly give $000066FF, that is 26367.
    QTest::newRow("nine significant hex digits") << "$1000066FF" << false << 0;
    QTest::newRow("prefix without digits") << "$" << false << 0;
    QTest::newRow("0x without digits") << "0x" << false << 0;
    QTest::newRow("sign after prefix") << "$-1" << false << 0;
    QTest::newRow("bad hex digit") << "$FG" << false << 0;
    QTest::newRow("decimal with hex letter") << "12A" << false << 0;
    QTest::newRow("real") << "12.5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("double sign") << "--1" << false << 0;
    // Only ASCII digits count, although Unicode classes U+FF11 as a decimal digit as well.
    QTest::newRow("fullwidth digit") << QString::fromUtf16(u"\uFF11") << false << 0;
    // The literal is split so that the 2 does not become part of the octal escape: "\02" would be
    // a single character. The length 3 carries the text past its NUL.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1\0"
                                                        "2",
                                                        3)
                                  << false << 0;
}

void tst_TextHelpers::TryStrToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    // 4242 is expected in none of the rows, so finding it afterwards proves that a failed call
    // wrote nothing.
    std::int32_t value = 4242;
    QCOMPARE(::TryStrToInt(text, value), ok);
    QCOMPARE(value, ok ? expected : 4242);
}

void tst_TextHelpers::TryStrToInt64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    // The column holds qint64 and the test data must match that type exactly, hence Q_INT64_C even
    // for 0.
    QTest::newRow("beyond 32 bits") << "2147483648" << true << Q_INT64_C(2147483648);
    QTest::newRow("max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("min") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("max + 1") << "9223372036854775808" << false << Q_INT64_C(0);
    // The sign bit is now bit 63: sixteen F give -1, while the nine digits below, too many for
    // TryStrToInt(), fit.
    QTest::newRow("sixteen hex digits") << "$FFFFFFFFFFFFFFFF" << true << Q_INT64_C(-1);
    QTest::newRow("nine hex digits") << "$1000066FF" << true << Q_INT64_C(0x1000066FF);
    QTest::newRow("seventeen hex digits") << "$10000000000000000" << false << Q_INT64_C(0);
}

void tst_TextHelpers::TryStrToInt64()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    std::int64_t value = 4242;
    QCOMPARE(::TryStrToInt64(text, value), ok);
    QCOMPARE(value, ok ? expected : 4242);
}

void tst_TextHelpers::TryStrToByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("255") << "255" << true << 255;
    QTest::newRow("256") << "256" << false << 0;
    QTest::newRow("-1") << "-1" << false << 0;
    // The sign itself is not refused, only a value outside 0 to 255, and -0 is 0.
    QTest::newRow("-0") << "-0" << true << 0;
    QTest::newRow("hex") << "$FF" << true << 255;
    QTest::newRow("hex above") << "$100" << false << 0;
    // TryStrToInt() reads this text as -1. Keeping just the low byte would turn it into a valid
    // 255.
    QTest::newRow("negative hex wraps out of range") << "$FFFFFFFF" << false << 0;
    QTest::newRow("padded") << "000255" << true << 255;
}

void tst_TextHelpers::TryStrToByte()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    int value = 4242;
    QCOMPARE(::TryStrToByte(text, value), ok);
    QCOMPARE(value, ok ? expected : 4242);
}

void tst_TextHelpers::TryHexStrToByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    QTest::newRow("FF") << "FF" << true << 255;
    QTest::newRow("lower case") << "a0" << true << 160;
    QTest::newRow("with dollar") << "$66" << true << 102;
    QTest::newRow("one digit") << "F" << true << 15;
    // The 21 digits are accepted because leading zeros do not count; the value is what has to fit.
    QTest::newRow("many leading zeros") << "0000000000000000000FF" << true << 255;
    QTest::newRow("above 255") << "100" << false << 0;
    // The text is read as hex behind a dollar, so this becomes "$-1", which the TryStrToInt() rows
    // refuse too. The blank and the 0x below fail for the same reason: only hex digits may follow
    // the dollar.
    QTest::newRow("sign after the added dollar") << "-1" << false << 0;
    QTest::newRow("blank after the added dollar") << " F" << false << 0;
    QTest::newRow("not hex") << "GG" << false << 0;
    QTest::newRow("0x after the added dollar") << "0x5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("dollar only") << "$" << false << 0;
    // This is 2^64, whose low 64 bits are 0; an unnoticed overflow would pass as byte 0.
    QTest::newRow("seventeen digits") << "10000000000000000" << false << 0;
    // As a signed 64-bit number this is -1, so a test for "not above 255" alone would let it
    // through.
    QTest::newRow("sixteen digits, negative as 64 bits") << "FFFFFFFFFFFFFFFF" << false << 0;
}

void tst_TextHelpers::TryHexStrToByte()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    int value = 4242;
    QCOMPARE(::TryHexStrToByte(text, value), ok);
    QCOMPARE(value, ok ? expected : 4242);
}

void tst_TextHelpers::ContainsHexLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("digits") << "0123456789" << false;
    // The e of an exponent counts as a hex letter like the others.
    QTest::newRow("lower") << "1e5" << true;
    QTest::newRow("upper") << "12F" << true;
    QTest::newRow("G..Z") << "GHXYZ" << false;
    // Only the ASCII letters A to F count, not their fullwidth forms.
    QTest::newRow("fullwidth A") << QString::fromUtf16(u"\uFF21") << false;
    QTest::newRow("empty") << "" << false;
}

void tst_TextHelpers::ContainsHexLetters()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(::ContainsHexLetters(text), expected);
}

void tst_TextHelpers::IsIntegerStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreBlanks");
    QTest::addColumn<bool>("expected");
    QTest::newRow("digits") << "808080" << true << true;
    QTest::newRow("minus first") << "-5" << true << true;
    QTest::newRow("plus first") << "+5" << true << true;
    QTest::newRow("minus later") << "5-" << true << false;
    QTest::newRow("two minus") << "--5" << true << false;
    QTest::newRow("plus then minus") << "+-5" << true << false;
    QTest::newRow("minus then plus") << "-+5" << true << false;
    // Ignored blanks may stand between digits too, so true does not mean that the text can be
    // converted as it stands.
    QTest::newRow("blanks ignored") << " 1 2 " << true << true;
    QTest::newRow("blanks kept") << " 1 2 " << false << false;
    QTest::newRow("minus first after blanks") << "  -5" << true << true;
    QTest::newRow("point") << "12.5" << true << false;
    // No character objects, so empty text passes, and so does a lone plus below. TryStrToInt()
    // refuses empty text, so this check cannot replace its result.
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("plus only") << "+" << true << true;
    QTest::newRow("second plus") << "++5" << true << false;
}

void tst_TextHelpers::IsIntegerStr()
{
    QFETCH(QString, text);
    QFETCH(bool, ignoreBlanks);
    QFETCH(bool, expected);
    QCOMPARE(::IsIntegerStr(text, ignoreBlanks), expected);
}

QTEST_GUILESS_MAIN(tst_TextHelpers)
#include "tst_TextHelpers.moc"
