/*
 * Checks how colours, font styles, string lists, bounded strings and numbers are turned into INI
 * text and back. Most tests write through one call and look at the raw text with ReadString or
 * ReadSectionValues, then read it back through the matching typed call. Others store text directly
 * to see how a reader treats foreign or broken values. Fallback values are chosen so that they
 * differ from the expected result wherever a silent fallback should show up. Two tests go through
 * a real file, because blanks are lost there that survive in memory.
 */
#include "storage/QHMemIniFile.h"
#include "storage/TextEncoding.h"
#include "storage/ZLib.h"

#include <QTemporaryDir>
#include <QTest>

class tst_QHMemIniFile : public QObject {
    Q_OBJECT

private slots:
    void StringBoundsStartAsBrackets();
    void WriteColor_data();
    void WriteColor();
    void ReadColor_data();
    void ReadColor();
    void EveryIdentifierReadsBackToItsValue();
    void WriteFontStyle_data();
    void WriteFontStyle();
    void ReadFontStyle_data();
    void ReadFontStyle();
    void PlainListKeysAndRewrite();
    void PlainListReadsValuesInSectionOrder();
    void MissingSectionLeavesListUnchanged_data();
    void MissingSectionLeavesListUnchanged();
    void CompressedEmptyList();
    void CompressedListOfExactlyHundredBytes();
    void CompressedListRoundTrip_data();
    void CompressedListRoundTrip();
    void CompressedListIgnoresOddLastDigit();
    void CompressedListWithNonHexPairIsEmptied();
    void CompressedListWithDamagedStreamRaises_data();
    void CompressedListWithDamagedStreamRaises();
    void BlanksAfterFileRoundTrip();
    void BoundStringKeepsBlanksAcrossFile();
    void Int64AndFloat_data();
    void Int64AndFloat();
};

void tst_QHMemIniFile::StringBoundsStartAsBrackets()
{
    TQHMemIniFile ini;
    QCOMPARE(ini.LeftStringBound(), QString("["));
    QCOMPARE(ini.RightStringBound(), QString("]"));
    // The bounds belong to the object and may be longer than one character.
    ini.SetLeftStringBound("<<");
    ini.SetRightStringBound(">>");
    QCOMPARE(ini.LeftStringBound(), QString("<<"));
    QCOMPARE(ini.RightStringBound(), QString(">>"));
}

void tst_QHMemIniFile::WriteColor_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("expected");
    // Red sits in the lowest byte and blue in the third, so 0x0000FF is red, and 0xF0CAA6 has blue
    // F0, green CA and red A6.
    QTest::newRow("red") << TColor(0x0000FF) << "clRed";
    QTest::newRow("black") << TColor(0) << "clBlack";
    QTest::newRow("sky blue") << TColor(0xF0CAA6) << "clSkyBlue";
    QTest::newRow("plain value") << TColor(0x00336699) << "$00336699";
    // Values without a name are written as a dollar sign and eight upper-case hex digits, padded
    // with zeros.
    QTest::newRow("small value padded") << TColor(0x5) << "$00000005";
    QTest::newRow("button face") << TColor(0xFF00000F) << "clBtnFace";
    QTest::newRow("system constant by name") << clBtnFace << "clBtnFace";
    // Names are found by the whole 32-bit value. This one shares its low byte with clBtnFace, but
    // its high byte is 80 and not FF, so it stays a number.
    QTest::newRow("reference with bit 31 only") << TColor(0x8000000F) << "$8000000F";
    QTest::newRow("scroll bar") << TColor(0xFF000000) << "clScrollBar";
    QTest::newRow("none") << clNone << "clNone";
    QTest::newRow("default") << TColor(0x20000000) << "clDefault";
    QTest::newRow("other system reference") << TColor(0x80000005) << "$80000005";
    QTest::newRow("high bits") << TColor(0xABCDEF12) << "$ABCDEF12";
}

void tst_QHMemIniFile::WriteColor()
{
    QFETCH(TColor, color);
    QFETCH(QString, expected);
    TQHMemIniFile ini;
    ini.WriteColor("C", "c", color);
    QCOMPARE(ini.ReadString("C", "c", "-"), expected);
    // No row uses 0x123456, so getting it back would mean that the stored text was not understood.
    QCOMPARE(ini.ReadColor("C", "c", 0x123456), color);
}

void tst_QHMemIniFile::ReadColor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<TColor>("expected");
    // Must stay equal to the default that ReadColor passes in its first comparison, or the rows
    // for unreadable text fail.
    const TColor fallback = 0x00445566;
    QTest::newRow("identifier in lower case") << "clbtnface" << TColor(0xFF00000F);
    QTest::newRow("identifier in upper case") << "CLRED" << TColor(0xFF);
    QTest::newRow("decimal") << "16711680" << TColor(0xFF0000);
    // Decimal text is signed: -16777201 is -0x1000000 + 15, which as 32 bits is 0xFF00000F, the
    // button face again.
    QTest::newRow("negative decimal") << "-16777201" << TColor(0xFF00000F);
    QTest::newRow("dollar hex") << "$00336699" << TColor(0x336699);
    QTest::newRow("word") << "reddish" << fallback;
    QTest::newRow("empty") << "" << fallback;
    // Nine hex digits need 33 bits; the value falls back to the default and is not cut down to 32
    // bits.
    QTest::newRow("too large") << "$1FFFFFFFF" << fallback;
}

void tst_QHMemIniFile::ReadColor()
{
    QFETCH(QString, stored);
    QFETCH(TColor, expected);
    TQHMemIniFile ini;
    ini.WriteString("C", "c", stored);
    QCOMPARE(ini.ReadColor("C", "c", 0x00445566), expected);
    QCOMPARE(ini.ReadColor("C", "missing", clBtnFace), clBtnFace);
}

void tst_QHMemIniFile::EveryIdentifierReadsBackToItsValue()
{
    // Values with two identifiers are not in the table; each value writes one name.
    const QStringList names = {
        "clBlack",  "clWhite",      "clMenuBar", "cl3DDkShadow", "clGradientActiveCaption",
        "clInfoBk", "clMoneyGreen", "clCream",   "clMedGray",    "clHotLight"};
    for (const QString &name : names) {
        TColor color = 0;
        QVERIFY2(IdentToColor(name, color), qPrintable(name));
        QCOMPARE(ColorToIniStr(color), name);
    }
    // A failed lookup must leave the output argument alone, so a caller can preset its own default
    // there.
    TColor untouched = 7;
    QVERIFY(!IdentToColor("clOrange", untouched));
    QCOMPARE(untouched, 7);
}

void tst_QHMemIniFile::WriteFontStyle_data()
{
    QTest::addColumn<TFontStyles>("styles");
    QTest::addColumn<QString>("expected");
    // An empty set is stored as an empty value, not left out. The key has to exist, because a
    // missing key would bring back the reader's default instead of no styles.
    QTest::newRow("empty") << TFontStyles() << "";
    QTest::newRow("bold and underline") << TFontStyles(fsBold | fsUnderline) << "Bold,Underline";
    QTest::newRow("italic alone") << TFontStyles(fsItalic) << "Italic";
    QTest::newRow("all") << TFontStyles(fsBold | fsItalic | fsUnderline | fsStrikeOut)
                         << "Bold,Italic,Underline,StrikeOut";
    QTest::newRow("strike-out alone") << TFontStyles(fsStrikeOut) << "StrikeOut";
}

void tst_QHMemIniFile::WriteFontStyle()
{
    QFETCH(TFontStyles, styles);
    QFETCH(QString, expected);
    TQHMemIniFile ini;
    ini.WriteFontStyle("F", "s", styles);
    QCOMPARE(ini.ReadString("F", "s", "-"), expected);
    // Bold with italic is not among the rows, so a fallback to the default cannot look like a
    // correct read.
    QCOMPARE(ini.ReadFontStyle("F", "s", fsBold | fsItalic), styles);
}

void tst_QHMemIniFile::ReadFontStyle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<TFontStyles>("expected");
    // The reader searches for each style name in the text, ignoring case; separators, order and
    // surrounding characters do not matter.
    QTest::newRow("other separator and case") << "underline;bold" << TFontStyles(fsBold | fsUnderline);
    QTest::newRow("inside other text") << "xxSTRIKEOUTxxItalic" << TFontStyles(fsItalic | fsStrikeOut);
    // The default is for a missing key only. Text that is present but names no known style means
    // no styles.
    QTest::newRow("nothing known") << "heavy" << TFontStyles();
    QTest::newRow("empty") << "" << TFontStyles();
}

void tst_QHMemIniFile::ReadFontStyle()
{
    QFETCH(QString, stored);
    QFETCH(TFontStyles, expected);
    TQHMemIniFile ini;
    ini.WriteString("F", "s", stored);
    QCOMPARE(ini.ReadFontStyle("F", "s", fsBold), expected);
    QCOMPARE(ini.ReadFontStyle("F", "missing", fsItalic | fsStrikeOut), TFontStyles(fsItalic | fsStrikeOut));
}

void tst_QHMemIniFile::PlainListKeysAndRewrite()
{
    TQHMemIniFile ini;
    ini.WriteStrings("L", {"one", "two", "three"}, false);
    QCOMPARE(ini.ReadSectionValues("L"), (QStringList{"Line_001=one", "Line_002=two", "Line_003=three"}));
    // Writing a shorter list does not clear the section: keys 1 and 2 are overwritten, Line_003
    // stays, and the old third item comes back on reading. A caller who wants an exact replacement
    // has to remove the section first.
    ini.WriteStrings("L", {"uno", "dos"}, false);
    QStringList items;
    ini.ReadStrings("L", items, false);
    QCOMPARE(items, (QStringList{"uno", "dos", "three"}));

    QStringList many;
    for (int i = 1; i <= 1000; ++i)
        many.append(QString::number(i));
    TQHMemIniFile big;
    big.WriteStrings("B", many, false);
    QCOMPARE(big.ReadString("B", "Line_999", "-"), QString("999"));
    // Three digits are a minimum width, so numbering simply grows to four digits after Line_999.
    QCOMPARE(big.ReadString("B", "Line_1000", "-"), QString("1000"));
    big.ReadStrings("B", items, false);
    QCOMPARE(items, many);
}

void tst_QHMemIniFile::PlainListReadsValuesInSectionOrder()
{
    TQHMemIniFile ini;
    // Key names and their numbers play no part in reading: values come in the order of the
    // section. A line without an equals sign is taken whole, and "x=a=b" is split at the first
    // one, which leaves "a=b".
    ini.SetText("[L]\nLine_002=second\nLine_001=first\nno equals\nx=a=b\n");
    QStringList items{"old"};
    ini.ReadStrings("L", items, false);
    QCOMPARE(items, (QStringList{"second", "first", "no equals", "a=b"}));
}

void tst_QHMemIniFile::MissingSectionLeavesListUnchanged_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::newRow("plain") << false;
    QTest::newRow("compressed") << true;
}

void tst_QHMemIniFile::MissingSectionLeavesListUnchanged()
{
    QFETCH(bool, compressed);
    TQHMemIniFile ini;
    // The other section holds a valid compressed empty list, so reading it by mistake would empty
    // the items.
    ini.WriteString("Other", "Buf_001", "789C030000000001");
    QStringList items{"keep", "me"};
    ini.ReadStrings("Missing", items, compressed);
    QCOMPARE(items, (QStringList{"keep", "me"}));
}

void tst_QHMemIniFile::CompressedEmptyList()
{
    TQHMemIniFile ini;
    ini.WriteStrings("Z", {}, true);
    // Even an empty list has a compressed form of 8 bytes, written as 16 hex digits, so the
    // section exists and can be told from a missing one.
    QCOMPARE(ini.ReadSectionValues("Z"), QStringList{"Buf_001=789C030000000001"});
    QStringList items{"x"};
    ini.ReadStrings("Z", items, true);
    QVERIFY(items.isEmpty());

    // A section whose values are all empty gives an empty list too.
    ini.SetText("[E]\nBuf_001=\n");
    items = QStringList{"x"};
    ini.ReadStrings("E", items, true);
    QVERIFY(items.isEmpty());
}

void tst_QHMemIniFile::CompressedListOfExactlyHundredBytes()
{
    // Find a deterministic list whose compressed text is exactly 100 bytes.
    QStringList list;
    // The seed runs on from one length to the next, so each attempt uses fresh text and not a
    // longer copy of the last.
    quint32 seed = 12345;
    for (int n = 1; n < 400 && list.isEmpty(); ++n) {
        QString line;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Gives the characters from '!' (33) to 'z' (122), so the line has no blanks or line
            // breaks that could split it or be trimmed.
            line += QChar(u'!' + char16_t((seed >> 16) % 90));
        }
        // Has to build the same bytes that WriteStrings compresses: ANSI text with CR LF after
        // each line. With any other form the size found here would not be the size written.
        if (ZCompress(StringToAnsi(line + "\r\n")).size() == 100)
            list = QStringList{line};
    }
    QVERIFY(!list.isEmpty());
    TQHMemIniFile ini;
    ini.WriteStrings("H", list, true);
    const QStringList lines = ini.ReadSectionValues("H");
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("Buf_001="));
    // The prefix "Buf_001=" takes 8 characters, and a full block of 100 bytes takes 200 hex
    // digits.
    QCOMPARE(lines[0].size(), 8 + 200);
    // When the data ends exactly on a block boundary, one more key with an empty value follows.
    QCOMPARE(lines[1], QString("Buf_002="));
    QStringList items;
    ini.ReadStrings("H", items, true);
    QCOMPARE(items, list);
}

void tst_QHMemIniFile::CompressedListRoundTrip_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");
    // Each line has its own line end, the last one too, which is why the trailing empty line is
    // not lost.
    QTest::newRow("lines with empty ones") << QStringList{"a", "", "c", ""} << QStringList{"a", "", "c", ""};
    QTest::newRow("1252 characters") << QStringList{"é € Ÿ"} << QStringList{"é € Ÿ"};
    // The emoji takes two UTF-16 units but gives a single question mark, so two characters become
    // two marks and not three.
    QTest::newRow("beyond 1252 becomes ?") << QStringList{"Ω😀"} << QStringList{"??"};
    QStringList many;
    // 10007 is prime and larger than 3000, so the numbers are all different and jump about: 0,
    // 7919, 5831 and so on. The largest product, 2999 * 7919, still fits an int.
    for (int i = 0; i < 3000; ++i)
        many.append(QString("line %1 with some text").arg(i * 7919 % 10007));
    QTest::newRow("many blocks") << many << many;
}

void tst_QHMemIniFile::CompressedListRoundTrip()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    TQHMemIniFile ini;
    ini.WriteStrings("Z", list, true);
    const QStringList lines = ini.ReadSectionValues("Z");
    for (int k = 0; k < lines.size(); ++k) {
        QVERIFY(lines[k].startsWith(QString("Buf_%1=").arg(k + 1, 3, 10, QChar(u'0'))));
        // Only the last block may be shorter than 100 bytes.
        if (k + 1 < lines.size())
            QCOMPARE(lines[k].size(), 8 + 200);
        QCOMPARE(lines[k].mid(8), lines[k].mid(8).toUpper());
    }
    QStringList items;
    ini.ReadStrings("Z", items, true);
    QCOMPARE(items, expected);
}

void tst_QHMemIniFile::CompressedListIgnoresOddLastDigit()
{
    TQHMemIniFile ini;
    // The values are joined before decoding, and on reading they may have any length: 10 and 15
    // digits make 12 whole bytes and a left-over A, which is dropped.
    ini.SetText("[Z]\nBuf_001=789C4BCCE3\nBuf_002=E5020002F600E7A\n");
    QStringList items;
    ini.ReadStrings("Z", items, true);
    QCOMPARE(items, QStringList{"an"});
}

void tst_QHMemIniFile::CompressedListWithNonHexPairIsEmptied()
{
    TQHMemIniFile ini;
    // The last pair is "0G". Text that is not hex gives an empty list without an exception,
    // whereas valid hex around a damaged stream raises.
    ini.SetText("[Z]\nBuf_001=789C03000000000G\n");
    QStringList items{"x", "y"};
    ini.ReadStrings("Z", items, true);
    QVERIFY(items.isEmpty());
}

void tst_QHMemIniFile::CompressedListWithDamagedStreamRaises_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("not zlib") << "00112233445566";
    // The first 7 of the 12 bytes used in CompressedListIgnoresOddLastDigit; the next row has all
    // 12, but ends in E8 instead of E7, which spoils the checksum.
    QTest::newRow("truncated") << "789C4BCCE3E502";
    QTest::newRow("bad checksum") << "789C4BCCE3E5020002F600E8";
}

void tst_QHMemIniFile::CompressedListWithDamagedStreamRaises()
{
    QFETCH(QString, hex);
    TQHMemIniFile ini;
    ini.WriteString("Z", "Buf_001", hex);
    QStringList items{"x"};
    QVERIFY_THROWS_EXCEPTION(EZDecompressionError, ini.ReadStrings("Z", items, true));
    // The list is already emptied when the exception leaves, so a caller cannot count on its old
    // contents after a failure.
    QVERIFY(items.isEmpty());
}

void tst_QHMemIniFile::BlanksAfterFileRoundTrip()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("lists.ini");
    const QStringList list{"  indented", "tail  "};
    {
        TQHMemIniFile ini(name, TTextEncoding::Utf8);
        ini.WriteStrings("Plain", list, false);
        ini.WriteStrings("Packed", list, true);
        // Writes the sections to disk; the second object below starts from the file and knows
        // nothing of the first one's memory.
        ini.UpdateFile();
    }
    const TQHMemIniFile ini(name, TTextEncoding::Utf8);
    QStringList plain;
    QStringList packed;
    ini.ReadStrings("Plain", plain, false);
    ini.ReadStrings("Packed", packed, true);
    // Plain values lose their outer blanks on the way through the file. Hex digits contain none,
    // so the packed list keeps them.
    QCOMPARE(plain, (QStringList{"indented", "tail"}));
    QCOMPARE(packed, list);
}

void tst_QHMemIniFile::BoundStringKeepsBlanksAcrossFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("bound.ini");
    {
        TQHMemIniFile ini(name, TTextEncoding::Utf8);
        ini.WriteBoundString("S", "b", "  spaced  ");
        ini.UpdateFile();
    }
    const TQHMemIniFile ini(name, TTextEncoding::Utf8);
    // ReadString shows the bounds as stored. They stand outside the blanks and so protect them
    // from trimming.
    QCOMPARE(ini.ReadString("S", "b", "-"), QString("[  spaced  ]"));
    QCOMPARE(ini.ReadBoundString("S", "b", "-"), QString("  spaced  "));
    // The default is returned as given, without looking for bounds in it.
    QCOMPARE(ini.ReadBoundString("S", "missing", "-"), QString("-"));
    TQHMemIniFile unbounded;
    // Bounds are removed only as a pair; with the right one missing, the text comes back whole,
    // bracket included.
    unbounded.WriteString("S", "b", "[only left");
    QCOMPARE(unbounded.ReadBoundString("S", "b", "-"), QString("[only left"));
}

void tst_QHMemIniFile::Int64AndFloat_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("int64");
    QTest::addColumn<double>("real");
    // The integer is exact, but a double has 53 bits of precision, so the same text reads as 2^63.
    QTest::newRow("large") << "9223372036854775807" << Q_INT64_C(9223372036854775807)
                           << 9223372036854775807.0;
    // Written as a subtraction because 9223372036854775808 without its sign does not fit qint64.
    QTest::newRow("smallest") << "-9223372036854775808" << qint64(Q_INT64_C(-9223372036854775807) - 1)
                              << -9223372036854775808.0;
    // One past the largest qint64 gives the integer default, not a clamped or wrapped value, while
    // the float reader can still hold it.
    QTest::newRow("too large") << "9223372036854775808" << qint64(-1) << 9223372036854775808.0;
    QTest::newRow("hex") << "$FFFFFFFFFFFFFFFF" << qint64(-1) << -2.5;
    QTest::newRow("real") << "1.25" << qint64(-1) << 1.25;
    QTest::newRow("exponent") << "-2e3" << qint64(-1) << -2000.0;
    QTest::newRow("comma is not a decimal point") << "1,5" << qint64(-1) << -2.5;
    QTest::newRow("not finite") << "inf" << qint64(-1) << -2.5;
}

void tst_QHMemIniFile::Int64AndFloat()
{
    QFETCH(QString, stored);
    QFETCH(qint64, int64);
    QFETCH(double, real);
    TQHMemIniFile ini;
    ini.WriteString("N", "v", stored);
    // These defaults, -1 and -2.5, are what the table lists for text that a reader must refuse, so
    // they have to change together with the rows.
    QCOMPARE(ini.ReadInt64("N", "v", -1), int64);
    QCOMPARE(ini.ReadFloat("N", "v", -2.5), real);

    ini.WriteInt64("N", "w", int64);
    QCOMPARE(ini.ReadInt64("N", "w", 0), int64);
    ini.WriteFloat("N", "f", real);
    QCOMPARE(ini.ReadFloat("N", "f", 0), real);
    // The decimal sign must not follow the locale, since ReadFloat refuses "1,5" and would return
    // its default for such text.
    QVERIFY(!ini.ReadString("N", "f", "").contains(u','));
}

QTEST_GUILESS_MAIN(tst_QHMemIniFile)
#include "tst_QHMemIniFile.moc"
