/*
 * Checks the colour notations: the order of their table, lookup by name, output text and the way
 * from typed text to a colour. Typed text goes through NotationParserText first and its result
 * then goes to TryParseNotationText, so the two are tested as one chain. Orange 255,102,0 serves
 * as the common sample, since its three channels differ and a swapped order shows up.
 */
#include "color/Notations.h"

#include <QTest>

class tst_Notations : public QObject {
    Q_OBJECT

private slots:
    void TableOrderAndLabels();
    void FindNotationByName();
    void FormatNotation_data();
    void FormatNotation();
    void OkPath_data();
    void OkPath();
    void CannotConvertMessage();
};

void tst_Notations::TableOrderAndLabels()
{
    const QStringList labels = {
        "RGB:", "RGB % :", "BGR:", "HTML:", "Pascal HEX:", "Pascal INT:", "C++ HEX:", "CMYK:", "HSL:"};
    const QStringList names = {"rgb",        "rgb-percent", "bgr",  "html", "pascal-hex",
                               "pascal-int", "cpp-hex",     "cmyk", "hsl"};
    // Checked before the loop, which uses the table's size to index both lists.
    QCOMPARE(NotationTable.size(), std::size_t(9));
    for (std::size_t i = 0; i < NotationTable.size(); ++i) {
        QCOMPARE(NotationTable[i].Label.toString(), labels[int(i)]);
        QCOMPARE(NotationTable[i].Name.toString(), names[int(i)]);
        // The enum value must equal the row index; FormatNotation_data relies on this when it
        // passes the index as the notation.
        QCOMPARE(int(NotationTable[i].Notation), int(i));
    }
}

void tst_Notations::FindNotationByName()
{
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    const TNotationInfo *info = ::FindNotationByName(u"cpp-hex");
    QVERIFY(info);
    QCOMPARE(info->Notation, TNotation::CppHex);
    QCOMPARE(::FindNotationByName(u"hsl")->Label.toString(), QString("HSL:"));
    // Names match by exact case, and an empty name finds nothing.
    QVERIFY(!::FindNotationByName(u"HSL"));
    QVERIFY(!::FindNotationByName(u""));
}

void tst_Notations::FormatNotation_data()
{
    QTest::addColumn<int>("notation");
    QTest::addColumn<QString>("expected");
    // One text per table row, in table order, because the loop indexes both together. For orange,
    // green is 102/255 = 40 percent, magenta is (255-102)/255 = 60 percent, hue is 60*102/255 = 24
    // degrees, and 0x66FF is 26367 in decimal.
    const char *texts[] = {"255,102,000", "100,040,000", "000,102,255", "#FF6600",    "$000066FF",
                           "26367",       "0x000066FF",  "0,60,100,0",  "24,100%,50%"};
    for (std::size_t i = 0; i < NotationTable.size(); ++i)
        QTest::newRow(qPrintable(NotationTable[i].Name.toString())) << int(i) << texts[i];
}

void tst_Notations::FormatNotation()
{
    QFETCH(int, notation);
    QFETCH(QString, expected);
    QCOMPARE(::FormatNotation(TNotation(notation), RgbToColor(255, 102, 0)), expected);
}

void tst_Notations::OkPath_data()
{
    // In each row, editText is what the user typed and parserText is what must reach the parser.
    // For rows with ok false the expected colour is a filler that OkPath does not compare.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("parserText");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    const TColor orange = RgbToColor(255, 102, 0);
    QTest::newRow("rgb trimmed") << "rgb"
                                 << "  rgb(255, 102, 0)\t"
                                 << "rgb(255, 102, 0)" << true << orange;
    QTest::newRow("rgb%") << "rgb-percent"
                          << " 100,40,0 "
                          << "100,40,0" << true << orange;
    QTest::newRow("bgr") << "bgr"
                         << "0 102 255"
                         << "0 102 255" << true << orange;
    // Each short digit is doubled, so abc reads as AABBCC.
    QTest::newRow("html short") << "html"
                                << "abc"
                                << "abc" << true << RgbToColor(0xAA, 0xBB, 0xCC);
    QTest::newRow("html xyz") << "html"
                              << " xyz "
                              << "xyz" << false << 0;
    QTest::newRow("pascal-hex") << "pascal-hex"
                                << "66FF"
                                << "66FF" << true << orange;
    // The integer is taken whole: -1 keeps its high byte set and is not cut to 24 bits.
    QTest::newRow("pascal-int") << "pascal-int"
                                << " -1 "
                                << "-1" << true << -1;
    // A leading 0x00 in either case becomes $00, which turns C++ text into Pascal text for the
    // parser.
    QTest::newRow("cpp-hex") << "cpp-hex"
                             << " 0X00FF8800 "
                             << "$00FF8800" << true << 0x00FF8800;
    // Only the first 0x00 is replaced; the second stays and makes the parse fail.
    QTest::newRow("cpp-hex first only") << "cpp-hex"
                                        << "0x000x00"
                                        << "$000x00" << false << 0;
    // Without the two zeros after 0x nothing is replaced, and the parser rejects the text.
    QTest::newRow("cpp-hex without 0x00") << "cpp-hex"
                                          << "0x66FF"
                                          << "0x66FF" << false << 0;
    QTest::newRow("cpp-hex Pascal text") << "cpp-hex"
                                         << "$000066FF"
                                         << "$000066FF" << true << orange;
    // The replacement belongs to cpp-hex; the same text under pascal-hex stays as typed and fails.
    QTest::newRow("pascal-hex keeps 0x00") << "pascal-hex"
                                           << "0x000066FF"
                                           << "0x000066FF" << false << 0;
    QTest::newRow("cmyk") << "cmyk"
                          << "cmyk(0%, 60%, 100%, 0%)"
                          << "cmyk(0%, 60%, 100%, 0%)" << true << orange;
    QTest::newRow("hsl") << "hsl"
                         << "hsl(24, 100%, 50%)"
                         << "hsl(24, 100%, 50%)" << true << orange;
    // Hue is taken modulo a full turn: 384 - 360 = 24, the hue of orange.
    QTest::newRow("hsl wraps") << "hsl"
                               << "384,100,50"
                               << "384,100,50" << true << orange;
    QTest::newRow("empty") << "rgb"
                           << "   "
                           << "" << false << 0;
}

void tst_Notations::OkPath()
{
    QFETCH(QString, name);
    QFETCH(QString, editText);
    QFETCH(QString, parserText);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    const TNotationInfo *info = ::FindNotationByName(name);
    QVERIFY(info);
    const QString text = NotationParserText(info->Notation, editText);
    QCOMPARE(text, parserText);
    // A marker value that no row expects: a failed parse must leave the caller's colour untouched,
    // and the last check finds it still here.
    TColor color = 0x12345678;
    QCOMPARE(TryParseNotationText(info->Notation, text, color), ok);
    QCOMPARE(color, ok ? expected : 0x12345678);
}

void tst_Notations::CannotConvertMessage()
{
    QCOMPARE(::CannotConvertMessage(u"xyz"), QString("Cannot convert \"xyz\" to color!"));
    QCOMPARE(::CannotConvertMessage(u""), QString("Cannot convert \"\" to color!"));
}

QTEST_GUILESS_MAIN(tst_Notations)
#include "tst_Notations.moc"
