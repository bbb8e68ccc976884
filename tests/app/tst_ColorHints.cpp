/*
 * Compares the hint texts for colours with their exact expected markup, since the spacing and the
 * line ends are part of the result. The colour hints are a heading, an RGB line, an HTML line and
 * a shared tail; the diagram hint is three channel lines joined together. The functions depend
 * only on their arguments, so the tests need no widgets and can run in any order. Where a number
 * has a decimal separator, the locale is passed in, which keeps the results independent of the
 * machine.
 */
#include "app/ColorHints.h"

#include <QTest>

class tst_ColorHints : public QObject {
    Q_OBJECT

private slots:
    void activeColorHintOfRed();
    void invertedColorHintOfCyan();
    void diagramHintLines_data();
    void diagramHintLines();
    void diagramHintJoinsThreeLines();
    void diagramPercentUsesLocaleSeparator();
    void channelPercentIsSinglePrecision();
    void fixedHints();
};

namespace {

// Each channel has its own fixed text colour, which marks the channel and does not change with its
// value. Values are padded to three digits, so 0 reads "000".
const QString RedRgbSnippet =
    QStringLiteral("<font size=\"10\" face=\"Verdana\" color=\"#FF5B5B\"><b>255</b></font>, "
                   "<font size=\"10\" face=\"Verdana\" color=\"#4BB470\"><b>000</b></font>, "
                   "<font size=\"10\" face=\"Verdana\" color=\"#256CBC\"><b>000</b></font>");
// The "#" has its own tag without a colour, and the spaces between the pairs stand outside the
// tags.
const QString RedHexSnippet =
    QStringLiteral("<font size=\"10\" face=\"Verdana\">#</font>"
                   "<font size=\"10\" face=\"Verdana\" color=\"#FF5B5B\"><b>FF</b></font> "
                   "<font size=\"10\" face=\"Verdana\" color=\"#4BB470\"><b>00</b></font> "
                   "<font size=\"10\" face=\"Verdana\" color=\"#256CBC\"><b>00</b></font>");

// Both colour hints end with this text. It starts with the line end that closes the HTML line, so
// the expected strings must not add one.
QString HintTail()
{
    return QStringLiteral("\r\n</p><br>Left click to copy to clipboard as RGB color.\r\n"
                          "Right click to copy to clipboard as HTML color.");
}

} // namespace

void tst_ColorHints::activeColorHintOfRed()
{
    const QString expected = QStringLiteral("<b>Current color:</b>\r\n<br><p><font size=\"9\" face=\"Lucida "
                                            "Console\">  RGB: </font>") +
                             RedRgbSnippet +
                             QStringLiteral("\r\n<font size=\"9\" face=\"Lucida Console\"> HTML: </font>") +
                             RedHexSnippet + HintTail();
    QCOMPARE(ActiveColorHint(RgbToColor(255, 0, 0)), expected);
}

void tst_ColorHints::invertedColorHintOfCyan()
{
    // The colour is printed as it is passed in: red reads "000" for cyan. The caller does the
    // inverting; if the function did it too, red would read "255" here.
    const QString hint = InvertedColorHint(RgbToColor(0, 255, 255));
    QVERIFY(
        hint.startsWith(QStringLiteral("<b>Current color</b> <u><b>INVERTED</b></u>:\r\n<br><p><font "
                                       "size=\"9\" face=\"Lucida Console\">  RGB: </font><font size=\"10\" "
                                       "face=\"Verdana\" color=\"#FF5B5B\"><b>000</b></font>, ")));
    QVERIFY(hint.contains(QStringLiteral("<font size=\"9\" face=\"Lucida Console\"> HTML: </font><font "
                                         "size=\"10\" face=\"Verdana\">#</font><font size=\"10\" "
                                         "face=\"Verdana\" color=\"#FF5B5B\"><b>00</b></font> ")));
    QVERIFY(hint.endsWith(HintTail()));
}

void tst_ColorHints::diagramHintLines_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    // The columns stay level in a fixed-width font: names are padded on the left to the length of
    // "Green", values to three places, and the percentages end at the same place.
    QTest::newRow("red 0")
        << 0 << 0
        << "<font face=\"Lucida Console\" size=\"9\" color=\"#FF5B5B\">  Red:  <b>  0</b>    "
           "0.0%   0x00</font>";
    QTest::newRow("green 255") << 1 << 255
                               << "<font face=\"Lucida Console\" size=\"9\" color=\"#4BB470\">Green:  "
                                  "<b>255</b>  100.0%   0xFF</font>";
    // 128 * 100 / 255 is about 50.196, shown with one decimal as 50.2.
    QTest::newRow("blue 128") << 2 << 128
                              << "<font face=\"Lucida Console\" size=\"9\" color=\"#256CBC\"> Blue:  "
                                 "<b>128</b>   50.2%   0x80</font>";
    // The value is padded with a space but the hex number with a zero: 10 gives " 10" and "0x0A".
    QTest::newRow("red 10")
        << 0 << 10
        << "<font face=\"Lucida Console\" size=\"9\" color=\"#FF5B5B\">  Red:  <b> 10</b>    "
           "3.9%   0x0A</font>";
}

void tst_ColorHints::diagramHintLines()
{
    QFETCH(int, channel);
    QFETCH(int, value);
    QFETCH(QString, line);
    QCOMPARE(RgbDiagramHintLine(channel, value, QLocale::c()), line);
}

void tst_ColorHints::diagramHintJoinsThreeLines()
{
    const QLocale c = QLocale::c();
    const QString hint = RgbDiagramHint(RgbToColor(255, 128, 0), c);
    // Channels 0, 1 and 2 are red, green and blue. The line ends stand between the lines only, so
    // the hint has no empty last line.
    QCOMPARE(hint, RgbDiagramHintLine(0, 255, c) + QStringLiteral("\r\n") + RgbDiagramHintLine(1, 128, c) +
                       QStringLiteral("\r\n") + RgbDiagramHintLine(2, 0, c));
    QVERIFY(!hint.endsWith(QStringLiteral("\r\n")));
}

void tst_ColorHints::diagramPercentUsesLocaleSeparator()
{
    // A German locale turns 50.2 into "50,2"; the padding and the hex value stay as they are.
    const QString line = RgbDiagramHintLine(0, 128, QLocale(QLocale::German, QLocale::Germany));
    QVERIFY2(line.contains(QStringLiteral("  50,2%   0x80")), qPrintable(line));
}

void tst_ColorHints::channelPercentIsSinglePrecision()
{
    // Covers every possible channel value. The expected number is computed in double and narrowed
    // to float once, at the end.
    for (int v = 0; v <= 255; ++v)
        QCOMPARE(ChannelPercent(v), static_cast<float>(v * 100.0 / 255));
    QCOMPARE(ChannelPercent(255), 100.0f);
}

void tst_ColorHints::fixedHints()
{
    // The ranges use an en dash and a degree sign, written as escapes so that they don't depend on
    // the source file's encoding.
    QCOMPARE(HslEditHint(), QStringLiteral("H, S, L\r\n0\u2013360\u00B0, 0\u2013100%, 0\u2013100%"));
    QCOMPARE(MoreConvertersHint(), QStringLiteral("More"));
    QCOMPARE(LessConvertersHint(), QStringLiteral("Less"));
}

QTEST_MAIN(tst_ColorHints)
#include "tst_ColorHints.moc"
