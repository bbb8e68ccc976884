/*
 * Checks that pasted text is recognised as a colour: fixed texts with their expected readings, the
 * texts of three notations, and the copy formats. The last two are round trips, in which a colour
 * is formatted, pasted back with TryPasteStrToColor() and compared. Output variables start as
 * Untouched, so a colour that was not written can be told from one that was read.
 */
#include "color/CopyFormats.h"
#include "color/Notations.h"
#include "color/PasteDetection.h"

#include <QTest>

namespace {

constexpr TColor Orange = RgbToColor(255, 102, 0);
// Has a non-zero top byte, unlike the colours expected in the rows, so it can mark a rejected text
// without clashing with a real result.
constexpr TColor Untouched = 0x12345678;

} // namespace

class tst_PasteDetection : public QObject {
    Q_OBJECT

private slots:
    void Reads_data();
    void Reads();
    void OwnNotationsReadAsTheirEdits_data();
    void OwnNotationsReadAsTheirEdits();
    void CopyFormatsRoundTrip_data();
    void CopyFormatsRoundTrip();
};

void tst_PasteDetection::Reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color"); // Untouched: the text is rejected
    // The detection and the CSS texts come first and keep their readings.
    QTest::newRow("RGB") << "255,102,0" << Orange;
    // This is how orange looks with blue first; pasted, it gives red 0, green 102, blue 255.
    QTest::newRow("BGR text stays RGB") << "000,102,255" << RgbToColor(0, 102, 255);
    QTest::newRow("HTML") << "#FF6600" << Orange;
    QTest::newRow("Pascal HEX") << "$000066FF" << Orange;
    // 26367 is 0x66FF: 102 * 256 + 255, with red in the low byte.
    QTest::newRow("Pascal INT") << "26367" << Orange;
    QTest::newRow("CSS name") << "rebeccapurple" << RgbToColor(0x66, 0x33, 0x99);
    QTest::newRow("CSS hsl()") << "hsl(24, 100%, 50%)" << Orange;
    // The window's own texts that those reject.
    QTest::newRow("C++ HEX") << "0x000066FF" << Orange;
    QTest::newRow("C++ HEX upper case, blanks") << "  0X000066ff " << Orange;
    QTest::newRow("HSL") << "24,100%,50%" << Orange;
    // 384 - 360 = 24, the hue of the row above.
    QTest::newRow("HSL hue wraps") << "384,100%,50%" << Orange;
    // Green is 255 * (1 - 0.60) = 102; red stays 255 and blue drops to 0.
    QTest::newRow("CMYK") << "0,60,100,0" << Orange;
    QTest::newRow("CMYK with decimals") << "0,60.0,100,0.0" << Orange;
    // Nothing reads these.
    QTest::newRow("empty") << "" << Untouched;
    QTest::newRow("blanks") << "   " << Untouched;
    QTest::newRow("C++ HEX, bad digits") << "0x00GG66FF" << Untouched;
    QTest::newRow("HSL, two fields") << "24,100%" << Untouched;
    QTest::newRow("CMYK over 100") << "0,60,101,0" << Untouched;
    QTest::newRow("five fields") << "0,60,100,0,0" << Untouched;
    QTest::newRow("words") << "orange juice" << Untouched;
    // A field of 100000 digits must be rejected like other unreadable text, not overflow into some
    // number.
    QTest::newRow("long") << QString(100000, u'7') + u'%' << Untouched;
}

void tst_PasteDetection::Reads()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    TColor read = Untouched;
    QCOMPARE(TryPasteStrToColor(text, read), color != Untouched);
    // For rejected texts this also checks that the output variable was left as it was.
    QCOMPARE(read, color);
}

void tst_PasteDetection::OwnNotationsReadAsTheirEdits_data()
{
    QTest::addColumn<TNotation>("notation");
    QTest::newRow("C++ HEX") << TNotation::CppHex;
    QTest::newRow("HSL") << TNotation::Hsl;
    QTest::newRow("CMYK") << TNotation::Cmyk;
}

void tst_PasteDetection::OwnNotationsReadAsTheirEdits()
{
    // What the edit shows for a colour, pasted, gives what its "OK" gives.
    QFETCH(TNotation, notation);
    // The steps 15, 17 and 51 all divide 255, so both ends of each channel are covered: 18 * 16 *
    // 6 = 1728 colours.
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 17) {
            for (int b = 0; b <= 255; b += 51) {
                const QString text = FormatNotation(notation, RgbToColor(r, g, b));
                TColor edit = Untouched;
                QVERIFY(TryParseNotationText(notation, NotationParserText(notation, text), edit));
                TColor pasted = Untouched;
                QVERIFY2(TryPasteStrToColor(text, pasted), qPrintable(text));
                // Compared with the edit's reading and not with r, g, b, because a text of rounded
                // HSL or CMYK numbers may name a slightly different colour.
                QVERIFY2(pasted == edit, qPrintable(text));
            }
        }
    }
}

void tst_PasteDetection::CopyFormatsRoundTrip_data()
{
    QTest::addColumn<TCopyFormat>("format");
    for (const TCopyFormatInfo &info : CopyFormatTable) {
        // BGR and RGB % texts look like RGB texts and the detection reads them so.
        if (info.Format != TCopyFormat::Bgr && info.Format != TCopyFormat::RgbPercent)
            QTest::newRow(info.Key.toLatin1().constData()) << info.Format;
    }
}

void tst_PasteDetection::CopyFormatsRoundTrip()
{
    QFETCH(TCopyFormat, format);
    // Colours whose whole-number HSL and CMYK name them exactly, and for the exact forms more.
    QList<TColor> colors = {Orange, clBlack, clWhite, RgbToColor(255, 0, 0), RgbToColor(0, 0, 255)};
    // Whole percents are too coarse for the extra colours: 1, 2, 3 has an HSL lightness of 2 /
    // 255, about 0.8 %, which rounds to 1 %.
    const bool exact = format != TCopyFormat::Hsl && format != TCopyFormat::Cmyk;
    if (exact)
        colors << RgbToColor(1, 2, 3) << RgbToColor(0x33, 0x66, 0xCC) << RgbToColor(254, 253, 252);
    for (const TColor color : colors) {
        const QString text = FormatCopyText(format, color);
        TColor pasted = Untouched;
        QVERIFY2(TryPasteStrToColor(text, pasted), qPrintable(text));
        QVERIFY2(pasted == color, qPrintable(text));
    }
}

// Creates no application object, so the code under test must not come to need one.
QTEST_APPLESS_MAIN(tst_PasteDetection)
#include "tst_PasteDetection.moc"
