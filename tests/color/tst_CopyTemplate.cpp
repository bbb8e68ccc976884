/*
 * Checks the small template language that turns a colour into text: parsing, formatting, and the
 * position and reason reported for a faulty template. A template must go through TryParse before
 * Format gives any text; a failed parse fills the error and leaves the target as it was. Positions
 * in TTemplateError count from 0, while TemplateErrorMessage shows them from 1. The tables fix
 * both the syntax and the exact wording of the messages, so rewording a reason means changing its
 * row too.
 */
#include "color/CopyTemplate.h"

#include <QTest>

class TCopyTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void Formats_data();
    void Formats();
    void ReportsFaults_data();
    void ReportsFaults();
    void AFailedParseKeepsTheTemplate();
    void EveryListedPlaceholderParses();
};

namespace {

// The shifted values are passed on unmasked, so this relies on RgbToColor keeping the low byte of
// each: 0xFF6600 >> 8 is 0xFF66, of which 0x66 is green.
constexpr TColor Hex(unsigned RRGGBB)
{
    return RgbToColor(static_cast<int>(RRGGBB >> 16), static_cast<int>(RRGGBB >> 8),
                      static_cast<int>(RRGGBB));
}

} // namespace

void TCopyTemplateTest::Formats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("out");
    const TColor orange = Hex(0xFF6600);
    // The examples.
    QTest::newRow("channels") << "{r}, {g}, {b}" << orange << "255, 102, 0";
    QTest::newRow("rgba") << "rgba({r}, {g}, {b}, 1)" << orange << "rgba(255, 102, 0, 1)";
    QTest::newRow("fixed 3") << "Color({rf:.3f}, {gf:.3f}, {bf:.3f})" << orange
                             << "Color(1.000, 0.400, 0.000)";
    QTest::newRow("0x HEX") << "0x{HEX}" << orange << "0xFF6600";
    // Without a format a real is written as short as it can be: 1 and 0.4 instead of 1.000 and
    // 0.400.
    QTest::newRow("vec3, plain reals") << "vec3({rf}, {gf}, {bf})" << orange << "vec3(1, 0.4, 0)";
    // The % type multiplies by 100 and adds the sign, so a lightness of about 0.628 becomes 62.8%.
    QTest::newRow("oklch") << "{oklch.l:.1%} {oklch.c:.3f} {oklch.h:.1f}" << Hex(0xFF0000)
                           << "62.8% 0.258 29.2";
    // Placeholder forms: lower-case hex, escaped braces, padding, channels in hex.
    QTest::newRow("lower hex") << "#{hex}" << Hex(0xABCDEF) << "#abcdef";
    // Braces are read from the left: "{{" is a literal brace, "{r}" the placeholder, and "}}" the
    // closing literal.
    QTest::newRow("braces") << "{{{r}}}" << orange << "{255}";
    // A leading 0 in the width pads with zeros; the width alone, as in the next row, pads with
    // blanks on the left.
    QTest::newRow("zero padded") << "{b:03}" << Hex(0x00000A) << "010";
    QTest::newRow("blank padded") << "[{g:5}]" << orange << "[  102]";
    QTest::newRow("hex of a channel") << "{r:x}{g:02X}" << Hex(0xFF0A00) << "ff0A";
    // The d type also takes reals and rounds them, here from about 54.29. A precision with no
    // type, as in the next row, acts as fixed decimals.
    QTest::newRow("rounded") << "{lab.l:d}" << Hex(0xFF0000) << "54";
    QTest::newRow("precision without type") << "{lab.l:.1}" << Hex(0xFF0000) << "54.3";
    QTest::newRow("percent default 0") << "{hsl.s:%} {hsl.l:%}" << orange << "100% 50%";
    QTest::newRow("hsl hue") << "{hsl.h}" << orange << "24";
    QTest::newRow("hsv") << "{hsv.h} {hsv.s:.0%} {hsv.v:.0%}" << Hex(0x808080) << "0 0% 50%";
    QTest::newRow("hwb") << "{hwb.h} {hwb.w:.0%} {hwb.b:.0%}" << orange << "24 0% 0%";
    QTest::newRow("cmyk") << "{cmyk.c:.0%} {cmyk.m:.0%} {cmyk.y:.0%} {cmyk.k:.0%}" << orange
                          << "0% 60% 100% 0%";
    QTest::newRow("lab") << "{lab.l:.3f} {lab.a:.3f} {lab.b:.3f}" << Hex(0xFF0000) << "54.291 80.805 69.891";
    QTest::newRow("lch") << "{lch.c:.2f} {lch.h:.3f}" << Hex(0xFF0000) << "106.84 40.858";
    // "xyz" and "xyz-d65" name the same space, so mixing them gives one consistent triple. The D50
    // row has a different x for the same red.
    QTest::newRow("xyz") << "{xyz.x:.5f} {xyz-d65.y:.5f} {xyz.z:.5f}" << Hex(0xFF0000)
                         << "0.41239 0.21264 0.01933";
    QTest::newRow("xyz-d50") << "{xyz-d50.x:.5f}" << Hex(0xFF0000) << "0.43607";
    // "p3" is a short name for "display-p3".
    QTest::newRow("p3") << "{p3.r:.5f} {display-p3.g:.5f}" << Hex(0xFF0000) << "0.91749 0.20029";
    QTest::newRow("linear") << "{srgb-linear.r} {srgb-linear.g:.4f}" << Hex(0xFF8080) << "1 0.2159";
    QTest::newRow("oklab") << "{oklab.l:.4f} {oklab.a:.4f}" << Hex(0xFF0000) << "0.6280 0.2249";
    // A grey has no hue, and what the arithmetic leaves over is noise. The hue must print as 0,
    // and a tiny negative value must not show as -0.000.
    QTest::newRow("grey hue is 0, no minus zero")
        << "{oklch.h} {oklab.a:.3f} {lch.h:.1f}" << Hex(0x808080) << "0 0.000 0.0";
    // The colour is one step off CSS tomato, #FF6347, in green and in blue, so this row expects
    // the nearest name rather than an exact match.
    QTest::newRow("name") << "{name}" << Hex(0xFF6448) << "tomato";
    QTest::newRow("literal only") << "copied" << orange << "copied";
    QTest::newRow("non-ASCII literal")
        << QString::fromUtf16(u"\u00AB{HEX}\u00BB") << orange << QString::fromUtf16(u"\u00ABFF6600\u00BB");
}

void TCopyTemplateTest::Formats()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    QFETCH(QString, out);
    TCopyTemplate t;
    TTemplateError error;
    QVERIFY2(TCopyTemplate::TryParse(text, t, error), qPrintable(TemplateErrorMessage(error)));
    QCOMPARE(t.Format(color), out);
    // The template gives back its source as typed, escapes included, so it can be shown or stored
    // again.
    QCOMPARE(t.Text(), text);
}

void TCopyTemplateTest::ReportsFaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "" << 0 << "the template is empty";
    // The fault is reported where parsing cannot go on, at the comma, not at the brace that was
    // left open. With nothing after the name, as in the next row, the opening brace is named
    // instead.
    QTest::newRow("unclosed") << "rgb({r, {g})" << 6 << "unexpected \",\" in a placeholder";
    QTest::newRow("unclosed at the end") << "x {r" << 2 << "\"{\" is not closed";
    QTest::newRow("single closing brace") << "r}" << 1 << "a single \"}\" (write \"}}\" for a brace)";
    QTest::newRow("empty placeholder") << "a{}" << 2 << "empty placeholder";
    QTest::newRow("unknown") << "{r} {foo}" << 5 << "unknown placeholder \"foo\"";
    QTest::newRow("placeholders are case-sensitive") << "{R}" << 1 << "unknown placeholder \"R\"";
    QTest::newRow("unknown type") << "{r:q}" << 3 << "unknown format type \"q\" (f, %, d, x or X)";
    // The position is that of the colon, index 4, since the format as a whole is refused, whatever
    // it contains.
    QTest::newRow("text takes no format") << "{HEX:.2f}" << 4 << "\"HEX\" takes no format";
    QTest::newRow("hex of a real") << "{rf:x}" << 4 << "\"x\" is for the integers r, g and b";
    QTest::newRow("precision without digits") << "{r:.}" << 3 << "a precision needs digits after \".\"";
    QTest::newRow("precision on an integer type") << "{r:.2d}" << 5 << "\"d\" takes no precision";
    QTest::newRow("width too large") << "{r:999}" << 3 << "width above 64";
    // The position points at the first digit of the number, index 5, and not at the point before
    // it.
    QTest::newRow("precision too large") << "{rf:.99f}" << 5 << "precision above 15";
    QTest::newRow("format unclosed") << "{r:.2f" << 0 << "\"{\" is not closed";
    QTest::newRow("blank in a placeholder") << "{r g}" << 2 << "unexpected \" \" in a placeholder";
    QTest::newRow("two types") << "{rf:fx}" << 5 << "unexpected \"x\" in a placeholder";
    // "{{" is taken as an escaped brace, so "r" is literal text and the closing brace stands
    // alone.
    QTest::newRow("nested") << "{{r}" << 3 << "a single \"}\" (write \"}}\" for a brace)";
    // The position is the first character past the limit: indexes 0 to 4095 are allowed.
    QTest::newRow("too long") << QString(5000, u'a') << 4096 << "the template is longer than 4096 characters";
}

void TCopyTemplateTest::ReportsFaults()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, reason);
    TCopyTemplate t;
    TTemplateError error;
    QVERIFY(!TCopyTemplate::TryParse(text, t, error));
    QCOMPARE(error.Reason, reason);
    // The table stores int, and QCOMPARE wants both sides to have the same type, hence the
    // conversion.
    QCOMPARE(error.Position, qsizetype(position));
    QCOMPARE(TemplateErrorMessage(error), QString("Position %1: %2").arg(position + 1).arg(reason));
}

void TCopyTemplateTest::AFailedParseKeepsTheTemplate()
{
    TCopyTemplate t;
    TTemplateError error;
    QVERIFY(TCopyTemplate::TryParse(u"#{HEX}", t, error));
    // The first placeholder is valid and the fault comes later, so a parser that filled the target
    // as it went would already have overwritten "#{HEX}".
    QVERIFY(!TCopyTemplate::TryParse(u"{HEX} {oops", t, error));
    QCOMPARE(t.Text(), QString("#{HEX}"));
    QCOMPARE(t.Format(Hex(0x123456)), QString("#123456"));
    // A template never parsed formats nothing.
    QCOMPARE(TCopyTemplate().Format(Hex(0x123456)), QString());
}

void TCopyTemplateTest::EveryListedPlaceholderParses()
{
    QStringList names = CopyTemplatePlaceholders();
    QVERIFY(names.contains("oklch.l"));
    QVERIFY(names.contains("srgb-linear.b"));
    // removeDuplicates returns how many entries it dropped, so 0 means the list names each
    // placeholder once.
    QCOMPARE(names.removeDuplicates(), qsizetype(0));
    for (const QString &name : names) {
        TCopyTemplate t;
        TTemplateError error;
        // Parsing the listed names ties the list to the parser: a name offered to users but
        // unknown to TryParse fails here, with the name as the message.
        QVERIFY2(TCopyTemplate::TryParse("{" + name + "}", t, error), qPrintable(name));
        QVERIFY(!t.Format(Hex(0xFF6600)).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TCopyTemplateTest)
#include "tst_CopyTemplate.moc"
