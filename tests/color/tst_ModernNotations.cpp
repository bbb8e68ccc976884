/*
 * Checks the reading and writing of modern colour texts such as oklch(), lab(), hwb() and color()
 * against 8-bit colours. Table-driven tests take literal texts through the parsers and compare the
 * colour, or take a colour through the formatter and compare the text. Loops over large samples
 * then join both directions: format, parse back, expect the same colour. Out-of-gamut texts are
 * judged in OKLab, by how far the mapped colour lies from the hue that was asked for. The tests
 * share no state beyond the read-only notation table, so they can run alone or in any order.
 */
#include "color/CieLab.h"
#include "color/CssColor.h"
#include "color/DisplayP3.h"
#include "color/ModernFormatting_p.h"
#include "color/ModernNotations.h"
#include "color/Oklab.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot whose
// name ends in _data is not a test: it fills the table for the slot of the same name without the
// suffix, which then runs once for each row. Renaming one of a pair without the other cuts that
// link.
class TModernNotationsTest : public QObject {
    Q_OBJECT
private slots:
    void ParsesValidTexts_data();
    void ParsesValidTexts();
    void RelatedTextsGiveTheSameColour_data();
    void RelatedTextsGiveTheSameColour();
    void RefusesInvalidTexts_data();
    void RefusesInvalidTexts();
    void RefusesHugeAndNestedTextsQuickly();
    void FormatsByThePrecisionRules_data();
    void FormatsByThePrecisionRules();
    void EveryStratifiedColourRoundTrips();
    void OklchPathWritesWhatTheLevelSearchWrites();
    void FarColoursAreGamutMapped_data();
    void FarColoursAreGamutMapped();
    void LightnessAtTheEndsGivesWhiteOrBlack();
    void DisplayP3TextsTellTheirGamut();
    void RowParsersTakeBareComponents_data();
    void RowParsersTakeBareComponents();
    void TableAndLookupByName();
};

namespace {

// Takes the colour in web order, so the tests need not know how TColor lays out its channels. The
// shifted values are not masked: for 0xFF6600 the arguments are 0xFF, 0xFF66 and 0xFF6600, and
// RgbToColor has to keep the low byte of each.
constexpr TColor Hex(unsigned RRGGBB)
{
    return RgbToColor(static_cast<int>(RRGGBB >> 16), static_cast<int>(RRGGBB >> 8),
                      static_cast<int>(RRGGBB));
}

// Turns a colour back into web order, so that a failed comparison prints #FF6600 and not a bare
// integer.
QString HexText(TColor Color)
{
    const TRgbChannels c = GetRgbChannels(Color);
    return QString::asprintf("#%02X%02X%02X", c.R, c.G, c.B);
}

// Returns the parsed value even after a refusal. A caller that passes no Ok can notice a refusal
// only through the fields it checks, so tests that depend on acceptance pass the flag and verify
// it first.
TParsedColor Parse(const QString &Text, bool *Ok = nullptr)
{
    TParsedColor parsed;
    const bool ok = TryParseModernColor(Text, parsed);
    if (Ok)
        *Ok = ok;
    return parsed;
}

// The colour of a stratified sample: 100 000 colours spread over the whole cube, each
// stratum of 167 consecutive values contributing one at a varying offset.
TColor Stratified(int I)
{
    return static_cast<TColor>((I * 167 + (I * 31) % 167) % 0x1000000);
}

} // namespace

// The figures are rounded to a few digits, so a row passes only if the conversion error stays
// below half an 8-bit step in each channel. Rows listed here must also lie inside sRGB, because
// the test demands that OutsideSrgb is false.
void TModernNotationsTest::ParsesValidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    // Published figures of red, orange and #FF6600 in each space, as CSS writes them.
    QTest::newRow("oklch, the issue's red") << "oklch(62.8% 0.2577 29.23)" << Hex(0xFF0000);
    QTest::newRow("oklch numbers") << "oklch(0.628 0.2577 29.23)" << Hex(0xFF0000);
    // A percentage is scaled by the reference range of its component: 64.425% of 0.4 is 0.2577,
    // the chroma of the row above.
    QTest::newRow("oklch chroma percentage, 100% = 0.4") << "oklch(62.8% 64.425% 29.23)" << Hex(0xFF0000);
    QTest::newRow("hue in deg") << "oklch(62.8% 0.2577 29.23deg)" << Hex(0xFF0000);
    // A full turn is 400 grad, so 32.478 * 0.9 = 29.23 degrees. The next two rows give the same
    // angle: 0.51016 * 180 / pi and 0.081194 * 360.
    QTest::newRow("hue in grad") << "oklch(62.8% 0.2577 32.478grad)" << Hex(0xFF0000);
    QTest::newRow("hue in rad") << "oklch(62.8% 0.2577 0.51016rad)" << Hex(0xFF0000);
    QTest::newRow("hue in turn") << "oklch(62.8% 0.2577 0.081194turn)" << Hex(0xFF0000);
    // Hues are taken modulo a full turn in both directions: 389.23 - 360 and -330.77 + 360 both
    // give 29.23.
    QTest::newRow("hue wraps") << "oklch(62.8% 0.2577 389.23)" << Hex(0xFF0000);
    QTest::newRow("negative hue") << "oklch(62.8% 0.2577 -330.77)" << Hex(0xFF0000);
    QTest::newRow("any case") << "OkLcH(62.8% 0.2577 29.23DEG)" << Hex(0xFF0000);
    QTest::newRow("blanks as CSS") << " \t oklch(  62.8%\t0.2577\n29.23\r\f)  " << Hex(0xFF0000);
    // Alpha is checked for its syntax but does not change the colour, so the three alpha rows
    // expect the same red as the opaque text.
    QTest::newRow("alpha number") << "oklch(62.8% 0.2577 29.23 / 0.5)" << Hex(0xFF0000);
    QTest::newRow("alpha percentage, no blanks") << "oklch(62.8% 0.2577 29.23/50%)" << Hex(0xFF0000);
    QTest::newRow("alpha none") << "oklch(62.8% 0.2577 29.23 / none)" << Hex(0xFF0000);
    QTest::newRow("exponents") << "oklch(6.28e1% 2.577E-1 +29.23)" << Hex(0xFF0000);
    QTest::newRow("oklab") << "oklab(62.8% 0.2249 0.1258)" << Hex(0xFF0000);
    QTest::newRow("oklab percentages, 100% = 0.4") << "oklab(0.628 56.225% 31.45%)" << Hex(0xFF0000);
    QTest::newRow("lab") << "lab(54.291 80.805 69.891)" << Hex(0xFF0000);
    // Here the percentages refer to 125: 64.644% gives 80.805 and 55.9128% gives 69.891, the a and
    // b of the row above. Lightness has the range 100, so its percentage and its number read
    // alike.
    QTest::newRow("lab percentages, a/b 100% = 125") << "lab(54.291% 64.644% 55.9128%)" << Hex(0xFF0000);
    QTest::newRow("lab orange") << "lab(75.59 27.516 79.121)" << Hex(0xFFA500);
    QTest::newRow("lch") << "lch(54.291 106.84 40.858)" << Hex(0xFF0000);
    QTest::newRow("lch chroma percentage, 100% = 150") << "lch(54.291 71.2267% 40.858)" << Hex(0xFF0000);
    QTest::newRow("lch green") << "lch(46.278 67.984 134.38)" << Hex(0x008000);
    // Hue 24 lies 24 / 60 = 0.4 of the way from red to yellow, so green is 0.4 * 255 = 102, which
    // is 0x66.
    QTest::newRow("hwb") << "hwb(24 0% 0%)" << Hex(0xFF6600);
    QTest::newRow("hwb numbers") << "hwb(24 0 0)" << Hex(0xFF6600);
    QTest::newRow("hwb orange") << "hwb(38.824 0% 0%)" << Hex(0xFFA500);
    // Whiteness and blackness add up to 120%, so they are scaled to their ratio 60 / 120 = 0.5 and
    // the hue drops out. 0.5 * 255 = 127.5 rounds up to 128, hence 0x80 and not 0x7F.
    QTest::newRow("hwb grey from the ratio") << "hwb(120 60% 60%)" << Hex(0x808080);
    QTest::newRow("hwb none") << "hwb(none 100% 0%)" << Hex(0xFFFFFF);
    // Of the functions tested here hsv() is the one that also takes commas. In that form alpha is
    // a fourth value after a comma, in the blank-separated form it would follow a slash.
    QTest::newRow("hsv, comma syntax") << "hsv(24, 100%, 100%)" << Hex(0xFF6600);
    QTest::newRow("hsv, space syntax") << "hsv(24 100% 100%)" << Hex(0xFF6600);
    QTest::newRow("hsv, angle, no blanks") << "HSV(24deg,100%,100%)" << Hex(0xFF6600);
    QTest::newRow("hsv with alpha") << "hsv(24, 100%, 100%, 0.5)" << Hex(0xFF6600);
    QTest::newRow("color srgb") << "color(srgb 1 0.4 0)" << Hex(0xFF6600);
    QTest::newRow("color srgb percentages") << "color(srgb 100% 40% 0%)" << Hex(0xFF6600);
    QTest::newRow("color srgb-linear") << "color(srgb-linear 1 0 0)" << Hex(0xFF0000);
    QTest::newRow("color xyz-d65") << "color(xyz-d65 0.41239 0.21264 0.01933)" << Hex(0xFF0000);
    QTest::newRow("color xyz is d65") << "color(xyz 0.54694 0.48173 0.06418)" << Hex(0xFFA500);
    QTest::newRow("color xyz-d50") << "color(xyz-d50 0.43607 0.22249 0.01392)" << Hex(0xFF0000);
    QTest::newRow("color xyz-d50 orange") << "color(xyz-d50 0.58098 0.49223 0.05045)" << Hex(0xFFA500);
    QTest::newRow("color display-p3") << "color(display-p3 0.91749 0.20029 0.13856)" << Hex(0xFF0000);
    QTest::newRow("color display-p3 orange") << "color(display-p3 0.94965 0.6629 0.23297)" << Hex(0xFFA500);
    QTest::newRow("color, case and blanks")
        << "COLOR(  Display-P3 0.91749 0.20029 0.13856 /1 )" << Hex(0xFF0000);
    // A missing channel counts as 0, and 0.4 * 255 = 102 gives the 0x66 of green.
    QTest::newRow("color none") << "color(srgb none 0.4 none)" << Hex(0x006600);
    // Lightness beyond its ends counts as the end itself. Both rows also pass the OutsideSrgb
    // check, so such a text must not be reported as out of gamut.
    QTest::newRow("lightness above 100% is white") << "oklch(120% 0 0)" << Hex(0xFFFFFF);
    QTest::newRow("negative lightness is black") << "lab(-10 0 0)" << Hex(0x000000);
}

void TModernNotationsTest::ParsesValidTexts()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    bool ok = false;
    const TParsedColor parsed = Parse(text, &ok);
    QVERIFY(ok);
    QCOMPARE(HexText(parsed.Color), HexText(color));
    QVERIFY(!parsed.OutsideSrgb);
    // The CSS fallback of paste and the command line takes it as well.
    TColor css = ~color;
    // The variable starts as the complement of the expected colour, so a parser that returns true
    // without writing its result fails the comparison that follows.
    QVERIFY(TryCssStrToColor(text, css));
    QCOMPARE(css, color);
    QVERIFY(TryStrToColorOrCss(text, css));
    QCOMPARE(css, color);
}

// The second text of a row spells out what the first one is taken to mean. No colour is written
// down, so a row states a rule of reading and does not depend on conversion figures.
void TModernNotationsTest::RelatedTextsGiveTheSameColour_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Without a hue the chroma has no direction, so it is dropped and a grey of the same lightness
    // is left. Reading none as 0 degrees would give a pink here.
    QTest::newRow("none hue is no chroma") << "oklch(62.8% 0.2577 none)"
                                           << "oklab(62.8% 0 0)";
    QTest::newRow("lch none hue") << "lch(54.29 106.84 none)"
                                  << "lab(54.29 0 0)";
    QTest::newRow("none lightness is 0") << "oklch(none 0.1 30)"
                                         << "oklch(0 0.1 30)";
    // Negative chroma is cut to 0. Used as it stands, -10 at hue 40 would be chroma 10 at the
    // opposite hue 220.
    QTest::newRow("negative chroma is 0") << "lch(50 -10 40)"
                                          << "lch(50 0 40)";
    QTest::newRow("oklch negative chroma") << "oklch(50% -0.1 40)"
                                           << "oklch(50% 0 40)";
    QTest::newRow("hwb numbers are percent") << "hwb(200 20 30)"
                                             << "hwb(200 20% 30%)";
    QTest::newRow("hwb saturates at 100%") << "hwb(200 150% 0%)"
                                           << "hwb(200 100% 0%)";
    // In contrast to the OKLCH and LCH rows above, the saturation is kept here and a missing hue
    // is read as 0 degrees.
    QTest::newRow("hsv none") << "hsv(none 50% 50%)"
                              << "hsv(0 50% 50%)";
    QTest::newRow("lab L as a percentage") << "lab(50% 20 30)"
                                           << "lab(50 20 30)";
    QTest::newRow("xyz percentage, 100% = 1") << "color(xyz 50% 40% 30%)"
                                              << "color(xyz 0.5 0.4 0.3)";
}

void TModernNotationsTest::RelatedTextsGiveTheSameColour()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    bool ok1 = false;
    bool ok2 = false;
    const TParsedColor a = Parse(first, &ok1);
    const TParsedColor b = Parse(second, &ok2);
    QVERIFY(ok1 && ok2);
    // Only the colours are compared. The gamut flags of the two results are left out of the rule.
    QCOMPARE(HexText(a.Color), HexText(b.Color));
}

// A text listed here has to be wrong for the general parser, for the CSS parser and for the row
// parser of each notation in the table. A bare "24 0% 0%" therefore cannot stand here, since the
// hwb row accepts it, and neither can a colour name or a hex value.
void TModernNotationsTest::RefusesInvalidTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no arguments") << "oklch()";
    QTest::newRow("two components") << "oklch(62.8% 0.2577)";
    QTest::newRow("four components") << "oklch(62.8% 0.2577 29.23 1)";
    QTest::newRow("commas in the modern syntax") << "oklch(62.8%, 0.2577, 29.23)";
    QTest::newRow("commas mixed with blanks") << "oklch(62.8% 0.2577, 29.23)";
    QTest::newRow("hsv commas mixed with blanks") << "hsv(24, 100% 100%)";
    // The keyword none belongs to the blank-separated form: "hsv(none 50% 50%)" is accepted by
    // RelatedTextsGiveTheSameColour.
    QTest::newRow("hsv none in the comma syntax") << "hsv(none, 100%, 100%)";
    QTest::newRow("hsv trailing comma") << "hsv(24, 100%, 100%,)";
    QTest::newRow("hwb with commas") << "hwb(24, 0%, 0%)";
    QTest::newRow("lab with commas") << "lab(50, 20, 30)";
    QTest::newRow("empty alpha") << "oklch(62.8% 0.2577 29.23 / )";
    QTest::newRow("two alphas") << "oklch(62.8% 0.2577 29.23 / 0.5 / 1)";
    QTest::newRow("slash before the third") << "oklch(62.8% 0.2577 / 29.23)";
    QTest::newRow("alpha as an angle") << "oklch(62.8% 0.2577 29.23 / 10deg)";
    // 1e999 exceeds the range of a double, about 1.8e308. Such a value has to be refused on
    // reading, since an infinity would turn into NaN in the later matrix steps.
    QTest::newRow("infinite") << "oklch(1e999 0 0)";
    QTest::newRow("infinite chroma") << "lab(50 1e999 0)";
    QTest::newRow("NaN") << "oklch(NaN 0 0)";
    QTest::newRow("infinity keyword") << "oklch(infinity 0 0)";
    QTest::newRow("calc") << "oklch(calc(50%) 0.1 20)";
    QTest::newRow("calc alone") << "calc(1 + 2)";
    QTest::newRow("nested parentheses") << "oklch((62.8% 0.2577 29.23))";
    QTest::newRow("unclosed") << "oklch(62.8% 0.2577 29.23";
    QTest::newRow("unopened") << "oklch 62.8% 0.2577 29.23)";
    // In CSS a function name and its parenthesis form one token, so a blank between them is an
    // error, while blanks inside the parentheses are fine.
    QTest::newRow("blank before the parenthesis") << "oklch (62.8% 0.2577 29.23)";
    QTest::newRow("closed twice") << "oklch(62.8% 0.2577 29.23))";
    QTest::newRow("text after") << "oklch(62.8% 0.2577 29.23) x";
    QTest::newRow("hue as a percentage") << "oklch(62.8% 0.2577 50%)";
    QTest::newRow("unknown unit") << "oklch(62.8% 0.2577 29px)";
    QTest::newRow("lightness as an angle") << "oklch(10deg 0.2 30)";
    QTest::newRow("whiteness as an angle") << "hwb(24 10deg 0%)";
    QTest::newRow("unit glued to a number") << "oklch(62.8% 0.2577 29deg5)";
    QTest::newRow("values not separated") << "oklch(62.8%0.2577 29.23)";
    QTest::newRow("double percent") << "oklch(62.8%% 0.2577 29.23)";
    QTest::newRow("percent after a blank") << "oklch(62.8 % 0.2577 29.23)";
    QTest::newRow("two signs") << "oklch(+-62.8% 0.2577 29.23)";
    QTest::newRow("lone dot") << "oklch(.% 0.2577 29.23)";
    // A CSS number needs at least one digit after its dot, so "5." is refused where a C number
    // parser would take it.
    QTest::newRow("trailing dot") << "oklch(5. 0.2577 29.23)";
    QTest::newRow("unknown function") << "okhsl(30 50% 50%)";
    QTest::newRow("color with too few") << "color(display-p3 1 0.45)";
    QTest::newRow("color with commas") << "color(display-p3, 1, 0, 0)";
    QTest::newRow("color without a space") << "color( 1 0 0)";
    QTest::newRow("color space glued") << "color(display-p31 0 0)";
    QTest::newRow("color space only") << "color(display-p3)";
    QTest::newRow("color space not supported") << "color(rec2020 1 0 0)";
    QTest::newRow("color custom space") << "color(--p3 1 0 0)";
    QTest::newRow("none keyword misspelt") << "oklch(nones 0.1 30)";
    QTest::newRow("Kelvin sign is not k") << QString::fromUtf16(u"oklch(62.8% 0.2577 29.23\u212Aeg)");
    // U+FF16 and U+FF12 are digits to Unicode, and QChar::isDigit() says yes to them. The row
    // passes only if the number scanner keeps to ASCII 0 to 9.
    QTest::newRow("full-width digits") << QString::fromUtf16(u"oklch(\uFF16\uFF12% 0.2577 29.23)");
}

// Both outputs are preset to an arbitrary colour to prove that a refusal leaves the caller's value
// alone. Callers may then parse straight into a colour they want to keep if the text is bad.
void TModernNotationsTest::RefusesInvalidTexts()
{
    QFETCH(QString, text);
    TParsedColor parsed;
    parsed.Color = Hex(0x123456);
    QVERIFY(!TryParseModernColor(text, parsed));
    QCOMPARE(parsed.Color, Hex(0x123456));
    TColor css = Hex(0x123456);
    QVERIFY(!TryCssStrToColor(text, css));
    QCOMPARE(css, Hex(0x123456));
    for (const TModernNotationInfo &info : ModernNotationTable)
        QVERIFY2(!TryParseModernNotation(info.Notation, text, parsed), qPrintable(info.Name.toString()));
}

// The texts stretch one part of the grammar each: a number of 100000 digits, a run of blanks
// before a stray x, deep nesting with and without a match, a long space name and a bare number. A
// parser that recursed for each parenthesis could exhaust the stack on the nested ones.
void TModernNotationsTest::RefusesHugeAndNestedTextsQuickly()
{
    const QStringList texts = {
        "oklch(" + QString(100000, u'1') + " 0 0)",
        "oklch(62.8% 0.2577 29.23" + QString(100000, u' ') + "x)",
        QString(50000, u'(') + QString(50000, u')'),
        "oklch(" + QString(99990, u'(') + ")",
        "color(" + QString(100000, u'a') + " 1 0 0)",
        QString(100000, u'0'),
    };
    // One timer spans the whole loop: 6 texts, each given to the two general parsers and to the 11
    // row parsers, 78 calls in all.
    QElapsedTimer timer;
    timer.start();
    for (const QString &text : texts) {
        TParsedColor parsed;
        QVERIFY(!TryParseModernColor(text, parsed));
        TColor color = 0;
        QVERIFY(!TryCssStrToColor(text, color));
        for (const TModernNotationInfo &info : ModernNotationTable)
            QVERIFY(!TryParseModernNotation(info.Notation, text, parsed));
    }
    // Not a timing assertion: a refusal that looked at every character many times
    // over would still end, this only guards against a hang.
    QVERIFY(timer.elapsed() < 60000);
}

// The texts are compared character by character, so a row fixes the number of digits, the blanks,
// the percent signs and the use of none.
void TModernNotationsTest::FormatsByThePrecisionRules_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("text");
    // The exact values are near 62.7955%, 0.25768 and 29.2339. The text keeps just enough digits
    // to read back as FF0000.
    QTest::newRow("oklch red, the issue's text") << "oklch" << Hex(0xFF0000) << "oklch(62.8% 0.2577 29.23)";
    // Lightness is 59.987% here and is written as 60%, because the shorter figure still reads back
    // as 808080. With zero chroma the hue is powerless and written as none.
    QTest::newRow("oklch grey has no hue") << "oklch" << Hex(0x808080) << "oklch(60% 0 none)";
    QTest::newRow("oklch black") << "oklch" << Hex(0x000000) << "oklch(0% 0 none)";
    QTest::newRow("oklch white") << "oklch" << Hex(0xFFFFFF) << "oklch(100% 0 none)";
    QTest::newRow("lch grey") << "lch" << Hex(0xFFFFFF) << "lch(100 0 none)";
    QTest::newRow("hwb, the issue's text") << "hwb" << Hex(0xFF6600) << "hwb(24 0% 0%)";
    // The exact shares are 128 / 255 = 50.2% and 127 / 255 = 49.8%. The rounded 50% gives 127.5 on
    // reading, which rounds up to 128 again.
    QTest::newRow("hwb grey") << "hwb" << Hex(0x808080) << "hwb(none 50% 50%)";
    QTest::newRow("hsv, the issue's text") << "hsv" << Hex(0xFF6600) << "hsv(24, 100%, 100%)";
    // The comma form has no none, so a grey gets hue 0. Writing none would produce a text that the
    // parser refuses.
    QTest::newRow("hsv grey, no none in commas") << "hsv" << Hex(0x808080) << "hsv(0, 0%, 50%)";
    QTest::newRow("srgb-linear ends") << "srgb-linear" << Hex(0xFF00FF) << "color(srgb-linear 1 0 1)";
    QTest::newRow("display-p3 black") << "display-p3" << Hex(0x000000) << "color(display-p3 0 0 0)";
    QTest::newRow("xyz-d65 black") << "xyz-d65" << Hex(0x000000) << "color(xyz-d65 0 0 0)";
    QTest::newRow("exact name") << "name" << Hex(0xFF6347) << "tomato";
}

void TModernNotationsTest::FormatsByThePrecisionRules()
{
    QFETCH(QString, notation);
    QFETCH(TColor, color);
    QFETCH(QString, text);
    const TModernNotationInfo *info = FindModernNotationByName(notation);
    QVERIFY(info);
    QCOMPARE(FormatModernNotation(info->Notation, color), text);
}

// Ties the formatter to the parser: the digits that are dropped must not move any channel to
// another 8-bit value. OutsideSrgb has to stay false too, although a rounded figure can push a
// channel slightly past 0 or 1.
void TModernNotationsTest::EveryStratifiedColourRoundTrips()
{
    for (const TModernNotationInfo &info : ModernNotationTable) {
        // A limited set of names cannot stand for each of the 16 777 216 colours, so this notation
        // has no round trip to check.
        if (info.Notation == TModernNotation::Name)
            continue;
        for (int i = 0; i < 100000; ++i) {
            const TColor color = Stratified(i);
            const QString text = FormatModernNotation(info.Notation, color);
            TParsedColor parsed;
            if (!TryParseModernColor(text, parsed) || parsed.Color != color || parsed.OutsideSrgb)
                QFAIL(qPrintable(QString("%1 %2 -> %3").arg(info.Name).arg(HexText(color), text)));
        }
    }
}

namespace {

// The colours where the OKLCH path could part from the generic search: a stratified sample,
// every grey and the colours one step away from a grey (powerless or nearly powerless hues),
// hues near 0 and 360 (where the quick hue falls back to the exact one), and lightness or
// hue near a halfway point of their level 0 and 1 roundings.
QList<TColor> OklchProbeColours()
{
    // Duplicates are harmless and do occur. The first two loops add 100000 + 256 * 7 = 101792
    // entries, and the scan at the end adds those that meet one of its conditions.
    QList<TColor> colours;
    for (int i = 0; i < 100000; ++i)
        colours.append(Stratified(i));
    for (int v = 0; v < 256; ++v) {
        colours.append(RgbToColor(v, v, v));
        for (const int d : {-1, 1}) {
            // At the ends of the range the clamp gives the grey itself once more, for example w =
            // 0 for v = 0 and d = -1.
            const int w = std::clamp(v + d, 0, 255);
            colours.append(RgbToColor(w, v, v));
            colours.append(RgbToColor(v, w, v));
            colours.append(RgbToColor(v, v, w));
        }
    }
    // Tests whether the fractional part is within 0.002 of one half: 62.501 qualifies, 62.7955
    // does not. There a tiny difference in the computed value can tip the rounding, so two ways of
    // computing could write different digits.
    const auto nearHalf = [](double X) { return std::abs(X - std::floor(X) - 0.5) < 0.002; };
    // Looks at about 1.29 million colours. The step is odd, so the lowest byte still runs through
    // all 256 values.
    for (int c = 0; c < 0x1000000; c += 13) {
        const TOklch lch = ColorToOklch(c);
        const bool hueNearZero = !std::isnan(lch.H) && (lch.H < 0.3 || lch.H > 359.7);
        // L runs from 0 to 1 but is written as a percentage. L * 100 therefore finds ties of whole
        // percents and L * 1000 ties of tenths. The hue is already in degrees, so factors 10 and
        // 100 stand for one and two decimals.
        const bool lightnessNearHalf = nearHalf(lch.L * 100) || nearHalf(lch.L * 1000);
        const bool hueNearHalf = !std::isnan(lch.H) && (nearHalf(lch.H * 10) || nearHalf(lch.H * 100));
        if (hueNearZero || lightnessNearHalf || hueNearHalf)
            colours.append(c);
    }
    return colours;
}

} // namespace

// Demands identical texts from the formatter's own OKLCH path and from FormatByLevels for each
// probe colour. A change to the rounding rules in one of them has to be made in the other as well.
void TModernNotationsTest::OklchPathWritesWhatTheLevelSearchWrites()
{
    const QList<TColor> colours = OklchProbeColours();
    // The fixed part of the list has 101792 entries, so this fails unless the scan for near ties
    // contributed at least 8209. It keeps the comparison from passing on easy colours alone.
    QVERIFY(colours.size() > 110000);
    for (const TColor color : colours) {
        const QString quick = FormatModernNotation(TModernNotation::Oklch, color);
        const QString generic = FormatByLevels(TModernNotation::Oklch, color);
        if (quick != generic)
            QFAIL(qPrintable(QString("%1: %2, the level search %3").arg(HexText(color), quick, generic)));
    }
}

// Next to the text, a row holds the OKLCH values of the colour before any gamut mapping. The test
// measures against these, so they must come from unclipped conversions.
void TModernNotationsTest::FarColoursAreGamutMapped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");
    // For texts in other spaces the reference is computed from linear sRGB, whose channels may lie
    // below 0 or above 1 here. The second helper below takes the OKLCH values as written in the
    // text.
    const auto row = [](const char *Name, const char *Text, const TRgbF &Linear) {
        const TOklch lch = OklabToOklch(LinearSrgbToOklab(Linear));
        QTest::newRow(Name) << QString::fromLatin1(Text) << lch.L << lch.C << lch.H;
    };
    const auto oklch = [&](const char *Name, const char *Text, double L, double C, double H) {
        QTest::newRow(Name) << QString::fromLatin1(Text) << L << C << H;
    };
    oklch("the issue's green", "oklch(70% 0.4 150)", 0.7, 0.4, 150);
    oklch("vivid blue", "oklch(50% 0.4 260)", 0.5, 0.4, 260);
    oklch("light yellow beyond", "oklch(95% 0.3 100)", 0.95, 0.3, 100);
    oklch("dark red beyond", "oklch(20% 0.2 20)", 0.2, 0.2, 20);
    row("lab far red", "lab(50 150 60)", LabToLinearSrgb({50, 150, 60}));
    row("p3 green", "color(display-p3 0 1 0)", LinearP3ToLinearSrgb({0, 1, 0}));
    row("srgb beyond 1", "color(srgb 1.3 0.2 -0.2)", EncodedToLinear({1.3, 0.2, -0.2}));
    row("xyz far", "color(xyz 0.1 0.3 0.9)", XyzD65ToLinearSrgb({0.1, 0.3, 0.9}));
}

void TModernNotationsTest::FarColoursAreGamutMapped()
{
    QFETCH(QString, text);
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);
    bool ok = false;
    const TParsedColor parsed = Parse(text, &ok);
    QVERIFY(ok);
    QVERIFY(parsed.OutsideSrgb);
    // The mapped colour lies within the just noticeable difference (0.02) plus the 8-bit
    // rounding of a colour of the same lightness and hue and less chroma.
    const TOklab mapped = ColorToOklab(parsed.Color);
    const double rad = h * 3.14159265358979323846 / 180;
    // Projects the mapped a and b onto the direction of the wanted hue, which gives the chroma of
    // the nearest point on that hue line. At hue 150 a mapped (-0.2, 0.1) gives 0.2 * 0.866 + 0.1
    // * 0.5 = 0.223. The clamp keeps the point between grey and the chroma asked for.
    const double along = std::clamp(mapped.A * std::cos(rad) + mapped.B * std::sin(rad), 0.0, c);
    const TOklab onHue = OklchToOklab({l, along, h});
    // The point has the lightness and hue of the request, so the distance holds just the shift in
    // lightness and hue. The loss of chroma is not counted, being the purpose of the mapping.
    const double distance = DeltaEOk(mapped, onHue);
    QVERIFY2(distance < 0.02 + 0.01, qPrintable(QString::number(distance)));
    QVERIFY(ColorToOklch(parsed.Color).C < c);
    // Plain clipping gives another colour.
    const TRgbF encoded = LinearToEncoded(OklabToLinearSrgb(OklchToOklab({l, c, h})));
    // The encoded channels still lie outside 0 to 1 and are cut one by one on the way to 8 bits.
    // Equality would mean that the mapping did no more than that.
    QVERIFY(RgbFToColor(encoded) != parsed.Color);
}

// At lightness 0 or 1 sRGB holds only black or white, so the chroma has to give way entirely.
void TModernNotationsTest::LightnessAtTheEndsGivesWhiteOrBlack()
{
    QCOMPARE(Parse("oklch(100% 0.4 150)").Color, clWhite);
    QCOMPARE(Parse("oklch(0% 0.4 150)").Color, clBlack);
    QCOMPARE(Parse("oklab(100% 0.3 0.3)").Color, clWhite);
    // A channel beyond the gamut by less than half an 8-bit step is not mapped.
    const TParsedColor nearly = Parse("color(srgb 1.0015 0 0)");
    // An 8-bit step is 1 / 255 = 0.0039, so the excess of 0.0015 is about 0.38 of a step and
    // rounds back to 255.
    QVERIFY(!nearly.OutsideSrgb);
    QCOMPARE(nearly.Color, clRed);
}

// The flags answer separate questions. The first text is inside P3 and outside sRGB at once, the
// second leaves P3 as well, and the third is plain sRGB red written in P3 coordinates.
void TModernNotationsTest::DisplayP3TextsTellTheirGamut()
{
    const TParsedColor inside = Parse("color(display-p3 1 0.45 0.1)");
    QVERIFY(inside.IsDisplayP3);
    QVERIFY(inside.InsideP3);
    QVERIFY(inside.OutsideSrgb);
    const TParsedColor beyond = Parse("color(display-p3 1.2 0 0)");
    QVERIFY(beyond.IsDisplayP3);
    QVERIFY(!beyond.InsideP3);
    const TParsedColor srgb = Parse("color(display-p3 0.91749 0.20029 0.13856)");
    QVERIFY(srgb.InsideP3);
    QVERIFY(!srgb.OutsideSrgb);
    // IsDisplayP3 tells how the text was written and not where the colour lies: this one is
    // outside sRGB too, but it is not a display-p3 text.
    QVERIFY(!Parse("oklch(70% 0.4 150)").IsDisplayP3);
}

// The first column names the row the text is typed into. It decides how bare components are read,
// while a complete function or a colour name is understood in a foreign row too.
void TModernNotationsTest::RowParsersTakeBareComponents_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    QTest::newRow("oklch bare") << "oklch"
                                << "62.8% 0.2577 29.23" << Hex(0xFF0000);
    QTest::newRow("oklch full") << "oklch"
                                << "oklch(62.8% 0.2577 29.23)" << Hex(0xFF0000);
    QTest::newRow("oklch row takes lab") << "oklch"
                                         << "lab(54.291 80.805 69.891)" << Hex(0xFF0000);
    QTest::newRow("oklch row takes a name") << "oklch"
                                            << "tomato" << Hex(0xFF6347);
    QTest::newRow("xyz-d65 bare") << "xyz-d65"
                                  << "0.41239 0.21264 0.01933" << Hex(0xFF0000);
    QTest::newRow("display-p3 bare") << "display-p3"
                                     << "0.91749 0.20029 0.13856" << Hex(0xFF0000);
    QTest::newRow("hsv bare with commas") << "hsv"
                                          << "24, 100%, 100%" << Hex(0xFF6600);
    QTest::newRow("hwb bare") << "hwb"
                              << " 24 0% 0% " << Hex(0xFF6600);
    QTest::newRow("name CSS") << "name"
                              << "Tomato" << Hex(0xFF6347);
    // Preset names are matched without regard to case, and a blank may be part of the name.
    QTest::newRow("name preset, any case") << "name"
                                           << "light ORANGE" << Hex(0xFF9900);
    QTest::newRow("name hex") << "name"
                              << "#ff6600" << Hex(0xFF6600);
}

void TModernNotationsTest::RowParsersTakeBareComponents()
{
    QFETCH(QString, notation);
    QFETCH(QString, text);
    QFETCH(TColor, color);
    const TModernNotationInfo *info = FindModernNotationByName(notation);
    QVERIFY(info);
    TParsedColor parsed;
    QVERIFY(TryParseModernNotation(info->Notation, text, parsed));
    QCOMPARE(HexText(parsed.Color), HexText(color));
}

// Fixes the order of the table, its lookup names and the formatting by name. Inserting or moving a
// notation means changing the list below as well.
void TModernNotationsTest::TableAndLookupByName()
{
    const QStringList names = {"oklch",   "oklab",   "lab",        "lch",         "hwb", "hsv",
                               "xyz-d65", "xyz-d50", "display-p3", "srgb-linear", "name"};
    // Must come before the loop, which indexes the table with positions from the list.
    QCOMPARE(qsizetype(ModernNotationTable.size()), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const TModernNotationInfo &info = ModernNotationTable[static_cast<std::size_t>(i)];
        QCOMPARE(info.Name.toString(), names[i]);
        // Compares addresses: the lookup returns a pointer into the table, not to a copy.
        QCOMPARE(FindModernNotationByName(names[i]), &info);
        QVERIFY(info.Label.endsWith(u':'));
        QVERIFY(!info.Hint.isEmpty());
    }
    QCOMPARE(ModernNotationTable[0].Label.toString(), QString("OKLCH:"));
    QVERIFY(FindModernNotationByName(u"hsv")->Hint.contains(u"not a CSS"));
    // The lookup by name is case-sensitive, although the parser takes function names in any case.
    // In the next line srgb is a valid space inside color() but has no row of its own.
    QVERIFY(!FindModernNotationByName(u"OKLCH"));
    QVERIFY(!FindModernNotationByName(u"srgb"));
    QString text;
    // html is not in the table, yet formatting by name knows it and writes the hex form.
    QVERIFY(TryFormatByNotationName(u"html", Hex(0xFF6600), text));
    QCOMPARE(text, QString("#FF6600"));
    QVERIFY(TryFormatByNotationName(u"oklch", Hex(0xFF0000), text));
    QCOMPARE(text, QString("oklch(62.8% 0.2577 29.23)"));
    // FF6600 comes out as the preset name Orange. The CSS colour orange is FFA500, so the result
    // is no CSS name for this colour.
    QVERIFY(TryFormatByNotationName(u"name", Hex(0xFF6600), text));
    QCOMPARE(text, QString("Orange"));
    // Set to a known text first, to show that an unknown notation returns false and leaves the
    // output as it was.
    text = "kept";
    QVERIFY(!TryFormatByNotationName(u"cielab", Hex(0xFF6600), text));
    QCOMPARE(text, QString("kept"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(TModernNotationsTest)
#include "tst_ModernNotations.moc"
