/*
 * Checks the table of copy formats and the text each format makes from a colour. Lookup goes from
 * key to table row to format, and the format then drives FormatCopyText. One test holds the
 * notation formats to the output of FormatNotation, and another parses the CSS forms back with
 * TryCssStrToColor, so a change in any of these can fail here. An unknown key is not an error for
 * CopyFormatFromKey, which answers with Html.
 */
#include "color/CopyFormats.h"
#include "color/CssColor.h"

#include <QSet>
#include <QTest>

namespace {

constexpr TColor Orange = RgbToColor(255, 102, 0);

} // namespace

class tst_CopyFormats : public QObject {
    Q_OBJECT

private slots:
    void FormatsOrange_data();
    void FormatsOrange();
    void KeysAndMenuTexts();
    void UnknownKeyIsHtml_data();
    void UnknownKeyIsHtml();
    void NotationFormatsMatchTheWindow();
    void CssFormsReadBackAsTheSameColor_data();
    void CssFormsReadBackAsTheSameColor();
    void HighBitsAreIgnored();
};

void tst_CopyFormats::FormatsOrange_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Channels are padded to three digits, so 0 is written "000"; the CSS forms leave it as "0".
    QTest::newRow("rgb") << "rgb"
                         << "255,102,000";
    // Channels are percentages of 255 here: 102/255 = 0.4, written "040".
    QTest::newRow("rgb-percent") << "rgb-percent"
                                 << "100,040,000";
    QTest::newRow("bgr") << "bgr"
                         << "000,102,255";
    QTest::newRow("html") << "html"
                          << "#FF6600";
    QTest::newRow("pascal-hex") << "pascal-hex"
                                << "$000066FF";
    // Red sits in the low byte, so the integer is 102 x 256 + 255 = 26367, the decimal form of the
    // 0x66FF in the two hexadecimal rows.
    QTest::newRow("pascal-int") << "pascal-int"
                                << "26367";
    QTest::newRow("cpp-hex") << "cpp-hex"
                             << "0x000066FF";
    QTest::newRow("cmyk") << "cmyk"
                          << "0,60,100,0";
    QTest::newRow("hsl") << "hsl"
                         << "24,100%,50%";
    QTest::newRow("css-hex") << "css-hex"
                             << "#ff6600";
    QTest::newRow("css-hex-upper") << "css-hex-upper"
                                   << "#FF6600";
    QTest::newRow("css-rgb") << "css-rgb"
                             << "rgb(255 102 0)";
    QTest::newRow("css-rgb-comma") << "css-rgb-comma"
                                   << "rgb(255, 102, 0)";
    QTest::newRow("css-hsl") << "css-hsl"
                             << "hsl(24deg 100% 50%)";
    QTest::newRow("css-hsl-comma") << "css-hsl-comma"
                                   << "hsl(24, 100%, 50%)";
}

void tst_CopyFormats::FormatsOrange()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    const TCopyFormatInfo *info = FindCopyFormatByKey(key);
    // A failed QVERIFY leaves the slot, so the pointer is not used below when the key was not
    // found.
    QVERIFY(info);
    QCOMPARE(info->Key, key);
    QCOMPARE(FormatCopyText(info->Format, Orange), text);
}

void tst_CopyFormats::KeysAndMenuTexts()
{
    QSet<QString> keys;
    QSet<QChar> mnemonics;
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        keys.insert(info.Key.toString());
        // Comparing addresses shows that the lookup returns this very row. Two rows with the same
        // format would fail here, since one format cannot lead to both.
        QCOMPARE(&CopyFormatInfo(info.Format), &info);
        // One '&' marks the mnemonic; no two entries share it.
        const qsizetype amp = info.MenuText.indexOf(u'&');
        // The mark needs a character after it, which also keeps the at() below within range.
        QVERIFY2(amp >= 0 && amp + 1 < info.MenuText.size(), qPrintable(info.MenuText.toString()));
        QCOMPARE(info.MenuText.count(u'&'), 1);
        // Lower case makes "A" and "a" count as the same mnemonic, as they are the same key for
        // the user.
        const QChar mnemonic = info.MenuText.at(amp + 1).toLower();
        QVERIFY2(!mnemonics.contains(mnemonic), qPrintable(info.MenuText.toString()));
        mnemonics.insert(mnemonic);
    }
    // A set drops duplicates, so equal sizes prove that no key occurs twice. Keys must be unique
    // for a lookup by key to reach each row.
    QCOMPARE(keys.size(), qsizetype(CopyFormatTable.size()));
}

void tst_CopyFormats::UnknownKeyIsHtml_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << "";
    QTest::newRow("upper case") << "CSS-HEX";
    // Keys are compared exactly: neither case nor surrounding blanks are forgiven.
    QTest::newRow("trailing blank") << "css-rgb ";
    QTest::newRow("made up") << "css-lab";
}

void tst_CopyFormats::UnknownKeyIsHtml()
{
    QFETCH(QString, key);
    // The two lookups treat a miss differently: this one returns null, and CopyFormatFromKey turns
    // the same miss into Html.
    QVERIFY(!FindCopyFormatByKey(key));
    QCOMPARE(CopyFormatFromKey(key), TCopyFormat::Html);
    QCOMPARE(FormatCopyText(CopyFormatFromKey(key), Orange), QStringLiteral("#FF6600"));
}

void tst_CopyFormats::NotationFormatsMatchTheWindow()
{
    // The nine copy formats are the notations' own texts, under the same names.
    for (const TNotationInfo &notation : NotationTable) {
        const TCopyFormat format = CopyFormatOfNotation(notation.Notation);
        QCOMPARE(CopyFormatInfo(format).Key, notation.Name);
        // The small channels of 1,2,3 exercise padding, and black and white are the ends, where
        // hue and saturation have no natural value.
        for (const TColor color : {Orange, RgbToColor(1, 2, 3), clBlack, clWhite})
            QCOMPARE(FormatCopyText(format, color), FormatNotation(notation.Notation, color));
    }
}

void tst_CopyFormats::CssFormsReadBackAsTheSameColor_data()
{
    QTest::addColumn<TCopyFormat>("format");
    QTest::newRow("css-hex") << TCopyFormat::CssHex;
    QTest::newRow("css-hex-upper") << TCopyFormat::CssHexUpper;
    QTest::newRow("css-rgb") << TCopyFormat::CssRgb;
    QTest::newRow("css-rgb-comma") << TCopyFormat::CssRgbComma;
    QTest::newRow("css-hsl") << TCopyFormat::CssHsl;
    QTest::newRow("css-hsl-comma") << TCopyFormat::CssHslComma;
}

void tst_CopyFormats::CssFormsReadBackAsTheSameColor()
{
    // Whole-number HSL cannot name every colour, so the hsl() forms must add decimals where
    // needed; a lattice through the cube with both ends of every channel.
    QFETCH(TCopyFormat, format);
    // Failures are counted instead of checked one by one, as the loops visit tens of thousands of
    // colours and one example is enough to start from.
    int failures = 0;
    QString firstFailure;
    for (int r = 0; r <= 255; r += (r == 254 ? 1 : 7)) {
        for (int g = 0; g <= 255; g += (g == 254 ? 1 : 11)) {
            for (int b = 0; b <= 255; b += (b == 254 ? 1 : 3)) {
                const TColor color = RgbToColor(r, g, b);
                const QString text = FormatCopyText(format, color);
                // Starting from clNone keeps a colour parsed in an earlier round from passing for
                // this one.
                TColor back = clNone;
                if (!TryCssStrToColor(text, back) || back != color) {
                    // The count is tested before it is raised, so the message keeps the first
                    // failing colour and the text made from it.
                    if (failures++ == 0)
                        firstFailure = QStringLiteral("%1,%2,%3 -> %4").arg(r).arg(g).arg(b).arg(text);
                }
            }
        }
    }
    QVERIFY2(failures == 0, qPrintable(firstFailure));
}

void tst_CopyFormats::HighBitsAreIgnored()
{
    // 0x7F fills the high byte but leaves the sign bit clear, so the value stays positive. The
    // formats must work from the low three bytes alone.
    const TColor withHighBits = static_cast<TColor>(0x7F000000) | Orange;
    QCOMPARE(FormatCopyText(TCopyFormat::CssHex, withHighBits), QStringLiteral("#ff6600"));
    QCOMPARE(FormatCopyText(TCopyFormat::CssRgb, withHighBits), QStringLiteral("rgb(255 102 0)"));
    QCOMPARE(FormatCopyText(TCopyFormat::CssHsl, withHighBits), QStringLiteral("hsl(24deg 100% 50%)"));
}

QTEST_APPLESS_MAIN(tst_CopyFormats)
#include "tst_CopyFormats.moc"
