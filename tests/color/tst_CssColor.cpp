/*
 * Runs tables of texts through the CSS colour parser and through the combined parser, in which the
 * general detection takes precedence over CSS. A slot ending in _data fills the rows; its partner
 * without the suffix fetches them by column name and runs once per row. Output variables mostly
 * start at one shared marker colour, so a check can tell a written result from one left alone.
 * Further tests hold the table of named colours against the parser and, where Qt Gui is available,
 * against QColor.
 */
#include "color/ColorNotations.h"
#include "color/CssColor.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#ifdef HUESET_TEST_WITH_QCOLOR
#include <QColor>
#endif

namespace {

// Three different channels, so swapping red and blue would show. Red sits in the low byte: 102 *
// 256 + 255 = 26367, the number in the "Pascal INT" row.
constexpr TColor Orange = RgbToColor(255, 102, 0);
// The high byte is 0x12, while Parses demands a zero high byte of a CSS result, so a colour
// accepted there can't be mistaken for this marker.
constexpr TColor Untouched = 0x12345678;

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a _data slot before
// its partner, not as a test of its own. A new test has to be declared here to run.
class tst_CssColor : public QObject {
    Q_OBJECT

private slots:
    void Parses_data();
    void Parses();
    void Rejects_data();
    void Rejects();
    void BadInputFailsQuickly_data();
    void BadInputFailsQuickly();
    void NamedTable();
    void NamedTableAgreesWithQColor();
    void DetectionKeepsItsMeaning_data();
    void DetectionKeepsItsMeaning();
};

// Alpha occurs in many rows, but the expected colour has no place for it: it must be well formed
// and is then dropped.
void tst_CssColor::Parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    // rgb() and rgba(), comma syntax
    QTest::newRow("rgb commas") << "rgb(255, 102, 0)" << Orange;
    QTest::newRow("rgb commas, no blanks") << "rgb(255,102,0)" << Orange;
    QTest::newRow("rgb blanks around commas") << "rgb( 255 , 102 , 0 )" << Orange;
    QTest::newRow("rgba with alpha") << "rgba(255, 102, 0, 0.5)" << Orange;
    QTest::newRow("rgb with alpha") << "rgb(255, 102, 0, 50%)" << Orange;
    QTest::newRow("rgba without alpha") << "rgba(255, 102, 0)" << Orange;
    // 40 % of 255 is exactly 102, so this row doesn't depend on rounding.
    QTest::newRow("percentages") << "rgb(100%, 40%, 0%)" << Orange;
    // 50 % of 255 is 127.5, which must go up to 128; cutting off the fraction would give 127.
    QTest::newRow("percentage half rounds up") << "rgb(50%, 50%, 50%)" << RgbToColor(128, 128, 128);
    // rgb(), space syntax
    QTest::newRow("rgb blanks") << "rgb(255 102 0)" << Orange;
    QTest::newRow("alpha after slash") << "rgb(255 102 0 / 50%)" << Orange;
    QTest::newRow("slash without blanks") << "rgb(255 102 0/.5)" << Orange;
    QTest::newRow("rgba alpha after slash") << "rgba(255 102 0 / 0.25)" << Orange;
    // Only the space syntax lets numbers and percentages stand side by side; Rejects_data holds
    // the comma form of this text.
    QTest::newRow("mixed numbers and percentages") << "rgb(100% 102 0%)" << Orange;
    QTest::newRow("none is zero") << "rgb(none 102 0)" << RgbToColor(0, 102, 0);
    QTest::newRow("none as alpha") << "rgb(255 102 0 / none)" << Orange;
    QTest::newRow("tabs and newlines inside") << "rgb(255\t102\n0)" << Orange;
    // numbers
    QTest::newRow("fractions round to nearest") << "rgb(127.5 127.4 0.5)" << RgbToColor(128, 127, 1);
    // 1e2 is 100 and 2.55E2 is 255, with either case of the letter; 0e5 stays 0 whatever its
    // exponent.
    QTest::newRow("exponents") << "rgb(1e2 2.55E2 0e5)" << RgbToColor(100, 255, 0);
    QTest::newRow("signed") << "rgb(+255 +102 -0)" << Orange;
    // 300 and 256 come down to 255 and -20 comes up to 0. Leaving the range is no error, unlike a
    // number too large for a double.
    QTest::newRow("numbers clamp") << "rgb(300, -20, 256)" << RgbToColor(255, 0, 255);
    QTest::newRow("percentages over 100 clamp") << "rgb(150% 0% -10%)" << RgbToColor(255, 0, 0);
    QTest::newRow("percentage over 100, comma syntax")
        << "rgb(100.5%, 40%, 1000%)" << RgbToColor(255, 102, 255);
    // hsl() and hsla()
    QTest::newRow("hsl commas") << "hsl(24, 100%, 50%)" << Orange;
    // At full saturation and half lightness, hue 24 leaves red at 255 and blue at 0, and green
    // becomes 24 / 60 of 255 = 102.
    QTest::newRow("hsla commas") << "hsla(24, 100%, 50%, 0.3)" << Orange;
    QTest::newRow("hsl blanks") << "hsl(24 100% 50%)" << Orange;
    QTest::newRow("hsl slash alpha") << "hsl(24 100% 50% / 30%)" << Orange;
    // Without a percent sign, 100 and 50 still count as percentages here. With commas the sign is
    // required, which Rejects_data checks.
    QTest::newRow("hsl numbers in space syntax") << "hsl(120 100 50)" << RgbToColor(0, 255, 0);
    QTest::newRow("deg") << "hsl(24deg 100% 50%)" << Orange;
    // Half a turn, 200 grad and pi radians are all 180 degrees, so three units must meet in the
    // same cyan. The radians are cut after eight decimals, an error the rounding to whole channels
    // absorbs.
    QTest::newRow("turn") << "hsl(0.5turn 100% 50%)" << RgbToColor(0, 255, 255);
    QTest::newRow("grad") << "hsl(200grad, 100%, 50%)" << RgbToColor(0, 255, 255);
    QTest::newRow("rad") << "hsl(3.14159265rad 100% 50%)" << RgbToColor(0, 255, 255);
    QTest::newRow("unit in upper case") << "hsl(24DEG 100% 50%)" << Orange;
    // 384 - 360 = 24, and in the next row -336 + 360 = 24: the hue wraps instead of clamping, also
    // below zero.
    QTest::newRow("hue wraps") << "hsl(384, 100%, 50%)" << Orange;
    QTest::newRow("negative hue wraps") << "hsl(-336, 100%, 50%)" << Orange;
    QTest::newRow("whole turns") << "hsl(720deg 100% 50%)" << RgbToColor(255, 0, 0);
    QTest::newRow("blue") << "hsl(240, 100%, 50%)" << RgbToColor(0, 0, 255);
    // The channels come to 17.85, 51 and 84.15. Cutting off fractions would turn the 18 into 17,
    // so this row catches a conversion that doesn't round.
    QTest::newRow("rounded to nearest") << "hsl(210, 65%, 20%)" << RgbToColor(18, 51, 84);
    QTest::newRow("saturation and lightness clamp") << "hsl(0, 150%, 120%)" << clWhite;
    // Saturation clamps to 0, which leaves the lightness alone to decide: 50 % of 255 is 127.5,
    // rounded to 128.
    QTest::newRow("negative saturation is grey") << "hsl(0 -50% 50%)" << RgbToColor(128, 128, 128);
    QTest::newRow("hsl none") << "hsl(none 0% 100%)" << clWhite;
    // hex
    QTest::newRow("#rgb") << "#f60" << Orange;
    // Short forms double their digits, F60 to FF6600; the fourth digit is alpha and has no effect
    // on the colour.
    QTest::newRow("#rgba") << "#F60C" << Orange;
    QTest::newRow("#rrggbb") << "#ff6600" << Orange;
    // Alpha 00 means fully transparent, yet the colour channels are still returned as they stand.
    QTest::newRow("#rrggbbaa") << "#FF660000" << Orange;
    QTest::newRow("#RRGGBB mixed case") << "#Ff66aA" << RgbToColor(255, 102, 170);
    // names
    QTest::newRow("rebeccapurple") << "rebeccapurple" << RgbToColor(0x66, 0x33, 0x99);
    QTest::newRow("name in mixed case") << "RebeccaPurple" << RgbToColor(0x66, 0x33, 0x99);
    QTest::newRow("css orange is not the preset") << "orange" << RgbToColor(255, 165, 0);
    QTest::newRow("grey spelling") << "grey" << RgbToColor(128, 128, 128);
    // With 20 letters this is the upper limit of a length check; the same name with an x added
    // must fail in Rejects_data.
    QTest::newRow("longest name") << "lightgoldenrodyellow" << RgbToColor(0xFA, 0xFA, 0xD2);
    // The first and last names of the alphabet guard both ends of a lookup, where an error by one
    // would show.
    QTest::newRow("first name") << "aliceblue" << RgbToColor(0xF0, 0xF8, 0xFF);
    QTest::newRow("last name") << "YELLOWGREEN" << RgbToColor(0x9A, 0xCD, 0x32);
    // case and trimming
    QTest::newRow("function in upper case") << "RGB(255, 102, 0)" << Orange;
    QTest::newRow("HSLA in upper case") << "HSLA(24, 100%, 50%, 1)" << Orange;
    QTest::newRow("trimmed") << " \t rgb(255,102,0) \r\n" << Orange;
    QTest::newRow("trimmed name") << "  red " << RgbToColor(255, 0, 0);
}

void tst_CssColor::Parses()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    TColor result = Untouched;
    QVERIFY(TryCssStrToColor(text, result));
    QCOMPARE(GetRgbChannels(result), GetRgbChannels(color));
    // A CSS colour is plain RGB. High bytes do occur in TColor, as in the $FF0066FF row further
    // down, so comparing the channels alone would miss a stray one.
    QCOMPARE(result & ~0xFFFFFF, 0);
    // Whatever CSS reads, the combined parser reads the same.
    TColor combined = Untouched;
    QVERIFY(TryStrToColorOrCss(text, combined));
    // This would fail if the detection accepted a CSS text in another sense, since its reading
    // comes first.
    QCOMPARE(combined, result);
}

void tst_CssColor::Rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("missing )") << "rgb(255, 102, 0";
    QTest::newRow("missing ) in space syntax") << "hsl(24 100% 50% / 0.5";
    QTest::newRow("two )") << "rgb(255, 102, 0))";
    QTest::newRow("text after )") << "rgb(255, 102, 0);";
    QTest::newRow("missing (") << "rgb 255, 102, 0)";
    // In CSS the parenthesis must follow the function name directly; a blank between them makes it
    // a different construct.
    QTest::newRow("blank before (") << "rgb (255, 102, 0)";
    QTest::newRow("unknown function") << "rgbx(255, 102, 0)";
    QTest::newRow("no name") << "(255, 102, 0)";
    QTest::newRow("empty arguments") << "rgb()";
    QTest::newRow("two channels") << "rgb(255, 102)";
    QTest::newRow("five values") << "rgb(255, 102, 0, 0.5, 1)";
    QTest::newRow("four values without slash") << "rgb(255 102 0 1)";
    QTest::newRow("commas and blanks mixed") << "rgb(255 102, 0)";
    QTest::newRow("slash in comma syntax") << "rgb(255, 102, 0 / 0.5)";
    QTest::newRow("slash at the wrong place") << "rgb(255 102 / 0 0.5)";
    QTest::newRow("empty alpha") << "rgb(255 102 0 /)";
    QTest::newRow("two slashes") << "rgb(255 102 0 // 1)";
    QTest::newRow("trailing comma") << "rgb(255, 102, 0,)";
    QTest::newRow("double comma") << "rgb(255,, 102, 0)";
    QTest::newRow("numbers and percentages in comma syntax") << "rgb(100%, 102, 0)";
    QTest::newRow("none in comma syntax") << "rgb(none, 102, 0)";
    QTest::newRow("unit on a channel") << "rgb(255px 102 0)";
    QTest::newRow("unit on alpha") << "rgb(255 102 0 / 1deg)";
    QTest::newRow("unknown keyword") << "rgb(red 102 0)";
    QTest::newRow("bare sign") << "rgb(+ 102 0)";
    QTest::newRow("two signs") << "rgb(+-5 102 0)";
    QTest::newRow("bare point") << "rgb(. 102 0)";
    // CSS reads 1e as the number 1 with the unit e, and a colour channel takes no unit.
    QTest::newRow("e without digits is a unit") << "rgb(1e 102 0)";
    QTest::newRow("hex number") << "rgb(0x10 102 0)";
    // The percent sign ends a value, so 0%0 would be two values without a separator, four in all.
    QTest::newRow("values run together") << "rgb(255 102 0%0)";
    QTest::newRow("comma as decimal separator") << "rgb(25,5 102 0)";
    // This overflows to infinity and is refused, not clamped to 255 like the 300 in Parses_data.
    QTest::newRow("number beyond double range") << "rgb(1e999, 0, 0)";
    QTest::newRow("hue as percentage") << "hsl(24%, 100%, 50%)";
    QTest::newRow("hsl numbers in comma syntax") << "hsl(24, 100, 50)";
    QTest::newRow("unknown angle unit") << "hsl(24foo 100% 50%)";
    QTest::newRow("saturation with unit") << "hsl(24 100deg 50%)";
    QTest::newRow("#") << "#";
    QTest::newRow("#rr") << "#ff";
    // Hex colours have 3, 4, 6 or 8 digits, so the lengths next to these must fail.
    QTest::newRow("five digits") << "#ff660";
    QTest::newRow("seven digits") << "#ff6600c";
    QTest::newRow("nine digits") << "#ff6600cc0";
    QTest::newRow("not hex") << "#gg6600";
    QTest::newRow("blank in hex") << "#ff 6600";
    QTest::newRow("hex without #") << "ff6600";
    QTest::newRow("transparent is no colour here") << "transparent";
    QTest::newRow("currentcolor") << "currentcolor";
    QTest::newRow("name with blank") << "rebecca purple";
    QTest::newRow("name with semicolon") << "red;";
    QTest::newRow("name beyond the longest") << "lightgoldenrodyellowx";
    QTest::newRow("accented letter") << QString::fromUtf16(u"r\u00E9d");
    // Unicode lower-cases U+212A to a plain k, so folding the whole text with QString::toLower
    // would turn this into khaki. Only ASCII letters may be folded.
    QTest::newRow("Kelvin sign is not k") << QString::fromUtf16(u"\u212Ahaki");
    QTest::newRow("full-width letters") << QString::fromUtf16(u"\uFF52\uFF45\uFF44");
    QTest::newRow("NUL inside") << QString::fromUtf16(u"rgb(255\u0000,102,0)");
    QTest::newRow("control character inside") << QString::fromUtf16(u"re\u0007d");
    // QChar::isSpace accepts U+00A0, but CSS doesn't count it as white space.
    QTest::newRow("non-breaking space inside") << QString::fromUtf16(u"rgb(255\u00A0102 0)");
}

// A failed parse must leave the caller's variable as it was, so callers can keep a default in it.
void tst_CssColor::Rejects()
{
    QFETCH(QString, text);
    TColor color = Untouched;
    QVERIFY(!TryCssStrToColor(text, color));
    QCOMPARE(color, Untouched);
}

void tst_CssColor::BadInputFailsQuickly_data()
{
    QTest::addColumn<QString>("text");
    // Work that grows with the square of this length would take about 10^10 steps and overrun the
    // limit of one second.
    const qsizetype n = 100000;
    QTest::newRow("letters") << QString(n, u'a');
    QTest::newRow("hex digits") << u'#' + QString(n, u'f');
    QTest::newRow("huge number") << "rgb(" + QString(n, u'9') + " 0 0)";
    // Half as many repeats, as the repeated piece has two characters.
    QTest::newRow("many values") << "rgb(" + QString("1 ").repeated(n / 2) + ")";
    QTest::newRow("many commas") << "rgb(" + QString(n, u',') + ")";
    QTest::newRow("only (") << QString(n, u'(');
    QTest::newRow("open without close") << "hsl(" + QString(n, u' ');
    QString controls;
    // Cycles through the codes 1 to 31, leaving out 0.
    for (int i = 0; i < n; ++i)
        controls += QChar(char16_t(1 + i % 31));
    QTest::newRow("control characters") << controls;
    QString surrogates;
    // Even steps append a high surrogate and a low one that completes it, odd steps two low ones
    // without a partner, so the text as a whole is not valid UTF-16.
    for (int i = 0; i < 1000; ++i) {
        surrogates += QChar(char16_t(i % 2 ? 0xDC00 : 0xD800 + i % 7));
        surrogates += QChar(char16_t(0xDFFF));
    }
    QTest::newRow("invalid surrogates") << surrogates;
    QTest::newRow("lone high surrogate in a function")
        << QString::fromUtf16(u"rgb(255 102 0") + QChar(char16_t(0xD83D)) + QStringLiteral(")");
}

void tst_CssColor::BadInputFailsQuickly()
{
    QFETCH(QString, text);
    TColor color = Untouched;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!TryCssStrToColor(text, color));
    QVERIFY(!TryStrToColorOrCss(text, color));
    QCOMPARE(color, Untouched);
    // One limit covers both parsers together. It is read after they return, so it reports slowness
    // but can't interrupt a hang.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

void tst_CssColor::NamedTable()
{
    const auto names = CssNamedColors();
    // The 147 names of SVG plus rebeccapurple; transparent isn't counted, as the parser refuses
    // it.
    QCOMPARE(names.size(), std::size_t(148));
    QSet<QString> seen;
    for (const TCssNamedColor &named : names) {
        const QString name = QStringView(named.Name).toString();
        QCOMPARE(name, name.toLower());
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
        // Each name parses to its own colour, in any case.
        TColor color = Untouched;
        // The table is in lower case, so asking in upper case proves that the lookup folds the
        // case.
        QVERIFY(TryCssStrToColor(name.toUpper(), color));
        QCOMPARE(color, named.Color);
    }
    // The pairs of spellings share their colour.
    TColor gray = 0;
    // Different start values keep the comparison from passing on variables that weren't written.
    TColor grey = 1;
    QVERIFY(TryCssStrToColor(u"darkslategray", gray) && TryCssStrToColor(u"darkslategrey", grey));
    QCOMPARE(gray, grey);
}

// Checks both directions: our names and colours against QColor, then Qt's names against ours, so a
// missing entry shows as well as a wrong one.
void tst_CssColor::NamedTableAgreesWithQColor()
{
#ifdef HUESET_TEST_WITH_QCOLOR
    // Qt's own list of the named colours is a second source for the table.
    QSet<QString> ours;
    for (const TCssNamedColor &named : CssNamedColors()) {
        const QString name = QStringView(named.Name).toString();
        ours.insert(name);
        const QColor expected = QColor::fromString(name);
        // Qt's list is SVG's: it lacks the one name CSS added later.
        if (!expected.isValid() && name == u"rebeccapurple")
            continue;
        QVERIFY2(expected.isValid(), qPrintable(name));
        QCOMPARE(GetRgbChannels(named.Color), (TRgbChannels{static_cast<std::uint8_t>(expected.red()),
                                                            static_cast<std::uint8_t>(expected.green()),
                                                            static_cast<std::uint8_t>(expected.blue())}));
    }
    for (const QString &name : QColor::colorNames()) {
        if (name != u"transparent")
            QVERIFY2(ours.contains(name), qPrintable(name));
    }
#else
    QSKIP("built without Qt Gui");
#endif
}

void tst_CssColor::DetectionKeepsItsMeaning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TColor>("color");
    // Texts the detection accepts keep its reading.
    QTest::newRow("RGB") << "255 102 0" << true << Orange;
    QTest::newRow("HTML without #") << "abc" << true << RgbToColor(0xAA, 0xBB, 0xCC);
    QTest::newRow("HTML") << "#FF6600" << true << Orange;
    // The Pascal form is $BBGGRR with a byte in front, and the detection keeps that byte, unlike a
    // CSS reading.
    QTest::newRow("Pascal HEX keeps its high byte") << "$FF0066FF" << true << TColor(0xFF0066FF);
    QTest::newRow("Pascal INT") << "26367" << true << Orange;
    // Taken as blue, green, red this would be Orange; the expected colour pins the other reading.
    QTest::newRow("BGR is read as RGB") << "0,102,255" << true << RgbToColor(0, 102, 255);
    // Texts it rejects get the CSS reading.
    QTest::newRow("rgb()") << "rgb(255, 102, 0)" << true << Orange;
    QTest::newRow("hsl()") << "hsl(24, 100%, 50%)" << true << Orange;
    QTest::newRow("#rgba") << "#F60C" << true << Orange;
    QTest::newRow("#rrggbbaa") << "#FF6600CC" << true << Orange;
    QTest::newRow("name") << "Red" << true << RgbToColor(255, 0, 0);
    QTest::newRow("neither") << "xyz" << false << Untouched;
    // As ink percentages this would be an orange, but neither reading takes four bare numbers.
    QTest::newRow("CMYK") << "0,60,100,0" << false << Untouched;
}

void tst_CssColor::DetectionKeepsItsMeaning()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(TColor, color);
    TColor detected = Untouched;
    // The detection runs alone first, so its own answer, not just the expected column, is what the
    // combined parser must repeat.
    const bool detectedOk = TryStrToColor(text, detected);
    TColor result = Untouched;
    QCOMPARE(TryStrToColorOrCss(text, result), ok);
    // Also holds for the rejected rows, where the expected colour is the marker.
    QCOMPARE(result, color);
    if (detectedOk)
        QCOMPARE(result, detected);
}

QTEST_GUILESS_MAIN(tst_CssColor)
#include "tst_CssColor.moc"
